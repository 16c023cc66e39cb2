/*
 * Sorts the candidates so that siblings needing the same program lie side by side, then turns each
 * such stretch into one merged mesh or passes it on as loose shapes. Each group has an entry, kept
 * between calls, that remembers what its mesh was made from. Refresh compares that with the
 * present shapes and has the mesh rebuilt only after a change.
 */
#include "platform/render/RigidMeshGroups.h"

#include "platform/core/Transform.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>

namespace ruckus {

namespace {

/// Frames in a row a group may change before it is drawn shape by shape.
constexpr int kChangesBeforeLoose = 3;
/// Frames a group may go undrawn before its mesh is let go.
constexpr int kIdleFramesKept = 120;

const Transform* ParentOf(const RigidMeshGroups::Candidate& c) {
    return c.renderer->GetTransform().Parent();
}

} // namespace

void RigidMeshGroups::Build(std::vector<Candidate>& candidates, std::vector<Merged>& merged,
                            std::vector<Candidate>& loose) {
    std::ranges::sort(candidates, [](const Candidate& a, const Candidate& b) {
        const Transform* pa = ParentOf(a);
        const Transform* pb = ParentOf(b);
        // std::less orders unrelated pointers reliably, which a plain < need not.
        return pa != pb ? std::less<const Transform*>()(pa, pb) : a.features < b.features;
    });
    for (auto& [key, entry] : entries) {
        ++entry.idleFrames;
    }
    for (size_t first = 0; first < candidates.size();) {
        const Key key{ParentOf(candidates[first]), candidates[first].features};
        size_t last = first + 1;
        while (last < candidates.size() && ParentOf(candidates[last]) == key.first &&
               candidates[last].features == key.second) {
            ++last;
        }
        // Shapes without a parent share no pose to be drawn at, and a single shape gains nothing
        // from merging.
        if (key.first != nullptr && last - first > 1) {
            Entry& entry = entries[key];
            // Reset even if the group ends up loose, so that its count of changes is not
            // forgotten.
            entry.idleFrames = 0;
            if (Refresh(entry, &candidates[first], &candidates[last - 1] + 1)) {
                // The entry still owns the mesh: the pointer is for use before the next Build.
                merged.push_back({key.first, key.second, entry.mesh.get(), entry.radius});
                first = last;
                continue;
            }
        }
        loose.insert(loose.end(), candidates.begin() + static_cast<std::ptrdiff_t>(first),
                     candidates.begin() + static_cast<std::ptrdiff_t>(last));
        first = last;
    }
    ForgetIdle();
}

bool RigidMeshGroups::Refresh(Entry& entry, const Candidate* first, const Candidate* last) {
    scratch.clear();
    for (const Candidate* c = first; c != last; ++c) {
        const Transform& pose = c->renderer->GetTransform();
        scratch.push_back({c->renderer, c->renderer->shape, c->detail, c->renderer->color,
                           pose.LocalPosition(), pose.LocalRotation(), pose.LocalScale()});
    }
    // Poses are local, so moving the parent leaves the members equal and the mesh in use.
    if (scratch == entry.members) {
        entry.changedFrames = 0;
    } else {
        std::swap(entry.members, scratch);
        entry.mesh.reset();
        // A new group counts as changed too. Three changes in a row are each rebuilt; the fourth
        // makes 4 > 3 and the group goes loose.
        ++entry.changedFrames;
    }
    // Still for a frame again, a group that kept changing is merged anew.
    if (entry.changedFrames > kChangesBeforeLoose) {
        return false;
    }
    if (!entry.mesh) {
        Rebuild(entry);
    }
    return true;
}

void RigidMeshGroups::Rebuild(Entry& entry) {
    MeshData data;
    for (const Member& member : entry.members) {
        data.Append(MeshData::Primitive(member.shape, member.detail),
                    Matrix4x4::TRS(member.position, member.rotation, member.scale), member.color);
    }
    entry.radius = 0.0f;
    for (const Vector3 p : data.positions) {
        // Measured from the parent's origin, not the middle of the shapes: a farthest vertex at
        // (3, 4, 0) gives 5.
        entry.radius = std::max(entry.radius, p.Magnitude());
    }
    entry.mesh = std::make_unique<GlMesh>(data);
}

void RigidMeshGroups::ForgetIdle() {
    std::erase_if(entries, [](const auto& item) { return item.second.idleFrames > kIdleFramesKept; });
}

} // namespace ruckus
