#pragma once

#include "platform/net/MessageCodec.h"
#include "platform/net/Protocol.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

struct _ENetPeer;

namespace ruckus {

/// What one peer is sent between two flushes, per channel. A flush turns each channel's frames
/// into as few packets as it can: reliable packets up to 32 KiB (the transport cuts them into
/// datagrams), unreliable ones up to one datagram, so a lost datagram costs only its own samples.
/// The transport then packs the packets of all channels into as few datagrams as fit.
class PeerOutbox {
public:
    static constexpr size_t ReliablePacketBytes = 32 * 1024;
    static constexpr size_t UnreliablePacketBytes = 1200;

    /// Adds an already framed message (see wire::AppendFrame).
    void AppendFrame(uint8_t channel, std::span<const uint8_t> frame);

    /// Frames and adds a message; false when a field is beyond its bounds.
    template <class M>
    bool Add(uint8_t channel, const M& message) {
        std::vector<uint8_t>& packet = OpenPacket(channel, 0);
        const size_t before = packet.size();
        if (!wire::AppendFrame(packet, message)) {
            return false;
        }
        frames += 1;
        bytes += packet.size() - before;
        // A frame that made its packet too long moves to a packet of its own.
        if (before > 0 && packet.size() > Limit(channel)) {
            std::vector<uint8_t> frame(packet.begin() + static_cast<std::ptrdiff_t>(before), packet.end());
            packet.resize(before);
            frames -= 1;
            bytes -= frame.size();
            AppendFrame(channel, frame);
        }
        return true;
    }

    bool Empty() const { return frames == 0; }
    /// Frames waiting for the next flush.
    size_t PendingFrames() const { return frames; }
    /// Bytes of the frames waiting for the next flush.
    size_t PendingBytes() const { return bytes; }

    /// Queues the pending frames on the peer and empties the box. Returns the packets queued. What
    /// an unusually large flush made the box hold is given back.
    size_t Flush(_ENetPeer* peer);
    /// Hands each pending packet to `send` and empties the box, as Flush does.
    void Drain(const std::function<void(uint8_t channel, std::span<const uint8_t> packet)>& send);

private:
    static constexpr size_t KeptPackets = 4;

    static size_t Limit(uint8_t channel);
    std::vector<uint8_t>& OpenPacket(uint8_t channel, size_t frameBytes);

    struct Channel {
        std::vector<std::vector<uint8_t>> packets;
        size_t used = 0;
    };
    std::array<Channel, wire::ChannelCount> channels;
    size_t frames = 0;
    size_t bytes = 0;
};

} // namespace ruckus
