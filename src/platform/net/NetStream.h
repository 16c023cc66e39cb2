#pragma once

#include "platform/net/WireCodec.h"
#include "platform/net/WireReader.h"
#include "platform/net/WireWriter.h"

#include <cstdint>
#include <span>
#include <vector>

namespace ruckus {

/// One state stream sample as its owner writes it and the others read it: values in order, with
/// the wire encodings of their types and no tags, so both sides must agree on the order. A read
/// past the end or of a malformed value fails, and every later read fails too.
class NetStream {
public:
    /// A stream to write a sample into.
    NetStream() : writer(payload) {}
    /// A stream that reads a received sample.
    explicit NetStream(std::span<const uint8_t> received)
        : writer(payload), reader(received), writing(false) {}
    NetStream(const NetStream&) = delete;
    NetStream& operator=(const NetStream&) = delete;

    bool IsWriting() const { return writing; }

    /// Writes int32_t, float, uint8_t, bool, double, Vector2, Vector3 or Quaternion.
    template <class T>
    void Send(const T& value) {
        wire::Codec<T>::Encode(writer, value, {});
    }
    /// False when the sample is short or the value malformed; `value` is then unchanged.
    template <class T>
    bool Receive(T& value) {
        T read{};
        if (!wire::Codec<T>::Decode(reader, read, {})) {
            return false;
        }
        value = read;
        return true;
    }

    /// What was written.
    std::vector<uint8_t> TakePayload() { return std::move(payload); }
    /// The whole sample was read, and nothing was left over.
    bool ReadAll() const { return reader.AtEnd(); }

private:
    std::vector<uint8_t> payload;
    WireWriter writer;
    WireReader reader{std::span<const uint8_t>{}};
    bool writing = true;
};

} // namespace ruckus
