#pragma once

#include <cstddef>

namespace ruckus {

/// The memory the transport asks for per datagram (a packet, its data, its command), taken from
/// and given back to free lists of this thread by size class, so the hot path allocates nothing
/// once the lists are warm. Blocks above the largest class, and those beyond what a list keeps,
/// come from and go back to the system.
class PacketPool {
public:
    static void* Allocate(size_t bytes);
    static void Release(void* memory);
};

} // namespace ruckus
