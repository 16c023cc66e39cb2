#pragma once

#include "platform/net/Protocol.h"
#include "platform/net/WireCodec.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ruckus::wire {

/// Appends one frame of `message` (byte count, kind, fields) to `out`. Returns false and leaves
/// `out` as it was when a field is beyond its bounds.
template <class M>
bool AppendFrame(std::vector<uint8_t>& out, const M& message) {
    constexpr size_t maxPrefix = 5;
    const size_t start = out.size();
    out.resize(start + maxPrefix);
    WireWriter writer(out);
    writer.U8(static_cast<uint8_t>(M::Kind));
    if (!Codec<M>::Encode(writer, message, {})) {
        out.resize(start);
        return false;
    }
    // Now that the size is known, write the count and close the gap left for it.
    const size_t bodySize = out.size() - start - maxPrefix;
    std::array<uint8_t, maxPrefix> prefix{};
    size_t prefixSize = 0;
    for (size_t rest = bodySize; prefixSize == 0 || rest > 0; rest >>= 7) {
        prefix[prefixSize++] = static_cast<uint8_t>((rest & 0x7F) | (rest > 0x7F ? 0x80 : 0));
    }
    std::memmove(out.data() + start + prefixSize, out.data() + start + maxPrefix, bodySize);
    std::memcpy(out.data() + start, prefix.data(), prefixSize);
    out.resize(start + prefixSize + bodySize);
    return true;
}

/// A frame that was dropped, for the log line.
struct FrameProblem {
    enum class Kind { Truncated, UnknownKind, BadFields, TrailingBytes };
    Kind kind = Kind::Truncated;
    /// The message kind's name, when it was known.
    std::string_view message;
    /// The first field that could not be read, when there was one.
    std::string_view field;
    uint8_t rawKind = 0;

    std::string Describe() const;
};

namespace detail {

template <class M, class Handler>
void DecodeBody(WireReader& reader, Handler& handler) {
    M message;
    if (!Codec<M>::Decode(reader, message, {})) {
        handler.OnMalformed(FrameProblem{FrameProblem::Kind::BadFields, M::Name, reader.FailedField(),
                                         static_cast<uint8_t>(M::Kind)});
        return;
    }
    if (!reader.AtEnd()) {
        handler.OnMalformed(
            FrameProblem{FrameProblem::Kind::TrailingBytes, M::Name, {}, static_cast<uint8_t>(M::Kind)});
        return;
    }
    handler.On(std::move(message));
}

template <class Handler, class... M>
void DecodeFrame(std::span<const uint8_t> frame, MessageList<M...>, Handler& handler) {
    WireReader reader(frame);
    uint8_t kind = 0;
    if (!reader.U8(kind)) {
        handler.OnMalformed(FrameProblem{FrameProblem::Kind::Truncated, {}, {}, 0});
        return;
    }
    const bool known =
        ((kind == static_cast<uint8_t>(M::Kind) ? (DecodeBody<M>(reader, handler), true) : false) || ...);
    if (!known) {
        handler.OnMalformed(FrameProblem{FrameProblem::Kind::UnknownKind, {}, {}, kind});
    }
}

} // namespace detail

/// Decodes every frame of a packet from a peer and hands each message of `List` to
/// `handler.On(message)`. A frame that is malformed, of a kind outside `List`, or longer than its
/// fields goes to `handler.OnMalformed(problem)` and the next frame is read; a broken byte count
/// ends the packet. Never throws, never reads outside `packet`.
template <class List, class Handler>
void DecodePacket(std::span<const uint8_t> packet, Handler& handler) {
    WireReader reader(packet);
    while (reader.Remaining() > 0) {
        uint32_t length = 0;
        std::span<const uint8_t> frame;
        if (!reader.VarU32(length) || !reader.Bytes(frame, length)) {
            handler.OnMalformed(FrameProblem{FrameProblem::Kind::Truncated, {}, {}, 0});
            return;
        }
        detail::DecodeFrame(frame, List{}, handler);
    }
}

} // namespace ruckus::wire
