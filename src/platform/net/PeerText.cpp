#include "platform/net/PeerText.h"

#include <algorithm>

namespace ruckus {

namespace {

bool IsControl(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F;
}

/// U+0080 to U+009F are encoded as 0xC2 followed by 0x80 to 0x9F.
bool IsC1Lead(const std::string& text, size_t index) {
    return static_cast<unsigned char>(text[index]) == 0xC2 && index + 1 < text.size() &&
           static_cast<unsigned char>(text[index + 1]) >= 0x80 &&
           static_cast<unsigned char>(text[index + 1]) <= 0x9F;
}

} // namespace

void RemoveControlCharacters(std::string& text) {
    const bool clean = std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return IsControl(byte) || byte == 0xC2;
    });
    if (clean) {
        return;
    }
    std::string kept;
    kept.reserve(text.size());
    for (size_t index = 0; index < text.size(); ++index) {
        if (IsC1Lead(text, index)) {
            index += 1;
        } else if (!IsControl(static_cast<unsigned char>(text[index]))) {
            kept.push_back(text[index]);
        }
    }
    text = std::move(kept);
}

} // namespace ruckus
