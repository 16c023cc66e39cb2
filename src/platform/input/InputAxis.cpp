/*
 * Steps a smoothed axis value once per call towards the raw one; a 0.1 s frame moves it at most
 * 0.3.
 */
#include "platform/input/InputAxis.h"

#include "platform/math/Mathf.h"

namespace ruckus {

void InputAxis::Update(float raw, float deltaTime) {
    if (raw == 0.0f) {
        value = Mathf::MoveTowards(value, 0.0f, kGravity * deltaTime);
        return;
    }
    if (value * raw < 0.0f) {
        value = 0.0f;
    }
    value = Mathf::MoveTowards(value, raw, kSensitivity * deltaTime);
}

} // namespace ruckus
