#pragma once

#include "platform/core/Component.h"

namespace ruckus {

/// Base of the UI controls a player presses or edits. A control reacts only while it is
/// interactable, enabled and on an active object; code may still set its state at any time.
class Selectable : public Component {
public:
    bool interactable = true;

    /// Whether a press or an edit by the player would reach this control now.
    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }

protected:
    Selectable() = default;
    Selectable(const Selectable&) = default;
};

} // namespace ruckus
