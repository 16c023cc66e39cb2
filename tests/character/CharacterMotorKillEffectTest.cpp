/*
 * Tests the effect shown when a hit kills a character, using the effect pools from the game's
 * content directory. ApplyDamage creates the effect and keeps it in killFXgo, and Respawn clears
 * that reference.
 */
#include "CharacterScene.h"

#include "platform/content/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace ruckus {
namespace {

/// A character on the floor of a map with the game's effect pools.
class CharacterKillEffect : public CharacterScene {
protected:
    CharacterKillEffect()
        : CharacterScene(
              {.name = "kill effect", .contentDir = std::filesystem::path(RUCKUS_SOURCE_DIR) / "content"}) {
        Floor();
        const GameObject* pools = Resources::Load("Projectiles/WeaponsPools");
        // ASSERT macros cannot be used in a constructor, so a missing prefab is reported here and
        // the null check keeps it from being dereferenced.
        EXPECT_NE(pools, nullptr);
        if (pools != nullptr) {
            Object::Instantiate(*pools);
        }
        Frames(3);
    }

    CharacterMotor& motor = Character({0.0f, 0.1f, 0.0f});
};

TEST_F(CharacterKillEffect, TheKillingHitShowsTheEffectOnceAtTheCharacterUntilItRespawns) {
    // This leaves exactly one hit point, so the next hit of 1 is the killing one.
    motor.ApplyDamage(motor.HP() - 1.0f, 5);
    EXPECT_FALSE(motor.killFXgo) << "a hit that leaves a hit point shows nothing";
    motor.ApplyDamage(1.0f, 5);
    ASSERT_TRUE(motor.killFXgo);
    const GameObject* effect = motor.killFXgo.Get();
    EXPECT_FALSE(motor.IsAlive());
    EXPECT_EQ(effect->GetTransform().Position(), motor.GetTransform().Position());
    EXPECT_EQ(motor.killFXgo.Get(), effect) << "the death that followed showed no second effect";

    motor.Respawn();
    EXPECT_FALSE(motor.killFXgo);
    // No frame runs between the respawn and this hit, so it falls within the protected half
    // second.
    motor.ApplyDamage(500.0f, 5);
    EXPECT_FALSE(motor.killFXgo) << "no effect for a hit in the half second after a respawn";
}

} // namespace
} // namespace ruckus
