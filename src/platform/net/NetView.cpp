/*
 * Ties an object to the engine's network through its view id. The view stores no owner: ownership
 * questions and requests go to the current room client, so the answers follow its state.
 */
#include "platform/net/NetView.h"

#include "platform/content/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/Network.h"
#include "platform/net/RpcRegistry.h"

namespace ruckus {

namespace {

const ComponentType<NetView> contentType{"NetView", {Field("viewId", &NetView::viewId)}};

} // namespace

void NetView::Awake() {
    // A networked spawn registered this view before its Awake already; a copy of a registered
    // view made without the network carries the flag but not the registration.
    registered = viewId > 0 && Network::Register(*this);
}

void NetView::OnDestroy() {
    // Does nothing for a view that was not registered, such as the second of two objects with one
    // id.
    Network::Unregister(*this);
}

int NetView::OwnerActorNumber() const {
    return Network::Client().OwnerOf(viewId);
}

const NetPlayer* NetView::Owner() const {
    return Network::Client().Player(OwnerActorNumber());
}

bool NetView::IsMine() const {
    // A view without an id belongs to nobody, and the client is not asked.
    return viewId > 0 && Network::Client().IsMine(viewId);
}

void NetView::RequestOwnership() const {
    Network::Client().RequestOwnership(viewId);
}

void NetView::TransferOwnership(int actor) const {
    Network::Client().TransferOwnership(viewId, actor);
}

bool NetView::SendRpc(std::string_view method, RpcTarget target, std::vector<NetValue> args) const {
    // Receivers drop a call whose target differs from the handler's, so the mistake is reported
    // here, where it was made.
    if (!RpcRegistry::TargetAllowed(method, target)) {
        Log::Error("net", "Refused to send {} on view {} to {}: that call does not go there", method, viewId,
                   RpcRegistry::TargetText(target));
        return false;
    }
    return Network::Client().SendRpc(viewId, method, target, std::move(args));
}

void NetView::Assign(int id, std::string resourceName, uint8_t spawnGroup, std::vector<NetValue> data) {
    // Registration files the view under this id, so the id must be set before Network::Register
    // runs.
    viewId = id;
    resource = std::move(resourceName);
    group = spawnGroup;
    instantiationData = std::move(data);
}

NetView* NetView::Find(int viewId) {
    return Network::FindView(viewId);
}

std::vector<IStreamObserver*> NetView::Observers() const {
    return GetGameObject().GetComponents<IStreamObserver>();
}

} // namespace ruckus
