/*
 * Hands out the draw lists belonging to the current engine.
 */
#include "platform/render/RenderLists.h"

#include "platform/core/EngineLocal.h"

namespace ruckus {

RenderLists& RenderLists::Current() {
    return EngineLocal<RenderLists>();
}

} // namespace ruckus
