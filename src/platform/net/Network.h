#pragma once

#include "platform/core/Event.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/net/NetValue.h"
#include "platform/net/RoomClient.h"
#include "platform/net/ServerAddress.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace ruckus {

class GameObject;
class NetView;

/// The room service of the current engine (each engine is one client): its room client, the
/// networked objects with their views, remote call dispatch to components, state streams, and
/// scene loading that holds incoming room messages until the new scene exists.
///
/// The client is serviced in the engine's network phase; remote calls, spawns, destroys and
/// stream samples reach the components there. What the game sends during a frame leaves at the
/// frame's end.
class Network {
public:
    /// Makes a networked object's scene object from its template; null when it cannot.
    using SpawnFunction =
        std::function<GameObject*(std::string_view resource, Vector3 position, Quaternion rotation)>;

    /// The current client: the room server's, or the offline room in offline mode.
    static RoomClient& Client();
    /// Raised after the client was replaced (offline mode switched), for listeners of its events.
    static Event<>& ClientChanged();
    static bool OfflineMode();
    /// Switches between the room server and the offline room; the previous client disconnects.
    static void SetOfflineMode(bool offline);
    /// Where the client for the room server connects (takes effect for the next client).
    static void SetServer(ServerAddress address);
    /// How long the server may go unanswered before the client gives up.
    static void SetBackgroundTimeout(double seconds);

    /// The room's network clock in seconds; offline, the game time since the offline room was made.
    static double Time();
    static int Ping();

    /// Spawns the template with this resource name here and on every client of the room, late
    /// joiners too; null (with a log line) when the template cannot be made or this client is in
    /// no room. The instantiation data can be read from the object's NetView in Awake.
    static GameObject* Instantiate(std::string_view resource, Vector3 position, Quaternion rotation,
                                   uint8_t group, std::vector<NetValue> data = {});
    /// The same for an object of the room, which outlives its creator; the master client only.
    static GameObject* InstantiateRoomObject(std::string_view resource, Vector3 position, Quaternion rotation,
                                             uint8_t group, std::vector<NetValue> data = {});
    /// Destroys a networked object everywhere; its owner or the master client only.
    static bool Destroy(GameObject& object);
    /// Replaces the way templates become objects (tests, or before content exists).
    static void SetSpawnFunction(SpawnFunction spawn);

    /// Loads a scene; room messages that arrive meanwhile wait until it exists.
    static void LoadLevel(std::string_view sceneName);

    /// State stream samples per second (default 10).
    static void SetSendRate(double perSecond);

    /// Raised on the client that acts for the view when another player asks for it; any
    /// listener may grant it with NetView::TransferOwnership.
    static Event<NetView&, int>& OwnershipRequested();

    /// Where a view registers itself (NetView does).
    static bool Register(NetView& view);
    static void Unregister(NetView& view);
    static NetView* FindView(int viewId);
};

} // namespace ruckus
