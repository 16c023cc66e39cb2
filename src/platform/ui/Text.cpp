/*
 * Registers the label's fields and enum names for content, and works out the text a reader sees.
 * VisibleText scans from left to right and asks TagLength at each '<' whether a known tag starts
 * there; a tag is skipped, and everything else is copied as it stands. Tags are matched one at a
 * time, without checking that they open and close in pairs.
 */
#include "platform/ui/Text.h"

#include "platform/content/ComponentType.h"
#include "platform/content/EnumType.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace ruckus {

namespace {

const EnumType<FontStyle> fontStyles{"FontStyle",
                                     {{"Normal", FontStyle::Normal},
                                      {"Bold", FontStyle::Bold},
                                      {"Italic", FontStyle::Italic},
                                      {"BoldAndItalic", FontStyle::BoldAndItalic}}};

const EnumType<TextAnchor> textAnchors{"TextAnchor",
                                       {{"UpperLeft", TextAnchor::UpperLeft},
                                        {"UpperCenter", TextAnchor::UpperCenter},
                                        {"UpperRight", TextAnchor::UpperRight},
                                        {"MiddleLeft", TextAnchor::MiddleLeft},
                                        {"MiddleCenter", TextAnchor::MiddleCenter},
                                        {"MiddleRight", TextAnchor::MiddleRight},
                                        {"LowerLeft", TextAnchor::LowerLeft},
                                        {"LowerCenter", TextAnchor::LowerCenter},
                                        {"LowerRight", TextAnchor::LowerRight}}};

const ComponentType<Text> type{"Text",
                               {Field("text", &Text::text), Field("font", &Text::font),
                                Field("fontSize", &Text::fontSize), Field("fontStyle", &Text::fontStyle),
                                Field("alignment", &Text::alignment), Field("richText", &Text::richText),
                                Field("color", &Text::color), Field("raycastTarget", &Text::raycastTarget)}};

constexpr int kMinFontSize = 1;

// The length of the markup tag at `at`, or 0 when the '<' there opens no tag we know.
size_t TagLength(std::string_view text, size_t at) {
    // Entries ending in '>' are whole tags; the last two are prefixes whose value runs up to the
    // next '>'. Matching is case-sensitive, so "<B>" stays visible.
    static constexpr std::array<std::string_view, 8> kTags{"<b>",      "</b>",    "<i>",     "</i>",
                                                           "</color>", "</size>", "<color=", "<size="};
    const std::string_view rest = text.substr(at);
    for (const std::string_view tag : kTags) {
        if (!rest.starts_with(tag)) {
            continue;
        }
        if (tag.back() == '>') {
            return tag.size();
        }
        // For "<size=20>" the prefix takes 6 characters and '>' is at index 8, giving 9. With no
        // '>' after it, the prefix counts as plain text.
        const size_t close = rest.find('>', tag.size());
        return close == std::string_view::npos ? 0 : close + 1;
    }
    return 0;
}

} // namespace

void Text::SetBold(bool bold) {
    // Italic is read from the old style first, so switching bold leaves it alone: BoldAndItalic
    // with bold off becomes Italic.
    const bool italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
    fontStyle = bold ? (italic ? FontStyle::BoldAndItalic : FontStyle::Bold)
                     : (italic ? FontStyle::Italic : FontStyle::Normal);
}

std::string Text::VisibleText() const {
    if (!richText) {
        return text;
    }
    std::string visible;
    visible.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        // Each pass moves on by at least one character, so the loop ends; "a<b>c</b> < d" gives
        // "ac < d".
        const size_t tag = text[i] == '<' ? TagLength(text, i) : 0;
        if (tag > 0) {
            i += tag;
        } else {
            visible += text[i++];
        }
    }
    return visible;
}

void Text::OnValidate() {
    fontSize = std::max(fontSize, kMinFontSize);
}

} // namespace ruckus
