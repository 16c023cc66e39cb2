/*
 * Plain data that pairs a wheel type with a template reference.
 */
#pragma once

#include "platform/content/TemplateRef.h"
#include "shared/GameEnums.h"

namespace ruckus {

struct WheelItem {
    WheelType type = WheelType::Wheel1;
    TemplateRef prefab;
};

} // namespace ruckus
