#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/ui/Graphic.h"

#include <string>

namespace ruckus {

template <class T>
class ComponentType;

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

/// A picture: `sprite` names the sprite asset (empty: a plain rectangle of the colour). A Filled
/// image shows only `FillAmount()` of itself (bars, gauges, hold-to-charge rings).
class Image : public ComponentBase<Image, Graphic> {
public:
    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;

    float FillAmount() const { return fillAmount; }
    /// Kept within 0..1; a value that is not a number counts as 0.
    void SetFillAmount(float amount);

    void OnValidate() { SetFillAmount(fillAmount); }

private:
    float fillAmount = 1.0f;

    static const ComponentType<Image> contentType;
};

} // namespace ruckus
