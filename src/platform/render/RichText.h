#pragma once

#include "platform/math/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace ruckus {

/// A stretch of text drawn in one style.
struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    /// The run starts a new line.
    bool lineStart = false;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

/// Splits label text into styled runs: <b>, <i> (drawn upright), <size=N> (drawn at the label's
/// size), <color=#RRGGBB[AA]> with their closing tags, nested; a colour that does not parse
/// (the empty "<color=#>" included) keeps the colour around it. A '<' that opens no known tag is
/// text. Line breaks start new runs.
class RichText {
public:
    static std::vector<TextRun> Parse(std::string_view text, Color baseColor, bool baseBold, bool rich);
};

} // namespace ruckus
