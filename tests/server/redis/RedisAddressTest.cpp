#include "RedisAddress.h"

#include <gtest/gtest.h>

#include <string>

namespace ruckus {
namespace {

struct AddressCase {
    std::string text;
    /// Empty when the address is good; then `parsed` is how it reads back.
    std::string error;
    std::string parsed;
};

class RedisAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(RedisAddressTest, ReadsGoodAddressesAndSaysWhatIsWrongWithBadOnes) {
    std::string error;
    const std::optional<RedisAddress> address = RedisAddress::Parse(GetParam().text, error);
    if (GetParam().error.empty()) {
        ASSERT_TRUE(address.has_value()) << error;
        EXPECT_EQ(address->Text(), GetParam().parsed);
    } else {
        EXPECT_FALSE(address.has_value());
        EXPECT_EQ(error, "bad Redis address '" + GetParam().text + "': " + GetParam().error);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RedisAddressTest,
    ::testing::Values(
        AddressCase{"redis://127.0.0.1:6380", "", "redis://127.0.0.1:6380"},
        AddressCase{"redis://cache.example-1.net", "", "redis://cache.example-1.net:6379"},
        AddressCase{"redis://[::1]:7000", "", "redis://[::1]:7000"},
        AddressCase{"unix:///run/redis/redis.sock", "", "unix:///run/redis/redis.sock"},
        AddressCase{"127.0.0.1:6379", "the address must start with redis:// or unix://", ""},
        AddressCase{"redis://", "the host is missing", ""},
        AddressCase{"redis://:6379", "the host is missing", ""},
        AddressCase{"redis://host:", "the port after ':' is missing", ""},
        AddressCase{"redis://host:0", "the port must be a number from 1 to 65535", ""},
        AddressCase{"redis://host:65536", "the port must be a number from 1 to 65535", ""},
        AddressCase{"redis://host:63x9", "the port must be a number from 1 to 65535", ""},
        AddressCase{"redis://ho st:6379", "the host holds characters no host name has", ""},
        AddressCase{"redis://[::1", "an IPv6 address lacks its closing ']'", ""},
        AddressCase{"redis://[::1]6379", "unexpected text after the IPv6 address", ""},
        AddressCase{"redis://[zz]:6379", "the IPv6 address is malformed", ""},
        AddressCase{"redis://user:secret@host:6379", "credentials in the address are not supported", ""},
        AddressCase{"redis://host:6379/2", "the address takes no database number, path or query", ""},
        AddressCase{"unix://relative.sock",
                    "a unix socket address needs an absolute path (unix:///path/to/socket)", ""}));

} // namespace
} // namespace ruckus
