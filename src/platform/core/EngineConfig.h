#pragma once

#include <filesystem>
#include <string>

namespace ruckus {

/// How an engine is set up. One process may run several engines (game clients in tests).
struct EngineConfig {
    /// Shown in log lines of this engine ("client1").
    std::string name = "engine";
    /// Where this engine's persistent data (settings store, saved games) lives.
    std::filesystem::path dataDir{};
    /// Where templates, scenes and the catalogue are read from.
    std::filesystem::path contentDir{};
    /// Seconds of one fixed (physics) step.
    float fixedDeltaTime = 0.02f;
    /// Longest frame the clock accepts; longer frames are clamped so fixed steps cannot pile up.
    float maximumDeltaTime = 1.0f / 3.0f;
    /// Seed of this engine's Random draws.
    int seed = 1;
};

} // namespace ruckus
