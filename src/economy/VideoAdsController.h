#pragma once

#include "platform/core/Event.h"

namespace ruckus {

/// The game's one door to the advert service: plain videos between matches and rewarded videos
/// that pay coins. It keeps the advertising controller's clock of the last advert, and tells how
/// a rewarded video ended.
class VideoAdsController {
public:
    static constexpr const char* RewardedPlacement = "rewardedVideo";

    /// A rewarded video was watched to the end.
    static Event<>& RewardedVideoFinished();
    /// None was ready, or the service failed to show it. A skipped one raises neither.
    static Event<>& RewardedVideoFailed();

    /// Shows a plain video when one is ready; nothing happens otherwise.
    static void ShowAd();
    /// Shows a rewarded video when one is ready, else reports the failure at once.
    static void ShowRewardedAd();
};

} // namespace ruckus
