/*
 * Checks how objects die and how they are copied. Destroy only marks its target; the object, its
 * children and its components go at the end of a frame, so the tests take a Ref first, call Step
 * and then look at whether the Ref has gone null. Instantiate clones a live object or a template,
 * and the tests compare fields, references, position and hooks of the copy with the source. Small
 * components defined here act from inside Update or OnDestroy, to reach the cases where
 * destruction and creation overlap.
 */
#include "platform/core/ComponentBase.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include "HookRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace ruckus {
namespace {

using testing::AddRecorder;
using testing::HookRecorder;
using Log = std::vector<std::string>;

/// A weapon template: fields, a Ref into its own tree, a Ref outside it, and an event.
class Gun : public ComponentBase<Gun> {
public:
    int ammo = 30;
    std::vector<float> spread{0.1f, 0.2f};
    Ref<Transform> muzzle;
    Ref<GameObject> owner;
    Event<int> fired;
    // Holds the ammo that Awake saw; -1 means that Awake has not run.
    int awakeAmmo = -1;

    void Awake() override { awakeAmmo = ammo; }
};

class Unique : public ComponentBase<Unique> {
public:
    // A unique_ptr member makes the class impossible to copy, which is the case the cloning test
    // needs.
    std::unique_ptr<int> value = std::make_unique<int>(5);
};

class DestroysOther : public ComponentBase<DestroysOther> {
public:
    Ref<GameObject> other;
    // Runs while the engine is already destroying objects, so the new request arrives in the
    // middle of that work.
    void OnDestroy() override { Destroy(other.Get()); }
};

/// Makes a short-lived object in its first Update and destroys it at once.
class FiresOnce : public ComponentBase<FiresOnce> {
public:
    Log* log = nullptr;
    bool fired = false;
    void Update() override {
        if (!fired) {
            fired = true;
            GameObject& shot = GameObject::Create("Shot");
            // The object is active again when this returns, so Awake and OnEnable have already run
            // by the time it is destroyed; only Start is still outstanding.
            AddRecorder(shot, *log, "shot");
            Destroy(shot);
        }
    }
};

/// Tries to save its child from its own destruction.
class RescuesChild : public ComponentBase<RescuesChild> {
public:
    Ref<Transform> child;
    // By now the parent is going, and detaching the child would leave it behind as a root of its
    // own.
    void OnDestroy() override { child->SetParent(nullptr); }
};

class ObjectTest : public ::testing::Test {
protected:
    // Declared before the engine and therefore destroyed after it, since recorders may still write
    // here while the engine shuts down.
    Log log;
    Engine engine;

    void Step(int frames = 1) { engine.RunFrames(frames, 0.02f); }
    size_t CountOf(const std::string& entry) const { return std::count(log.begin(), log.end(), entry); }
};

TEST_F(ObjectTest, DestroyIsDeferredToTheEndOfTheFrame) {
    GameObject& object = GameObject::Create("Doomed");
    AddRecorder(object, log, "d");
    const Ref<GameObject> ref = object;
    Object::Destroy(object);
    // Until the frame ends the object counts as alive: the Ref is set and Find returns it.
    EXPECT_TRUE(ref);
    EXPECT_EQ(GameObject::Find("Doomed"), &object);
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(GameObject::Find("Doomed"), nullptr);
    // It still ran this frame, then went.
    EXPECT_EQ(log, (Log{"d.Awake", "d.OnEnable", "d.Start", "d.FixedUpdate", "d.Update", "d.LateUpdate",
                        "d.OnDisable", "d.OnDestroy"}));
}

TEST_F(ObjectTest, DestroyingAnObjectDestroysItsChildrenAndDetachesIt) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child");
    GameObject& grandchild = GameObject::Create("Grandchild");
    child.GetTransform().SetParent(&parent.GetTransform());
    grandchild.GetTransform().SetParent(&child.GetTransform());
    AddRecorder(grandchild, log, "g");
    const Ref<GameObject> grandchildRef = grandchild;
    Object::Destroy(child);
    Step();
    EXPECT_FALSE(grandchildRef);
    EXPECT_EQ(CountOf("g.OnDestroy"), 1u);
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0);
    // Only Parent is left of the three, and it no longer lists a child.
    EXPECT_EQ(engine.ObjectCount(), 1u);
}

TEST_F(ObjectTest, AnObjectMadeAndDestroyedInOneUpdateNeverStarts) {
    GameObject::Create("Gun").AddComponent<FiresOnce>().log = &log;
    // The second frame is there to catch a Start or Update that was merely late.
    Step(2);
    EXPECT_EQ(CountOf("shot.Awake"), 1u);
    EXPECT_EQ(CountOf("shot.Start"), 0u);
    EXPECT_EQ(CountOf("shot.Update"), 0u);
    EXPECT_EQ(CountOf("shot.OnDestroy"), 1u);
}

TEST_F(ObjectTest, ATreeBeingDestroyedCannotBeReparented) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child");
    child.GetTransform().SetParent(&parent.GetTransform());
    parent.AddComponent<RescuesChild>().child = child.GetTransform();
    const Ref<GameObject> childRef = child;
    Object::Destroy(parent);
    Step();
    EXPECT_FALSE(childRef);
    // A child that had escaped would show up here as a root of the active scene; both counts at
    // zero show that the move was refused.
    EXPECT_EQ(engine.ActiveScene().RootCount(), 0u);
    EXPECT_EQ(engine.ObjectCount(), 0u);
}

TEST_F(ObjectTest, DelayedDestroyWaitsForGameTime) {
    GameObject& object = GameObject::Create("Box");
    const Ref<GameObject> ref = object;
    // At 0.02 s a frame, 0.1 s takes five frames: the object is still there after four (0.08 s)
    // and gone after the fifth.
    Object::Destroy(object, 0.1f);
    Step(4);
    EXPECT_TRUE(ref);
    Step();
    EXPECT_FALSE(ref);
}

TEST_F(ObjectTest, DestroyingAComponentLeavesItsObject) {
    GameObject& object = GameObject::Create("Crate");
    HookRecorder& recorder = AddRecorder(object, log, "c");
    const Ref<HookRecorder> ref = recorder;
    Object::Destroy(recorder);
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(object.GetComponent<HookRecorder>(), nullptr);
    // The Transform is all that remains.
    EXPECT_EQ(object.ComponentCount(), 1u);
    EXPECT_EQ(CountOf("c.OnDestroy"), 1u);
}

TEST_F(ObjectTest, ATransformCannotBeDestroyedOnItsOwn) {
    GameObject& object = GameObject::Create("Solid");
    Object::Destroy(object.GetTransform());
    Step();
    // The request is ignored: the Transform stays and does not take its object with it.
    EXPECT_EQ(GameObject::Find("Solid"), &object);
}

TEST_F(ObjectTest, OnDestroyMayDestroyMoreInTheSameFrame) {
    GameObject& first = GameObject::Create("First");
    GameObject& second = GameObject::Create("Second");
    first.AddComponent<DestroysOther>().other = second;
    const Ref<GameObject> secondRef = second;
    Object::Destroy(first);
    // One frame is enough for both: the request made in First's OnDestroy is carried out in the
    // same round of destruction and does not wait for another frame.
    Step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(engine.ObjectCount(), 0u);
}

TEST_F(ObjectTest, InstantiateCopiesTheTreeWithFieldsAndRemapsInternalReferences) {
    GameObject& outsider = GameObject::Create("Player");
    GameObject& prefab = GameObject::CreateTemplate("Rifle");
    GameObject& muzzle = GameObject::Create("Muzzle");
    muzzle.GetTransform().SetParent(&prefab.GetTransform(), false);
    muzzle.GetTransform().SetLocalPosition({0, 0, 1.5f});
    Gun& gun = prefab.AddComponent<Gun>();
    gun.ammo = 12;
    gun.spread.push_back(0.3f);
    // This target lies inside the copied tree, so the copy's Ref must point to the cloned muzzle;
    // the owner below lies outside it and must stay the same object.
    gun.muzzle = muzzle.GetTransform();
    gun.owner = outsider;
    int heard = 0;
    // Kept in a local so the template's handler is still connected when the copy raises its event;
    // otherwise heard would stay 0 for the wrong reason.
    const Subscription onTemplate = gun.fired.Add([&](int) { ++heard; });

    // Passing a component clones its whole object and returns the matching component of the clone.
    Gun& copy = Object::Instantiate(gun, Vector3{10, 0, 0}, Quaternion::Identity);
    EXPECT_NE(&copy, &gun);
    EXPECT_EQ(copy.GetGameObject().Name(), "Rifle(Clone)");
    EXPECT_EQ(copy.ammo, 12);
    EXPECT_EQ(copy.awakeAmmo, 12) << "Awake runs inside Instantiate, after the fields are copied";
    EXPECT_EQ(copy.spread, (std::vector<float>{0.1f, 0.2f, 0.3f}));
    ASSERT_TRUE(copy.muzzle);
    EXPECT_NE(copy.muzzle.Get(), &muzzle.GetTransform());
    EXPECT_EQ(copy.muzzle->Parent(), &copy.GetTransform());
    // The clone's root is at (10, 0, 0) and the muzzle keeps its local offset of 1.5 along z,
    // giving (10, 0, 1.5).
    EXPECT_EQ(copy.muzzle->Position(), Vector3(10, 0, 1.5f));
    EXPECT_EQ(copy.owner.Get(), &outsider);
    copy.fired.Raise(1);
    EXPECT_EQ(heard, 0) << "the copy's event starts without the template's handlers";
    EXPECT_EQ(gun.awakeAmmo, -1) << "templates never wake";
    EXPECT_FALSE(prefab.ActiveInHierarchy());
    // Templates are hidden from name searches.
    EXPECT_EQ(GameObject::Find("Rifle"), nullptr);
}

TEST_F(ObjectTest, ChangesToATemplateCarryIntoLaterCopies) {
    GameObject& prefab = GameObject::CreateTemplate("Bullet");
    Gun& gun = prefab.AddComponent<Gun>();
    gun.ammo = 1;
    const GameObject& first = Object::Instantiate(prefab);
    gun.ammo = 2;
    const GameObject& second = Object::Instantiate(prefab);
    // Each copy takes the field values at the moment of cloning, so the later change to 2 does not
    // reach the first one.
    EXPECT_EQ(first.GetComponent<Gun>()->ammo, 1);
    EXPECT_EQ(second.GetComponent<Gun>()->ammo, 2);
}

TEST_F(ObjectTest, InstantiateUnderAParentKeepsTheLocalPose) {
    GameObject& parent = GameObject::Create("Stand");
    parent.GetTransform().SetPosition({0, 5, 0});
    GameObject& prefab = GameObject::CreateTemplate("Hat");
    prefab.GetTransform().SetLocalPosition({0, 1, 0});
    GameObject& copy = Object::Instantiate(prefab, &parent.GetTransform());
    EXPECT_EQ(copy.GetTransform().Parent(), &parent.GetTransform());
    // The template's pose is read as local to the new parent: 5 from the stand plus 1 from the
    // hat.
    EXPECT_EQ(copy.GetTransform().Position(), Vector3(0, 6, 0));
    EXPECT_TRUE(copy.ActiveInHierarchy());
}

TEST_F(ObjectTest, AnInactiveTemplateGivesInactiveCopiesThatWakeWhenActivated) {
    GameObject& prefab = GameObject::CreateTemplate("Pooled");
    prefab.SetActive(false);
    // The log pointer is a plain field and is copied along, so the clone writes to this same log.
    prefab.AddComponent<HookRecorder>().log = &log;
    GameObject& copy = Object::Instantiate(prefab);
    EXPECT_TRUE(log.empty());
    // The copy took over the template's inactive state, so this is its first activation and Awake
    // comes only now.
    copy.SetActive(true);
    EXPECT_EQ(log, (Log{"r.Awake", "r.OnEnable"}));
}

TEST_F(ObjectTest, AComponentThatCannotBeCopiedIsLeftOutWithALogLine) {
    GameObject& prefab = GameObject::CreateTemplate("Odd");
    prefab.AddComponent<Unique>();
    prefab.AddComponent<Gun>();
    std::vector<std::string> lines;
    const Subscription listening =
        ruckus::Log::MessageReceived().Add([&](std::string_view line, LogType) { lines.emplace_back(line); });
    const GameObject& copy = Object::Instantiate(prefab);
    EXPECT_EQ(copy.GetComponent<Unique>(), nullptr);
    EXPECT_NE(copy.GetComponent<Gun>(), nullptr);
    // Only Unique causes a line; Gun is copied silently, and the missing component does not stop
    // the rest of the clone.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cannot be copied"), std::string::npos);
}

TEST_F(ObjectTest, RefsToInterfacesAndBaseTypesGoNullTogether) {
    GameObject& object = GameObject::Create("Target");
    Gun& gun = object.AddComponent<Gun>();
    const Ref<Gun> typed = gun;
    // Built from another Ref and typed to a base class, yet it follows the same object and goes
    // null in the same frame.
    const Ref<Component> base = typed;
    EXPECT_EQ(base.Get(), &gun);
    EXPECT_TRUE(typed == &gun);
    EXPECT_FALSE(Ref<Gun>());
    Object::Destroy(object);
    Step();
    EXPECT_FALSE(typed);
    EXPECT_FALSE(base);
    EXPECT_TRUE(typed == nullptr);
}

TEST_F(ObjectTest, DestroyingATemplateMakesItGone) {
    GameObject& prefab = GameObject::CreateTemplate("Old");
    const Ref<GameObject> ref = prefab;
    Object::Destroy(prefab);
    Step();
    EXPECT_FALSE(ref);
}

} // namespace
} // namespace ruckus
