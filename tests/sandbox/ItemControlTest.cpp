/*
 * Tests, on one photo made from the sandbox content, how an item switches its picture and how it
 * ends on a timer. The fixture keeps a live engine, instantiates the loaded original and gives
 * each test the copy with its control. Picture changes are checked straight after the call;
 * endings are checked through references that read null once the object is gone, as frames run
 * past the due time.
 */
#include "sandbox/ItemControl.h"

#include "platform/content/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineScope.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace ruckus {
namespace {

/// A photo of the sandbox catalogue, placed alone.
class ItemControlTest : public ::testing::Test {
protected:
    ItemControlTest() {
        Log::SetPrintLevel(LogType::Error);
        const GameObject* original = Resources::Load("Photo");
        EXPECT_NE(original, nullptr);
        photo = &Object::Instantiate(*original);
        control = photo->GetComponent<ItemControl>();
    }
    ~ItemControlTest() override { Log::SetPrintLevel(LogType::Info); }

    // The cast drops any part of a frame: 0.4 s runs 24 frames, and less than a sixtieth of a
    // second runs none.
    void Seconds(float seconds) { engine.RunFrames(static_cast<int>(seconds * 60.0f), 1.0f / 60.0f); }

    // Comes before the scope built on it, so it is constructed first and destroyed last; both
    // exist by the time the constructor body loads the photo.
    Engine engine{{.name = "photo", .contentDir = RUCKUS_SOURCE_DIR "/content"}};
    EngineScope scope{engine};
    GameObject* photo = nullptr;
    ItemControl* control = nullptr;
};

TEST_F(ItemControlTest, APhotoShowsEachOfItsPicturesAndTheFirstForAnIndexOutOfRange) {
    ASSERT_NE(control, nullptr);
    ASSERT_NE(control->mat.Get(), nullptr);
    ASSERT_EQ(control->tex.size(), 3u);
    for (const std::string& picture : control->tex) {
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(RUCKUS_SOURCE_DIR "/content") / picture))
            << picture;
    }
    EXPECT_EQ(control->mat->texture, control->tex[0]) << "it starts on its first picture";
    control->ChangeTexture(2);
    EXPECT_EQ(control->mat->texture, control->tex[2]);
    for (const int outside : {3, -1, 1000}) {
        // Leaving the first picture before each try makes the fallback visible; otherwise a call
        // that did nothing would pass too.
        control->ChangeTexture(1);
        control->ChangeTexture(outside);
        EXPECT_EQ(control->mat->texture, control->tex[0]) << outside;
    }
    std::set<std::string> shown;
    for (int pick = 0; pick < 60; ++pick) {
        control->ChangeTextureRandom();
        shown.insert(control->mat->texture);
    }
    EXPECT_EQ(shown.size(), 3u) << "every picture comes up";
}

TEST_F(ItemControlTest, AnObjectEndsWhenItsTimeIsUpAndStopsCollidingAtOnceWhenAskedToEnd) {
    ASSERT_NE(control, nullptr);
    Collider* collider = control->coll.Get();
    ASSERT_NE(collider, nullptr);
    control->DestroyItem(0.5f);
    EXPECT_FALSE(collider->Enabled());
    const Ref<GameObject> ending(photo);
    // The two waits straddle the 0.5 s delay: still there at 0.4 s, gone by 0.6 s.
    Seconds(0.4f);
    EXPECT_NE(ending.Get(), nullptr);
    Seconds(0.2f);
    EXPECT_EQ(ending.Get(), nullptr);

    // Thrown out like a bullet: solid, and gone after its wait time.
    GameObject& thrown = Object::Instantiate(*Resources::Load("Photo"));
    ItemControl& bullet = *thrown.GetComponent<ItemControl>();
    // Switched off first, so that the check below proves InitBullet turned it on.
    bullet.coll->SetEnabled(false);
    bullet.waitTime = 1.0f;
    bullet.InitBullet();
    EXPECT_TRUE(bullet.coll->Enabled());
    const Ref<GameObject> flying(&thrown);
    Seconds(0.9f);
    EXPECT_NE(flying.Get(), nullptr);
    Seconds(0.2f);
    EXPECT_EQ(flying.Get(), nullptr);
}

} // namespace
} // namespace ruckus
