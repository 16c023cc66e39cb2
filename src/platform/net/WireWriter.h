#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace ruckus {

/// Appends the primitive wire encodings to a byte buffer: little-endian floats, LEB128 varints
/// (zig-zag for signed values) and length-prefixed byte strings.
class WireWriter {
public:
    explicit WireWriter(std::vector<uint8_t>& out) : out(out) {}

    void U8(uint8_t value) { out.push_back(value); }
    void Bool(bool value) { out.push_back(value ? 1 : 0); }
    void VarU32(uint32_t value);
    void VarI32(int32_t value);
    void VarU64(uint64_t value);
    void F32(float value);
    void F64(double value);
    void Bytes(std::span<const uint8_t> bytes);
    /// A varint byte count followed by the bytes.
    void String(std::string_view text);

    size_t Size() const { return out.size(); }

private:
    void Little(uint64_t bits, size_t count);

    std::vector<uint8_t>& out;
};

} // namespace ruckus
