#pragma once

#include "platform/content/BoundEvent.h"
#include "platform/core/ComponentBase.h"
#include "platform/ui/Selectable.h"

namespace ruckus {

/// A push button: a press calls the content bindings of `onClick`, then its listeners.
class Button : public ComponentBase<Button, Selectable> {
public:
    BoundEvent<> onClick;

    /// A player's press (touch input calls it; tests simulate presses with it). False, and
    /// nothing called, when the button is not interactable.
    bool Click();
};

} // namespace ruckus
