/*
 * Checks the waiting panel of a battle-royale room against real matches with one or two clients.
 * WithLobbyPanel gives the match a room size and a callback that builds a panel in a client's map
 * and records its parts in the test's vector. The tests then step the match and read the recorded
 * parts: the counters, the waiting flag, and the greatest height the local character reached,
 * which tells whether the drop happened.
 */
#include "match/OnlineMatch.h"

#include "character/CharacterMotor.h"
#include "menus/BattleRoyaleLobbyWaitingPanel.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ruckus {
namespace {

using test::MapSetUp;
using test::OnlineMatch;

/// Remembers how high the local character has been: the battle-royale start drops it from above.
class DropWatcher : public ComponentBase<DropWatcher> {
public:
    // Far below the heights the tests compare with, so the first position seen replaces it.
    // Without a local player it stays at -1000 and does not count as a drop above 30.
    float highest = -1000.0f;

    void Update() override {
        // There may be no local character yet, so such frames are skipped.
        if (const CharacterMotor* player = GameController::LocalPlayer()) {
            highest = std::max(highest, player->GetTransform().Position().y);
        }
    }
};

struct LobbyPanel {
    BattleRoyaleLobbyWaitingPanel* panel = nullptr;
    Text* current = nullptr;
    Text* max = nullptr;
    DropWatcher* watcher = nullptr;
};

/// Each client's map gets a lobby panel with its two counters, as the match HUD has it.
MapSetUp WithLobbyPanel(int maxPlayers, std::vector<LobbyPanel>& panels) {
    // The callback keeps a reference to the caller's vector, so the vector has to be declared
    // before the match and outlive it.
    return {maxPlayers, [&panels] {
                LobbyPanel& made = panels.emplace_back();
                GameObject& object = GameObject::Create("BattleRoyaleLobbyWaitingPanel");
                // The panel's object stays inactive while its texts and waiting object are wired,
                // and is switched on last with nothing left unset.
                object.SetActive(false);
                made.current = &GameObject::Create("Current").AddComponent<Text>();
                made.max = &GameObject::Create("Max").AddComponent<Text>();
                made.panel = &object.AddComponent<BattleRoyaleLobbyWaitingPanel>();
                made.panel->currentPlayersText = Ref<Text>(made.current);
                made.panel->maxPlayersText = Ref<Text>(made.max);
                made.panel->GO = Ref<GameObject>(GameObject::Create("Waiting"));
                made.watcher = &GameObject::Create("DropWatcher").AddComponent<DropWatcher>();
                object.SetActive(true);
            }};
}

TEST(BattleRoyaleLobbyWaitingPanelTest, TheMatchStartsForEveryoneOnceTheRoomIsFull) {
    std::vector<LobbyPanel> panels;
    panels.reserve(2);
    OnlineMatch match(GameMode::BattleRoyalePvP, {"Master", "Guest"}, {}, WithLobbyPanel(2, panels));
    // Also guards the wait below: none_of holds at once for an empty list.
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_TRUE(match.StepUntil([&] {
        return std::none_of(panels.begin(), panels.end(),
                            [](const LobbyPanel& p) { return p.panel->isWaiting; });
    }));
    for (const LobbyPanel& lobby : panels) {
        EXPECT_EQ(lobby.max->text, "2");
        EXPECT_EQ(lobby.current->text, "2");
        EXPECT_FALSE(lobby.panel->GetGameObject().ActiveSelf()) << "the panel goes once the match starts";
        EXPECT_FALSE(lobby.panel->GO->ActiveSelf());
    }
    // The master client's start reaches the guest too: both are dropped into the arena from above.
    EXPECT_TRUE(match.StepUntil([&] {
        // A character standing on the ground stays well under 30, so only a drop from above passes
        // this height.
        return std::all_of(panels.begin(), panels.end(),
                           [](const LobbyPanel& p) { return p.watcher->highest > 30.0f; });
    }));
}

TEST(BattleRoyaleLobbyWaitingPanelTest, ARoomWithFreeSeatsKeepsWaiting) {
    std::vector<LobbyPanel> panels;
    panels.reserve(2);
    OnlineMatch match(GameMode::BattleRoyalePvP, {"Master", "Guest"}, {}, WithLobbyPanel(3, panels));
    // Something that must not happen cannot be waited for, so a fixed number of rounds passes
    // before the checks. Two players in a room for three leave one seat free.
    match.Steps(120);
    for (const LobbyPanel& lobby : panels) {
        EXPECT_TRUE(lobby.panel->isWaiting);
        EXPECT_TRUE(lobby.panel->GetGameObject().ActiveSelf());
        EXPECT_EQ(lobby.max->text, "3");
        EXPECT_LT(lobby.watcher->highest, 30.0f) << "nobody was dropped";
    }
    // Only the master's counter is checked here; the loop above leaves the guest's out.
    EXPECT_EQ(panels[0].current->text, "2") << "the master counts both players";
}

TEST(BattleRoyaleLobbyWaitingPanelTest, OutsideBattleRoyaleThePanelHidesItself) {
    std::vector<LobbyPanel> panels;
    OnlineMatch match(GameMode::TeamFight, {"Solo"}, {}, WithLobbyPanel(10, panels));
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_FALSE(panels[0].panel->GetGameObject().ActiveSelf());
    // Hiding also leaves no current instance for other code to find.
    match.At(match.players[0], [] { EXPECT_EQ(BattleRoyaleLobbyWaitingPanel::instance(), nullptr); });
}

} // namespace
} // namespace ruckus
