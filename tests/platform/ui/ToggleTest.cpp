/*
 * Checks when a toggle reports a change, when it accepts a click, and that its checkmark object
 * follows the state. The fixture records the notified states in order.
 */
#include "platform/ui/Toggle.h"

#include "WidgetTestBase.h"

#include <vector>

namespace ruckus::test {
namespace {

class ToggleTest : public WidgetTest {
protected:
    Toggle& toggle = object.AddComponent<Toggle>();
    std::vector<bool> changes;
    Subscription listen = toggle.onValueChanged.AddListener([this](bool isOn) { changes.push_back(isOn); });
};

TEST_F(ToggleTest, NotifiesOnlyRealChangesWithTheNewState) {
    EXPECT_TRUE(toggle.IsOn());
    // The toggle starts on, so this sets the state it already has and adds nothing to the list.
    toggle.SetIsOn(true);
    toggle.SetIsOn(false);
    toggle.SetIsOn(false);
    toggle.SetIsOn(true);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(ToggleTest, ASettingShownWithoutNotifyStaysQuiet) {
    // The second argument turns off the notification only; the state still changes.
    toggle.SetIsOn(false, false);
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_TRUE(changes.empty());
}

TEST_F(ToggleTest, ClickFlipsOnlyWhenInteractable) {
    EXPECT_TRUE(toggle.Click());
    EXPECT_FALSE(toggle.IsOn());
    toggle.interactable = false;
    EXPECT_FALSE(toggle.Click());
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(changes, std::vector<bool>{false});
}

TEST_F(ToggleTest, TheCheckmarkShowsTheState) {
    GameObject& mark = GameObject::Create("Checkmark");
    toggle.checkmark = mark;
    toggle.SetIsOn(false);
    EXPECT_FALSE(mark.ActiveSelf());
    // The checkmark has to follow even a change made without notification.
    toggle.SetIsOn(true, false);
    EXPECT_TRUE(mark.ActiveSelf());
}

} // namespace
} // namespace ruckus::test
