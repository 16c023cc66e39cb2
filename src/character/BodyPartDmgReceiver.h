#pragma once

#include "character/DamageReciver2.h"
#include "shared/GameEnums.h"

namespace ruckus {

class CharacterMotor;

/// The receiver on a body-part collider of a character (tag "BodyPart"): hits on it damage the
/// character, scaled by the part's multiplier (the only thing that makes head shots hurt more).
class BodyPartDmgReceiver : public ComponentBase<BodyPartDmgReceiver, DamageReciver2> {
public:
    float damageMultiplier = 1.0f;
    Ref<CharacterMotor> myPlayer;
    BodyPart bodyPart = BodyPart::Body;

    void Damage(float dmg, int fromWhom) override;
};

} // namespace ruckus
