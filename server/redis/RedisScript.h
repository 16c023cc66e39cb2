#pragma once

#include <string>

namespace ruckus {

/// A Lua script run inside Redis. Redis keeps loaded scripts by their digest; the digest is
/// learnt on the first run and forgotten when Redis says it no longer has the script (it was
/// restarted or flushed its scripts).
struct RedisScript {
    /// For log lines.
    std::string name;
    std::string source;
    std::string digest;
};

} // namespace ruckus
