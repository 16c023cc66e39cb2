#include "ServerOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace ruckus {
namespace {

struct OptionsCase {
    std::vector<std::string_view> args;
    /// Empty when the arguments are good.
    std::string error;
};

class ServerOptionsTest : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(ServerOptionsTest, ReadsPairsAndNamesTheFirstFault) {
    std::string error;
    const std::optional<ServerOptions> options = ServerOptions::Parse(GetParam().args, error);
    EXPECT_EQ(options.has_value(), GetParam().error.empty());
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, ServerOptionsTest,
    ::testing::Values(OptionsCase{{}, ""}, OptionsCase{{"--port", "0", "--timeout", "5", "--help"}, ""},
                      OptionsCase{{"--port"}, "missing value after --port"},
                      OptionsCase{{"--port", "65536"}, "bad value '65536' for --port"},
                      OptionsCase{{"--timeout", "0"}, "bad value '0' for --timeout"},
                      OptionsCase{{"--bind", ""}, "bad value '' for --bind"},
                      OptionsCase{{"--max-per-address", "0"}, "bad value '0' for --max-per-address"},
                      OptionsCase{{"--shards", "0"}, "bad value '0' for --shards"},
                      OptionsCase{{"--public-host", ""}, "bad value '' for --public-host"},
                      OptionsCase{{"--rooms", "3"}, "unknown option --rooms"}));

TEST(ServerOptionsValues, LandInTheirFields) {
    std::string error;
    const std::optional<ServerOptions> options = ServerOptions::Parse(
        {"--bind", "127.0.0.1", "--port", "28000", "--timeout", "5", "--max-clients", "12",
         "--max-per-address", "3", "--shards", "4", "--public-host", "rooms.example", "-h"},
        error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->bindAddress, "127.0.0.1");
    EXPECT_EQ(options->port, 28000);
    EXPECT_EQ(options->peerTimeoutMs, 5000u);
    EXPECT_EQ(options->maxClients, 12u);
    EXPECT_EQ(options->limits.connectionsPerAddress, 3u);
    EXPECT_EQ(options->shards, 4u);
    EXPECT_EQ(options->publicHost, "rooms.example");
    EXPECT_TRUE(options->help);
}

} // namespace
} // namespace ruckus
