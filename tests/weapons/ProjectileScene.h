#pragma once

#include "character/IDamageReciver.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "shared/GameEnums.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruckus {

class BaseBulletScript;
class WeaponsPoolManager;

/// Counts what reaches it.
class CountingReceiver : public ComponentBase<CountingReceiver>, public IDamageReciver {
public:
    struct Hit {
        float val = 0.0f;
        int fromWhom = 0;
    };
    std::vector<Hit> hits;

    void Damage(float val, int fromWhom) override { hits.push_back({val, fromWhom}); }
    void Heal(float) override {}
    float Total() const;
};

/// An engine of its own reading the game's content, with the map's projectile pools and box
/// scenery, stepped with fixed frame times.
class ProjectileScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    ProjectileScene();

    GameObject& Box(const std::string& name, Vector3 position, Vector3 size);
    /// A box that takes hits; tag "BodyPart" makes it a character's body part.
    CountingReceiver& Target(const std::string& name, Vector3 position, Vector3 size = {1.0f, 1.0f, 1.0f},
                             const std::string& tag = {});
    /// A 200 x 1 x 200 floor whose top is at height 0.
    GameObject& Floor();

    /// A projectile fired from pos along +z, with no shooter.
    BaseBulletScript& Fire(BulletType kind, Vector3 pos, bool isOriginal, float damage = 10.0f);

    void Frames(int count, float frame = kFrame) { engine.RunFrames(count, frame); }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    /// Copies of the template that are out of their pool.
    int Taken(const std::string& templateName) const;
    /// Warning and error lines logged since the scene was made.
    std::vector<std::string> problems;

    Engine engine;
    WeaponsPoolManager& pools;

private:
    Subscription logged;
};

} // namespace ruckus
