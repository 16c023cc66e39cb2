/*
 * Breaks the box at its first hit, whatever the damage, using hp only as a broken or whole flag: a
 * box with hp 5 also goes at once.
 */
#include "weapons/LootBox.h"

#include "platform/content/ComponentType.h"
#include "platform/effects/ParticleEffect.h"
#include "weapons/AmmoGenerator.h"

namespace ruckus {

namespace {

const ComponentType<LootBox> type{
    "LootBox",
    {Field("crate", &LootBox::crate), Field("explodeFX", &LootBox::explodeFX), Field("hp", &LootBox::hp)}};

} // namespace

void LootBox::ApplyDamage(float, int) {
    if (hp == 0) {
        return;
    }
    hp = 0;
    if (crate) {
        crate->SetActive(false);
    }
    if (explodeFX) {
        explodeFX->Play();
    }
    if (AmmoGenerator* generator = AmmoGenerator::instance()) {
        generator->OnBoomLootBox(GetTransform().Position());
    }
    // The delay leaves the effect time to play; hits during it stop at the hp check.
    Object::Destroy(GetGameObject(), RemoveDelay);
}

} // namespace ruckus
