#pragma once

#include "platform/net/RoomClient.h"

#include <string>
#include <vector>

namespace ruckus {

/// Writes what a client's events report as short lines, in the order they came:
/// "spawn 1001 Crate by 1", "call 1001 Hit(7) from 2", "destroy 1001", "owner 1001 2->3",
/// "stream 1001 from 1", "master 2", "left 3", "entered 4".
class ClientRecorder {
public:
    explicit ClientRecorder(RoomClient& client);
    ClientRecorder(const ClientRecorder&) = delete;
    ClientRecorder& operator=(const ClientRecorder&) = delete;

    const std::vector<std::string>& Lines() const { return lines; }
    /// The lines that start with `prefix`, in order.
    std::vector<std::string> Matching(const std::string& prefix) const;
    void Clear() { lines.clear(); }

    static std::string CallLine(const RpcCall& call);

private:
    std::vector<std::string> lines;
    std::vector<Subscription> subscriptions;
};

} // namespace ruckus
