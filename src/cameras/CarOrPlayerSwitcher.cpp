/*
 * Passes the main camera between first person, third person, the vehicle cameras and the kill
 * camera. Awake finds the behaviours and turns off those other than first person; Start subscribes
 * to pause and seat changes and waits for the local character, whose death and respawn then bring
 * the kill camera in and out. A switch turns the old behaviour off, turns the new one on and
 * records it in activeCamera, which the scope and respawn handling test before they act.
 */
#include "cameras/CarOrPlayerSwitcher.h"

#include "cameras/CameraLinks.h"
#include "cameras/CarCamera.h"
#include "cameras/FPSCamera.h"
#include "cameras/HeliCamera.h"
#include "cameras/HorseCamera.h"
#include "cameras/KillerCamera.h"
#include "cameras/TPSCamSettingsList.h"
#include "cameras/TPSCamera.h"
#include "character/CharacterMotor.h"
#include "platform/content/ComponentType.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/GameObject.h"
#include "platform/core/RoutineWaits.h"
#include "platform/render/Camera.h"
#include "vehicles/Aircraft.h"
#include "vehicles/Vehicle.h"

namespace ruckus {

namespace {

struct SwitcherStatics {
    Ref<CarOrPlayerSwitcher> instance;
};

SwitcherStatics& Statics() {
    return EngineLocal<SwitcherStatics>();
}

const ComponentType<CarOrPlayerSwitcher> type{
    "CarOrPlayerSwitcher",
    {Field("fpsCam", &CarOrPlayerSwitcher::fpsCam), Field("tpsCam", &CarOrPlayerSwitcher::tpsCam),
     Field("carCamera", &CarOrPlayerSwitcher::carCamera),
     Field("heliCamera", &CarOrPlayerSwitcher::heliCamera),
     Field("horseCamera", &CarOrPlayerSwitcher::horseCamera),
     Field("killerCamera", &CarOrPlayerSwitcher::killerCamera)},
    {Method("TottleCameras", &CarOrPlayerSwitcher::TottleCameras),
     Method("EnterCar", &CarOrPlayerSwitcher::EnterCar),
     Method("GetOutFromCar", &CarOrPlayerSwitcher::GetOutFromCar),
     Method("ToggleSniperMode", &CarOrPlayerSwitcher::ToggleSniperMode)}};

} // namespace

CarOrPlayerSwitcher* CarOrPlayerSwitcher::instance() {
    return Statics().instance.Get();
}

void CarOrPlayerSwitcher::Awake() {
    Statics().instance = Ref<CarOrPlayerSwitcher>(this);
    // The lookup comes first because it may fill fpsCam, which is then copied into activeCamera.
    FindCameras();
    activeCamera = Ref<BaseCamera>(fpsCam.Get());
    for (const Ref<BaseCamera>& other :
         {Ref<BaseCamera>(tpsCam.Get()), carCamera, heliCamera, horseCamera, killerCamera}) {
        SetCameraEnabled(other, false);
    }
}

void CarOrPlayerSwitcher::OnDestroy() {
    // Another switcher may have registered itself since, so the entry is cleared only while it
    // still points here.
    if (Statics().instance.Get() == this) {
        Statics().instance = {};
    }
}

void CarOrPlayerSwitcher::FindCameras() {
    // The switcher usually sits on the main camera itself, whose camera a loading scene has not
    // made the main one yet while the scene's components wake.
    const Camera* main = GetComponent<Camera>() != nullptr ? GetComponent<Camera>() : Camera::Main();
    if (main == nullptr) {
        return;
    }
    const GameObject& cameraObject = main->GetGameObject();
    // A slot is filled only when it is empty, so a behaviour set on the template wins over one
    // found on the camera object.
    if (!fpsCam) {
        fpsCam = Ref<FPSCamera>(cameraObject.GetComponent<FPSCamera>());
    }
    if (!tpsCam) {
        tpsCam = Ref<TPSCamera>(cameraObject.GetComponent<TPSCamera>());
    }
    if (!killerCamera) {
        killerCamera = Ref<BaseCamera>(cameraObject.GetComponent<KillerCamera>());
    }
    if (!carCamera) {
        carCamera = Ref<BaseCamera>(cameraObject.GetComponent<CarCamera>());
    }
    if (!heliCamera) {
        heliCamera = Ref<BaseCamera>(cameraObject.GetComponent<HeliCamera>());
    }
    if (!horseCamera) {
        horseCamera = Ref<BaseCamera>(cameraObject.GetComponent<HorseCamera>());
    }
}

void CarOrPlayerSwitcher::Start() {
    // Only the end of a pause matters, and only on foot: a seated character keeps its vehicle
    // camera.
    pauseModeChanged = CharacterMotor::LocalPauseModeChanged().Add([this](bool paused) {
        const CharacterMotor* character = CameraLinks::LocalCharacter();
        if (!paused && character != nullptr && !character->isInCar) {
            OnOutFromPauseMode();
        }
    });
    localSeatChanged = CharacterMotor::LocalSeatChanged().Add(
        [this](Vehicle& vehicle, bool seated) { OnLocalSeatChanged(vehicle, seated); });
    StartRoutine(StartUp());
}

Routine CarOrPlayerSwitcher::StartUp() {
    // The local character may not exist yet when Start runs, and its events can be subscribed to
    // only once it does.
    co_await WaitUntil{[] { return CameraLinks::LocalCharacter() != nullptr; }};
    CharacterMotor& character = *CameraLinks::LocalCharacter();
    playerCrashed = character.PlayerCrashed.Add([this](CharacterMotor& dead) { OnPlayerCrashed(dead); });
    playerRespawned = character.PlayerRespawned.Add([this](CharacterMotor&) { LeaveKillerCamera(); });
    // The character's own records until its weapon hands over the weapon's.
    if (const TPSCamSettingsList* records = character.GetComponent<TPSCamSettingsList>()) {
        // The parameter is taken by value, so this passes a copy and the character's own records
        // stay intact when the callee moves the list on.
        RefreshTPSCamFollowSettings(records->camSettingsList);
    }
    co_await NextFrame{};
    // activeCamera is read after the wait, so a switch made in the meantime is respected.
    if (BaseCamera* active = activeCamera.Get()) {
        active->Enable();
    }
}

void CarOrPlayerSwitcher::OnPlayerCrashed(CharacterMotor& character) {
    // The aim panel belongs to the first-person scope and would otherwise stay over the kill
    // camera's view.
    if (fpsCam && IsActiveCamera(*fpsCam) && fpsCam->isInSniperMode) {
        CameraLinks::ShowSniperAimPanel(false);
    }
    // The kill camera watches the killer; after a death without one, the spot of the death.
    CharacterMotor* killer = character.LastKiller();
    ActivateKillercamera(&(killer != nullptr ? *killer : character).GetTransform());
}

void CarOrPlayerSwitcher::TottleCameras() {
    const CharacterMotor* character = CameraLinks::LocalCharacter();
    if (character == nullptr || character->isInCar || !fpsCam || !tpsCam) {
        return;
    }
    // Brings activeCamera in line with the behaviour that is really enabled before stepping on.
    // With both off it is left alone, so under the kill camera no branch below matches and the
    // press does nothing.
    if (fpsCam->Enabled()) {
        activeCamera = Ref<BaseCamera>(fpsCam.Get());
    } else if (tpsCam->Enabled()) {
        activeCamera = Ref<BaseCamera>(tpsCam.Get());
    }
    // From first person, the first press enters third person in TPSnear, the second finds that
    // mode and switches to TPSnormal, and the third falls through to the last branch and returns
    // to first person.
    if (IsActiveCamera(*fpsCam)) {
        fpsCam->Disable();
        tpsCam->Enable();
        tpsCam->SwitchMode(CamMode::TPSnear);
        activeCamera = Ref<BaseCamera>(tpsCam.Get());
    } else if (IsActiveCamera(*tpsCam) && tpsCam->CurrentMode() == CamMode::TPSnear) {
        tpsCam->SwitchMode(CamMode::TPSnormal);
    } else if (IsActiveCamera(*tpsCam)) {
        tpsCam->Disable();
        MakeFirstPersonActive();
        CameraLinks::ShowSniperAimPanel(false);
    }
}

void CarOrPlayerSwitcher::EnterCar() {
    CharacterMotor* character = CameraLinks::LocalCharacter();
    if (character != nullptr && character->myCar) {
        // This only asks the character to board. The camera changes through the LocalSeatChanged
        // event and OnLocalSeatChanged, not here.
        character->OnEnterCar(*character->myCar);
    }
}

void CarOrPlayerSwitcher::GetOutFromCar() {
    CharacterMotor* character = CameraLinks::LocalCharacter();
    Vehicle* vehicle = character != nullptr ? character->SittingCar() : nullptr;
    if (vehicle != nullptr) {
        character->OnLeaveCar(*vehicle);
    }
}

void CarOrPlayerSwitcher::OnLocalSeatChanged(Vehicle& vehicle, bool seated) {
    if (seated) {
        FollowVehicle(vehicle);
        return;
    }
    // Which vehicle was left does not matter: the three vehicle cameras are all turned off, and
    // empty slots are skipped.
    for (const Ref<BaseCamera>* camera : {&carCamera, &heliCamera, &horseCamera}) {
        SetCameraEnabled(*camera, false);
    }
    if (tpsCam) {
        tpsCam->Disable();
    }
    MakeFirstPersonActive();
}

void CarOrPlayerSwitcher::FollowVehicle(Vehicle& vehicle) {
    if (fpsCam) {
        fpsCam->Disable();
    }
    if (tpsCam) {
        tpsCam->Disable();
    }
    // Cars and motorbikes are chased, aircraft carry the camera on their mount (the plane as
    // the helicopter does), horses are followed.
    const Ref<BaseCamera>* chosen = &carCamera;
    Transform* target = &vehicle.GetTransform();
    // Aircraft are told by their type, so vehicleType is consulted only for the other vehicles.
    if (auto* aircraft = dynamic_cast<Aircraft*>(&vehicle)) {
        chosen = &heliCamera;
        target = aircraft->CamTarget();
    } else if (vehicle.vehicleType == VehicleType::Horse) {
        chosen = &horseCamera;
    }
    // Compares the addresses of the slots, not the cameras in them, so the chosen slot is spared
    // even when several slots are empty.
    for (const Ref<BaseCamera>* camera : {&carCamera, &heliCamera, &horseCamera}) {
        if (camera != chosen) {
            SetCameraEnabled(*camera, false);
        }
    }
    BaseCamera* follower = chosen->Get();
    // First and third person are already off at this point, so without a camera for this vehicle
    // nothing would drive the view.
    if (follower == nullptr) {
        MakeFirstPersonActive();
        return;
    }
    follower->Enable();
    // CarCamera takes its follow settings and starting directions from the target in this call, so
    // it is needed at each change of vehicle, not just on the first.
    follower->SetTarget(target);
    activeCamera = *chosen;
}

void CarOrPlayerSwitcher::ToggleSniperMode() {
    if (fpsCam && IsActiveCamera(*fpsCam)) {
        fpsCam->EnterSniperMode();
        // EnterSniperMode without an argument toggles, so the panel follows the flag as it stands
        // afterwards.
        CameraLinks::ShowSniperAimPanel(fpsCam->isInSniperMode);
    } else if (tpsCam && IsActiveCamera(*tpsCam)) {
        tpsCam->ToggleSniperMode();
    }
}

void CarOrPlayerSwitcher::RefreshTPSCamFollowSettings(std::vector<TPSCamSettings> list) {
    if (tpsCam) {
        tpsCam->SetSettingsList(std::move(list));
    }
}

void CarOrPlayerSwitcher::OnOutFromPauseMode() {
    if (tpsCam) {
        tpsCam->Disable();
    }
    MakeFirstPersonActive();
}

void CarOrPlayerSwitcher::ActivateKillercamera(Transform* target) {
    // The death can come in a vehicle or in either personal view, so the other behaviours are all
    // turned off without asking which one was current.
    for (const Ref<BaseCamera>* camera : {&carCamera, &heliCamera, &horseCamera}) {
        SetCameraEnabled(*camera, false);
    }
    if (fpsCam) {
        fpsCam->Disable();
    }
    if (tpsCam) {
        tpsCam->Disable();
    }
    if (BaseCamera* killer = killerCamera.Get()) {
        killer->SetTarget(target);
        killer->Enable();
        activeCamera = killerCamera;
    }
}

void CarOrPlayerSwitcher::DisableKillerCamera(bool) {
    if (CharacterMotor* character = CameraLinks::LocalCharacter()) {
        // If Respawn raises PlayerRespawned, its handler has already left the kill camera; the
        // call below then finds it inactive and does nothing.
        character->Respawn();
    }
    LeaveKillerCamera();
}

void CarOrPlayerSwitcher::LeaveKillerCamera() {
    BaseCamera* killer = killerCamera.Get();
    // A respawn while another view is current changes nothing, and a second call after the first
    // is harmless.
    if (killer != nullptr && IsActiveCamera(*killer) && killer->Enabled()) {
        killer->Disable();
        MakeFirstPersonActive();
    }
}

// Turns no other behaviour off; callers do that for the one they leave. Without an fpsCam,
// activeCamera ends up empty.
void CarOrPlayerSwitcher::MakeFirstPersonActive() {
    if (fpsCam) {
        fpsCam->Enable();
    }
    activeCamera = Ref<BaseCamera>(fpsCam.Get());
}

// Sets the enabled flag directly and does not go through the behaviour's own Enable or Disable. An
// empty reference is ignored.
void CarOrPlayerSwitcher::SetCameraEnabled(const Ref<BaseCamera>& camera, bool enabled) {
    if (BaseCamera* behaviour = camera.Get()) {
        behaviour->SetEnabled(enabled);
    }
}

} // namespace ruckus
