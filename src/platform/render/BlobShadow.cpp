/*
 * Registers the shadow's three fields for content and keeps a raw pointer to each enabled
 * component in the current engine's shadow list, so OnDisable must run before the component is
 * destroyed.
 */
#include "platform/render/BlobShadow.h"

#include "platform/content/ComponentType.h"
#include "platform/render/RenderLists.h"

namespace ruckus {

namespace {

const ComponentType<BlobShadow> type{"BlobShadow",
                                     {Field("size", &BlobShadow::size),
                                      Field("maxDistance", &BlobShadow::maxDistance),
                                      Field("darkness", &BlobShadow::darkness)}};

} // namespace

void BlobShadow::OnEnable() {
    RenderLists::Current().shadows.push_back(this);
}

void BlobShadow::OnDisable() {
    std::erase(RenderLists::Current().shadows, this);
}

} // namespace ruckus
