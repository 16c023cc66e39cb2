/*
 * Keeps a tree of local poses and derives world poses from it on demand. A local setter stores its
 * value and marks the subtree dirty; a world getter calls UpdateWorld, which refreshes the
 * ancestors first and then this transform. World setters convert into the parent's space and go
 * through the local setters. Detach followed by AttachTo changes the hierarchy and keeps parent,
 * children and the scene's root list in step. A transform must not be clean while an ancestor is
 * dirty, because MarkDirty stops at the first dirty one.
 */
#include "platform/core/Transform.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace ruckus {

namespace {

// A zero scale has no inverse; answering 0 flattens that axis instead of spreading infinities or
// NaN through the pose.
float SafeInverse(float value) {
    return value == 0.0f ? 0.0f : 1.0f / value;
}

// With scale (2, 1, 0) the vector (4, 4, 4) becomes (2, 4, 0).
Vector3 InverseScale(Vector3 v, Vector3 scale) {
    return {v.x * SafeInverse(scale.x), v.y * SafeInverse(scale.y), v.z * SafeInverse(scale.z)};
}

} // namespace

// The links and the world cache keep their default initializers, so a copy starts without parent
// or children and dirty, and its first world read computes the pose.
Transform::Transform(const Transform& other)
    : Component(other), localPosition(other.localPosition), localRotation(other.localRotation),
      localScale(other.localScale) {}

std::unique_ptr<Component> Transform::Clone() const {
    return std::make_unique<Transform>(*this);
}

void Transform::MarkDirty() {
    // A dirty transform's whole tree is dirty already.
    if (worldDirty) {
        return;
    }
    worldDirty = true;
    // Counts changes from clean to dirty, not setter calls: three moves of a clean transform with
    // no world read in between add 1. Reading a world value cleans the transform, so the next
    // change is counted again.
    ++worldVersion;
    for (Transform* child : children) {
        child->MarkDirty();
    }
}

void Transform::UpdateWorld() const {
    if (!worldDirty) {
        return;
    }
    if (parent == nullptr) {
        worldPosition = localPosition;
        worldRotation = localRotation;
        worldScale = localScale;
    } else {
        // The parent must be current before its world values are used. This also leaves the
        // ancestors clean, as the early return in MarkDirty needs.
        parent->UpdateWorld();
        // The offset is scaled, turned, then moved: under an unrotated parent at (10, 0, 0) with
        // scale 2, local (1, 0, 0) lands at (12, 0, 0).
        worldPosition =
            parent->worldPosition + parent->worldRotation * Vector3::Scale(parent->worldScale, localPosition);
        // Normalizing at each level keeps rounding errors from growing down a deep chain.
        worldRotation = (parent->worldRotation * localRotation).Normalized();
        worldScale = Vector3::Scale(parent->worldScale, localScale);
    }
    worldDirty = false;
}

Vector3 Transform::Position() const {
    UpdateWorld();
    return worldPosition;
}

// For a root, world and local position are the same. Under a parent scaled by 0 on an axis, the
// local value on that axis becomes 0.
void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const {
    UpdateWorld();
    return worldRotation;
}

void Transform::SetRotation(Quaternion rotation) {
    // World rotation is parent times local, so the parent's inverse has to stand on the left.
    SetLocalRotation(parent != nullptr ? Quaternion::Inverse(parent->Rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::SetLocalPosition(Vector3 position) {
    localPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    localRotation = rotation.Normalized();
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 scale) {
    localScale = scale;
    MarkDirty();
}

Vector3 Transform::LossyScale() const {
    UpdateWorld();
    return worldScale;
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    const Vector3 direction = worldPoint - Position();
    // The limit applies to the squared length, so a point nearer than 1e-6 units counts as here;
    // it gives no usable direction.
    if (direction.SqrMagnitude() < 1e-12f) {
        return;
    }
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    Turn(Quaternion::Euler(eulerDegrees), relativeTo);
}

void Transform::Rotate(Vector3 axis, float angleDegrees, Space relativeTo) {
    Turn(Quaternion::AngleAxis(angleDegrees, axis), relativeTo);
}

// The side of the product picks the axes: a turn on the right acts about the local axes, one on
// the left about the world axes.
void Transform::Turn(Quaternion turn, Space relativeTo) {
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation * turn);
    } else {
        SetRotation(turn * Rotation());
    }
}

void Transform::RotateAround(Vector3 worldPoint, Vector3 axis, float angleDegrees) {
    const Quaternion turn = Quaternion::AngleAxis(angleDegrees, axis);
    // Only the offset from the pivot is turned: (3, 0, 0) turned 180 degrees about the y axis
    // through (1, 0, 0) goes to (-1, 0, 0).
    SetPosition(worldPoint + turn * (Position() - worldPoint));
    // Moving leaves the world rotation as it was, so Rotation() still gives the value from before
    // the turn.
    SetRotation(turn * Rotation());
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    // Self turns the translation but does not scale it, so a step of length 1 stays one world unit
    // long at any scale.
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

Vector3 Transform::TransformPoint(Vector3 localPoint) const {
    UpdateWorld();
    return worldPosition + worldRotation * Vector3::Scale(worldScale, localPoint);
}

Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
    UpdateWorld();
    // Undoes TransformPoint in reverse order: translation, rotation, then scale.
    return InverseScale(Quaternion::Inverse(worldRotation) * (worldPoint - worldPosition), worldScale);
}

Vector3 Transform::InverseTransformDirection(Vector3 worldDirection) const {
    return Quaternion::Inverse(Rotation()) * worldDirection;
}

Vector3 Transform::TransformVector(Vector3 localVector) const {
    UpdateWorld();
    return worldRotation * Vector3::Scale(worldScale, localVector);
}

Vector3 Transform::InverseTransformVector(Vector3 worldVector) const {
    UpdateWorld();
    return InverseScale(Quaternion::Inverse(worldRotation) * worldVector, worldScale);
}

// Only unlinks; the cached world pose is left alone. SetParent and SetSiblingIndex follow it with
// AttachTo, which links again and marks the pose dirty.
void Transform::Detach() {
    if (parent != nullptr) {
        std::erase(parent->children, this);
        parent = nullptr;
    } else if (Scene* scene = GetGameObject().scene; scene != nullptr) {
        // Searched from the back: a root that is reparented was usually just created.
        auto& roots = scene->roots;
        const auto found = std::find(roots.rbegin(), roots.rend(), &GetGameObject());
        if (found != roots.rend()) {
            // A reverse iterator's base() is one element past the one it refers to, so it is
            // advanced first. With three roots and a match on the last, found.base() is end()
            // while this gives index 2.
            roots.erase(std::next(found).base());
        }
    }
}

// Expects the transform to be unlinked already; otherwise it would end up in two lists, or twice
// in one.
void Transform::AttachTo(Transform* newParent, int siblingIndex) {
    parent = newParent;
    GameObject& object = GetGameObject();
    if (newParent != nullptr) {
        auto& list = newParent->children;
        // The index is clamped to the list without this transform, so a negative one means first
        // and a too large one means last.
        list.insert(list.begin() + std::clamp<long>(siblingIndex, 0, static_cast<long>(list.size())), this);
    } else if (object.scene != nullptr) {
        auto& list = object.scene->roots;
        list.insert(list.begin() + std::clamp<long>(siblingIndex, 0, static_cast<long>(list.size())),
                    &object);
    }
    object.InheritFromParent();
    // MarkDirty returns at once on a dirty transform, so the flag is cleared first. That way the
    // new parent always raises worldVersion and reaches the children.
    worldDirty = false;
    MarkDirty();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) {
        return;
    }
    GameObject& object = GetGameObject();
    if (object.dead) {
        Log::Error("core", "'{}' is being destroyed and cannot change its parent", object.Name());
        return;
    }
    // A loop in the parent chain would keep walks such as Root and UpdateWorld from ending.
    if (newParent != nullptr && (newParent == this || newParent->IsChildOf(*this))) {
        Log::Error("core", "'{}' cannot become a child of '{}', which is inside its own tree", object.Name(),
                   newParent->Name());
        return;
    }
    if (newParent != nullptr &&
        (&newParent->GetGameObject().GetEngine() != &object.GetEngine() || newParent->GetGameObject().dead)) {
        Log::Error("core", "'{}' cannot become a child of '{}' (another engine's or a destroyed object)",
                   object.Name(), newParent->Name());
        return;
    }
    // Read before Detach, while the old parent still takes part in the world values.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = LossyScale();
    Detach();
    AttachTo(newParent, std::numeric_limits<int>::max());
    if (worldPositionStays) {
        const Vector3 parentScale = newParent != nullptr ? newParent->LossyScale() : Vector3::One;
        // Needs no MarkDirty of its own, as AttachTo left this transform dirty. A world scale of 3
        // under a parent scale of 2 gives a local 1.5.
        localScale = InverseScale(scale, parentScale);
        SetPositionAndRotation(position, rotation);
    }
    // Comes last, when the links and the pose have their final values.
    object.GetEngine().SyncActivation(object);
}

Transform& Transform::Root() {
    Transform* at = this;
    while (at->parent != nullptr) {
        at = at->parent;
    }
    return *at;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        Log::Error("core", "'{}' has no child {} (it has {})", Name(), index, ChildCount());
        return nullptr;
    }
    return children[static_cast<size_t>(index)];
}

// Takes one name per call and recurses with the rest: "Body/Head" looks for "Body" here and "Head"
// below it. Among siblings of the same name only the first is followed, even if the rest of the
// path exists only under another.
Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (Transform* child : children) {
        if (child->Name() == first) {
            return slash == std::string_view::npos ? child : child->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

// The walk starts at this transform, so it counts as a child of itself; SetParent's check for
// loops includes that case.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at != nullptr; at = at->parent) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    const GameObject& object = GetGameObject();
    if (parent != nullptr) {
        return static_cast<int>(std::find(parent->children.begin(), parent->children.end(), this) -
                                parent->children.begin());
    }
    // A root outside a scene has no list to be counted in and reports 0.
    if (object.scene == nullptr) {
        return 0;
    }
    const auto& roots = object.scene->roots;
    return static_cast<int>(std::find(roots.begin(), roots.end(), &object) - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (GetGameObject().dead) {
        return;
    }
    // Detach sets parent to null, so it is saved for linking again. The index counts places after
    // removal: moving the first of three to index 2 puts it last.
    Transform* const keptParent = parent;
    Detach();
    AttachTo(keptParent, index);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}

} // namespace ruckus
