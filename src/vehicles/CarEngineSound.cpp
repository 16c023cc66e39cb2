/*
 * Derives a car's sounds from how its pose changes between frames, without asking the physics, so
 * it works the same for simulated and streamed cars. LateUpdate measures the motion first, then
 * picks an engine note and decides on the screech from the smoothed speeds. Both setters act only
 * on a change, so a running loop is not restarted on every frame. Crash sounds come separately,
 * from collisions.
 */
#include "vehicles/CarEngineSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "vehicles/CarController.h"

#include <algorithm>
#include <cmath>

namespace ruckus {

namespace {

const ComponentType<CarEngineSound> type{
    "CarEngineSound",
    {Field("engineSource", &CarEngineSound::engineSource), Field("engineSteps", &CarEngineSound::engineSteps),
     Field("skidSource", &CarEngineSound::skidSource), Field("crashClip", &CarEngineSound::crashClip)}};

/// How quickly the measured speeds follow the motion, per second: a stream sample's jump does
/// not make the engine leap.
constexpr float kSmoothing = 6.0f;
/// How far (in steps) the speed must move from the current note before the engine changes it.
constexpr float kStepHysteresis = 0.65f;

} // namespace

void CarEngineSound::Awake() {
    if (!engineSource) {
        engineSource = Ref<AudioSource>(GetComponent<AudioSource>());
    }
    for (AudioSource* source : {engineSource.Get(), skidSource.Get()}) {
        if (source != nullptr) {
            source->loop = true;
        }
    }
}

void CarEngineSound::LateUpdate() {
    const float frameSeconds = Time::DeltaTime();
    // A paused frame has no duration to divide by.
    if (frameSeconds <= 0.0f) {
        return;
    }
    FollowMotion(frameSeconds);
    const CarController* car = GetComponent<CarController>();
    const bool running = car != nullptr && car->isBusyByPlayer && car->Alive() && !engineSteps.empty();
    SetEngineStep(running ? StepForSpeed(*car) : -1);
    // Either test suffices: 10 m/s while turning at 1.2 radians per second gives 12, above the
    // limit of 11. No driver is needed, so an empty car that slides screeches too.
    const bool sliding =
        std::abs(sidewaysSpeed) > SkidSpeed || std::abs(forwardSpeed * turnRate) > SkidTurnPull;
    SetSkidding(car != nullptr && car->Alive() && sliding);
}

void CarEngineSound::FollowMotion(float frameSeconds) {
    const Transform& transform = GetTransform();
    const Vector3 position = transform.Position();
    const float yaw = transform.EulerAngles().y;
    // The first frame only stores the pose; there is nothing to compare it with yet.
    if (hasLastPosition) {
        const Vector3 velocity = (position - lastPosition) / frameSeconds;
        // DeltaAngle takes the short way round, so going from 359 to 1 degree counts as 2.
        const float turning = Mathf::DeltaAngle(lastYaw, yaw) * Mathf::Deg2Rad / frameSeconds;
        // At 60 frames per second the blend is 0.1; the cap keeps a long frame from overshooting.
        const float blend = std::min(1.0f, kSmoothing * frameSeconds);
        forwardSpeed += (Vector3::Dot(velocity, transform.Forward()) - forwardSpeed) * blend;
        sidewaysSpeed += (Vector3::Dot(velocity, transform.Right()) - sidewaysSpeed) * blend;
        turnRate += (turning - turnRate) * blend;
    }
    lastPosition = position;
    lastYaw = yaw;
    hasLastPosition = true;
}

int CarEngineSound::StepForSpeed(const CarController& car) const {
    const int last = static_cast<int>(engineSteps.size()) - 1;
    const float share = std::clamp(std::abs(forwardSpeed) / std::max(1.0f, car.carInfo.maxSpeed), 0.0f, 1.0f);
    const float ideal = share * static_cast<float>(last);
    // With five notes and a top speed of 20, a speed of 13 gives 2.6: note 2 stays, and so would
    // note 3. At 13.5 it is 2.7, and note 2 changes to 3.
    if (engineStep >= 0 && std::abs(ideal - static_cast<float>(engineStep)) < kStepHysteresis) {
        return engineStep;
    }
    return std::clamp(static_cast<int>(std::lround(ideal)), 0, last);
}

void CarEngineSound::SetEngineStep(int step) {
    if (step == engineStep) {
        return;
    }
    engineStep = step;
    AudioSource* source = engineSource.Get();
    if (source == nullptr) {
        return;
    }
    if (step < 0) {
        source->Stop();
        return;
    }
    source->clip = engineSteps[static_cast<size_t>(step)];
    source->Play();
}

void CarEngineSound::SetSkidding(bool skid) {
    if (skid == skidding) {
        return;
    }
    skidding = skid;
    if (AudioSource* source = skidSource.Get()) {
        skid ? source->Play() : source->Stop();
    }
}

void CarEngineSound::OnCollisionEnter(const Collision& collision) {
    const float impact = collision.relativeVelocity.Magnitude();
    AudioSource* source = engineSource.Get();
    const double now = Time::GameTime();
    if (source == nullptr || !crashClip || impact < CrashSpeed || now - lastCrashAt < CrashPauseSeconds) {
        return;
    }
    lastCrashAt = now;
    // An impact of 6 m/s plays at 0.4 volume, one of 15 or more at full.
    source->PlayOneShot(crashClip, std::clamp(impact / LoudCrashSpeed, 0.3f, 1.0f));
}

} // namespace ruckus
