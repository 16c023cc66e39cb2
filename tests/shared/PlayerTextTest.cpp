/*
 * Checks that text typed by players cannot act as markup: angle brackets become look-alike
 * quotation marks and control characters are dropped. The second test feeds the result to the rich
 * text parser that labels use.
 */
#include "shared/PlayerText.h"

#include "platform/math/Color.h"
#include "platform/render/RichText.h"

#include <gtest/gtest.h>

#include <string>

namespace ruckus {
namespace {

struct Case {
    std::string typed;
    std::string shown;
};

class PlayerTextTest : public ::testing::TestWithParam<Case> {};

TEST_P(PlayerTextTest, NeutralisesMarkupAndControlCharacters) {
    EXPECT_EQ(PlayerText::Neutralise(GetParam().typed), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Names, PlayerTextTest,
    ::testing::Values(Case{"KoKoKo", "KoKoKo"}, Case{"Петушок", "Петушок"},
                      Case{"<color=#FF0000>Boss</color>", "\u2039color=#FF0000\u203ABoss\u2039/color\u203A"},
                      Case{"<b>Bob", "\u2039b\u203ABob"}, Case{"Two\nlines\r\t", "Twolines"},
                      Case{std::string("nul\0byte", 8), "nulbyte"}, Case{"bell\x07\x7F", "bell"},
                      Case{"next\u0085line\u009F", "nextline"}, Case{"", ""}));

// What the label finally draws: the player's text as typed, none of it read as a tag.
TEST(PlayerTextLabelTest, ANeutralisedNameDrawsAsOneRunInTheLabelsColour) {
    const std::string shown = PlayerText::Neutralise("<color=#FF0000><b>Boss</b></color>");
    // The last argument turns tag parsing on, so a surviving tag would split the text or change
    // its style.
    const auto runs = RichText::Parse(shown, Color::White, false, true);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, shown);
    EXPECT_EQ(runs[0].color, Color::White);
    EXPECT_FALSE(runs[0].bold);
}

} // namespace
} // namespace ruckus
