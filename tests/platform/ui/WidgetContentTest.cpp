/*
 * Loads a shop screen from a JSON template and checks that its widgets keep to their limits and
 * that their bindings reach the screen component. The fixture writes the template first, then the
 * test makes the engine and asks Resources for the object. One test reads the loaded template
 * directly; the other instantiates a copy, presses its widgets and compares the calls logged by
 * UiTestScreen.
 */
#include "../content/ContentTestEngine.h"
#include "UiTestScreen.h"
#include "platform/content/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include <gtest/gtest.h>

namespace ruckus::test {
namespace {

// Some values break the widgets' limits, so loading has to correct them: fillAmount 3, a slider
// value of 12 with a maximum of 10, and five characters in a field limited to three.
constexpr std::string_view kShop = R"({
  "name": "ShopCanvas",
  "components": [{"type": "Canvas", "referenceResolution": [1920, 1080]}, {"type": "RectTransform"},
                 {"type": "UiTestScreen"}],
  "children": [
    {"name": "Hats", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, -20]},
      {"type": "Image", "sprite": "UI/TabBack", "color": [1, 1, 1, 0.5], "fields": {"type": "Filled"},
       "fillAmount": 3},
      {"type": "Button", "onClick": [
        {"target": {"ref": ""}, "component": "UiTestScreen", "method": "OnTab", "arg": 2},
        {"target": {"ref": ""}, "component": "UiTestScreen", "method": "OnShopBtnClick"}]}]},
    {"name": "Prev", "components": [{"type": "Button", "interactable": false, "onClick": [
        {"target": {"ref": ""}, "component": "UiTestScreen", "method": "OnNextWeapon", "arg": -1}]}]},
    {"name": "Sound", "components": [{"type": "Toggle", "isOn": false, "checkmark": {"ref": "Sound/Mark"},
        "onValueChanged": [{"target": {"ref": ""}, "component": "UiTestScreen", "method": "HandleSoundToggle"}]}],
     "children": [{"name": "Mark"}]},
    {"name": "Fill", "components": [{"type": "Slider", "minValue": 0, "maxValue": 10, "value": 12,
        "wholeNumbers": true,
        "onValueChanged": [{"target": {"ref": ""}, "component": "UiTestScreen", "method": "HandleFill"}]}]},
    {"name": "Fov", "components": [{"type": "InputField", "characterLimit": 3, "text": "12345",
        "textComponent": {"ref": "Fov/Label"},
        "onEndEdit": [{"target": {"ref": ""}, "component": "UiTestScreen", "method": "HandleFOVInput"}]}],
     "children": [{"name": "Label", "components": [{"type": "Text", "fontSize": 32, "fontStyle": "Bold",
                                                     "alignment": "MiddleLeft", "color": "#FFCC00"}]}]},
    {"name": "List", "components": [{"type": "ScrollRect", "content": {"ref": "List/Rows"}, "horizontal": false}],
     "children": [{"name": "Rows", "components": [{"type": "RectTransform"}]}]}]
})";

class WidgetContentTest : public ContentTest {
protected:
    WidgetContentTest() { folder.Write("templates/UI/Shop.json", kShop); }

    template <class T>
    static T& On(GameObject& root, std::string_view path) {
        // The path has to exist below the root and its object has to carry a T, because both
        // results are dereferenced directly.
        return *root.GetTransform().Find(path)->GetGameObject().GetComponent<T>();
    }
};

TEST_F(WidgetContentTest, WidgetsLoadFromContentWithinTheirRules) {
    MakeEngine();
    GameObject* shop = Resources::Load("UI/Shop");
    ASSERT_NE(shop, nullptr) << testing::PrintToString(ContentErrors());
    EXPECT_FLOAT_EQ(On<Image>(*shop, "Hats").FillAmount(), 1.0f);
    EXPECT_EQ(On<Image>(*shop, "Hats").type, ImageType::Filled);
    // The anchors span half of the 1920 wide canvas, 960, and its full height; sizeDelta then
    // takes 20 off 1080.
    EXPECT_EQ(On<RectTransform>(*shop, "Hats").GetRect().Size(), Vector2(960.0f, 1060.0f));
    EXPECT_FLOAT_EQ(On<Slider>(*shop, "Fill").Value(), 10.0f);
    EXPECT_EQ(On<InputField>(*shop, "Fov").GetText(), "123");
    const Text& label = On<Text>(*shop, "Fov/Label");
    EXPECT_TRUE(label.Bold());
    EXPECT_EQ(label.alignment, TextAnchor::MiddleLeft);
    // The green byte of #FFCC00 is 0xCC, and 204 / 255 = 0.8.
    EXPECT_FLOAT_EQ(label.color.g, 0.8f);
    EXPECT_EQ(On<ScrollRect>(*shop, "List").content.Get(), &On<RectTransform>(*shop, "List/Rows"));
}

TEST_F(WidgetContentTest, PressesCallTheBoundMethodsWithTheirArguments) {
    MakeEngine();
    // Presses go to a copy; the last check of the test confirms that the template's own call log
    // stays empty.
    GameObject& shop = Object::Instantiate(*Resources::Load("UI/Shop"));
    auto& screen = *shop.GetComponent<UiTestScreen>();
    EXPECT_FALSE(shop.GetTransform().Find("Sound/Mark")->GetGameObject().ActiveSelf())
        << "the toggle starts off";
    EXPECT_EQ(On<Text>(shop, "Fov/Label").text, "123") << "the input field shows its text once awake";

    // One click runs both bindings in the order of the JSON list, "tab 2" before "shop".
    EXPECT_TRUE(On<Button>(shop, "Hats").Click());
    // Not interactable, so the click is refused and no "next -1" appears in the log.
    EXPECT_FALSE(On<Button>(shop, "Prev").Click());
    EXPECT_TRUE(On<Toggle>(shop, "Sound").Click());
    // 0.42 of the range 0..10 is 4.2, which whole numbers turn into 4.
    On<Slider>(shop, "Fill").SetNormalizedValue(0.42f);
    // Submitted text is cut to the limit of three as well, so the binding receives "900".
    EXPECT_TRUE(On<InputField>(shop, "Fov").Submit("9000"));
    EXPECT_EQ(screen.calls,
              (std::vector<std::string>{"tab 2", "shop", "sound on", "fill 4.000000", "fov 900"}));
    EXPECT_TRUE(shop.GetTransform().Find("Sound/Mark")->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Resources::Load("UI/Shop")->GetComponent<UiTestScreen>()->calls.empty());
}

} // namespace
} // namespace ruckus::test
