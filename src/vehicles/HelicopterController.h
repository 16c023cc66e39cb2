#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "vehicles/Aircraft.h"

namespace ruckus {

class AudioSource;
class GameObject;
class RotateObjest;
class Transform;

/// The helicopter: no aerodynamics and no gravity while flown. The stick turns it (x) and flies
/// it forward and back (y), the engine buttons climb and sink, and without them it holds its
/// height; the visible body leans into the motion. A pilot who gets out leaves it hovering, and
/// it parks there, level, a few seconds later.
class HelicopterController : public ComponentBase<HelicopterController, Aircraft> {
public:
    static constexpr float LeaveSeconds = 7.0f;

    /// The rotor sound, playing while somebody flies it.
    Ref<AudioSource> HelicopterSound;
    /// The visible body that leans.
    Ref<GameObject> heliBody;
    /// Forward speed at full stick, climb and sink speed (m/s), turn at full stick (degrees per
    /// second).
    float horizSpeed = 5.0f;
    float vertSpeed = 5.0f;
    float rotationSpeed = 100.0f;
    /// The lean of the body at full stick (degrees), and how fast it follows (per second).
    float maxTiltAngle = 20.0f;
    float tiltSmooth = 4.0f;
    /// The stick: x turns, y flies forward.
    Vector2 delta;
    /// -1 sinks, 0 holds the height, 1 climbs.
    float liftForce = 0.0f;
    Ref<RotateObjest> rotor;

    /// A stick or engine value that is no number is ignored; others are clamped to -1..1.
    void SetDelta(Vector2 value);
    void SetLiftForce(float force);

    void Awake() override;
    void FixedUpdate() override;
    void OnPlayerSitMeRPC(int playerViewId) override;
    void OnPlayerLeaveMeRPC() override;

protected:
    float LeaveParkSeconds() const override { return LeaveSeconds; }
    bool GravityWhileFlown() const override { return false; }
    void OnPilotLeft() override;
    void Park() override;

private:
    void Fly(float step);
    void Lean(float step);
    void SetRotorRunning(bool running);
};

} // namespace ruckus
