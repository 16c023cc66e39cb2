#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

#include <memory>
#include <type_traits>

namespace ruckus {

namespace detail {

using PlainHook = void (Component::*)();

// Each concept holds when T still has Component's empty hook; a hook that T declares but hides
// from us counts as overridden.
template <class T>
concept InheritsUpdate = requires {
    requires std::is_same_v<decltype(&T::Update), PlainHook>;
};
template <class T>
concept InheritsLateUpdate = requires {
    requires std::is_same_v<decltype(&T::LateUpdate), PlainHook>;
};
template <class T>
concept InheritsFixedUpdate = requires {
    requires std::is_same_v<decltype(&T::FixedUpdate), PlainHook>;
};

template <class T>
constexpr uint32_t FrameHooksOf() {
    return (InheritsUpdate<T> ? 0u : kUpdateHook) | (InheritsLateUpdate<T> ? 0u : kLateUpdateHook) |
           (InheritsFixedUpdate<T> ? 0u : kFixedUpdateHook);
}

} // namespace detail

/// The base of game components: `class Door : public ComponentBase<Door> { ... };`. It copies
/// the component with Door's copy constructor when a template is instantiated (so fields, Refs
/// into the copied tree included, carry over with no code), and tells the engine which per-frame
/// hooks Door overrides so the frame visits only those. Events and Subscriptions in fields start
/// unconnected in a copy. A type that cannot be copied is left out of copies with a log line
/// unless it overrides Clone.
///
/// A component type derived from another game component names that base second, so copies keep
/// the most derived type: `class SniperRifle : public ComponentBase<SniperRifle, BaseWeaponScript>`.
template <class T, class Base = Component>
class ComponentBase : public Base {
public:
    std::unique_ptr<Component> Clone() const override {
        if constexpr (std::is_copy_constructible_v<T>) {
            return std::make_unique<T>(static_cast<const T&>(*this));
        } else {
            return Base::Clone();
        }
    }
    uint32_t FrameHooks() const override { return detail::FrameHooksOf<T>(); }

protected:
    ComponentBase() = default;
    ComponentBase(const ComponentBase&) = default;
};

} // namespace ruckus
