/*
 * Drives the weapon widget of the top bar by taps, as a player would, and compares its title,
 * ammunition count and list with the weapon in hand. The fixture starts a match with a fixed set
 * of weapons, and its helpers look up the widget and the loadout afresh through the rig. A tap on
 * the widget opens the list, and a tap on a button takes that weapon and closes the list again.
 * Fixtures derived from it run the same rig in battle royale and zombie mode, where the offer
 * differs. The last tests cover weapon choice without the list and the jetpack's fuel gauge.
 */
#include "hud/HudRig.h"
#include "support/PhoneScreens.h"

#include "character/CharacterMotor.h"
#include "character/JetPack.h"
#include "hud/GameWindow.h"
#include "hud/WeaponSelectionWidget.h"
#include "platform/core/GameObject.h"
#include "platform/math/Rect.h"
#include "platform/render/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectUtil.h"
#include "platform/ui/Text.h"
#include "weapons/BaseWeaponScript.h"
#include "weapons/PlayerWeaponManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruckus {
namespace {

using test::HudRig;
using test::Overlap;

const std::string kWidget = "MainUI/TopBar/WeaponWidget";
const std::string kList = kWidget + "/List";

/// The pistol, the cop shotgun and the knife are free; the rifle, the flame thrower and the
/// sniper rifle are for sale.
const std::vector<std::string> kWeapons{"Pistol", "AK47", "CopSG", "FlameThrower", "Knife", "Sniper"};

class WeaponWidgetTest : public ::testing::Test {
protected:
    // The mode is a parameter so that derived fixtures can choose another one before the rig is
    // built. Two frames run before a test reads the widget.
    explicit WeaponWidgetTest(GameMode mode = GameMode::TeamFight)
        : rig(mode, true, SystemLanguage::English, kWeapons) {
        rig.Frames(2);
    }

    WeaponSelectionWidget& Widget() const { return *rig.Find(kWidget).GetComponent<WeaponSelectionWidget>(); }
    PlayerWeaponManager& Loadout() const { return *rig.Player().GetComponent<PlayerWeaponManager>(); }
    // An empty string stands for empty hands, which lets tests compare ids without a null check.
    std::string Held() const { return Loadout().CurrentWeapon ? Loadout().CurrentWeapon->gunId() : ""; }
    std::string TextOf(const std::string& path) const { return rig.Find(path).GetComponent<Text>()->text; }
    // Looks at the parents too: closing the list hides its buttons although their own active flags
    // may still be set.
    bool Shown(const std::string& path) const { return rig.Find(path).ActiveInHierarchy(); }

    /// The buttons of the open list a player can see, by weapon id.
    std::vector<std::string> ShownButtons() const {
        std::vector<std::string> ids;
        for (const Ref<GameObject>& button : Widget().btns) {
            // Buttons carry the weapon id as their object name. Hidden ones are left out, so the
            // result is what the player is offered, in list order.
            if (button && button->ActiveInHierarchy()) {
                ids.push_back(button->Name());
            }
        }
        return ids;
    }
    void TapButtonOf(const std::string& weaponId) {
        // The list has to be open, since the tap lands on the button's place on the screen.
        rig.Tap(0, rig.CentreOf(kList + "/Content/" + weaponId));
    }

    HudRig rig;
};

TEST_F(WeaponWidgetTest, ATapOpensTheListOfTheOwnedWeaponsAndATapOnOneTakesItInHand) {
    EXPECT_EQ(Held(), "Pistol");
    EXPECT_EQ(TextOf(kWidget + "/Title"), "Pistol");
    EXPECT_FALSE(Shown(kList));
    rig.Tap(0, rig.CentreOf(kWidget));
    ASSERT_TRUE(Shown(kList));
    EXPECT_EQ(ShownButtons(), (std::vector<std::string>{"Pistol", "CopSG", "Knife"}));
    // All six weapons have a button, though three of them are hidden because they are not owned.
    EXPECT_EQ(Widget().btns.size(), kWeapons.size()) << "the weapons for sale keep their places, hidden";
    TapButtonOf("Knife");
    EXPECT_EQ(Held(), "Knife");
    EXPECT_FALSE(Shown(kList)) << "choosing closes the list";
    EXPECT_EQ(TextOf(kWidget + "/Title"), "Knife");
    EXPECT_FALSE(Shown(kWidget + "/Count")) << "a blade shows no ammunition";
    rig.Tap(0, rig.CentreOf(kWidget));
    TapButtonOf("CopSG");
    EXPECT_EQ(Held(), "CopSG");
    EXPECT_TRUE(Shown(kWidget + "/Count"));
    EXPECT_EQ(TextOf(kWidget + "/Count"), std::to_string(Loadout().CurrentWeapon->ammo()));
}

TEST_F(WeaponWidgetTest, TheButtonOfTheWeaponInHandIsMarked) {
    rig.Tap(0, rig.CentreOf(kWidget));
    TapButtonOf("CopSG");
    // Choosing a weapon closed the list, so it is opened again to see the mark move to the
    // shotgun. The loop covers the hidden buttons too, which must keep the plain colour.
    rig.Tap(0, rig.CentreOf(kWidget));
    for (const Ref<GameObject>& button : Widget().btns) {
        const Color expected = button->Name() == "CopSG" ? Widget().heldButtonColor : Widget().buttonColor;
        EXPECT_EQ(button->GetComponent<Image>()->color, expected) << button->Name();
    }
}

TEST_F(WeaponWidgetTest, TheCloseButtonAndASecondTapCloseTheList) {
    rig.Tap(0, rig.CentreOf(kWidget));
    rig.Tap(0, rig.CentreOf(kList + "/CloseButton"));
    EXPECT_FALSE(Shown(kList));
    EXPECT_TRUE(Shown(kWidget + "/Count")) << "the closed widget shows the ammunition again";
    rig.Tap(0, rig.CentreOf(kWidget));
    // Calls the widget's own click handler, which closes a list that is already open.
    Widget().OnClickMe();
    EXPECT_FALSE(Shown(kList));
    EXPECT_EQ(Held(), "Pistol");
}

TEST_F(WeaponWidgetTest, TheOpenListStaysOnEveryPhonesScreenAndItsButtonsApart) {
    for (const auto& [width, height] : {std::pair{1280, 720}, {2340, 1080}, {1920, 1080}}) {
        // The size is set before the tap, so the list opens on the screen it is measured against.
        Screen::SetSize(width, height);
        rig.Tap(0, rig.CentreOf(kWidget));
        std::vector<Rect> rects;
        for (const Ref<GameObject>& button : Widget().btns) {
            if (button->ActiveInHierarchy()) {
                rects.push_back(
                    RectUtil::ScreenRect(*button->GetComponent<RectTransform>()).value_or(Rect{}));
            }
        }
        const Rect list =
            RectUtil::ScreenRect(*rig.Find(kList).GetComponent<RectTransform>()).value_or(Rect{});
        for (size_t i = 0; i < rects.size(); ++i) {
            // A rectangle lies inside the list when both its lowest and highest corners do.
            EXPECT_TRUE(list.Contains(rects[i].Min()) && list.Contains(rects[i].Max())) << "button " << i;
            // Starting after i compares a pair once and never a button with itself: three buttons
            // give three pairs.
            for (size_t j = i + 1; j < rects.size(); ++j) {
                EXPECT_FALSE(Overlap(rects[i], rects[j])) << i << " and " << j;
            }
        }
        EXPECT_GE(list.XMin(), 0.0f);
        EXPECT_LE(list.YMax(), static_cast<float>(height));
        // Left open, the list would be closed by the tap of the next round instead of opened.
        Widget().CloseWidget();
    }
}

class RoyaleWeaponWidgetTest : public WeaponWidgetTest {
protected:
    RoyaleWeaponWidgetTest() : WeaponWidgetTest(GameMode::BattleRoyalePvP) {}
};

TEST_F(RoyaleWeaponWidgetTest, AWeaponPickedUpJoinsTheList) {
    EXPECT_TRUE(ShownButtons().empty()) << "in battle royale only what was picked up is offered";
    // The rifle is for sale in a team fight, but here picking it up is enough to have it offered.
    Loadout().AddWeapon("AK47");
    rig.Frames(2);
    rig.Tap(0, rig.CentreOf(kWidget));
    EXPECT_EQ(ShownButtons(), (std::vector<std::string>{"AK47"}));
    TapButtonOf("AK47");
    EXPECT_EQ(Held(), "AK47");
}

class ZombieWeaponWidgetTest : public WeaponWidgetTest {
protected:
    ZombieWeaponWidgetTest() : WeaponWidgetTest(GameMode::ZombieApocalypse) {}
};

TEST_F(ZombieWeaponWidgetTest, TheListNeverOpensButTheWeaponInHandShows) {
    EXPECT_EQ(TextOf(kWidget + "/Title"), Held());
    EXPECT_FALSE(Held().empty());
    // Tries the tap, the click handler and a refresh of the list in turn; none of them may open it
    // in this mode.
    rig.Tap(0, rig.CentreOf(kWidget));
    Widget().OnClickMe();
    Widget().UpdateGunsList();
    rig.Frames(2);
    EXPECT_FALSE(Shown(kList));
}

TEST_F(WeaponWidgetTest, TheWheelAndTheNumberKeysChooseAmongTheOfferedWeapons) {
    CharacterMotor& player = rig.Player();
    // The offer is Pistol, CopSG, Knife. Steps of +1 go through it in that order and wrap to
    // Pistol, and -1 from there wraps back to Knife. SelectMenuWeapon counts from zero among the
    // same three, so 1 is CopSG and 3 is out of range.
    player.SelectNextWeapon(1);
    EXPECT_EQ(Held(), "CopSG") << "the rifle for sale is skipped";
    player.SelectNextWeapon(1);
    EXPECT_EQ(Held(), "Knife");
    player.SelectNextWeapon(1);
    EXPECT_EQ(Held(), "Pistol") << "past the last it wraps to the first";
    player.SelectNextWeapon(-1);
    EXPECT_EQ(Held(), "Knife");
    player.SelectMenuWeapon(1);
    EXPECT_EQ(Held(), "CopSG") << "the second button";
    player.SelectMenuWeapon(3);
    EXPECT_EQ(Held(), "CopSG") << "a position beyond the menu does nothing";
}

TEST_F(WeaponWidgetTest, TheJetpackGaugeShowsTheFuelWhileItLifts) {
    JetPack& jetPack = *rig.Player().myJetPack;
    const Image& gauge = *rig.Window().jetpackFuelIndicator;
    EXPECT_FALSE(gauge.GetGameObject().ActiveSelf());
    jetPack.fuelCount = 12.0f;
    jetPack.StartFlight();
    rig.Frames(1);
    EXPECT_TRUE(gauge.GetGameObject().ActiveSelf());
    // The gauge shows fuel as a share of a full tank of 20: 12 / 20 = 0.6, and 8 more fill it.
    // AddFuel and StopFlight must change the gauge at once, without another frame.
    EXPECT_FLOAT_EQ(gauge.FillAmount(), 0.6f);
    jetPack.AddFuel(8.0f);
    EXPECT_FLOAT_EQ(gauge.FillAmount(), 1.0f);
    jetPack.StopFlight();
    EXPECT_FALSE(gauge.GetGameObject().ActiveSelf());
}

} // namespace
} // namespace ruckus
