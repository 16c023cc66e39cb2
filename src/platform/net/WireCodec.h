#pragma once

#include "platform/net/NetValue.h"
#include "platform/net/PeerText.h"
#include "platform/net/WireReader.h"
#include "platform/net/WireWriter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace ruckus::wire {

/// The bounds of one field. Both sides check them: an encoder refuses a value beyond them, a
/// decoder drops the message.
struct Limit {
    /// Items of a list or entries of a map.
    uint32_t maxCount = 0;
    /// Bytes of a string, or of each string inside a list, a map or a value.
    uint32_t maxBytes = 0;
};

/// Bytes of a property key.
inline constexpr uint32_t PropertyKeyBytes = 32;

/// One field of a message or record: its name (for log lines), the member and its bounds.
template <class Record, class T>
struct Field {
    std::string_view name;
    T Record::*member;
    Limit limit{};
};
// Spelled out because clang before 17 deduces no template arguments for aggregates.
template <class Record, class T>
Field(std::string_view, T Record::*) -> Field<Record, T>;
template <class Record, class T>
Field(std::string_view, T Record::*, Limit) -> Field<Record, T>;

/// Protocol enumerations end with `Count`; a value at or above it is malformed.
template <class E>
concept WireEnum = std::is_enum_v<E> && requires {
    E::Count;
};

/// A record lists its fields in wire order from a static constexpr Fields().
template <class T>
concept WireRecord = requires {
    T::Fields();
};

template <class T>
struct Codec;

/// A value that the reader and writer encode with one primitive each.
template <class T, void (WireWriter::*Write)(T), bool (WireReader::*Read)(T&)>
struct PrimitiveCodec {
    static bool Encode(WireWriter& writer, T value, Limit) {
        (writer.*Write)(value);
        return true;
    }
    static bool Decode(WireReader& reader, T& value, Limit) { return (reader.*Read)(value); }
};

template <>
struct Codec<bool> : PrimitiveCodec<bool, &WireWriter::Bool, &WireReader::Bool> {};
template <>
struct Codec<uint8_t> : PrimitiveCodec<uint8_t, &WireWriter::U8, &WireReader::U8> {};
template <>
struct Codec<int32_t> : PrimitiveCodec<int32_t, &WireWriter::VarI32, &WireReader::VarI32> {};
template <>
struct Codec<uint32_t> : PrimitiveCodec<uint32_t, &WireWriter::VarU32, &WireReader::VarU32> {};
template <>
struct Codec<uint64_t> : PrimitiveCodec<uint64_t, &WireWriter::VarU64, &WireReader::VarU64> {};
template <>
struct Codec<float> : PrimitiveCodec<float, &WireWriter::F32, &WireReader::F32> {};
template <>
struct Codec<double> : PrimitiveCodec<double, &WireWriter::F64, &WireReader::F64> {};

template <>
struct Codec<std::string> {
    static bool Encode(WireWriter& writer, const std::string& value, Limit limit) {
        if (value.size() > limit.maxBytes) {
            return false;
        }
        writer.String(value);
        return true;
    }
    /// Text from a peer loses its control characters before anyone logs or shows it.
    static bool Decode(WireReader& reader, std::string& value, Limit limit) {
        if (!reader.String(value, limit.maxBytes)) {
            return false;
        }
        RemoveControlCharacters(value);
        return true;
    }
};

template <WireEnum E>
struct Codec<E> {
    static bool Encode(WireWriter& writer, E value, Limit) {
        if (static_cast<uint32_t>(value) >= static_cast<uint32_t>(E::Count)) {
            return false;
        }
        writer.U8(static_cast<uint8_t>(value));
        return true;
    }
    static bool Decode(WireReader& reader, E& value, Limit) {
        uint8_t raw = 0;
        if (!reader.U8(raw) || raw >= static_cast<uint8_t>(E::Count)) {
            return reader.Fail();
        }
        value = static_cast<E>(raw);
        return true;
    }
};

/// An enumeration's value travels as its number, whatever it is; its reader checks it.
template <>
struct Codec<EnumValue> {
    static bool Encode(WireWriter& writer, EnumValue value, Limit) {
        writer.VarI32(value.number);
        return true;
    }
    static bool Decode(WireReader& reader, EnumValue& value, Limit) { return reader.VarI32(value.number); }
};

/// Vectors and rotations travel as their float components in order.
template <class T, float T::*... Components>
struct FloatsCodec {
    static bool Encode(WireWriter& writer, const T& value, Limit) {
        (writer.F32(value.*Components), ...);
        return true;
    }
    static bool Decode(WireReader& reader, T& value, Limit) { return (reader.F32(value.*Components) && ...); }
};

template <>
struct Codec<Vector2> : FloatsCodec<Vector2, &Vector2::x, &Vector2::y> {};
template <>
struct Codec<Vector3> : FloatsCodec<Vector3, &Vector3::x, &Vector3::y, &Vector3::z> {};
template <>
struct Codec<Quaternion>
    : FloatsCodec<Quaternion, &Quaternion::x, &Quaternion::y, &Quaternion::z, &Quaternion::w> {};

/// A tag byte (the alternative's index) and the value.
template <>
struct Codec<NetValue> {
    static bool Encode(WireWriter& writer, const NetValue& value, Limit limit) {
        writer.U8(static_cast<uint8_t>(value.index()));
        return std::visit(
            [&](const auto& alternative) {
                return Codec<std::remove_cvref_t<decltype(alternative)>>::Encode(writer, alternative, limit);
            },
            value);
    }
    static bool Decode(WireReader& reader, NetValue& value, Limit limit) {
        uint8_t tag = 0;
        if (!reader.U8(tag)) {
            return false;
        }
        return DecodeTagged(reader, value, tag, limit,
                            std::make_index_sequence<std::variant_size_v<NetValue>>{});
    }

private:
    template <size_t... Index>
    static bool DecodeTagged(WireReader& reader, NetValue& value, uint8_t tag, Limit limit,
                             std::index_sequence<Index...>) {
        bool decoded = false;
        const bool known =
            ((tag == Index ? (decoded = DecodeAs<Index>(reader, value, limit), true) : false) || ...);
        return known ? decoded : reader.Fail();
    }
    template <size_t Index>
    static bool DecodeAs(WireReader& reader, NetValue& value, Limit limit) {
        std::variant_alternative_t<Index, NetValue> alternative{};
        if (!Codec<decltype(alternative)>::Decode(reader, alternative, limit)) {
            return false;
        }
        value = std::move(alternative);
        return true;
    }
};

template <class T>
struct Codec<std::optional<T>> {
    static bool Encode(WireWriter& writer, const std::optional<T>& value, Limit limit) {
        writer.Bool(value.has_value());
        return !value || Codec<T>::Encode(writer, *value, limit);
    }
    static bool Decode(WireReader& reader, std::optional<T>& value, Limit limit) {
        bool present = false;
        if (!reader.Bool(present)) {
            return false;
        }
        if (!present) {
            value.reset();
            return true;
        }
        value.emplace();
        return Codec<T>::Decode(reader, *value, limit);
    }
};

/// A count and the items; each item is bounded by the same limit's byte count.
template <class T>
struct Codec<std::vector<T>> {
    static bool Encode(WireWriter& writer, const std::vector<T>& items, Limit limit) {
        if (items.size() > limit.maxCount) {
            return false;
        }
        writer.VarU32(static_cast<uint32_t>(items.size()));
        for (const T& item : items) {
            if (!Codec<T>::Encode(writer, item, limit)) {
                return false;
            }
        }
        return true;
    }
    static bool Decode(WireReader& reader, std::vector<T>& items, Limit limit) {
        uint32_t count = 0;
        if (!reader.VarU32(count) || count > limit.maxCount) {
            return reader.Fail();
        }
        items.clear();
        for (uint32_t index = 0; index < count; ++index) {
            if (!Codec<T>::Decode(reader, items.emplace_back(), limit)) {
                return false;
            }
        }
        return true;
    }
};

/// A count and the entries in key order; a repeated key is malformed.
template <>
struct Codec<Properties> {
    static bool Encode(WireWriter& writer, const Properties& properties, Limit limit) {
        if (properties.size() > limit.maxCount) {
            return false;
        }
        writer.VarU32(static_cast<uint32_t>(properties.size()));
        for (const auto& [key, value] : properties) {
            if (key.size() > PropertyKeyBytes) {
                return false;
            }
            writer.String(key);
            if (!Codec<NetValue>::Encode(writer, value, limit)) {
                return false;
            }
        }
        return true;
    }
    static bool Decode(WireReader& reader, Properties& properties, Limit limit) {
        uint32_t count = 0;
        if (!reader.VarU32(count) || count > limit.maxCount) {
            return reader.Fail();
        }
        properties.clear();
        for (uint32_t index = 0; index < count; ++index) {
            std::string key;
            NetValue value;
            if (!reader.String(key, PropertyKeyBytes) || !Codec<NetValue>::Decode(reader, value, limit)) {
                return false;
            }
            RemoveControlCharacters(key);
            if (!properties.emplace(std::move(key), std::move(value)).second) {
                return reader.Fail();
            }
        }
        return true;
    }
};

/// Every field in the order of Fields(), each with its own bounds.
template <WireRecord R>
struct Codec<R> {
    static bool Encode(WireWriter& writer, const R& record, Limit) {
        return std::apply(
            [&](const auto&... field) {
                return (
                    Codec<FieldType<decltype(field)>>::Encode(writer, record.*(field.member), field.limit) &&
                    ...);
            },
            R::Fields());
    }
    static bool Decode(WireReader& reader, R& record, Limit) {
        return std::apply([&](const auto&... field) { return (DecodeField(reader, record, field) && ...); },
                          R::Fields());
    }

private:
    template <class F>
    using FieldType = std::remove_cvref_t<decltype(std::declval<R&>().*(std::declval<F>().member))>;

    template <class F>
    static bool DecodeField(WireReader& reader, R& record, const F& field) {
        if (Codec<FieldType<const F&>>::Decode(reader, record.*(field.member), field.limit)) {
            return true;
        }
        reader.NoteFailedField(field.name);
        return reader.Fail();
    }
};

} // namespace ruckus::wire
