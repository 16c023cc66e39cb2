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
/// image shows only `FillAmount()` of itself (bars, gauges, hold-to-charge rings). Corners may be
/// rounded and the edge drawn as an outline of its own colour, so buttons and panels need no
/// sprite to look like buttons; both sizes are canvas units, and a radius larger than half the
/// shorter side makes a pill. Touches still count on the whole rectangle.
class Image : public ComponentBase<Image, Graphic> {
public:
    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    /// Radius of the rounded corners; 0 keeps them square.
    float cornerRadius = 0.0f;
    /// Width of the outline inside the edge; 0 draws none.
    float outlineWidth = 0.0f;
    Color outlineColor = Color::Black;

    float FillAmount() const { return fillAmount; }
    /// Kept within 0..1; a value that is not a number counts as 0.
    void SetFillAmount(float amount);

    /// Brings the fill amount into 0..1 and negative or non-finite corner and outline sizes to 0.
    void OnValidate();

private:
    float fillAmount = 1.0f;

    static const ComponentType<Image> contentType;
};

} // namespace ruckus
