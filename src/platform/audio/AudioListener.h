#pragma once

#include "platform/core/ComponentBase.h"

namespace ruckus {

/// The ears of the scene, on the main camera: 3-D sources are heard from its position and turned
/// to its right. The last one enabled hears.
class AudioListener : public ComponentBase<AudioListener> {
public:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace ruckus
