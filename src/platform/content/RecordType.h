#pragma once

#include "platform/content/Field.h"
#include "platform/content/FieldSet.h"
#include "platform/content/RecordRegistry.h"

#include <initializer_list>
#include <string_view>

namespace ruckus {

/// Registers a plain record type for content, from a static object in the record's source file:
/// `static const RecordType<Map> mapType{"Map", {Field("mapId", &Map::mapId), ...}};`
template <class T>
class RecordType {
public:
    RecordType(std::string_view name, std::initializer_list<FieldOf<T>> fields) {
        RecordRegistry::Add(typeid(T), RecordInfo{std::string(name), MakeFieldSet<T>(fields)});
    }
};

} // namespace ruckus
