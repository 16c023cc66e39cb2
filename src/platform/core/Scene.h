#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ruckus {

class GameObject;

/// A loaded scene: its name, its position in the scene list and its root objects in order.
class Scene {
public:
    Scene(std::string name, int buildIndex) : name(std::move(name)), buildIndex(buildIndex) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    /// Position in the engine's scene list, -1 if the scene is not listed.
    int BuildIndex() const { return buildIndex; }
    const std::vector<GameObject*>& RootObjects() const { return roots; }
    size_t RootCount() const { return roots.size(); }

private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;

    std::string name;
    int buildIndex;
    std::vector<GameObject*> roots;
};

} // namespace ruckus
