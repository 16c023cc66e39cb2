/*
 * Checks that NewHex32 returns 32 lower-case hex digits without dashes, with the version digit at
 * index 12, and that 1000 calls give no repeat.
 */
#include "platform/services/Guid.h"

#include <gtest/gtest.h>

#include <set>

namespace ruckus {
namespace {

TEST(GuidTest, IsThirtyTwoLowerCaseHexDigits) {
    const std::string guid = Guid::NewHex32();
    ASSERT_EQ(guid.size(), 32u);
    EXPECT_EQ(guid.find_first_not_of("0123456789abcdef"), std::string::npos) << guid;
    EXPECT_EQ(guid[12], '4') << "version 4";
}

TEST(GuidTest, EveryCallGivesANewOne) {
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        seen.insert(Guid::NewHex32());
    }
    EXPECT_EQ(seen.size(), 1000u);
}

} // namespace
} // namespace ruckus
