/*
 * Checks which devices count as weak and what a scene loses on one. The first suite puts platform
 * and memory straight into Device::IsWeak. The second forces the verdict, builds a small scene,
 * runs it for two frames and looks at which objects are gone, switched off or untouched.
 */
#include "localization/Device.h"
#include "localization/ContentOptimizer.h"
#include "localization/DisableOnWeak.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineScope.h"
#include "platform/core/GameObject.h"
#include "platform/render/BlobShadow.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace ruckus {
namespace {

struct DeviceCase {
    RuntimePlatform platform;
    int memoryMB;
    bool weak;
};

class WeakDeviceTest : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(WeakDeviceTest, OnlyAnAndroidPhoneWithLessThan1800MegabytesIsWeak) {
    EXPECT_EQ(Device::IsWeak(GetParam().platform, GetParam().memoryMB), GetParam().weak);
}

// The limit is exclusive: 1799 is weak and 1800 is not. The platform counts as well, so an iPhone
// with 512 is not weak.
INSTANTIATE_TEST_SUITE_P(Devices, WeakDeviceTest,
                         ::testing::Values(DeviceCase{RuntimePlatform::Android, 1799, true},
                                           DeviceCase{RuntimePlatform::Android, 1800, false},
                                           DeviceCase{RuntimePlatform::Android, 512, true},
                                           DeviceCase{RuntimePlatform::IPhone, 512, false},
                                           DeviceCase{RuntimePlatform::Desktop, 1024, false}));

/// A scene with a thinned-out part: an object that goes on weak devices, one that goes on strong
/// ones, one that only weak devices hide, and a shadow below a kept optimizer.
class ContentOptimizerTest : public ::testing::TestWithParam<bool> {
protected:
    ContentOptimizerTest() {
        // Forced before the scene is built, so its components find the verdict already settled
        // when they start.
        Device::ForceWeak(GetParam());
        GameObject& heavy = GameObject::Create("Heavy");
        heavy.AddComponent<ContentOptimizer>().DestroyIfWeakDevice = true;
        GameObject& light = GameObject::Create("Light");
        light.AddComponent<ContentOptimizer>().DestroyIfStrongDevice = true;
        GameObject& kept = GameObject::Create("Kept");
        // With neither flag set the object stays on both kinds of device, which leaves the shadow
        // on its child to be checked.
        kept.AddComponent<ContentOptimizer>();
        GameObject& shadowed = GameObject::Create("Shadowed");
        shadowed.GetTransform().SetParent(&kept.GetTransform());
        shadow = &shadowed.AddComponent<BlobShadow>();
        decor = &GameObject::Create("Decor");
        decor->AddComponent<DisableOnWeak>();
        // Gives the components time to act and destroyed objects time to disappear before the test
        // searches for them.
        engine.RunFrames(2, 1.0f / 60.0f);
    }

    // The order matters: the engine takes its directory from data and the scope refers to the
    // engine. Destruction runs in reverse, so the directory outlives the engine.
    test::TempDir data;
    Engine engine{EngineConfig{.name = "device", .dataDir = data.Path()}};
    EngineScope scope{engine};
    BlobShadow* shadow = nullptr;
    GameObject* decor = nullptr;
};

TEST_P(ContentOptimizerTest, TheSceneIsThinnedOutOnAWeakDeviceOnly) {
    const bool weak = GetParam();
    EXPECT_EQ(Device::isWeakDevice(), weak);
    EXPECT_EQ(GameObject::Find("Heavy") == nullptr, weak);
    EXPECT_EQ(GameObject::Find("Light") == nullptr, !weak);
    ASSERT_NE(GameObject::Find("Kept"), nullptr);
    // The shadow and the decor are switched off rather than destroyed, so the fixture's pointers
    // to them stay usable on a weak device.
    EXPECT_EQ(shadow->Enabled(), !weak);
    EXPECT_EQ(decor->ActiveSelf(), !weak);
}

INSTANTIATE_TEST_SUITE_P(WeakOrNot, ContentOptimizerTest, ::testing::Bool());

} // namespace
} // namespace ruckus
