#include "platform/ui/Image.h"

#include "platform/content/ComponentType.h"
#include "platform/content/EnumType.h"
#include "platform/math/Mathf.h"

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

const ComponentType<Image> Image::contentType{
    "Image",
    {Field("sprite", &Image::sprite), Field("type", &Image::type), Field("fillMethod", &Image::fillMethod),
     Field("fillAmount", &Image::fillAmount), Field("color", &Image::color),
     Field("raycastTarget", &Image::raycastTarget)}};

void Image::SetFillAmount(float amount) {
    fillAmount = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
}

} // namespace ruckus
