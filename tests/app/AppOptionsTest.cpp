/*
 * Checks how command-line words become options. Parse returns an empty result and fills the error
 * text when it refuses something; otherwise the fields hold the values, and options that were not
 * given stay unset. The usage text is searched for the option names and for the modes and maps it
 * has to offer.
 */
#include "app/AppOptions.h"

#include <gtest/gtest.h>

namespace ruckus {
namespace {

TEST(AppOptionsTest, ReadsAHeadlessMatch) {
    std::string error;
    const auto options = AppOptions::Parse(
        {"--headless", "--map", "Dust", "--mode", "TeamFight", "--team", "A", "--seconds", "230"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->map, "Dust");
    EXPECT_EQ(options->mode, "TeamFight");
    EXPECT_EQ(options->team, "A");
    EXPECT_DOUBLE_EQ(*options->seconds, 230.0);
    // Frames and seconds are separate limits; giving one leaves the other empty.
    EXPECT_FALSE(options->frames);
}

TEST(AppOptionsTest, RejectsBadArgumentsWithAReason) {
    // Covers a missing value, words that are no number, values out of range and an unknown option.
    // "nan" has its own cases because comparisons with it are false, so a plain range check could
    // let it through.
    const std::vector<std::vector<std::string_view>> cases = {
        {"--frames"},
        {"--frames", "ten"},
        {"--frames", "-3"},
        {"--seconds", "nan"},
        {"--team", "C"},
        {"--colour"},
        {"--trace-every", "0"},
        {"--trace-every", "nan"},
        {"--trace-every", "61"},
        {"--render-scale", "0.4"},
        {"--render-scale", "1.5"},
        {"--render-scale", "nan"},
    };
    for (const auto& args : cases) {
        // A fresh text for each case, so a reason left from the one before cannot pass for this
        // one.
        std::string error;
        EXPECT_FALSE(AppOptions::Parse(args, error)) << args.front();
        EXPECT_FALSE(error.empty()) << args.front();
    }
}

TEST(AppOptionsTest, UsageListsEveryOptionTheModesAndTheMapsGiven) {
    const std::string usage = AppOptions::Usage({"Dust", "Polygon"});
    // The last entry expects the given maps joined by a comma and a space.
    for (const char* option : {"--help", "--headless", "--frames", "--map", "--mode", "--team", "--server",
                               "--trace", "--trace-every", "--fps", "--touch", "--max-fps", "--render-scale",
                               "TeamFight", "ZombieApocalypse", "Dust, Polygon"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

TEST(AppOptionsTest, ReadsTheWindowedPlayOptions) {
    std::string error;
    const auto options = AppOptions::Parse({"--trace", "run.jsonl", "--trace-every", "0.2", "--fps",
                                            "--touch", "--max-fps", "20", "--render-scale", "0.6"},
                                           error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->trace, "run.jsonl");
    EXPECT_DOUBLE_EQ(options->traceEvery, 0.2);
    EXPECT_TRUE(options->fps);
    EXPECT_TRUE(options->touch);
    EXPECT_EQ(options->maxFps, 20);
    // A missing scale would read as 0 and fail here instead of being dereferenced.
    EXPECT_FLOAT_EQ(options->renderScale.value_or(0.0f), 0.6f);
    EXPECT_FALSE(AppOptions::Parse({"--max-fps", "0"}, error));
}

} // namespace
} // namespace ruckus
