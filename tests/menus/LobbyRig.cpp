/*
 * Sets up players at the menu, and hosts and guests in rooms, on top of RoomsRig. AddPlayer builds
 * a menu canvas with the real browser and create-game screens, and OpenBrowser takes that player
 * into the lobby. AddHost and AddGuest skip the menus and drive the rooms component directly:
 * connect, wait for the lobby, then create or join. The Player helpers find objects by path below
 * a screen and press, fill or read them, while room rows are found by the room name they show.
 * Network results arrive only as rounds are stepped, so the set-up calls step until the expected
 * state is reached.
 */
#include "LobbyRig.h"

#include "match/DataModel.h"
#include "match/MultiplayerController.h"
#include "menus/AvaibleRoomRowItem.h"
#include "menus/BaseScreen.h"
#include "menus/GameConnectionScreen.h"
#include "menus/GameTypeSelectScreen.h"
#include "menus/ScreenManager.h"
#include "platform/content/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/net/Network.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace ruckus::test {

namespace {

// The screens are loaded from the content folder of the source tree.
const std::filesystem::path kContent = std::filesystem::path(RUCKUS_SOURCE_DIR) / "content";

// A map is either for PvP or for the sandbox: Dust passes sandbox false and gets PvP true, Towel
// House passes true and gets PvP false. Team fight is set on its own.
Map CatalogueMap(MapID id, const std::string& name, bool teamFight, bool sandbox) {
    Map map;
    map.mapID = id;
    map.name = name;
    map.PvPCompatible = !sandbox;
    map.teamFightCompatible = teamFight;
    map.sandboxCompatible = sandbox;
    return map;
}

// Makes a copy of a screen template below the canvas and returns its T. The template must exist
// and carry a T on its root, since both are dereferenced here.
template <class T>
T& AddScreen(GameObject& canvas, const std::string& templateName) {
    const GameObject* prototype = Resources::Load(templateName);
    EXPECT_NE(prototype, nullptr) << templateName << " loads";
    GameObject& screen = Object::Instantiate(*prototype, &canvas.GetTransform());
    // A screen starts hidden, as the player begins at the main menu.
    screen.SetActive(false);
    return *screen.GetComponent<T>();
}

// A room can be made or joined only from the lobby, so hosts and guests go through here first.
void ConnectAndWait(LobbyRig& lobby, RoomsRig::Client& client) {
    client.Do([&] { client.rooms->ConnectToNetwork(); });
    EXPECT_TRUE(lobby.StepUntil([&] { return client.Net().State() == ClientState::JoinedLobby; }));
}

} // namespace

GameObject& LobbyRig::Player::In(const BaseScreen& screen, const std::string& path) const {
    Transform* found = screen.GetTransform().Find(path);
    EXPECT_NE(found, nullptr) << path;
    // A wrong path has already failed the test above. The screen's own object is returned so that
    // callers still get a valid reference and the test can run on to its end.
    return found != nullptr ? found->GetGameObject() : screen.GetGameObject();
}

// Fails the test when the object is missing, has no button or is hidden. A hidden button is still
// clicked, since only the missing button ends the call.
void LobbyRig::Player::Tap(const BaseScreen& screen, const std::string& path) const {
    client->Do([&] {
        Button* button = In(screen, path).GetComponent<Button>();
        // ASSERT returns from this lambda only, so the test goes on after a failed tap.
        ASSERT_NE(button, nullptr) << path;
        EXPECT_TRUE(In(screen, path).ActiveInHierarchy()) << path << " is shown";
        button->Click();
    });
}

// Hands the whole text over in one Submit, with no single key presses. Unlike Tap, it does not
// check that the field is visible.
void LobbyRig::Player::Type(const BaseScreen& screen, const std::string& path,
                            const std::string& text) const {
    client->Do([&] {
        InputField* field = In(screen, path).GetComponent<InputField>();
        ASSERT_NE(field, nullptr) << path;
        field->Submit(text);
    });
}

std::string LobbyRig::Player::TextOf(const BaseScreen& screen, const std::string& path) const {
    const Text* label = In(screen, path).GetComponent<Text>();
    // The marker names the path, so a failed comparison shows which label was missing.
    return label != nullptr ? label->text : std::string("<no label at ") + path + ">";
}

// Asks for the whole chain of parents: an object that is active itself counts as hidden below an
// inactive one.
bool LobbyRig::Player::Shown(const BaseScreen& screen, const std::string& path) const {
    return In(screen, path).ActiveInHierarchy();
}

int LobbyRig::Player::RowCount() const {
    int rows = 0;
    for (const Ref<AvaibleRoomRowItem>& row : browser->avaiableRoomsRowItems) {
        // The browser's list can hold empty references, so its size is not the number of rows.
        rows += row ? 1 : 0;
    }
    return rows;
}

// Looks for the first row whose name label equals roomName. A missing row and a missing label give
// different marker texts, so a failed comparison tells the two apart.
std::string LobbyRig::Player::RowText(const std::string& roomName, const std::string& label) const {
    for (const Ref<AvaibleRoomRowItem>& row : browser->avaiableRoomsRowItems) {
        if (row && row->roomName && row->roomName->text == roomName) {
            const Transform* found = row->GetTransform().Find(label);
            const Text* text = found != nullptr ? found->GetGameObject().GetComponent<Text>() : nullptr;
            return text != nullptr ? text->text : "<no label " + label + ">";
        }
    }
    return "<no row for " + roomName + ">";
}

void LobbyRig::Player::TapRow(const std::string& roomName) const {
    for (const Ref<AvaibleRoomRowItem>& row : browser->avaiableRoomsRowItems) {
        if (row && row->roomName && row->roomName->text == roomName) {
            client->Do([&] { row->button->Click(); });
            // Leaves at once, because the click may change the list that the loop is walking.
            return;
        }
    }
    ADD_FAILURE() << "no row for " << roomName;
}

LobbyRig::LobbyRig() = default;

LobbyRig::Player& LobbyRig::AddPlayer(const std::string& name) {
    // Each player is allocated on its own, so the returned reference stays valid when more are
    // added.
    Player& player = *players.emplace_back(std::make_unique<Player>());
    player.client = &rig.AddClient(name, kContent);
    player.client->Do([&] {
        DataModel& catalogue = GameObject::Create("Catalogue").AddComponent<DataModel>();
        catalogue.Maps = {CatalogueMap(MapID::Dust, "Dust", true, false),
                          CatalogueMap(MapID::City, "City", true, false),
                          CatalogueMap(MapID::TovelHouse, "Towel House", false, true)};
        // The screens are children of this canvas, so it comes before them.
        GameObject& canvas = GameObject::Create("MenuCanvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>().matchWidthOrHeight = 1.0f;
        player.screens = &canvas.AddComponent<ScreenManager>();
        GameObject& mainMenu = GameObject::Create("MainMenu");
        mainMenu.GetTransform().SetParent(&canvas.GetTransform());
        player.mainMenu = &mainMenu.AddComponent<BaseScreen>();
        player.browser = &AddScreen<GameConnectionScreen>(canvas, "UI/Menus/GameConnectionScreen");
        player.create = &AddScreen<GameTypeSelectScreen>(canvas, "UI/Menus/GameTypeSelectScreen");
        // The manager is wired only after both screens exist. It starts with the main menu as the
        // current screen, which is the state a test returns to after Cancel or Menu.
        player.screens->mainMenuScreen = Ref<BaseScreen>(player.mainMenu);
        player.screens->currentScreen = Ref<BaseScreen>(player.mainMenu);
        player.screens->gameConnectionScreen = Ref<BaseScreen>(player.browser);
        player.screens->gameTypeSelectScreen = Ref<BaseScreen>(player.create);
        GameObject& loading = GameObject::Create("LoadingIndicator");
        loading.SetActive(false);
        player.screens->loadingIndicator = Ref<GameObject>(loading);
    });
    // Gives the new objects two frames before the test uses them.
    Steps(2);
    return player;
}

void LobbyRig::OpenBrowser(Player& player) {
    player.client->Do([&] {
        // The mode is set first, so the browser opens with team fight already chosen.
        MultiplayerController::gameType() = GameMode::TeamFight;
        player.screens->ShowScreen(*player.browser);
    });
    // Being in the lobby is not enough: the list must have come in and the loading panel must be
    // gone before a test taps a row.
    EXPECT_TRUE(StepUntil([&] {
        return player.client->Net().State() == ClientState::JoinedLobby &&
               player.browser->roomListInitialized && !player.Shown(*player.browser, "LoadingPanel");
    }));
    // The first list the server sends, and its next push, are both in.
    Steps(5);
}

// The client has to stay in the rig for the room to keep its host. A failure to get in is reported
// with the room name, and the client is returned all the same.
RoomsRig::Client& LobbyRig::AddHost(const std::string& name, const std::string& roomName, GameMode mode,
                                    int maxPlayers, const std::string& password, MapID map) {
    RoomsRig::Client& host = rig.AddClient(name);
    ConnectAndWait(*this, host);
    host.Do([&] {
        // Mode and map are not arguments of CreateRoom, so they are set on the client before the
        // call.
        MultiplayerController::gameType() = mode;
        host.rooms->selectedMapID = map;
        host.rooms->CreateRoom(roomName, maxPlayers, password);
    });
    EXPECT_TRUE(StepUntil([&] { return host.Net().State() == ClientState::Joined; })) << roomName;
    return host;
}

// Needs the room to exist already, so AddHost comes first. The guest joins by name and gives no
// password.
RoomsRig::Client& LobbyRig::AddGuest(const std::string& name, const std::string& roomName) {
    RoomsRig::Client& guest = rig.AddClient(name);
    ConnectAndWait(*this, guest);
    guest.Do([&] { guest.rooms->JoinRandomRoomWithThisName(roomName); });
    EXPECT_TRUE(StepUntil([&] { return guest.Net().State() == ClientState::Joined; })) << roomName;
    return guest;
}

void LobbyRig::Steps(int rounds) {
    // Zero or fewer rounds do nothing.
    for (int round = 0; round < rounds; ++round) {
        rig.Step();
    }
}

} // namespace ruckus::test
