/*
 * Checks how JSON template files become trees of game objects, and what a caller gets when a file
 * is wrong. The fixture writes a small content folder, tests that need more files add them before
 * MakeEngine, and Resources::Load then returns a template that is inspected directly or copied
 * with Object::Instantiate. TestLifeLog::awakes is one counter for the whole process and shows
 * whether a component woke. Faults are read back through ContentErrors, whose text names the file
 * and the place inside it. The last group runs one parameterised test over a table of faulty
 * files.
 */
#include "platform/content/Resources.h"

#include "ContentTestEngine.h"
#include "TestComponents.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ruckus::test {
namespace {

// Gives a value to every field registered for TestMotor, so a new field kind needs an entry here
// and a check in the first test. Reference paths start below the root: the head is "Body/Head",
// without "Rooster". The file also mixes the accepted spellings: a layer by name ("Player") and by
// number (9), an enum by name ("Head") and by number (1). The driver record leaves out anchor and
// height, which is allowed.
constexpr std::string_view kRooster = R"({
  "name": "Rooster", "tag": "Player", "layer": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0],
  "components": [{"type": "TestMotor", "flag": true, "count": -4, "id": 200, "SpeedValue": 6.5, "precise": 0.25,
                  "title": "Петух", "kind": "Head", "size": [3, 4], "offset": [1, 2, 3], "turn": [0, 180, 0],
                  "tint": "#FF8000", "head": {"ref": "Body/Head"},
                  "headPart": {"ref": "Body/Head", "component": "TestPart"}, "pivot": {"ref": "Body"},
                  "bullet": {"template": "Bullets/Egg"}, "wheels": [{"ref": "Body"}, null, {"ref": ""}],
                  "numbers": [1, 2, 3], "seats": [{"label": "front", "anchor": {"ref": "Body/Head"}, "height": 1.5}],
                  "driver": {"label": "d"}, "icon": "Icons/Rooster"}],
  "children": [
    {"name": "Body", "scale": [2, 2, 2], "children": [
      {"name": "Head", "layer": 9, "active": false, "components": [{"type": "TestPart", "damageMultiplier": 2,
                                                                     "bodyPart": 1}]}]}]
})";

// The base class is constructed first, so its folder is ready when this constructor writes to it.
// BrokenTemplateTest derives from this class and therefore starts with the same files.
class ResourcesTest : public ContentTest {
protected:
    ResourcesTest() {
        // The counter is static and keeps its value from one test to the next, so a test that
        // expects an absolute count such as 0 needs this reset.
        TestLifeLog::awakes = 0;
        // Maps layer names to numbers: the rooster's "Player" loads as 8. A name that isn't in
        // this file is a load error, as the "Water" case below shows.
        folder.Write("layers.json", R"({"Default": 0, "Player": 8, "Hitbox": 9})");
        folder.Write("templates/Characters/Rooster.json", kRooster);
        // The rooster's bullet field names this template. A template reference to a file that
        // doesn't exist makes the whole load fail, so without the egg no test could load the
        // rooster.
        folder.Write("templates/Bullets/Egg.json", R"({"components": [{"type": "TestPart"}]})");
    }
};

// Follows one file through the loader: first the root object's own properties, then each motor
// field, then the references, which must point at objects inside the same loaded tree. The root's
// file doesn't set "active", yet the tree is inactive in the hierarchy because it is a template.
TEST_F(ResourcesTest, LoadsATemplateAsAnInactiveTreeWithEveryFieldKind) {
    MakeEngine();
    GameObject* rooster = Resources::Load("Characters/Rooster");
    ASSERT_NE(rooster, nullptr) << testing::PrintToString(ContentErrors());
    EXPECT_TRUE(rooster->IsTemplate());
    EXPECT_FALSE(rooster->ActiveInHierarchy());
    EXPECT_EQ(rooster->Name(), "Rooster");
    EXPECT_EQ(rooster->Tag(), "Player");
    EXPECT_EQ(rooster->Layer(), 8);
    EXPECT_FLOAT_EQ(rooster->GetTransform().LocalPosition().y, 2.0f);

    const auto* motor = rooster->GetComponent<TestMotor>();
    ASSERT_NE(motor, nullptr);
    EXPECT_TRUE(motor->flag);
    EXPECT_EQ(motor->count, -4);
    // 200 fits an unsigned byte but not a signed one, so this also shows that the value isn't
    // narrowed through a signed type.
    EXPECT_EQ(motor->id, 200);
    EXPECT_FLOAT_EQ(motor->SpeedValue, 6.5f);
    EXPECT_DOUBLE_EQ(motor->precise, 0.25);
    EXPECT_EQ(motor->title, "Петух");
    EXPECT_EQ(motor->kind, TestPartKind::Head);
    EXPECT_FLOAT_EQ(motor->size.y, 4.0f);
    EXPECT_FLOAT_EQ(motor->offset.z, 3.0f);
    // The angle is worked back from a quaternion, so it is compared with a tolerance instead of
    // exactly.
    EXPECT_NEAR(motor->turn.EulerAngles().y, 180.0f, 1e-3f);
    // The green channel of "#FF8000" is hex 80, which is 128, and channels are scaled to the range
    // 0 to 1 by dividing by 255.
    EXPECT_FLOAT_EQ(motor->tint.g, 128.0f / 255.0f);
    EXPECT_EQ(motor->icon, "Icons/Rooster");
    EXPECT_EQ(motor->numbers, (std::vector<int>{1, 2, 3}));

    // Body and Head are reached by child index, not by path, so the reference checks below compare
    // against objects found independently of path lookup.
    GameObject* body = &rooster->GetTransform().GetChild(0)->GetGameObject();
    GameObject* head = &body->GetTransform().GetChild(0)->GetGameObject();
    EXPECT_EQ(head->Layer(), 9);
    // ActiveSelf reads the object's own flag, which the file sets to false; ActiveInHierarchy
    // would be false for any object under this template.
    EXPECT_FALSE(head->ActiveSelf());
    EXPECT_EQ(motor->head.Get(), head);
    EXPECT_EQ(motor->headPart.Get(), head->GetComponent<TestPart>());
    EXPECT_FLOAT_EQ(motor->headPart->damageMultiplier, 2.0f);
    EXPECT_EQ(motor->headPart->bodyPart, TestPartKind::Head);
    EXPECT_EQ(motor->pivot.Get(), &body->GetTransform());
    // The three entries cover the three forms a reference can take: a path gives the object, null
    // gives an empty reference that keeps its place in the list, and an empty path gives the
    // rooster itself.
    ASSERT_EQ(motor->wheels.size(), 3u);
    EXPECT_EQ(motor->wheels[0].Get(), body);
    EXPECT_EQ(motor->wheels[1].Get(), nullptr);
    EXPECT_EQ(motor->wheels[2].Get(), rooster);
    ASSERT_EQ(motor->seats.size(), 1u);
    EXPECT_EQ(motor->seats[0].anchor.Get(), head);
    EXPECT_FLOAT_EQ(motor->seats[0].height, 1.5f);
    EXPECT_EQ(motor->driver.label, "d");
    // A template reference keeps the full name and resolves to the same object that
    // Resources::Load returns for it, not to a copy.
    EXPECT_EQ(motor->bullet.Name(), "Bullets/Egg");
    EXPECT_EQ(motor->bullet.Get(), Resources::Load("Bullets/Egg"));
    EXPECT_EQ(TestLifeLog::awakes, 0) << "nothing on a template wakes";
}

// Instantiating must redirect references that point inside the template to the matching objects of
// the copy. If they were copied as they are, a spawned rooster would act on the shared template.
// The path "Rooster" also shows that a bare file name is enough while it is unique.
TEST_F(ResourcesTest, ACopyRefersToItsOwnObjectsAndWakes) {
    MakeEngine();
    GameObject* rooster = Resources::Load("Rooster");
    ASSERT_NE(rooster, nullptr);
    // The count is taken after loading, so the difference measures Instantiate alone.
    const int awakesBefore = TestLifeLog::awakes;
    GameObject& copy = Object::Instantiate(*rooster, Vector3(5, 0, 0), Quaternion::Identity);
    EXPECT_EQ(copy.Name(), "Rooster(Clone)");
    EXPECT_TRUE(copy.ActiveInHierarchy());
    EXPECT_EQ(TestLifeLog::awakes, awakesBefore + 1) << "the head is inactive, so only the motor wakes";

    auto* motor = copy.GetComponent<TestMotor>();
    // Find reaches the head although it is inactive. The check for null comes before the
    // dereference, so a missing head fails the assertion below instead of crashing the run.
    GameObject* copiedHead = copy.GetTransform().Find("Body/Head")
                                 ? &copy.GetTransform().Find("Body/Head")->GetGameObject()
                                 : nullptr;
    ASSERT_NE(copiedHead, nullptr);
    EXPECT_EQ(motor->head.Get(), copiedHead);
    EXPECT_EQ(motor->headPart.Get(), copiedHead->GetComponent<TestPart>());
    EXPECT_EQ(motor->seats[0].anchor.Get(), copiedHead);
    // The template's third wheel refers to its own root, so the copy's must refer to the copy's
    // root.
    EXPECT_EQ(motor->wheels[2].Get(), &copy);
    EXPECT_EQ(motor->bullet.Get(), Resources::Load("Bullets/Egg"))
        << "template references stay on the template";
}

// Load returns the same object for the full and the bare name, so a template is shared state:
// setting count to 77 on it replaces the file's -4 for copies made afterwards. Code that wants to
// change one object must write to a copy.
TEST_F(ResourcesTest, TemplatesLoadOnceAndWritesCarryIntoLaterCopies) {
    MakeEngine();
    GameObject* first = Resources::Load("Characters/Rooster");
    ASSERT_EQ(Resources::Load("Rooster"), first);
    first->GetComponent<TestMotor>()->count = 77;
    GameObject& copy = Object::Instantiate(*first);
    EXPECT_EQ(copy.GetComponent<TestMotor>()->count, 77);
}

TEST_F(ResourcesTest, BareNamesMustBeUnique) {
    // Adds a second file named Rooster in another folder, which makes the bare name ambiguous
    // while both full names still work.
    folder.Write("templates/Props/Rooster.json", R"({"name": "Statue"})");
    MakeEngine();
    EXPECT_TRUE(Resources::Exists("Characters/Rooster"));
    EXPECT_TRUE(Resources::Exists("Props/Rooster"));
    EXPECT_FALSE(Resources::Exists("Rooster"));
    EXPECT_FALSE(Resources::Exists("Nobody"));
    EXPECT_EQ(Resources::Load("Rooster"), nullptr);
    std::string error;
    // Exists and Load report an ambiguous name just like a missing one. Asking the library
    // directly gives the reason, with both candidates listed.
    ContentLibrary::Current().LoadTemplate("Rooster", error);
    EXPECT_NE(error.find("Characters/Rooster and Props/Rooster"), std::string::npos) << error;
    ASSERT_NE(Resources::Load("Props/Rooster"), nullptr);
    // The file's "name" value wins over the file name; without one, the object is named after the
    // last part of its path, as with "Thing" in the cases below.
    EXPECT_EQ(Resources::Load("Props/Rooster")->Name(), "Statue");
    EXPECT_EQ(Resources::FullName("Egg"), "Bullets/Egg");
}

// A child node with "template" starts as a copy of that template, and the node's other keys are
// laid over it. An entry for a component type the copy already has changes that component, and a
// type it lacks is added. The root's reference goes through the overridden name "Big" into the
// copy, so such paths must resolve against the finished tree.
TEST_F(ResourcesTest, ANodeCanBeACopyOfAnotherTemplateWithOverrides) {
    folder.Write("templates/Coop.json", R"({
      "components": [{"type": "TestMotor", "head": {"ref": "Big/Body/Head"}}],
      "children": [
        {"template": "Characters/Rooster", "name": "Big", "position": [0, 5, 0], "active": false,
         "components": [{"type": "TestMotor", "count": 9}, {"type": "TestReceiver"}]},
        {"template": "Rooster"}]})");
    MakeEngine();
    GameObject* coop = Resources::Load("Coop");
    ASSERT_NE(coop, nullptr) << testing::PrintToString(ContentErrors());
    ASSERT_EQ(coop->GetTransform().ChildCount(), 2);
    GameObject& big = coop->GetTransform().GetChild(0)->GetGameObject();
    GameObject& plain = coop->GetTransform().GetChild(1)->GetGameObject();
    EXPECT_EQ(big.Name(), "Big");
    EXPECT_EQ(plain.Name(), "Rooster");
    EXPECT_TRUE(big.IsTemplate());
    EXPECT_FALSE(big.ActiveSelf());
    EXPECT_FLOAT_EQ(big.GetTransform().LocalPosition().y, 5.0f);
    // The second child overrides nothing, so it keeps the position from Rooster.json, where y is
    // 2.
    EXPECT_FLOAT_EQ(plain.GetTransform().LocalPosition().y, 2.0f);
    // One motor, not two: the TestMotor entry was merged into the copied component.
    EXPECT_EQ(big.GetComponents<TestMotor>().size(), 1u);
    EXPECT_EQ(big.GetComponent<TestMotor>()->count, 9);
    EXPECT_FLOAT_EQ(big.GetComponent<TestMotor>()->SpeedValue, 6.5f)
        << "fields not overridden keep the template's";
    EXPECT_NE(big.GetComponent<TestReceiver>(), nullptr);
    GameObject& bigHead = big.GetTransform().Find("Body/Head")->GetGameObject();
    EXPECT_EQ(big.GetComponent<TestMotor>()->head.Get(), &bigHead)
        << "the copy's own references point inside it";
    EXPECT_EQ(coop->GetComponent<TestMotor>()->head.Get(), &bigHead);
}

// Loading A needs B, which needs A again. The loader has to notice this and stop, since following
// the files would never end; the message spells out the chain, starting from the template that was
// asked for.
TEST_F(ResourcesTest, TemplatesThatIncludeEachOtherFailCleanly) {
    folder.Write("templates/A.json", R"({"children": [{"template": "B"}]})");
    folder.Write("templates/B.json", R"({"children": [{"template": "A"}]})");
    MakeEngine();
    EXPECT_EQ(Resources::Load("A"), nullptr);
    const auto errors = ContentErrors();
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("templates include each other: A -> B -> A"), std::string::npos)
        << errors.front();
}

// One row of the table: the text of a template file and the complete error it must produce.
struct BrokenTemplateCase {
    const char* text;
    const char* expected;
};

class BrokenTemplateTest : public ResourcesTest, public testing::WithParamInterface<BrokenTemplateCase> {};

TEST_P(BrokenTemplateTest, FailsWithTheFileAndPathAndReadsAsMissing) {
    folder.Write("templates/Broken/Thing.json", GetParam().text);
    MakeEngine();
    std::vector<std::string> logged;
    // The handle is held for the whole test. It is declared after the vector that the callback
    // captures by reference, so it is destroyed before that vector.
    const auto listen = Log::MessageReceived().Add([&](std::string_view line, LogType type) {
        if (type == LogType::Error) {
            logged.emplace_back(line);
        }
    });
    EXPECT_EQ(Resources::Load("Broken/Thing"), nullptr);
    // The second call repeats the failed load on purpose: the failure must be remembered, or the
    // same error would be recorded twice.
    EXPECT_EQ(Resources::Load("Broken/Thing"), nullptr);
    const auto errors = ContentErrors();
    ASSERT_EQ(errors.size(), 1u) << "logged once, however often it is asked for: "
                                 << testing::PrintToString(errors);
    EXPECT_EQ(errors[0], GetParam().expected);
    ASSERT_EQ(logged.size(), 1u);
    // The log line is searched, not compared whole, so the logger may put text around the message.
    EXPECT_NE(logged[0].find(GetParam().expected), std::string::npos);
    EXPECT_NE(Resources::Load("Bullets/Egg"), nullptr) << "other templates still load";
}

// Paths in the messages use zero-based indexes: /children/2/components/0/SpeedValue is the first
// component of the third child. Malformed JSON has no such path and gives a line and column
// instead: in the case with a trailing comma, the unexpected bracket is the 29th character. The
// texts are compared in full, so rewording a loader message, or adding a key to object nodes,
// means changing the rows here.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenTemplateTest,
    testing::Values(
        BrokenTemplateCase{R"({"components": [{"type": "NoSuchThing"}]})",
                           "content/templates/Broken/Thing.json: /components/0/type: unknown component type "
                           "\"NoSuchThing\""},
        BrokenTemplateCase{
            R"({"children": [{}, {}, {"components": [{"type": "TestMotor", "SpeedValue": "fast"}]}]})",
            "content/templates/Broken/Thing.json: /children/2/components/0/SpeedValue: expected a "
            "number"},
        BrokenTemplateCase{R"({"components": [{"type": "TestMotor", "speed": 1}]})",
                           "content/templates/Broken/Thing.json: /components/0/speed: TestMotor has no field "
                           "\"speed\""},
        BrokenTemplateCase{
            R"({"components": [{"type": "TestMotor", "bullet": {"template": "Bullets/Duck"}}]})",
            "content/templates/Broken/Thing.json: /components/0/bullet: no template \"Bullets/Duck\""},
        BrokenTemplateCase{
            R"({"children": [{"template": "Nothing"}]})",
            "content/templates/Broken/Thing.json: /children/0/template: no template \"Nothing\""},
        BrokenTemplateCase{R"({"components": [{"type": "TestMotor", "head": {"ref": "Body/Nose"}}],
                               "children": [{"name": "Body"}]})",
                           "content/templates/Broken/Thing.json: /components/0/head: broken reference "
                           "\"Body/Nose\": no object \"Nose\" under \"Body\""},
        BrokenTemplateCase{
            R"({"components": [{"type": "TestMotor", "head": {"ref": "A"}}],
                               "children": [{"name": "A"}, {"name": "A"}]})",
            "content/templates/Broken/Thing.json: /components/0/head: broken reference \"A\": the "
            "path is ambiguous: two objects are named \"A\""},
        BrokenTemplateCase{
            R"({"components": [{"type": "TestMotor", "headPart": {"ref": ""}}]})",
            "content/templates/Broken/Thing.json: /components/0/headPart: object \"Thing\" has no "
            "TestPart component"},
        BrokenTemplateCase{
            R"({"components": [{"type": "TestMotor", "headPart": {"ref": "", "component": "TestMotor"}}]})",
            "content/templates/Broken/Thing.json: /components/0/headPart: object \"Thing\" has no "
            "TestPart component of that type"},
        BrokenTemplateCase{
            R"({"components": [{"type": "TestMotor", "head": "Body"}]})",
            "content/templates/Broken/Thing.json: /components/0/head: expected a reference {\"ref\": "
            "\"path/to/object\"} or null"},
        BrokenTemplateCase{
            R"({"layer": "Water"})",
            "content/templates/Broken/Thing.json: /layer: no layer named \"Water\" in layers.json"},
        BrokenTemplateCase{R"({"layer": 32})",
                           "content/templates/Broken/Thing.json: /layer: expected a layer number "
                           "from 0 to 31 or a layer name"},
        BrokenTemplateCase{R"({"colour": 1})",
                           "content/templates/Broken/Thing.json: /colour: an object node has no "
                           "\"colour\" (it has name, tag, layer, active, position, rotation, "
                           "scale, components, children or template)"},
        BrokenTemplateCase{
            R"({"components": [{"type": "TestMotor", "tint": [1, 0]}]})",
            "content/templates/Broken/Thing.json: /components/0/tint: expected a colour: [r, g, b], "
            "[r, g, b, a] with channels from 0 to 1, or \"#RRGGBB\""},
        BrokenTemplateCase{
            R"({"children": [{"name": "x"},]})",
            "content/templates/Broken/Thing.json: malformed JSON: line 1, column 29: syntax error "
            "while parsing value - unexpected ']'; expected '[', '{', or a literal"},
        BrokenTemplateCase{
            R"({"template": "Bullets/Egg"})",
            "content/templates/Broken/Thing.json: /template: a template file's root object cannot be "
            "a copy of another template"}));

} // namespace
} // namespace ruckus::test
