/*
 * Decodes bytes into typed values with a cursor that only moves forward. Reads end in Take, which
 * checks the remaining length, hands out a pointer and advances the position. Varints are built
 * from U8 calls, and floats from Little. Fail clears a flag that Take tests first, so one failure
 * stops later reads that consume bytes.
 */
#include "platform/net/WireReader.h"

#include <bit>

namespace ruckus {

// Comparing count with Remaining() avoids the overflow that position + count could have. On
// failure neither start nor position changes.
bool WireReader::Take(size_t count, const uint8_t*& start) {
    if (!ok || count > Remaining()) {
        return Fail();
    }
    start = data.data() + position;
    position += count;
    return true;
}

bool WireReader::Fail() {
    ok = false;
    return false;
}

bool WireReader::U8(uint8_t& value) {
    const uint8_t* byte = nullptr;
    if (!Take(1, byte)) {
        return false;
    }
    value = *byte;
    return true;
}

bool WireReader::Bool(bool& value) {
    uint8_t byte = 0;
    if (!U8(byte) || byte > 1) {
        return Fail();
    }
    value = byte == 1;
    return true;
}

bool WireReader::VarU32(uint32_t& value) {
    uint64_t wide = 0;
    if (!VarU64(wide)) {
        return false;
    }
    if (wide > UINT32_MAX) {
        return Fail();
    }
    value = static_cast<uint32_t>(wide);
    return true;
}

bool WireReader::VarU64(uint64_t& value) {
    uint64_t result = 0;
    for (int index = 0; index < 10; ++index) {
        uint8_t byte = 0;
        if (!U8(byte)) {
            return false;
        }
        // The tenth byte may only carry the top bit.
        if (index == 9 && byte > 0x01) {
            return Fail();
        }
        // Seven bits per byte, lowest group first: 0xAC 0x02 gives 44 | (2 << 7) = 300.
        result |= static_cast<uint64_t>(byte & 0x7F) << (7 * index);
        if ((byte & 0x80) == 0) {
            value = result;
            return true;
        }
    }
    return Fail();
}

bool WireReader::VarI32(int32_t& value) {
    uint32_t bits = 0;
    if (!VarU32(bits)) {
        return false;
    }
    // Undoes the zig-zag: the low bit becomes a mask of all zeros or all ones. Bits 1 gives 0 ^
    // 0xFFFFFFFF = -1, and bits 2 gives 1.
    value = static_cast<int32_t>((bits >> 1) ^ (~(bits & 1) + 1));
    return true;
}

bool WireReader::Little(uint64_t& bits, size_t count) {
    const uint8_t* bytes = nullptr;
    if (!Take(count, bytes)) {
        return false;
    }
    bits = 0;
    for (size_t index = 0; index < count; ++index) {
        bits |= static_cast<uint64_t>(bytes[index]) << (8 * index);
    }
    return true;
}

bool WireReader::F32(float& value) {
    uint64_t bits = 0;
    if (!Little(bits, 4)) {
        return false;
    }
    value = std::bit_cast<float>(static_cast<uint32_t>(bits));
    return true;
}

bool WireReader::F64(double& value) {
    uint64_t bits = 0;
    if (!Little(bits, 8)) {
        return false;
    }
    value = std::bit_cast<double>(bits);
    return true;
}

bool WireReader::String(std::string& text, size_t maxBytes) {
    uint32_t length = 0;
    if (!VarU32(length)) {
        return false;
    }
    // The limit is tested before any bytes are taken or text is allocated.
    if (length > maxBytes) {
        return Fail();
    }
    const uint8_t* start = nullptr;
    if (!Take(length, start)) {
        return false;
    }
    text.assign(reinterpret_cast<const char*>(start), length);
    return true;
}

bool WireReader::Bytes(std::span<const uint8_t>& bytes, size_t count) {
    const uint8_t* start = nullptr;
    if (!Take(count, start)) {
        return false;
    }
    // The span points into the reader's input, so it is valid only while that buffer lives.
    bytes = {start, count};
    return true;
}

} // namespace ruckus
