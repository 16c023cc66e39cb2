/*
 * Matches the list of enabled agents with the slots of a Detour crowd that moves them over the
 * current mesh. An agent stays listed from Join to Leave, while its slot (crowdIndex) comes and
 * goes with the mesh and the agent's position. Step first carries outside moves and waiting
 * requests into the crowd, then updates it, and Place writes the results back to the transforms.
 * placedAt links the two ends: it tells a move by the crowd from a move by other code.
 */
#include "platform/nav/Navigation.h"

#include "platform/core/EngineLocal.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <array>

namespace ruckus {

namespace {

/// The widest agent the crowd keeps apart from the others.
constexpr float kMaxAgentRadius = 2.0f;
/// Closer than this a moved transform is the crowd's own placement.
constexpr float kMovedDistance = 0.05f;
constexpr unsigned char kSteering = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE |
                                    DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;

// Read only when an agent is added to the crowd, so a changed speed or radius counts from the next
// time it is added. The ranges grow with the radius: 0.5 gives a query range of 6 and a path range
// of 15.
dtCrowdAgentParams ParamsOf(const NavMeshAgent& agent) {
    dtCrowdAgentParams params{};
    params.radius = std::clamp(agent.radius, 0.0f, kMaxAgentRadius);
    params.height = std::max(agent.height, 0.1f);
    params.maxAcceleration = std::max(agent.acceleration, 0.0f);
    params.maxSpeed = std::max(agent.speed, 0.0f);
    params.collisionQueryRange = params.radius * 12.0f;
    params.pathOptimizationRange = params.radius * 30.0f;
    params.separationWeight = 2.0f;
    params.updateFlags = kSteering;
    return params;
}

// Leaves out height, so a destination above or below the walking surface can still count as
// reached.
float HorizontalDistance(Vector3 a, Vector3 b) {
    return Vector3::Distance({a.x, 0.0f, a.z}, {b.x, 0.0f, b.z});
}

} // namespace

Navigation::Navigation() : crowd(nullptr, dtFreeCrowd) {}

// Members go in reverse order of declaration: the frame hook first, then the crowd, and last the
// mesh that the crowd points into.
Navigation::~Navigation() = default;

Navigation& Navigation::Current() {
    Navigation& navigation = EngineLocal<Navigation>();
    // The first call connects the frame hook; later calls find it connected, so Step is not hooked
    // up twice.
    if (!navigation.animationPhase.Connected()) {
        navigation.animationPhase =
            Engine::Current().AddPhaseHook(FramePhase::Animation, [&navigation] { navigation.Step(); });
    }
    return navigation;
}

void Navigation::SetMesh(std::unique_ptr<NavMesh> newMesh) {
    for (NavMeshAgent* agent : agents) {
        agent->crowdIndex = -1;
    }
    // The crowd points into the old mesh and must go before it. The slots cleared above belonged
    // to this crowd and would mean nothing in the next.
    crowd.reset();
    mesh = std::move(newMesh);
    if (mesh == nullptr) {
        return;
    }
    crowd.reset(dtAllocCrowd());
    if (crowd == nullptr || !crowd->init(MaxAgents, kMaxAgentRadius, &mesh->Detour())) {
        crowd.reset();
        return;
    }
    for (NavMeshAgent* agent : agents) {
        AddToCrowd(*agent);
    }
}

// The agent is listed even when it gets no slot, so that SetMesh and Step can try again later.
void Navigation::Join(NavMeshAgent& agent) {
    if (std::find(agents.begin(), agents.end(), &agent) == agents.end()) {
        agents.push_back(&agent);
    }
    AddToCrowd(agent);
}

void Navigation::Leave(NavMeshAgent& agent) {
    RemoveFromCrowd(agent);
    std::erase(agents, &agent);
}

void Navigation::AddToCrowd(NavMeshAgent& agent) {
    if (crowd == nullptr || agent.crowdIndex >= 0) {
        return;
    }
    Vector3 onMesh;
    unsigned int polygon = 0;
    const Vector3 position = agent.GetTransform().Position();
    if (!Snap(position, onMesh, polygon)) {
        // Off the mesh the agent stands; a later move by the game may bring it on.
        agent.placedAt = position;
        return;
    }
    const dtCrowdAgentParams params = ParamsOf(agent);
    const std::array<float, 3> at{onMesh.x, onMesh.y, onMesh.z};
    agent.crowdIndex = crowd->addAgent(at.data(), &params);
    // Keeps the transform's own position, not the snapped one: for an object 0.2 above the mesh,
    // the snapped point would look like a move to the next Step.
    agent.placedAt = position;
    // A full crowd gives -1; Step then tries again each frame until a slot is free.
    if (agent.crowdIndex >= 0) {
        RequestMove(agent);
    }
}

void Navigation::RemoveFromCrowd(NavMeshAgent& agent) {
    if (crowd != nullptr && agent.crowdIndex >= 0) {
        crowd->removeAgent(agent.crowdIndex);
    }
    agent.crowdIndex = -1;
    agent.velocity = Vector3::Zero;
}

bool Navigation::Snap(Vector3 point, Vector3& onMesh, unsigned int& polygon) const {
    if (crowd == nullptr || !point.IsFinite()) {
        return false;
    }
    const std::array<float, 3> at{point.x, point.y, point.z};
    float nearest[3] = {0.0f, 0.0f, 0.0f};
    dtPolyRef found = 0;
    const dtStatus status = crowd->getNavMeshQuery()->findNearestPoly(at.data(), crowd->getQueryHalfExtents(),
                                                                      crowd->getFilter(0), &found, nearest);
    // The search can succeed without finding a polygon in its box, so both are tested. The outputs
    // stay untouched on failure.
    if (dtStatusFailed(status) || found == 0) {
        return false;
    }
    onMesh = {nearest[0], nearest[1], nearest[2]};
    polygon = found;
    return true;
}

void Navigation::RequestMove(NavMeshAgent& agent) {
    if (crowd == nullptr || agent.crowdIndex < 0) {
        return;
    }
    const bool walks =
        agent.hasDestination && !agent.stopped &&
        HorizontalDistance(agent.GetTransform().Position(), agent.destination) > agent.stoppingDistance;
    if (!walks) {
        const std::array<float, 3> still{0.0f, 0.0f, 0.0f};
        // Zero velocity takes the place of an earlier target. The agent keeps its slot, so the
        // others still steer round it.
        crowd->requestMoveVelocity(agent.crowdIndex, still.data());
        agent.destinationPending = false;
        return;
    }
    Vector3 target;
    unsigned int polygon = 0;
    if (!Snap(agent.destination, target, polygon)) {
        agent.destinationPending = true;
        return;
    }
    const std::array<float, 3> at{target.x, target.y, target.z};
    crowd->requestMoveTarget(agent.crowdIndex, polygon, at.data());
    agent.destinationPending = false;
}

bool Navigation::OnMesh(const NavMeshAgent& agent) const {
    if (crowd == nullptr || agent.crowdIndex < 0) {
        return false;
    }
    const dtCrowdAgent* member = crowd->getAgent(agent.crowdIndex);
    // A slot alone is not enough: an agent in another crowd state, such as crossing an off-mesh
    // link, gives false.
    return member != nullptr && member->active && member->state == DT_CROWDAGENT_STATE_WALKING;
}

void Navigation::Step() {
    if (crowd == nullptr || agents.empty()) {
        return;
    }
    for (NavMeshAgent* agent : agents) {
        // The game moved the object (a respawn, a warp): the agent goes along.
        if (Vector3::Distance(agent->GetTransform().Position(), agent->placedAt) > kMovedDistance) {
            // AddToCrowd does nothing while the agent has a slot, so the old one goes first. It
            // also renews placedAt, on or off the mesh, so one move is handled once.
            RemoveFromCrowd(*agent);
            AddToCrowd(*agent);
        } else if (agent->crowdIndex < 0) {
            AddToCrowd(*agent);
        } else if (agent->destinationPending ||
                   (agent->hasDestination && !agent->stopped &&
                    HorizontalDistance(agent->placedAt, agent->destination) <= agent->stoppingDistance)) {
            RequestMove(*agent);
        }
    }
    const float deltaTime = Time::DeltaTime();
    // With time standing still, moved agents have already been placed anew above, but nobody
    // walks.
    if (deltaTime <= 0.0f) {
        return;
    }
    crowd->update(deltaTime, nullptr);
    for (NavMeshAgent* agent : agents) {
        Place(*agent);
    }
}

void Navigation::Place(NavMeshAgent& agent) {
    if (agent.crowdIndex < 0) {
        return;
    }
    const dtCrowdAgent* member = crowd->getAgent(agent.crowdIndex);
    if (member == nullptr || !member->active) {
        return;
    }
    Transform& transform = agent.GetTransform();
    const Vector3 position{member->npos[0], member->npos[1], member->npos[2]};
    agent.velocity = {member->vel[0], member->vel[1], member->vel[2]};
    transform.SetPosition(position);
    // Set together with the transform; otherwise the next Step would take the crowd's own movement
    // for a warp.
    agent.placedAt = position;
    const Vector3 flat{agent.velocity.x, 0.0f, agent.velocity.z};
    // Below 0.1 units per second (0.01 squared) the direction is too unsteady to face. Height is
    // left out so the object does not tilt on slopes.
    if (agent.updateRotation && flat.SqrMagnitude() > 0.01f) {
        const Quaternion facing = Quaternion::LookRotation(flat);
        // The turn is limited per frame: 360 degrees per second over 0.02 seconds allows 7.2
        // degrees.
        transform.SetRotation(
            Quaternion::RotateTowards(transform.Rotation(), facing, agent.angularSpeed * Time::DeltaTime()));
    }
}

} // namespace ruckus
