/*
 * Checks when a Button passes a click on to its onClick listeners, and that listeners neither
 * survive RemoveAllListeners nor come along with a copy. Click tells by its result whether the
 * click was accepted.
 */
#include "platform/ui/Button.h"

#include "WidgetTestBase.h"

namespace ruckus::test {
namespace {

using ButtonTest = WidgetTest;

TEST_F(ButtonTest, ClickCallsListenersOnlyWhileInteractableAndActive) {
    auto& button = object.AddComponent<Button>();
    int clicks = 0;
    const Subscription listen = button.onClick.AddListener([&] { ++clicks; });
    EXPECT_TRUE(button.Click());
    // Each obstacle is undone before the next is set, so every refusal has a single cause. Only
    // the first and last clicks count, which gives 2.
    button.interactable = false;
    EXPECT_FALSE(button.Click());
    button.interactable = true;
    button.SetEnabled(false);
    EXPECT_FALSE(button.Click());
    button.SetEnabled(true);
    object.SetActive(false);
    EXPECT_FALSE(button.Click());
    object.SetActive(true);
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, RemoveAllListenersKeepsNothingFromCode) {
    auto& button = object.AddComponent<Button>();
    int clicks = 0;
    const Subscription first = button.onClick.AddListener([&] { ++clicks; });
    const Subscription second = button.onClick.AddListener([&] { ++clicks; });
    // Both Subscription objects are still alive here; holding one doesn't keep its listener.
    button.onClick.RemoveAllListeners();
    button.Click();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button.onClick.ListenerCount(), 0u);
}

TEST_F(ButtonTest, ACopyHasNoListenersOfTheOriginal) {
    auto& button = object.AddComponent<Button>();
    int clicks = 0;
    const Subscription listen = button.onClick.AddListener([&] { ++clicks; });
    Button& copy = Object::Instantiate(button);
    copy.Click();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(copy.onClick.ListenerCount(), 0u);
}

} // namespace
} // namespace ruckus::test
