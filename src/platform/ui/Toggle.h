#pragma once

#include "platform/content/BoundEvent.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"

namespace ruckus {

template <class T>
class ComponentType;

/// An on/off switch. `onValueChanged` runs (bindings, then listeners) whenever the state
/// changes, with the new state; `checkmark` is shown while it is on.
class Toggle : public ComponentBase<Toggle, Selectable> {
public:
    BoundEvent<bool> onValueChanged;
    Ref<GameObject> checkmark;

    bool IsOn() const { return isOn; }
    /// Sets the state; a change notifies unless `notify` is false (a screen showing a stored setting).
    void SetIsOn(bool value, bool notify = true);
    /// A player's tap: flips the state. False, and no change, when not interactable.
    bool Click();

    void Awake() override { ShowCheckmark(); }

private:
    void ShowCheckmark();

    bool isOn = true;

    static const ComponentType<Toggle> contentType;
};

} // namespace ruckus
