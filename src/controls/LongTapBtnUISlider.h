#pragma once

#include "controls/ILongBtnTapUIUpdater.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"

namespace ruckus {

class Slider;

/// The hold progress as the value of a slider.
class LongTapBtnUISlider : public ComponentBase<LongTapBtnUISlider>, public ILongBtnTapUIUpdater {
public:
    Ref<Slider> slider;

    void SetValue(float val) override;
};

} // namespace ruckus
