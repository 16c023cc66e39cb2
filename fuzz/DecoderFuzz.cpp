// Feeds arbitrary packets to the room protocol's decoder, as the server and as a client would
// receive them. Whatever a decoder accepts must encode again, and that encoding must decode to
// the same bytes once more.

#include "platform/net/MessageCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

/// The frame of every message a decoder accepted, encoded afresh.
struct Reencoder {
    template <class M>
    void On(M&& message) {
        std::vector<uint8_t> frame;
        if (!ruckus::wire::AppendFrame(frame, message)) {
            std::abort(); // an accepted message is always within its bounds
        }
        frames.push_back(std::move(frame));
    }
    void OnMalformed(const ruckus::wire::FrameProblem& problem) { (void)problem.Describe(); }

    std::vector<std::vector<uint8_t>> frames;
};

/// Decodes the packet, and checks that each accepted message's new frame decodes to one message
/// whose frame is the same bytes again.
template <class List>
void CheckRoundTrips(std::span<const uint8_t> packet) {
    Reencoder accepted;
    ruckus::wire::DecodePacket<List>(packet, accepted);
    for (const std::vector<uint8_t>& frame : accepted.frames) {
        Reencoder again;
        ruckus::wire::DecodePacket<List>(frame, again);
        if (again.frames.size() != 1 || again.frames.front() != frame) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> packet(data, size);
    CheckRoundTrips<ruckus::wire::ToServer>(packet);
    CheckRoundTrips<ruckus::wire::ToClient>(packet);
    return 0;
}
