#pragma once

#include "platform/content/EnumRegistry.h"
#include "platform/content/FieldInfo.h"
#include "platform/content/ReadContext.h"
#include "platform/content/RecordRegistry.h"
#include "platform/content/TypeNames.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace ruckus {

/// How content reads one C++ value type: `Read` fills a value from JSON (reporting errors in
/// the context), `Remap` points its references at a copy's objects, `Needs` lists the enum and
/// record types it relies on. The primary template handles registered plain records; the
/// specialisations below cover every other supported member type.
template <class T>
struct FieldValue {
    static_assert(std::is_class_v<T> && std::is_default_constructible_v<T>,
                  "content fields hold bool, numbers, text, enums, math types, references, lists or records");
    static constexpr bool holdsReferences = true;

    static void Read(const nlohmann::json& value, T& out, ReadContext& context) {
        const RecordInfo* record = RecordRegistry::Find(typeid(T));
        if (record == nullptr) {
            context.Error("record type {} is not registered for content", TypeNames::Of(typeid(T)));
            return;
        }
        record->fields.Read(&out, value, context, record->name);
    }
    static void Remap(T& value, const ReferenceRemap& remap) {
        if (const RecordInfo* record = RecordRegistry::Find(typeid(T))) {
            record->fields.Remap(&value, remap);
        }
    }
    static void Needs(FieldInfo& field) { field.recordTypes.emplace_back(typeid(T)); }
};

/// Base of value types that hold no references and need no registration.
struct PlainFieldValue {
    static constexpr bool holdsReferences = false;
    template <class T>
    static void Remap(T&, const ReferenceRemap&) {}
    static void Needs(FieldInfo&) {}
};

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

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct FieldValue<T> : PlainFieldValue {
    static void Read(const nlohmann::json& value, T& out, ReadContext& context) {
        constexpr auto low = static_cast<double>(std::numeric_limits<T>::min());
        constexpr auto high = static_cast<double>(std::numeric_limits<T>::max());
        const double number = value.is_number() ? value.get<double>() : std::nan("");
        if (!value.is_number() || number != std::floor(number)) {
            context.Error("expected a whole number");
        } else if (number < low || number > high) {
            context.Error("expected a whole number from {} to {}", std::numeric_limits<T>::min(),
                          std::numeric_limits<T>::max());
        } else {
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
            out = static_cast<T>(value.get<int64_t>());
        } else {
            context.Error("expected a {} value: one of {} or its number", info->name, ValueNames(*info));
        }
    }
    static void Needs(FieldInfo& field) { field.enumTypes.emplace_back(typeid(T)); }

private:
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
    static constexpr bool holdsReferences = FieldValue<E>::holdsReferences;

    static void Read(const nlohmann::json& value, std::vector<E>& out, ReadContext& context) {
        if (!value.is_array()) {
            context.Error("expected a list");
            return;
        }
        // Elements are read in place: a reference inside one is resolved later through its address.
        out.assign(value.size(), E{});
        for (size_t i = 0; i < value.size(); ++i) {
            const auto scope = context.Enter(i);
            if constexpr (std::is_same_v<E, bool>) {
                bool element = false;
                FieldValue<bool>::Read(value[i], element, context);
                out[i] = element;
            } else {
                FieldValue<E>::Read(value[i], out[i], context);
            }
        }
    }
    static void Remap(std::vector<E>& values, const ReferenceRemap& remap) {
        if constexpr (!std::is_same_v<E, bool>) {
            for (auto& element : values) {
                FieldValue<E>::Remap(element, remap);
            }
        }
    }
    static void Needs(FieldInfo& field) { FieldValue<E>::Needs(field); }
};

} // namespace ruckus
