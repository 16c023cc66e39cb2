#pragma once

#include "menus/BaseScreen.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <vector>

namespace ruckus {

class Text;

/// The free-coins screen: a rewarded video watched to the end pays rewardCoins, once; one that
/// fails (or none ready) says so for a moment; a skipped one changes nothing.
class FreeMoneyScreen : public ComponentBase<FreeMoneyScreen, BaseScreen> {
public:
    static constexpr float WindowSeconds = 1.2f;

    int rewardCoins = 5;
    Ref<GameObject> mainWindow;
    Ref<GameObject> RewardWindow;
    Ref<GameObject> FailedLoadWindow;
    Ref<Text> balanceLabel;
    Ref<Text> rewardLabel;
    Ref<Text> rewardLabelSuccess;

    void Start() override;
    void OnDestroy() override;

    void OnWatchVideoBtnClick();
    void ShowMainWindow();

private:
    Routine Listen();
    void OnVideoFinished();
    void OnVideoFailed();
    Routine ShowFor(Ref<GameObject> window);
    void ShowBalance(int balance) const;

    std::vector<Subscription> subscriptions;
};

} // namespace ruckus
