#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace ruckus {

class LineRenderer;
class Transform;

/// The line from a character's gun to the object it holds, drawn on every client.
class InventoryConnectionLine : public ComponentBase<InventoryConnectionLine> {
public:
    /// The line itself; the one on this object when not set.
    Ref<LineRenderer> line;
    /// The muzzle of the character's current weapon; the line starts at this object without one.
    Ref<Transform> startPos;
    Vector3 endPos;

    void Awake() override;
    void LateUpdate() override;
    void Show(bool show);
    bool Shown() const { return shown; }
    Vector3 StartPosition() const;

private:
    bool shown = false;
};

} // namespace ruckus
