/*
 * Instantiates the match's message line for a given phone screen and language, logs sandbox
 * messages to it one after another and checks that no text overruns its space. The language, the
 * localization component and the screen size are set before the line is made, so it starts under
 * the conditions being tested. The controller itself is only searched; its line is the one part
 * placed.
 */
#include "localization/LocalizatioManager.h"
#include "match/GameMessageLogger.h"
#include "platform/content/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineScope.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/FontSet.h"
#include "platform/render/Screen.h"
#include "platform/services/Application.h"

#include "support/TextFit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace ruckus {
namespace {

class MessageLineTextFitTest : public ::testing::TestWithParam<test::ScreenAndLanguage> {};

// The match's message line holds the longest message the sandbox gives in both languages on every
// phone: the limits, the saved map and a map restored with objects left out.
TEST_P(MessageLineTextFitTest, EverySandboxMessageFits) {
    const auto [screen, language] = GetParam();
    Engine engine({.name = "messages", .contentDir = RUCKUS_SOURCE_DIR "/content"});
    const EngineScope scope(engine);
    Application::SetSystemLanguage(language);
    GameObject::Create("Localization").AddComponent<LocalizatioManager>();
    Screen::SetSize(screen.width, screen.height);
    const GameObject* controller = Resources::Load("Systems/MatchController");
    ASSERT_NE(controller, nullptr);
    const Transform* line = controller->GetTransform().Find("MessageLine");
    ASSERT_NE(line, nullptr);
    const GameObject& shown = Object::Instantiate(line->GetGameObject());
    // Only the line was instantiated, so this also checks that the logger is there without the
    // rest of the controller.
    GameMessageLogger* messages = GameMessageLogger::instance();
    ASSERT_NE(messages, nullptr);
    FontSet fonts;
    ASSERT_TRUE(fonts.Valid());
    for (const char* key : {"too_many_objects", "too_many_vehicles", "sb_saved", "sb_load_trimmed"}) {
        messages->LogMessage(LocalizatioManager::GetStringByKey(key));
        // One frame runs between logging and measuring, so the check sees the line as it stands
        // after an update.
        engine.Step(1.0f / 60.0f);
        EXPECT_THAT(test::TextsThatOverrun(shown, fonts), ::testing::IsEmpty()) << key;
    }
}

INSTANTIATE_TEST_SUITE_P(PhonesAndLanguages, MessageLineTextFitTest, test::PhonesInBothLanguages(),
                         test::ScreenAndLanguageName);

} // namespace
} // namespace ruckus
