#pragma once

namespace ruckus {

class NetView;

/// The owner's answer when another client asks for one of its networked objects. Only vehicles
/// (while their seat is free, the first who asks) and placed sandbox objects (unless another
/// player holds them) are ever given away;
/// a request for anything else (a character, a bot, a flag, the match controller) is refused
/// with a log line, so nobody takes over what is not theirs to drive.
class OwnershipGrants {
public:
    /// Hands view over to requester when its object may be given; true when it was.
    static bool Decide(NetView& view, int requester);
};

} // namespace ruckus
