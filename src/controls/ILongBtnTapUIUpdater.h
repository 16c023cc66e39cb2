#pragma once

namespace ruckus {

/// Shows how far a hold-to-charge button has been held.
class ILongBtnTapUIUpdater {
public:
    virtual ~ILongBtnTapUIUpdater() = default;
    /// val: the hold progress, 0 at the press, 1 at a complete hold (slightly above at the end).
    virtual void SetValue(float val) = 0;
};

} // namespace ruckus
