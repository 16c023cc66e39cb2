#pragma once

#include "platform/core/Event.h"
#include "platform/math/Vector3.h"

#include <memory>
#include <vector>

class dtCrowd;

namespace ruckus {

class NavMesh;
class NavMeshAgent;

/// The navigation of the current engine: the mesh of the loaded map and the crowd of agents that
/// walk it. The map's scene sets the mesh when it loads and drops it when it goes; agents join and
/// leave the crowd as they are enabled and disabled. The crowd moves once per frame, in the
/// animation phase (after Update, where agents get their destinations).
class Navigation {
public:
    Navigation();
    ~Navigation();
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    static Navigation& Current();

    /// The mesh of the loaded map; none until one is set.
    NavMesh* Mesh() const { return mesh.get(); }
    /// Takes the mesh of the loaded map (none drops it); agents walk on the new one from here.
    void SetMesh(std::unique_ptr<NavMesh> newMesh);

    /// Agents in the crowd now.
    int AgentCount() const { return static_cast<int>(agents.size()); }
    /// The most agents that walk at once; more stand still until others leave.
    static constexpr int MaxAgents = 128;

private:
    friend class NavMeshAgent;

    void Join(NavMeshAgent& agent);
    void Leave(NavMeshAgent& agent);
    void AddToCrowd(NavMeshAgent& agent);
    void RemoveFromCrowd(NavMeshAgent& agent);
    /// Hands the agent's destination to the crowd, when it has a place on the mesh.
    void RequestMove(NavMeshAgent& agent);
    bool OnMesh(const NavMeshAgent& agent) const;
    /// The nearest point of the mesh within the crowd's reach; false when there is none.
    bool Snap(Vector3 point, Vector3& onMesh, unsigned int& polygon) const;
    void Step();
    void Place(NavMeshAgent& agent);

    std::unique_ptr<NavMesh> mesh;
    std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd;
    std::vector<NavMeshAgent*> agents;
    Subscription animationPhase;
};

} // namespace ruckus
