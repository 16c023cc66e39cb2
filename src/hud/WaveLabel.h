#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace ruckus {

class Text;

/// Shows the zombie wave the match is in, "Wave 3", counting from 1; it follows the wave
/// manager's notification. Hidden while the map has no waves.
class WaveLabel : public ComponentBase<WaveLabel> {
public:
    Ref<Text> label;

    void Start() override;
    void OnDestroy() override;

private:
    void Show(int wave);

    Subscription waveChanged;
};

} // namespace ruckus
