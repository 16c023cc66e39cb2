#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace ruckus {

/// The value names of one enum type, as content writes them.
struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int64_t>> values;

    std::optional<int64_t> ValueOf(std::string_view valueName) const;
    const std::string* NameOf(int64_t value) const;
};

/// Every enum that content may name, by C++ type. Filled by EnumType registrars at start-up.
class EnumRegistry {
public:
    static void Add(std::type_index type, EnumInfo info);
    static const EnumInfo* Find(std::type_index type);
};

} // namespace ruckus
