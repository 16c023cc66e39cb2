#pragma once

#include "sandbox/InventoryCarObject.h"

namespace ruckus {

/// The sandbox side of a placeable motorbike; it behaves as a car's.
class InventoryMotoObject : public ComponentBase<InventoryMotoObject, InventoryCarObject> {};

} // namespace ruckus
