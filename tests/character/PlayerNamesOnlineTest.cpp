/*
 * Follows a player's profile name from the connection to the room's player list, the character
 * copies and the chat lines, then checks the name cleaning by itself. The fixture starts a
 * two-player match and records log lines as it goes; the tests search those lines for fragments
 * and read the names from each client. Construction already plays the match up to the joined
 * state, so the join messages are in the log before a test body begins.
 */
#include "match/OnlineMatch.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/Network.h"
#include "platform/net/RoomClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruckus {
namespace {

using test::OnlineMatch;

/// Two real clients of a room server, "first" and "second", whose profiles name their players
/// "Anna" and "Boris"; the log lines are kept, each after the name of the client that wrote it
/// ("server" for the room server's).
class PlayerNamesOnline : public ::testing::Test {
protected:
    bool Logged(const std::string& text) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&text](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    std::vector<std::string> lines;
    // Declared before match so that lines written while the match is set up are kept, and after
    // lines, which the handler appends to. With no engine current, the line is taken as the
    // server's.
    Subscription logged = Log::MessageReceived().Add([this](std::string_view line, LogType) {
        const Engine* engine = Engine::CurrentOrNull();
        lines.push_back((engine != nullptr ? engine->Config().name : std::string("server")) + ": " +
                        std::string(line));
    });
    OnlineMatch match{GameMode::TeamFight,
                      {"first", "second"},
                      {TeamID::TeamA, TeamID::TeamB},
                      test::MapSetUp{.profileNames = {"Anna", "Boris"}, .withChat = true}};
    const OnlineMatch::Player& anna = match.players[0];
    const OnlineMatch::Player& boris = match.players[1];
};

TEST_F(PlayerNamesOnline, EachPlayersProfileNameReachesTheServerAndEveryCopyOfItsCharacter) {
    EXPECT_TRUE(Logged("is 'Anna' with game version")) << "the server knows the name from the connection on";
    EXPECT_TRUE(Logged("is 'Boris' with game version"));
    EXPECT_TRUE(Logged("actor 2 ('Boris', client 2) joined"));
    for (const OnlineMatch::Player* viewer : {&anna, &boris}) {
        SCOPED_TRACE(viewer->client->Net().NickName());
        EXPECT_EQ(viewer->CopyOf(anna).playerInfo.name, "Anna");
        EXPECT_EQ(viewer->CopyOf(boris).playerInfo.name, "Boris");
        std::vector<std::string> roomNames;
        // The expected list has Anna first on both clients, so the order of the players is checked
        // along with their names.
        for (const auto& [actor, player] : viewer->client->Net().CurrentRoom()->players) {
            roomNames.push_back(player.nickName);
        }
        EXPECT_EQ(roomNames, (std::vector<std::string>{"Anna", "Boris"}));
    }
}

TEST_F(PlayerNamesOnline, JoinAndLeaveLinesNameThePlayer) {
    EXPECT_TRUE(Logged("first: [chat] Anna joined game"));
    EXPECT_TRUE(Logged("second: [chat] Boris joined game"));
    // Read before he leaves, since the wait below needs the id after his character is gone.
    const int borisId = boris.LocalViewId();
    match.At(boris, [] { Network::Client().LeaveRoom(); });
    ASSERT_TRUE(match.StepUntil([&] { return anna.CopyOf(borisId) == nullptr; }));
    // The colour digits between the two fragments are left open, so the test does not depend on
    // the team's exact colour.
    EXPECT_TRUE(Logged("first: [chat] <b><color=#")) << "in the team's colour";
    EXPECT_TRUE(Logged(">Boris</color></b> has left game!"));
}

TEST(PlayerNamesTest, ANameIsCleanedBeforeItIsShownOrSent) {
    // The limit is 13 characters, not bytes, and trimming also follows the cut: the first 13 of
    // the Cyrillic name end in a space, which leaves 12. A name with nothing printable becomes
    // Player, and angle brackets are replaced so that they cannot form a markup tag.
    const std::pair<std::string, std::string> cases[] = {
        {"Anna", "Anna"},
        {"  Boris \n", "Boris"},
        {"", "Player"},
        {"\t\x1b", "Player"},
        {"<color=red>X", "\u2039color=red\u203AX"},
        {"Abcdefghijklmnopq", "Abcdefghijklm"},
        {"Пётр Великий Первый", "Пётр Великий"},
    };
    for (const auto& [name, shown] : cases) {
        EXPECT_EQ(CharacterMotor::CleanName(name), shown) << name;
    }
}

} // namespace
} // namespace ruckus
