/*
 * Plays the bodyguard widget of the fight's HUD from the closed call button to the open list, the
 * called guard and back. The catalogue is made up here from JSON, with one guard the player owns
 * and one he does not. Most steps are taps at the place where an element is drawn, while a few
 * call the widget's handler directly. The outcome is read from which parts are visible and from
 * the player's own reference to his guard.
 */
#include "hud/HudRig.h"

#include "actors/Bodyguard.h"
#include "character/CharacterMotor.h"
#include "hud/BodyguardsWidget.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruckus {
namespace {

using test::HudRig;

// The paths below are built from this one, so it has to stay first: globals in one source file are
// initialized in the order they are written.
const std::string kWidget = "MainUI/TopBar/BodyguardsWidget";
const std::string kCall = kWidget + "/CallButton";
const std::string kList = kWidget + "/List";
const std::string kCurrent = kWidget + "/Current";

/// A guard as the shipped ones are made, without their looks; free or for sale.
std::string Guard(const std::string& id, bool free) {
    // The id serves as object name, shop id and icon name: "Elf" gets the icon icons/Elf.png.
    // Tests find the list button and check the sprite by it. The flag is written out as the word
    // true or false, as JSON wants it.
    return R"({"name": ")" + id + R"(", "components": [
        {"type": "NetView"},
        {"type": "ShopItem", "id": ")" +
           id + R"(", "icon": "icons/)" + id + R"(.png", "isFreeGood": )" + (free ? "true" : "false") + R"(},
        {"type": "CharacterController", "center": [0, 1, 0], "height": 1.9, "radius": 0.4},
        {"type": "Bodyguard", "hp": 100, "damagePerAttack": 15, "attackDist": 1.8}]})";
}

/// A team fight whose catalogue lists a free guard and one for sale that the player has not bought.
class BodyguardsWidgetTest : public ::testing::Test {
protected:
    bool Shown(const std::string& path) const { return rig.Find(path).ActiveInHierarchy(); }
    void Tap(const std::string& path) { rig.Tap(0, rig.CentreOf(path)); }
    BodyguardsWidget& Widget() const { return *rig.Find(kWidget).GetComponent<BodyguardsWidget>(); }
    // Null while no guard follows the player.
    GameObject* Following() const { return rig.Player().MyBodyguard.Get(); }

    /// The buttons of the open list, by shop id.
    std::vector<std::string> Listed() const {
        std::vector<std::string> ids;
        const Transform& content = rig.Find(kList + "/Content").GetTransform();
        for (int index = 0; index < content.ChildCount(); ++index) {
            ids.push_back(content.GetChild(index)->GetGameObject().Name());
        }
        return ids;
    }

    // Bruiser is free and therefore owned; Elf is for sale and must stay out of the list.
    HudRig rig{GameMode::TeamFight, {{"Bruiser", Guard("Bruiser", true)}, {"Elf", Guard("Elf", false)}}};
};

TEST_F(BodyguardsWidgetTest, TheButtonOpensAndClosesTheListOfTheOwnedBodyguards) {
    EXPECT_TRUE(Shown(kCall));
    EXPECT_FALSE(Shown(kList));
    Tap(kCall);
    ASSERT_TRUE(Shown(kList));
    EXPECT_EQ(Listed(), std::vector<std::string>{"Bruiser"})
        << "a guard for sale is not offered until bought";
    Tap(kList + "/CloseButton");
    EXPECT_FALSE(Shown(kList));
    EXPECT_TRUE(Shown(kCall));
    // The same handler opens a closed list and closes an open one, so it is called twice in a row.
    Widget().OnClickMe();
    ASSERT_TRUE(Shown(kList));
    Widget().OnClickMe();
    EXPECT_FALSE(Shown(kList)) << "the button closes an open list";
}

TEST_F(BodyguardsWidgetTest, ACalledGuardFollowsThePlayerAndItsIconTakesTheButtonsPlace) {
    Tap(kCall);
    Tap(kList + "/Content/Bruiser");
    ASSERT_NE(Following(), nullptr) << "the player called the guard";
    EXPECT_NE(Following()->GetComponent<Bodyguard>(), nullptr);
    EXPECT_FALSE(Shown(kList));
    EXPECT_FALSE(Shown(kCall));
    ASSERT_TRUE(Shown(kCurrent));
    const Transform* icon = rig.Find(kCurrent).GetTransform().GetChild(0);
    ASSERT_NE(icon, nullptr);
    // The picture comes from the guard's shop item, by way of the icon path that Guard() wrote.
    EXPECT_EQ(icon->GetGameObject().GetComponent<Image>()->sprite, "icons/Bruiser.png");
}

TEST_F(BodyguardsWidgetTest, NoListOpensWhileAGuardFollows) {
    Tap(kCall);
    Tap(kList + "/Content/Bruiser");
    // The call button is hidden while a guard follows, so the handler is called directly to show
    // that it refuses by itself.
    Widget().OnClickMe();
    EXPECT_FALSE(Shown(kList));
}

TEST_F(BodyguardsWidgetTest, TheIconSendsTheGuardAwayAndTheButtonComesBack) {
    Tap(kCall);
    Tap(kList + "/Content/Bruiser");
    // This reference turns false when the guard is destroyed; a plain pointer could not be tested
    // after that.
    const Ref<GameObject> guard(Following());
    Tap(kCurrent);
    rig.Frames(2);
    EXPECT_FALSE(guard) << "the guard is gone";
    EXPECT_EQ(Following(), nullptr);
    EXPECT_FALSE(Shown(kCurrent));
    EXPECT_TRUE(Shown(kCall));
}

TEST_F(BodyguardsWidgetTest, AGuardThatDiesFreesTheCall) {
    Tap(kCall);
    Tap(kList + "/Content/Bruiser");
    ASSERT_NE(Following(), nullptr);
    Bodyguard& guard = *Following()->GetComponent<Bodyguard>();
    // Two hits of 50 use up the 100 hp if they count in full. The limit of 20 ends the loop when
    // damage has no effect, and the assertion after it then fails instead of the test hanging.
    for (int hit = 0; hit < 20 && guard.Health() > 0.0f; ++hit) {
        guard.ApplyDamage(50.0f, 0);
        rig.Frames(1);
    }
    ASSERT_LE(guard.Health(), 0.0f);
    EXPECT_TRUE(Shown(kCurrent)) << "a dying guard still follows until it is removed";
    // Waits out the removal delay and half a second more, turned into frames at 60 per second: a
    // delay of 2 seconds, say, would give 150 frames.
    rig.Frames(static_cast<int>((Bodyguard::DestroyDelay + 0.5f) * 60.0f));
    EXPECT_EQ(Following(), nullptr);
    EXPECT_FALSE(Shown(kCurrent));
    EXPECT_TRUE(Shown(kCall));
    Tap(kCall);
    EXPECT_TRUE(Shown(kList)) << "another guard may be called";
}

} // namespace
} // namespace ruckus
