#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"

#include <optional>
#include <string_view>

namespace ruckus {

/// When adverts may show: a plain video between matches and on menu buttons at most once per
/// pause (140 s unless the remote configuration says otherwise), and rewarded videos on request.
/// Lives for the whole run; the first one is the instance, later copies stay passive. The pause
/// clock is game time since the start of the run, so it holds across scene loads.
class AdsController : public ComponentBase<AdsController> {
public:
    static constexpr int DefaultAdsPauseTime = 140;

    /// The live controller, or none.
    static AdsController* instance();

    /// Set while a video shows.
    bool isShowingAdsNow = false;

    /// Game time of the last video started or rewarded video finished; -1 before the first.
    static float lastAdsShownTime();
    static void SetLastAdsShownTime(float time);
    /// Seconds between two adverts.
    static int AdsPauseTime();
    /// Kept at 0 or more.
    static void SetAdsPauseTime(int seconds);
    /// The pause the remote configuration sets for this application: with an "AdsPeriod" member
    /// and its own id among "Apps", the integer "AdsPauseTime" (0 when it is missing or no
    /// number); none otherwise, and for a document that does not parse.
    static std::optional<int> AdsPauseFromConfig(std::string_view document, std::string_view appId);

    /// Re-raised from the advert service's adapter.
    static Event<>& RewardedVideoFinished();
    static Event<>& RewardedVideoFailed();

    void Awake() override;
    void OnDestroy() override;

    /// A final table closed; shows a plain video when the pause has passed. The delay is unused.
    void ShowAdsOnGameFinished(float delay);
    /// A main menu button was pressed: as ShowAdsOnGameFinished.
    void ShowAdsOnMenuBtnsClick();
    /// Asks for a rewarded video after delay seconds.
    void ShowRewardedVideo(float delay);

    /// Whether the pause has passed at game time now.
    static bool PauseHasPassed(float now);

private:
    Routine RewardedAfter(float delay);

    Subscription finished;
    Subscription failed;
};

} // namespace ruckus
