#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

#include <string>
#include <vector>

namespace ruckus {

class Transform;

/// A door of a map that players open and close with the use button; every client turns it.
class FunctionalDoor : public ComponentBase<FunctionalDoor> {
public:
    std::string doorId = "door_1";
    /// The turning part; the door's own transform when not set.
    Ref<Transform> doorTransform;
    bool autoCaptureClosedOnStart = true;
    Vector3 closedLocalEuler;
    Vector3 openedLocalEuler{0.0f, 90.0f, 0.0f};
    float rotateSpeed = 4.0f;
    bool isOpen = false;

    /// Every enabled door of the current engine.
    static const std::vector<FunctionalDoor*>& allDoors();
    /// The first enabled door with that id, or none.
    static FunctionalDoor* FindById(const std::string& id);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Toggle() { isOpen = !isOpen; }
    void SetOpen(bool open) { isOpen = open; }
};

} // namespace ruckus
