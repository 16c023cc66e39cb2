#pragma once

#include "cameras/TPSCamSettings.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <vector>

namespace ruckus {

class BaseCamera;
class CharacterMotor;
class FPSCamera;
class TPSCamera;
class Transform;
class Vehicle;

/// Decides which camera behaviour of the main camera drives it: first person by default, the
/// view button cycling first person -> third person near -> third person normal, the kill
/// camera after a death. Behaviours the template leaves unset are looked up on the switcher's own
/// camera object (else the main camera);
/// on creation every behaviour but the first-person camera is disabled.
class CarOrPlayerSwitcher : public ComponentBase<CarOrPlayerSwitcher> {
public:
    /// The switcher of the current match scene, or none.
    static CarOrPlayerSwitcher* instance();

    Ref<FPSCamera> fpsCam;
    Ref<TPSCamera> tpsCam;
    Ref<BaseCamera> carCamera;
    Ref<BaseCamera> heliCamera;
    Ref<BaseCamera> horseCamera;
    Ref<BaseCamera> killerCamera;
    /// The behaviour the switcher considers current.
    Ref<BaseCamera> activeCamera;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// The view button: first person -> third person near -> third person normal -> first person.
    /// Nothing without a match, a local character, or while it sits in a vehicle.
    void TottleCameras();
    /// The scope button.
    void ToggleSniperMode();
    void RefreshTPSCamFollowSettings(std::vector<TPSCamSettings> list);
    bool IsActiveCamera(const BaseCamera& camera) const { return activeCamera.Get() == &camera; }
    /// The character left pause mode: back to first person.
    void OnOutFromPauseMode();
    /// The get-in button: the local character boards the vehicle it was offered; the vehicle's
    /// camera follows once it sits.
    void EnterCar();
    /// The get-out button: the local character leaves its vehicle; first person follows.
    void GetOutFromCar();
    /// After the local character's death (its PlayerCrashed): the kill camera follows target.
    void ActivateKillercamera(Transform* target);
    /// Respawns the local character (whatever the flag says) and, when the kill camera is up,
    /// returns to first person.
    void DisableKillerCamera(bool withRespawn);

private:
    Routine StartUp();
    void FindCameras();
    void OnPlayerCrashed(CharacterMotor& character);
    /// Back to first person when the kill camera is up; the local character has respawned.
    void LeaveKillerCamera();
    void MakeFirstPersonActive();
    /// The local character took (or left) a vehicle's seat.
    void OnLocalSeatChanged(Vehicle& vehicle, bool seated);
    void FollowVehicle(Vehicle& vehicle);
    static void SetCameraEnabled(const Ref<BaseCamera>& camera, bool enabled);

    Subscription playerCrashed;
    Subscription playerRespawned;
    Subscription pauseModeChanged;
    Subscription localSeatChanged;
};

} // namespace ruckus
