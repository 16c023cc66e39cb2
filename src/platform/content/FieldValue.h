/*
 * Turns JSON into typed C++ values, with the reader picked at compile time by the member's type.
 * Lists and records call the readers of their parts, so nested content is handled by recursion,
 * and each fault is recorded in the ReadContext at the path reached so far. Object references are
 * only queued while reading and are filled in by deferred steps that hold the address of the
 * value. Values read here must therefore stay where they are until those steps have run.
 */
#pragma once

#include "platform/content/BoundEvent.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EnumRegistry.h"
#include "platform/content/EventBinding.h"
#include "platform/content/FieldInfo.h"
#include "platform/content/ObjectPaths.h"
#include "platform/content/ReadContext.h"
#include "platform/content/RecordRegistry.h"
#include "platform/content/TemplateRef.h"
#include "platform/content/TypeNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ruckus {

/// How content reads one C++ value type: `Read` fills a value from JSON (reporting errors in
/// the context), `Needs` lists the enum and record types it relies on. The primary template handles
/// registered plain records; the specialisations below cover every other supported member type.
template <class T>
struct FieldValue {
    // A member type with no specialisation ends up here, so an unsupported one such as a raw
    // pointer stops the build instead of failing while content loads.
    static_assert(std::is_class_v<T> && std::is_default_constructible_v<T>,
                  "content fields hold bool, numbers, text, enums, math types, references, lists or records");
    static void Read(const nlohmann::json& value, T& out, ReadContext& context) {
        const RecordInfo* record = RecordRegistry::Find(typeid(T));
        if (record == nullptr) {
            context.Error("record type {} is not registered for content", TypeNames::Of(typeid(T)));
            return;
        }
        // Goes back into FieldSet::Read, which calls the FieldValue of each member. Members the
        // JSON does not mention keep their values.
        record->fields.Read(&out, value, context, record->name);
    }
    // Notes the type on the field, so that a record used by content but never registered can be
    // found without reading a file.
    static void Needs(FieldInfo& field) { field.recordTypes.emplace_back(typeid(T)); }
};

/// Base of value types that need no registration.
struct PlainFieldValue {
    static void Needs(FieldInfo&) {}
};

// Strict on purpose of form: the numbers 0 and 1 are not taken as false and true.
template <>
struct FieldValue<bool> : PlainFieldValue {
    static void Read(const nlohmann::json& value, bool& out, ReadContext& context) {
        if (!value.is_boolean()) {
            context.Error("expected true or false");
            return;
        }
        out = value.get<bool>();
    }
};

// Whole numbers are accepted in either JSON form, so 3.0 reads as 3 while 3.5 is an error. The
// target type sets the range: 300 is refused for a uint8_t, and so is -1.
template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct FieldValue<T> : PlainFieldValue {
    static void Read(const nlohmann::json& value, T& out, ReadContext& context) {
        constexpr auto low = static_cast<double>(std::numeric_limits<T>::min());
        constexpr auto high = static_cast<double>(std::numeric_limits<T>::max());
        // The NaN only fills in for a value that is not a number; the is_number test below reports
        // that case.
        const double number = value.is_number() ? value.get<double>() : std::nan("");
        if (!value.is_number() || number != std::floor(number)) {
            context.Error("expected a whole number");
        } else if (number < low || number > high) {
            context.Error("expected a whole number from {} to {}", std::numeric_limits<T>::min(),
                          std::numeric_limits<T>::max());
        } else {
            // Integers are taken from their own 64-bit form and not from the double, which is
            // exact only up to 2^53: 9007199254740993 would come out as 9007199254740992.
            out = value.is_number_float()      ? static_cast<T>(number)
                  : value.is_number_unsigned() ? static_cast<T>(value.get<uint64_t>())
                                               : static_cast<T>(value.get<int64_t>());
        }
    }
};

template <class T>
requires std::is_floating_point_v<T>
struct FieldValue<T> : PlainFieldValue {
    static void Read(const nlohmann::json& value, T& out, ReadContext& context) {
        if (!value.is_number()) {
            context.Error("expected a number");
            return;
        }
        const auto number = static_cast<T>(value.get<double>());
        // Tested after the conversion to T, because 1e39 fits a double but is infinite as a float.
        if (!std::isfinite(number)) {
            context.Error("number out of range");
            return;
        }
        out = number;
    }
};

template <>
struct FieldValue<std::string> : PlainFieldValue {
    static void Read(const nlohmann::json& value, std::string& out, ReadContext& context) {
        if (!value.is_string()) {
            context.Error("expected a text");
            return;
        }
        out = value.get<std::string>();
    }
};

/// Enums: a value name as text ("TeamFight") or the value's number.
template <class T>
requires std::is_enum_v<T>
struct FieldValue<T> : PlainFieldValue {
    // On any fault `out` keeps its old value, so an enum member never receives a number that has
    // no registered name.
    static void Read(const nlohmann::json& value, T& out, ReadContext& context) {
        const EnumInfo* info = EnumRegistry::Find(typeid(T));
        if (info == nullptr) {
            context.Error("enum type {} is not registered for content", TypeNames::Of(typeid(T)));
            return;
        }
        if (value.is_string()) {
            if (const auto number = info->ValueOf(value.get<std::string>())) {
                out = static_cast<T>(*number);
            } else {
                context.Error("{} has no value \"{}\" (expected one of {})", info->name,
                              value.get<std::string>(), ValueNames(*info));
            }
        } else if (value.is_number_integer() && info->NameOf(value.get<int64_t>()) != nullptr) {
            // NameOf is used only to check that the number belongs to a registered value.
            out = static_cast<T>(value.get<int64_t>());
        } else {
            context.Error("expected a {} value: one of {} or its number", info->name, ValueNames(*info));
        }
    }
    static void Needs(FieldInfo& field) { field.enumTypes.emplace_back(typeid(T)); }

private:
    // Joins the names in registration order for error messages, such as "None, Red, Blue".
    static std::string ValueNames(const EnumInfo& info) {
        std::string names;
        for (const auto& [name, number] : info.values) {
            names += names.empty() ? name : ", " + name;
        }
        return names;
    }
};

/// Lists: a JSON array of the element's form.
template <class E>
struct FieldValue<std::vector<E>> {
    // The new list replaces the old one completely. An element that fails to read stays in its
    // place with its default value, so the positions of the others do not shift.
    static void Read(const nlohmann::json& value, std::vector<E>& out, ReadContext& context) {
        if (!value.is_array()) {
            context.Error("expected a list");
            return;
        }
        // Elements are read in place: a reference inside one is resolved later through its address.
        out.assign(value.size(), E{});
        for (size_t i = 0; i < value.size(); ++i) {
            const auto scope = context.Enter(i);
            // std::vector<bool> packs its elements and cannot give a bool& to read into, so each
            // one goes through a local.
            if constexpr (std::is_same_v<E, bool>) {
                bool element = false;
                FieldValue<bool>::Read(value[i], element, context);
                out[i] = element;
            } else {
                FieldValue<E>::Read(value[i], out[i], context);
            }
        }
    }
    // Passed on to the element type, so a list of enums still lists the enum as needed.
    static void Needs(FieldInfo& field) { FieldValue<E>::Needs(field); }
};

/// Reads `count` numbers from a JSON array of exactly that length.
bool ReadNumbers(const nlohmann::json& value, float* out, size_t count, ReadContext& context,
                 std::string_view form);

template <>
struct FieldValue<Vector2> : PlainFieldValue {
    static void Read(const nlohmann::json& value, Vector2& out, ReadContext& context) {
        float xy[2];
        // The array is filled only when ReadNumbers succeeds, so a failed read must leave `out`
        // alone.
        if (ReadNumbers(value, xy, 2, context, "[x, y]")) {
            out = {xy[0], xy[1]};
        }
    }
};

template <>
struct FieldValue<Vector3> : PlainFieldValue {
    static void Read(const nlohmann::json& value, Vector3& out, ReadContext& context) {
        float xyz[3];
        if (ReadNumbers(value, xyz, 3, context, "[x, y, z]")) {
            out = {xyz[0], xyz[1], xyz[2]};
        }
    }
};

/// Rotations are written as Euler angles in degrees.
template <>
struct FieldValue<Quaternion> : PlainFieldValue {
    // The JSON holds three angles and never the four quaternion components; an array of four
    // numbers is an error.
    static void Read(const nlohmann::json& value, Quaternion& out, ReadContext& context) {
        float euler[3];
        if (ReadNumbers(value, euler, 3, context, "Euler angles [x, y, z] in degrees")) {
            out = Quaternion::Euler(euler[0], euler[1], euler[2]);
        }
    }
};

/// Colours: [r, g, b] or [r, g, b, a] with channels in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldValue<Color> : PlainFieldValue {
    static void Read(const nlohmann::json& value, Color& out, ReadContext& context);
};

/// The one object a {"ref": path} value names, or null with the error recorded.
GameObject* ResolveObjectRef(const nlohmann::json& value, ReadContext& context);

/// References to objects of the same file, {"ref": "Body/Head"}, or to a component on one,
/// {"ref": "Body/Head", "component": "BodyPartDmgReceiver"}; null is an empty reference. They are
/// resolved once the whole file is built.
template <class T>
struct FieldValue<Ref<T>> : PlainFieldValue {
    static void Read(const nlohmann::json& value, Ref<T>& out, ReadContext& context) {
        // Cleared first, so a reference that is null, malformed or broken ends up empty and does
        // not keep an earlier object.
        out.Reset();
        if (value.is_null()) {
            return;
        }
        if (!value.is_object() || !value.contains("ref") || !value["ref"].is_string()) {
            context.Error("expected a reference {{\"ref\": \"path/to/object\"}} or null");
            return;
        }
        // Catches a misspelt "component", which would otherwise be ignored and bind by the field's
        // type alone.
        for (const auto& [key, member] : value.items()) {
            if (key != "ref" && key != "component") {
                context.Error("a reference has no \"{}\" (only \"ref\" and \"component\")", key);
                return;
            }
        }
        Ref<T>* slot = &out;
        // The JSON is copied into the step, but the reference is held by address. The object or
        // list that contains `out` must not move or be resized before the step runs.
        context.Defer([slot, value](ReadContext& later) {
            if (GameObject* object = ResolveObjectRef(value, later)) {
                Bind(*object, value, *slot, later);
            }
        });
    }

private:
    // Picks what the reference points to once its object is known: the object itself, the
    // component named in the JSON, or the one GetComponent finds for T. On a fault the slot stays
    // empty.
    static void Bind(GameObject& object, const nlohmann::json& value, Ref<T>& slot, ReadContext& context) {
        if constexpr (std::is_same_v<T, GameObject>) {
            if (value.contains("component")) {
                context.Error("a scene-object reference names no component");
                return;
            }
            slot = Ref<GameObject>(object);
        } else {
            Component* component = nullptr;
            if (value.contains("component")) {
                component = Named(object, value["component"], context);
                if (component == nullptr) {
                    return;
                }
            } else {
                component = object.GetComponent<T>();
            }
            // A named component is found by its registered name alone, so it can exist and still
            // not be a T. The message then ends in "of that type", which sets this case apart from
            // a missing component.
            T* typed = component != nullptr ? dynamic_cast<T*>(component) : nullptr;
            if (typed == nullptr) {
                context.Error("object \"{}\" has no {} component{}", object.Name(), Label(),
                              component != nullptr ? " of that type" : "");
                return;
            }
            slot = Ref<T>(typed);
        }
    }

    // Returns null only after reporting why, so the caller adds no second error.
    static Component* Named(GameObject& object, const nlohmann::json& name, ReadContext& context) {
        const ComponentInfo* info =
            name.is_string() ? ComponentRegistry::Find(name.get<std::string>()) : nullptr;
        if (info == nullptr) {
            // dump() also works for a name that is not text: a component given as 5 is reported as
            // unknown component type 5.
            context.Error("unknown component type {}", name.dump());
            return nullptr;
        }
        Component* component = info->find(object);
        if (component == nullptr) {
            context.Error("object \"{}\" has no {} component", object.Name(), info->name);
        }
        return component;
    }

    // Prefers the registered name, since that is what content writes. A T without a registration,
    // such as a base class, falls back to its C++ name with the 8 characters of "ruckus::" cut
    // off.
    static std::string Label() {
        if (const ComponentInfo* info = ComponentRegistry::Find(typeid(T))) {
            return info->name;
        }
        std::string name = TypeNames::Of(typeid(T));
        return name.starts_with("ruckus::") ? name.substr(8) : name;
    }
};

/// {"template": "Characters/Rooster"}, or null for none; the template must exist.
template <>
struct FieldValue<TemplateRef> : PlainFieldValue {
    static void Read(const nlohmann::json& value, TemplateRef& out, ReadContext& context);
};

/// A binding: {"target": {"ref": ...}, "component": "Type", "method": "Name", "arg": constant}.
template <>
struct FieldValue<EventBinding> : PlainFieldValue {
    /// `eventValue` is the parameter kind the event passes along (None for events without a value).
    static void Read(const nlohmann::json& value, EventBinding& out, ReadContext& context,
                     MethodParam eventValue = MethodParam::None);
};

/// A widget event: the list of its content bindings.
template <class... Args>
struct FieldValue<BoundEvent<Args...>> : PlainFieldValue {
    // Bindings from content replace those already in the list.
    static void Read(const nlohmann::json& value, BoundEvent<Args...>& out, ReadContext& context) {
        if (!value.is_array()) {
            context.Error("expected a list of bindings");
            return;
        }
        // Sized once before reading, because each binding's deferred steps keep its address;
        // growing the list one by one could move earlier bindings.
        out.bindings.assign(value.size(), EventBinding{});
        for (size_t i = 0; i < value.size(); ++i) {
            const auto scope = context.Enter(i);
            // Passing the event's kind lets a mismatch be reported at load: a bool event bound to
            // a method that takes text needs a constant "arg".
            FieldValue<EventBinding>::Read(value[i], out.bindings[i], context, EventParam());
        }
    }

private:
    static MethodParam EventParam() {
        if constexpr (sizeof...(Args) == 0) {
            return MethodParam::None;
        } else {
            // ParamKindOf takes a single type, so an event with two or more arguments does not
            // compile here.
            return ParamKindOf<Args...>();
        }
    }

    // References and const are stripped first, so an event declared with const std::string& counts
    // as String.
    template <class A>
    static MethodParam ParamKindOf() {
        using V = std::remove_cvref_t<A>;
        if constexpr (std::is_same_v<V, bool>) {
            return MethodParam::Bool;
        } else if constexpr (std::is_same_v<V, int>) {
            return MethodParam::Int;
        } else if constexpr (std::is_same_v<V, float>) {
            return MethodParam::Float;
        } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
            return MethodParam::String;
        } else {
            // Types such as double match none of the cases and are treated like an event without a
            // value, so the fit check lets them through.
            return MethodParam::None;
        }
    }
};

} // namespace ruckus
