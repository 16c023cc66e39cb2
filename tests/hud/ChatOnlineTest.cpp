/*
 * Sends chat lines through three clients joined to a room server and compares the exact label text
 * each one shows. A line enters on one client through ChatController::AddMessage or a direct
 * AddMessage2RPC call, the match is stepped until it has travelled, and the labels are read back
 * on each reader's side. Sixty steps make a second. A sender may have five lines in a second, so
 * tests that send more step about 70 times in between.
 */
#include "hud/ChatController.h"

#include "character/CharacterMotor.h"
#include "hud/GameWindow.h"
#include "match/DataModel.h"
#include "match/OnlineMatch.h"
#include "match/ViewCall.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/NetView.h"
#include "platform/net/Network.h"
#include "platform/net/RoomClient.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruckus {
namespace {

using test::OnlineMatch;

// The two colours differ, so a prefix built for one side cannot match a label drawn in the other
// side's colour.
const Color kMates{0.0f, 0.0f, 1.0f, 1.0f};
const Color kOpponents{1.0f, 0.0f, 0.0f, 1.0f};

// Counts pieces, not bytes: 50 times a two-byte UTF-8 letter gives 100 bytes but 50 characters. A
// count of zero gives an empty string.
std::string Repeat(std::string_view piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += piece;
    }
    return text;
}

/// Three real clients of a room server in a team fight: Anna and Clara in team A, Boris in team
/// B. Each map has a game window with its chat labels and a catalogue with the team colours.
class ChatOnline : public ::testing::Test {
protected:
    using Player = OnlineMatch::Player;

    // The join lines counted towards each sender's second; the tests start after it.
    void SetUp() override { match.Steps(70); }

    // Static, so that it can be handed to MapSetUp as a plain function that needs no fixture
    // object.
    static void AddCatalogue() {
        DataModel& catalogue = GameObject::Create("Catalogue").AddComponent<DataModel>();
        catalogue.teamA_Color = kMates;
        catalogue.teamB_Color = kOpponents;
    }

    /// The lines the player's chat labels show, oldest first.
    std::vector<std::string> Shown(const Player& player) const {
        // The strings are copied inside At, where GameWindow::instance() is the window of this
        // player, so the result stays as it was when the match is stepped on.
        std::vector<std::string> lines;
        match.At(player, [&] {
            for (const Ref<Text>& label : GameWindow::instance()->chatLines) {
                if (label->GetGameObject().ActiveInHierarchy()) {
                    lines.push_back(label->text);
                }
            }
        });
        return lines;
    }
    // With no line on screen this gives an empty string instead of calling back() on an empty
    // vector, so waiting for some text simply goes on.
    std::string Last(const Player& player) const {
        const std::vector<std::string> lines = Shown(player);
        return lines.empty() ? std::string() : lines.back();
    }
    /// Whether every player's newest line ends with text.
    bool EveryoneShows(const std::string& text) const {
        // Only the end is compared, because the coloured name in front of it differs from reader
        // to reader.
        return std::all_of(match.players.begin(), match.players.end(),
                           [&](const Player& player) { return Last(player).ends_with(text); });
    }
    // Passes the message alone; unlike SendRaw, the test has no say in the name or team that go
    // with it.
    void Say(const Player& player, const std::string& message) const {
        match.At(player, [&] { ChatController::Instance()->AddMessage(message); });
    }
    /// A raw call on the player's own character, as a hostile client could make it.
    void SendRaw(const Player& player, const std::string& message, const std::string& name,
                 TeamID team) const {
        // Calling the RPC directly goes around AddMessage, so the receiving side has to do the
        // checking. The arguments must keep the order message, name, team.
        match.At(player, [&] {
            ViewCall::ViewOf(*ChatController::Instance())
                ->Rpc("AddMessage2RPC", RpcTarget::All, message, name, team);
        });
    }
    // A timeout is recorded without ending the test, so the exact comparisons after it still run
    // and print what was really shown.
    void ExpectEveryoneShows(const std::string& text) {
        EXPECT_TRUE(match.StepUntil([&] { return EveryoneShows(text); })) << text;
    }

    static std::string Coloured(const std::string& name, const Color& colour) {
        return "<b><color=#" + colour.ToHexRGB() + ">" + name + "</color></b> : ";
    }

    // Declared before the subscription and the match: members are built in this order and
    // destroyed in reverse, so warnings logged while the match starts or shuts down still find a
    // living vector.
    std::vector<std::string> warnings;
    Subscription logged = Log::MessageReceived().Add([this](std::string_view line, LogType type) {
        if (type == LogType::Warning) {
            warnings.emplace_back(line);
        }
    });
    // The lists run in parallel: the second player is "boris", in team B, with the profile name
    // "Boris". The chat shows the profile names, which is why the expected lines are capitalised.
    OnlineMatch match{GameMode::TeamFight,
                      {"anna", "boris", "clara"},
                      {TeamID::TeamA, TeamID::TeamB, TeamID::TeamA},
                      test::MapSetUp{.addToMap = AddCatalogue,
                                     .profileNames = {"Anna", "Boris", "Clara"},
                                     .withChat = true}};
    // These refer to elements of match.players, so they must be declared after match.
    const Player& anna = match.players[0];
    const Player& boris = match.players[1];
    const Player& clara = match.players[2];
};

// The colour depends on the reader: teamA_Color stands for his own side and teamB_Color for the
// other, whichever team he is in. Boris, in team B, therefore reads Anna in kOpponents.
TEST_F(ChatOnline, ALineReachesEveryClientUnderTheSendersNameInTheColourOfHisSideForEachReader) {
    Say(anna, "hello all");
    ExpectEveryoneShows("hello all");
    EXPECT_EQ(Last(anna), Coloured("Anna", kMates) + "hello all");
    EXPECT_EQ(Last(clara), Coloured("Anna", kMates) + "hello all")
        << "a team mate reads her in the mates' colour";
    EXPECT_EQ(Last(boris), Coloured("Anna", kOpponents) + "hello all") << "an opponent in the opponents'";
}

// Were the arguments believed, the name would be Anna and all three colours would swap. The
// expected lines follow the real sender instead.
TEST_F(ChatOnline, AForgedNameOrTeamInTheCallIsIgnored) {
    SendRaw(boris, "i am anna", "Anna", TeamID::TeamA);
    ExpectEveryoneShows("i am anna");
    EXPECT_EQ(Last(boris), Coloured("Boris", kMates) + "i am anna") << "Boris is his own mate";
    EXPECT_EQ(Last(anna), Coloured("Boris", kOpponents) + "i am anna");
    EXPECT_EQ(Last(clara), Coloured("Boris", kOpponents) + "i am anna");
}

// Angle brackets become the look-alikes U+2039 and U+203A, so tags stay plain text, and line
// breaks are removed. The limit counts characters, not bytes: the two-byte letter is kept as many
// times as the one-byte x.
TEST_F(ChatOnline, MarkupInALineIsShownAsTypedAndALongLineIsCut) {
    const struct {
        std::string sent;
        std::string shown;
    } cases[] = {
        {"<color=#00FF00>green</color> <b>bold",
         "\u2039color=#00FF00\u203Agreen\u2039/color\u203A \u2039b\u203Abold"},
        {"</b></color><size=90>big", "\u2039/b\u203A\u2039/color\u203A\u2039size=90\u203Abig"},
        {"line\nbreak", "linebreak"},
        {std::string(60, 'x'), std::string(ChatController::MAX_MESSAGE_LENGTH, 'x')},
        {Repeat("\u0439", 50), Repeat("\u0439", ChatController::MAX_MESSAGE_LENGTH)},
        {std::string(100, 'x') + "<b>", std::string(ChatController::MAX_MESSAGE_LENGTH, 'x')},
    };
    for (const auto& [sent, shown] : cases) {
        SendRaw(clara, sent, "", TeamID::TeamA);
        // The result is not checked, since the comparison below reports a timeout with both texts.
        // The two cases that end as a row of x have another between them, so an earlier line
        // cannot satisfy the wait.
        match.StepUntil([&] { return Last(boris).ends_with(shown); });
        EXPECT_EQ(Last(boris), Coloured("Clara", kOpponents) + shown) << sent;
        // Spaced out so that no line runs into the rate limit.
        match.Steps(70);
    }
}

TEST_F(ChatOnline, ASixthLineDropsTheOldestAndEachLineGoesAfterThirtySeconds) {
    for (int i = 1; i <= ChatController::MAX_LINES_COUNT; ++i) {
        Say(anna, "line " + std::to_string(i));
        // Two steps apart, all five lines still fall within one second, which the limit just
        // allows.
        match.Steps(2);
    }
    ExpectEveryoneShows("line 5");
    // Past the rate limit's second.
    match.Steps(70);
    const std::vector<std::string> before = Shown(clara);
    ASSERT_EQ(before.size(), 5u);
    EXPECT_EQ(before.front(), Coloured("Anna", kMates) + "line 1");
    Say(anna, "line 6");
    ASSERT_TRUE(match.StepUntil([&] { return Last(clara).ends_with("line 6"); }));
    const std::vector<std::string> after = Shown(clara);
    ASSERT_EQ(after.size(), 5u);
    EXPECT_EQ(after.front(), Coloured("Anna", kMates) + "line 2") << "the oldest went at once";
    // Line 2 was stored about 1.2 s before line 6: 28 s on, all five are there; 30 s after
    // line 2, only line 6 is.
    match.Steps(60 * 28);
    EXPECT_EQ(Shown(clara).size(), 5u) << "nothing goes before its 30 s";
    EXPECT_TRUE(match.StepUntil([&] { return Shown(clara).size() == 1; }));
    EXPECT_EQ(Last(clara), Coloured("Anna", kMates) + "line 6");
    match.Steps(90);
    EXPECT_TRUE(Shown(clara).empty());
}

TEST_F(ChatOnline, MoreThanFiveLinesASecondFromOneSenderAreDroppedWithALogLine) {
    // No steps are run in between, so all eight lines fall into the same second.
    for (int i = 1; i <= 8; ++i) {
        Say(boris, "spam " + std::to_string(i));
    }
    ASSERT_TRUE(match.StepUntil([&] { return Last(anna).ends_with("spam 5"); }));
    match.Steps(20);
    const std::vector<std::string> lines = Shown(anna);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_TRUE(lines.front().ends_with("spam 1")) << "the first five stay, the rest were dropped";
    EXPECT_TRUE(Last(anna).ends_with("spam 5"));
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [](const std::string& line) {
        return line.find("more than 5 lines a second") != std::string::npos;
    }));
    match.Steps(70);
    Say(boris, "later");
    EXPECT_TRUE(match.StepUntil([&] { return Last(anna).ends_with("later"); }))
        << "a second later he is heard";
}

// Covers both ways in: AddMessage with nothing, and a direct call whose text is empty once its
// control characters are removed.
TEST_F(ChatOnline, AnEmptyLineIsNeverSent) {
    const std::vector<std::string> before = Shown(boris);
    Say(anna, "");
    SendRaw(anna, "\n\t", "", TeamID::TeamA);
    match.Steps(30);
    EXPECT_EQ(Shown(boris), before);
}

TEST_F(ChatOnline, TheJoinKillAndLeaveLinesOfTheCharactersShowInTheChat) {
    // Read soon after joining, while these lines are still within their 30 seconds. They carry no
    // markup, so they are compared whole, at any position.
    const std::vector<std::string> joined = Shown(anna);
    EXPECT_NE(std::find(joined.begin(), joined.end(), "Clara joined game"), joined.end());
    EXPECT_NE(std::find(joined.begin(), joined.end(), "Boris joined game"), joined.end());

    // Clara shoots Boris down, hit after hit, as her client's bullets would.
    const int claraId = clara.LocalViewId();
    const int borisId = boris.LocalViewId();
    // The condition also acts: each time it is evaluated it deals one hit of 25 to Clara's copy of
    // Boris, and it reports death on a later step, once the copy is dead or gone.
    ASSERT_TRUE(match.StepUntil([&] {
        bool dead = false;
        match.At(clara, [&] {
            CharacterMotor* target = clara.CopyOf(borisId);
            dead = target == nullptr || !target->IsAlive();
            if (!dead) {
                target->ApplyDamage(25.0f, claraId);
            }
        });
        return dead;
    }));
    // The two spaces on either side of "killed" are part of the expected text. Anna reads it, so
    // her mate Clara has the mates' colour.
    const std::string kill = "<b><color=#" + kMates.ToHexRGB() + ">Clara</color></b>  killed  <b><color=#" +
                             kOpponents.ToHexRGB() + ">Boris</color></b>";
    EXPECT_TRUE(match.StepUntil([&] { return Last(anna) == kill; })) << Last(anna);

    match.At(boris, [] { Network::Client().LeaveRoom(); });
    EXPECT_TRUE(match.StepUntil([&] { return Last(anna).ends_with(">Boris</color></b> has left game!"); }))
        << Last(anna);
}

} // namespace
} // namespace ruckus
