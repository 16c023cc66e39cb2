#pragma once

#include <string>
#include <typeindex>

namespace ruckus {

/// Readable C++ type names for messages about registration faults ("ruckus::Map").
class TypeNames {
public:
    static std::string Of(std::type_index type);
};

} // namespace ruckus
