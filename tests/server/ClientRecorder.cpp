/*
 * Turns a room client's events into one list of text lines that tests can compare. The constructor
 * subscribes to the client's events with small formatters that append to the same list, so the
 * order of the lines is the order of the callbacks, across the different kinds of event.
 */
#include "ClientRecorder.h"

#include <fmt/format.h>

namespace ruckus {

std::string ClientRecorder::CallLine(const RpcCall& call) {
    std::string arguments;
    for (const NetValue& value : call.args) {
        // The separator goes in only once something has been written, so two arguments read "a, b"
        // and none leaves the brackets empty.
        arguments += (arguments.empty() ? "" : ", ") + NetValueText(value);
    }
    return fmt::format("call {} {}({}) from {}", call.viewId, call.method, arguments, call.sender);
}

ClientRecorder::ClientRecorder(RoomClient& client) {
    // The callbacks hold this, so the recorder must stay at its address while subscribed; the
    // header rules out copying.
    subscriptions.push_back(client.ObjectSpawned.Add([this](const NetObject& object) {
        lines.push_back(fmt::format("spawn {} {} by {}", object.viewId, object.resource, object.owner));
    }));
    subscriptions.push_back(client.ObjectDestroyed.Add(
        [this](int32_t viewId) { lines.push_back(fmt::format("destroy {}", viewId)); }));
    subscriptions.push_back(
        client.RpcReceived.Add([this](const RpcCall& call) { lines.push_back(CallLine(call)); }));
    subscriptions.push_back(
        client.OwnershipChanged.Add([this](int32_t viewId, int32_t previous, int32_t owner) {
            lines.push_back(fmt::format("owner {} {}->{}", viewId, previous, owner));
        }));
    subscriptions.push_back(client.StreamReceived.Add([this](const StreamSample& sample) {
        lines.push_back(fmt::format("stream {} from {}", sample.viewId, sample.sender));
    }));
    subscriptions.push_back(client.MasterClientSwitched.Add(
        [this](const NetPlayer& player) { lines.push_back(fmt::format("master {}", player.actorNumber)); }));
    subscriptions.push_back(client.PlayerLeftRoom.Add(
        [this](const NetPlayer& player) { lines.push_back(fmt::format("left {}", player.actorNumber)); }));
    subscriptions.push_back(client.PlayerEnteredRoom.Add(
        [this](const NetPlayer& player) { lines.push_back(fmt::format("entered {}", player.actorNumber)); }));
}

std::vector<std::string> ClientRecorder::Matching(const std::string& prefix) const {
    std::vector<std::string> matching;
    for (const std::string& line : lines) {
        // A plain text match: "spawn 1" also picks "spawn 1001 Crate by 1", so end the prefix with
        // a space to match a whole id.
        if (line.starts_with(prefix)) {
            matching.push_back(line);
        }
    }
    return matching;
}

} // namespace ruckus
