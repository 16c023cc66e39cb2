#pragma once

#include <string>
#include <string_view>

namespace ruckus {

class GameObject;

/// A field that names a template (`{"template": "Characters/Rooster"}` in content). The template
/// is loaded on first use; copies of the holder keep naming the same template.
class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(std::string resourceName) : name(std::move(resourceName)) {}

    /// The full resource name, empty when none is set.
    const std::string& Name() const { return name; }
    bool Empty() const { return name.empty(); }

    /// The template in the current engine; null when none is set or it cannot be loaded.
    GameObject* Get() const;
    explicit operator bool() const { return Get() != nullptr; }

    /// A component of the template's root object.
    template <class T>
    T* GetComponent() const;

    friend bool operator==(const TemplateRef&, const TemplateRef&) = default;

private:
    std::string name;
};

} // namespace ruckus

#include "platform/core/GameObject.h"

namespace ruckus {

template <class T>
T* TemplateRef::GetComponent() const {
    GameObject* root = Get();
    return root != nullptr ? root->GetComponent<T>() : nullptr;
}

} // namespace ruckus
