/*
 * Turns a HOST:PORT text into an address and picks which text to use. Choose takes the option or
 * the environment variable, passes it through Parse and falls back to the member defaults.
 */
#include "platform/net/ServerAddress.h"

#include "platform/core/Log.h"

#include <charconv>
#include <cstdlib>

namespace ruckus {

std::optional<ServerAddress> ServerAddress::Parse(std::string_view text) {
    ServerAddress address;
    const size_t colon = text.rfind(':');
    const std::string_view host = colon == std::string_view::npos ? text : text.substr(0, colon);
    // The split is at the last colon, so a colon left in the host means several were given: "::1"
    // leaves ":" and is refused.
    if (host.empty() || host.find(':') != std::string_view::npos) {
        return std::nullopt;
    }
    address.host = std::string(host);
    if (colon == std::string_view::npos) {
        return address;
    }
    const std::string_view port = text.substr(colon + 1);
    unsigned value = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
    // The number must fill the whole rest: "80x" stops early, "host:" has no digits, and 70000
    // parses but exceeds 65535.
    if (error != std::errc() || end != port.data() + port.size() || value == 0 || value > 65535) {
        return std::nullopt;
    }
    address.port = static_cast<uint16_t>(value);
    return address;
}

ServerAddress ServerAddress::Choose(std::string_view option) {
    std::string_view text = option;
    if (text.empty()) {
        const char* environment = std::getenv("RUCKUS_SERVER");
        text = environment != nullptr ? environment : "";
    }
    // An unset variable and an empty one both give the default without a warning.
    if (text.empty()) {
        return {};
    }
    if (auto parsed = Parse(text)) {
        return *parsed;
    }
    Log::Warning("net", "'{}' is no server address (HOST:PORT); using the default {}", text,
                 ServerAddress{}.Text());
    return {};
}

std::string ServerAddress::Text() const {
    return host + ":" + std::to_string(port);
}

} // namespace ruckus
