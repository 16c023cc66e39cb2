/*
 * Registers the component and the four fields that content can fill in; there is no per-frame work
 * here.
 */
#include "character/SpineRotation.h"

#include "platform/content/ComponentType.h"

namespace ruckus {

namespace {

const ComponentType<SpineRotation> type{
    "SpineRotation",
    {Field("bone", &SpineRotation::bone), Field("parentPivot", &SpineRotation::parentPivot),
     Field("spineRef", &SpineRotation::spineRef), Field("e", &SpineRotation::e)}};

} // namespace

} // namespace ruckus
