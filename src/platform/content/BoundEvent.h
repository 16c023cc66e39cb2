#pragma once

#include "platform/content/EventBinding.h"
#include "platform/content/MethodArg.h"
#include "platform/core/Event.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ruckus {

/// A widget notification with two kinds of receivers: bindings stored in content (called first,
/// in content order) and listeners added by code (called after, in the order added). A copy (a
/// template instance) takes the bindings, pointed at the copy's own objects, but no listeners.
///
///     Subscription onBuy = buyButton->onClick.AddListener([this] { Buy(); });
template <class... Args>
class BoundEvent {
    static_assert(sizeof...(Args) <= 1, "widget events pass at most one value");

public:
    BoundEvent() = default;
    BoundEvent(const BoundEvent& other) : bindings(other.bindings) {}
    BoundEvent& operator=(const BoundEvent& other) {
        bindings = other.bindings;
        return *this;
    }

    /// Keep the subscription for as long as the listener may run.
    [[nodiscard]] Subscription AddListener(std::function<void(Args...)> listener) {
        return listeners.Add(std::move(listener));
    }
    /// Drops the listeners added by code; the content bindings stay.
    void RemoveAllListeners() { listeners.Clear(); }
    size_t ListenerCount() const { return listeners.Count(); }

    void Invoke(Args... args) const {
        // Copied: a bound method may change this event's bindings (a row rebuilding its buttons).
        const std::vector<EventBinding> calls = bindings;
        for (const auto& binding : calls) {
            binding.Invoke(EventValue(args...));
        }
        listeners.Raise(args...);
    }

    std::vector<EventBinding> bindings;

private:
    static MethodArg EventValue() { return {}; }
    template <class A>
    static MethodArg EventValue(const A& value) {
        if constexpr (std::is_same_v<A, bool> || std::is_same_v<A, int> || std::is_same_v<A, float>) {
            return value;
        } else if constexpr (std::is_convertible_v<const A&, std::string_view>) {
            return std::string(std::string_view(value));
        } else {
            return {};
        }
    }

    Event<Args...> listeners;
};

} // namespace ruckus
