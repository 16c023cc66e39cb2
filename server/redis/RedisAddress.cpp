/*
 * Reads a Redis address from text and writes it back. Parse picks the branch by scheme: ParseTcp
 * checks what may not appear and lets SplitHostPort part host from port, while ParseUnix takes the
 * rest as a path. The helpers put a short reason in the error, and Parse wraps it with the address
 * given.
 */
#include "RedisAddress.h"

#include "platform/core/TextNumber.h"

#include <algorithm>

namespace ruckus {
namespace {

constexpr std::string_view TcpScheme = "redis://";
constexpr std::string_view UnixScheme = "unix://";

// Plain ASCII ranges, so the answer does not depend on the locale. An underscore is refused.
bool IsHostNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// The dot admits forms such as ::ffff:10.0.0.1. Only the characters are checked, not how the
// groups are arranged.
bool IsIpv6Character(char c) {
    return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || (c >= '0' && c <= '9') || c == ':' || c == '.';
}

std::optional<RedisAddress> ParseUnix(std::string_view path, std::string& error) {
    if (path.empty() || path.front() != '/') {
        error = "a unix socket address needs an absolute path (unix:///path/to/socket)";
        return std::nullopt;
    }
    // The path is later passed on as a C string, which would end at the zero byte and name another
    // socket.
    if (path.find('\0') != std::string_view::npos) {
        error = "the socket path holds a zero byte";
        return std::nullopt;
    }
    RedisAddress address;
    address.socketPath = std::string(path);
    return address;
}

/// Splits "HOST:PORT", "HOST", "[IPv6]:PORT" or "[IPv6]" into the host and the port text.
bool SplitHostPort(std::string_view rest, std::string_view& host, std::string_view& port,
                   std::string& error) {
    if (rest.starts_with('[')) {
        const size_t close = rest.find(']');
        if (close == std::string_view::npos) {
            error = "an IPv6 address lacks its closing ']'";
            return false;
        }
        // "[::1]:6380" gives the host "::1" without brackets, and the text after them is ":6380",
        // so the port is "6380".
        host = rest.substr(1, close - 1);
        const std::string_view after = rest.substr(close + 1);
        if (!after.empty() && !after.starts_with(':')) {
            error = "unexpected text after the IPv6 address";
            return false;
        }
        port = after.empty() ? std::string_view{} : after.substr(1);
        if (host.empty() || !std::all_of(host.begin(), host.end(), IsIpv6Character)) {
            error = "the IPv6 address is malformed";
            return false;
        }
        if (!after.empty() && port.empty()) {
            error = "the port after ':' is missing";
            return false;
        }
        return true;
    }
    // The first colon ends the host, which is why an IPv6 address needs brackets: "fe80::1" would
    // split into "fe80" and ":1". Without a colon, substr takes the whole text as the host.
    const size_t colon = rest.find(':');
    host = rest.substr(0, colon);
    if (host.empty()) {
        error = "the host is missing";
        return false;
    }
    if (!std::all_of(host.begin(), host.end(), IsHostNameCharacter)) {
        error = "the host holds characters no host name has";
        return false;
    }
    if (colon == std::string_view::npos) {
        port = {};
        return true;
    }
    port = rest.substr(colon + 1);
    if (port.empty()) {
        error = "the port after ':' is missing";
        return false;
    }
    return true;
}

std::optional<RedisAddress> ParseTcp(std::string_view rest, std::string& error) {
    if (rest.find('@') != std::string_view::npos) {
        // A password on the command line shows in every process list.
        error = "credentials in the address are not supported";
        return std::nullopt;
    }
    if (rest.find('/') != std::string_view::npos || rest.find('?') != std::string_view::npos) {
        error = "the address takes no database number, path or query";
        return std::nullopt;
    }
    std::string_view host;
    std::string_view portText;
    if (!SplitHostPort(rest, host, portText, error)) {
        return std::nullopt;
    }
    RedisAddress address;
    address.host = std::string(host);
    // The port text is empty only when no colon was given, since SplitHostPort refuses "host:";
    // the default port then stays. Port 0 is out of range, as nothing can be reached there.
    if (!portText.empty() && !ParseNumber<uint16_t>(portText, address.port, 1, 65535)) {
        error = "the port must be a number from 1 to 65535";
        return std::nullopt;
    }
    return address;
}

} // namespace

std::optional<RedisAddress> RedisAddress::Parse(std::string_view text, std::string& error) {
    std::optional<RedisAddress> address;
    if (text.starts_with(TcpScheme)) {
        address = ParseTcp(text.substr(TcpScheme.size()), error);
    } else if (text.starts_with(UnixScheme)) {
        address = ParseUnix(text.substr(UnixScheme.size()), error);
    } else {
        error = "the address must start with redis:// or unix://";
    }
    // The helpers' reason is wrapped here once, for either scheme. On success the error keeps what
    // the caller had in it.
    if (!address) {
        error = "bad Redis address '" + std::string(text) + "': " + error;
    }
    return address;
}

std::string RedisAddress::Text() const {
    if (!socketPath.empty()) {
        return std::string(UnixScheme) + socketPath;
    }
    const bool ipv6 = host.find(':') != std::string::npos;
    return std::string(TcpScheme) + (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

} // namespace ruckus
