/*
 * Plays one simulated player on the events of its NetClient: connecting leads to a join, a missing
 * room to its creation, and entering the room to a spawn whose view id makes the client Ready.
 * After that SendDue sends at most one sample and one call per stream tick. Each call carries its
 * number and send time, from which OnCall at the receiving clients takes order and latency.
 */
#include "LoadClient.h"

#include "platform/core/Log.h"
#include "platform/net/MonotonicClock.h"
#include "platform/net/NetStream.h"

#include <cmath>

namespace ruckus {

namespace {

constexpr std::string_view CallName = "LoadCallRPC";
constexpr RpcTarget Targets[] = {RpcTarget::All, RpcTarget::Others, RpcTarget::AllBuffered,
                                 RpcTarget::AllViaServer};

/// A loopback address of its own for each client, so that the server's bound on connections
/// per address sees players from many places, as it would in the field.
std::string LoopbackSource(int index) {
    return "127.10." + std::to_string(index / 250) + "." + std::to_string(index % 250 + 1);
}

bool IsLoopback(const std::string& host) {
    return host == "localhost" || host.starts_with("127.");
}

} // namespace

LoadClient::LoadClient(const LoadOptions& options, int index, int room)
    : options(options), room(room), roomName("load-" + std::to_string(room)),
      client(options.ServerFor(room)) {
    client.SetNickName("load" + std::to_string(index));
    if (IsLoopback(options.ServerFor(room).host)) {
        client.SetLocalAddress(LoopbackSource(index));
    }
    subscriptions.push_back(client.ConnectedToMaster.Add([this] { JoinOrCreate(); }));
    subscriptions.push_back(client.JoinRoomFailed.Add([this](JoinError error, const std::string& message) {
        if (error == JoinError::NoSuchRoom) {
            // Rounded up, as clients are dealt to rooms by index modulo rooms: 101 clients in 10
            // rooms need 110 / 10 = 11 places. The cap keeps the number within uint8_t.
            const int perRoom = (this->options.clients + this->options.rooms - 1) / this->options.rooms;
            client.CreateRoom(roomName, RoomOptions{static_cast<uint8_t>(std::min(perRoom, 255)),
                                                    true,
                                                    true,
                                                    {{"mode", 0}, {"map", 3}},
                                                    {"starttime", "mode", "map", "pass"}});
        } else {
            Log::Error("load", "{} could not join {}: {}", client.NickName(), roomName, message);
            failed = true;
        }
    }));
    // Another client made the room first.
    subscriptions.push_back(
        client.CreateRoomFailed.Add([this](JoinError, const std::string&) { JoinOrCreate(); }));
    subscriptions.push_back(client.JoinedRoom.Add([this] {
        actor = client.LocalPlayer()->actorNumber;
        viewId = client.Spawn("Character", {}, {}, 0, {client.NickName(), int32_t{0}}).value_or(0);
    }));
    subscriptions.push_back(client.RpcReceived.Add([this](const RpcCall& call) { OnCall(call); }));
    subscriptions.push_back(
        client.StreamReceived.Add([this](const StreamSample&) { samplesReceived += counting; }));
    subscriptions.push_back(client.Disconnected.Add([this](const std::string& cause) {
        Log::Error("load", "{} lost its connection: {}", client.NickName(), cause);
        failed = true;
    }));
}

void LoadClient::Start() {
    // Set before connecting, so that a client whose Connect fails counts as settled in
    // LoadWorker::AllReady and is not started again.
    started = true;
    if (!client.Connect("load")) {
        failed = true;
    }
}

void LoadClient::JoinOrCreate() {
    client.JoinRoom(roomName);
}

// Call it after the join, as the first call's delay uses the actor number: actor 13 at 2 calls per
// second waits 3 * 0.1 / 2 = 0.15 s.
void LoadClient::BeginMeasuring() {
    counting = true;
    bytesAtStart = client.LinkTraffic().bytesReceived;
    // Spread the calls over the period so the clients do not all call at once.
    nextCall = MonotonicClock::Seconds() + (options.callRate > 0 ? (actor % 10) * 0.1 / options.callRate : 0);
}

void LoadClient::EndMeasuring() {
    // A client that lost its connection has no link left to read.
    const uint64_t received = client.LinkTraffic().bytesReceived;
    bytesDown = received > bytesAtStart ? received - bytesAtStart : 0;
}

void LoadClient::OnCall(const RpcCall& call) {
    if (!counting || call.method != CallName || call.sender == actor || call.args.size() != 2) {
        return;
    }
    const auto* number = std::get_if<int32_t>(&call.args[0]);
    const auto* sentAt = std::get_if<double>(&call.args[1]);
    if (number == nullptr || sentAt == nullptr) {
        return;
    }
    // The send time is the sender's clock reading, so the difference holds only where both clients
    // read the same machine's clock.
    latency.Add(MonotonicClock::Seconds() - *sentAt);
    Track& track = tracks[call.sender];
    track.received += 1;
    // With next at 3, call 5 moves it to 6, and call 4 after that counts as out of order, as would
    // a second 5. The gap itself is left to LoadReport::Lost, which works from totals.
    if (*number == track.next) {
        track.next += 1;
    } else if (*number > track.next) {
        track.next = *number + 1;
    } else {
        track.outOfOrder += 1;
    }
}

void LoadClient::SendTick(int64_t tick, double now) {
    if (tick == streamTick) {
        return;
    }
    streamTick = tick;
    NetStream stream;
    stream.Send(Vector3(static_cast<float>(std::sin(now)), 1.0f, static_cast<float>(std::cos(now))));
    stream.Send(static_cast<float>(std::fmod(now * 30, 360)));
    stream.Send(Vector2(0, 1));
    stream.Send(5.0f);
    client.SendStream(viewId, stream.TakePayload());
    samplesSent += 1;
    if (options.callRate > 0 && now >= nextCall) {
        // Stepping by the period, not from now, keeps the average rate when a call waits for its
        // tick. One call at most goes out per tick, so 20 calls per second on a 10 Hz stream come
        // to 10.
        nextCall += 1.0 / options.callRate;
        client.SendRpc(viewId, CallName, Targets[callNumber % 4], {callNumber, MonotonicClock::Seconds()});
        callNumber += 1;
        callsSent += 1;
    }
}

void LoadClient::SendDue(int64_t tick, double now) {
    // viewId outlives a lost connection, so Ready alone would not stop the sending.
    if (Ready() && !failed && options.streamRate > 0) {
        SendTick(tick, now);
        client.Flush();
    }
}

void LoadClient::Service() {
    client.Service();
}

} // namespace ruckus
