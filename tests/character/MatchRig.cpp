/*
 * Builds and drives a whole match on one thread: a room server and several engines, each with its
 * own data folder, over one shared content folder. AddClient creates an engine whose scene builder
 * makes the map in code once Dust loads, and QuickPlay takes that client through lobby, room and
 * team until its character exists. Progress comes only from Step, which the waiting methods
 * repeat. Since the engines share a thread, the client accessors make their own engine current
 * before they touch the static game and network interfaces.
 */
#include "character/MatchRig.h"
#include "match/TestArena.h"

#include "economy/StorageController.h"
#include "platform/content/Resources.h"
#include "platform/core/EngineScope.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/NetView.h"
#include "platform/net/Network.h"
#include "platform/physics/BoxCollider.h"
#include "server/LoopbackRig.h"
#include "support/StepUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace ruckus::test {

namespace {

// Each client builds its map with this same id, so the controllers' views correspond across the
// room.
constexpr int kControllerViewId = 1;

// The wearable items are written inactive, so a slot shows nothing until something is put on. The
// right boot lies outside the Shoes container and is tied to the Boots item only by rightShoe.
void WriteContent(const TempDir& folder) {
    folder.Write("templates/Characters/Rooster.json", R"({
        "name": "Rooster",
        "tag": "Player",
        "components": [
            {"type": "NetView"},
            {"type": "CharacterController", "center": [0, 1, 0], "height": 2, "radius": 0.5},
            {"type": "ShopItem", "id": "Rooster", "isFreeGood": true},
            {"type": "CharacterMotor", "SpeedValue": 6, "characterController": {"ref": ""}},
            {"type": "DamageReciver2"},
            {"type": "PlayerWeaponManager", "gunsContainer": {"ref": "Guns"}},
            {"type": "CharacterAnimation", "topBody": {"ref": "Torso"}},
            {"type": "PlayerClothingManager", "hatsContainer": {"ref": "Head/Hats"},
             "eyesContainer": {"ref": "Head/Eyes"}, "beaksContainer": {"ref": "Head/Beaks"},
             "shoesContainer": {"ref": "Shoes"}, "HeadContainer": {"ref": "Head"}},
            {"type": "PlayerInventaryManager", "itemPivotContainer": {"ref": "ItemPivot"}}
        ],
        "children": [{"name": "ItemPivot", "position": [0, 1.3, 3]}, {"name": "Head", "children": [
            {"name": "Hats", "children": [
                {"name": "Cap", "active": false, "components": [{"type": "ShopItem", "id": "Cap"}]},
                {"name": "TopHat", "active": false, "components": [{"type": "ShopItem", "id": "TopHat"}]}]},
            {"name": "Eyes", "children": [
                {"name": "Sunglasses", "active": false, "components": [{"type": "ShopItem", "id": "Sunglasses"}]}]},
            {"name": "Beaks", "children": [
                {"name": "Moustache", "active": false, "components": [{"type": "ShopItem", "id": "Moustache"}]}]}]},
          {"name": "Shoes", "children": [{"name": "Boots", "active": false, "components": [
                {"type": "BootsShopItem", "id": "Boots", "rightShoe": {"ref": "RightShoes/BootsRight"}}]}]},
          {"name": "RightShoes", "children": [{"name": "BootsRight", "active": false}]},
          {"name": "Torso", "position": [0, 1.05, 0]}, {"name": "Guns", "children": [
            {"name": "Pistol", "active": false, "components": [
                {"type": "BaseWeaponScript", "MAX_AMMO": 12},
                {"type": "ShopItem", "id": "Pistol", "isFreeGood": true}]},
            {"name": "AK47", "active": false, "components": [
                {"type": "BaseWeaponScript", "MAX_AMMO": 30},
                {"type": "ShopItem", "id": "AK47", "isFreeGood": true}]}
        ]}]
    })");
}

/// The game's main camera and HUD, with the row templates and the sounds the HUD uses.
void CopyScreens(const TempDir& folder) {
    const std::filesystem::path source = std::filesystem::path(RUCKUS_SOURCE_DIR) / "content";
    // The parent has to exist first, because the copies below create only the last directory of
    // their target path. Each copy takes the files directly in its source folder, not those in
    // subfolders.
    std::filesystem::create_directories(folder.Path() / "templates");
    std::filesystem::copy(source / "templates/UI", folder.Path() / "templates/UI");
    std::filesystem::copy(source / "templates/Cameras", folder.Path() / "templates/Cameras");
    std::filesystem::copy(source / "sounds", folder.Path() / "sounds");
}

void AddScreens() {
    for (const char* screen : {"Cameras/MainCamera", "UI/GameHUD"}) {
        const GameObject* original = Resources::Load(screen);
        EXPECT_NE(original, nullptr) << screen;
        // The expectation above does not stop the build, so a missing screen is reported and then
        // skipped.
        if (original != nullptr) {
            Object::Instantiate(*original);
        }
    }
}

/// The map scene: a floor, the test arena and the match controller on its scene view.
void BuildMap() {
    GameObject& floor = GameObject::Create("Floor");
    // With its centre at -0.5 and a thickness of 1, the floor has its top at y = 0.
    floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<BoxCollider>().SetSize({200.0f, 1.0f, 200.0f});
    BuildTestArena();
    GameObject& controller = GameObject::Create("GameController");
    // The object stays inactive until the view has its id and the controller is attached, so
    // activation finds both complete.
    controller.SetActive(false);
    controller.AddComponent<NetView>().viewId = kControllerViewId;
    controller.AddComponent<GameController>();
    controller.SetActive(true);
}

} // namespace

void MatchRig::Client::Do(const std::function<void()>& fn) const {
    // The scope lasts until fn returns, so static calls inside it, such as Network::Client(),
    // resolve to this client and not to another one on the same thread.
    const EngineScope scope(*engine);
    fn();
}

RoomClient& MatchRig::Client::Net() const {
    // The scope covers only the lookup. Calls on the returned object that depend on the current
    // engine belong inside Do.
    const EngineScope scope(*engine);
    return Network::Client();
}

double MatchRig::Client::Time() const {
    const EngineScope scope(*engine);
    return Network::Time();
}

GameController* MatchRig::Client::Controller() const {
    const EngineScope scope(*engine);
    return GameController::instance();
}

CharacterMotor* MatchRig::Client::Ours() const {
    const GameController* controller = Controller();
    // Null both before the map has built its controller and while that controller has no player
    // yet, so callers can poll this from the start.
    return controller != nullptr ? controller->OurPlayer.Get() : nullptr;
}

CharacterMotor* MatchRig::Client::Copy(int viewId) const {
    const EngineScope scope(*engine);
    return CharacterMotor::Find(viewId);
}

std::string MatchRig::Client::SceneName() const {
    return engine->ActiveScene().Name();
}

MatchRig::MatchRig(Screens screens) : screens(screens), server(LoopbackRig::TestOptions()) {
    Log::SetPrintLevel(LogType::Warning);
    // The content must be on disk before AddClient makes an engine that reads this folder.
    WriteContent(content);
    if (screens == Screens::Played) {
        CopyScreens(content);
    }
    // A constructor cannot use the fatal ASSERT form, so a failed start is recorded and
    // construction goes on.
    EXPECT_TRUE(server.Start());
}

MatchRig::~MatchRig() {
    // Ending the engines here, before the print level goes back to Info, keeps their shutdown
    // under the Warning level.
    clients.clear();
    Log::SetPrintLevel(LogType::Info);
}

MatchRig::Client& MatchRig::AddClient(const std::string& name) {
    // Each client has its own allocation, so the returned reference survives later additions to
    // the vector.
    Client& client = *clients.emplace_back(std::make_unique<Client>());
    client.name = name;
    // Client declares data before engine, so the engine is destroyed while its folder still
    // exists.
    client.data = std::make_unique<TempDir>();
    client.engine = std::make_unique<Engine>(
        EngineConfig{.name = name, .dataDir = client.data->Path(), .contentDir = content.Path()});
    client.engine->SetSceneList({"MainMenu", "Dust"});
    // The builder looks at extendMap when the scene is built, not when the client is added, so it
    // may be set between AddClient and QuickPlay. A scene other than Dust is left empty and still
    // reported as built.
    client.engine->SetSceneBuilder(
        [this, played = screens == Screens::Played](Engine&, std::string_view scene) {
            if (scene == "Dust") {
                BuildMap();
                if (played) {
                    AddScreens();
                }
                if (extendMap) {
                    extendMap();
                }
            }
            return true;
        });
    client.Do([&] {
        Network::SetServer(ServerAddress{"127.0.0.1", server.Port()});
        Network::Client().SetNickName(name);
        // QuickPlay calls this component again after the map has loaded, so its object must
        // outlive the change of scene.
        client.rooms = &GameObject::Create("Rooms").AddComponent<MultiplayerController>();
        const auto& storage = GameObject::Create("Storage").AddComponent<StorageController>();
        storage.SetSelectedPlayer("Rooster");
        storage.SetPlayerNickname(name);
    });
    return client;
}

bool MatchRig::QuickPlay(Client& client, GameMode mode, TeamID team) {
    // Held until the function returns, so the lobby handler stays subscribed while the steps below
    // run. It is added before ConnectToNetwork so that the event cannot come too early.
    Subscription joinOnLobby;
    client.Do([&] {
        MultiplayerController::gameType() = mode;
        client.rooms->selectedMapID = MapID::Dust;
        joinOnLobby =
            MultiplayerController::JoinedToLobby().Add([&client] { client.rooms->JoinRandomGame(); });
        client.rooms->ConnectToNetwork();
    });
    if (!StepUntil([&] { return client.Controller() != nullptr; })) {
        return false;
    }
    // A team can be joined only once the map's controller exists, which is why the wait above
    // comes first.
    client.Do([&] { client.rooms->JoinToTeam(team); });
    // The character may exist before it has a network id, and the other clients' copies are looked
    // up by that id, so both are awaited.
    return StepUntil([&] { return client.Ours() != nullptr && client.Ours()->ViewId() > 0; });
}

// Checks each owner against each viewer, itself included: three clients need nine copies. The ids
// are read anew on each round because characters may still be appearing.
bool MatchRig::UntilAllSeeAll() {
    return StepUntil([&] {
        for (const auto& owner : clients) {
            const CharacterMotor* character = owner->Ours();
            if (character == nullptr) {
                return false;
            }
            for (const auto& viewer : clients) {
                if (viewer->Copy(character->ViewId()) == nullptr) {
                    return false;
                }
            }
        }
        return true;
    });
}

void MatchRig::Step() {
    // The server goes first, so what a client sends during its frame is handled in the next round
    // at the earliest.
    server.Service(1);
    for (const auto& client : clients) {
        client->engine->Step(FrameTime);
    }
}

bool MatchRig::StepUntil(const std::function<bool()>& done, int maxSteps) {
    // The qualifier selects the free function; unqualified, the name would find this member.
    return test::StepUntil(
        done, [this] { Step(); }, maxSteps);
}

void MatchRig::StepSeconds(double seconds) {
    // Measures real time, while each round advances the engines by a fixed 1/60 s. Game time can
    // therefore run ahead of or behind the seconds asked for, and zero seconds runs no round.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        Step();
    }
}

} // namespace ruckus::test
