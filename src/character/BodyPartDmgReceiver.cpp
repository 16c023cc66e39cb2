/*
 * Scales a hit by the part's multiplier and hands it to the character with the part and fromWhom
 * unchanged: 20 damage at multiplier 2.5 arrives as 50.
 */
#include "character/BodyPartDmgReceiver.h"

#include "character/CharacterMotor.h"
#include "platform/content/ComponentType.h"

namespace ruckus {

namespace {

const ComponentType<BodyPartDmgReceiver> type{
    "BodyPartDmgReceiver",
    {Field("damageMultiplier", &BodyPartDmgReceiver::damageMultiplier),
     Field("myPlayer", &BodyPartDmgReceiver::myPlayer), Field("bodyPart", &BodyPartDmgReceiver::bodyPart)}};

} // namespace

void BodyPartDmgReceiver::Damage(float dmg, int fromWhom) {
    // A part without a character drops the hit.
    if (myPlayer) {
        myPlayer->ApplyDamage(damageMultiplier * dmg, bodyPart, fromWhom);
    }
}

} // namespace ruckus
