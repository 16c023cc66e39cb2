/*
 * Passes hold progress unchanged to a slider; without a slider the call does nothing. The starting
 * value is left as it is.
 */
#include "controls/LongTapBtnUISlider.h"

#include "platform/content/ComponentType.h"
#include "platform/ui/Slider.h"

namespace ruckus {

namespace {

const ComponentType<LongTapBtnUISlider> type{"LongTapBtnUISlider",
                                             {Field("slider", &LongTapBtnUISlider::slider)}};

} // namespace

void LongTapBtnUISlider::SetValue(float val) {
    if (slider) {
        slider->SetValue(val);
    }
}

} // namespace ruckus
