#include "localization/ContentOptimizer.h"

#include "localization/Device.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/render/BlobShadow.h"

namespace ruckus {

namespace {

const ComponentType<ContentOptimizer> type{
    "ContentOptimizer",
    {Field("DestroyIfWeakDevice", &ContentOptimizer::DestroyIfWeakDevice),
     Field("DestroyIfStrongDevice", &ContentOptimizer::DestroyIfStrongDevice)}};

} // namespace

void ContentOptimizer::Start() {
    if (!Device::isWeakDevice()) {
        if (DestroyIfStrongDevice) {
            Destroy(GetGameObject());
        }
        return;
    }
    if (DestroyIfWeakDevice) {
        Destroy(GetGameObject());
    }
    // Our renderers cast no real shadows; the blob shadows are what a weak device is spared.
    for (BlobShadow* shadow : GetComponentsInChildren<BlobShadow>(true)) {
        shadow->SetEnabled(false);
    }
}

} // namespace ruckus
