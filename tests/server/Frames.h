#pragma once

#include "platform/net/MessageCodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace ruckus::test {

/// One framed message, as a client would send it.
template <class M>
std::vector<uint8_t> FrameOf(const M& message) {
    std::vector<uint8_t> frame;
    EXPECT_TRUE(wire::AppendFrame(frame, message));
    return frame;
}

/// A packet of well-formed frames, sent together.
template <class... M>
std::vector<uint8_t> PacketOf(const M&... messages) {
    std::vector<uint8_t> packet;
    (wire::AppendFrame(packet, messages), ...);
    return packet;
}

/// The same message `count` times in one packet.
template <class M>
std::vector<uint8_t> Repeated(const M& message, size_t count) {
    const std::vector<uint8_t> frame = FrameOf(message);
    std::vector<uint8_t> packet;
    packet.reserve(frame.size() * count);
    for (size_t index = 0; index < count; ++index) {
        packet.insert(packet.end(), frame.begin(), frame.end());
    }
    return packet;
}

} // namespace ruckus::test
