/*
 * Darkens the screen image over 0.6 seconds, holds it for 0.9 and then clears and hides the panel.
 * Show replaces a running fade, and fadeTarget, set only while a fade runs, tells it whether there
 * was one.
 */
#include "hud/RespawnFadePanel.h"

#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Image.h"

namespace ruckus {

namespace {

const ComponentType<RespawnFadePanel> type{"RespawnFadePanel",
                                           {Field("fadeImg", &RespawnFadePanel::fadeImg)},
                                           {Method("Show", &RespawnFadePanel::Show)}};

} // namespace

void RespawnFadePanel::Show() {
    GetGameObject().SetActive(true);
    if (fadeTarget) {
        // A fade cut short jumps to its dark end first, so the new one starts from 0.75 and stays
        // dark instead of flickering.
        SetAlpha(*fadeTarget);
    }
    StopRoutine(fading);
    fading = StartRoutine(Fade());
}

Routine RespawnFadePanel::Fade() {
    fadeTarget = kDarkAlpha;
    const float from = fadeImg ? fadeImg->color.a : 0.0f;
    for (float t = 0.0f; t < kFadeInSeconds;) {
        co_await NextFrame{};
        t += Time::DeltaTime();
        // Starting from a clear image, 0.3 seconds in gives half of 0.75, an alpha of 0.375.
        SetAlpha(Mathf::Lerp(from, kDarkAlpha, t / kFadeInSeconds));
    }
    co_await WaitSeconds{kHoldSeconds};
    // The fade out would run on a hidden panel: the image is left clear for the next show.
    fadeTarget.reset();
    SetAlpha(0.0f);
    GetGameObject().SetActive(false);
}

void RespawnFadePanel::SetAlpha(float alpha) const {
    if (fadeImg) {
        fadeImg->color.a = alpha;
    }
}

} // namespace ruckus
