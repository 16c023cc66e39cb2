#pragma once

#include "platform/core/CloneContext.h"
#include "platform/core/Object.h"

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace ruckus {

/// A weak reference to a GameObject or Component (T may also be an interface that components
/// implement). It reads as null once the object has been destroyed, so code that keeps Ref<>
/// across frames never touches a dead object:
///
///     Ref<CharacterMotor> target = hit.GetComponent<CharacterMotor>();
///     ...
///     if (target) { target->ApplyDamage(10, fromWhom); }
///
/// When a template is instantiated, references between objects of the copied tree are redirected
/// to the copies.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : life(LifetimeOf(object)) {}
    Ref(T& object) : life(LifetimeOf(&object)) {}
    template <class U>
    requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>) Ref(const Ref<U>& other)
        : life(detail::CloneContext::Remap(other.life)) {}

    Ref(const Ref& other) : life(detail::CloneContext::Remap(other.life)) {}
    Ref& operator=(const Ref& other) {
        life = detail::CloneContext::Remap(other.life);
        return *this;
    }
    Ref(Ref&&) noexcept = default;
    Ref& operator=(Ref&&) noexcept = default;

    /// The object, or null when none was set or it has been destroyed.
    T* Get() const {
        if (life == nullptr || life->object == nullptr) {
            return nullptr;
        }
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(life->object);
        } else {
            return dynamic_cast<T*>(life->object);
        }
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        T* object = Get();
        assert(object != nullptr && "dereferencing a null or destroyed Ref");
        return object;
    }
    T& operator*() const { return *operator->(); }
    void Reset() { life.reset(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    template <class U>
    friend class Ref;

    static std::shared_ptr<detail::Lifetime> LifetimeOf(T* object) {
        if (object == nullptr) {
            return nullptr;
        }
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<const Object*>(object)->lifetime;
        } else {
            const auto* base = dynamic_cast<const Object*>(object);
            return base != nullptr ? base->lifetime : nullptr;
        }
    }

    std::shared_ptr<detail::Lifetime> life;
};

} // namespace ruckus
