#pragma once

#include "cameras/TPSCamSettings.h"
#include "platform/core/ComponentBase.h"

#include <vector>

namespace ruckus {

/// The third-person camera records of a character template (one per mode), or of a weapon
/// template whose records replace the character's of the same mode.
class TPSCamSettingsList : public ComponentBase<TPSCamSettingsList> {
public:
    std::vector<TPSCamSettings> camSettingsList;
};

} // namespace ruckus
