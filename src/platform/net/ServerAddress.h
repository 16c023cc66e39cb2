#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ruckus {

/// Where the room server listens.
struct ServerAddress {
    static constexpr uint16_t DefaultPort = 28750;

    std::string host = "127.0.0.1";
    uint16_t port = DefaultPort;

    /// "HOST:PORT" or "HOST" (the default port); none on a malformed text.
    static std::optional<ServerAddress> Parse(std::string_view text);
    /// The --server option when given, else $RUCKUS_SERVER, else the default. A malformed text is
    /// logged and the default is used.
    static ServerAddress Choose(std::string_view option);

    std::string Text() const;
};

} // namespace ruckus
