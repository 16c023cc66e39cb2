#pragma once

#include "platform/content/EnumRegistry.h"
#include "platform/content/MethodArg.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace ruckus {

/// The kinds of parameter a method invoked by name may take.
enum class MethodParam { None, Bool, Int, Float, String, Enum };

/// One method of a component type that bindings and animation events may call by name, with
/// its parameter type erased. `owner` is a pointer to the exact registered component type.
struct MethodInfo {
    std::string name;
    MethodParam param = MethodParam::None;
    std::optional<std::type_index> enumType;
    /// Calls the method; false (and no call) when the argument does not fit the parameter.
    std::function<bool(void* owner, const MethodArg& arg)> invoke;

    /// Whether a constant stored in content fits the parameter: a method without a parameter
    /// takes no constant; a missing constant passes the parameter's default.
    bool AcceptsConstant(const MethodArg& arg) const;
    /// "int", "a GameMode", ... for messages.
    std::string ParamDescription() const;
};

/// Converts method arguments to a parameter type; empty when they do not fit.
template <class P>
struct MethodArgAs;

template <>
struct MethodArgAs<bool> {
    static constexpr MethodParam param = MethodParam::Bool;
    static std::optional<bool> From(const MethodArg& arg) {
        if (std::holds_alternative<std::monostate>(arg)) {
            return false;
        }
        return std::holds_alternative<bool>(arg) ? std::optional(std::get<bool>(arg)) : std::nullopt;
    }
};

template <>
struct MethodArgAs<int> {
    static constexpr MethodParam param = MethodParam::Int;
    static std::optional<int> From(const MethodArg& arg) {
        if (std::holds_alternative<std::monostate>(arg)) {
            return 0;
        }
        return std::holds_alternative<int>(arg) ? std::optional(std::get<int>(arg)) : std::nullopt;
    }
};

template <>
struct MethodArgAs<float> {
    static constexpr MethodParam param = MethodParam::Float;
    static std::optional<float> From(const MethodArg& arg) {
        if (std::holds_alternative<std::monostate>(arg)) {
            return 0.0f;
        }
        if (std::holds_alternative<int>(arg)) {
            return static_cast<float>(std::get<int>(arg));
        }
        return std::holds_alternative<float>(arg) ? std::optional(std::get<float>(arg)) : std::nullopt;
    }
};

template <>
struct MethodArgAs<std::string> {
    static constexpr MethodParam param = MethodParam::String;
    static std::optional<std::string> From(const MethodArg& arg) {
        if (std::holds_alternative<std::monostate>(arg)) {
            return std::string();
        }
        return std::holds_alternative<std::string>(arg) ? std::optional(std::get<std::string>(arg))
                                                        : std::nullopt;
    }
};

/// Enum parameters take the value's number or its name (`ProductMode` tabs pass "Hats" or 2).
template <class E>
requires std::is_enum_v<E>
struct MethodArgAs<E> {
    static constexpr MethodParam param = MethodParam::Enum;
    static std::optional<E> From(const MethodArg& arg) {
        const EnumInfo* info = EnumRegistry::Find(typeid(E));
        if (std::holds_alternative<std::monostate>(arg)) {
            return E{};
        }
        if (info != nullptr && std::holds_alternative<int>(arg) &&
            info->NameOf(std::get<int>(arg)) != nullptr) {
            return static_cast<E>(std::get<int>(arg));
        }
        if (info != nullptr && std::holds_alternative<std::string>(arg)) {
            if (const auto value = info->ValueOf(std::get<std::string>(arg))) {
                return static_cast<E>(*value);
            }
        }
        return std::nullopt;
    }
};

/// A method named for bindings, before it is bound to the component type that registers it.
template <class C, class... P>
struct MethodSpec {
    std::string_view name;
    void (C::*method)(P...);
};

/// Names a method for bindings and animation events: `Method("OnShopBtnClick", &Shop::OnShopBtnClick)`.
/// It takes no parameter or one bool, int, float, text or enum parameter (by value or const&).
template <class C, class... P>
constexpr MethodSpec<C, P...> Method(std::string_view name, void (C::*method)(P...)) {
    static_assert(sizeof...(P) <= 1, "methods invoked by name take at most one argument");
    return {name, method};
}

/// A method of owner type T; converts from any MethodSpec of T or of one of T's bases.
template <class T>
class MethodOf {
public:
    template <class C, class... P>
    requires std::is_base_of_v<C, T> MethodOf(MethodSpec<C, P...> spec)
        : info(Make(spec.name, static_cast<void (T::*)(P...)>(spec.method))) {}

    const MethodInfo& Info() const { return info; }

private:
    static MethodInfo Make(std::string_view name, void (T::*method)()) {
        return {std::string(name), MethodParam::None, std::nullopt, [method](void* owner, const MethodArg&) {
                    (static_cast<T*>(owner)->*method)();
                    return true;
                }};
    }

    template <class P>
    static MethodInfo Make(std::string_view name, void (T::*method)(P)) {
        using Value = std::remove_cvref_t<P>;
        MethodInfo info{std::string(name), MethodArgAs<Value>::param, std::nullopt,
                        [method](void* owner, const MethodArg& arg) {
                            auto value = MethodArgAs<Value>::From(arg);
                            if (!value) {
                                return false;
                            }
                            (static_cast<T*>(owner)->*method)(*value);
                            return true;
                        }};
        if constexpr (std::is_enum_v<Value>) {
            info.enumType = typeid(Value);
        }
        return info;
    }

    MethodInfo info;
};

} // namespace ruckus
