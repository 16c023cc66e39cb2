#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace ruckus {

/// Reads the encodings of WireWriter from untrusted bytes. Every read checks what is left and
/// returns false on truncated or malformed input; after the first failure every later read fails
/// too, so a decoder can read a whole record and test once.
class WireReader {
public:
    explicit WireReader(std::span<const uint8_t> data) : data(data) {}

    bool U8(uint8_t& value);
    bool Bool(bool& value);
    bool VarU32(uint32_t& value);
    bool VarI32(int32_t& value);
    bool VarU64(uint64_t& value);
    bool F32(float& value);
    bool F64(double& value);
    /// A length-prefixed string of at most maxBytes bytes.
    bool String(std::string& text, size_t maxBytes);
    /// The next `count` bytes, without copying.
    bool Bytes(std::span<const uint8_t>& bytes, size_t count);

    /// Marks the input as malformed (a value out of its range, say).
    bool Fail();

    /// Remembers the first field a record decoder could not read, for the log line.
    void NoteFailedField(std::string_view field) {
        if (failedField.empty()) {
            failedField = field;
        }
    }
    std::string_view FailedField() const { return failedField; }

    bool Ok() const { return ok; }
    size_t Remaining() const { return data.size() - position; }
    bool AtEnd() const { return ok && position == data.size(); }

private:
    bool Take(size_t count, const uint8_t*& start);
    bool Little(uint64_t& bits, size_t count);

    std::span<const uint8_t> data;
    size_t position = 0;
    bool ok = true;
    std::string_view failedField;
};

} // namespace ruckus
