#pragma once

#include "platform/core/ComponentBase.h"

namespace ruckus {

/// On a pooled effect (a bullet hole): goes back to its pool time seconds after each time it is
/// taken.
class RecycleAfteTime : public ComponentBase<RecycleAfteTime> {
public:
    float time = 2.0f;

    void OnEnable() override;

private:
    Routine Countdown();
};

} // namespace ruckus
