#include "character/CharacterMotor.h"
#include "platform/content/Resources.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/net/NetView.h"
#include "platform/net/Network.h"
#include "platform/services/DataPaths.h"
#include "vehicles/CarController.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace ruckus {
namespace {

constexpr int kCars = 10;
constexpr int kFirstViewId = 300;
constexpr int kCharacters = 14;
constexpr float kFrame = 1.0f / 60.0f;

/// Holds a car's pedals and steering as a driver would: gas with the wheel swinging from side to
/// side, so every car keeps circling at speed.
class PedalDriver : public ComponentBase<PedalDriver> {
public:
    float phase = 0.0f;

    void Update() override {
        phase += Time::DeltaTime();
        CarController& car = *GetComponent<CarController>();
        car.accel = 1.0f;
        car.steer = 0.6f + 0.4f * std::sin(phase);
        car.ebrake = 0.0f;
    }
};

/// Walks in a circle, so the characters move through the physics as players do.
class Walker : public ComponentBase<Walker> {
public:
    void Update() override {
        CharacterMotor& motor = *GetComponent<CharacterMotor>();
        motor.moveNormalDir = {0.3f, 1.0f};
        motor.GetTransform().Rotate(Vector3::Up, 30.0f * Time::DeltaTime(), Space::World);
    }
};

/// The city with its own cars, more jeeps up to ten, each driven by a seated character, and
/// fourteen characters on foot, after a second of play.
class CityScene {
public:
    CityScene() {
        Log::SetPrintLevel(LogType::Error);
        SceneLoader::Install(engine);
        // An offline room, as offline play has: the map's cars are this client's to drive.
        Network::SetOfflineMode(true);
        Network::Client().CreateRoom(std::string("OfflineRoom"), RoomOptions{10, true, true, {}, {}});
        engine.LoadScene("City");
        engine.Step(kFrame);
        const GameObject* jeep = Resources::Load("Vehicles/Jeep");
        const GameObject* rooster = Resources::Load("Rooster");
        if (jeep == nullptr || rooster == nullptr) {
            return;
        }
        // Parked as the map's own cars are, each with a view id of the scene's.
        GameObject& parking = GameObject::Create("Parking");
        parking.SetActive(false);
        for (int i = static_cast<int>(Object::FindObjectsOfType<CarController>().size()); i < kCars; ++i) {
            GameObject& car = Object::Instantiate(*jeep, &parking.GetTransform());
            car.GetComponent<NetView>()->viewId = kFirstViewId + i;
            const float x = -30.0f + 15.0f * static_cast<float>(i % 5);
            car.GetTransform().SetPosition({x, 0.0f, i < 5 ? -25.0f : 20.0f});
        }
        parking.SetActive(true);
        engine.Step(kFrame);
        for (CarController* car : Object::FindObjectsOfType<CarController>()) {
            GameObject& driver =
                Object::Instantiate(*rooster, car->GetTransform().Position(), Quaternion::Identity);
            engine.Step(kFrame);
            driver.GetComponent<CharacterMotor>()->OnEnterCar(*car);
            car->GetGameObject().AddComponent<PedalDriver>();
        }
        for (int i = 0; i < kCharacters; ++i) {
            const float angle = static_cast<float>(i) * 2.0f * 3.14159265f / kCharacters;
            GameObject& walker =
                Object::Instantiate(*rooster, Vector3{12.0f * std::cos(angle), 0.1f, 12.0f * std::sin(angle)},
                                    Quaternion::Identity);
            walker.AddComponent<Walker>();
        }
        engine.RunFrames(60, kFrame);
    }

    Engine engine{{.name = "car bench", .contentDir = DataPaths::ContentDir()}};
};

/// One frame of game logic and physics with ten driven cars and fourteen characters on foot.
void BM_FrameWith10DrivenCarsAnd14Characters(benchmark::State& state) {
    CityScene scene;
    const auto cars = Object::FindObjectsOfType<CarController>();
    if (cars.size() < kCars) {
        state.SkipWithError("the City map or the Jeep and Rooster templates are missing from the content");
        return;
    }
    for (auto _ : state) {
        scene.engine.Step(kFrame);
    }
    int moving = 0;
    int seated = 0;
    for (CarController* car : Object::FindObjectsOfType<CarController>()) {
        moving += car->PhysicsEnabled() && car->CurrentSpeedSqr() > 1.0f ? 1 : 0;
        seated += car->AreFreeForSitting() ? 0 : 1;
    }
    state.counters["seated"] = seated;
    state.counters["cars"] = static_cast<double>(cars.size());
    state.counters["moving"] = moving;
}
BENCHMARK(BM_FrameWith10DrivenCarsAnd14Characters)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace ruckus
