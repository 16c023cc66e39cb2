#pragma once

#include "platform/core/ComponentBase.h"

namespace ruckus {

/// Marks the Santa girl among the bodyguards; it does nothing.
class SantaGirlBodyguard : public ComponentBase<SantaGirlBodyguard> {};

} // namespace ruckus
