/*
 * Sways the menu camera gently around the place it had at the start.
 */
#include "cameras/CameraPosInMenuScreen.h"

#include "platform/content/ComponentType.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

#include <cmath>

namespace ruckus {

namespace {

const ComponentType<CameraPosInMenuScreen> type{
    "CameraPosInMenuScreen",
    {Field("speed", &CameraPosInMenuScreen::speed), Field("amount", &CameraPosInMenuScreen::amount)}};

} // namespace

void CameraPosInMenuScreen::Start() {
    startPosition = GetTransform().LocalPosition();
}

void CameraPosInMenuScreen::Update() {
    // The offset is added to the fixed start position, not to the current one, so the sway cannot
    // add up to a drift.
    GetTransform().SetLocalPosition(startPosition + Sway(Time::GameTime()));
}

// With amount 1, x stays within 0.6 and y within 1 either way. The sideways wave runs at 0.7 of
// the speed, so the two drift out of step.
Vector3 CameraPosInMenuScreen::Sway(float time) const {
    return {std::cos(time * speed * 0.7f) * amount * 0.6f, std::sin(time * speed) * amount, 0.0f};
}

} // namespace ruckus
