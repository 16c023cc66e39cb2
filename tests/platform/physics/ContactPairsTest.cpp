/*
 * Checks the bookkeeping that turns successive sets of touching id pairs into entered, stayed and
 * exited lists. Each Update is compared with the pairs left by the call before it.
 */
#include "platform/physics/ContactPairs.h"

#include <gtest/gtest.h>

namespace ruckus {
namespace {

using Pair = ContactPairs::Pair;
using Pairs = std::vector<Pair>;

TEST(ContactPairsTest, TellsNewKeptAndEndedPairsInIdOrder) {
    ContactPairs pairs;
    // Of ignores argument order, so 5-2 and 2-5 are the same pair and come out once, as {2, 5}.
    const ContactPairs::Changes first = pairs.Update({Pair::Of(5, 2), Pair::Of(1, 9), Pair::Of(2, 5)});
    EXPECT_EQ(first.entered, (Pairs{{1, 9}, {2, 5}}));
    EXPECT_TRUE(first.stayed.empty());

    const ContactPairs::Changes second = pairs.Update({Pair::Of(3, 4), Pair::Of(2, 5)});
    EXPECT_EQ(second.entered, (Pairs{{3, 4}}));
    EXPECT_EQ(second.stayed, (Pairs{{2, 5}}));
    EXPECT_EQ(second.exited, (Pairs{{1, 9}}));
}

TEST(ContactPairsTest, RemovingAColliderForgetsOnlyItsPairs) {
    ContactPairs pairs;
    pairs.Update({Pair::Of(1, 2), Pair::Of(2, 3), Pair::Of(3, 4)});
    EXPECT_EQ(pairs.Remove(2), (Pairs{{1, 2}, {2, 3}}));
    EXPECT_EQ(pairs.Touching(), (Pairs{{3, 4}}));
    // A removed pair that is still touching comes back as new.
    EXPECT_EQ(pairs.Update({Pair::Of(1, 2), Pair::Of(3, 4)}).entered, (Pairs{{1, 2}}));
}

} // namespace
} // namespace ruckus
