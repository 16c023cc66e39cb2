#pragma once

#include <cstdint>

namespace ruckus::test {

/// A loopback port that nobody uses now, for a socket of `type` (SOCK_STREAM, SOCK_DGRAM).
/// Another program may take it before the one it is meant for; callers that can, try again.
uint16_t FreeLoopbackPort(int type);

} // namespace ruckus::test
