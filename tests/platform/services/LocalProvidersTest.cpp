#include "platform/core/Log.h"
#include "platform/services/LocalAdsProvider.h"
#include "platform/services/LocalAnalyticsProvider.h"
#include "platform/services/LocalLeaderboardProvider.h"

#include <gtest/gtest.h>

#include <optional>

namespace ruckus {
namespace {

class LocalProvidersTest : public ::testing::Test {
protected:
    // Declared before the listener that appends to it, so it is still alive when the subscription
    // is destroyed.
    std::vector<std::string> lines;
    Subscription logListener =
        Log::MessageReceived().Add([this](std::string_view line, LogType) { lines.emplace_back(line); });
};

TEST_F(LocalProvidersTest, AdvertsAreNeverReadyAndFailWhenShown) {
    LocalAdsProvider ads;
    EXPECT_FALSE(ads.IsReady(""));
    EXPECT_FALSE(ads.IsReady("rewardedVideo"));
    std::vector<AdResult> results;
    ads.Show("rewardedVideo", [&](AdResult result) { results.push_back(result); });
    // Checked right after Show, so the callback must run before Show returns, and exactly once.
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::Failed});
    // A null callback is allowed, and an empty placement is logged as "default".
    ads.Show("", nullptr);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("default"), std::string::npos);
}

TEST_F(LocalProvidersTest, AnalyticsEventsAreLogged) {
    LocalAnalyticsProvider analytics;
    analytics.CustomEvent("BuyGood", {{"goodId", "Hat_07"}});
    analytics.CustomEvent("Currency", {{"Currency", 125}});
    // These bytes are not valid UTF-8, on which a strict JSON dump throws. The event must still
    // produce its log line.
    analytics.CustomEvent("Broken", {{"goodId", "\xFF\xFE"}});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find(R"(BuyGood {"goodId":"Hat_07"})"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(R"(Currency {"Currency":125})"), std::string::npos) << lines[1];
}

TEST_F(LocalProvidersTest, LeaderboardSignInFails) {
    LocalLeaderboardProvider leaderboard;
    std::optional<bool> signedIn;
    leaderboard.Authenticate([&](bool success) { signedIn = success; });
    EXPECT_EQ(signedIn, false);
    leaderboard.Authenticate(nullptr);
    leaderboard.ShowUI();
    leaderboard.ReportScore(1234, "experience");
    EXPECT_NE(lines.back().find("1234"), std::string::npos);
}

} // namespace
} // namespace ruckus
