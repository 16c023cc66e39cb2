#include "platform/net/EnetLibrary.h"

#include "platform/core/Log.h"
#include "platform/net/PacketPool.h"

#include <cstdlib>
#include <enet/enet.h>

namespace ruckus {

bool EnetLibrary::Ensure() {
    static const bool started = [] {
        ENetCallbacks callbacks{};
        // Under the address sanitizer every packet comes from the system, so that a packet used
        // after it was given back is caught.
#ifndef __SANITIZE_ADDRESS__
        callbacks.malloc = &PacketPool::Allocate;
        callbacks.free = &PacketPool::Release;
#else
        callbacks.malloc = &std::malloc;
        callbacks.free = &std::free;
#endif
        if (enet_initialize_with_callbacks(ENET_VERSION, &callbacks) != 0) {
            Log::Error("net", "The network library could not be initialised");
            return false;
        }
        std::atexit(enet_deinitialize);
        return true;
    }();
    return started;
}

} // namespace ruckus
