/*
 * Holds an agent's settings and wishes and passes each change on to the current Navigation, which
 * does the walking. Enabling joins the agent and disabling takes it out. The setters store their
 * flag first and then call RequestMove, which reads the stored state to choose between walking and
 * standing.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/content/ComponentType.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/Navigation.h"

#include <algorithm>
#include <cmath>

namespace ruckus {

const ComponentType<NavMeshAgent> NavMeshAgent::contentType{
    "NavMeshAgent",
    {Field("speed", &NavMeshAgent::speed), Field("acceleration", &NavMeshAgent::acceleration),
     Field("angularSpeed", &NavMeshAgent::angularSpeed),
     Field("stoppingDistance", &NavMeshAgent::stoppingDistance), Field("radius", &NavMeshAgent::radius),
     Field("height", &NavMeshAgent::height), Field("updateRotation", &NavMeshAgent::updateRotation)}};

// Only the settings are copied; crowdIndex stays -1, so the copy never shares the other agent's
// slot in the crowd.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : ComponentBase(other), speed(other.speed), acceleration(other.acceleration),
      angularSpeed(other.angularSpeed), stoppingDistance(other.stoppingDistance), radius(other.radius),
      height(other.height), updateRotation(other.updateRotation) {}

void NavMeshAgent::OnValidate() {
    const auto fix = [this](const char* what, float& value, float fallback) {
        // NaN and infinity fail the first test, negative numbers the second; zero passes. A speed
        // of -1 becomes 3.5.
        if (!std::isfinite(value) || value < 0.0f) {
            Log::Error("nav", "'{}': agent {} {} is no size; using {}", Name(), what, value, fallback);
            value = fallback;
        }
    };
    fix("speed", speed, 3.5f);
    fix("acceleration", acceleration, 8.0f);
    fix("angularSpeed", angularSpeed, 360.0f);
    fix("stoppingDistance", stoppingDistance, 0.0f);
    fix("radius", radius, 0.5f);
    fix("height", height, 2.0f);
}

void NavMeshAgent::OnEnable() {
    Navigation::Current().Join(*this);
}

void NavMeshAgent::OnDisable() {
    Navigation::Current().Leave(*this);
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!target.IsFinite()) {
        return false;
    }
    destination = target;
    hasDestination = true;
    Navigation& navigation = Navigation::Current();
    navigation.RequestMove(*this);
    // The answer comes from a search of its own, four agent radii across (2 units for a radius of
    // 0.5). The destination is kept even when it is false.
    return navigation.Mesh() != nullptr &&
           navigation.Mesh()
               ->SamplePosition(target, navigation.Mesh()->Settings().agentRadius * 4.0f)
               .has_value();
}

void NavMeshAgent::ResetPath() {
    hasDestination = false;
    Navigation::Current().RequestMove(*this);
}

void NavMeshAgent::SetStopped(bool value) {
    if (stopped == value) {
        return;
    }
    stopped = value;
    Navigation::Current().RequestMove(*this);
}

bool NavMeshAgent::Warp(Vector3 position) {
    const NavMesh* mesh = Navigation::Current().Mesh();
    const std::optional<Vector3> onMesh =
        mesh != nullptr ? mesh->SamplePosition(position, mesh->Settings().agentRadius * 4.0f) : std::nullopt;
    if (!onMesh) {
        return false;
    }
    GetTransform().SetPosition(*onMesh);
    Navigation& navigation = Navigation::Current();
    // AddToCrowd skips an agent that still has a slot and reads its place from the transform, so
    // the transform is set and the old slot given up first. Joining again also renews the
    // destination.
    navigation.RemoveFromCrowd(*this);
    navigation.AddToCrowd(*this);
    return true;
}

bool NavMeshAgent::IsOnNavMesh() const {
    return Navigation::Current().OnMesh(*this);
}

float NavMeshAgent::RemainingDistance() const {
    if (!hasDestination) {
        return 0.0f;
    }
    // Height counts here but not in the arrival test of RequestMove: a destination 1 unit straight
    // above gives 1, though the agent has arrived.
    return Vector3::Distance(GetTransform().Position(), destination);
}

} // namespace ruckus
