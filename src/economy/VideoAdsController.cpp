/*
 * Shows plain and rewarded videos through Ads and passes the outcome of a rewarded one to
 * listeners by two events. Both entry points first ask whether a video is ready, then mark the
 * controller as showing and hand over a callback that clears the mark once the result arrives. The
 * events live in engine-local storage, so raisers and listeners reach the same pair through
 * Statics().
 */
#include "economy/VideoAdsController.h"

#include "economy/AdsController.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/Ads.h"

namespace ruckus {

namespace {

constexpr std::string_view Tag = "ads";

struct VideoAdsStatics {
    Event<> RewardedVideoFinished;
    Event<> RewardedVideoFailed;
};

VideoAdsStatics& Statics() {
    return EngineLocal<VideoAdsStatics>();
}

/// A video starts: the controller knows it shows one, and when.
void MarkShowing(bool showing) {
    if (AdsController* ads = AdsController::instance()) {
        ads->isShowingAdsNow = showing;
    }
    if (showing) {
        AdsController::SetLastAdsShownTime(Time::GameTime());
    }
}

} // namespace

Event<>& VideoAdsController::RewardedVideoFinished() {
    return Statics().RewardedVideoFinished;
}

Event<>& VideoAdsController::RewardedVideoFailed() {
    return Statics().RewardedVideoFailed;
}

void VideoAdsController::ShowAd() {
    const bool ready = Ads::IsReady();
    Log::Info(Tag, "a plain video is {}ready", ready ? "" : "not ");
    if (!ready) {
        return;
    }
    MarkShowing(true);
    Ads::Show({}, [](AdResult) { MarkShowing(false); });
}

void VideoAdsController::ShowRewardedAd() {
    if (!Ads::IsReady(RewardedPlacement)) {
        Log::Info(Tag, "no rewarded video is ready");
        RewardedVideoFailed().Raise();
        return;
    }
    MarkShowing(true);
    Ads::Show(RewardedPlacement, [](AdResult result) {
        if (AdsController* ads = AdsController::instance()) {
            ads->isShowingAdsNow = false;
        }
        switch (result) {
        case AdResult::Failed:
            Log::Info(Tag, "The ad failed to be shown.");
            RewardedVideoFailed().Raise();
            break;
        case AdResult::Skipped:
            Log::Info(Tag, "the rewarded video was skipped: no reward");
            break;
        case AdResult::Finished:
            // The clock was already set when the video opened. Setting it again counts from the
            // end of a watched one: opened at 100 and finished at 130, it leaves 130, while a
            // failed or skipped one leaves 100.
            AdsController::SetLastAdsShownTime(Time::GameTime());
            RewardedVideoFinished().Raise();
            break;
        }
    });
}

} // namespace ruckus
