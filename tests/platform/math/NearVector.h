#pragma once

#include "platform/math/Vector3.h"

#include <gtest/gtest.h>

namespace ruckus::testing {

/// Compares each axis, naming the one that differs.
inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

} // namespace ruckus::testing
