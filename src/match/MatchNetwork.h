#pragma once

#include "platform/core/Event.h"
#include "platform/net/RoomClient.h"
#include "platform/net/ServerAddress.h"

#include <string_view>

namespace ruckus {

/// The room service as the match code reaches it: the current engine's room client (the room
/// server, or the offline room in the process), serviced once per frame in the network phase, its
/// clock, and scene loading that holds incoming room messages until the new scene is up.
class MatchNetwork {
public:
    /// The current client; made on first use (for the room server unless offline mode is on).
    static RoomClient& Client();
    static bool OfflineMode();
    /// Switches between the room server and the offline room; the previous client is
    /// disconnected and replaced, and ClientChanged is raised.
    static void SetOfflineMode(bool offline);
    /// Where the next client for the room server connects.
    static void SetServer(ServerAddress address);
    /// Raised after the client was replaced, for components that listen to its events.
    static Event<>& ClientChanged();

    /// The room's network clock in seconds; in offline mode, game seconds since the offline room
    /// was made, so that matches run at the speed of the frames.
    static double Time();
    /// Loads a scene; room messages that arrive meanwhile wait until it exists.
    static void LoadLevel(std::string_view sceneName);
};

} // namespace ruckus
