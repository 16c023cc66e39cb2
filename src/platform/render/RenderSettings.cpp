/*
 * Keeps one set of lighting settings for each engine.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/EngineLocal.h"

namespace ruckus {

RenderSettings& RenderSettings::Current() {
    return EngineLocal<RenderSettings>();
}

} // namespace ruckus
