/*
 * Checks that labels put the right text and font into the Text component beside them.
 * LocalizedLabel looks its key up in the manager's tables, while LocalizedLabel2 carries its own
 * text for each language and uses the manager only for the font. A test sets the language, adds a
 * label, fills in its fields and then steps the engine once, since the labels do their work in
 * that first step. The last test builds the same objects from JSON content.
 */
#include "localization/LocalizedLabel.h"

#include "../platform/content/ContentTestEngine.h"
#include "localization/LocalizatioManager.h"
#include "localization/LocalizedLabel2.h"
#include "platform/content/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/Application.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace ruckus::test {
namespace {

constexpr const char* kOwnFont = "Fonts/Title";

class LocalizedLabelTest : public testing::Test {
protected:
    LocalizedLabelTest() { Log::SetPrintLevel(LogType::Error); }

    // The language is set before the component is added, because the manager chooses its language
    // at that point. Tests that skip this call check how labels behave without a manager.
    void MakeManager(SystemLanguage language) {
        Application::SetSystemLanguage(language);
        auto& manager = GameObject::Create("Localization").AddComponent<LocalizatioManager>();
        manager.EnFont.font = "Fonts/Latin";
        manager.RuFont.font = "Fonts/Cyrillic";
    }

    /// A text label showing "placeholder" in its own font, with a T next to it.
    template <class T>
    T& MakeLabel() {
        GameObject& object = GameObject::Create("Label");
        // Text is added before the label so that the label finds it on the same object. The member
        // always points to the latest label's Text; a test with two labels has to keep the first
        // one's by other means.
        text = &object.AddComponent<Text>();
        text->text = "placeholder";
        text->font = kOwnFont;
        return object.AddComponent<T>();
    }

    // One step is enough for new labels to apply their text and font. Fields must be set before
    // it, as later changes to them are not covered here.
    void Start() { engine.Step(0.02f); }

    Engine engine;
    Text* text = nullptr;
};

TEST_F(LocalizedLabelTest, ShowsItsKeyInTheLanguageAndItsFont) {
    struct Case {
        SystemLanguage language;
        const char* key;
        bool saveMyFont;
        const char* expectedText;
        const char* expectedFont;
    };
    // Text and font are decided separately. An empty key leaves "placeholder" in place but still
    // swaps the font, unless saveMyFont is set. An unknown key is not treated like an empty one:
    // it replaces the placeholder with "not found".
    const std::vector<Case> cases = {
        {SystemLanguage::English, "continue", false, "Continue", "Fonts/Latin"},
        {SystemLanguage::Russian, "continue", false, "Продолжить", "Fonts/Cyrillic"},
        {SystemLanguage::Russian, "continue", true, "Продолжить", kOwnFont},
        {SystemLanguage::Russian, "", false, "placeholder", "Fonts/Cyrillic"},
        {SystemLanguage::English, "", true, "placeholder", kOwnFont},
        {SystemLanguage::German, "no_such_key", false, "not found", "Fonts/Latin"},
    };
    for (const Case& c : cases) {
        MakeManager(c.language);
        auto& label = MakeLabel<LocalizedLabel>();
        label.localizationKey = c.key;
        label.saveMyFont = c.saveMyFont;
        Start();
        EXPECT_EQ(text->text, c.expectedText) << c.key;
        EXPECT_EQ(text->font, c.expectedFont) << c.key;
    }
}

// saveMyFont protects the font only at start-up. A later SetTextByKey replaces it even with the
// flag set, so a caller that wants its own font has to put it back after the call.
TEST_F(LocalizedLabelTest, SetTextByKeyAlsoSwapsTheFont) {
    MakeManager(SystemLanguage::Russian);
    auto& label = MakeLabel<LocalizedLabel>();
    label.saveMyFont = true;
    Start();
    label.SetTextByKey("team");
    EXPECT_EQ(text->text, "Команда");
    EXPECT_EQ(text->font, "Fonts/Cyrillic");
}

TEST_F(LocalizedLabelTest, WithoutAManagerLabelsKeepTheirFont) {
    auto& label = MakeLabel<LocalizedLabel>();
    label.localizationKey = "menu";
    auto& other = MakeLabel<LocalizedLabel2>();
    other.englishText = "Hello";
    // MakeLabel has moved text on to the second label by now, so the first label's Text is fetched
    // through its object below.
    Text& otherText = *text;
    Start();
    EXPECT_EQ(label.GetGameObject().GetComponent<Text>()->text, "Menu");
    EXPECT_EQ(label.GetGameObject().GetComponent<Text>()->font, kOwnFont);
    EXPECT_EQ(otherText.text, "Hello");
    EXPECT_EQ(otherText.font, kOwnFont);
}

// The label is made by hand because MakeLabel adds a Text. Both start-up and SetTextByKey must
// cope with its absence, and neither may add one.
TEST_F(LocalizedLabelTest, ALabelWithoutTextIsLeftAlone) {
    auto& label = GameObject::Create("Bare").AddComponent<LocalizedLabel>();
    label.localizationKey = "menu";
    Start();
    label.SetTextByKey("menu");
    EXPECT_EQ(label.GetGameObject().GetComponent<Text>(), nullptr);
}

TEST_F(LocalizedLabelTest, SecondKindShowsItsOwnTextForTheSystemLanguage) {
    struct Case {
        SystemLanguage language;
        const char* english;
        const char* russian;
        const char* german;
        const char* expected;
    };
    // An empty text falls back to English, so a German device with no German text shows "Hello".
    // An empty English text has nothing to fall back to and clears the placeholder, unlike an
    // empty key in LocalizedLabel.
    const std::vector<Case> cases = {
        {SystemLanguage::English, "Hello", "Привет", "Hallo", "Hello"},
        {SystemLanguage::Russian, "Hello", "Привет", "Hallo", "Привет"},
        {SystemLanguage::German, "Hello", "Привет", "Hallo", "Hallo"},
        {SystemLanguage::German, "Hello", "Привет", "", "Hello"},
        {SystemLanguage::Russian, "Hello", "", "Hallo", "Hello"},
        {SystemLanguage::Ukrainian, "Hello", "Привет", "Hallo", "Hello"},
        {SystemLanguage::English, "", "Привет", "Hallo", ""},
    };
    for (const Case& c : cases) {
        MakeManager(c.language);
        auto& label = MakeLabel<LocalizedLabel2>();
        label.englishText = c.english;
        label.russianText = c.russian;
        label.germanText = c.german;
        Start();
        EXPECT_EQ(text->text, c.expected) << c.english << "|" << c.russian << "|" << c.german;
        // The font follows the device language and not the text picked: the Russian row without
        // Russian text shows "Hello" in the Cyrillic font.
        EXPECT_EQ(text->font, c.language == SystemLanguage::Russian ? "Fonts/Cyrillic" : "Fonts/Latin");
    }
}

// No manager is made here, so the label must read the language from Application itself. Spanish,
// Portuguese and French count here, though the manager has no tables for them.
TEST_F(LocalizedLabelTest, SecondKindPicksEachOfItsLanguages) {
    const std::vector<std::pair<SystemLanguage, std::string>> cases = {
        {SystemLanguage::Spanish, "es"}, {SystemLanguage::Portuguese, "pt"}, {SystemLanguage::French, "fr"},
        {SystemLanguage::German, "de"},  {SystemLanguage::Other, "en"},
    };
    for (const auto& [language, expected] : cases) {
        Application::SetSystemLanguage(language);
        auto& label = MakeLabel<LocalizedLabel2>();
        label.englishText = "en";
        label.spanishText = "es";
        label.portugueseText = "pt";
        label.frenchText = "fr";
        label.germanText = "de";
        label.saveMyFont = true;
        Start();
        EXPECT_EQ(text->text, expected);
        EXPECT_EQ(text->font, kOwnFont);
    }
}

constexpr std::string_view kMenu = R"({
  "name": "Menu",
  "components": [{"type": "LocalizatioManager", "EnFont": {"font": "Fonts/Latin"},
                  "RuFont": {"font": "Fonts/Cyrillic"}}],
  "children": [
    {"name": "Play", "components": [{"type": "Text", "text": "?"},
                                    {"type": "LocalizedLabel", "localizationKey": "play"}]},
    {"name": "Title", "components": [{"type": "Text", "font": "Fonts/Title"},
                                     {"type": "LocalizedLabel2", "englishText": "Ruckus", "russianText": "Рукус",
                                      "saveMyFont": true}]}]
})";

class LocalizedContentTest : public ContentTest {};

TEST_F(LocalizedContentTest, LabelsAndTheManagerLoadFromContent) {
    // The file is written before the engine is made, and "templates/" and ".json" drop out of the
    // name given to Load.
    folder.Write("templates/UI/Menu.json", kMenu);
    MakeEngine();
    Application::SetSystemLanguage(SystemLanguage::Russian);
    GameObject* menuTemplate = Resources::Load("UI/Menu");
    // The pointer is dereferenced next, so a failed load must stop the test; the content errors
    // say why it failed.
    ASSERT_NE(menuTemplate, nullptr) << testing::PrintToString(ContentErrors());
    GameObject& menu = Object::Instantiate(*menuTemplate);
    engine->Step(0.02f);
    // The labels are looked up in the instantiated copy, the one that was stepped, and not in the
    // template.
    const Text& play = *menu.GetTransform().Find("Play")->GetGameObject().GetComponent<Text>();
    EXPECT_EQ(play.text, "Играть");
    EXPECT_EQ(play.font, "Fonts/Cyrillic");
    const Text& title = *menu.GetTransform().Find("Title")->GetGameObject().GetComponent<Text>();
    EXPECT_EQ(title.text, "Рукус");
    EXPECT_EQ(title.font, "Fonts/Title");
}

} // namespace
} // namespace ruckus::test
