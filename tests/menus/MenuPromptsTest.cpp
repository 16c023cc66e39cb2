/*
 * Tests the prompts that stand over the main menu: the rating request, the banner for another
 * game, the window of more games, and the advert pause that arrives with the same remote document.
 * Tests raise NetworkManager::ConfigsLoaded with a JSON text of their own in place of a download,
 * then look at which windows are active, which link was opened and what was stored. Reloading the
 * MainMenu scene within one rig separates what lasts for a single menu start from what is
 * remembered beyond it.
 */
#include "economy/AdsController.h"
#include "match/NetworkManager.h"
#include "menus/BaseScreen.h"
#include "menus/MenuRig.h"
#include "menus/NewGameBanner.h"
#include "menus/ReviewGameWidget.h"
#include "menus/ScreenManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/PixelBuffer.h"
#include "platform/services/Application.h"
#include "platform/services/DownloadedImages.h"
#include "platform/services/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace ruckus {
namespace {

using test::MenuRig;

// The rig is built once per test, and that counts as the first start of the menu; RestartMenu adds
// the later ones.
class MenuPromptsTest : public ::testing::Test {
protected:
    MenuPromptsTest()
        : rig(data.Path(), [] {
              Settings::SetInt("FirstLaunch", 0);
              Settings::SetInt("IsFirstLaunch", 1);
          }) {}

    bool Shown(const std::string& path) const {
        // Asks for activity in the whole hierarchy, so a window that is switched on under a hidden
        // main menu counts as not shown. The shop check of the banner test relies on this.
        return rig.Find("MenuCanvas/MainMenuScreen/MenuPrompts/" + path).ActiveInHierarchy();
    }
    /// The main menu starts again, as it does when the player comes back from a match.
    void RestartMenu() {
        // A failed ASSERT leaves only this helper, not the test that called it, and gtest allows
        // it here because the function returns void.
        ASSERT_TRUE(rig.engine.LoadScene("MainMenu"));
        rig.Frames(5);
    }

    test::TempDir data;
    MenuRig rig;
};

TEST_F(MenuPromptsTest, TheRatingPromptShowsEveryFifthMenuStartUntilNever) {
    std::vector<int> shownAt;
    for (int start = 1; start <= 15; ++start) {
        // The first start already happened when the fixture built the rig, so reloading here would
        // put the count one ahead.
        if (start > 1) {
            RestartMenu();
        }
        if (Shown("ReviewGame/Window")) {
            shownAt.push_back(start);
            // Start 5 answers Later, which keeps the count going, so the prompt returns at start
            // 10. There the answer is Never: start 15 shows nothing and the stored count stays at
            // 10.
            if (start == 5) {
                rig.Click(
                    rig.Find("MenuCanvas/MainMenuScreen/MenuPrompts/ReviewGame/Window/Board/LaterButton"));
                EXPECT_FALSE(Shown("ReviewGame/Window"));
            } else {
                rig.Click(
                    rig.Find("MenuCanvas/MainMenuScreen/MenuPrompts/ReviewGame/Window/Board/NeverButton"));
            }
        }
    }
    EXPECT_EQ(shownAt, (std::vector<int>{5, 10})) << "never again after Never";
    EXPECT_EQ(Settings::GetInt("NeverAskRate"), 1);
    EXPECT_EQ(Settings::GetInt("MenuLaunchesCount"), 10) << "no longer counted";
}

TEST_F(MenuPromptsTest, YesOpensTheStorePage) {
    // With four starts stored, the restart makes the fifth and the prompt appears at once.
    Settings::SetInt("MenuLaunchesCount", 4);
    RestartMenu();
    ASSERT_TRUE(Shown("ReviewGame/Window"));
    rig.Click(rig.Find("MenuCanvas/MainMenuScreen/MenuPrompts/ReviewGame/Window/Board/YesButton"));
    EXPECT_FALSE(Shown("ReviewGame/Window"));
    EXPECT_EQ(Application::LastOpenedURL(), ReviewGameWidget::StoreLink());
    // Needed beside the comparison above, which would also hold if both links were empty.
    EXPECT_FALSE(Application::LastOpenedURL().empty());
}

std::string BannerDocument(const std::string& id, bool active, const std::string& url,
                           const std::string& image = "") {
    // Doubled braces are how fmt writes a single one. The values are put in without escaping, so
    // an id, address or path with a quote or a backslash would break the JSON.
    return fmt::format(R"({{"NewGameBanner": {{"IsActive": {}, "Id": "{}", "gameTitle": "Rooster Racing",
                           "AndroidUrl": "{}", "Image": "{}"}}}})",
                       active ? "true" : "false", id, url, image);
}

/// A small picture file and its address.
std::string SavePicture(const std::filesystem::path& file) {
    // The pixel vector must match the size: 4 by 4 needs 16 entries.
    const PixelBuffer picture{4, 4, std::vector<Pixel>(16, Pixel{255, 200, 0, 255})};
    EXPECT_TRUE(picture.SavePng(file));
    return "file://" + file.string();
}

TEST_F(MenuPromptsTest, TheBannerShowsOnlyAnActiveOtherGameWithAWebLink) {
    struct Case {
        std::string what;
        std::string document;
        bool shown;
    };
    const std::string link = "https://example.com/rooster-racing";
    // The row that shows the banner has to stay last, because the checks after the loop go on with
    // the banner it leaves on the screen.
    for (const Case& c : std::vector<Case>{
             {"this very application", BannerDocument(Application::Identifier(), true, link), false},
             {"an inactive promotion", BannerDocument("com.example.racing", false, link), false},
             {"a link that is no web link", BannerDocument("com.example.racing", true, "file:///etc/passwd"),
              false},
             {"no banner in the document", R"({"Apps": []})", false},
             {"a broken document", "{", false},
             {"another game", BannerDocument("com.example.racing", true, link), true},
         }) {
        // Each case gets a newly started menu, so a banner from the case before can't be taken for
        // its own.
        RestartMenu();
        NetworkManager::ConfigsLoaded().Raise(c.document);
        EXPECT_EQ(Shown("NewGameBanner/Window"), c.shown) << c.what;
    }
    // The prompts belong to the main menu: they do not stand over the shop.
    ScreenManager& screens = rig.Screens();
    // Only the shop is opened and closed here, with no new document raised, so the banner must
    // come back by itself with the main menu.
    screens.ShowScreen(*screens.shopScreen);
    rig.Frames(1);
    EXPECT_FALSE(Shown("NewGameBanner/Window"));
    screens.HideScreen(*screens.shopScreen);
    rig.Frames(1);
    EXPECT_TRUE(Shown("NewGameBanner/Window"));
    EXPECT_EQ(rig.Find("MenuCanvas/MainMenuScreen/MenuPrompts/NewGameBanner/Window/Title")
                  .GetComponent<Text>()
                  ->text,
              "Rooster Racing");
    rig.Click(rig.Find("MenuCanvas/MainMenuScreen/MenuPrompts/NewGameBanner/Window/TryButton"));
    EXPECT_EQ(Application::LastOpenedURL(), link);
    // The click leaves a mark under a key made from the game's id. That mark, and not the state of
    // the scene, keeps the banner away after the restart below.
    EXPECT_EQ(Settings::GetInt(NewGameBanner::TriedKey("com.example.racing")), 1);

    RestartMenu();
    NetworkManager::ConfigsLoaded().Raise(BannerDocument("com.example.racing", true, link));
    EXPECT_FALSE(Shown("NewGameBanner/Window")) << "tried once, never shown again";
}

// The preview downloads while the menu runs; until it has come, and when it never comes, the
// banner keeps its own plain picture.
TEST_F(MenuPromptsTest, TheBannerShowsItsDownloadedPreviewOrKeepsItsPlainOne) {
    // Declared before the subscription, so the vector that its callback writes to is destroyed
    // after it.
    std::vector<std::string> lines;
    const Subscription logged =
        Log::MessageReceived().Add([&](std::string_view line, LogType) { lines.emplace_back(line); });
    // Begins with the standard PNG signature, so the file passes for a picture by its first bytes
    // and fails only when the rest is decoded.
    data.Write("corrupt.png", "\x89PNG\r\n\x1a\n and then no picture at all");
    struct Case {
        std::string what;
        std::string image;
        bool pictured;
    };
    for (const Case& c : std::vector<Case>{
             {"a missing picture", "file://" + (data.Path() / "missing.png").string(), false},
             {"a corrupt picture", "file://" + (data.Path() / "corrupt.png").string(), false},
             {"a picture", SavePicture(data.Path() / "preview.png"), true},
         }) {
        RestartMenu();
        // Drops the lines of the case before and of the restart, so only messages from this
        // download can count as its outcome.
        lines.clear();
        NetworkManager::ConfigsLoaded().Raise(
            BannerDocument("com.example.racing", true, "https://example.com/racing", c.image));
        const Image& preview = *rig.Find("MenuCanvas/MainMenuScreen/MenuPrompts/NewGameBanner/Window/Preview")
                                    .GetComponent<Image>();
        // Read before more frames run, so this is the banner's own picture and a later change of
        // sprite means that the download was applied.
        const std::string plain = preview.sprite;
        // A download ends in one of two visible ways: the sprite changes, or a log line holds both
        // "failed" and the address. Waiting for either lets one loop serve the good and the bad
        // pictures.
        const auto settled = [&] {
            return preview.sprite != plain || std::ranges::any_of(lines, [&](const std::string& line) {
                       return line.find("failed") != std::string::npos &&
                              line.find(c.image) != std::string::npos;
                   });
        };
        // The sleep gives the download real time, since frames alone could run through faster than
        // it works. With at least 1 ms a frame, the wait gives up after no less than 3 seconds.
        for (int frame = 0; frame < 3000 && !settled(); ++frame) {
            rig.Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(settled()) << c.what;
        EXPECT_TRUE(Shown("NewGameBanner/Window")) << c.what << ": the banner stands with or without it";
        // Compares two booleans, so the line checks both directions: a good picture must be in
        // use, and a missing or corrupt one must not.
        EXPECT_EQ(preview.sprite == DownloadedImages::SpriteName(c.image), c.pictured) << c.what;
        EXPECT_EQ(DownloadedImages::Find(preview.sprite) != nullptr, c.pictured) << c.what;
    }
}

TEST_F(MenuPromptsTest, TheGamesWindowListsOurOtherGamesAndStaysClosedOnceClosed) {
    // Lists three games: this application, which must be left out, one with markup in its name and
    // a real icon, and one whose icon file does not exist.
    const std::string document = fmt::format(
        R"({{"Apps": [{{"Id": "{}", "Name": "Ruckus", "UrlAndroid": "https://example.com/ruckus"}},
                      {{"Id": "com.example.racing", "Name": "Rooster <b>Racing</b>",
                        "UrlAndroid": "https://example.com/racing", "Icon": "{}"}},
                      {{"Id": "com.example.farm", "Name": "Farm", "UrlAndroid": "", "Icon": "file:///no/such.png"}}]}})",
        Application::Identifier(), SavePicture(data.Path() / "racing.png"));
    NetworkManager::ConfigsLoaded().Raise(document);
    rig.Frames(1);
    ASSERT_TRUE(Shown("MoreGames/Window"));
    GameObject& list = rig.Find("MenuCanvas/MainMenuScreen/MenuPrompts/MoreGames/Window/List");
    ASSERT_EQ(list.GetTransform().ChildCount(), 2) << "every game but this one";
    GameObject& racing = list.GetTransform().GetChild(0)->GetGameObject();
    // Angle brackets in a remote name are replaced by ‹ and ›, so the tags appear as plain text
    // and are not applied as formatting.
    EXPECT_EQ(racing.GetComponentInChildren<Text>()->text, "Rooster ‹b›Racing‹/b›")
        << "no markup from outside";
    rig.Click(racing);
    EXPECT_EQ(Application::LastOpenedURL(), "https://example.com/racing");
    GameObject& racingIcon = racing.GetTransform().Find("Icon")->GetGameObject();
    // The icon object stays inactive until its picture has arrived, so its activity is the signal
    // to wait for.
    for (int frame = 0; frame < 3000 && !racingIcon.ActiveSelf(); ++frame) {
        rig.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(racingIcon.ActiveSelf()) << "its icon came";
    EXPECT_NE(DownloadedImages::Find(racingIcon.GetComponent<Image>()->sprite), nullptr);
    // Gives the missing icon 30 more frames in which it could wrongly appear, after the other one
    // has already come.
    rig.Frames(30);
    EXPECT_FALSE(list.GetTransform().GetChild(1)->Find("Icon")->GetGameObject().ActiveSelf())
        << "an icon that never comes shows nothing";

    rig.Click(rig.Find("MenuCanvas/MainMenuScreen/MenuPrompts/MoreGames/Window/CloseButton"));
    EXPECT_FALSE(Shown("MoreGames/Window"));
    RestartMenu();
    // The same document opened the window the first time, so only the earlier close can keep it
    // shut now.
    NetworkManager::ConfigsLoaded().Raise(document);
    EXPECT_FALSE(Shown("MoreGames/Window")) << "closed for the rest of the run";
}

// The advert pause comes from the remote document when it lists this game with a period, and
// only while the main menu is shown.
TEST_F(MenuPromptsTest, TheRemoteDocumentSetsTheAdvertPauseAtTheMainMenu) {
    // Joined from raw strings around this application's own id, because the pause applies only
    // when the document lists this game.
    const std::string document = R"({"AdsPeriod": 1, "AdsPauseTime": 45, "Apps": [{"Id": ")" +
                                 Application::Identifier() + R"(", "v_and": 0}]})";
    RestartMenu();
    // Starts from the default, so the 45 read below must have come from the document.
    AdsController::SetAdsPauseTime(AdsController::DefaultAdsPauseTime);
    NetworkManager::ConfigsLoaded().Raise(document);
    EXPECT_EQ(AdsController::AdsPauseTime(), 45);
    // The pause is static and outlives the fixture, so it is put back for tests that run later in
    // the same process.
    AdsController::SetAdsPauseTime(AdsController::DefaultAdsPauseTime);
}

} // namespace
} // namespace ruckus
