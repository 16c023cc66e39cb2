#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

#include <memory>
#include <vector>

namespace ruckus {

class AudioSource;
class CarController;
struct Collision;

/// The sounds of a car, heard the same on every client: the engine while somebody drives it,
/// stepping up through its recorded notes as the car speeds up, the tyres screeching while the car
/// slides sideways or turns hard at speed, and a crash when it hits something hard. It judges the car's
/// motion by how its pose moves, so a car that another client simulates sounds as that client's does.
class CarEngineSound : public ComponentBase<CarEngineSound> {
public:
    /// The engine loop, and the engine's notes from idle to top speed.
    Ref<AudioSource> engineSource;
    std::vector<std::shared_ptr<const AudioClip>> engineSteps;
    /// The screech loop, on a source of its own.
    Ref<AudioSource> skidSource;
    /// Played over the engine when the car hits something.
    std::shared_ptr<const AudioClip> crashClip;

    /// Sideways speed (metres per second) from which the tyres screech, and the sideways pull of a
    /// turn (speed times the turning rate, metres per second squared) from which they do too.
    static constexpr float SkidSpeed = 3.5f;
    static constexpr float SkidTurnPull = 11.0f;
    /// Speed of an impact (metres per second) from which it sounds as a crash, and the one that
    /// sounds at full volume.
    static constexpr float CrashSpeed = 6.0f;
    static constexpr float LoudCrashSpeed = 15.0f;
    static constexpr float CrashPauseSeconds = 0.3f;

    void Awake() override;
    void LateUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

    /// The engine's note now: an index into engineSteps, or -1 while the engine is off.
    int EngineStep() const { return engineStep; }
    bool Skidding() const { return skidding; }

private:
    void FollowMotion(float frameSeconds);
    void SetEngineStep(int step);
    void SetSkidding(bool skid);
    /// The step whose note suits the car's speed; the current one while the speed stays near it.
    int StepForSpeed(const CarController& car) const;

    Vector3 lastPosition;
    float lastYaw = 0.0f;
    bool hasLastPosition = false;
    /// Forward and sideways speed, and the turning rate (radians per second), smoothed over a few
    /// frames.
    float forwardSpeed = 0.0f;
    float sidewaysSpeed = 0.0f;
    float turnRate = 0.0f;
    int engineStep = -1;
    bool skidding = false;
    double lastCrashAt = -1.0;
};

} // namespace ruckus
