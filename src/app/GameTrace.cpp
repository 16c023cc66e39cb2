#include "app/GameTrace.h"

#include "actors/BotController.h"
#include "actors/ComputerFighters.h"
#include "actors/ZombieManager.h"
#include "character/CharacterMotor.h"
#include "character/PlayerClothingManager.h"
#include "economy/LocalStore.h"
#include "economy/ShopController.h"
#include "economy/ShopItem.h"
#include "hud/GameWindow.h"
#include "hud/HUDManager.h"
#include "match/GameController.h"
#include "menus/BaseScreen.h"
#include "menus/ScreenManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Cursor.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rect.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectUtil.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "sandbox/InventoryObject.h"
#include "vehicles/CarController.h"
#include "weapons/BaseWeaponScript.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace ruckus {

namespace {

std::string ScreenShown() {
    const ScreenManager* screens = ScreenManager::instance();
    if (screens != nullptr && screens->currentScreen) {
        return screens->currentScreen->GetGameObject().Name();
    }
    return GameController::instance() != nullptr ? "match" : "";
}

void AddCharacter(nlohmann::json& line) {
    const CharacterMotor* player = GameController::LocalPlayer();
    if (player == nullptr) {
        line["character"] = nullptr;
        return;
    }
    const Transform& body = player->GetTransform();
    const Vector3 position = body.Position();
    line["position"] = {position.x, position.y, position.z};
    line["yaw"] = body.EulerAngles().y;
    if (const Camera* camera = Camera::Main()) {
        // Up is negative, as the view's own angle about its right-hand axis.
        const Vector3 view = camera->GetTransform().EulerAngles();
        line["pitch"] = Mathf::DeltaAngle(0.0f, view.x);
        // Where the view looks across, which the body follows at its own pace.
        line["viewYaw"] = view.y;
        const Vector3 eye = camera->GetTransform().Position();
        line["eye"] = {eye.x, eye.y, eye.z};
    }
    line["health"] = player->HP();
    const BaseWeaponScript* weapon = player->HeldWeapon();
    line["ammo"] = weapon != nullptr ? nlohmann::json(weapon->ammo()) : nlohmann::json(nullptr);
    line["weapon"] = weapon != nullptr ? nlohmann::json(weapon->gunId()) : nlohmann::json(nullptr);
    line["kills"] = player->fragsCount;
    if (const HUDManager* hud = HUDManager::instance()) {
        line["damageNumbers"] = hud->DamageNumbersShown();
    }
    line["deaths"] = player->playerInfo.deathCount;
    line["seated"] = player->isInCar;
}

/// Every vehicle of the map: its name, place, heading and whether somebody drives it; for a car
/// also whether it is simulated here, its speed and its accelerator.
void AddVehicles(nlohmann::json& line) {
    nlohmann::json vehicles = nlohmann::json::array();
    for (Vehicle* vehicle : Object::FindObjectsOfType<Vehicle>()) {
        const Transform& body = vehicle->GetTransform();
        const Vector3 position = body.Position();
        vehicles.push_back({{"name", vehicle->Name()},
                            {"position", {position.x, position.y, position.z}},
                            {"yaw", body.EulerAngles().y},
                            {"driven", !vehicle->AreFreeForSitting() && vehicle->Alive()}});
        if (const auto* car = dynamic_cast<const CarController*>(vehicle)) {
            vehicles.back()["simulated"] = car->PhysicsEnabled();
            vehicles.back()["speed"] = car->CurrentSpeed();
            vehicles.back()["accel"] = car->accel;
            if (const BaseWeaponScript* gun = car->gunController.Get()) {
                vehicles.back()["gunAmmo"] = gun->ammo();
            }
        }
    }
    line["vehicles"] = vehicles;
}

/// The placed sandbox objects: each one's template, place and whether somebody holds it.
void AddPlacedObjects(nlohmann::json& line) {
    nlohmann::json placed = nlohmann::json::array();
    for (const InventoryObject* object : Object::FindObjectsOfType<InventoryObject>()) {
        const Vector3 position = object->GetTransform().Position();
        placed.push_back({{"name", object->prefabName()},
                          {"position", {position.x, position.y, position.z}},
                          {"held", object->isSelected()}});
    }
    line["placed"] = placed;
}

/// The computer's side of the match: each fighter's name, place, team and counters, the living
/// bots and the zombie wave; and the player's team to tell friend from foe.
void AddOpponents(nlohmann::json& line) {
    nlohmann::json fighters = nlohmann::json::array();
    if (const ComputerFighters* computer = Object::FindObjectOfType<ComputerFighters>()) {
        for (const CharacterMotor* fighter : computer->Fighters()) {
            const Vector3 position = fighter->GetTransform().Position();
            fighters.push_back({{"name", fighter->playerInfo.name},
                                {"position", {position.x, position.y, position.z}},
                                {"team", static_cast<int>(fighter->myTeam)},
                                {"health", fighter->HP()},
                                {"kills", fighter->fragsCount},
                                {"deaths", fighter->playerInfo.deathCount}});
        }
    }
    line["fighters"] = fighters;
    if (const CharacterMotor* player = GameController::LocalPlayer()) {
        line["team"] = static_cast<int>(player->myTeam);
    }
    line["bots"] = BotController::All().size();
    if (const ZombieManager* waves = Object::FindObjectOfType<ZombieManager>()) {
        line["wave"] = waves->currentWave;
    }
}

/// Where rect sits in the window: its centre in window pixels from the top-left corner, where a
/// person would press it; none off every canvas.
std::optional<nlohmann::json> WindowPoint(const Component& control) {
    const RectTransform* rect = control.GetComponent<RectTransform>();
    const std::optional<Rect> onScreen = rect != nullptr ? RectUtil::ScreenRect(*rect) : std::nullopt;
    if (!onScreen || !control.Enabled()) {
        return std::nullopt;
    }
    const Vector2 centre = onScreen->Center();
    return nlohmann::json{{"name", control.GetGameObject().Name()},
                          {"x", static_cast<int>(centre.x)},
                          {"y", static_cast<int>(static_cast<float>(Screen::Height()) - centre.y)}};
}

/// The hat the player's character wears: the local character's in a match, the turntable's in the
/// menu; empty for none.
std::string WornHat() {
    const CharacterMotor* player = GameController::LocalPlayer();
    const ShopController* shop = ShopController::instance();
    const GameObject* character = player != nullptr                            ? &player->GetGameObject()
                                  : shop != nullptr && shop->playerShopPreview ? shop->playerShopPreview.Get()
                                                                               : nullptr;
    const auto* clothing = character != nullptr ? character->GetComponent<PlayerClothingManager>() : nullptr;
    return clothing != nullptr && clothing->lastHat ? clothing->lastHat->id : std::string();
}

/// The buttons shown, with their labels and where they sit in the window.
nlohmann::json ButtonsShown() {
    nlohmann::json buttons = nlohmann::json::array();
    for (const Button* button : Object::FindObjectsOfType<Button>()) {
        if (auto shown = WindowPoint(*button)) {
            const Text* label = button->GetComponentInChildren<Text>();
            (*shown)["text"] = label != nullptr ? label->VisibleText() : "";
            (*shown)["interactable"] = button->IsInteractable();
            buttons.push_back(std::move(*shown));
        }
    }
    return buttons;
}

/// The hold-down pads shown (the pedals, the steering and fire buttons), where they sit.
nlohmann::json PadsShown() {
    nlohmann::json pads = nlohmann::json::array();
    for (const PointerEvents* pad : Object::FindObjectsOfType<PointerEvents>()) {
        if (auto shown = WindowPoint(*pad)) {
            const Text* label = pad->GetComponentInChildren<Text>();
            (*shown)["text"] = label != nullptr ? label->VisibleText() : "";
            pads.push_back(std::move(*shown));
        }
    }
    return pads;
}

/// The switches shown, on or off, where they sit.
nlohmann::json TogglesShown() {
    nlohmann::json toggles = nlohmann::json::array();
    for (const Toggle* toggle : Object::FindObjectsOfType<Toggle>()) {
        if (auto shown = WindowPoint(*toggle)) {
            (*shown)["on"] = toggle->IsOn();
            toggles.push_back(std::move(*shown));
        }
    }
    return toggles;
}

/// The text fields shown, with their text and where they sit in the window.
nlohmann::json FieldsShown() {
    nlohmann::json fields = nlohmann::json::array();
    for (const InputField* field : Object::FindObjectsOfType<InputField>()) {
        if (auto shown = WindowPoint(*field)) {
            (*shown)["text"] = field->GetText();
            fields.push_back(std::move(*shown));
        }
    }
    return fields;
}

/// The chat lines shown in the game window, oldest first, as a reader sees them.
nlohmann::json ChatShown() {
    nlohmann::json lines = nlohmann::json::array();
    if (const GameWindow* window = GameWindow::instance()) {
        for (const Ref<Text>& label : window->chatLines) {
            if (label && label->GetGameObject().ActiveInHierarchy()) {
                lines.push_back(label->VisibleText());
            }
        }
    }
    return lines;
}

} // namespace

GameTrace::GameTrace(Engine& engine, const std::filesystem::path& file, double secondsPerLine)
    : engine(engine), out(file), secondsPerLine(secondsPerLine) {
    if (!out) {
        Log::Error("app", "cannot write the trace file {}", file.string());
        return;
    }
    Log::Info("app", "writing a trace line every {} s to {}", secondsPerLine, file.string());
    frameEnd = engine.AddPhaseHook(FramePhase::FrameEnd, [this] { AtFrameEnd(); });
}

void GameTrace::AtFrameEnd() {
    // A second of either clock: headless runs step game time faster than the wall clock, and a
    // paused game stops it.
    const double now = engine.RealtimeSinceStartup();
    const double gameNow = engine.Clock().GameTime();
    if (now - lastLineAt < secondsPerLine && gameNow - lastLineGameTime < secondsPerLine) {
        return;
    }
    const int64_t frame = Time::FrameCount();
    const double fps = static_cast<double>(frame - lastLineFrame) / std::max(now - lastLineAt, 1e-6);
    lastLineAt = now;
    lastLineGameTime = gameNow;
    lastLineFrame = frame;
    out << Line(now, fps) << '\n';
    out.flush();
}

std::string GameTrace::Line(double realSeconds, double framesPerSecond) const {
    nlohmann::json line;
    line["real"] = realSeconds;
    line["game"] = engine.Clock().GameTime();
    line["fps"] = framesPerSecond;
    line["scene"] = SceneManager::ActiveScene().Name();
    line["screen"] = ScreenShown();
    line["coins"] = LocalStore::currencyBalance();
    line["hat"] = WornHat();
    AddCharacter(line);
    AddOpponents(line);
    AddVehicles(line);
    AddPlacedObjects(line);
    line["buttons"] = ButtonsShown();
    line["pads"] = PadsShown();
    line["fields"] = FieldsShown();
    line["toggles"] = TogglesShown();
    line["chat"] = ChatShown();
    line["pointer"] = Cursor::Locked() ? "held" : "free";
    return line.dump();
}

} // namespace ruckus
