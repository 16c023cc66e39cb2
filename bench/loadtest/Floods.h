#pragma once

#include "platform/net/ServerAddress.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ruckus {

/// One hostile client's (or several's) behaviour, run against a server as fast as it goes.
class Attack {
public:
    virtual ~Attack() = default;
    /// One round: receive, then send what the attack sends per round.
    virtual void Step(double now) = 0;
    /// After the flood: what the attack achieved and what the server did about it.
    virtual std::string Finish() = 0;
};

/// A kind of abuse the room server must survive.
struct Flood {
    std::string name;
    std::string what;
    std::function<std::unique_ptr<Attack>(const ServerAddress& server)> start;
};

/// Every kind, in a fixed order.
const std::vector<Flood>& Floods();

} // namespace ruckus
