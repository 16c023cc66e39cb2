/*
 * Checks how scenes are loaded, replaced and reloaded. The fixture registers a list of three scene
 * names and a builder that notes each name it is asked for and fills the scene with two recorders,
 * or fails for City. LoadScene only accepts or refuses a request; the old scene is destroyed and
 * the builder called at the end of the frame, so the tests call Step before they look at the
 * result. The log shows the order of hooks around the load, and built shows which builds were
 * attempted.
 */
#include "platform/core/SceneManager.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

#include "HookRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ruckus {
namespace {

using testing::AddRecorder;
using testing::HookRecorder;
using Log = std::vector<std::string>;

/// Leaves something behind when it goes, as an explosion effect might.
class LeavesDebris : public ComponentBase<LeavesDebris> {
public:
    // Creates an object while its own scene is being torn down, when it is least obvious which
    // scene the new object belongs to.
    void OnDestroy() override { GameObject::Create("Debris"); }
};

class SceneManagerTest : public ::testing::Test {
protected:
    Log log;
    Engine engine;
    std::vector<std::string> built;

    SceneManagerTest() {
        // Positions in this list are the build indices, so MainMenu is 0, Forest 1 and City 2.
        SceneManager::SetSceneList({"MainMenu", "Forest", "City"});
        SceneManager::SetSceneBuilder([this](Engine&, std::string_view name) {
            // Noted before the failure below, so failed attempts are counted as well.
            built.emplace_back(name);
            if (name == "City") {
                return false;
            }
            // Fields are set after AddComponent: Awake must come after the builder.
            for (const char* label : {"first", "second"}) {
                HookRecorder& recorder =
                    GameObject::Create(std::string(name) + "-" + label).AddComponent<HookRecorder>();
                recorder.label = label;
                recorder.log = &log;
            }
            return true;
        });
    }

    void Step(int frames = 1) { engine.RunFrames(frames, 0.02f); }
    size_t CountOf(const std::string& entry) const { return std::count(log.begin(), log.end(), entry); }
};

TEST_F(SceneManagerTest, LoadingIsDeferredToTheEndOfTheFrame) {
    EXPECT_TRUE(SceneManager::LoadScene("Forest"));
    EXPECT_TRUE(built.empty());
    Step();
    EXPECT_EQ(built, (std::vector<std::string>{"Forest"}));
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Forest");
    EXPECT_EQ(SceneManager::ActiveScene().BuildIndex(), 1);
    EXPECT_EQ(SceneManager::ActiveScene().RootCount(), 2u);
}

TEST_F(SceneManagerTest, AllAwakesOfTheSceneRunBeforeSceneLoadedAndStartsComeNextFrame) {
    std::vector<std::string> whenLoaded;
    const Subscription loaded = SceneManager::SceneLoaded().Add([&](Scene& scene) {
        // Copies the log at the moment of the event; comparing the copy later shows what had
        // already run by then, with no Start in it.
        whenLoaded = log;
        whenLoaded.push_back("loaded " + scene.Name());
    });
    SceneManager::LoadScene("Forest");
    Step();
    EXPECT_EQ(whenLoaded,
              (Log{"first.Awake", "second.Awake", "first.OnEnable", "second.OnEnable", "loaded Forest"}));
    Step();
    EXPECT_EQ(CountOf("first.Start"), 1u);
    EXPECT_EQ(CountOf("second.Start"), 1u);
}

TEST_F(SceneManagerTest, LoadingDestroysTheSceneButNotWhatSurvivesLoads) {
    GameObject& level = GameObject::Create("LevelObject");
    AddRecorder(level, log, "level");
    GameObject& keeper = GameObject::Create("Keeper");
    GameObject& keeperChild = GameObject::Create("KeeperChild");
    keeperChild.GetTransform().SetParent(&keeper.GetTransform());
    AddRecorder(keeperChild, log, "keeper");
    // Called on a component of a child, yet it keeps the whole tree: the root Keeper moves to the
    // persistent scene and takes its child along.
    Object::DontDestroyOnLoad(*keeperChild.GetComponent<HookRecorder>());
    const Ref<GameObject> levelRef = level;
    SceneManager::LoadScene("MainMenu");
    Step();
    EXPECT_FALSE(levelRef);
    EXPECT_EQ(CountOf("level.OnDestroy"), 1u);
    EXPECT_EQ(CountOf("keeper.OnDestroy"), 0u);
    EXPECT_EQ(GameObject::Find("KeeperChild"), &keeperChild);
    EXPECT_EQ(keeper.GetScene(), &engine.PersistentScene());
    EXPECT_EQ(keeperChild.GetScene(), &engine.PersistentScene());
    // The surviving recorder on KeeperChild plus the two that the builder made for MainMenu; the
    // one on LevelObject is gone.
    EXPECT_EQ(Object::FindObjectsOfType<HookRecorder>().size(), 3u);
}

TEST_F(SceneManagerTest, ObjectsMadeWhileTheOldSceneGoesJoinTheNewOne) {
    GameObject::Create("Barrel").AddComponent<LeavesDebris>();
    SceneManager::LoadScene("Forest");
    Step();
    GameObject* debris = GameObject::Find("Debris");
    ASSERT_NE(debris, nullptr);
    EXPECT_EQ(debris->GetScene(), &SceneManager::ActiveScene());
    // The two objects from the builder plus Debris, which would have been lost had it joined the
    // scene being destroyed.
    EXPECT_EQ(SceneManager::ActiveScene().RootCount(), 3u);
}

TEST_F(SceneManagerTest, ReloadByBuildIndexRebuildsTheScene) {
    SceneManager::LoadScene("Forest");
    Step();
    // A Ref and not a pointer, so it can tell that the old object is gone although the reload
    // makes a new one with the same name.
    const Ref<GameObject> before = GameObject::Find("Forest-first");
    ASSERT_TRUE(before);
    SceneManager::LoadScene(SceneManager::ActiveScene().BuildIndex());
    Step();
    EXPECT_FALSE(before);
    EXPECT_NE(GameObject::Find("Forest-first"), nullptr);
    EXPECT_EQ(built, (std::vector<std::string>{"Forest", "Forest"}));
}

TEST_F(SceneManagerTest, UnknownScenesAreRefusedAndFailedBuildsLeaveAnEmptyScene) {
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    // With three scenes listed the valid indices are 0 to 2, so 7 and -1 are both refused and the
    // builder is not called.
    EXPECT_FALSE(SceneManager::LoadScene(7));
    EXPECT_FALSE(SceneManager::LoadScene(-1));
    Step();
    EXPECT_TRUE(built.empty());
    // The request is accepted because the name is listed; the failure shows only when the builder
    // runs, and City becomes the active scene all the same, with nothing in it.
    EXPECT_TRUE(SceneManager::LoadScene("City"));
    Step();
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "City");
    EXPECT_EQ(SceneManager::ActiveScene().RootCount(), 0u);
}

TEST_F(SceneManagerTest, TimeSinceLevelLoadStartsAtTheLoad) {
    Step(10);
    SceneManager::LoadScene("Forest");
    Step();
    Step(5);
    // The load happens at the end of the eleventh frame, so only the five frames after it count: 5
    // × 0.02 = 0.1 s. Game time runs on across the load: 16 × 0.02 = 0.32 s.
    EXPECT_NEAR(Time::TimeSinceLevelLoad(), 0.1f, 1e-5f);
    EXPECT_NEAR(Time::GameTime(), 0.32f, 1e-5f);
    EXPECT_EQ(SceneManager::SceneCountInBuildSettings(), 3);
}

} // namespace
} // namespace ruckus
