/*
 * Pins down how the Utf8 helpers count, cut, trim and filter text, with bytes and characters kept
 * apart by Cyrillic, emoji and malformed input. Expected values are literal strings, so a cut in
 * the middle of a character shows up as a mismatch.
 */
#include "platform/services/Utf8.h"

#include <gtest/gtest.h>

namespace ruckus {
namespace {

TEST(Utf8Test, LengthCountsCharacters) {
    // The euro literal is split before "b" because b is a hex digit and would be read as part of
    // the \xAC escape.
    const std::vector<std::pair<std::string, size_t>> cases = {
        {"", 0},
        {"Boss", 4},
        {"Петушок", 7},
        {"Злой Петух", 10},
        {"a\xE2\x82\xAC"
         "b",
         3},                     // euro sign
        {"\xF0\x9F\x90\x93", 1}, // rooster emoji, four bytes
        {"\xFF\x80x", 3},        // malformed bytes count one each
        {"\xD0", 1},             // a sequence cut at the end
    };
    for (const auto& [text, length] : cases) {
        EXPECT_EQ(Utf8::Length(text), length) << text;
    }
}

TEST(Utf8Test, LeftCutsWholeCharacters) {
    // "Директор" is 8 characters, the space 1 and "куря" 4, which makes 13.
    EXPECT_EQ(Utf8::Left("Директор курятника", 13), "Директор куря");
    EXPECT_EQ(Utf8::Left("Boss", 13), "Boss");
    EXPECT_EQ(Utf8::Left("Босс", 0), "");
    EXPECT_EQ(Utf8::Left("\xF0\x9F\x90\x93\xF0\x9F\x90\x93", 1), "\xF0\x9F\x90\x93");
    // Asking for 8 of 7 characters gives the whole word.
    for (size_t chars = 0; chars <= 8; ++chars) {
        EXPECT_EQ(Utf8::Length(Utf8::Left("Петушок", chars)), std::min<size_t>(chars, 7));
    }
}

TEST(Utf8Test, TrimRemovesAsciiAndUnicodeSpaces) {
    EXPECT_EQ(Utf8::Trim("  [x7]  Bob "), "[x7]  Bob");
    // C2 A0 is the no-break space and E3 80 80 the ideographic space.
    EXPECT_EQ(Utf8::Trim("\t\r\n Босс \xC2\xA0\xE3\x80\x80"), "Босс");
    EXPECT_EQ(Utf8::Trim("   "), "");
    EXPECT_EQ(Utf8::Trim(""), "");
    EXPECT_EQ(Utf8::TrimStart("  Bob  "), "Bob  ");
    EXPECT_EQ(Utf8::TrimEnd("  Bob  "), "  Bob");
    EXPECT_EQ(Utf8::Trim("a b"), "a b");
}

TEST(Utf8Test, LeftBytesKeepsWholeCharactersWithinTheBound) {
    // Each of these letters takes two bytes, so 5 bytes hold two letters and half of a third,
    // which is dropped.
    EXPECT_EQ(Utf8::LeftBytes("Петушок", 5), "Пе");
    EXPECT_EQ(Utf8::LeftBytes("Петушок", 4), "Пе");
    EXPECT_EQ(Utf8::LeftBytes("Петушок", 64), "Петушок");
    // The four-byte emoji doesn't fit into 3 bytes, and the x behind it isn't taken in its place.
    EXPECT_EQ(Utf8::LeftBytes("\xF0\x9F\x90\x93x", 3), "");
    EXPECT_EQ(Utf8::LeftBytes("Boss", 0), "");
}

TEST(Utf8Test, WithoutControlsRemovesLineBreaksAndControlCharacters) {
    EXPECT_EQ(Utf8::WithoutControls("Bob\n\r\tthe\x7F Boss"), "Bobthe Boss");
    EXPECT_EQ(Utf8::WithoutControls("A\xC2\x85"
                                    "B\xE2\x80\xA8"
                                    "C"),
              "ABC"); // next line (C1) and line separator
    EXPECT_EQ(Utf8::WithoutControls("Злой <b>Петух</b>"), "Злой <b>Петух</b>");
}

} // namespace
} // namespace ruckus
