/*
 * Registers the sword marker by name, with no fields to fill.
 */
#include "weapons/MeleeSword.h"

#include "platform/content/ComponentType.h"

namespace ruckus {

namespace {

const ComponentType<MeleeSword> type{"MeleeSword"};

} // namespace

} // namespace ruckus
