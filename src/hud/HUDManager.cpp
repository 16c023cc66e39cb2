/*
 * Places name plates over characters and occupied vehicles, and floats damage numbers up from the
 * player's hits. Events start routines that wait until the local player exists and then add a
 * plate to huds; LateUpdate moves, hides and stacks those plates each frame. Plates are found by
 * the view id of what they mark, which prevents duplicates and lets them be removed. Damage
 * numbers come from the object pool, are tracked in damageTexts while they animate, and go back to
 * the pool when their time is up.
 */
#include "hud/HUDManager.h"

#include "character/CharacterMotor.h"
#include "hud/PlateStacking.h"
#include "hud/PlayerUIHUD.h"
#include "match/GameController.h"
#include "platform/content/ComponentType.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineWaits.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "vehicles/Vehicle.h"
#include "weapons/GunBullet.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace ruckus {

namespace {

struct HUDManagerStatics {
    Ref<HUDManager> instance;
};

// The share of its font size a number gains over its life: size 20 ends at 28.
constexpr float kDamageTextGrowth = 0.4f;
// The climb as a share of the screen's height: 1080 pixels give 70.2, before the canvas scale is
// divided out.
constexpr float kDamageTextRise = 0.065f;
// The alpha at the end of a number's life. The fade follows the square of the time, so at half
// time it is 1 - 0.9 * 0.25 = 0.775.
constexpr float kDamageTextFadeTo = 0.1f;

const ComponentType<HUDManager> type{
    "HUDManager",
    {Field("hudPrefab", &HUDManager::hudPrefab), Field("canvas", &HUDManager::canvas),
     Field("textDmgPrefab", &HUDManager::textDmgPrefab), Field("dmgTextColor", &HUDManager::dmgTextColor),
     Field("maxDistance", &HUDManager::maxDistance), Field("wallLayers", &HUDManager::wallLayers)}};

bool ReadyForPlates() {
    const GameController* controller = GameController::instance();
    return controller != nullptr && controller->OurPlayer;
}

/// From a plate's pivot to the middle of its bottom edge.
Vector2 PivotToBottom(const RectTransform& rect) {
    // A 200 by 40 plate with its pivot in the middle gives (0, -20); with the pivot at its lower
    // left corner, (100, 0).
    return Vector2{(0.5f - rect.pivot.x) * rect.sizeDelta.x, -rect.pivot.y * rect.sizeDelta.y};
}

/// The OutQuad ease of the game's tweens.
float Eased(float t) {
    // Fast at first, then slowing: 0.5 gives 0.75, while 0 and 1 stay as they are.
    return 1.0f - (1.0f - t) * (1.0f - t);
}

} // namespace

HUDManager* HUDManager::instance() {
    return EngineLocal<HUDManagerStatics>().instance.Get();
}

void HUDManager::Awake() {
    EngineLocal<HUDManagerStatics>().instance = Ref<HUDManager>(this);
    if (ObjectPool::Current().CreatePool(textDmgPrefab, DamageTextPoolSize)) {
        // The template's size is kept as the base because the animation overwrites fontSize on the
        // pooled copies.
        const Text* text = textDmgPrefab.GetComponent<Text>();
        damageFontSize = text != nullptr ? text->fontSize : 0;
    }
    bodyHit = GunBullet::BodyHit().Add([this](float dmg, Vector3 point, int shooterViewId) {
        // The numbers are the player's own hits; the fighters this client runs keep theirs.
        const CharacterMotor* local = GameController::LocalPlayer();
        if (local != nullptr && local->ViewId() == shooterViewId) {
            ShowTextDamage(dmg, point);
        }
    });
}

void HUDManager::Start() {
    cam = Ref<Camera>(Camera::Main());
    // Covers characters that join from now on; those already in the match get their plates from
    // the first pass in LateUpdate. A character reached both ways still gets one plate, as
    // CreatePlate checks for an existing one.
    playerJoined = GameController::PlayerJoined().Add(
        [this](CharacterMotor& character) { StartRoutine(CreatePlate(Ref<CharacterMotor>(&character))); });
    playerDisconnected = GameController::PlayerDisconnected().Add(
        [this](CharacterMotor& character) { RemovePlate(character); });
    // The driver's own client drives the vehicle; the others see who sits in it.
    seatTaken = Vehicle::SeatTaken().Add([this](Vehicle& car) {
        if (!car.IsMine()) {
            CreateCarTeamIndicator(car);
        }
    });
    // Needs no ownership test: removing a plate that was never made does nothing.
    seatFreed = Vehicle::SeatFreed().Add([this](Vehicle& car) { RemoveCarTeamIndicator(car); });
}

void HUDManager::OnDestroy() {
    auto& statics = EngineLocal<HUDManagerStatics>();
    // Another manager may have taken the slot in its own Awake, so it is cleared only while it
    // still points here.
    if (statics.instance.Get() == this) {
        statics.instance = {};
    }
}

void HUDManager::LateUpdate() {
    // Runs once, in the first frame in which the local player exists, for the characters present
    // by then.
    if (!initialized && ReadyForPlates()) {
        initialized = true;
        for (const Ref<CharacterMotor>& character : GameController::instance()->Players) {
            StartRoutine(CreatePlate(character));
        }
    }
    PlacePlates();
    AnimateDamageTexts();
}

// The reference is taken by value so that the routine holds its own copy while it is suspended.
Routine HUDManager::CreatePlate(Ref<CharacterMotor> character) {
    if (!character) {
        co_return;
    }
    co_await WaitUntil{ReadyForPlates};
    // The character may have gone, or got a plate from another routine, during the wait, so both
    // are checked after it.
    if (!character || PlateOf(character->ViewId()) != nullptr) {
        co_return;
    }
    PlayerUIHUD* plate = MakePlate(character->hudPivot ? *character->hudPivot : character->GetTransform(),
                                   character->ViewId());
    if (plate == nullptr) {
        co_return;
    }
    plate->player = character;
    plate->SetPlayerName(character->playerInfo.name);
    plate->SetTeam(character->myTeam);
}

void HUDManager::CreateCarTeamIndicator(Vehicle& car) {
    StartRoutine(CreateCarPlate(Ref<Vehicle>(&car)));
}

Routine HUDManager::CreateCarPlate(Ref<Vehicle> car) {
    // The car's state, driver and team are read only after both waits, so the plate shows who is
    // in the seat at that point and not at the time of the event.
    co_await WaitFrames{3};
    co_await WaitUntil{ReadyForPlates};
    // The seat may have been freed while the plate waited.
    if (!car || !car->isBusyByPlayer || PlateOf(car->ViewId()) != nullptr) {
        co_return;
    }
    PlayerUIHUD* plate = MakePlate(car->hudPivot ? *car->hudPivot : car->GetTransform(), car->ViewId());
    if (plate == nullptr) {
        co_return;
    }
    const CharacterMotor* driver = car->myDriver.Get();
    plate->SetPlayerName(driver != nullptr ? driver->playerInfo.name : DriverlessName);
    plate->SetTeam(driver != nullptr ? driver->myTeam : TeamID::None);
    // A car's plate has no player set, so PlacePlate never feeds it hit points and the line is
    // hidden.
    plate->ShowHPLine(false);
}

void HUDManager::RemoveCarTeamIndicator(const Vehicle& car) {
    RemovePlates(car.ViewId());
}

// Returns null on a bad template, leaving nothing in huds. The target has to be set here, because
// PlacePlates destroys a plate that has none.
PlayerUIHUD* HUDManager::MakePlate(Transform& target, int id) {
    const GameObject* prefab = hudPrefab.Get();
    if (prefab == nullptr) {
        Log::Error("hud", "'{}' has no name plate template", Name());
        return nullptr;
    }
    GameObject& made = Object::Instantiate(*prefab, &GetTransform(), false);
    made.GetTransform().SetLocalScale(Vector3{1.0f, 1.0f, 1.0f});
    PlayerUIHUD* plate = made.GetComponent<PlayerUIHUD>();
    if (plate == nullptr) {
        Log::Error("hud", "the name plate template '{}' has no PlayerUIHUD", hudPrefab.Name());
        Object::Destroy(made);
        return nullptr;
    }
    plate->target = Ref<Transform>(&target);
    plate->id = id;
    huds.push_back(Ref<PlayerUIHUD>(plate));
    return plate;
}

PlayerUIHUD* HUDManager::PlateOf(int viewId) const {
    for (const Ref<PlayerUIHUD>& plate : huds) {
        if (plate && plate->id == viewId) {
            return plate.Get();
        }
    }
    return nullptr;
}

void HUDManager::RemovePlate(const CharacterMotor& character) {
    RemovePlates(character.ViewId());
}

// Goes through the whole list and does not stop at the first match. erase returns the next
// position, so the iterator moves on only when nothing was erased.
void HUDManager::RemovePlates(int viewId) {
    for (auto plate = huds.begin(); plate != huds.end();) {
        if (*plate && (*plate)->id == viewId) {
            Object::Destroy((*plate)->GetGameObject());
            plate = huds.erase(plate);
        } else {
            ++plate;
        }
    }
}

// The camera is looked up again when the kept one is gone or switched off. The result can still be
// null, which callers check.
Camera* HUDManager::MainCamera() {
    if (!cam || !cam->IsActiveAndEnabled()) {
        cam = Ref<Camera>(Camera::Main());
    }
    return cam.Get();
}

void HUDManager::PlacePlates() {
    const Camera* camera = MainCamera();
    for (size_t i = 0; i < huds.size(); ++i) {
        PlayerUIHUD* plate = huds[i].Get();
        if (plate == nullptr) {
            continue;
        }
        // The target went away with its character or vehicle. Returning here also leaves out the
        // stacking below, which reads each plate's target.
        if (!plate->target) {
            Object::Destroy(plate->GetGameObject());
            // One removal a pass: the next frame goes on with the rest.
            huds.erase(huds.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
        if (camera != nullptr) {
            PlacePlate(*plate, *camera);
        }
    }
    // Stacking comes after the loop because it shifts the positions PlacePlate has just set.
    if (camera != nullptr) {
        StackShownPlates(*camera);
    }
}

void HUDManager::StackShownPlates(const Camera& camera) {
    std::vector<RectTransform*> rects;
    std::vector<PlateBox> boxes;
    for (const Ref<PlayerUIHUD>& plate : huds) {
        RectTransform* rect =
            plate && plate->GetGameObject().ActiveSelf() ? plate->rectTransform.Get() : nullptr;
        // Hidden plates and those behind the camera take no part, so they can't push visible ones
        // aside. The exact comparison works because PlacePlate assigns this same constant.
        if (rect == nullptr || rect->anchoredPosition == OffScreen) {
            continue;
        }
        rects.push_back(rect);
        // Boxes are given by the middle of their bottom edge, so plates with different pivots
        // compare alike; the loop below takes the same offset off again.
        boxes.push_back({rect->anchoredPosition + PivotToBottom(*rect), rect->sizeDelta,
                         camera.WorldToScreenPoint(plate->target->Position()).z});
    }
    StackPlates(boxes);
    // rects and boxes are matched by index, so StackPlates must leave the boxes in the order it
    // got them.
    for (size_t i = 0; i < rects.size(); ++i) {
        rects[i]->anchoredPosition = boxes[i].position - PivotToBottom(*rects[i]);
    }
}

void HUDManager::PlacePlate(PlayerUIHUD& plate, const Camera& camera) const {
    const bool hidden = Hidden(plate, camera);
    // A hidden plate keeps its old health and position; both are renewed in the same pass that
    // shows it again.
    plate.GetGameObject().SetActive(!hidden);
    if (hidden) {
        return;
    }
    if (const CharacterMotor* character = plate.player.Get()) {
        // The lower bound of 1 avoids a division by zero when max_hp is 0. 50 of 200 gives 0.25.
        plate.UpdateHP_K(character->HP() / static_cast<float>(std::max(1, character->playerInfo.max_hp)));
    }
    RectTransform* rect = plate.rectTransform.Get();
    if (rect == nullptr) {
        return;
    }
    const Vector3 screen = camera.WorldToScreenPoint(plate.target->Position());
    const float scale = ScaleFactor();
    // A point behind the camera still projects to screen coordinates, so a negative depth sends
    // the plate off screen. Otherwise pixels become canvas units: x 960 at scale 2 is 480.
    rect->anchoredPosition = screen.z < 0.0f ? OffScreen : Vector2{screen.x / scale, screen.y / scale};
}

bool HUDManager::Hidden(const PlayerUIHUD& plate, const Camera& camera) const {
    const CharacterMotor* character = plate.player.Get();
    // A driver's name shows on the plate over the vehicle instead.
    if (character != nullptr && (!character->IsAlive() || character->IsLocalPlayer() || character->isInCar)) {
        return true;
    }
    const Vector3 eye = camera.GetTransform().Position();
    const Vector3 head = plate.target->Position();
    if ((head - eye).Magnitude() > maxDistance) {
        return true;
    }
    RaycastHit hit;
    // The line of sight comes last, so the physics query is spared for plates the simpler tests
    // already hide.
    return Physics::Linecast(eye, head, hit, LayerMask(wallLayers), QueryTriggers::Ignore);
}

// Callers divide by this, so a missing canvas or a scale of zero or less counts as 1.
float HUDManager::ScaleFactor() const {
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    return scale > 0.0f ? scale : 1.0f;
}

void HUDManager::ShowTextDamage(float dmg, Vector3 point) {
    Camera* camera = MainCamera();
    if (camera == nullptr) {
        return;
    }
    const Vector3 screen = camera->WorldToScreenPoint(point);
    if (screen.z < 0.0f) {
        return;
    }
    GameObject* made =
        ObjectPool::Current().Spawn(textDmgPrefab, Vector3{}, Quaternion::Identity, &GetTransform());
    Text* text = made != nullptr ? made->GetComponent<Text>() : nullptr;
    RectTransform* rect = made != nullptr ? made->GetComponent<RectTransform>() : nullptr;
    if (text == nullptr || rect == nullptr) {
        return;
    }
    // A pooled text may come back enlarged and faded from its last use, so scale, colour and font
    // size are all set anew.
    made->GetTransform().SetLocalScale(Vector3{1.0f, 1.0f, 1.0f});
    text->text = fmt::format("{}", dmg);
    text->color = dmgTextColor;
    text->fontSize = damageFontSize;
    const float scale = ScaleFactor();
    const Vector2 start{screen.x / scale, screen.y / scale};
    rect->anchoredPosition = start;
    // The start is stored because each frame computes the position from it, which keeps rounding
    // errors from adding up.
    damageTexts.push_back({Ref<Text>(text), start, 0.0f});
}

void HUDManager::AnimateDamageTexts() {
    const float rise = kDamageTextRise * static_cast<float>(Screen::Height()) / ScaleFactor();
    // Going backwards lets an entry be erased without shifting those still to be visited.
    for (size_t i = damageTexts.size(); i-- > 0;) {
        DamageText& shown = damageTexts[i];
        Text* text = shown.text.Get();
        // A text that is gone or already inactive is only forgotten, not recycled a second time.
        if (text == nullptr || !text->GetGameObject().ActiveSelf()) {
            damageTexts.erase(damageTexts.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        shown.elapsed += Time::DeltaTime();
        // Capped at 1, so a long frame can't carry the number past its final size, height or
        // alpha.
        const float linear = std::min(1.0f, shown.elapsed / DamageTextSeconds);
        const float t = Eased(linear);
        // Size 20 at half time: the ease gives 0.75, the factor is 1.3, and the text is drawn at
        // 26.
        text->fontSize = static_cast<int>(
            std::lround(static_cast<float>(damageFontSize) * (1.0f + kDamageTextGrowth * t)));
        // The number pops up and out at once but keeps its colour until late: faded from the
        // start it is gone before the eye finds it.
        text->color.a = 1.0f + (kDamageTextFadeTo - 1.0f) * linear * linear;
        if (RectTransform* rect = text->GetComponent<RectTransform>()) {
            rect->anchoredPosition = Vector2{shown.start.x, shown.start.y + rise * t};
        }
        if (shown.elapsed >= DamageTextSeconds) {
            ObjectPool::Current().Recycle(text->GetGameObject());
            damageTexts.erase(damageTexts.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

} // namespace ruckus
