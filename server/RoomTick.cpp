/*
 * Counts streaming members and arrived samples through two flags on each session, so a count must
 * change whenever its flag does.
 */
#include "RoomTick.h"

namespace ruckus {

void RoomTick::Sampled(ClientSession& member, double arrival, double deadlineSeconds) {
    // A member with several streamed objects sends several samples a tick; it counts once.
    if (member.tickSampled) {
        return;
    }
    member.tickSampled = true;
    sampled += 1;
    if (!member.tickStreaming) {
        member.tickStreaming = true;
        streamers += 1;
    }
    if (!Open()) {
        deadline = arrival + deadlineSeconds;
    }
}

void RoomTick::Forget(ClientSession& member) {
    if (member.tickSampled) {
        sampled -= 1;
    }
    if (member.tickStreaming) {
        streamers -= 1;
    }
    member.tickSampled = false;
    member.tickStreaming = false;
}

void RoomTick::End(const std::map<int32_t, ClientSession*>& members) {
    for (const auto& [actor, member] : members) {
        // With three streamers and two samples, the silent one loses its flag and the count falls
        // to 2, so the next tick is complete after two samples.
        if (member->tickStreaming && !member->tickSampled) {
            member->tickStreaming = false;
            streamers -= 1;
        }
        member->tickSampled = false;
    }
    sampled = 0;
    deadline = 0;
}

} // namespace ruckus
