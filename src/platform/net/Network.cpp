/*
 * Joins the room client to the engine's objects. Client events become spawned and destroyed
 * objects, handler calls and stream reads, while the public functions send local actions the other
 * way. All of it shares one NetworkState for the engine, whose map leads from view ids to views.
 * In the network phase the client is serviced first and the streams are written after it, so
 * samples reflect what has just arrived; at the frame's end the client is flushed. The client is
 * made on first use and replaced when the offline mode changes.
 */
#include "platform/net/Network.h"

#include "platform/content/Resources.h"
#include "platform/core/ActivationBatch.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/net/NetClient.h"
#include "platform/net/NetStream.h"
#include "platform/net/NetView.h"
#include "platform/net/OfflineClient.h"
#include "platform/net/RpcRegistry.h"

#include <map>
#include <memory>
#include <set>

namespace ruckus {

namespace {

// Null stands for a missing template; both OnSpawned and Spawn report it and make nothing.
GameObject* SpawnFromTemplate(std::string_view resource, Vector3 position, Quaternion rotation) {
    GameObject* original = Resources::Load(resource);
    return original != nullptr ? &Object::Instantiate(*original, position, rotation) : nullptr;
}

// The allowed senders are a set of bits, and one matching bit is enough. Outside a room there is
// no master client, so that bit then allows nobody.
bool SenderAllowed(const RoomClient& client, const RpcCall& call, RpcSenders senders) {
    const auto allows = [senders](RpcSenders kind) {
        return (static_cast<uint8_t>(senders) & static_cast<uint8_t>(kind)) != 0;
    };
    const NetRoom* room = client.CurrentRoom();
    return allows(RpcSenders::AnyMember) ||
           (allows(RpcSenders::Owner) && client.ActingOwnerOf(call.viewId) == call.sender) ||
           (allows(RpcSenders::MasterClient) && room != nullptr && room->masterActor == call.sender);
}

// The set drops repeats: three handlers with two different targets between them give two names
// joined by "or".
std::string TargetsOf(const std::vector<RpcRegistry::Entry>& entries) {
    std::set<RpcTarget> targets;
    for (const RpcRegistry::Entry& entry : entries) {
        targets.insert(entry.target);
    }
    std::string text;
    for (const RpcTarget target : targets) {
        text += (text.empty() ? "" : " or ") + std::string(RpcRegistry::TargetText(target));
    }
    return text;
}

/// The engine's room service: its client, its views and what the frame hooks need.
struct NetworkState {
    NetworkState();

    void MakeClient();
    void OnSpawned(const NetObject& object);
    void OnDestroyed(int32_t viewId);
    void OnCall(const RpcCall& call);
    void OnSample(const StreamSample& sample);
    void SendStreams();
    void Attach(GameObject& object, const NetObject& networked);
    NetView* Registered(int viewId) const;

    Engine& engine;
    std::unique_ptr<RoomClient> client;
    bool offline = false;
    // Read when a client is made; changing it does not redirect one that exists.
    ServerAddress server;
    double timeoutSeconds = 38;
    Network::SpawnFunction spawn = SpawnFromTemplate;
    double sendRate = 10;
    // The stream tick last written; -1 until the first, so that the first tick differs from it.
    int64_t streamTick = -1;
    // Holds references, not ownership: an entry may outlive its object, and lookups must expect
    // null.
    std::map<int, Ref<NetView>> views;
    /// The object of a spawn this client is making, while the room client announces it.
    GameObject* localSpawn = nullptr;
    std::vector<Subscription> clientEvents;
    Subscription networkPhase;
    Subscription frameEnd;
    Subscription releaseOnLoad;
    Event<> clientChanged;
    Event<NetView&, int> ownershipRequested;
};

NetworkState& State() {
    return EngineLocal<NetworkState>();
}

NetworkState::NetworkState() : engine(Engine::Current()) {
    // Network::Client() makes the client if there is none yet, whereas the hook at the frame's end
    // leaves a missing one alone.
    networkPhase = engine.AddPhaseHook(FramePhase::Network, [this] {
        Network::Client().Service();
        SendStreams();
    });
    // What the frame sent leaves now rather than with the next frame's service.
    frameEnd = engine.AddPhaseHook(FramePhase::FrameEnd, [this] {
        if (client) {
            client->Flush();
        }
    });
}

void NetworkState::MakeClient() {
    // The old client's subscriptions go while that client still exists; the assignments below
    // destroy it.
    clientEvents.clear();
    if (offline) {
        // The offline clock counts from the making of the client, so it starts at 0 however long
        // the game has run.
        const double start = engine.Clock().GameTime();
        client = std::make_unique<OfflineClient>([this, start] { return engine.Clock().GameTime() - start; });
    } else {
        auto online = std::make_unique<NetClient>(server);
        online->SetTimeout(timeoutSeconds);
        client = std::move(online);
    }
    // The handlers capture this state, and their subscriptions live in clientEvents until the next
    // client is made.
    clientEvents.push_back(client->ObjectSpawned.Add([this](const NetObject& object) { OnSpawned(object); }));
    clientEvents.push_back(client->ObjectDestroyed.Add([this](int32_t viewId) { OnDestroyed(viewId); }));
    clientEvents.push_back(client->RpcReceived.Add([this](const RpcCall& call) { OnCall(call); }));
    clientEvents.push_back(
        client->StreamReceived.Add([this](const StreamSample& sample) { OnSample(sample); }));
    clientEvents.push_back(client->OwnershipRequested.Add([this](int32_t viewId, int32_t requester) {
        if (NetView* view = Network::FindView(viewId)) {
            ownershipRequested.Raise(*view, requester);
        }
    }));
}

void NetworkState::Attach(GameObject& object, const NetObject& networked) {
    NetView* view = object.GetComponent<NetView>();
    if (view == nullptr) {
        Log::Warning("net", "The template '{}' has no NetView; one is added", networked.resource);
        view = &object.AddComponent<NetView>();
    }
    // Identity first, registration second: Register reads the view id that Assign sets.
    view->Assign(networked.viewId, networked.resource, networked.group, networked.data);
    Network::Register(*view);
}

void NetworkState::OnSpawned(const NetObject& networked) {
    // The announcement of a spawn made by this client arrives while Spawn is still running. Its
    // object exists already, so it only needs its identity; going on would make a second copy.
    if (localSpawn != nullptr) {
        Attach(*localSpawn, networked);
        return;
    }
    // The object's components see their view id and instantiation data from Awake on.
    const ActivationBatch batch(engine);
    GameObject* object = spawn(networked.resource, networked.position, networked.rotation);
    if (object == nullptr) {
        Log::Warning("net", "No object for view {}: there is no template '{}'", networked.viewId,
                     networked.resource);
        return;
    }
    Attach(*object, networked);
}

void NetworkState::OnDestroyed(int32_t viewId) {
    if (NetView* view = Network::FindView(viewId)) {
        // This clears the view's registered flag, so the Unregister in its OnDestroy has nothing
        // left to do.
        Network::Unregister(*view);
        Object::Destroy(view->GetGameObject());
    }
}

void NetworkState::OnCall(const RpcCall& call) {
    NetView* view = Network::FindView(call.viewId);
    if (view == nullptr) {
        Log::Info("net", "Dropped {} from actor {}: no object has view {}", call.method, call.sender,
                  call.viewId);
        return;
    }
    const std::vector<RpcRegistry::Entry>& entries = RpcRegistry::Find(call.method);
    const RpcRegistry::Signature signature = RpcRegistry::SignatureOf(call.args);
    // These flags record how far the best match got: a component has a handler of that name, its
    // arguments fit but the target differs, or the sender lacks the right. They only choose the
    // log line below.
    bool named = false;
    bool ran = false;
    bool refused = false;
    bool misaddressed = false;
    // The search does not stop at the first match: a call runs every handler that fits, on all
    // components of the object.
    for (Component* component : view->GetGameObject().GetComponents<Component>()) {
        for (const RpcRegistry::Entry& entry : entries) {
            if (!entry.accepts(*component)) {
                continue;
            }
            named = true;
            // Handlers of the same name may differ in their arguments; those that do not match are
            // passed over.
            if (entry.signature != signature) {
                continue;
            }
            if (entry.target != call.target) {
                misaddressed = true;
                continue;
            }
            // The sender's own copy runs at once whoever the sender is; the others check.
            if (!call.local && !SenderAllowed(*client, call, entry.senders)) {
                refused = true;
                continue;
            }
            entry.invoke(*component, call.args, RpcInfo{call.sender});
            ran = true;
        }
    }
    // One handler that ran silences the warnings. If two match and one refuses the sender while
    // the other runs, nothing is logged; if neither runs, a wrong target is reported before a
    // refused sender.
    if (misaddressed && !ran) {
        Log::Warning("net", "Dropped {} on view {} from actor {}: it was sent to {}, and it goes to {} only",
                     call.method, call.viewId, call.sender, RpcRegistry::TargetText(call.target),
                     TargetsOf(entries));
    } else if (refused && !ran) {
        Log::Warning("net", "Dropped {} on view {}: actor {} may not send it", call.method, call.viewId,
                     call.sender);
    } else if (!ran) {
        Log::Warning("net", "Dropped {}{} on view {} from actor {}: {}", call.method,
                     RpcRegistry::SignatureText(signature), call.viewId, call.sender,
                     named ? "no handler takes these arguments" : "no component of the object handles it");
    }
}

// Looks in the map alone, without the search through all objects that FindView falls back on.
NetView* NetworkState::Registered(int viewId) const {
    const auto found = views.find(viewId);
    return found != views.end() ? found->second.Get() : nullptr;
}

void NetworkState::OnSample(const StreamSample& sample) {
    // Samples come ten times a second, also for objects this client has not made yet.
    NetView* view = Registered(sample.viewId);
    // An object this client acts for is the source of its samples, so one still under way after a
    // change of owner must not overwrite it.
    if (view == nullptr || view->IsMine()) {
        return;
    }
    NetStream stream(sample.payload);
    // The observers share one stream, each going on where the one before stopped, so their order
    // must match the sender's. What earlier observers applied stays even if a later read fails.
    for (IStreamObserver* observer : view->Observers()) {
        observer->OnSerialize(stream);
    }
    if (!stream.ReadAll()) {
        Log::Info("net", "A stream sample of view {} did not fit its readers; the rest was dropped",
                  sample.viewId);
    }
}

void NetworkState::SendStreams() {
    // A send rate of zero or less turns the streams off.
    if (!client || client->State() != ClientState::Joined || sendRate <= 0) {
        return;
    }
    // Every member of a room writes on the room's ticks of the network clock, so the server gets
    // the room's samples together and passes each player one packet of them.
    const int64_t tick = client->StreamTick(sendRate);
    // At ten ticks and sixty frames a second about six frames share a tick, and the first of them
    // writes. After a long frame that skipped several ticks one sample goes out, not one for each
    // tick.
    if (tick == streamTick) {
        return;
    }
    streamTick = tick;
    for (const auto& [viewId, reference] : views) {
        NetView* view = reference.Get();
        // Skips entries whose object is gone as well as objects that another client acts for.
        if (view == nullptr || !view->IsMine()) {
            continue;
        }
        const std::vector<IStreamObserver*> observers = view->Observers();
        // Without observers there is no state to send, so no empty sample goes out.
        if (observers.empty()) {
            continue;
        }
        NetStream stream;
        for (IStreamObserver* observer : observers) {
            observer->OnSerialize(stream);
        }
        client->SendStream(viewId, stream.TakePayload());
    }
}

} // namespace

RoomClient& Network::Client() {
    NetworkState& state = State();
    // Callers should fetch the client anew rather than keep the reference, since SetOfflineMode
    // destroys the client behind it.
    if (!state.client) {
        state.MakeClient();
    }
    return *state.client;
}

Event<>& Network::ClientChanged() {
    return State().clientChanged;
}

bool Network::OfflineMode() {
    return State().offline;
}

void Network::SetOfflineMode(bool offline) {
    NetworkState& state = State();
    // With no client yet the call goes on even if the mode is the same, so it makes one and raises
    // the event.
    if (state.client && state.offline == offline) {
        return;
    }
    if (state.client) {
        // Disconnecting comes before MakeClient drops the subscriptions, so events raised on the
        // way out still reach this service.
        state.client->Disconnect();
    }
    state.offline = offline;
    state.MakeClient();
    // Raised last, so that a handler calling Network::Client() gets the new client.
    state.clientChanged.Raise();
}

void Network::SetServer(ServerAddress address) {
    State().server = std::move(address);
}

void Network::SetBackgroundTimeout(double seconds) {
    NetworkState& state = State();
    // Kept for clients made later as well; the cast below is null for an offline client, which has
    // no timeout to set.
    state.timeoutSeconds = seconds;
    if (auto* online = dynamic_cast<NetClient*>(state.client.get())) {
        online->SetTimeout(seconds);
    }
}

double Network::Time() {
    return Client().Time();
}

int Network::Ping() {
    return Client().PingMs();
}

namespace {

GameObject* Spawn(std::string_view resource, Vector3 position, Quaternion rotation, uint8_t group,
                  std::vector<NetValue> data, bool roomObject) {
    NetworkState& state = State();
    RoomClient& client = Network::Client();
    // Checked before anything is made, so a refusal here leaves no object to clean up.
    if (client.State() != ClientState::Joined) {
        Log::Warning("net", "Cannot spawn '{}': not in a room", resource);
        return nullptr;
    }
    // Held until the function returns, so the object's components wake with the identity that the
    // announcement gives them.
    const ActivationBatch batch(state.engine);
    GameObject* object = state.spawn(resource, position, rotation);
    if (object == nullptr) {
        Log::Warning("net", "Cannot spawn '{}': there is no such template", resource);
        return nullptr;
    }
    // Set only around the client's Spawn, during which OnSpawned attaches the identity to this
    // object. Left set, it would make the next spawn from another player attach to this object
    // too.
    state.localSpawn = object;
    const std::optional<int32_t> viewId =
        client.Spawn(resource, position, rotation, group, std::move(data), roomObject);
    state.localSpawn = nullptr;
    // The client gave no view id, so the local object must not stay behind as one that no other
    // client knows.
    if (!viewId) {
        Object::Destroy(*object);
        return nullptr;
    }
    return object;
}

} // namespace

GameObject* Network::Instantiate(std::string_view resource, Vector3 position, Quaternion rotation,
                                 uint8_t group, std::vector<NetValue> data) {
    return Spawn(resource, position, rotation, group, std::move(data), false);
}

GameObject* Network::InstantiateRoomObject(std::string_view resource, Vector3 position, Quaternion rotation,
                                           uint8_t group, std::vector<NetValue> data) {
    return Spawn(resource, position, rotation, group, std::move(data), true);
}

bool Network::Destroy(GameObject& object) {
    const NetView* view = object.GetComponent<NetView>();
    // Having a NetView is not enough: a view without an id, or one refused as a duplicate, is not
    // known to the room under that object.
    if (view == nullptr || !view->registered) {
        Log::Warning("net", "Cannot destroy '{}' over the network: it is no networked object", object.Name());
        return false;
    }
    // Only asks the client; the object itself goes when ObjectDestroyed reaches OnDestroyed.
    return Client().Destroy(view->ViewId());
}

void Network::SetSpawnFunction(SpawnFunction spawn) {
    // An empty function restores spawning from templates, so the stored function can be called
    // without a check.
    State().spawn = spawn ? std::move(spawn) : SpawnFromTemplate;
}

void Network::LoadLevel(std::string_view sceneName) {
    NetworkState& state = State();
    auto* online = dynamic_cast<NetClient*>(&Client());
    if (online != nullptr) {
        // Messages meant for the new scene wait in order instead of running against the objects of
        // the old one. The offline client has no such hold.
        online->HoldDispatch(true);
        // Subscribed before the load begins, so the event is not missed even if it is raised
        // during LoadScene. The handler ends its own subscription, so later loads do not trigger
        // it.
        state.releaseOnLoad = state.engine.SceneLoaded().Add([online, &state](Scene&) {
            online->HoldDispatch(false);
            state.releaseOnLoad.Reset();
        });
    }
    // A load that fails to start must release the messages here, or they would wait for an event
    // that may not come.
    if (!state.engine.LoadScene(sceneName) && online != nullptr) {
        online->HoldDispatch(false);
        state.releaseOnLoad.Reset();
    }
}

void Network::SetSendRate(double perSecond) {
    State().sendRate = perSecond;
}

Event<NetView&, int>& Network::OwnershipRequested() {
    return State().ownershipRequested;
}

bool Network::Register(NetView& view) {
    NetworkState& state = State();
    const auto found = state.views.find(view.ViewId());
    // An entry whose object is gone counts as free and is replaced below. Registering the same
    // view twice is allowed, which happens when a spawned view reaches its Awake.
    const NetView* existing = found != state.views.end() ? found->second.Get() : nullptr;
    if (existing != nullptr && existing != &view) {
        Log::Error("net", "Two objects have view {}: '{}' and '{}'; the second is not networked",
                   view.ViewId(), existing->GetGameObject().Name(), view.GetGameObject().Name());
        view.registered = false;
        return false;
    }
    state.views[view.ViewId()] = Ref<NetView>(view);
    view.registered = true;
    return true;
}

void Network::Unregister(NetView& view) {
    NetworkState& state = State();
    if (!view.registered) {
        return;
    }
    view.registered = false;
    const auto found = state.views.find(view.ViewId());
    // The entry goes only if it refers to this very view, so another view under the same id keeps
    // its place.
    if (found != state.views.end() && found->second.Get() == &view) {
        state.views.erase(found);
    }
}

NetView* Network::FindView(int viewId) {
    NetworkState& state = State();
    const auto found = state.views.find(viewId);
    if (found != state.views.end()) {
        if (NetView* view = found->second.Get()) {
            return view;
        }
        // The object is gone but its entry remained; it is dropped before the slower search below.
        state.views.erase(found);
    }
    // Scene objects that were never active have not registered themselves.
    for (NetView* view : Object::FindObjectsOfType<NetView>(true)) {
        // Registering the view puts it in the map, so the search is paid for once. An id that no
        // object has searches again on each call.
        if (view->ViewId() == viewId && Register(*view)) {
            return view;
        }
    }
    return nullptr;
}

} // namespace ruckus
