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

template <class List>
struct Reencoder {
    template <class M>
    void On(M&& message) {
        std::vector<uint8_t> first;
        if (!ruckus::wire::AppendFrame(first, message)) {
            std::abort(); // an accepted message is always within its bounds
        }
        Reencoder<List> again;
        ruckus::wire::DecodePacket<List>(first, again);
        if (again.frames.size() != 1 || again.frames.front() != first) {
            std::abort();
        }
        frames.push_back(std::move(first));
    }
    void OnMalformed(const ruckus::wire::FrameProblem& problem) { (void)problem.Describe(); }

    std::vector<std::vector<uint8_t>> frames;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> packet(data, size);
    Reencoder<ruckus::wire::ToServer> server;
    ruckus::wire::DecodePacket<ruckus::wire::ToServer>(packet, server);
    Reencoder<ruckus::wire::ToClient> client;
    ruckus::wire::DecodePacket<ruckus::wire::ToClient>(packet, client);
    return 0;
}
