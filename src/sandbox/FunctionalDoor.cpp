/*
 * Turns a door part towards its open or closed angles a little each frame, and lists the enabled
 * doors so that one can be found by id. Opening and closing only change a flag; Update reads it
 * and does the turning, so a door can be reversed halfway.
 */
#include "sandbox/FunctionalDoor.h"

#include "platform/content/ComponentType.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"

#include <algorithm>

namespace ruckus {

namespace {

struct DoorStatics {
    std::vector<FunctionalDoor*> doors;
};

std::vector<FunctionalDoor*>& Doors() {
    return EngineLocal<DoorStatics>().doors;
}

const ComponentType<FunctionalDoor> type{
    "FunctionalDoor",
    {Field("doorId", &FunctionalDoor::doorId), Field("doorTransform", &FunctionalDoor::doorTransform),
     Field("autoCaptureClosedOnStart", &FunctionalDoor::autoCaptureClosedOnStart),
     Field("closedLocalEuler", &FunctionalDoor::closedLocalEuler),
     Field("openedLocalEuler", &FunctionalDoor::openedLocalEuler),
     Field("rotateSpeed", &FunctionalDoor::rotateSpeed), Field("isOpen", &FunctionalDoor::isOpen)}};

} // namespace

const std::vector<FunctionalDoor*>& FunctionalDoor::allDoors() {
    return Doors();
}

FunctionalDoor* FunctionalDoor::FindById(const std::string& id) {
    const auto& doors = Doors();
    // Doors are listed in the order they were enabled, so when two share an id the earlier one
    // wins.
    const auto found = std::find_if(doors.begin(), doors.end(),
                                    [&](const FunctionalDoor* door) { return door->doorId == id; });
    return found != doors.end() ? *found : nullptr;
}

void FunctionalDoor::Awake() {
    if (!doorTransform) {
        doorTransform = Ref<Transform>(&GetTransform());
    }
    if (autoCaptureClosedOnStart) {
        // The pose at this moment counts as closed and replaces the value from content, even when
        // isOpen is set.
        closedLocalEuler = doorTransform->LocalEulerAngles();
    }
}

void FunctionalDoor::OnEnable() {
    Doors().push_back(this);
}

void FunctionalDoor::OnDisable() {
    auto& doors = Doors();
    doors.erase(std::remove(doors.begin(), doors.end(), this), doors.end());
}

void FunctionalDoor::Update() {
    Transform* turning = doorTransform.Get();
    if (turning == nullptr) {
        return;
    }
    const Quaternion target = Quaternion::Euler(isOpen ? openedLocalEuler : closedLocalEuler);
    // The step is a share of the angle left, so the door slows towards the end: at speed 4 and
    // 1/60 s a frame, 90 degrees left gives a step of 6, then 84 left gives 5.6.
    turning->SetLocalRotation(
        Quaternion::Slerp(turning->LocalRotation(), target, Time::DeltaTime() * rotateSpeed));
}

} // namespace ruckus
