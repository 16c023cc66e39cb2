/*
 * Checks that scene files are built into the active scene, that a faulty scene leaves nothing
 * behind, and that a scene can be read without being entered. The fixture writes a scene list, one
 * template and two scenes. Tests that enter a scene call MakeEngine, then SceneLoader::Install,
 * then SceneManager::LoadScene, and look at the result after an engine step. Each test that counts
 * awakes resets the shared counter itself.
 */
#include "platform/content/SceneLoader.h"

#include "platform/content/Resources.h"

#include "ContentTestEngine.h"
#include "TestComponents.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

#include <gtest/gtest.h>

namespace ruckus::test {
namespace {

class SceneLoaderTest : public ContentTest {
protected:
    SceneLoaderTest() {
        // The position in this list is the build index, so MainMenu is 0 and Dust is 1.
        folder.Write("scenes.json", R"(["MainMenu", "Dust"])");
        folder.Write("templates/Props/Crate.json",
                     R"({"components": [{"type": "TestPart", "damageMultiplier": 3}]})");
        // A scene is an array of root objects, and reference paths begin with a root's name.
        // Catalogue refers to Crate, which comes later in the array, so references can't be
        // resolved until the later roots exist.
        folder.Write("scenes/MainMenu.json", R"([
          {"name": "Canvas", "children": [{"name": "Shop", "active": false, "components": [{"type": "TestReceiver"}]}]},
          {"name": "Catalogue", "components": [{"type": "TestMotor", "head": {"ref": "Canvas/Shop"},
                                                 "headPart": {"ref": "Crate"}, "bullet": {"template": "Crate"}}]},
          {"template": "Props/Crate", "position": [0, 1, 0]}])");
        folder.Write("scenes/Dust.json", R"([{"name": "Ground", "components": [{"type": "TestPart"}]}])");
    }

    // Looks at root objects only, not their children, and returns null when none has the name.
    static GameObject* Root(std::string_view name) {
        for (GameObject* root : SceneManager::ActiveScene().RootObjects()) {
            if (root->Name() == name) {
                return root;
            }
        }
        return nullptr;
    }
};

TEST_F(SceneLoaderTest, LoadSceneBuildsTheSceneFromItsFile) {
    Engine& engine = MakeEngine();
    SceneLoader::Install(engine);
    EXPECT_EQ(SceneManager::SceneCountInBuildSettings(), 2);
    TestLifeLog::awakes = 0;
    ASSERT_TRUE(SceneManager::LoadScene("MainMenu"));
    // The scene is examined after this step; the result of LoadScene alone doesn't show that the
    // scene was built.
    engine.Step(1.0f / 60.0f);

    EXPECT_EQ(SceneManager::ActiveScene().Name(), "MainMenu");
    EXPECT_EQ(SceneManager::ActiveScene().BuildIndex(), 0);
    ASSERT_EQ(SceneManager::ActiveScene().RootCount(), 3u) << testing::PrintToString(ContentErrors());
    GameObject* catalogue = Root("Catalogue");
    GameObject* crate = Root("Crate");
    ASSERT_NE(catalogue, nullptr);
    ASSERT_NE(crate, nullptr);
    EXPECT_FALSE(crate->IsTemplate());
    EXPECT_TRUE(crate->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(crate->GetTransform().Position().y, 1.0f);
    const auto* motor = catalogue->GetComponent<TestMotor>();
    EXPECT_EQ(motor->head.Get(), &Root("Canvas")->GetTransform().GetChild(0)->GetGameObject());
    // The crate has no name in either file, so the path "Crate" finds it by the last part of its
    // template's name.
    EXPECT_EQ(motor->headPart.Get(), crate->GetComponent<TestPart>());
    EXPECT_FLOAT_EQ(motor->headPart->damageMultiplier, 3.0f);
    EXPECT_EQ(motor->bullet.Get(), Resources::Load("Props/Crate"));
    EXPECT_EQ(TestLifeLog::awakes, 2) << "the motor and the crate's part wake; templates do not";

    // Loads by build index this time. The single root afterwards shows that the three roots of
    // MainMenu are gone.
    ASSERT_TRUE(SceneManager::LoadScene(1));
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Dust");
    ASSERT_EQ(SceneManager::ActiveScene().RootCount(), 1u);
}

// Ground is valid and comes first, but it must not wake, because Sky's reference is broken: a
// scene is built whole or not at all.
TEST_F(SceneLoaderTest, ABrokenSceneLogsAndLeavesNothingAwake) {
    folder.Write("scenes/Dust.json", R"([{"name": "Ground", "components": [{"type": "TestPart"}]},
                                        {"name": "Sky", "components": [{"type": "TestMotor", "head": {"ref": "Moon"}}]}])");
    Engine& engine = MakeEngine();
    SceneLoader::Install(engine);
    TestLifeLog::awakes = 0;
    // True here means that the scene is in the list. The broken reference shows up as a logged
    // error after the step.
    ASSERT_TRUE(SceneManager::LoadScene("Dust"));
    engine.Step(1.0f / 60.0f);
    // A second frame shows that the failed load isn't tried again, since one error is expected
    // below.
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(TestLifeLog::awakes, 0);
    EXPECT_EQ(SceneManager::ActiveScene().RootCount(), 0u);
    EXPECT_EQ(ContentErrors(),
              std::vector<std::string>{
                  "content/scenes/Dust.json: /1/components/0/head: broken reference \"Moon\": no "
                  "object \"Moon\""});

    ASSERT_TRUE(SceneManager::LoadScene("MainMenu"));
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(SceneManager::ActiveScene().RootCount(), 3u) << "the engine runs on";
}

TEST_F(SceneLoaderTest, CheckReadsASceneWithoutWakingIt) {
    folder.Write("scenes/Broken.json",
                 R"([{"name": "A", "components": [{"type": "TestMotor", "count": "x"}]}])");
    // Check works without SceneLoader::Install, and on "Broken", which isn't in scenes.json. It
    // returns its errors to the caller.
    MakeEngine();
    TestLifeLog::awakes = 0;
    EXPECT_TRUE(SceneLoader::Check("MainMenu").empty());
    const auto errors = SceneLoader::Check("Broken");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].ToString(),
              "content/scenes/Broken.json: /0/components/0/count: expected a whole number");
    EXPECT_EQ(TestLifeLog::awakes, 0);
    EXPECT_EQ(SceneManager::ActiveScene().RootCount(), 0u);
    EXPECT_EQ(SceneLoader::Check("Nowhere").at(0).ToString(), "content/scenes: no scene \"Nowhere\"");
}

TEST_F(SceneLoaderTest, TheSceneListNamesOnlySceneFiles) {
    // One good entry and three bad ones: a missing file, a repeat and a number. Each bad entry is
    // reported by its zero-based index and dropped, so the count is 1 and Forest can't be loaded.
    folder.Write("scenes.json", R"(["MainMenu", "Forest", "MainMenu", 4])");
    Engine& engine = MakeEngine();
    SceneLoader::Install(engine);
    EXPECT_EQ(ContentErrors(), (std::vector<std::string>{
                                   "content/scenes.json: /1: no scene file scenes/Forest.json",
                                   "content/scenes.json: /2: scene \"MainMenu\" is listed twice",
                                   "content/scenes.json: /3: expected a scene name",
                               }));
    EXPECT_EQ(SceneManager::SceneCountInBuildSettings(), 1);
    EXPECT_FALSE(SceneManager::LoadScene("Forest"));
}

} // namespace
} // namespace ruckus::test
