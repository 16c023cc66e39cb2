/*
 * Loads the game's templates and scenes through an engine and checks the component registrations.
 * Faults are collected as text before the assertion, so one run lists them together instead of
 * ending at the first.
 */
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace ruckus {
namespace {

// Puts each fault on its own indented line below the failure message.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += "\n  " + line;
    }
    return text;
}

// The game's own content folder: every template and scene in it must load without a fault, so
// broken content never lands.
TEST(ContentFilesTest, EveryTemplateAndSceneOfTheGameLoads) {
    Log::SetPrintLevel(LogType::Error);
    EngineConfig config;
    config.name = "content check";
    config.contentDir = std::filesystem::path(RUCKUS_SOURCE_DIR) / "content";
    Engine engine(config);
    ContentLibrary& library = ContentLibrary::Current();
    for (const auto& name : library.Index().TemplateNames()) {
        // Not looked at here: template faults are taken from the library's own list, which is why
        // Errors() is read only after the loading is done.
        std::string error;
        library.LoadTemplate(name, error);
    }
    std::vector<std::string> faults;
    for (const auto& scene : library.Index().SceneFileNames()) {
        for (const auto& error : SceneLoader::Check(scene)) {
            faults.push_back(error.ToString());
        }
    }
    for (const auto& error : library.Errors()) {
        faults.push_back(error.ToString());
    }
    EXPECT_TRUE(faults.empty()) << "content faults:" << Lines(faults);
}

// Needs no engine or content files, since it looks only at what is registered.
TEST(ContentFilesTest, EveryRegisteredFieldUsesRegisteredEnumsAndRecords) {
    const auto problems = ComponentRegistry::Check();
    EXPECT_TRUE(problems.empty()) << "registration faults:" << Lines(problems);
}

} // namespace
} // namespace ruckus
