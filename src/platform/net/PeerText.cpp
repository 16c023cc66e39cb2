#include "platform/net/PeerText.h"

#include <algorithm>

namespace ruckus {

namespace {

bool IsControl(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F;
}

/// The second byte of a C1 control: U+0080 to U+009F are 0xC2 followed by 0x80 to 0x9F.
bool IsC1Trail(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F;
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
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsControl(byte)) {
            continue;
        }
        // Judged against what is kept, so that a control removed from between the two bytes
        // of a C1 control leaves no C1 control behind: the text is clean after one pass.
        if (IsC1Trail(byte) && !kept.empty() && static_cast<unsigned char>(kept.back()) == 0xC2) {
            kept.pop_back();
            continue;
        }
        kept.push_back(c);
    }
    text = std::move(kept);
}

} // namespace ruckus
