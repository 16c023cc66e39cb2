/*
 * Registers a component without fields or behaviour under its content name.
 */
#include "actors/SantaGirlBodyguard.h"

#include "platform/content/ComponentType.h"

namespace ruckus {

namespace {

const ComponentType<SantaGirlBodyguard> type{"SantaGirlBodyguard"};

} // namespace

} // namespace ruckus
