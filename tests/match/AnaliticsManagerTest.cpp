/*
 * Checks what two small match classes hand to the platform services, using fake providers in place
 * of real ones. Each test makes an Engine, installs its provider, calls the class and then reads
 * what was recorded, either events or log lines.
 */
#include "match/AnaliticsManager.h"
#include "match/GPSController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/Leaderboard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ruckus {
namespace {

class RecordingAnalytics : public AnalyticsProvider {
public:
    explicit RecordingAnalytics(std::vector<std::pair<std::string, nlohmann::json>>& events)
        : events(events) {}
    void CustomEvent(std::string_view name, const nlohmann::json& fields) override {
        events.emplace_back(std::string(name), fields);
    }

private:
    // A reference, because the provider itself is moved into Analytics and the test needs to read
    // the events from outside. The test owns the vector.
    std::vector<std::pair<std::string, nlohmann::json>>& events;
};

class AnsweringLeaderboard : public LeaderboardProvider {
public:
    explicit AnsweringLeaderboard(bool success) : success(success) {}
    // Answers before returning, so the outcome is already logged when SignIn comes back and no
    // engine step is needed.
    void Authenticate(std::function<void(bool)> done) override { done(success); }
    void ShowUI() override {}
    void ReportScore(long long, std::string_view) override {}

private:
    bool success;
};

TEST(AnaliticsManagerTest, SendsTheShopAndCoinEvents) {
    Engine engine({.name = "analytics"});
    std::vector<std::pair<std::string, nlohmann::json>> events;
    Analytics::SetProvider(std::make_unique<RecordingAnalytics>(events));
    AnaliticsManager::BuyGood("AK47");
    AnaliticsManager::Currency(350);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].first, "BuyGood");
    EXPECT_EQ(events[0].second, nlohmann::json({{"goodId", "AK47"}}));
    EXPECT_EQ(events[1].first, "Currency");
    EXPECT_EQ(events[1].second, nlohmann::json({{"Currency", 350}}));
}

TEST(GPSControllerTest, SignInOutcomeIsLogged) {
    for (const bool success : {true, false}) {
        // A new engine per round keeps the first round's provider and log listener out of the
        // second.
        Engine engine({.name = "leaderboard"});
        Leaderboard::SetProvider(std::make_unique<AnsweringLeaderboard>(success));
        std::vector<std::pair<std::string, LogType>> lines;
        const Subscription log = Log::MessageReceived().Add(
            [&](std::string_view line, LogType type) { lines.emplace_back(std::string(line), type); });
        GameObject::Create("GPS").AddComponent<GPSController>().SignIn();
        // Exactly one line is expected; the check also guards the indexing below.
        ASSERT_EQ(lines.size(), 1u);
        if (success) {
            EXPECT_EQ(lines[0].first, "[leaderboard] Login successful!");
            EXPECT_EQ(lines[0].second, LogType::Info);
        } else {
            // On failure only the level is fixed, so the wording may change freely.
            EXPECT_EQ(lines[0].second, LogType::Warning);
        }
    }
}

} // namespace
} // namespace ruckus
