/*
 * Registers the motorbike component with the fields that car controllers share.
 */
#include "vehicles/MotoController.h"

#include "vehicles/CarControllerType.h"

namespace ruckus {

namespace {

const ComponentType<MotoController> type{"MotoController", CarControllerFields<MotoController>()};

} // namespace

} // namespace ruckus
