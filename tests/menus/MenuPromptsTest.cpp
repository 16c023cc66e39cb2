#include "match/NetworkManager.h"
#include "menus/MenuRig.h"
#include "menus/NewGameBanner.h"
#include "menus/ReviewGameWidget.h"
#include "platform/core/GameObject.h"
#include "platform/services/Application.h"
#include "platform/services/Settings.h"
#include "platform/ui/Text.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

namespace ruckus {
namespace {

using test::MenuRig;

class MenuPromptsTest : public ::testing::Test {
protected:
    MenuPromptsTest()
        : rig(data.Path(), [] {
              Settings::SetInt("FirstLaunch", 0);
              Settings::SetInt("IsFirstLaunch", 1);
          }) {}

    bool Shown(const std::string& path) const {
        return rig.Find("MenuCanvas/MenuPrompts/" + path).ActiveInHierarchy();
    }
    /// The main menu starts again, as it does when the player comes back from a match.
    void RestartMenu() {
        ASSERT_TRUE(rig.engine.LoadScene("MainMenu"));
        rig.Frames(5);
    }

    test::TempDir data;
    MenuRig rig;
};

TEST_F(MenuPromptsTest, TheRatingPromptShowsEveryFifthMenuStartUntilNever) {
    std::vector<int> shownAt;
    for (int start = 1; start <= 15; ++start) {
        if (start > 1) {
            RestartMenu();
        }
        if (Shown("ReviewGame/Window")) {
            shownAt.push_back(start);
            if (start == 5) {
                rig.Click(rig.Find("MenuCanvas/MenuPrompts/ReviewGame/Window/Board/LaterButton"));
                EXPECT_FALSE(Shown("ReviewGame/Window"));
            } else {
                rig.Click(rig.Find("MenuCanvas/MenuPrompts/ReviewGame/Window/Board/NeverButton"));
            }
        }
    }
    EXPECT_EQ(shownAt, (std::vector<int>{5, 10})) << "never again after Never";
    EXPECT_EQ(Settings::GetInt("NeverAskRate"), 1);
    EXPECT_EQ(Settings::GetInt("MenuLaunchesCount"), 10) << "no longer counted";
}

TEST_F(MenuPromptsTest, YesOpensTheStorePage) {
    Settings::SetInt("MenuLaunchesCount", 4);
    RestartMenu();
    ASSERT_TRUE(Shown("ReviewGame/Window"));
    rig.Click(rig.Find("MenuCanvas/MenuPrompts/ReviewGame/Window/Board/YesButton"));
    EXPECT_FALSE(Shown("ReviewGame/Window"));
    EXPECT_EQ(Application::LastOpenedURL(), ReviewGameWidget::StoreLink());
    EXPECT_FALSE(Application::LastOpenedURL().empty());
}

std::string BannerDocument(const std::string& id, bool active, const std::string& url) {
    return fmt::format(R"({{"NewGameBanner": {{"IsActive": {}, "Id": "{}", "gameTitle": "Rooster Racing",
                           "AndroidUrl": "{}", "Image": "https://example.com/preview.png"}}}})",
                       active ? "true" : "false", id, url);
}

TEST_F(MenuPromptsTest, TheBannerShowsOnlyAnActiveOtherGameWithAWebLink) {
    struct Case {
        std::string what;
        std::string document;
        bool shown;
    };
    const std::string link = "https://example.com/rooster-racing";
    for (const Case& c : std::vector<Case>{
             {"this very application", BannerDocument(Application::Identifier(), true, link), false},
             {"an inactive promotion", BannerDocument("com.example.racing", false, link), false},
             {"a link that is no web link", BannerDocument("com.example.racing", true, "file:///etc/passwd"),
              false},
             {"no banner in the document", R"({"Apps": []})", false},
             {"a broken document", "{", false},
             {"another game", BannerDocument("com.example.racing", true, link), true},
         }) {
        RestartMenu();
        NetworkManager::ConfigsLoaded().Raise(c.document);
        EXPECT_EQ(Shown("NewGameBanner/Window"), c.shown) << c.what;
    }
    EXPECT_EQ(rig.Find("MenuCanvas/MenuPrompts/NewGameBanner/Window/Title").GetComponent<Text>()->text,
              "Rooster Racing");
    rig.Click(rig.Find("MenuCanvas/MenuPrompts/NewGameBanner/Window/TryButton"));
    EXPECT_EQ(Application::LastOpenedURL(), link);
    EXPECT_EQ(Settings::GetInt(NewGameBanner::TriedKey("com.example.racing")), 1);

    RestartMenu();
    NetworkManager::ConfigsLoaded().Raise(BannerDocument("com.example.racing", true, link));
    EXPECT_FALSE(Shown("NewGameBanner/Window")) << "tried once, never shown again";
}

TEST_F(MenuPromptsTest, TheGamesWindowListsOurOtherGamesAndStaysClosedOnceClosed) {
    const std::string document = fmt::format(
        R"({{"Apps": [{{"Id": "{}", "Name": "Ruckus", "UrlAndroid": "https://example.com/ruckus"}},
                      {{"Id": "com.example.racing", "Name": "Rooster <b>Racing</b>",
                        "UrlAndroid": "https://example.com/racing"}},
                      {{"Id": "com.example.farm", "Name": "Farm", "UrlAndroid": ""}}]}})",
        Application::Identifier());
    NetworkManager::ConfigsLoaded().Raise(document);
    rig.Frames(1);
    ASSERT_TRUE(Shown("MoreGames/Window"));
    GameObject& list = rig.Find("MenuCanvas/MenuPrompts/MoreGames/Window/List");
    ASSERT_EQ(list.GetTransform().ChildCount(), 2) << "every game but this one";
    GameObject& racing = list.GetTransform().GetChild(0)->GetGameObject();
    EXPECT_EQ(racing.GetComponentInChildren<Text>()->text, "Rooster ‹b›Racing‹/b›")
        << "no markup from outside";
    rig.Click(racing);
    EXPECT_EQ(Application::LastOpenedURL(), "https://example.com/racing");

    rig.Click(rig.Find("MenuCanvas/MenuPrompts/MoreGames/Window/CloseButton"));
    EXPECT_FALSE(Shown("MoreGames/Window"));
    RestartMenu();
    NetworkManager::ConfigsLoaded().Raise(document);
    EXPECT_FALSE(Shown("MoreGames/Window")) << "closed for the rest of the run";
}

} // namespace
} // namespace ruckus
