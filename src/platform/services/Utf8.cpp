/*
 * Walks UTF-8 text one character at a time. CharEnd finds where a character stops, Decode turns
 * its bytes into a code point, and IsSpace or IsControl classifies that; the public functions are
 * loops over these steps. CharEnd moves at least one byte forward, so the loops end on malformed
 * input too.
 */
#include "platform/services/Utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace ruckus {

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        return 3;
    }
    if ((lead & 0xF8) == 0xF0) {
        return 4;
    }
    // A stray continuation byte or an invalid lead stands alone.
    return 1;
}

// Needs at least one byte. The mask follows the bytes present: for D0 96, D0 & 1F is 10, shifted
// left by six gives 400, and adding 16 from the second byte gives 416, all in hex.
uint32_t Decode(std::string_view character) {
    const auto lead = static_cast<unsigned char>(character[0]);
    static constexpr std::array<uint32_t, 5> leadMask = {0, 0x7F, 0x1F, 0x0F, 0x07};
    uint32_t code = lead & leadMask[std::min<size_t>(character.size(), 4)];
    for (size_t i = 1; i < character.size(); ++i) {
        code = (code << 6) | (static_cast<unsigned char>(character[i]) & 0x3F);
    }
    return code;
}

bool IsSpace(uint32_t code) {
    return (code >= 0x09 && code <= 0x0D) || code == 0x20 || code == 0x85 || code == 0xA0 || code == 0x1680 ||
           (code >= 0x2000 && code <= 0x200A) || code == 0x2028 || code == 0x2029 || code == 0x202F ||
           code == 0x205F || code == 0x3000;
}

bool IsControl(uint32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029;
}

} // namespace

// Requires start < text.size(). A sequence ends early at the first byte that is no continuation:
// D0 followed by 41 yields only D0, and 41 starts the next character.
size_t Utf8::CharEnd(std::string_view text, size_t start) {
    const size_t wanted = SequenceLength(static_cast<unsigned char>(text[start]));
    size_t end = start + 1;
    while (end < text.size() && end - start < wanted &&
           IsContinuation(static_cast<unsigned char>(text[end]))) {
        ++end;
    }
    return end;
}

// Returning start means no white space here, which is TrimStart's signal to stop.
size_t Utf8::SpaceEnd(std::string_view text, size_t start) {
    const size_t end = CharEnd(text, start);
    return IsSpace(Decode(text.substr(start, end - start))) ? end : start;
}

// Scans from the front, where character boundaries are known, and remembers the end of the last
// character that is not a space. "a b" plus two spaces gives 3; text of only spaces gives 0.
size_t Utf8::ContentEnd(std::string_view text) {
    size_t contentEnd = 0;
    for (size_t position = 0; position < text.size();) {
        const size_t end = CharEnd(text, position);
        if (!IsSpace(Decode(text.substr(position, end - position)))) {
            contentEnd = end;
        }
        position = end;
    }
    return contentEnd;
}

size_t Utf8::Length(std::string_view text) {
    size_t count = 0;
    for (size_t position = 0; position < text.size(); position = CharEnd(text, position)) {
        ++count;
    }
    return count;
}

std::string Utf8::Left(std::string_view text, size_t chars) {
    size_t position = 0;
    for (size_t taken = 0; taken < chars && position < text.size(); ++taken) {
        position = CharEnd(text, position);
    }
    return std::string(text.substr(0, position));
}

std::string Utf8::LeftBytes(std::string_view text, size_t maxBytes) {
    size_t position = 0;
    while (position < text.size()) {
        const size_t end = CharEnd(text, position);
        // With two-byte letters and maxBytes 5, the third letter would end at 6, so the result has
        // 4 bytes.
        if (end > maxBytes) {
            break;
        }
        position = end;
    }
    return std::string(text.substr(0, position));
}

std::string Utf8::WithoutControls(std::string_view text) {
    std::string kept;
    // Characters are only dropped, so the input size is enough.
    kept.reserve(text.size());
    for (size_t position = 0; position < text.size();) {
        const size_t end = CharEnd(text, position);
        const std::string_view character = text.substr(position, end - position);
        if (!IsControl(Decode(character))) {
            kept += character;
        }
        position = end;
    }
    return kept;
}

std::string Utf8::TrimStart(std::string_view text) {
    size_t start = 0;
    for (size_t next = 0; start < text.size() && (next = SpaceEnd(text, start)) != start;) {
        start = next;
    }
    return std::string(text.substr(start));
}

std::string Utf8::TrimEnd(std::string_view text) {
    return std::string(text.substr(0, ContentEnd(text)));
}

std::string Utf8::Trim(std::string_view text) {
    return TrimStart(TrimEnd(text));
}

} // namespace ruckus
