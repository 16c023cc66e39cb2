#pragma once

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Field.h"
#include "platform/content/MethodInfo.h"
#include "platform/core/GameObject.h"

#include <concepts>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace ruckus {

/// Registers a component type for content, from a static object in the component's own source
/// file (every object file is linked, so the registrar runs before main):
///
///     static const ComponentType<ShopWindow> type{
///         "ShopWindow",
///         {Field("buyButton", &ShopWindow::buyButton), Field("prices", &ShopWindow::prices)},
///         {Method("OnShopBtnClick", &ShopWindow::OnShopBtnClick), Method("OnTab", &ShopWindow::OnTab)}};
///
/// A type that keeps its fields private registers through a static member instead, whose
/// initializer may name them: `static const ComponentType<Slider> contentType;` in the class and
/// `const ComponentType<Slider> Slider::contentType{"Slider", {Field("value", &Slider::value)}};`.
/// Fields and methods of a base class may be listed too. Member types are checked at compile time.
/// A public `void OnValidate()` of the type runs after content has set the fields of a component
/// (references are not resolved yet), to bring the values within the type's rules.
template <class T>
class ComponentType {
public:
    ComponentType(std::string_view name, std::initializer_list<FieldOf<T>> fields = {},
                  std::initializer_list<MethodOf<T>> methods = {})
        : ComponentType(name, std::vector<FieldOf<T>>(fields), methods) {}
    /// For a field list put together in code (a base type's fields and a derived type's own).
    ComponentType(std::string_view name, const std::vector<FieldOf<T>>& fields,
                  std::initializer_list<MethodOf<T>> methods = {})
        : ComponentType(name, fields, std::vector<MethodOf<T>>(methods)) {}
    /// With a method list put together in code too.
    ComponentType(std::string_view name, const std::vector<FieldOf<T>>& fields,
                  const std::vector<MethodOf<T>>& methods) {
        static_assert(std::derived_from<T, Component>, "ComponentType registers component types");
        ComponentInfo info{std::string(name), typeid(T), MakeFieldSet<T>(fields), {}, {}, {}, {}, {}};
        for (const auto& method : methods) {
            info.methods.push_back(method.Info());
        }
        if constexpr (std::is_default_constructible_v<T>) {
            info.add = [](GameObject& object) -> Component& { return object.AddComponent<T>(); };
        }
        info.find = [](const GameObject& object) -> Component* { return object.GetComponent<T>(); };
        info.owner = [](Component& component) -> void* { return static_cast<T*>(&component); };
        if constexpr (requires(T & component) { component.OnValidate(); }) {
            info.validate = [](Component& component) { static_cast<T&>(component).OnValidate(); };
        }
        ComponentRegistry::Add(std::move(info));
    }
};

} // namespace ruckus
