/*
 * Writes wantedRotation to the bone in LateUpdate, replacing the angles the animation gave it, so
 * a value from SetZAngle shows at the next such write.
 */
#include "character/BoneRotation.h"

#include "platform/content/ComponentType.h"

namespace ruckus {

namespace {

const ComponentType<BoneRotation> type{"BoneRotation",
                                       {Field("bone", &BoneRotation::bone),
                                        Field("wantedRotation", &BoneRotation::wantedRotation),
                                        Field("isLocal", &BoneRotation::isLocal)},
                                       {Method("SetZAngle", &BoneRotation::SetZAngle)}};

} // namespace

void BoneRotation::LateUpdate() {
    if (!bone) {
        return;
    }
    // Local angles let the bone turn with its parent; world angles hold it against the parent's
    // turning.
    if (isLocal) {
        bone->SetLocalEulerAngles(wantedRotation);
    } else {
        bone->SetEulerAngles(wantedRotation);
    }
}

} // namespace ruckus
