#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ruckus {

class GameObject;

/// Finds the objects of one content file by path, as references in the file name them: "Body/Head"
/// goes from a template's root object down by child names ("" is the root itself); in a scene the
/// first name picks one of the root objects.
class ObjectPaths {
public:
    /// The paths of a template file.
    static ObjectPaths OfTemplate(GameObject& root);
    /// The paths of a scene file.
    static ObjectPaths OfScene(std::vector<GameObject*> roots);

    /// The object at path; null, with `error` set, when no object or more than one has that path.
    GameObject* Find(std::string_view path, std::string& error) const;

private:
    ObjectPaths(GameObject* root, std::vector<GameObject*> roots) : root(root), roots(std::move(roots)) {}

    GameObject* root;
    std::vector<GameObject*> roots;
};

} // namespace ruckus
