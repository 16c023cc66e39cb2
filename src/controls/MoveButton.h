#pragma once

#include "platform/core/ComponentBase.h"

namespace ruckus {

/// A button that hops to a random place inside its parent's rectangle each time it jumps.
class MoveButton : public ComponentBase<MoveButton> {
public:
    /// Puts the button at a random anchored position where it stays wholly inside its parent.
    void Jump();
};

} // namespace ruckus
