/*
 * Gathers frames into byte buffers per channel and hands each filled buffer to ENet as one packet.
 * OpenPacket picks the buffer a frame goes into, and Drain empties them in channel order,
 * resetting the counts for the next round.
 */
#include "platform/net/PeerOutbox.h"

#include <enet/enet.h>

namespace ruckus {

size_t PeerOutbox::Limit(uint8_t channel) {
    return channel == wire::ReliableChannel ? ReliablePacketBytes : UnreliablePacketBytes;
}

// Only the last packet is tried, which keeps the frames in order. With 1000 bytes in an unreliable
// packet, a frame of 200 still fits (1200), while 201 opens another. A frame above the limit gets
// a packet of its own. The reference holds only until the next call, which may grow the list.
std::vector<uint8_t>& PeerOutbox::OpenPacket(uint8_t channel, size_t frameBytes) {
    Channel& box = channels.at(channel);
    if (box.used > 0) {
        std::vector<uint8_t>& last = box.packets[box.used - 1];
        if (last.size() + frameBytes <= Limit(channel)) {
            return last;
        }
    }
    // Buffers from index used onwards are left from earlier flushes and are taken again before a
    // new one is made.
    if (box.used == box.packets.size()) {
        box.packets.emplace_back();
    }
    std::vector<uint8_t>& fresh = box.packets[box.used++];
    fresh.clear();
    return fresh;
}

void PeerOutbox::AppendFrame(uint8_t channel, std::span<const uint8_t> frame) {
    std::vector<uint8_t>& packet = OpenPacket(channel, frame.size());
    packet.insert(packet.end(), frame.begin(), frame.end());
    frames += 1;
    bytes += frame.size();
}

size_t PeerOutbox::Flush(ENetPeer* peer) {
    size_t queued = 0;
    Drain([&](uint8_t channel, std::span<const uint8_t> data) {
        const enet_uint32 flags = channel == wire::ReliableChannel ? ENET_PACKET_FLAG_RELIABLE
                                                                   : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT;
        // ENet copies the bytes with these flags, so Drain may clear the buffer afterwards.
        ENetPacket* packet = enet_packet_create(data.data(), data.size(), flags);
        if (packet != nullptr && enet_peer_send(peer, channel, packet) == 0) {
            queued += 1;
        } else if (packet != nullptr) {
            // ENet takes ownership only when the send succeeds; a refused packet is freed here and
            // its frames are dropped.
            enet_packet_destroy(packet);
        }
    });
    return queued;
}

// The callback must not add frames to this box, since that could move the buffers being walked.
void PeerOutbox::Drain(const std::function<void(uint8_t channel, std::span<const uint8_t> packet)>& send) {
    for (size_t index = 0; index < channels.size(); ++index) {
        Channel& box = channels[index];
        for (size_t packetIndex = 0; packetIndex < box.used; ++packetIndex) {
            std::vector<uint8_t>& data = box.packets[packetIndex];
            if (!data.empty()) {
                send(static_cast<uint8_t>(index), data);
            }
            data.clear();
        }
        box.used = 0;
        // Packets kept for reuse: a few of the usual size; a flood's worth goes back.
        if (box.packets.size() > KeptPackets) {
            box.packets.resize(KeptPackets);
        }
        // Clearing keeps a vector's capacity, so swapping with an empty one is what frees an
        // oversized buffer.
        for (std::vector<uint8_t>& kept : box.packets) {
            if (kept.capacity() > ReliablePacketBytes) {
                std::vector<uint8_t>().swap(kept);
            }
        }
    }
    frames = 0;
    bytes = 0;
}

} // namespace ruckus
