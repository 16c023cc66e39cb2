/*
 * Registers the arrow as a content type with four fields that content can set; its behaviour comes
 * from its base classes.
 */
#include "weapons/Arrow.h"

#include "platform/content/ComponentType.h"
#include "platform/effects/TrailEffect.h"

namespace ruckus {

namespace {

const ComponentType<Arrow> type{"Arrow",
                                {Field("speed", &Arrow::speed), Field("type", &Arrow::type),
                                 Field("lifeTime", &Arrow::lifeTime), Field("tr", &Arrow::tr)}};

} // namespace

} // namespace ruckus
