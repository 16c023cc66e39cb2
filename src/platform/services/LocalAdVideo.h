#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"
#include "platform/services/AdsProvider.h"

#include <functional>
#include <string>

namespace ruckus {

class RectTransform;
class Text;

/// The stand-in "video" of the local advert service: a full-screen panel over everything that
/// counts down its seconds with a progress bar and can be skipped with its button. It reports
/// Finished when its time is up and Skipped when the player skips it, then removes itself. It
/// survives scene loads, as a real advert does.
class LocalAdVideo : public ComponentBase<LocalAdVideo> {
public:
    /// Starts a video of seconds (on the wall clock) for placement; done gets the result once.
    static LocalAdVideo& Play(std::string_view placement, float seconds, std::function<void(AdResult)> done);

    void Update() override;
    void OnDestroy() override;
    /// The skip button.
    void Skip();

private:
    void Build(std::string_view placement);
    void End(AdResult result);

    float seconds = 3.0f;
    float elapsed = 0.0f;
    std::function<void(AdResult)> done;
    Ref<RectTransform> progress;
    Ref<Text> countdown;
    Subscription skipClick;
};

} // namespace ruckus
