/*
 * Runs the whole game program without a window and judges it from outside: by its exit status, the
 * settings it stores, its log lines and its trace file. The fixture points the program at a fresh
 * data folder and the shipped content through environment variables, which have to be set before a
 * GameApp runs. Tests that need a second start run the program again on the same folder. The
 * online test also runs a room server on a thread of its own, because Run blocks until the game
 * ends.
 */
#include "app/GameApp.h"

#include "RoomServer.h"
#include "platform/core/Log.h"
#include "platform/services/SettingsStore.h"
#include "server/LoopbackRig.h"
#include "support/TempDir.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace ruckus {
namespace {

/// Runs the real game program headless on the shipped content with a fresh data folder.
class GameAppTest : public ::testing::Test {
protected:
    // The final 1 replaces a value already set in the environment. The variables belong to the
    // process, so the destructor removes them again.
    GameAppTest() {
        setenv("RUCKUS_DATA_DIR", data.Path().c_str(), 1);
        setenv("RUCKUS_CONTENT_DIR", RUCKUS_SOURCE_DIR "/content", 1);
    }
    ~GameAppTest() override {
        unsetenv("RUCKUS_DATA_DIR");
        unsetenv("RUCKUS_CONTENT_DIR");
    }

    // The GameApp is a temporary, destroyed before this returns, so a test reads the stored data
    // after the program has shut down.
    static int RunFrames(int frames) {
        AppOptions options;
        options.headless = true;
        options.frames = frames;
        return GameApp(options).Run();
    }

    test::TempDir data;
};

TEST_F(GameAppTest, FirstStartLeavesAProfileInTheStore) {
    ASSERT_EQ(RunFrames(120), 0);
    SettingsStore store(data.Path() / "settings.db");
    const std::string deviceId = store.GetString("DeviceId");
    // The device id is 32 lowercase hexadecimal digits.
    EXPECT_EQ(deviceId.size(), 32u);
    EXPECT_EQ(deviceId.find_first_not_of("0123456789abcdef"), std::string::npos) << deviceId;
    // One of the default names, as the main menu's 13-character name field keeps it.
    const std::string name = store.GetString("PlayerName");
    // The field cuts the second name to "General KoKoK", exactly 13 characters; the others fit
    // whole.
    const std::vector<std::string> defaults{"KoKoKo", "General KoKoK", "Angry Rooster", "Boss", "Tibbo"};
    EXPECT_NE(std::find(defaults.begin(), defaults.end(), name), defaults.end()) << name;
    EXPECT_EQ(store.GetInt("IsVibroAllowed"), 1);
    EXPECT_EQ(store.GetString("SelectedArenaId"), "Location1");
    EXPECT_EQ(store.GetInt("IsFirstLaunch"), 1);
    EXPECT_EQ(store.GetString("SelectedPlayer"), "Rooster");
}

TEST_F(GameAppTest, SecondStartKeepsTheName) {
    ASSERT_EQ(RunFrames(10), 0);
    // The store is a temporary, so it is closed again before the second start opens the same file.
    const std::string first = SettingsStore(data.Path() / "settings.db").GetString("PlayerName");
    ASSERT_EQ(RunFrames(10), 0);
    EXPECT_EQ(SettingsStore(data.Path() / "settings.db").GetString("PlayerName"), first);
}

TEST_F(GameAppTest, HeadlessTeamFightEndsOneMatchAt220Seconds) {
    AppOptions options;
    options.headless = true;
    options.map = "Dust";
    options.mode = "TeamFight";
    options.team = "A";
    // Ten seconds beyond the match's 220, so the log shows one end and no second one.
    options.seconds = 230;
    std::vector<std::string> finished;
    const Subscription log = Log::MessageReceived().Add([&](std::string_view line, LogType) {
        if (line.find("MatchFinidhed") != std::string_view::npos) {
            finished.emplace_back(line);
        }
    });
    ASSERT_EQ(GameApp(options).Run(), 0);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_NE(finished[0].find("match 1 of the room ended at 220.0 s"), std::string::npos) << finished[0];
}

TEST_F(GameAppTest, HeadlessMatchRefusesUnknownNames) {
    // One pair has a wrong map and the other a wrong mode, so each name is refused on its own
    // account.
    for (const auto& [map, mode] : {std::pair{"Atlantis", "TeamFight"}, std::pair{"Dust", "Chess"}}) {
        AppOptions options;
        options.headless = true;
        options.map = map;
        options.mode = mode;
        options.seconds = 1;
        EXPECT_EQ(GameApp(options).Run(), 1) << map << " " << mode;
    }
}

TEST_F(GameAppTest, NamesInAnyCaseAndAModeAloneStartAMatchThatTheTraceFollows) {
    // The second pair leaves the map empty, and the mode has to supply it.
    for (const auto& [map, mode] : {std::pair{"dUST", "teamfight"}, std::pair{"", "TeamFight"}}) {
        AppOptions options;
        options.headless = true;
        options.map = map;
        options.mode = mode;
        options.team = "A";
        options.seconds = 2.5;
        options.trace = (data.Path() / "trace.jsonl").string();
        ASSERT_EQ(GameApp(options).Run(), 0) << map << " " << mode;
        std::ifstream trace(options.trace);
        std::string line;
        std::vector<nlohmann::json> lines;
        while (std::getline(trace, line)) {
            // parse throws on a broken line, which fails the test, so each line must be a complete
            // JSON value.
            lines.push_back(nlohmann::json::parse(line));
        }
        ASSERT_FALSE(lines.empty()) << "a line a second";
        // The last line is the one checked, since earlier ones may come from before the match was
        // under way.
        const nlohmann::json& last = lines.back();
        EXPECT_EQ(last["scene"], "Dust") << "TeamFight's own map is Dust";
        EXPECT_EQ(last["screen"], "match");
        EXPECT_GT(last["health"].get<float>(), 0.0f);
        EXPECT_EQ(last["position"].size(), 3u);
        EXPECT_TRUE(last.contains("yaw") && last.contains("ammo") && last.contains("kills") &&
                    last.contains("deaths"));
    }
}

// The player at the screen plays online with --server and --mode: quick play finds (here makes)
// a room of the mode, loads its map and puts the character in the chosen team.
TEST_F(GameAppTest, WithAServerAndAModeThePlayerJoinsARoomOfTheMode) {
    RoomServer server(LoopbackRig::TestOptions());
    ASSERT_TRUE(server.Start());
    // Atomic, because this thread sets it while the server thread reads it.
    std::atomic<bool> stop{false};
    std::thread serving([&] {
        while (!stop) {
            server.Service(2);
        }
    });
    // Log lines can come from the game and from the server thread, so the list is locked for
    // writing and for searching. It is declared before the subscription and so outlives it.
    std::mutex guard;
    std::vector<std::string> lines;
    const Subscription log = Log::MessageReceived().Add([&](std::string_view line, LogType) {
        const std::lock_guard lock(guard);
        lines.emplace_back(line);
    });
    AppOptions options;
    options.headless = true;
    // The port is asked for after Start and passed as part of the address.
    options.server = fmt::format("127.0.0.1:{}", server.Port());
    options.mode = "TeamFight";
    options.map = "Dust";
    options.team = "B";
    options.frames = 180;
    // The status is kept and checked after the join: leaving the test with the thread still
    // running would end the whole process.
    const int status = GameApp(options).Run();
    stop = true;
    serving.join();
    EXPECT_EQ(status, 0);
    const auto logged = [&](std::string_view text) {
        const std::lock_guard lock(guard);
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    // These lines show the stages of quick play: the search, the room made because none was there,
    // the map and the team.
    EXPECT_TRUE(logged("quick play: joining a TeamFight room"));
    EXPECT_TRUE(logged("created the room"));
    EXPECT_TRUE(logged("scene \"Dust\" loaded"));
    EXPECT_TRUE(logged("quick play: joining TeamB")) << "the team of --team";
}

} // namespace
} // namespace ruckus
