#pragma once

namespace ruckus {

/// A keyboard axis as a player feels it: the raw value is -1, 0 or 1 from the keys; the smoothed
/// value follows it at a fixed rate, so a tap gives a short, soft push. Pressing the opposite way
/// first snaps the smoothed value to 0.
class InputAxis {
public:
    /// Units per second by which the smoothed value moves towards a pressed direction.
    static constexpr float kSensitivity = 3.0f;
    /// Units per second by which the smoothed value returns to 0 once the keys are released.
    static constexpr float kGravity = 3.0f;

    /// Advances the smoothed value by deltaTime seconds towards raw (-1, 0 or 1).
    void Update(float raw, float deltaTime);
    float Value() const { return value; }

private:
    float value = 0.0f;
};

} // namespace ruckus
