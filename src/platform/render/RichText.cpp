/*
 * Walks a label once, byte by byte, and turns it into runs that each have one colour and weight.
 * In rich text Parse hands a '<' to ApplyTag, which changes the shared Style and says how many
 * bytes to skip. Other bytes go to Append, which extends the last run or opens a new one when the
 * style or the line has changed.
 */
#include "platform/render/RichText.h"

#include <array>

namespace ruckus {

namespace {

struct Style {
    // Never empty: the base colour stays at the bottom, so back() is always valid.
    std::vector<Color> colors;
    int boldDepth = 0;
    bool baseBold = false;
    bool lineStart = true;
};

// Applies the tag at the start of rest; its length, or 0 when rest starts no known tag.
size_t ApplyTag(std::string_view rest, Style& style) {
    static constexpr std::array<std::string_view, 6> kFixed{"<b>",  "</b>",     "<i>",
                                                            "</i>", "</color>", "</size>"};
    for (const std::string_view tag : kFixed) {
        if (!rest.starts_with(tag)) {
            continue;
        }
        if (tag == "<b>") {
            ++style.boldDepth;
        } else if (tag == "</b>" && style.boldDepth > 0) {
            --style.boldDepth;
        } else if (tag == "</color>" && style.colors.size() > 1) {
            style.colors.pop_back();
        }
        // A closing tag with nothing to close is still swallowed, not shown.
        return tag.size();
    }
    for (const std::string_view open : {std::string_view("<color="), std::string_view("<size=")}) {
        if (!rest.starts_with(open)) {
            continue;
        }
        const size_t close = rest.find('>', open.size());
        if (close == std::string_view::npos) {
            // With no '>' after it, the opening is kept as text.
            return 0;
        }
        if (open == "<color=") {
            Color parsed;
            const bool ok = Color::TryParseHex(rest.substr(open.size(), close - open.size()), parsed);
            // Pushed even when parsing fails, so that the matching </color> pops this entry and
            // not the colour around it.
            style.colors.push_back(ok ? parsed : style.colors.back());
        }
        return close + 1;
    }
    return 0;
}

void Append(std::vector<TextRun>& runs, Style& style, char c) {
    const Color color = style.colors.back();
    const bool bold = style.baseBold || style.boldDepth > 0;
    if (runs.empty() || style.lineStart || runs.back().color != color || runs.back().bold != bold) {
        runs.push_back({{}, color, bold, style.lineStart});
        style.lineStart = false;
    }
    runs.back().text += c;
}

} // namespace

std::vector<TextRun> RichText::Parse(std::string_view text, Color baseColor, bool baseBold, bool rich) {
    std::vector<TextRun> runs;
    Style style{{baseColor}, 0, baseBold, true};
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '\n') {
            // An empty line still takes its height.
            if (style.lineStart) {
                // "a\n\nb" gives three runs, the middle one empty.
                runs.push_back({{}, style.colors.back(), baseBold, true});
            }
            style.lineStart = true;
            ++i;
            continue;
        }
        const size_t tag = rich && text[i] == '<' ? ApplyTag(text.substr(i), style) : 0;
        if (tag > 0) {
            i += tag;
        } else {
            Append(runs, style, text[i++]);
        }
    }
    return runs;
}

} // namespace ruckus
