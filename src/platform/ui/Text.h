#pragma once

#include "platform/core/ComponentBase.h"
#include "platform/ui/Graphic.h"

#include <string>

namespace ruckus {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

/// Where text sits in its rectangle.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};

/// A text label. With `richText` the text may carry <b>, <i>, <size=N> and <color=#RRGGBB> tags
/// (an empty "<color=#>" included); `font` names the font asset (swapped per language).
class Text : public ComponentBase<Text, Graphic> {
public:
    std::string text;
    std::string font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;

    bool Bold() const { return fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic; }
    void SetBold(bool bold);
    /// The characters a reader sees: the text without its markup when it is rich text.
    std::string VisibleText() const;

    void OnValidate();
};

} // namespace ruckus
