/*
 * Exercises the static Application calls: choosing a language from locale values, filtering links,
 * reporting device facts and keeping state per engine. The calls take no engine argument, so what
 * they read and write depends on which engine is current. The tests control that by creating an
 * Engine, or by opening an EngineScope when two engines exist together. Locale parsing and link
 * checking are also tested as plain functions of their arguments.
 */
#include "platform/services/Application.h"

#include "ClientConfig.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineScope.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace ruckus {
namespace {

TEST(ApplicationTest, LanguageComesFromTheFirstSetLocaleValue) {
    struct Case {
        std::string_view lcAll, lcMessages, lang;
        SystemLanguage expected;
    };
    // Values are tried in the order lcAll, lcMessages, lang, and the first non-empty one decides
    // even if it names no listed language. So "POSIX" gives English although lang says ru_RU.
    // Case, territory, encoding and modifier do not matter, an unlisted language gives Other, and
    // no value at all gives English.
    const std::vector<Case> cases = {
        {"", "", "ru_RU.UTF-8", SystemLanguage::Russian},
        {"", "", "ru", SystemLanguage::Russian},
        {"", "de_DE@euro", "ru_RU.UTF-8", SystemLanguage::German},
        {"es_ES.UTF-8", "de_DE", "ru_RU", SystemLanguage::Spanish},
        {"", "", "pt_BR.UTF-8", SystemLanguage::Portuguese},
        {"", "", "fr_CA", SystemLanguage::French},
        {"", "", "uk_UA.UTF-8", SystemLanguage::Ukrainian},
        {"", "", "en_GB.UTF-8", SystemLanguage::English},
        {"", "", "EN_us", SystemLanguage::English},
        {"", "", "ja_JP.UTF-8", SystemLanguage::Other},
        {"", "", "C.UTF-8", SystemLanguage::English},
        {"POSIX", "", "ru_RU.UTF-8", SystemLanguage::English},
        {"", "", "", SystemLanguage::English},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Application::LanguageOfLocale(c.lcAll, c.lcMessages, c.lang), c.expected)
            << c.lcAll << "|" << c.lcMessages << "|" << c.lang;
    }
}

TEST(ApplicationTest, OnlyWebLinksAreOpened) {
    const std::vector<std::pair<std::string_view, bool>> cases = {
        {"https://play.example.com/store/apps/details?id=com.ruckus.game", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n; rm -rf ~", false},
        {"ftp://example.com", false},
        {"", false},
    };
    // OpenURL records the link in engine state, so an engine must exist before the loop runs.
    const Engine engine(test::ClientConfig("client1"));
    for (const auto& [url, opened] : cases) {
        EXPECT_EQ(Application::IsWebLink(url), opened) << url;
        EXPECT_EQ(Application::OpenURL(url), opened) << url;
    }
    // Refused links leave the last opened one in place.
    EXPECT_EQ(Application::LastOpenedURL(), "HTTPS://EXAMPLE.COM/");
}

TEST(ApplicationTest, EngineStateIsKeptApart) {
    const test::TempDir folder;
    // Only the first engine gets a data folder, so the second one must report an empty persistent
    // path.
    Engine first(test::ClientConfig("client1", folder.Path() / "client1"));
    Engine second(test::ClientConfig("client2"));
    {
        const EngineScope scope(first);
        Application::SetSystemLanguage(SystemLanguage::Russian);
        Application::SetScreenNeverSleep(true);
        Application::OpenURL("https://example.com/first");
        Application::Quit();
        EXPECT_EQ(Application::PersistentDataPath(), folder.Path() / "client1" / "files");
        EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "client1" / "files"));
    }
    // The first scope has closed by now, so these reads would show any value that leaked out of
    // the first engine.
    const EngineScope scope(second);
    EXPECT_EQ(Application::LastOpenedURL(), "");
    EXPECT_FALSE(Application::ScreenNeverSleep());
    EXPECT_FALSE(Application::QuitRequested());
    EXPECT_TRUE(Application::PersistentDataPath().empty());
    Application::SetSystemLanguage(SystemLanguage::German);
    EXPECT_EQ(Application::SystemLanguage(), SystemLanguage::German);
    // Scopes nest: this one covers the second engine's scope until the test ends. Setting German
    // there must not have changed the Russian stored here.
    const EngineScope back(first);
    EXPECT_EQ(Application::SystemLanguage(), SystemLanguage::Russian);
    EXPECT_EQ(Application::LastOpenedURL(), "https://example.com/first");
    EXPECT_TRUE(Application::ScreenNeverSleep());
    EXPECT_TRUE(Application::QuitRequested());
}

TEST(ApplicationTest, DeviceFacts) {
    EXPECT_EQ(Application::Platform(), RuntimePlatform::Desktop);
    EXPECT_GT(Application::SystemMemorySizeMB(), 0);
    EXPECT_EQ(Application::Identifier(), "com.ruckus.game");
    const std::string version = Application::Version();
    ASSERT_FALSE(version.empty());
    // The cast is needed because isdigit is undefined for negative values other than EOF, which a
    // plain char can hold.
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(version.front()))) << version;
}

} // namespace
} // namespace ruckus
