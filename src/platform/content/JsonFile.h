#pragma once

#include "platform/content/ReadContext.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string_view>

namespace ruckus {

/// Reads content JSON without exceptions: a missing file or malformed text becomes an error in
/// the read context (with the line and column of the fault) and an empty result.
class JsonFile {
public:
    static std::optional<nlohmann::json> Read(const std::filesystem::path& file, ReadContext& context);
    static std::optional<nlohmann::json> Parse(std::string_view text, ReadContext& context);
};

} // namespace ruckus
