/*
 * Resolves slash-separated object names to one object, one level at a time. Each step gathers the
 * candidates of that level and requires exactly one with the wanted name, so duplicate names are
 * an error and not a first match. A null root marks a scene, whose first name is looked up among
 * the root objects.
 */
#include "platform/content/ObjectPaths.h"

#include "platform/core/GameObject.h"

#include <fmt/format.h>

namespace ruckus {

namespace {

// The one object of `candidates` named `name`; null with an error when none or several are.
GameObject* PickByName(const std::vector<GameObject*>& candidates, std::string_view name,
                       std::string_view walked, std::string& error) {
    GameObject* match = nullptr;
    for (GameObject* candidate : candidates) {
        if (candidate->Name() != name) {
            continue;
        }
        if (match != nullptr) {
            // The scan goes on past the first match just to find a second one.
            error = fmt::format("the path is ambiguous: two objects are named \"{}\"{}", name, walked);
            return nullptr;
        }
        match = candidate;
    }
    if (match == nullptr) {
        error = fmt::format("no object \"{}\"{}", name, walked);
    }
    return match;
}

std::vector<GameObject*> ChildrenOf(const GameObject& object) {
    std::vector<GameObject*> children;
    const Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        children.push_back(&transform.GetChild(i)->GetGameObject());
    }
    return children;
}

} // namespace

ObjectPaths ObjectPaths::OfTemplate(GameObject& root) {
    return ObjectPaths(&root, {});
}

ObjectPaths ObjectPaths::OfScene(std::vector<GameObject*> roots) {
    return ObjectPaths(nullptr, std::move(roots));
}

GameObject* ObjectPaths::Find(std::string_view path, std::string& error) const {
    // Only a template has a single root that an empty path can mean.
    if (root != nullptr && path.empty()) {
        return root;
    }
    if (path.empty()) {
        error = "empty path: a scene's references start with a root object's name";
        return nullptr;
    }
    GameObject* at = nullptr;
    size_t start = 0;
    // "Body/Head" has size 9: the first pass takes "Body" and sets start to 5, the second takes
    // "Head" and sets start to 10, which ends the loop. Because of <=, "Body/" still gets a second
    // pass that looks for a child with an empty name.
    while (start <= path.size()) {
        const size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view name = path.substr(start, slash - start);
        // Names the part already resolved, such as under "Body", and stays empty for the first
        // name.
        const std::string walked = start == 0 ? "" : fmt::format(" under \"{}\"", path.substr(0, start - 1));
        const std::vector<GameObject*> candidates = at != nullptr     ? ChildrenOf(*at)
                                                    : root != nullptr ? ChildrenOf(*root)
                                                                      : roots;
        at = PickByName(candidates, name, walked, error);
        if (at == nullptr) {
            return nullptr;
        }
        start = slash + 1;
    }
    return at;
}

} // namespace ruckus
