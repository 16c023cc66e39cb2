// ruckus-server: the room server of the game.

#include "ServerOptions.h"
#include "ShardedServer.h"

#include "platform/core/Log.h"

#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

volatile std::sig_atomic_t stopRequested = 0;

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
        return 2;
    }
    if (options->help) {
        std::fputs(ServerOptions::Usage().c_str(), stdout);
        return 0;
    }
    ShardedServer server(*options);
    if (!server.Start()) {
        return 1;
    }
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    server.Run(stopRequested);
    Log::Info("server", "Stopped");
    return 0;
}
