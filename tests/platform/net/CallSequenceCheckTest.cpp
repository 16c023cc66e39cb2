/*
 * Feeds pairs of sender and number to a CallSequenceCheck and compares its totals with what the
 * arrivals should add up to. The table cases share one body and get a fresh check each, so a row
 * states only its arrivals and two expected counts; the received total comes from the list's
 * length. A separate test covers forgetting senders between arrivals.
 */
#include "platform/net/CallSequenceCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace ruckus {
namespace {

struct SequenceCase {
    std::string name;
    /// (sender, number) in arrival order.
    std::vector<std::pair<int32_t, uint32_t>> arrivals;
    uint64_t missing;
    uint64_t outOfOrder;
};

class CallSequenceCheckTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(CallSequenceCheckTest, CountsWhatWentMissingOrCameOutOfOrder) {
    const SequenceCase& row = GetParam();
    CallSequenceCheck check;
    for (const auto& [sender, number] : row.arrivals) {
        check.Received(sender, number);
    }
    EXPECT_EQ(check.Totals().received, row.arrivals.size());
    // A gap is counted when the higher number arrives and is not taken back later: in 1, 3, 2, 4
    // the 3 adds one missing, the late 2 adds one out of order, and missing stays at 1.
    EXPECT_EQ(check.Totals().missing, row.missing);
    EXPECT_EQ(check.Totals().outOfOrder, row.outOfOrder);
}

INSTANTIATE_TEST_SUITE_P(
    Arrivals, CallSequenceCheckTest,
    ::testing::Values(SequenceCase{"InOrder", {{1, 1}, {1, 2}, {1, 3}}, 0, 0},
                      // A newcomer starts following a sender wherever its numbering stands.
                      SequenceCase{"FollowedFromTheFirstCallSeen", {{1, 40}, {1, 41}}, 0, 0},
                      SequenceCase{"SendersNumberOnTheirOwn", {{1, 5}, {2, 1}, {1, 6}, {2, 2}}, 0, 0},
                      SequenceCase{"AGap", {{1, 1}, {1, 2}, {1, 5}, {1, 6}}, 2, 0},
                      SequenceCase{"AStepBack", {{1, 1}, {1, 3}, {1, 2}, {1, 4}}, 1, 1},
                      SequenceCase{"ARepeat", {{1, 1}, {1, 1}, {1, 2}}, 0, 1},
                      // Replays of buffered calls to a newcomer carry no number.
                      SequenceCase{"UnnumberedReplays", {{1, 0}, {1, 0}, {1, 7}, {1, 8}}, 0, 0}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) { return info.param.name; });

TEST(CallSequenceCheck, ASenderWhoLeftIsFollowedAfreshUnderItsNumber) {
    CallSequenceCheck check;
    check.Received(3, 10);
    check.Forget(3);
    check.Received(3, 1);
    // Without this, 50 after 1 would add 48 missing.
    check.ForgetAll();
    check.Received(3, 50);
    EXPECT_EQ(check.Totals().missing, 0u);
    EXPECT_EQ(check.Totals().outOfOrder, 0u);
}

} // namespace
} // namespace ruckus
