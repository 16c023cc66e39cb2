#include "character/CharacterMotor.h"
#include "platform/content/Resources.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/DataPaths.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

namespace ruckus {
namespace {

constexpr int kCharacters = 14;
constexpr float kFrame = 1.0f / 60.0f;

/// Drives a character the way a player's thumbs would: the joystick swings around, and the
/// jump button is pressed every couple of seconds. The character is healed as soon as the map's
/// fire pit or a fall hurts it, so all of them keep moving however long the measurement runs.
class ThumbDriver : public ComponentBase<ThumbDriver> {
public:
    float phase = 0.0f;

    void Update() override {
        phase += Time::DeltaTime();
        CharacterMotor& motor = *GetComponent<CharacterMotor>();
        if (motor.IsAlive() && motor.HP() < static_cast<float>(motor.playerInfo.max_hp)) {
            motor.ApplyHeal(static_cast<float>(motor.playerInfo.max_hp));
        }
        motor.moveNormalDir = {std::sin(phase * 0.7f), std::cos(phase * 0.5f)};
        motor.GetTransform().Rotate(Vector3::Up, 40.0f * Time::DeltaTime(), Space::World);
        if (std::fmod(phase, 2.0f) < Time::DeltaTime()) {
            motor.Jump();
        }
    }
};

/// The Dust map with 14 characters from the character template, spread over its respawn points
/// and the ground between them, after a second of play.
class MatchScene {
public:
    MatchScene() {
        Log::SetPrintLevel(LogType::Error);
        SceneLoader::Install(engine);
        engine.LoadScene("Dust");
        engine.Step(kFrame);
        const GameObject* rooster = Resources::Load("Rooster");
        for (int i = 0; i < kCharacters && rooster != nullptr; ++i) {
            const float angle = static_cast<float>(i) * 2.0f * 3.14159265f / kCharacters;
            const Vector3 feet{20.0f * std::cos(angle), 0.1f, 20.0f * std::sin(angle)};
            GameObject& character = Object::Instantiate(*rooster, feet, Quaternion::Euler(0.0f, angle, 0.0f));
            character.AddComponent<ThumbDriver>().phase = static_cast<float>(i);
        }
        engine.RunFrames(60, kFrame);
    }

    Engine engine{{.name = "character bench", .contentDir = DataPaths::ContentDir()}};
};

/// One frame of game logic and physics (fixed steps, character moves, triggers, shadow rays).
void BM_FrameWith14CharactersInAMap(benchmark::State& state) {
    MatchScene scene;
    if (Object::FindObjectsOfType<CharacterMotor>().size() != kCharacters) {
        state.SkipWithError("the Dust map or the Rooster template is missing from the content");
        return;
    }
    for (auto _ : state) {
        scene.engine.Step(kFrame);
    }
    const auto characters = Object::FindObjectsOfType<CharacterMotor>();
    state.counters["characters"] = static_cast<double>(characters.size());
    state.counters["alive"] = static_cast<double>(std::count_if(
        characters.begin(), characters.end(), [](const CharacterMotor* motor) { return motor->IsAlive(); }));
}
BENCHMARK(BM_FrameWith14CharactersInAMap)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace ruckus
