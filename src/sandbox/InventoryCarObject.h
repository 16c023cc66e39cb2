#pragma once

#include "platform/core/Ref.h"
#include "sandbox/InventoryObject.h"

namespace ruckus {

class Vehicle;

/// The sandbox side of a placeable car: held, it stops being driven by its physics; dropped,
/// the client that holds it lets the car's own physics take over again. The car itself keeps
/// its body in step with its ownership.
class InventoryCarObject : public ComponentBase<InventoryCarObject, InventoryObject> {
public:
    Ref<Vehicle> myCar;

    /// Its shop entry's icon.
    std::string icon() const override;
    /// Held, or somebody sits in it.
    bool isSelected() const override;

    void Select(int senderViewId) override;
    void Deselect(int senderViewId) override;

protected:
    void FollowOwnership(bool) override {}

private:
    Vehicle* Car();
};

} // namespace ruckus
