/*
 * Copies typed text byte by byte, dropping control characters and swapping angle brackets for
 * look-alikes, so that a label reading markup finds no tag in it.
 */
#include "shared/PlayerText.h"

namespace ruckus {

namespace {

constexpr std::string_view kOpeningLookAlike = "\u2039";
constexpr std::string_view kClosingLookAlike = "\u203A";

bool IsAsciiControl(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F;
}

/// U+0080..U+009F, the second block of control characters, encoded as C2 80..C2 9F.
bool StartsLatinControl(std::string_view text, size_t at) {
    // The length check comes first, so a lone C2 at the very end is no match and is copied.
    return at + 1 < text.size() && static_cast<unsigned char>(text[at]) == 0xC2 &&
           static_cast<unsigned char>(text[at + 1]) >= 0x80 &&
           static_cast<unsigned char>(text[at + 1]) <= 0x9F;
}

} // namespace

std::string PlayerText::Neutralise(std::string_view typed) {
    std::string safe;
    safe.reserve(typed.size());
    for (size_t i = 0; i < typed.size(); ++i) {
        const char c = typed[i];
        if (IsAsciiControl(static_cast<unsigned char>(c))) {
            continue;
        }
        if (StartsLatinControl(typed, i)) {
            // Together with the loop's own step this passes both bytes of the pair.
            ++i;
            continue;
        }
        if (c == '<') {
            safe += kOpeningLookAlike;
        } else if (c == '>') {
            safe += kClosingLookAlike;
        } else {
            safe += c;
        }
    }
    return safe;
}

} // namespace ruckus
