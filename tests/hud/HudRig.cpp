/*
 * Builds an offline match with the game's HUD over it and gives tests handles on the result. Both
 * constructors call Prepare, which sets the device and language and fills the match's content
 * folder, and then AddHud, which instantiates the HUD and starts the match; the bodyguard
 * constructor makes its catalogue in between. That order matters, because templates must be on
 * disk before they are loaded. The accessors look objects up afresh on each call, and touches go
 * into the shared input state, so they take effect when frames run.
 */
#include "hud/HudRig.h"

#include "character/CharacterMotor.h"
#include "controls/GameInputController.h"
#include "hud/GameWindow.h"
#include "localization/LocalizatioManager.h"
#include "match/DataModel.h"
#include "platform/content/Resources.h"
#include "platform/content/TemplateRef.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace ruckus::test {

namespace {

// A file that cannot be opened gives an empty string and no error here, so a misspelt weapon name
// shows up later, when its template is used.
std::string ReadSourceFile(const std::filesystem::path& relative) {
    std::ifstream file(std::filesystem::path(RUCKUS_SOURCE_DIR) / relative);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// The rig's character: it walks, and with weapons it carries them and a jetpack.
std::string RoosterTemplate(const std::vector<std::string>& weapons) {
    // Pieces of JSON that each bring their own leading comma; without weapons both stay empty and
    // the template below is still well formed.
    std::string loadout;
    std::string guns;
    if (!weapons.empty()) {
        loadout = R"(, {"type": "PlayerWeaponManager", "gunsContainer": {"ref": "Guns"}, "MAX_GRENADES": 3,
                        "MAX_SMOKE_GRENADES": 2, "MAX_MOLOTOV_GRENADES": 2})";
        // Pistol and Knife, for example, give two inactive template entries with one comma between
        // them.
        for (const std::string& weapon : weapons) {
            guns += (guns.empty() ? "" : ", ") + std::string(R"({"template": "Weapons/)") + weapon +
                    R"(", "active": false})";
        }
        // The child must be called Guns, because the loadout's gunsContainer refers to it by that
        // name.
        guns = R"(, "children": [{"name": "Guns", "position": [0.3, 1.3, 0.3], "children": [)" + guns +
               R"(]}, {"name": "JetPack", "components": [{"type": "JetPack", "fuelCount": 20}]}])";
    }
    // The loadout goes inside the components array, before its closing bracket; the children
    // follow after it.
    return R"({"name": "Rooster", "tag": "Player", "components": [
        {"type": "NetView"},
        {"type": "ShopItem", "id": "Rooster", "isFreeGood": true},
        {"type": "CharacterController", "center": [0, 1, 0]},
        {"type": "CharacterMotor", "SpeedValue": 6, "characterController": {"ref": ""}})" +
           loadout + "]" + guns + "}";
}

} // namespace

HudRig::HudRig(GameMode mode, bool mobile, SystemLanguage language, const std::vector<std::string>& weapons,
               bool joinAtOnce)
    : match(mode) {
    Prepare(mobile, language, weapons);
    AddHud(joinAtOnce);
}

HudRig::HudRig(GameMode mode, const Templates& bodyguards) : match(mode) {
    Prepare(true, SystemLanguage::English, {});
    std::vector<TemplateRef> listed;
    // Each file is written with its .json ending but listed without it, as templates are named by
    // their path below the templates folder.
    for (const auto& [name, json] : bodyguards) {
        match.content.Write("templates/Bodyguards/" + name + ".json", json);
        listed.emplace_back("Bodyguards/" + name);
    }
    GameObject& catalogue = GameObject::Create("Catalogue");
    // The object is inactive while the component is added and its list filled, so the catalogue
    // becomes active with the list complete.
    catalogue.SetActive(false);
    catalogue.AddComponent<DataModel>().Bodyguards = listed;
    catalogue.SetActive(true);
    AddHud(true);
}

void HudRig::Prepare(bool mobile, SystemLanguage language, const std::vector<std::string>& weapons) {
    // Device and language are global and are set before the localization manager and the HUD
    // exist, so both start with the right values.
    Input::SetMobile(mobile);
    Application::SetSystemLanguage(language);
    GameObject::Create("Localization").AddComponent<LocalizatioManager>();
    match.content.Write("templates/Characters/Rooster.json", RoosterTemplate(weapons));
    for (const std::string& weapon : weapons) {
        const std::string file = "templates/Weapons/" + weapon + ".json";
        match.content.Write(file, ReadSourceFile("content/" + file));
    }
    // Without copy options this takes the files directly in the folder, not its subfolders, and
    // throws if the copy fails.
    std::filesystem::copy(std::filesystem::path(RUCKUS_SOURCE_DIR) / "content/sounds",
                          match.content.Path() / "sounds");
    // The HUD and the row and button templates its lists and tables are filled with.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(RUCKUS_SOURCE_DIR) /
                                                                 "content/templates/UI")) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const std::string file = "templates/UI/" + entry.path().filename().string();
        match.content.Write(file, ReadSourceFile("content/" + file));
    }
    GameObject& floor = GameObject::Create("Floor");
    // The box is 1 high and centred at -0.5, so its top lies at height 0.
    floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<BoxCollider>().SetSize({200.0f, 1.0f, 200.0f});
}

void HudRig::AddHud(bool joinAtOnce) {
    const GameObject* hudTemplate = Resources::Load("UI/GameHUD");
    EXPECT_NE(hudTemplate, nullptr) << "the HUD template loads";
    if (hudTemplate != nullptr) {
        hud = &Object::Instantiate(*hudTemplate);
    }
    // The HUD is in the scene before the match starts, so it is there for whatever happens from
    // the start on.
    match.Start();
    if (joinAtOnce) {
        // The rooms component forgets any team as it starts; then, as team modes wait for the
        // team panel, the player takes team A.
        Frames(1);
        match.Rooms().JoinToTeam(TeamID::TeamA);
        match.RunUntilJoined();
    }
    // Runs in both cases, so the HUD has had frames to settle before a test looks at it.
    Frames(3);
}

GameWindow& HudRig::Window() const {
    return *hud->GetComponent<GameWindow>();
}

GameInputController& HudRig::Controls() const {
    return *hud->GetComponent<GameInputController>();
}

// Meant for use once the player has joined; a rig made with joinAtOnce false has to get him into a
// team first.
CharacterMotor& HudRig::Player() const {
    return *match.Controller().OurPlayer;
}

// A path that leads nowhere fails the test and gives the HUD's root, because a reference must name
// some object; later checks then tell nothing about the one wanted.
GameObject& HudRig::Find(const std::string& path) const {
    Transform* found = hud->GetTransform().Find(path);
    EXPECT_NE(found, nullptr) << path;
    return found != nullptr ? found->GetGameObject() : *hud;
}

// An object without a RectTransform gives the zero vector.
Vector2 HudRig::CentreOf(const std::string& path) const {
    const RectTransform* rect = Find(path).GetComponent<RectTransform>();
    return rect != nullptr ? RectUtil::ScreenRect(*rect).value_or(Rect{}).Center() : Vector2{};
}

// The finger number ties a touch together: its moves and its lift must use the same one.
void HudRig::TouchDown(int finger, Vector2 position) {
    InputState::Current().TouchDown({0, finger}, position);
}

void HudRig::TouchMove(int finger, Vector2 position) {
    InputState::Current().TouchMove({0, finger}, position);
}

void HudRig::TouchUp(int finger, Vector2 position) {
    InputState::Current().TouchUp({0, finger}, position);
}

void HudRig::Tap(int finger, Vector2 position) {
    TouchDown(finger, position);
    // The frame between down and up lets the HUD see the finger held; the one after the lift lets
    // it handle the release.
    Frames(1);
    TouchUp(finger, position);
    Frames(1);
}

GameObject& HudRig::AddEyeCamera() {
    GameObject& eye = GameObject::Create("Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>();
    const Transform& player = Player().GetTransform();
    // Placed once, 1.6 above the player's position, and not parented to him, so the camera stays
    // behind when he moves or turns.
    eye.GetTransform().SetPosition(player.Position() + Vector3{0.0f, 1.6f, 0.0f});
    eye.GetTransform().SetForward(player.Forward());
    return eye;
}

} // namespace ruckus::test
