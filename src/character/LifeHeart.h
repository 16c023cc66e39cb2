#pragma once

#include "platform/core/ComponentBase.h"

namespace ruckus {

/// A health pickup that grows from nothing to its template scale over GrowSeconds when it
/// appears. Collecting it is the character's "Life" trigger.
class LifeHeart : public ComponentBase<LifeHeart> {
public:
    static constexpr float GrowSeconds = 2.0f;

    void Start() override;

private:
    Routine Grow();
};

} // namespace ruckus
