/*
 * Offers a rewarded video and pays coins when it finishes. Start launches Listen, which waits one
 * frame, subscribes to the video and balance events and fills the labels. A button press asks
 * AdsController for a video; the finished event pays through FreeMoney and opens the reward
 * window, while the failed event opens the failure window. Both windows go through ShowFor, which
 * brings the main window back after a delay.
 */
#include "menus/FreeMoneyScreen.h"

#include "economy/AdsController.h"
#include "economy/FreeMoney.h"
#include "economy/LocalStore.h"
#include "menus/ShowPanel.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineWaits.h"
#include "platform/ui/Text.h"

#include <algorithm>

#include <fmt/format.h>

namespace ruckus {

namespace {

constexpr std::string_view Tag = "coins";

using F = FreeMoneyScreen;

const ComponentType<FreeMoneyScreen> type{
    "FreeMoneyScreen",
    {Field("rewardCoins", &F::rewardCoins), Field("mainWindow", &F::mainWindow),
     Field("RewardWindow", &F::RewardWindow), Field("FailedLoadWindow", &F::FailedLoadWindow),
     Field("balanceLabel", &F::balanceLabel), Field("rewardLabel", &F::rewardLabel),
     Field("rewardLabelSuccess", &F::rewardLabelSuccess)},
    {Method("OnWatchVideoBtnClick", &F::OnWatchVideoBtnClick), Method("ShowMainWindow", &F::ShowMainWindow)}};

} // namespace

void FreeMoneyScreen::Start() {
    StartRoutine(Listen());
}

Routine FreeMoneyScreen::Listen() {
    co_await WaitFrames{1};
    subscriptions.push_back(AdsController::RewardedVideoFinished().Add([this] { OnVideoFinished(); }));
    subscriptions.push_back(AdsController::RewardedVideoFailed().Add([this] { OnVideoFailed(); }));
    subscriptions.push_back(
        LocalStore::CurrencyBalanceChanged().Add([this](int balance) { ShowBalance(balance); }));
    // The event reports changes only, so the current balance is read once here; otherwise the
    // label would keep its initial text until the next change.
    ShowBalance(LocalStore::currencyBalance());
    // The same text goes to both reward labels: a rewardCoins of 50 reads "+50".
    const std::string reward = fmt::format("+{}", rewardCoins);
    for (const Ref<Text>* label : {&rewardLabel, &rewardLabelSuccess}) {
        if (*label) {
            (*label)->text = reward;
        }
    }
}

void FreeMoneyScreen::OnDestroy() {
    // The listeners capture this screen, so their subscriptions must not outlive it.
    subscriptions.clear();
}

void FreeMoneyScreen::ShowBalance(int balance) const {
    if (balanceLabel) {
        // A negative balance is shown as zero: -5 reads "0", while 120 reads "120".
        balanceLabel->text = fmt::format("{}", std::max(balance, 0));
    }
}

void FreeMoneyScreen::OnWatchVideoBtnClick() {
    AdsController* ads = AdsController::instance();
    if (ads == nullptr) {
        Log::Warning(Tag, "no advertising controller: no video to watch");
        // Takes the same path as a failed video, so the press still gets a visible answer.
        OnVideoFailed();
        return;
    }
    // One video at a time: a second press while one plays asks for nothing.
    if (!ads->isShowingAdsNow) {
        ads->ShowRewardedVideo(0.0f);
    }
}

void FreeMoneyScreen::OnVideoFinished() {
    Log::Info(Tag, "give coins");
    // The payout component is expected on this same object. It is called before the timed window
    // starts, so the payment does not depend on that routine reaching its end.
    if (FreeMoney* payout = GetComponent<FreeMoney>()) {
        payout->Get(rewardCoins);
    } else {
        Log::Error(Tag, "the screen has no FreeMoney to pay the reward with");
    }
    StartRoutine(ShowFor(RewardWindow));
}

void FreeMoneyScreen::OnVideoFailed() {
    Log::Info(Tag, "VideoFail");
    StartRoutine(ShowFor(FailedLoadWindow));
}

// The window is taken by value because the routine suspends: a reference parameter could dangle
// once the caller has returned.
Routine FreeMoneyScreen::ShowFor(Ref<GameObject> window) {
    ShowPanel(mainWindow, false);
    ShowPanel(window, true);
    co_await WaitSeconds{WindowSeconds};
    ShowPanel(window, false);
    ShowMainWindow();
}

void FreeMoneyScreen::ShowMainWindow() {
    ShowPanel(mainWindow, true);
}

} // namespace ruckus
