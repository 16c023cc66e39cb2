#pragma once

#include "controls/ILongBtnTapUIUpdater.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"

namespace ruckus {

class Image;

/// The hold progress as the fill of a radial image.
class LongBtnTapRadialImage : public ComponentBase<LongBtnTapRadialImage>, public ILongBtnTapUIUpdater {
public:
    Ref<Image> img;

    void Start() override;
    void SetValue(float val) override;
};

} // namespace ruckus
