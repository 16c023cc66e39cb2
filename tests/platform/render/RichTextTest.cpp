/*
 * Checks how marked-up text becomes runs of one colour and weight: a table of inputs with their
 * expected runs, then a label that is bold to begin with.
 */
#include "platform/render/RichText.h"

#include <gtest/gtest.h>

namespace ruckus::test {
namespace {

const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

TEST(RichTextTest, TagsSplitTheTextIntoStyledRuns) {
    struct Case {
        std::string text;
        bool rich;
        // Each run lists its text, colour, boldness and whether it is the last on its line, so an
        // empty line still gives one empty run.
        std::vector<TextRun> runs;
    };
    const Color w = Color::White;
    const std::vector<Case> cases = {
        {"plain", true, {{"plain", w, false, true}}},
        {"a <b>bold</b> b",
         true,
         {{"a ", w, false, true}, {"bold", w, true, false}, {" b", w, false, false}}},
        {"<color=#FF0000>Red</color> team", true, {{"Red", kRed, false, true}, {" team", w, false, false}}},
        // The empty colour of a team-less chat line keeps the colour around it.
        {"<color=#>Ann</color>: hi", true, {{"Ann: hi", w, false, true}}},
        {"<b>Привет</b>", true, {{"Привет", w, true, true}}},
        {"1 < 2 <size=20>big</size>", true, {{"1 < 2 big", w, false, true}}},
        {"<b>raw</b>", false, {{"<b>raw</b>", w, false, true}}},
        {"one\n\nthree", true, {{"one", w, false, true}, {"", w, false, true}, {"three", w, false, true}}},
        {"<color=#FF0000>unclosed", true, {{"unclosed", kRed, false, true}}},
        {"</b></color>x", true, {{"x", w, false, true}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RichText::Parse(c.text, w, false, c.rich), c.runs) << c.text;
    }
}

// The closing tag returns to the label's own weight, which is bold here, so "x" and "y" match in
// style and come back as one run.
TEST(RichTextTest, BoldLabelsStayBoldAfterAClosingTag) {
    const auto runs = RichText::Parse("<b>x</b>y", Color::White, true, true);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].bold);
    EXPECT_EQ(runs[0].text, "xy");
}

} // namespace
} // namespace ruckus::test
