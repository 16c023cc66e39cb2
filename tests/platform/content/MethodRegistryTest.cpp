/*
 * Checks calling component methods by name, first directly and then through event bindings written
 * in content files. A direct call goes to MethodRegistry with an argument that is converted or
 * refused. A binding names a target object, a component, a method and perhaps a constant argument;
 * it is checked when its template loads and runs when the event is invoked. TestReceiver writes
 * down the calls it gets, and the tests compare that record. The fixture's files must be written
 * before MakeEngine.
 */
#include "platform/content/MethodRegistry.h"

#include "ContentTestEngine.h"
#include "TestComponents.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Resources.h"
#include "platform/core/GameObject.h"

#include <gtest/gtest.h>

namespace ruckus::test {
namespace {

// These tests need no content files, so the engine can be made at once. BindingTest leaves that to
// its tests, since they may still have files to write.
class MethodRegistryTest : public ContentTest {
protected:
    MethodRegistryTest() { MakeEngine(); }
};

// An empty arg means that the caller passes no argument.
struct CallCase {
    const char* method;
    MethodArg arg;
    const char* expected; // empty: refused
};

// The fixture already derives from testing::Test through ContentTest, so only the parameter
// interface is added; TestWithParam would bring in a second Test base.
class MethodCallTest : public MethodRegistryTest, public testing::WithParamInterface<CallCase> {};

TEST_P(MethodCallTest, ConvertsTheArgumentOrRefusesTheCall) {
    GameObject& object = GameObject::Create("Shop");
    auto& receiver = object.AddComponent<TestReceiver>();
    const bool called = MethodRegistry::Invoke(receiver, GetParam().method, GetParam().arg);
    // One text serves both checks: when it is empty, Invoke must return false and the receiver
    // must have recorded nothing, so a refused call does not run with a substitute value.
    const std::string expected = GetParam().expected;
    EXPECT_EQ(called, !expected.empty());
    EXPECT_EQ(receiver.calls,
              expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected});
}

// A whole number widens to a float, but 1.5 is not cut down to an int and 1 is not taken as a
// bool. OnPlain ignores an argument, and OnInt without one gets 0. The enum method takes a value
// by number or by name, and refuses 5 and Tail, which it does not have.
INSTANTIATE_TEST_SUITE_P(
    Cases, MethodCallTest,
    testing::Values(CallCase{"OnPlain", {}, "plain"}, CallCase{"OnPlain", 5, "plain"},
                    CallCase{"OnInt", 7, "int 7"}, CallCase{"OnInt", {}, "int 0"},
                    CallCase{"OnInt", 1.5f, ""}, CallCase{"OnFloat", 2, "float 2.000000"},
                    CallCase{"OnFloat", 0.5f, "float 0.500000"},
                    CallCase{"OnText", std::string("hi"), "text hi"}, CallCase{"OnText", true, ""},
                    CallCase{"OnBool", true, "bool true"}, CallCase{"OnBool", 1, ""},
                    CallCase{"OnKind", 1, "kind 1"}, CallCase{"OnKind", std::string("Head"), "kind 1"},
                    CallCase{"OnKind", 5, ""}, CallCase{"OnKind", std::string("Tail"), ""},
                    CallCase{"OnMissing", {}, ""}));

TEST_F(MethodRegistryTest, InvokeOnObjectCallsEveryComponentThatHasTheMethod) {
    GameObject& object = GameObject::Create("Animated");
    auto& receiver = object.AddComponent<TestReceiver>();
    object.AddComponent<TestPart>();
    auto& other = object.AddComponent<TestOtherReceiver>();
    // The result counts the components called: TestPart has no OnPlain and is passed over. A
    // method that nobody has gives 0.
    EXPECT_EQ(MethodRegistry::InvokeOnObject(object, "OnPlain"), 2);
    EXPECT_EQ(receiver.calls, std::vector<std::string>{"plain"});
    EXPECT_EQ(other.plainCalls, 1);
    EXPECT_EQ(MethodRegistry::InvokeOnObject(object, "ShootEvent"), 0);
}

TEST_F(MethodRegistryTest, RegistrationsUseRegisteredEnumsAndRecords) {
    EXPECT_EQ(ComponentRegistry::Check(), std::vector<std::string>{});
    const ComponentInfo* motor = ComponentRegistry::Find("TestMotor");
    ASSERT_NE(motor, nullptr);
    // Looking up by type and by name must lead to the very same entry, hence the comparison of
    // pointers.
    EXPECT_EQ(ComponentRegistry::Find(typeid(TestMotor)), motor);
    EXPECT_NE(motor->fields.Find("seats"), nullptr);
    EXPECT_EQ(ComponentRegistry::Find("Nothing"), nullptr);
}

// Writes a panel whose events call methods on its child Logic. Some bindings carry a constant arg,
// while others leave it out and take the value the event passes.
class BindingTest : public ContentTest {
protected:
    BindingTest() {
        folder.Write("templates/UI/Panel.json", R"({
          "components": [{"type": "TestClicker",
             "onClick": [{"target": {"ref": "Logic"}, "component": "TestReceiver", "method": "OnInt", "arg": 2},
                         {"target": {"ref": "Logic"}, "component": "TestReceiver", "method": "OnKind", "arg": "Head"},
                         {"target": {"ref": "Logic"}, "component": "TestReceiver", "method": "OnPlain"}],
             "onValue": [{"target": {"ref": "Logic"}, "component": "TestReceiver", "method": "OnFloat"},
                         {"target": {"ref": "Logic"}, "component": "TestReceiver", "method": "OnFloat", "arg": 9}],
             "onToggle": [{"target": {"ref": "Logic"}, "component": "TestReceiver", "method": "OnBool"}]}],
          "children": [{"name": "Logic", "components": [{"type": "TestReceiver"}]}]})");
    }
};

TEST_F(BindingTest, BindingsCallTheirMethodsWithConstantsOrTheEventValueThenListeners) {
    MakeEngine();
    GameObject* panel = Resources::Load("UI/Panel");
    ASSERT_NE(panel, nullptr) << testing::PrintToString(ContentErrors());
    GameObject& copy = Object::Instantiate(*panel);
    auto& clicker = *copy.GetComponent<TestClicker>();
    auto& receiver = *copy.GetTransform().GetChild(0)->GetGameObject().GetComponent<TestReceiver>();
    std::vector<std::string> order;
    // Copies the calls recorded so far at the moment the listener runs. Had it run before the
    // bindings, the copy would lack their entries.
    Subscription listen = clicker.onClick.AddListener([&] { order = receiver.calls; });

    clicker.onClick.Invoke();
    clicker.onValue.Invoke(0.25f);
    clicker.onToggle.Invoke(true);
    // The 0.25 passed to onValue reaches only the binding without an arg; the other one gets its
    // constant, 9.
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"int 2", "kind 1", "plain", "float 0.250000",
                                                        "float 9.000000", "bool true"}));
    EXPECT_EQ(order, (std::vector<std::string>{"int 2", "kind 1", "plain"}))
        << "listeners run after the bindings";
    EXPECT_TRUE(
        panel->GetTransform().GetChild(0)->GetGameObject().GetComponent<TestReceiver>()->calls.empty())
        << "the copy's bindings call the copy, not the template";

    // The listener reads receiver by reference, and that component goes away with the child
    // destroyed next, so it has to be removed before onClick is invoked again.
    listen.Reset();
    Object::Destroy(copy.GetTransform().GetChild(0)->GetGameObject());
    // Lets the destruction take effect, so that the next onClick meets bindings whose target is
    // gone.
    engine->Step(0.02f);
    const size_t errorsBefore = ContentErrors().size();
    clicker.onClick.Invoke();
    EXPECT_EQ(ContentErrors().size(), errorsBefore) << "a destroyed target is skipped quietly";
}

// The expected text is all that follows the binding's own path in the error, so it is compared in
// full.
struct BadBindingCase {
    const char* binding;
    const char* expected;
};

class BadBindingTest : public BindingTest, public testing::WithParamInterface<BadBindingCase> {};

TEST_P(BadBindingTest, IsALoadErrorAtTheBinding) {
    // The empty binding in front is a fault of its own. It puts the tested one at index 1 and
    // shows that checking goes on after a bad binding, so two errors are due at least.
    folder.Write("templates/UI/Bad.json",
                 std::string(R"({"components": [{"type": "TestClicker", "onToggle": [{}, )") +
                     GetParam().binding +
                     R"(]}], "children": [{"name": "Logic", "components": [{"type": "TestReceiver"}]},
                                          {"name": "Empty"}]})");
    MakeEngine();
    // A template with faulty bindings is not handed out at all, not even with the good parts kept.
    EXPECT_EQ(Resources::Load("UI/Bad"), nullptr);
    const auto errors = ContentErrors();
    ASSERT_GE(errors.size(), 2u);
    EXPECT_EQ(errors[0],
              "content/templates/UI/Bad.json: /components/0/onToggle/0: a binding needs \"component\"");
    EXPECT_EQ(errors.back(),
              std::string("content/templates/UI/Bad.json: /components/0/onToggle/1") + GetParam().expected);
}

// Text starting with a slash blames one key of the binding; text starting with a colon blames the
// binding as a whole. onToggle passes true or false, which is why OnText is refused without a
// constant. The first row lists the receiver's methods in order, so registering another one
// changes that text.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadBindingTest,
    testing::Values(
        BadBindingCase{
            R"({"target": {"ref": "Logic"}, "component": "TestReceiver", "method": "OnBuy"})",
            "/method: TestReceiver has no method \"OnBuy\" to call (it has: OnPlain, OnInt, OnFloat, "
            "OnText, OnBool, OnKind)"},
        BadBindingCase{
            R"({"target": {"ref": "Logic"}, "component": "TestReceiver", "method": "OnInt", "arg": "x"})",
            "/arg: TestReceiver.OnInt takes a whole number"},
        BadBindingCase{
            R"({"target": {"ref": "Logic"}, "component": "TestReceiver", "method": "OnPlain", "arg": 1})",
            "/arg: TestReceiver.OnPlain takes no argument"},
        BadBindingCase{
            R"({"target": {"ref": "Logic"}, "component": "TestReceiver", "method": "OnKind", "arg": "Tail"})",
            "/arg: TestReceiver.OnKind takes a TestPartKind value"},
        BadBindingCase{
            R"({"target": {"ref": "Logic"}, "component": "TestReceiver", "method": "OnText"})",
            ": TestReceiver.OnText takes a text but the event passes true or false: give a constant "
            "\"arg\""},
        BadBindingCase{R"({"target": {"ref": "Empty"}, "component": "TestReceiver", "method": "OnBool"})",
                       "/target: object \"Empty\" has no TestReceiver component"},
        BadBindingCase{R"({"target": {"ref": "Nobody"}, "component": "TestReceiver", "method": "OnBool"})",
                       "/target: broken reference \"Nobody\": no object \"Nobody\""},
        BadBindingCase{R"({"component": "TestReceiver", "method": "OnBool"})",
                       ": a binding needs a \"target\" object"},
        BadBindingCase{R"({"target": {"ref": "Logic"}, "component": "Shop", "method": "OnBool"})",
                       "/component: unknown component type \"Shop\""},
        BadBindingCase{
            R"({"target": {"ref": "Logic"}, "component": "TestReceiver", "method": "OnBool", "args": 1})",
            "/args: a binding has no \"args\""}));

} // namespace
} // namespace ruckus::test
