/*
 * Follows adverts from the button that asks for them to the coins they pay. The fixture puts a
 * ScriptedAds provider behind the menu, so a test decides whether a video is ready and how it
 * ends, then reads the balance and the visible windows. Other tests check the pause between plain
 * adverts in game time, the pause read from a remote configuration, the local provider with its
 * video panel, and the billboard that opens a link when shot.
 */
#include "economy/AdsController.h"

#include "economy/AdsCanvas.h"
#include "economy/LocalStore.h"
#include "economy/VideoAdsController.h"
#include "menus/BaseScreen.h"
#include "menus/FreeMoneyScreen.h"
#include "menus/MenuRig.h"
#include "menus/ScreenManager.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineScope.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/services/Ads.h"
#include "platform/services/Application.h"
#include "platform/services/LocalAdVideo.h"
#include "platform/services/LocalAdsProvider.h"
#include "platform/services/Settings.h"
#include "platform/ui/Text.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ruckus {
namespace {

using test::MenuRig;

/// An advert service whose videos end when the test says.
struct ScriptedAds : AdsProvider {
    bool ready = true;
    std::vector<std::string> shown;
    // The callback of the video now playing; it is empty when none is.
    std::function<void(AdResult)> pending;

    bool IsReady(std::string_view) override { return ready; }
    void Show(std::string_view placement, std::function<void(AdResult)> done) override {
        shown.emplace_back(placement);
        pending = std::move(done);
    }
    // The callback is moved out and the member cleared before the call, so a callback that starts
    // the next video can store its own without having it wiped.
    void End(AdResult result) {
        ASSERT_TRUE(pending) << "no video is playing";
        auto done = std::move(pending);
        pending = nullptr;
        done(result);
    }
};

/// A returning player with 20 coins on the free-coins screen.
class FreeMoneyTest : public ::testing::Test {
protected:
    // The data folder is declared before the rig, which opens its profile there, and the function
    // passed along fills in the stored settings that make the player a returning one.
    FreeMoneyTest()
        : rig(data.Path(), [] {
              Settings::SetInt("FirstLaunch", 0);
              Settings::SetInt("IsFirstLaunch", 1);
              Settings::SetInt("Currency", 20);
          }) {
        // Ads takes ownership of the provider; the plain pointer is kept only to steer it and is
        // valid as long as that provider stays installed.
        auto provider = std::make_unique<ScriptedAds>();
        ads = provider.get();
        Ads::SetProvider(std::move(provider));
        rig.Screens().ShowScreen(*rig.Screens().freeMoneyScreen);
        rig.Frames(3);
    }

    GameObject& InScreen(const std::string& path) const {
        return rig.Find("MenuCanvas/FreeMoneyScreen/" + path);
    }
    // Asks for visibility including all parents, so a window inside a hidden screen does not count
    // as shown.
    bool Shown(const std::string& path) const { return InScreen(path).ActiveInHierarchy(); }
    void Watch() {
        rig.Click(InScreen("MainWindow/WatchButton"));
        rig.Frames(1);
    }
    std::string Balance() const { return InScreen("Header/BalanceBox/Balance").GetComponent<Text>()->text; }

    test::TempDir data;
    MenuRig rig;
    ScriptedAds* ads = nullptr;
};

TEST_F(FreeMoneyTest, AVideoWatchedToTheEndPaysTheRewardOnceAndSaysSo) {
    EXPECT_EQ(Balance(), "20");
    EXPECT_EQ(InScreen("MainWindow/Reward").GetComponent<Text>()->text, "+5");
    Watch();
    ASSERT_EQ(ads->shown, std::vector<std::string>{"rewardedVideo"});
    EXPECT_TRUE(AdsController::instance()->isShowingAdsNow);
    // The first video has not ended yet, so this click must not ask the provider again.
    Watch();
    EXPECT_EQ(ads->shown.size(), 1u) << "one video at a time";
    ads->End(AdResult::Finished);
    rig.Frames(1);
    EXPECT_EQ(LocalStore::currencyBalance(), 25);
    EXPECT_EQ(Balance(), "25");
    EXPECT_FALSE(AdsController::instance()->isShowingAdsNow);
    EXPECT_TRUE(Shown("RewardWindow"));
    EXPECT_FALSE(Shown("MainWindow"));
    // The division is cut to a whole number of frames; two more carry the time past the moment
    // when the window closes.
    rig.Frames(static_cast<int>(FreeMoneyScreen::WindowSeconds / MenuRig::FrameTime) + 2);
    EXPECT_FALSE(Shown("RewardWindow"));
    EXPECT_TRUE(Shown("MainWindow"));
    EXPECT_EQ(LocalStore::currencyBalance(), 25) << "paid once";
}

TEST_F(FreeMoneyTest, ASkippedVideoPaysNothingAndLeavesTheScreenAsItIs) {
    Watch();
    ads->End(AdResult::Skipped);
    rig.Frames(2);
    EXPECT_EQ(LocalStore::currencyBalance(), 20);
    EXPECT_TRUE(Shown("MainWindow"));
    EXPECT_FALSE(Shown("RewardWindow"));
    EXPECT_FALSE(Shown("FailedLoadWindow"));
    EXPECT_FALSE(AdsController::instance()->isShowingAdsNow);
}

TEST_F(FreeMoneyTest, AFailedVideoAndNoVideoReadyPayNothingAndSaySo) {
    // Two routes to the same window: a video that starts and then fails, and none to start at all.
    // In the second nothing is pending, so End is not called. Each round waits until the main
    // window is back, because the next one clicks its button.
    for (const bool ready : {true, false}) {
        ads->ready = ready;
        Watch();
        if (ready) {
            ads->End(AdResult::Failed);
        }
        rig.Frames(1);
        EXPECT_EQ(LocalStore::currencyBalance(), 20) << "ready: " << ready;
        EXPECT_TRUE(Shown("FailedLoadWindow")) << "ready: " << ready;
        EXPECT_FALSE(Shown("MainWindow"));
        rig.Frames(static_cast<int>(FreeMoneyScreen::WindowSeconds / MenuRig::FrameTime) + 2);
        EXPECT_FALSE(Shown("FailedLoadWindow"));
        EXPECT_TRUE(Shown("MainWindow"));
    }
}

TEST_F(FreeMoneyTest, ThePlainAdvertPauseHoldsAcrossSceneLoads) {
    // Whole seconds of game time, a quarter second a frame.
    const auto runUntil = [this](float seconds) {
        // Stops at the first frame at or past the wanted time, thus less than a quarter second
        // late.
        while (Time::GameTime() < seconds) {
            rig.engine.Step(0.25f);
        }
    };
    AdsController& controller = *AdsController::instance();
    runUntil(100.0f);
    controller.ShowAdsOnGameFinished(0.0f);
    EXPECT_TRUE(ads->shown.empty()) << "100 s after the start";
    runUntil(150.0f);
    controller.ShowAdsOnMenuBtnsClick();
    ASSERT_EQ(ads->shown, std::vector<std::string>{""}) << "150 s after the start";
    // The video is ended so that the later refusal can only come from the pause and not from a
    // video still playing.
    ads->End(AdResult::Finished);

    ASSERT_TRUE(rig.engine.LoadScene("MainMenu"));
    rig.Frames(5);
    // The time of the last advert must outlive the scene. The checks after the load pin the pause
    // down from both sides: 130 s are too few and 145 s are enough.
    ASSERT_EQ(AdsController::instance(), &controller) << "the controller lives on";
    runUntil(280.0f);
    AdsController::instance()->ShowAdsOnGameFinished(0.0f);
    EXPECT_EQ(ads->shown.size(), 1u) << "130 s after the last one";
    runUntil(295.0f);
    AdsController::instance()->ShowAdsOnGameFinished(0.0f);
    EXPECT_EQ(ads->shown.size(), 2u) << "145 s after the last one";
}

// The sandbox map picker is one more advert chance of the menu, within the same pause.
TEST_F(FreeMoneyTest, TheSandboxMapPickerShowsAnAdvertWhenThePauseHasPassed) {
    ScreenManager& screens = rig.Screens();
    // Goes through the main menu each time, so that showing the picker is a real change of screen
    // and a new chance for an advert.
    const auto openPicker = [&] {
        screens.ShowScreen(*screens.mainMenuScreen);
        rig.Frames(1);
        screens.ShowScreen(*screens.offlineSandboxMapScreen);
        rig.Frames(1);
    };
    openPicker();
    EXPECT_TRUE(ads->shown.empty()) << "within the first pause of the run";
    while (Time::GameTime() < AdsController::DefaultAdsPauseTime + 1.0f) {
        rig.engine.Step(0.25f);
    }
    openPicker();
    ASSERT_EQ(ads->shown, std::vector<std::string>{""}) << "a plain video once the pause has passed";
    // Ended first, so the next opening is held back by the pause alone.
    ads->End(AdResult::Finished);
    openPicker();
    EXPECT_EQ(ads->shown.size(), 1u) << "not again within the pause";
}

TEST(AdsControllerTest, TheRemoteConfigurationSetsThePauseOnlyForThisApplicationWithAPeriod) {
    const std::string self = "com.example.ruckus";
    // A document and the pause it must give. No value means that the document does not set the
    // pause; 0 means that it does, but without a usable number.
    struct Case {
        std::string document;
        std::optional<int> pause;
    };
    // Doubled braces come out of fmt as single ones. This application stands second in the list,
    // so the search must go past the first entry.
    const std::string apps = fmt::format(R"("Apps": [{{"Id": "other"}}, {{"Id": "{}"}}])", self);
    // With a period, 30 is taken as it is, while a missing, textual or negative pause becomes 0.
    // Without a period, without this application in the list, with a list that is no array, or
    // with text that does not parse, there is no value. The period may be the number 1 or true.
    for (const Case& c : std::vector<Case>{
             {fmt::format(R"({{{}, "AdsPeriod": 1, "AdsPauseTime": 30}})", apps), 30},
             {fmt::format(R"({{{}, "AdsPauseTime": 30}})", apps), std::nullopt},
             {fmt::format(R"({{{}, "AdsPeriod": true}})", apps), 0},
             {fmt::format(R"({{{}, "AdsPeriod": 1, "AdsPauseTime": "long"}})", apps), 0},
             {fmt::format(R"({{{}, "AdsPeriod": 1, "AdsPauseTime": -5}})", apps), 0},
             {R"({"Apps": [{"Id": "other"}], "AdsPeriod": 1, "AdsPauseTime": 30})", std::nullopt},
             {R"({"Apps": "none", "AdsPeriod": 1, "AdsPauseTime": 30})", std::nullopt},
             {"not json {", std::nullopt},
         }) {
        EXPECT_EQ(AdsController::AdsPauseFromConfig(c.document, self), c.pause) << c.document;
    }
}

TEST(LocalAdsProviderTest, ThePlayedVideoFinishesAfterItsSecondsOrWhenSkipped) {
    Engine engine({.name = "ads"});
    EngineScope scope(engine);
    for (const bool skip : {false, true}) {
        LocalAdsProvider ads(LocalAdsProvider::Behaviour::Plays);
        ASSERT_TRUE(ads.IsReady("rewardedVideo"));
        std::vector<AdResult> results;
        ads.Show("rewardedVideo", [&](AdResult result) { results.push_back(result); });
        // Thirty frames at a sixtieth are half a second, and the 200 below bring the total to
        // about 3.8 seconds, enough for the video to run out by itself.
        engine.RunFrames(30, 1.0f / 60.0f);
        EXPECT_TRUE(results.empty()) << "half a second in";
        if (skip) {
            GameObject::Find("LocalAdVideo")->GetComponent<LocalAdVideo>()->Skip();
        }
        engine.RunFrames(200, 1.0f / 60.0f);
        // The list must hold exactly one result. After a skip the remaining frames also show that
        // the end of the playing time is not reported on top of it.
        EXPECT_EQ(results, std::vector<AdResult>{skip ? AdResult::Skipped : AdResult::Finished});
        EXPECT_EQ(GameObject::Find("LocalAdVideo"), nullptr) << "the panel goes";
    }
    // Failing and never being ready differ only in what IsReady says. Both report Failed from
    // within Show, since no frame runs before the check.
    for (const auto& [name, behaviour, ready, result] :
         std::vector<std::tuple<std::string, LocalAdsProvider::Behaviour, bool, AdResult>>{
             {"fail", LocalAdsProvider::Behaviour::Fails, true, AdResult::Failed},
             {"never", LocalAdsProvider::Behaviour::NeverReady, false, AdResult::Failed}}) {
        ASSERT_EQ(LocalAdsProvider::Parse(name), behaviour);
        LocalAdsProvider ads(behaviour);
        EXPECT_EQ(ads.IsReady(""), ready) << name;
        std::vector<AdResult> results;
        ads.Show("", [&](AdResult r) { results.push_back(r); });
        EXPECT_EQ(results, std::vector<AdResult>{result}) << name;
    }
    EXPECT_EQ(LocalAdsProvider::Parse("sometimes"), std::nullopt);
}

TEST(AdsCanvasTest, TheFirstShotOpensTheLinkOnceAndTakesTheBillboardDown) {
    Engine engine({.name = "billboard"});
    EngineScope scope(engine);
    for (const auto& [url, opens] : std::vector<std::pair<std::string, bool>>{
             {"https://example.com/our-game", true}, {"", false}, {"javascript:alert(1)", false}}) {
        AdsCanvas& board = GameObject::Create("Billboard").AddComponent<AdsCanvas>();
        board.url = url;
        // The last opened link outlives the round, so a board that opens nothing is compared with
        // what stood there before.
        const std::string before = Application::LastOpenedURL();
        board.Heal(10.0f);
        EXPECT_TRUE(board.GetGameObject().ActiveSelf()) << "healing does nothing";
        board.Damage(5.0f, 3);
        EXPECT_EQ(Application::LastOpenedURL(), opens ? url : before) << url;
        // A board that carries a link goes down at the shot even if the link is of a kind that is
        // not opened.
        EXPECT_EQ(board.GetGameObject().ActiveSelf(), url.empty()) << url;
        // Switched back on to give the second shot something to take down; it must stay up.
        board.GetGameObject().SetActive(true);
        board.Damage(5.0f, 3);
        EXPECT_EQ(board.GetGameObject().ActiveSelf(), true) << "only the first shot counts: " << url;
    }
}

} // namespace
} // namespace ruckus
