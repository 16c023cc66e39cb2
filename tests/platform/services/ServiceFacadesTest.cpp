/*
 * Tests the static Ads, Analytics and Leaderboard facades, which pass calls on to providers held
 * by the current engine. One test uses an engine with no provider set and expects failure answers.
 * The other installs two small fakes in one engine and checks that a second engine never reaches
 * them.
 */
#include "platform/core/Engine.h"
#include "platform/core/EngineScope.h"
#include "platform/services/Ads.h"
#include "platform/services/Analytics.h"
#include "platform/services/Leaderboard.h"

#include "ClientConfig.h"

#include <gtest/gtest.h>

#include <optional>

namespace ruckus {
namespace {

// Answers the opposite of an engine without services, ready and Finished, so a result shows which
// provider was asked.
class ReadyAds : public AdsProvider {
public:
    bool IsReady(std::string_view) override { return true; }
    void Show(std::string_view, std::function<void(AdResult)> done) override {
        if (done) {
            done(AdResult::Finished);
        }
    }
};

class RecordingAnalytics : public AnalyticsProvider {
public:
    // Keeps a reference to the test's vector, because the provider itself is handed over to the
    // engine and the test can no longer ask it.
    explicit RecordingAnalytics(std::vector<std::string>& events) : events(events) {}
    void CustomEvent(std::string_view name, const nlohmann::json& fields) override {
        events.push_back(std::string(name) + fields.dump());
    }

private:
    std::vector<std::string>& events;
};

TEST(ServiceFacadesTest, WithoutServicesAdvertsFailAndSignInFails) {
    const Engine engine(test::ClientConfig("client1"));
    EXPECT_FALSE(Ads::IsReady());
    EXPECT_FALSE(Ads::IsReady("rewardedVideo"));
    // Stays empty if the callback is never called, which a plain value could not tell from a real
    // answer.
    std::optional<AdResult> result;
    Ads::Show("rewardedVideo", [&](AdResult r) { result = r; });
    EXPECT_EQ(result, AdResult::Failed);
    // Without arguments there is no callback to call, and this must be accepted.
    Ads::Show();
    std::optional<bool> signedIn;
    Leaderboard::Authenticate([&](bool success) { signedIn = success; });
    EXPECT_EQ(signedIn, false);
    Leaderboard::ShowUI();
    Leaderboard::ReportScore(10, "experience");
    Analytics::CustomEvent("BuyGood", {{"goodId", "Hat_1"}});
}

TEST(ServiceFacadesTest, ProvidersArePerEngine) {
    Engine first(test::ClientConfig("client1"));
    Engine second(test::ClientConfig("client2"));
    std::vector<std::string> events;
    {
        const EngineScope scope(first);
        Ads::SetProvider(std::make_unique<ReadyAds>());
        Analytics::SetProvider(std::make_unique<RecordingAnalytics>(events));
        EXPECT_TRUE(Ads::IsReady("rewardedVideo"));
        std::optional<AdResult> result;
        Ads::Show("rewardedVideo", [&](AdResult r) { result = r; });
        EXPECT_EQ(result, AdResult::Finished);
        Analytics::CustomEvent("Currency", {{"Currency", 35}});
    }
    const EngineScope scope(second);
    EXPECT_FALSE(Ads::IsReady("rewardedVideo"));
    Analytics::CustomEvent("Currency", {{"Currency", 1}});
    // Only the event with 35 is recorded. The one with 1 was sent while the second engine was
    // current.
    EXPECT_EQ(events, std::vector<std::string>{R"(Currency{"Currency":35})"});
}

} // namespace
} // namespace ruckus
