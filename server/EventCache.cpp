/*
 * Keeps the cached events in one map ordered by a growing sequence number, so walking it gives
 * sending order. The indexes by view, by sender and by spawn hold sequence numbers only, and Add
 * and Erase keep them, the usage per account and the total in step with the map. The removals find
 * their sequences in an index and hand each one to Erase.
 */
#include "EventCache.h"

namespace ruckus {

void EventCache::Charge(int32_t account, const Entry& entry, bool add) {
    Usage& usage = accounts[account];
    if (add) {
        usage.events += 1;
        usage.bytes += entry.bytes;
        total.events += 1;
        total.bytes += entry.bytes;
        return;
    }
    usage.events -= 1;
    usage.bytes -= entry.bytes;
    total.events -= 1;
    total.bytes -= entry.bytes;
    // An account without events is dropped, so the table doesn't keep growing with past members;
    // UsageOf then answers zero.
    if (usage.events == 0) {
        accounts.erase(account);
    }
}

void EventCache::Add(Entry entry) {
    const uint64_t sequence = nextSequence++;
    byView[entry.viewId].insert(sequence);
    if (entry.isSpawn) {
        spawnOfView[entry.viewId] = sequence;
    } else {
        callsBySender[entry.account].insert(sequence);
    }
    Charge(entry.account, entry, true);
    entries.emplace(sequence, std::move(entry));
}

void EventCache::AddSpawn(int32_t account, wire::SpawnInfo spawn, size_t bytes) {
    const int32_t viewId = spawn.viewId;
    Add(Entry{viewId, account, true, std::move(spawn), {}, bytes});
}

void EventCache::AddCall(int32_t sender, int32_t viewId, std::vector<uint8_t> frame) {
    // Read before the move: `bytes` is the last field initialised, and by then the frame has been
    // moved from.
    const size_t bytes = frame.size();
    Add(Entry{viewId, sender, false, {}, std::move(frame), bytes});
}

void EventCache::Erase(uint64_t sequence) {
    const auto found = entries.find(sequence);
    if (found == entries.end()) {
        return;
    }
    const Entry& entry = found->second;
    Charge(entry.account, entry, false);
    if (entry.isSpawn) {
        spawnOfView.erase(entry.viewId);
    } else if (const auto calls = callsBySender.find(entry.account); calls != callsBySender.end()) {
        calls->second.erase(sequence);
        if (calls->second.empty()) {
            callsBySender.erase(calls);
        }
    }
    if (const auto view = byView.find(entry.viewId); view != byView.end()) {
        view->second.erase(sequence);
        if (view->second.empty()) {
            byView.erase(view);
        }
    }
    // Comes last, because `entry` refers into this element.
    entries.erase(found);
}

void EventCache::RemoveView(int32_t viewId) {
    const auto view = byView.find(viewId);
    if (view == byView.end()) {
        return;
    }
    // Taken out of the index first, so that Erase finds no set for this view and can't change the
    // one being walked.
    const std::set<uint64_t> sequences = std::move(view->second);
    byView.erase(view);
    for (const uint64_t sequence : sequences) {
        Erase(sequence);
    }
}

void EventCache::RemoveCallsOf(int32_t sender) {
    const auto calls = callsBySender.find(sender);
    if (calls == callsBySender.end()) {
        return;
    }
    // A copy, because Erase removes each number from the indexed set and destroys that set with
    // its last one.
    const std::set<uint64_t> sequences = calls->second;
    for (const uint64_t sequence : sequences) {
        Erase(sequence);
    }
}

void EventCache::MoveSpawn(int32_t viewId, int32_t account) {
    const auto spawn = spawnOfView.find(viewId);
    if (spawn == spawnOfView.end()) {
        return;
    }
    Entry& entry = entries.at(spawn->second);
    Charge(entry.account, entry, false);
    // Changed between the two charges, so the old owner is relieved of exactly what the new one
    // takes on. The sequence number stays, and with it the spawn's place in the replay.
    entry.account = account;
    Charge(entry.account, entry, true);
}

EventCache::Usage EventCache::SpawnUsage(int32_t viewId) const {
    const auto spawn = spawnOfView.find(viewId);
    if (spawn == spawnOfView.end()) {
        return {};
    }
    return Usage{1, entries.at(spawn->second).bytes};
}

EventCache::Usage EventCache::UsageOf(int32_t account) const {
    const auto found = accounts.find(account);
    return found != accounts.end() ? found->second : Usage{};
}

} // namespace ruckus
