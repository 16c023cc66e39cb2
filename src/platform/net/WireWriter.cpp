/*
 * Encodes values by appending to a vector the caller owns, in the form WireReader decodes. The
 * integer varints all go through VarU64, and floats pass their bit patterns to Little. No field
 * tags or types are written, so a reader must ask for the same types in the same order.
 */
#include "platform/net/WireWriter.h"

#include <bit>

namespace ruckus {

void WireWriter::VarU32(uint32_t value) {
    VarU64(value);
}

void WireWriter::VarU64(uint64_t value) {
    while (value >= 0x80) {
        // The set top bit says more bytes follow: 300 becomes 0xAC, then 0x02.
        out.push_back(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<uint8_t>(value));
}

void WireWriter::VarI32(int32_t value) {
    // Zig-zag keeps small negative numbers (view id -1, the world as attacker) to one byte.
    const uint32_t bits = static_cast<uint32_t>(value);
    VarU32((bits << 1) ^ (value < 0 ? 0xFFFFFFFFu : 0u));
}

void WireWriter::Little(uint64_t bits, size_t count) {
    for (size_t index = 0; index < count; ++index) {
        out.push_back(static_cast<uint8_t>(bits >> (8 * index)));
    }
}

void WireWriter::F32(float value) {
    Little(std::bit_cast<uint32_t>(value), 4);
}

void WireWriter::F64(double value) {
    Little(std::bit_cast<uint64_t>(value), 8);
}

// No length is written, so the reading side must already know the count.
void WireWriter::Bytes(std::span<const uint8_t> bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

void WireWriter::String(std::string_view text) {
    VarU32(static_cast<uint32_t>(text.size()));
    const auto* data = reinterpret_cast<const uint8_t*>(text.data());
    out.insert(out.end(), data, data + text.size());
}

} // namespace ruckus
