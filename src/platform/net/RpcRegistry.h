#pragma once

#include "platform/core/Component.h"
#include "platform/net/NetValue.h"
#include "platform/net/Protocol.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

namespace ruckus {

using RpcTarget = wire::RpcTarget;

/// Who may send a remote call; a receiver drops a call from anyone else, with a log line.
enum class RpcSenders : uint8_t {
    /// The client that acts for the object: its owner, or the master client for the room's objects.
    Owner = 1,
    MasterClient = 2,
    AnyMember = 4,
    OwnerOrMaster = Owner | MasterClient,
};

/// What a handler may learn about the call it runs for.
struct RpcInfo {
    /// The actor that sent it, as the server saw it.
    int32_t sender = 0;
};

/// The remote calls of every component type: a call arrives by name on a view id and runs each
/// handler of that name whose argument list matches, on every component of the view's object,
/// disabled or inactive ones too. Each component registers its calls in its own source file:
///
///     const bool registered =
///         RpcRegistry::Add("UpdateHP", &CharacterMotor::UpdateHP, RpcTarget::All, RpcSenders::Owner) &&
///         RpcRegistry::Add("DamageRPC", &CharacterMotor::DamageRPC, RpcTarget::All, RpcSenders::AnyMember);
///
/// Each call goes to one set of clients: a sender is refused any other, and a receiver drops a call
/// that arrives for another (so nobody can, say, have the server replay a hit to every newcomer).
///
/// A handler takes the wire types by value or const reference (int32_t, float, uint8_t,
/// std::string, Vector3, double, bool, Vector2, Quaternion) or enumerations, optionally followed by
/// `const RpcInfo&`. An enumeration travels as its number; the game declares, next to each one it
/// passes, `E EnumFromWire(std::type_identity<E>, int32_t)`, which reads a number it does not
/// know as a safe value.
class RpcRegistry {
public:
    /// The tag of each argument (its NetValue alternative), in order.
    using Signature = std::vector<uint8_t>;

    struct Entry {
        std::string name;
        /// The component type that registered the handler.
        std::type_index component = typeid(Component);
        Signature signature;
        RpcTarget target = RpcTarget::All;
        RpcSenders senders = RpcSenders::Owner;
        /// Whether the component is of the handler's type.
        std::function<bool(Component&)> accepts;
        std::function<void(Component&, const std::vector<NetValue>&, const RpcInfo&)> invoke;
    };

    template <class C, class... P>
    static bool Add(std::string_view name, void (C::*handler)(P...), RpcTarget target, RpcSenders senders);

    /// Every handler registered under `name`.
    static const std::vector<Entry>& Find(std::string_view name);
    /// Whether a call of that name may go to `target`; a name nobody handles may go anywhere, and
    /// its receivers drop it.
    static bool TargetAllowed(std::string_view name, RpcTarget target);
    /// Every registered handler, ordered by name.
    static std::vector<const Entry*> All();
    /// "all", "others", "all buffered", "all via server".
    static std::string_view TargetText(RpcTarget target);
    static Signature SignatureOf(const std::vector<NetValue>& args);
    /// "(float, int)" for log lines.
    static std::string SignatureText(const Signature& signature);

private:
    template <class T>
    static constexpr uint8_t TagOf();
    template <class C, class Tuple, size_t... Index>
    static Entry MakeEntry(std::string_view name, RpcTarget target, RpcSenders senders,
                           std::index_sequence<Index...>,
                           std::function<void(C&, const std::vector<NetValue>&, const RpcInfo&)> call);
    static bool Store(Entry entry);
};

namespace detail {

template <class T, class Variant>
struct VariantIndex;

template <class T, class... A>
struct VariantIndex<T, std::variant<A...>> {
    static constexpr size_t Find() {
        size_t index = 0;
        const bool found = ((std::is_same_v<T, A> ? true : (++index, false)) || ...);
        return found ? index : sizeof...(A);
    }
};

/// The NetValue alternative an argument of type T travels as.
template <class T>
struct WireType {
    using type = T;
};
template <class T>
requires std::is_enum_v<T>
struct WireType<T> {
    using type = EnumValue;
};

/// The handler's argument of type T from its checked value.
template <class T>
decltype(auto) FromArgument(const NetValue& value) {
    if constexpr (std::is_enum_v<T>) {
        return EnumFromWire(std::type_identity<T>{}, std::get<EnumValue>(value).number);
    } else {
        return std::get<T>(value);
    }
}

template <class... P>
struct TakesRpcInfo : std::false_type {};
template <class P>
struct TakesRpcInfo<P> : std::is_same<P, const RpcInfo&> {};
template <class First, class Second, class... Rest>
struct TakesRpcInfo<First, Second, Rest...> : TakesRpcInfo<Second, Rest...> {};

} // namespace detail

template <class T>
constexpr uint8_t RpcRegistry::TagOf() {
    constexpr size_t index =
        detail::VariantIndex<typename detail::WireType<std::remove_cvref_t<T>>::type, NetValue>::Find();
    static_assert(index < std::variant_size_v<NetValue>,
                  "a remote call argument must be int32_t, float, uint8_t, std::string, Vector3, double, "
                  "bool, Vector2, Quaternion or an enumeration");
    return static_cast<uint8_t>(index);
}

template <class C, class Tuple, size_t... Index>
RpcRegistry::Entry
RpcRegistry::MakeEntry(std::string_view name, RpcTarget target, RpcSenders senders,
                       std::index_sequence<Index...>,
                       std::function<void(C&, const std::vector<NetValue>&, const RpcInfo&)> call) {
    Entry entry;
    entry.name = std::string(name);
    entry.component = typeid(C);
    entry.signature = {TagOf<std::tuple_element_t<Index, Tuple>>()...};
    entry.target = target;
    entry.senders = senders;
    entry.accepts = [](Component& component) { return dynamic_cast<C*>(&component) != nullptr; };
    entry.invoke = [call = std::move(call)](Component& component, const std::vector<NetValue>& args,
                                            const RpcInfo& info) {
        call(dynamic_cast<C&>(component), args, info);
    };
    return entry;
}

template <class C, class... P>
bool RpcRegistry::Add(std::string_view name, void (C::*handler)(P...), RpcTarget target, RpcSenders senders) {
    static_assert(std::is_base_of_v<Component, C>, "remote call handlers live on components");
    constexpr bool withInfo = detail::TakesRpcInfo<P...>::value;
    constexpr size_t count = sizeof...(P) - (withInfo ? 1 : 0);
    using Args = std::tuple<std::remove_cvref_t<P>...>;
    const auto call = [handler](C& component, const std::vector<NetValue>& args, const RpcInfo& info) {
        [&]<size_t... Index>(std::index_sequence<Index...>) {
            if constexpr (withInfo) {
                (component.*handler)(detail::FromArgument<std::tuple_element_t<Index, Args>>(args[Index])...,
                                     info);
            } else {
                (component.*handler)(detail::FromArgument<std::tuple_element_t<Index, Args>>(args[Index])...);
            }
        }
        (std::make_index_sequence<count>{});
    };
    return Store(MakeEntry<C, Args>(name, target, senders, std::make_index_sequence<count>{}, call));
}

} // namespace ruckus
