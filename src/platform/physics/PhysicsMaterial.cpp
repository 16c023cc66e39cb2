/*
 * Describes PhysicsMaterial to the content system by name, with friction and bounciness as its
 * fields.
 */
#include "platform/physics/PhysicsMaterial.h"

#include "platform/content/RecordType.h"

namespace ruckus {

static const RecordType<PhysicsMaterial> materialType{
    "PhysicsMaterial",
    {Field("friction", &PhysicsMaterial::friction), Field("bounciness", &PhysicsMaterial::bounciness)}};

} // namespace ruckus
