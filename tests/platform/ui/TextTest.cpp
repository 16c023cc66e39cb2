/*
 * Checks which parts of a label's text count as markup and how the bold switch combines with
 * italic. Each markup case is read twice from the same label: with rich text on, and then off,
 * where the raw string has to come back.
 */
#include "platform/ui/Text.h"

#include "WidgetTestBase.h"

namespace ruckus::test {
namespace {

using TextTest = WidgetTest;

struct MarkupCase {
    const char* text;
    const char* visible;
};

class TextMarkupTest : public testing::TestWithParam<MarkupCase> {};

TEST_P(TextMarkupTest, VisibleTextDropsTheMarkup) {
    // This suite derives from TestWithParam and not from the widget fixture, so it makes its own
    // engine before it creates an object.
    Engine engine;
    auto& label = GameObject::Create("Label").AddComponent<Text>();
    label.text = GetParam().text;
    EXPECT_EQ(label.VisibleText(), GetParam().visible);
    label.richText = false;
    EXPECT_EQ(label.VisibleText(), GetParam().text);
}

// The last two cases come back unchanged: an unknown tag name and a tag without its closing
// bracket are plain text.
INSTANTIATE_TEST_SUITE_P(Cases, TextMarkupTest,
                         testing::Values(MarkupCase{"<b>Bob</b> killed <color=#FF0000>Ann</color>",
                                                    "Bob killed Ann"},
                                         MarkupCase{"<color=#>Neutral</color>: hi", "Neutral: hi"},
                                         MarkupCase{"<size=40>Big</size> <i>Петя</i>", "Big Петя"},
                                         MarkupCase{"a < b and <unknown> tag", "a < b and <unknown> tag"},
                                         MarkupCase{"unclosed <color=#FF0000", "unclosed <color=#FF0000"}));

TEST_F(TextTest, BoldKeepsItalic) {
    auto& label = object.AddComponent<Text>();
    label.fontStyle = FontStyle::Italic;
    label.SetBold(true);
    EXPECT_EQ(label.fontStyle, FontStyle::BoldAndItalic);
    EXPECT_TRUE(label.Bold());
    label.SetBold(false);
    EXPECT_EQ(label.fontStyle, FontStyle::Italic);
}

} // namespace
} // namespace ruckus::test
