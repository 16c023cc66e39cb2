/*
 * Registers the motorbike component for content loading, with the same fields as any
 * InventoryObject.
 */
#include "sandbox/InventoryMotoObject.h"

namespace ruckus {

namespace {

const ComponentType<InventoryMotoObject> type{"InventoryMotoObject",
                                              InventoryObject::ContentFields<InventoryMotoObject>()};

} // namespace

} // namespace ruckus
