#include "platform/net/EnetLibrary.h"

#include "platform/core/Log.h"

#include <cstdlib>
#include <enet/enet.h>

namespace ruckus {

bool EnetLibrary::Ensure() {
    static const bool started = [] {
        if (enet_initialize() != 0) {
            Log::Error("net", "The network library could not be initialised");
            return false;
        }
        std::atexit(enet_deinitialize);
        return true;
    }();
    return started;
}

} // namespace ruckus
