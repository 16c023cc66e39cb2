#pragma once

#include "platform/core/ComponentBase.h"

namespace ruckus {

/// Marks a sword model.
class MeleeSword : public ComponentBase<MeleeSword> {};

} // namespace ruckus
