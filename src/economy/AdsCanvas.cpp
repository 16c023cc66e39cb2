/*
 * The first hit on a billboard with a link hides it and then tries the link, whatever the damage.
 */
#include "economy/AdsCanvas.h"

#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/Application.h"

namespace ruckus {

namespace {

const ComponentType<AdsCanvas> type{"AdsCanvas", {Field("url", &AdsCanvas::url)}};

} // namespace

void AdsCanvas::Damage(float /*val*/, int /*fromWhom*/) {
    if (hasOpened || url.empty()) {
        return;
    }
    // Stays set even when the link is refused, so there is no second try.
    hasOpened = true;
    GetGameObject().SetActive(false);
    if (!Application::OpenURL(url)) {
        Log::Warning("ads", "the billboard's link is no web link; nothing opened");
    }
}

} // namespace ruckus
