#pragma once

#include "platform/core/EngineConfig.h"

#include <filesystem>
#include <string>

namespace ruckus::test {

/// The set-up of a test client named `name` with its data in `dataDir` (none: settings in memory).
inline EngineConfig ClientConfig(std::string name, std::filesystem::path dataDir = {}) {
    EngineConfig config;
    config.name = std::move(name);
    config.dataDir = std::move(dataDir);
    return config;
}

} // namespace ruckus::test
