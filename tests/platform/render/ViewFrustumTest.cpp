/*
 * Builds the view-projection matrix of one fixed camera and asks a ViewFrustum made from it about
 * a table of spheres. Each row runs as its own test, and its text is printed when the answer is
 * wrong.
 */
#include "platform/render/ViewFrustum.h"

#include "platform/render/Matrix4x4.h"

#include <gtest/gtest.h>

namespace ruckus::test {
namespace {

struct SphereCase {
    const char* what;
    Vector3 centre;
    float radius;
    bool seen;
};

class ViewFrustumTest : public testing::TestWithParam<SphereCase> {};

/// A camera at (0, 2, -10) looking along +Z with a 60 degree view, 16:9, from 0.3 m to 100 m.
TEST_P(ViewFrustumTest, SeesWhatIsInsideOrAcrossItsEdges) {
    const Matrix4x4 viewProjection = Matrix4x4::Perspective(60.0f, 16.0f / 9.0f, 0.3f, 100.0f) *
                                     Matrix4x4::View({0.0f, 2.0f, -10.0f}, Quaternion::Identity);
    const SphereCase& c = GetParam();
    EXPECT_EQ(ViewFrustum(viewProjection).Sees(c.centre, c.radius), c.seen) << c.what;
}

// The edge cases depend on the camera numbers. The far plane is at z = -10 + 100 = 90, so a sphere
// reaching back to 94 is out. At z = 10 the right edge is near x = 20.5, so a centre at 21.5 is
// outside but its radius of 2 crosses back in.
INSTANTIATE_TEST_SUITE_P(
    Spheres, ViewFrustumTest,
    testing::Values(SphereCase{"ahead", {0.0f, 2.0f, 10.0f}, 0.5f, true},
                    SphereCase{"behind", {0.0f, 2.0f, -15.0f}, 0.5f, false},
                    SphereCase{"behind but reaching past the camera", {0.0f, 2.0f, -12.0f}, 3.0f, true},
                    SphereCase{"far to the right", {30.0f, 2.0f, 0.0f}, 0.5f, false},
                    SphereCase{"across the right edge", {21.5f, 2.0f, 10.0f}, 2.0f, true},
                    SphereCase{"high above", {0.0f, 30.0f, 10.0f}, 1.0f, false},
                    SphereCase{"beyond the far plane", {0.0f, 2.0f, 95.0f}, 1.0f, false},
                    SphereCase{"a large one round the camera", {0.0f, 0.0f, 0.0f}, 20.0f, true}));

} // namespace
} // namespace ruckus::test
