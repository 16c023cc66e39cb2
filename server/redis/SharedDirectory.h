#pragma once

#include "RedisRoomDirectory.h"
#include "ServerOptions.h"

#include <memory>
#include <string>

namespace ruckus {

/// The room directory that `ruckus-server --directory` names, connected and listening. None,
/// with `error` saying why, when the address is malformed or Redis does not answer: a server
/// told to share its rooms does not start on its own instead.
std::unique_ptr<RedisRoomDirectory> OpenSharedDirectory(const ServerOptions& options, std::string& error);

} // namespace ruckus
