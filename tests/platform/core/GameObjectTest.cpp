/*
 * Exercises the life cycle, activation, component lookup, naming and layers of game objects
 * against a real engine. The fixture owns the engine and a shared log; recorder components append
 * their hooks to that log, Step advances whole frames, and the tests compare the log with an exact
 * sequence or count entries in it. Hooks can fire inside AddComponent or SetActive as well as
 * during a frame, so when the log is attached decides what it shows. Lookup tests use the small
 * Marker and Health components instead and need no frames.
 */
#include "platform/core/GameObject.h"
#include "platform/core/ActivationBatch.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Engine.h"

#include "HookRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ruckus {
namespace {

using testing::AddRecorder;
using testing::HookRecorder;
using Log = std::vector<std::string>;

class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual void ApplyDamage(float amount) = 0;
};

class Health : public ComponentBase<Health>, public IDamageable {
public:
    float hp = 100;
    void ApplyDamage(float amount) override { hp -= amount; }
};

class Marker : public ComponentBase<Marker> {
public:
    // Tells markers apart, so a list of found components can be compared as a list of numbers,
    // order included.
    int id = 0;
};

class GameObjectTest : public ::testing::Test {
protected:
    Log log; // outlives the engine: recorders write to it while the engine tears down
    Engine engine;

    // At 0.02 s a frame the tests see exactly one FixedUpdate per frame; another step length could
    // change the exact logs they compare.
    void Step(int frames = 1) { engine.RunFrames(frames, 0.02f); }
    size_t CountOf(const std::string& entry) const { return std::count(log.begin(), log.end(), entry); }
};

TEST_F(GameObjectTest, AwakeAndOnEnableRunInsideAddComponentThenStartBeforeTheFirstUpdate) {
    GameObject& object = GameObject::Create("A");
    HookRecorder& recorder = object.AddComponent<HookRecorder>();
    // AddComponent has already run Awake and OnEnable while log was null, so neither left an
    // entry. The "added" line marks this point, and the absence of both hooks after it shows that
    // they were not put off to the first frame.
    recorder.log = &log;
    recorder.Record("added");
    Step();
    Step();
    EXPECT_EQ(log, (Log{"r.added", "r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate", "r.FixedUpdate",
                        "r.Update", "r.LateUpdate"}));
}

TEST_F(GameObjectTest, HooksRunInLifeCycleOrderAndStartRunsOnce) {
    GameObject& object = GameObject::Create("A");
    // Objects start active, and AddRecorder switches this one off and on again around the
    // attachment, which is why both hooks are in the log before any frame has run.
    AddRecorder(object, log, "a");
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable"}));
    Step();
    object.SetActive(false);
    Step();
    object.SetActive(true);
    Step();
    EXPECT_EQ(CountOf("a.Awake"), 1u);
    EXPECT_EQ(CountOf("a.Start"), 1u);
    EXPECT_EQ(CountOf("a.OnEnable"), 2u);
    EXPECT_EQ(CountOf("a.OnDisable"), 1u);
    // Of the three frames the object is inactive in the middle one, so Update runs in the first
    // and third.
    EXPECT_EQ(CountOf("a.Update"), 2u);
}

TEST_F(GameObjectTest, AComponentThatStartsDisabledGetsStartWhenFirstEnabled) {
    GameObject& object = GameObject::Create("A");
    // Keeps Awake back until the log is set and the component is disabled; otherwise Awake and
    // OnEnable would both run inside AddComponent.
    object.SetActive(false);
    HookRecorder& recorder = object.AddComponent<HookRecorder>();
    recorder.log = &log;
    recorder.SetEnabled(false);
    object.SetActive(true);
    Step(2);
    // Awake depends on the object being active, not on the component being enabled, so it runs at
    // once, while OnEnable and Start wait through both frames.
    EXPECT_EQ(log, (Log{"r.Awake"}));
    recorder.SetEnabled(true);
    Step();
    EXPECT_EQ(log, (Log{"r.Awake", "r.OnEnable", "r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
    EXPECT_TRUE(recorder.IsActiveAndEnabled());
}

TEST_F(GameObjectTest, NothingRunsOnAnInactiveObjectUntilItIsActivated) {
    GameObject& parent = GameObject::Create("Parent");
    parent.SetActive(false);
    GameObject& child = GameObject::Create("Child");
    child.GetTransform().SetParent(&parent.GetTransform());
    AddRecorder(child, log, "c");
    Step();
    EXPECT_TRUE(log.empty());
    // The child's own flag is untouched by the parent; only the combined state in the hierarchy is
    // false.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    parent.SetActive(true);
    EXPECT_EQ(log, (Log{"c.Awake", "c.OnEnable"}));
    EXPECT_TRUE(child.ActiveInHierarchy());
}

TEST_F(GameObjectTest, AnActivationBatchRunsAllAwakesBeforeAnyOnEnable) {
    {
        // Holds back the hooks of everything created in this scope. When it is destroyed at the
        // closing brace, it runs all Awakes first and then all OnEnables, each in creation order.
        const ActivationBatch batch(engine);
        for (const char* name : {"a", "b"}) {
            GameObject& object = GameObject::Create(name);
            HookRecorder& recorder = object.AddComponent<HookRecorder>();
            recorder.label = name;
            recorder.log = &log;
        }
        // Also proves that the late assignment of label and log is harmless here: no hook has run
        // before them.
        EXPECT_TRUE(log.empty());
    }
    EXPECT_EQ(log, (Log{"a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable"}));
}

TEST_F(GameObjectTest, DisablingKeepsTheObjectButStopsItsUpdates) {
    GameObject& object = GameObject::Create("A");
    HookRecorder& recorder = AddRecorder(object, log, "a");
    Step();
    // Drops the entries of the first frame, so the log can show that disabling adds OnDisable and
    // nothing from the next frame.
    log.clear();
    recorder.SetEnabled(false);
    Step();
    EXPECT_EQ(log, (Log{"a.OnDisable"}));
    EXPECT_FALSE(recorder.IsActiveAndEnabled());
}

TEST_F(GameObjectTest, GetComponentFindsInterfacesAndSkipsOtherTypes) {
    GameObject& object = GameObject::Create("A");
    object.AddComponent<Marker>();
    Health& health = object.AddComponent<Health>();
    IDamageable* damageable = object.GetComponent<IDamageable>();
    // Health has two bases, so its IDamageable part may sit at a different address from the
    // component itself. The comparison converts &health to the interface, which means GetComponent
    // must return a properly cast pointer.
    ASSERT_EQ(damageable, &health);
    damageable->ApplyDamage(30);
    EXPECT_EQ(health.hp, 70);
    EXPECT_EQ(object.GetComponent<HookRecorder>(), nullptr);
    EXPECT_EQ(object.GetComponent<Transform>(), &object.GetTransform());
    // The Transform that the object has from the start, plus Marker and Health.
    EXPECT_EQ(object.GetComponents<Component>().size(), 3u);
}

TEST_F(GameObjectTest, ChildLookupsGoDepthFirstInHierarchyOrder) {
    // root(1) -> a(2) -> a1(3); root -> b(4, inactive) -> b1(5)
    GameObject& root = GameObject::Create("root");
    // Makes an object under the given parent with a numbered Marker; the order of the calls sets
    // the order among siblings.
    const auto add = [&](const char* name, GameObject& parent, int id) -> GameObject& {
        GameObject& object = GameObject::Create(name);
        object.GetTransform().SetParent(&parent.GetTransform());
        object.AddComponent<Marker>().id = id;
        return object;
    };
    root.AddComponent<Marker>().id = 1;
    GameObject& a = add("a", root, 2);
    GameObject& a1 = add("a1", a, 3);
    GameObject& b = add("b", root, 4);
    add("b1", b, 5);
    b.SetActive(false);

    const auto ids = [](const std::vector<Marker*>& markers) {
        std::vector<int> out;
        for (const Marker* marker : markers) {
            out.push_back(marker->id);
        }
        return out;
    };
    EXPECT_EQ(ids(root.GetComponentsInChildren<Marker>()), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ids(root.GetComponentsInChildren<Marker>(true)), (std::vector<int>{1, 2, 3, 4, 5}));
    // The search starts at b itself, and b is inactive, so even its own Marker is skipped unless
    // inactive objects are asked for.
    EXPECT_EQ(b.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(b.GetComponentInChildren<Marker>(true)->id, 4);
    // The upward search also begins with the object itself, so a1 finds its own Marker 3 and not
    // the 2 on its parent.
    EXPECT_EQ(a1.GetComponentInParent<Marker>()->id, 3);
    EXPECT_EQ(a1.GetComponentInParent<Health>(), nullptr);
    root.AddComponent<Health>();
    // Neither a1 nor a carries a Health, so the search climbs two levels to reach the one on root.
    EXPECT_EQ(a1.GetComponentInParent<IDamageable>(), root.GetComponent<IDamageable>());
    // The scene-wide search follows the same rule as the one from root: b is inactive and b1 sits
    // under it, so 4 and 5 appear only when inactive objects are included.
    EXPECT_EQ(ids(Object::FindObjectsOfType<Marker>()), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ids(Object::FindObjectsOfType<Marker>(true)), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(GameObjectTest, FindsActiveObjectsByNameAndTag) {
    GameObject& first = GameObject::Create("Spawn");
    first.SetTag("Respawn");
    GameObject& second = GameObject::Create("Spawn");
    second.SetTag("Respawn");
    GameObject& hidden = GameObject::Create("Hidden");
    hidden.SetTag("Respawn");
    hidden.SetActive(false);
    // Two active objects share the name and the tag; the one created first is returned.
    EXPECT_EQ(GameObject::Find("Spawn"), &first);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(GameObject::Find("Nothing"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Respawn"), &first);
    // Hidden carries the tag too but is inactive, so it is left out.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Respawn"), (std::vector<GameObject*>{&first, &second}));
    EXPECT_TRUE(first.CompareTag("Respawn"));
    EXPECT_FALSE(first.CompareTag("Player"));
    EXPECT_EQ(GameObject::Create("Plain").Tag(), "Untagged");
}

TEST_F(GameObjectTest, LayersAreSetRecursivelyAndBadLayersRefused) {
    GameObject& root = GameObject::Create("root");
    GameObject& child = GameObject::Create("child");
    child.GetTransform().SetParent(&root.GetTransform());
    root.SetLayerRecursively(8);
    EXPECT_EQ(root.Layer(), 8);
    EXPECT_EQ(child.Layer(), 8);
    child.SetLayer(32);
    child.SetLayer(-1);
    // Both refused values leave the layer as it was: 8, inherited from the recursive call on root.
    EXPECT_EQ(child.Layer(), 8);
}

} // namespace
} // namespace ruckus
