#pragma once

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/render/GlMesh.h"
#include "platform/render/MeshData.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace ruckus {

class MeshRenderer;
class Transform;

/// Merges the plain shapes hanging straight off one object (the parts of a chicken's head, a
/// wing, a leg, a held gun) into one mesh drawn at that object's pose: a software renderer pays
/// the main thread for each draw, and a character is dozens of shapes but only a few joints. A
/// group is rebuilt when one of its shapes changes (a colour, a part switched on or off, a finer
/// cut as it comes nearer); a group that changes frame after frame (a spinning wheel) is drawn
/// shape by shape until it is still again.
class RigidMeshGroups {
public:
    /// One plain opaque shape to draw this frame, at the detail it is seen at, with the program
    /// features it needs.
    struct Candidate {
        const MeshRenderer* renderer = nullptr;
        unsigned features = 0;
        MeshDetail detail = MeshDetail::High;
    };
    /// A merged group, in its parent's space; radius: the sphere round it there.
    struct Merged {
        const Transform* parent = nullptr;
        unsigned features = 0;
        const GlMesh* mesh = nullptr;
        float radius = 0.0f;
    };

    /// Merges the candidates sharing a parent and program (reordering them); those left to draw
    /// alone are added to `loose`.
    void Build(std::vector<Candidate>& candidates, std::vector<Merged>& merged,
               std::vector<Candidate>& loose);

private:
    /// What a shape contributes to its group's mesh: a change rebuilds the group.
    struct Member {
        const MeshRenderer* renderer = nullptr;
        PrimitiveType shape = PrimitiveType::Box;
        MeshDetail detail = MeshDetail::High;
        Color color;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        friend bool operator==(const Member&, const Member&) = default;
    };
    struct Entry {
        std::vector<Member> members;
        std::unique_ptr<GlMesh> mesh;
        float radius = 0.0f;
        int changedFrames = 0;
        int idleFrames = 0;
    };
    using Key = std::pair<const Transform*, unsigned>;

    /// The group's entry brought up to date with these shapes; false when it keeps changing.
    bool Refresh(Entry& entry, const Candidate* first, const Candidate* last);
    void Rebuild(Entry& entry);
    void ForgetIdle();

    std::map<Key, Entry> entries;
    std::vector<Member> scratch;
};

} // namespace ruckus
