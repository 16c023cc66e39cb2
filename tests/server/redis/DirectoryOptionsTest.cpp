#include "ServerOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace ruckus {
namespace {

TEST(DirectoryOptions, LandInTheirFields) {
    std::string error;
    const std::optional<ServerOptions> options =
        ServerOptions::Parse({"--directory", "redis://10.0.0.5:6380", "--seat-seconds", "1.5"}, error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->directory, "redis://10.0.0.5:6380");
    EXPECT_DOUBLE_EQ(options->seatSeconds, 1.5);
    EXPECT_TRUE(ServerOptions::Parse({}, error)->directory.empty());
}

TEST(DirectoryOptions, RefuseEmptyAndOutOfRangeValues) {
    const std::vector<std::pair<std::vector<std::string_view>, std::string>> cases{
        {{"--directory", ""}, "bad value '' for --directory"},
        {{"--seat-seconds", "0"}, "bad value '0' for --seat-seconds"},
        {{"--seat-seconds", "nan"}, "bad value 'nan' for --seat-seconds"},
        {{"--directory"}, "missing value after --directory"}};
    for (const auto& [args, message] : cases) {
        std::string error;
        EXPECT_FALSE(ServerOptions::Parse(args, error).has_value()) << message;
        EXPECT_EQ(error, message);
    }
}

} // namespace
} // namespace ruckus
