/*
 * Passes hold progress straight to an image's fill amount, starting empty; without an image it
 * does nothing. Values slightly above 1 are handed on unclamped.
 */
#include "controls/LongBtnTapRadialImage.h"

#include "platform/content/ComponentType.h"
#include "platform/ui/Image.h"

namespace ruckus {

namespace {

const ComponentType<LongBtnTapRadialImage> type{"LongBtnTapRadialImage",
                                                {Field("img", &LongBtnTapRadialImage::img)}};

} // namespace

void LongBtnTapRadialImage::Start() {
    SetValue(0.0f);
}

void LongBtnTapRadialImage::SetValue(float val) {
    if (img) {
        img->SetFillAmount(val);
    }
}

} // namespace ruckus
