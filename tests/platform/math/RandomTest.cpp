/*
 * Checks that generators repeat their sequence for a given seed and that draws keep to their
 * bounds: integer ranges leave out the maximum, float ranges may include it. Seeds are fixed, so a
 * run gives the same draws each time.
 */
#include "platform/math/Random.h"
#include "platform/math/RandomGenerator.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace ruckus {
namespace {

TEST(RandomTest, SameSeedSameSequence) {
    RandomGenerator a(42);
    RandomGenerator b(42);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(a.Value(), b.Value());
        EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    }
}

TEST(RandomTest, IntegerRangeExcludesItsMaximumAndCoversTheRest) {
    RandomGenerator random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = random.Range(1, 9999);
        ASSERT_GE(value, 1);
        ASSERT_LT(value, 9999);
        // 2000 draws over five values make a missing one practically impossible.
        seen.insert(random.Range(-2, 3));
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    // Empty and reversed ranges return the first argument.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    // The span here is 2^32 - 1, which does not fit in int, so the subtraction must not be done in
    // int.
    const int wide = random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(RandomTest, FloatDrawsStayInsideTheirInclusiveRange) {
    RandomGenerator random(3);
    for (int i = 0; i < 5000; ++i) {
        const float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        const float ranged = random.Range(0.92f, 1.08f);
        ASSERT_GE(ranged, 0.92f);
        ASSERT_LE(ranged, 1.08f);
    }
}

TEST(RandomTest, FacadeUsesTheProcessGeneratorWithoutAnEngine) {
    Random::InitState(11);
    const float first = Random::Value();
    Random::InitState(11);
    EXPECT_EQ(Random::Value(), first);
}

} // namespace
} // namespace ruckus
