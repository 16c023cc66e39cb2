/*
 * Registers the image's content fields and enum names and keeps its numeric settings in range.
 * SetFillAmount holds the fill rule for callers, and OnValidate applies it again to the stored
 * value along with the limits on the two sizes.
 */
#include "platform/ui/Image.h"

#include "platform/content/ComponentType.h"
#include "platform/content/EnumType.h"
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace ruckus {

namespace {

const EnumType<ImageType> imageTypes{"ImageType",
                                     {{"Simple", ImageType::Simple},
                                      {"Sliced", ImageType::Sliced},
                                      {"Tiled", ImageType::Tiled},
                                      {"Filled", ImageType::Filled}}};

const EnumType<FillMethod> fillMethods{"FillMethod",
                                       {{"Horizontal", FillMethod::Horizontal},
                                        {"Vertical", FillMethod::Vertical},
                                        {"Radial90", FillMethod::Radial90},
                                        {"Radial180", FillMethod::Radial180},
                                        {"Radial360", FillMethod::Radial360}}};

} // namespace

// A static member rather than a file-local constant, because it takes the address of the private
// fillAmount. The inherited color and raycastTarget are listed here too.
const ComponentType<Image> Image::contentType{
    "Image",
    {Field("sprite", &Image::sprite), Field("type", &Image::type), Field("fillMethod", &Image::fillMethod),
     Field("fillAmount", &Image::fillAmount), Field("color", &Image::color),
     Field("raycastTarget", &Image::raycastTarget), Field("cornerRadius", &Image::cornerRadius),
     Field("outlineWidth", &Image::outlineWidth), Field("outlineColor", &Image::outlineColor)}};

namespace {

float NotNegative(float size) {
    // The finite test comes first because max alone would let positive infinity through: -3 and
    // infinity both become 0, while 8 stays 8.
    return std::isfinite(size) ? std::max(size, 0.0f) : 0.0f;
}

} // namespace

void Image::SetFillAmount(float amount) {
    // NaN is handled before the clamp because comparisons with NaN are false, so a clamp built on
    // them may pass it on.
    fillAmount = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
}

void Image::OnValidate() {
    SetFillAmount(fillAmount);
    cornerRadius = NotNegative(cornerRadius);
    outlineWidth = NotNegative(outlineWidth);
}

} // namespace ruckus
