#pragma once

#include <string>
#include <string_view>

namespace ruckus {

class GameObject;

/// Templates of the current engine by resource name: the path of the template's file below
/// content/templates/ without ".json" ("Characters/Rooster"), or just the file name ("Rooster")
/// when only one template has it. A template is loaded on first use and kept: a live, inactive
/// object tree that game code may read and change, and that Object::Instantiate copies.
class Resources {
public:
    /// The template, or null when there is none by that name or it fails to load (logged once,
    /// with every fault of its file).
    static GameObject* Load(std::string_view name);
    /// A component of the template's root object; null as above or when the root has none.
    template <class T>
    static T* Load(std::string_view name);
    /// Whether a template of that name exists (without loading it).
    static bool Exists(std::string_view name);
    /// The full resource name that name stands for, empty when none or several match.
    static std::string FullName(std::string_view name);
};

} // namespace ruckus

#include "platform/core/GameObject.h"

namespace ruckus {

template <class T>
T* Resources::Load(std::string_view name) {
    GameObject* root = Load(name);
    return root != nullptr ? root->GetComponent<T>() : nullptr;
}

} // namespace ruckus
