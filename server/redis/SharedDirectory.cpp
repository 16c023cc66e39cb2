/*
 * Builds a Redis room directory from the server's options and starts it, so the caller gets either
 * a running directory or null.
 */
#include "SharedDirectory.h"

namespace ruckus {

std::unique_ptr<RedisRoomDirectory> OpenSharedDirectory(const ServerOptions& options, std::string& error) {
    const std::optional<RedisAddress> address = RedisAddress::Parse(options.directory, error);
    if (!address) {
        return nullptr;
    }
    // The key prefix, shard expiry and sweep interval keep their defaults.
    RedisDirectoryOptions directoryOptions;
    directoryOptions.maxRooms = options.maxRooms;
    directoryOptions.seatSeconds = options.seatSeconds;
    auto directory = std::make_unique<RedisRoomDirectory>(*address, directoryOptions);
    if (!directory->Start()) {
        error = "the room directory at " + address->Text() + " does not answer";
        return nullptr;
    }
    return directory;
}

} // namespace ruckus
