#pragma once

#include "platform/net/Protocol.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

namespace ruckus {

/// A room's spawns and buffered calls, which every later joiner receives in sending order. Each
/// entry is charged to an account: a spawn to the owner of its object (0 for the room's own), a
/// buffered call to its sender, so that what one member may keep here is bounded on its own.
/// Removing an object's entries or a sender's calls costs the entries removed, not the cache's
/// size.
class EventCache {
public:
    struct Usage {
        size_t events = 0;
        size_t bytes = 0;
    };
    struct Entry {
        int32_t viewId = 0;
        int32_t account = 0;
        bool isSpawn = false;
        /// For a spawn; the owner is read from the room when it is replayed.
        wire::SpawnInfo spawn;
        /// For a buffered call: the framed message as the newcomers receive it.
        std::vector<uint8_t> frame;
        size_t bytes = 0;
    };

    /// `bytes` is what the spawn costs to replay.
    void AddSpawn(int32_t account, wire::SpawnInfo spawn, size_t bytes);
    void AddCall(int32_t sender, int32_t viewId, std::vector<uint8_t> frame);
    /// The object's spawn and every call on it.
    void RemoveView(int32_t viewId);
    /// Every buffered call the sender made.
    void RemoveCallsOf(int32_t sender);
    /// The object changed hands: its spawn is charged to the new owner from now on.
    void MoveSpawn(int32_t viewId, int32_t account);
    /// What a spawn of this object costs its owner, when it is cached.
    Usage SpawnUsage(int32_t viewId) const;

    Usage UsageOf(int32_t account) const;
    Usage Total() const { return total; }
    size_t Size() const { return entries.size(); }

    /// Every entry in sending order.
    template <class F>
    void ForEach(F&& visit) const {
        for (const auto& [sequence, entry] : entries) {
            visit(entry);
        }
    }

private:
    void Add(Entry entry);
    void Erase(uint64_t sequence);
    void Charge(int32_t account, const Entry& entry, bool add);

    uint64_t nextSequence = 1;
    std::map<uint64_t, Entry> entries;
    std::unordered_map<int32_t, std::set<uint64_t>> byView;
    std::unordered_map<int32_t, std::set<uint64_t>> callsBySender;
    std::unordered_map<int32_t, uint64_t> spawnOfView;
    std::unordered_map<int32_t, Usage> accounts;
    Usage total;
};

} // namespace ruckus
