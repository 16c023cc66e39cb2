/*
 * Compares each numbered call with the highest number seen from its sender and adds gaps and late
 * calls to running totals, which forgetting a sender leaves alone.
 */
#include "platform/net/CallSequenceCheck.h"

#include "platform/core/Log.h"

namespace ruckus {

void CallSequenceCheck::Received(int32_t sender, uint32_t sequence) {
    totals.received += 1;
    if (sequence == 0) {
        return;
    }
    const auto [last, first] = lastSeen.try_emplace(sender, sequence);
    if (first) {
        return;
    }
    // Call 8 after call 5 adds 2 missing.
    if (sequence > last->second + 1) {
        const uint32_t lost = sequence - last->second - 1;
        totals.missing += lost;
        Log::Warning("net", "{} calls of actor {} never arrived (call {} came after call {})", lost, sender,
                     sequence, last->second);
    } else if (sequence <= last->second) {
        totals.outOfOrder += 1;
        Log::Warning("net", "Call {} of actor {} came after its call {}", sequence, sender, last->second);
        // Returns before the update below, so the highest number stays; a repeated number ends
        // here too.
        return;
    }
    last->second = sequence;
}

void CallSequenceCheck::Forget(int32_t sender) {
    lastSeen.erase(sender);
}

void CallSequenceCheck::ForgetAll() {
    lastSeen.clear();
}

} // namespace ruckus
