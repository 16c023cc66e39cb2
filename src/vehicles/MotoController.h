#pragma once

#include "vehicles/CarController.h"

namespace ruckus {

/// A motorbike: driven as a car is; its rider stays a target for weapons.
class MotoController : public ComponentBase<MotoController, CarController> {};

} // namespace ruckus
