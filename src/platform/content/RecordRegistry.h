#pragma once

#include "platform/content/FieldSet.h"

#include <string>
#include <typeindex>

namespace ruckus {

/// A plain record type that content writes as a JSON object of its fields (`Map`, `GunInfo`).
struct RecordInfo {
    std::string name;
    FieldSet fields;
};

/// Every record type content may use, by C++ type. Filled by RecordType registrars at start-up.
class RecordRegistry {
public:
    static void Add(std::type_index type, RecordInfo info);
    static const RecordInfo* Find(std::type_index type);
};

} // namespace ruckus
