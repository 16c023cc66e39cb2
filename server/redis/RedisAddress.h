#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ruckus {

/// Where a Redis server listens: a host and port, or a unix socket.
struct RedisAddress {
    static constexpr uint16_t DefaultPort = 6379;

    std::string host;
    uint16_t port = DefaultPort;
    /// Set for a unix socket; host and port are then unused.
    std::string socketPath;

    /// "redis://HOST:PORT", "redis://HOST" (the default port), "redis://[IPv6]:PORT" or
    /// "unix:///absolute/path". None on anything else, with `error` saying what is wrong.
    static std::optional<RedisAddress> Parse(std::string_view text, std::string& error);

    std::string Text() const;
};

} // namespace ruckus
