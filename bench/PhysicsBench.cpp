/*
 * Times a physics-heavy frame in a scene built entirely in code, with no content loaded. BuildMap
 * lays out the static blocks, triggers and falling crates, and AddCharacter adds walkers whose
 * child colliders are moved every frame. During each engine step CircleWalker moves its
 * controller, rotates the children and casts two rays. Layer numbers tie the pieces together: the
 * collision pairs switched off in the benchmark match the layers AddCharacter assigns.
 */
#include "platform/core/ComponentBase.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace ruckus {
namespace {

constexpr int kCharacters = 14;
constexpr int kBodyParts = 10;
constexpr int kCrates = 20;
constexpr int kPickups = 30;

/// Walks a circle, swings its body parts as an animation would, and asks what game code asks
/// every frame: the ground under it for its shadow, and an aim ray.
class CircleWalker : public ComponentBase<CircleWalker> {
public:
    float phase = 0.0f;

    // The horizontal velocity has a constant length of 4 and turns one radian per second, which
    // gives a circle of radius 4 and a lap of about 6.3 seconds. The steady -5 keeps pushing the
    // controller down onto the ground.
    void Update() override {
        phase += Time::DeltaTime();
        auto& controller = *GetComponent<CharacterController>();
        const Vector3 velocity{4.0f * std::cos(phase), -5.0f, 4.0f * std::sin(phase)};
        controller.Move(velocity * Time::DeltaTime());
        Transform& transform = GetTransform();
        for (int i = 0; i < transform.ChildCount(); ++i) {
            // Adding i shifts each part by one radian, so the parts swing up to 20 degrees out of
            // step with each other.
            transform.GetChild(i)->SetLocalRotation(
                Quaternion::Euler(20.0f * std::sin(phase * 3.0f + i), 0, 0));
        }
        RaycastHit hit;
        // The line starts slightly above the character's position, so that it does not begin level
        // with the ground it is looking for.
        Physics::Linecast(transform.Position() + Vector3{0, 0.1f, 0},
                          transform.Position() - Vector3{0, 10, 0}, hit, LayerMask::All(),
                          QueryTriggers::Ignore);
        Physics::Raycast(transform.Position() + Vector3{0, 1.5f, 0}, transform.Forward(), hit, 300.0f);
    }
};

void BuildMap() {
    GameObject& floor = GameObject::Create("floor");
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().SetSize({200, 1, 200});
    for (int x = -10; x < 10; ++x) {
        for (int z = -10; z < 10; ++z) {
            GameObject& block = GameObject::Create("block");
            // The mask keeps the low three bits, giving 0 to 7 for negative sums too, so heights
            // run from 0.2 to 2.3. For x = z = -10 the sum is -100, the masked value 4 and the
            // height 1.4.
            const float height = 0.2f + 0.3f * static_cast<float>((x * 7 + z * 3) & 7);
            // Half the height puts the block's base at y = 0, the top of the floor. Centres run
            // from -76 to 76, well inside the floor's 100 units each way.
            block.GetTransform().SetPosition({8.0f * x + 4.0f, height / 2, 8.0f * z + 4.0f});
            block.AddComponent<BoxCollider>().SetSize({2, height, 2});
        }
    }
    for (int i = 0; i < kPickups; ++i) {
        GameObject& pickup = GameObject::Create("pickup");
        pickup.SetLayer(2);
        // Remainder and integer division turn i into a column and a row: pickup 13 is column 1,
        // row 2, at x = -9, z = -3.
        pickup.GetTransform().SetPosition({6.0f * (i % 6) - 15.0f, 0.5f, 6.0f * (i / 6) - 15.0f});
        pickup.AddComponent<SphereCollider>().SetTrigger(true);
    }
    for (int i = 0; i < kCrates; ++i) {
        GameObject& crate = GameObject::Create("crate");
        // Each crate starts 0.3 higher than the one before, from 2.0 up to 7.7, so they land at
        // different moments.
        crate.GetTransform().SetPosition({3.0f * (i % 5) - 6.0f, 2.0f + i * 0.3f, 3.0f * (i / 5) - 30.0f});
        crate.AddComponent<BoxCollider>();
        crate.AddComponent<Rigidbody>();
    }
}

void AddCharacter(int index) {
    GameObject& character = GameObject::Create("character");
    character.SetLayer(8);
    character.SetTag("Player");
    character.GetTransform().SetPosition({10.0f * (index % 4) - 15.0f, 0.1f, 10.0f * (index / 4) - 15.0f});
    character.AddComponent<CharacterController>().SetCenter({0, 1, 0});
    for (int i = 0; i < kBodyParts; ++i) {
        GameObject& part = GameObject::Create("part");
        part.SetLayer(9);
        part.SetTag("BodyPart");
        part.GetTransform().SetParent(&character.GetTransform());
        // Parts sit 0.2 apart with a radius of 0.15, so neighbours overlap.
        part.GetTransform().SetLocalPosition({0, 0.2f * i, 0});
        part.AddComponent<CapsuleCollider>().SetRadius(0.15f);
    }
    // The index as starting phase sends the characters off in different directions.
    character.AddComponent<CircleWalker>().phase = static_cast<float>(index);
}

/// One 1/60 s frame of 14 walking characters (each with 10 animated hit boxes, a shadow line cast
/// and an aim ray) in a map of 400 blocks, 30 pickup triggers and 20 crates, physics step included.
void BM_PhysicsFrameWith14Characters(benchmark::State& state) {
    Log::SetPrintLevel(LogType::Warning);
    Engine engine;
    // Body parts (layer 9) overlap one another and move with their character (layer 8), so
    // contacts between these layers, and with layer 0, are turned off before any collider exists.
    Physics::SetLayerCollision(9, 0, false);
    Physics::SetLayerCollision(9, 8, false);
    Physics::SetLayerCollision(9, 9, false);
    BuildMap();
    for (int i = 0; i < kCharacters; ++i) {
        AddCharacter(i);
    }
    // One second of play runs untimed, so the crates' first fall is not measured.
    engine.RunFrames(60, 1.0f / 60.0f);
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
    }
    state.counters["characters"] = kCharacters;
}
BENCHMARK(BM_PhysicsFrameWith14Characters)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace ruckus
