/*
 * Keeps one room client per engine and swaps it between the server and the offline implementation.
 * The client is built by the first call to Client() or by SetOfflineMode, together with the
 * network-phase hook that services it. A swap destroys the old client, so a reference from
 * Client() must be fetched again after ClientChanged.
 */
#include "match/MatchNetwork.h"

#include "platform/core/EngineLocal.h"
#include "platform/core/Log.h"
#include "platform/net/NetClient.h"
#include "platform/net/OfflineClient.h"

#include <memory>

namespace ruckus {

namespace {

struct MatchNetworkState {
    std::unique_ptr<RoomClient> client;
    bool offline = false;
    ServerAddress server;
    double offlineStart = 0;
    Subscription service;
    Subscription releaseOnLoad;
    Event<> ClientChanged;
};

MatchNetworkState& State() {
    return EngineLocal<MatchNetworkState>();
}

void MakeClient(MatchNetworkState& state) {
    if (state.offline) {
        state.client = std::make_unique<OfflineClient>();
        state.offlineStart = Engine::Current().Clock().GameTime();
    } else {
        state.client = std::make_unique<NetClient>(state.server);
    }
    // The hook captures a plain pointer, so each new client needs its own hook in place of the
    // last one.
    state.service = Engine::Current().AddPhaseHook(FramePhase::Network,
                                                   [client = state.client.get()] { client->Service(); });
}

} // namespace

RoomClient& MatchNetwork::Client() {
    MatchNetworkState& state = State();
    if (!state.client) {
        MakeClient(state);
    }
    return *state.client;
}

bool MatchNetwork::OfflineMode() {
    return State().offline;
}

void MatchNetwork::SetOfflineMode(bool offline) {
    MatchNetworkState& state = State();
    // Without a client the call goes on even if the mode is unchanged: it makes one and raises
    // ClientChanged.
    if (state.client && state.offline == offline) {
        return;
    }
    if (state.client) {
        state.client->Disconnect();
    }
    state.offline = offline;
    MakeClient(state);
    state.ClientChanged.Raise();
}

void MatchNetwork::SetServer(ServerAddress address) {
    State().server = std::move(address);
}

Event<>& MatchNetwork::ClientChanged() {
    return State().ClientChanged;
}

double MatchNetwork::Time() {
    MatchNetworkState& state = State();
    if (state.offline) {
        // An offline client made at game second 12 and read at 15.5 gives 3.5.
        return Engine::Current().Clock().GameTime() - state.offlineStart;
    }
    return Client().Time();
}

void MatchNetwork::LoadLevel(std::string_view sceneName) {
    Engine& engine = Engine::Current();
    auto* net = dynamic_cast<NetClient*>(&Client());
    if (net != nullptr) {
        // The hold starts before loading and ends on SceneLoaded or, if loading fails, below;
        // otherwise messages would stay held.
        net->HoldDispatch(true);
        State().releaseOnLoad = engine.SceneLoaded().Add([net](Scene&) {
            net->HoldDispatch(false);
            State().releaseOnLoad.Reset();
        });
    }
    if (!engine.LoadScene(sceneName)) {
        Log::Error("rooms", "cannot load the scene '{}'", sceneName);
        if (net != nullptr) {
            net->HoldDispatch(false);
            State().releaseOnLoad.Reset();
        }
    }
}

} // namespace ruckus
