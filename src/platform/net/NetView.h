#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/net/NetValue.h"
#include "platform/net/RoomClient.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ruckus {

class NetStream;

/// A component whose state goes out in its object's state stream: the owner's copy writes its
/// values in order at the stream rate, every other copy reads them in the same order.
class IStreamObserver {
public:
    virtual ~IStreamObserver() = default;
    virtual void OnSerialize(NetStream& stream) = 0;
};

/// The network identity of an object: the view id that names it on every client, its owner,
/// and the data it was spawned with. Objects placed in a scene carry a fixed view id (1 to 499,
/// set on the template); spawned objects get theirs from Network::Instantiate.
class NetView final : public ComponentBase<NetView> {
public:
    /// Set on the template for objects placed in a scene.
    int viewId = 0;

    void Awake() override;
    void OnDestroy() override;

    int ViewId() const { return viewId; }
    /// The owning actor; 0 for an object of the room.
    int OwnerActorNumber() const;
    /// The owner as a player, or null for an object of the room.
    const NetPlayer* Owner() const;
    /// This client acts for the object: it owns it, or it is the master client and the object is the room's.
    bool IsMine() const;
    bool IsSceneView() const { return viewId > 0 && viewId < wire::FirstRoomObjectView; }
    const std::vector<NetValue>& InstantiationData() const { return instantiationData; }
    const std::string& ResourceName() const { return resource; }
    uint8_t Group() const { return group; }

    void RequestOwnership() const;
    void TransferOwnership(int actor) const;

    /// A remote call on this object: `Rpc("UpdateHP", RpcTarget::All, hp)`. Arguments are the
    /// wire types; plain ints become int32_t and texts std::string.
    template <class... A>
    bool Rpc(std::string_view method, RpcTarget target, A&&... args) const {
        return SendRpc(method, target, {ToNetValue(std::forward<A>(args))...});
    }
    bool SendRpc(std::string_view method, RpcTarget target, std::vector<NetValue> args) const;

    /// The view with that id in the current engine; null when there is none.
    static NetView* Find(int viewId);

    /// Gives a spawned object its identity; Network does, before the object's Awake.
    void Assign(int id, std::string resourceName, uint8_t spawnGroup, std::vector<NetValue> data);

    /// The components that write and read this object's stream, in component order.
    std::vector<IStreamObserver*> Observers() const;

private:
    friend class Network;

    template <class T>
    static NetValue ToNetValue(T&& value) {
        using Plain = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<Plain, const char*> || std::is_same_v<Plain, char*> ||
                      std::is_same_v<Plain, std::string_view> || std::is_array_v<Plain>) {
            return std::string(value);
        } else {
            return NetValue(std::forward<T>(value));
        }
    }

    std::vector<NetValue> instantiationData;
    std::string resource;
    uint8_t group = 0;
    /// Registered with the engine's network under viewId.
    bool registered = false;
};

} // namespace ruckus
