#pragma once

#include "character/SmoothMove.h"
#include "platform/content/ComponentType.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/VehicleRoot.h"
#include "vehicles/CarController.h"
#include "weapons/BaseWeaponScript.h"

#include <vector>

namespace ruckus {

/// The content fields of a car type: the vehicle's and the car's, for the car and the types that
/// drive with the same code.
template <class T>
std::vector<FieldOf<T>> CarControllerFields() {
    return {Field("_hp", &T::_hp),
            Field("maxHP", &T::maxHP),
            Field("vehicleType", &T::vehicleType),
            Field("PlayerPlacePivot", &T::PlayerPlacePivot),
            Field("expPoints", &T::expPoints),
            Field("gunController", &T::gunController),
            Field("hudPivot", &T::hudPivot),
            Field("smoothMove", &T::smoothMove),
            Field("carInfo", &T::carInfo),
            Field("camFollowSettings", &T::camFollowSettings),
            Field("FumePivot", &T::FumePivot),
            Field("FrontWheelPivots", &T::FrontWheelPivots),
            Field("BackWheelPivots", &T::BackWheelPivots),
            Field("bodyCollider", &T::bodyCollider),
            Field("wheelPivot", &T::wheelPivot),
            Field("vp", &T::vp)};
}

} // namespace ruckus
