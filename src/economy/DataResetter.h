#pragma once

#include "platform/core/ComponentBase.h"

namespace ruckus {

/// Wipes the whole profile: the settings store and the game's own data folder.
class DataResetter : public ComponentBase<DataResetter> {
public:
    void ResetEverything();
};

} // namespace ruckus
