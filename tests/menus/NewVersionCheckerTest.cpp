/*
 * Checks how a version number is read out of a JSON document for one application id and one
 * platform. Each case pairs a document and a platform with the expected number, and -1 stands for
 * no usable answer.
 */
#include "menus/NewVersionChecker.h"

#include <gtest/gtest.h>

#include <string>

namespace ruckus {
namespace {

const std::string kApp = "com.ruckus.game";

struct VersionCase {
    std::string document;
    RuntimePlatform platform;
    int version;
};

class NewVersionCheckerTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(NewVersionCheckerTest, TheVersionIsTheOneOfThisGameOnThisPlatform) {
    EXPECT_EQ(NewVersionChecker::LatestVersion(GetParam().document, GetParam().platform, kApp),
              GetParam().version)
        << GetParam().document;
}

// The game's id appears twice, with 3 and then 7 for Android; the expected 3 shows that the first
// match counts. The foreign entry ahead of it must be passed over.
const std::string kApps = R"({"Apps": [{"Id": "other.game", "v_and": 9, "v_ios": 9},
                                      {"Id": "com.ruckus.game", "v_and": 3, "v_ios": 2},
                                      {"Id": "com.ruckus.game", "v_and": 7}]})";

// Beyond the good document, the cases cover a platform without a version, a missing id, a missing
// list, an object in place of the list, a version given as a string, broken JSON and a root that
// is an array.
INSTANTIATE_TEST_SUITE_P(
    Documents, NewVersionCheckerTest,
    ::testing::Values(
        VersionCase{kApps, RuntimePlatform::Android, 3}, VersionCase{kApps, RuntimePlatform::IPhone, 2},
        VersionCase{kApps, RuntimePlatform::Desktop, -1},
        VersionCase{R"({"Apps": [{"Id": "other.game", "v_and": 9}]})", RuntimePlatform::Android, -1},
        VersionCase{R"({"AdsPeriod": 3})", RuntimePlatform::Android, -1},
        VersionCase{R"({"Apps": {"Id": "com.ruckus.game"}})", RuntimePlatform::Android, -1},
        VersionCase{R"({"Apps": [{"Id": "com.ruckus.game", "v_and": "9"}]})", RuntimePlatform::Android, -1},
        VersionCase{"not json {", RuntimePlatform::Android, -1},
        VersionCase{"[1, 2]", RuntimePlatform::Android, -1}));

} // namespace
} // namespace ruckus
