// ruckus-server: the room server of the game.

#include "ServerOptions.h"
#include "ShardedServer.h"
#include "SharedDirectory.h"

#include "platform/core/Log.h"

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// volatile sig_atomic_t is a type that a signal handler may portably write.
volatile std::sig_atomic_t stopRequested = 0;

// Only sets the flag; joining threads or logging is not allowed in a signal handler, so Run does
// the stopping.
void RequestStop(int) {
    stopRequested = 1;
}

} // namespace

int main(int argc, char** argv) {
    using namespace ruckus;
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    std::string error;
    const std::optional<ServerOptions> options = ServerOptions::Parse(args, error);
    if (!options) {
        std::fprintf(stderr, "ruckus-server: %s\n%s", error.c_str(), ServerOptions::Usage().c_str());
        // Exit status 2 marks a bad command line, 1 a failure to open the directory or start the
        // server.
        return 2;
    }
    if (options->help) {
        std::fputs(ServerOptions::Usage().c_str(), stdout);
        return 0;
    }
    // Declared before the server, which leaves the directory as it stops.
    std::unique_ptr<RoomDirectory> shared;
    if (!options->directory.empty()) {
        shared = OpenSharedDirectory(*options, error);
        if (!shared) {
            std::fprintf(stderr, "ruckus-server: %s\n", error.c_str());
            return 1;
        }
    }
    // ShardedServer cannot be copied; both branches are temporaries of that type, so the chosen
    // one is built directly in server.
    ShardedServer server = shared ? ShardedServer(*options, *shared) : ShardedServer(*options);
    if (!server.Start()) {
        return 1;
    }
    // Until here a signal has its default effect and ends the process, as nothing would yet look
    // at the flag.
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    server.Run(stopRequested);
    Log::Info("server", "Stopped");
    return 0;
}
