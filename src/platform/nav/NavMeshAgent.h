#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/math/Vector3.h"

namespace ruckus {

template <class T>
class ComponentType;

/// Walks its object over the navigation mesh of the loaded map (Navigation): given a destination
/// it finds the way, follows it at its speed, steers round the other agents and never leaves the
/// mesh. The agents move in one step of the frame, after Update, and place their objects' transforms
/// there; a transform moved by anything else takes its agent along (a warp).
///
/// While no mesh is loaded, or its object stands off the mesh, an agent stays where it is.
class NavMeshAgent : public ComponentBase<NavMeshAgent> {
public:
    NavMeshAgent() = default;
    /// Copies the settings; the copy walks nowhere yet.
    NavMeshAgent(const NavMeshAgent& other);
    NavMeshAgent& operator=(const NavMeshAgent&) = delete;

    /// Top speed (units per second) and how fast it gets there (units per second squared).
    float speed = 3.5f;
    float acceleration = 8.0f;
    /// How fast the object turns to face where it walks (degrees per second).
    float angularSpeed = 360.0f;
    /// Stops this far from the destination.
    float stoppingDistance = 0.0f;
    /// The agent's size among the others.
    float radius = 0.5f;
    float height = 2.0f;
    /// Turn the object to face where it walks.
    bool updateRotation = true;

    void OnValidate();
    void OnEnable() override;
    void OnDisable() override;

    /// Sets where to walk; false when there is no mesh or no point of it near the destination
    /// (the agent then stands).
    bool SetDestination(Vector3 target);
    /// Forgets the destination and stands.
    void ResetPath();
    /// A stopped agent stands but keeps its destination for when it goes on.
    bool IsStopped() const { return stopped; }
    void SetStopped(bool value);
    /// Puts the agent (and its object) at a point of the mesh at once; false when none is near.
    bool Warp(Vector3 position);

    /// Whether the agent stands on the mesh and walks with the others.
    bool IsOnNavMesh() const;
    bool HasPath() const { return hasDestination; }
    Vector3 Destination() const { return destination; }
    Vector3 Velocity() const { return velocity; }
    /// Straight-line distance left to the destination; 0 without one.
    float RemainingDistance() const;

private:
    friend class Navigation;

    /// Whether a destination request still waits for a mesh or a place on it.
    bool destinationPending = false;
    bool hasDestination = false;
    bool stopped = false;
    Vector3 destination;
    Vector3 velocity;
    /// The agent's slot in the crowd; -1 while it has none.
    int crowdIndex = -1;
    /// Where the crowd last put the object, to notice moves by anyone else.
    Vector3 placedAt;

    static const ComponentType<NavMeshAgent> contentType;
};

} // namespace ruckus
