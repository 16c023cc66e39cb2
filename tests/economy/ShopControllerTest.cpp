/*
 * Works the shop inside a complete menu scene and checks three things after each step: what the
 * ShopController singleton holds, what is stored, and which scene objects are active. The first
 * fixture stays in the main menu and looks only at the turntable. The second seeds a profile,
 * opens the shop screen and clicks tabs, list entries and buttons by their scene paths, so a
 * renamed object fails here as well. The helpers run a frame or two after a click before a test
 * reads the outcome. The profile has to be written through the rig's callback, since the character
 * is already on the turntable when a test body starts.
 */
#include "economy/ShopController.h"

#include "character/CharacterAnimation.h"
#include "character/CharacterMotor.h"
#include "character/PlayerClothingManager.h"
#include "economy/LocalStore.h"
#include "economy/ShopItem.h"
#include "economy/StorageController.h"
#include "match/DataModel.h"
#include "menus/BaseScreen.h"
#include "menus/MenuRig.h"
#include "menus/ScreenManager.h"
#include "menus/ShopItemButton.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputState.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/Settings.h"
#include "platform/ui/Text.h"
#include "support/TempDir.h"
#include "weapons/BaseWeaponScript.h"
#include "weapons/PlayerWeaponManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ruckus {
namespace {

using test::MenuRig;

// The turntable of the shipped menu scene, with the shipped characters.
class ShopControllerTest : public ::testing::Test {
protected:
    // The selection is a constructor argument because the rig is built in the initializer list; a
    // test body would come too late to change it. The callback copies the string, so it does not
    // depend on the parameter still being there when the rig calls it.
    explicit ShopControllerTest(std::string selected = "Hen")
        : rig(data.Path(), [selected] {
              // A player of earlier runs, whose first-launch selection is done.
              Settings::SetInt("FirstLaunch", 0);
              // Stored inverted: 1 means the first launch is over, and
              // StorageController::IsFirstLaunch() then answers false. FirstLaunch above says the
              // same with 0.
              Settings::SetInt("IsFirstLaunch", 1);
              Settings::SetString("SelectedPlayer", selected);
          }) {}

    // Dereferences the singleton and its preview without a check, so it needs a menu that has put
    // up a character. The first test asserts both before it calls this.
    GameObject& Preview() const { return *ShopController::instance()->playerShopPreview; }
    static std::string ShopId(const GameObject& character) { return character.GetComponent<ShopItem>()->id; }
    // Declared before the rig, which takes its path: members are built in this order and destroyed
    // in reverse, so the directory outlives the rig.
    test::TempDir data;
    MenuRig rig;
};

TEST_F(ShopControllerTest, TheSelectedCharacterStandsStillOnTheTurntableWithItsBodyShown) {
    ASSERT_NE(ShopController::instance(), nullptr);
    ASSERT_TRUE(ShopController::instance()->playerShopPreview);
    GameObject& character = Preview();
    EXPECT_EQ(ShopId(character), "Hen");
    EXPECT_EQ(character.GetTransform().Parent(), ShopController::instance()->menuPlayerPivot.Get());
    // The motor has to be absent, not just switched off. The animation component stays but is
    // disabled, and an animator speed of 0 holds the pose.
    EXPECT_EQ(character.GetComponent<CharacterMotor>(), nullptr) << "nothing drives it";
    EXPECT_FALSE(character.GetComponent<CharacterAnimation>()->Enabled());
    EXPECT_FLOAT_EQ(character.GetComponentInChildren<Animator>()->speed, 0.0f);
    rig.Frames(2);
    // Each renderer of the character must be among the enabled ones; a single missing body part
    // fails with its name.
    const std::vector<MeshRenderer*>& drawn = MeshRenderer::Enabled();
    for (MeshRenderer* renderer : character.GetComponentsInChildren<MeshRenderer>()) {
        EXPECT_NE(std::ranges::find(drawn, renderer), drawn.end()) << renderer->Name() << " is drawn";
    }

    // The controls do not reach it.
    const Vector3 before = character.GetTransform().Position();
    // The key is never released, so it counts as held for all 30 frames. The position is then
    // compared exactly, without a tolerance, and the smallest drift fails.
    InputState::Current().KeyDown(KeyCode::W);
    rig.Frames(30);
    EXPECT_EQ(character.GetTransform().Position(), before);
}

TEST_F(ShopControllerTest, ASecondCallKeepsTheCharacterThere) {
    GameObject* first = &Preview();
    // The menu start has already placed a character, so this call must find it and leave it alone.
    // The same address shows that it was not replaced.
    ShopController::instance()->CreateMenuPlayer();
    EXPECT_EQ(&Preview(), first);
    // Catches a second character put on the pivot while playerShopPreview still points to the
    // first.
    EXPECT_EQ(ShopController::instance()->menuPlayerPivot->ChildCount(), 1);
}

class ShopControllerUnknownCharacterTest : public ShopControllerTest {
protected:
    // A fixture of its own, because the unknown name must be in the settings before the base class
    // builds the rig.
    ShopControllerUnknownCharacterTest() : ShopControllerTest("NoSuchChicken") {}
};

TEST_F(ShopControllerUnknownCharacterTest, AnUnknownSelectionShowsTheFirstCharacter) {
    // Compared with the front of the catalogue and not with a fixed name, so reordering the
    // characters does not break the test.
    EXPECT_EQ(ShopId(Preview()), ShopId(*DataModel::instance()->Players.front().Get()));
}

/// A returning player (level 1, the first launch done) with some coins opens the shop.
class ShopTest : public ::testing::Test {
protected:
    // The rig is an optional so that it can be built here, after the directory exists, and built
    // again by Restart(). The shop is open when a test body begins.
    explicit ShopTest(int coins = 25, int exp = 0) {
        rig.emplace(data.Path(), Profile(coins, exp));
        OpenShop();
    }

    /// The game quits and starts again on the same profile, back in the main menu.
    void Restart() {
        // Everything in the old scene ends here, so references a test took before a restart must
        // be fetched again.
        rig.reset();
        // No profile callback this time: the new run has to live on what the former one stored.
        // Passing Profile() again would put back the coins and experience and hide a lost save.
        rig.emplace(data.Path());
    }

    // Returns the writer of the settings, not the settings themselves; the numbers are copied into
    // it because the rig calls it later. With exp 0 the player is at level 1.
    static std::function<void()> Profile(int coins, int exp) {
        return [coins, exp] {
            Settings::SetInt("FirstLaunch", 0);
            Settings::SetInt("IsFirstLaunch", 1);
            Settings::SetString("SelectedPlayer", "Rooster");
            Settings::SetInt("Currency", coins);
            Settings::SetInt("PlayerExp", exp);
        };
    }

    void OpenShop() {
        rig->Screens().ShowScreen(*rig->Screens().shopScreen);
        rig->Frames(2);
    }
    static GameObject& Preview() { return *ShopController::instance()->playerShopPreview; }
    static ShopController& Shop() { return *ShopController::instance(); }
    GameObject& InShop(const std::string& path) const { return rig->Find("MenuCanvas/ShopScreen/" + path); }
    // The name is the object's name without its prefix: "Hats" clicks Tabs/TabHats.
    void Tab(const std::string& name) {
        rig->Click(InShop("Tabs/Tab" + name));
        rig->Frames(2);
    }
    /// Clicks the list's entry of that shop id; false when the open category does not list it.
    bool Pick(const std::string& id) {
        // Relies on tempList and shopItemButtons running in parallel: the button at index i
        // belongs to the item at index i. If the two were filled in different orders, the wrong
        // item would be clicked.
        for (size_t i = 0; i < Shop().tempList.size(); ++i) {
            if (Shop().tempList[i]->id == id) {
                rig->Click(Shop().shopItemButtons[i]->GetGameObject());
                rig->Frames(1);
                return true;
            }
        }
        return false;
    }
    // Reads the controller's list of the open category, in its order, so comparisons with a vector
    // check the order too.
    std::vector<std::string> Listed() const {
        std::vector<std::string> ids;
        for (const Ref<ShopItem>& item : Shop().tempList) {
            ids.push_back(item->id);
        }
        return ids;
    }
    // Also false when a parent is hidden, so a button inside a closed panel counts as not shown.
    bool Shown(const std::string& path) const { return InShop(path).ActiveInHierarchy(); }
    // Gives an empty string both for a character without a hat and for one without a clothing
    // manager.
    static std::string WornHat(const GameObject& character) {
        const auto* clothing = character.GetComponent<PlayerClothingManager>();
        return clothing != nullptr && clothing->lastHat ? clothing->lastHat->id : "";
    }
    void Buy() {
        rig->Click(InShop("ItemPanel/BuyButton"));
        rig->Frames(1);
    }

    test::TempDir data;
    std::optional<MenuRig> rig;
};

TEST_F(ShopTest, TooFewCoinsChangeNothingAndSaySoEnoughBuyWearAndKeepTheItem) {
    Tab("Hats");
    // At 40 coins the helmet is out of reach of the default 25, so it can be tried on but not
    // bought.
    ASSERT_TRUE(Pick("VikingHelmet"));
    EXPECT_EQ(WornHat(Preview()), "VikingHelmet") << "tried on at once";
    ASSERT_TRUE(Shown("ItemPanel/BuyButton"));
    EXPECT_FALSE(Shown("ItemPanel/ApplyButton"));
    Buy();
    EXPECT_TRUE(Shown("NotEnoughMoneyPanel")) << "40 coins wanted, 25 there";
    EXPECT_EQ(LocalStore::currencyBalance(), 25);
    // The refused purchase must leave no trace: the balance is still 25 and the item is not owned.
    EXPECT_FALSE(Shop().lastSelectedShopItem->IsBought());
    rig->Click(InShop("NotEnoughMoneyPanel/Board/OkButton"));
    EXPECT_FALSE(Shown("NotEnoughMoneyPanel"));

    ASSERT_TRUE(Pick("TopHat"));
    // The price comes from the item and the rest is worked out before buying, so a new price does
    // not break the test as long as it stays within 25 coins. The assertion below reports when it
    // no longer does.
    const int left = 25 - Shop().lastSelectedShopItem->price;
    ASSERT_GE(left, 0);
    Buy();
    EXPECT_TRUE(Shop().lastSelectedShopItem->IsBought());
    EXPECT_EQ(LocalStore::currencyBalance(), left);
    EXPECT_EQ(InShop("Header/BalanceBox/Balance").GetComponent<Text>()->text, std::to_string(left));
    EXPECT_EQ(StorageController::SelectedHat(), "TopHat") << "a purchase is applied";
    // The profile starts with 0 experience, so the total after one purchase equals what this item
    // gives.
    EXPECT_EQ(DataModel::PlayerExp(), Shop().lastSelectedShopItem->experience);
    EXPECT_FALSE(Shown("ItemPanel/BuyButton"));
    EXPECT_TRUE(Shown("ItemPanel/ApplyButton"));
    // The apply button stays visible for the applied item and only its caption changes, from
    // "Apply" to "Applied".
    EXPECT_EQ(InShop("ItemPanel/ApplyButton").GetComponent<Text>()->text, "Applied");

    // Back in the main menu the character wears it.
    rig->Screens().HideScreen(*rig->Screens().shopScreen);
    rig->Frames(2);
    EXPECT_EQ(WornHat(Preview()), "TopHat");
}

TEST_F(ShopTest, ATriedOnItemThatIsNotAppliedGoesWhenTheShopCloses) {
    Tab("Hats");
    // Pick() only tries the hat on; nothing is bought or applied. Closing the shop must therefore
    // bring back the stored outfit, which has no hat in this profile.
    ASSERT_TRUE(Pick("CowboyHat"));
    rig->Screens().HideScreen(*rig->Screens().shopScreen);
    rig->Frames(2);
    EXPECT_EQ(WornHat(Preview()), "");
    EXPECT_EQ(StorageController::SelectedHat(), "");
}

class ShopRichTest : public ShopTest {
protected:
    // With 1000 coins, a refusal in these tests cannot come from a lack of money.
    ShopRichTest() : ShopTest(1000) {}
};

TEST_F(ShopRichTest, AnItemAboveThePlayersLevelShowsItsLockAndCannotBeBought) {
    Tab("Hats");
    ASSERT_TRUE(Pick("Crown"));
    const ShopItem& crown = *Shop().lastSelectedShopItem;
    // These two assertions pin the starting point, level 2 wanted and level 1 reached; without
    // them the lock checks could pass or fail for another reason.
    ASSERT_EQ(crown.openingLevel, 2);
    ASSERT_EQ(DataModel::PlayerLevelIndex(), 1);
    EXPECT_TRUE(crown.IsLocked());
    EXPECT_FALSE(Shown("ItemPanel/BuyButton"));
    EXPECT_FALSE(Shown("ItemPanel/ApplyButton"));
    // The button is hidden, so its handler is called directly: the refusal must come from the
    // handler too and not rest on the button being out of sight.
    Shop().OmBuyBtnClick();
    EXPECT_FALSE(crown.IsBought());
    EXPECT_EQ(LocalStore::currencyBalance(), 1000);

    // The lock marks exactly the items above the player's level.
    for (size_t i = 0; i < Shop().tempList.size(); ++i) {
        const ShopItem& item = *Shop().tempList[i];
        // The player is at level 1, so an item opening at 1 shows no lock and one opening at 2
        // does. ActiveSelf() reads the image's own flag, whatever its parents are.
        EXPECT_EQ(Shop().shopItemButtons[i]->lockImg->ActiveSelf(), item.openingLevel > 1) << item.id;
    }
    // Of exactly the player's level, it can be bought.
    ASSERT_TRUE(Pick("CowboyHat"));
    EXPECT_TRUE(Shown("ItemPanel/BuyButton"));
}

TEST_F(ShopRichTest, AFreeItemAppliesAtOnceAndAnAppliedItemStaysAppliedAfterARestart) {
    Tab("Hats");
    ASSERT_TRUE(Pick("Cap"));
    // A free item counts as bought from the start, so it offers the apply button and never the buy
    // button.
    EXPECT_FALSE(Shown("ItemPanel/BuyButton"));
    ASSERT_TRUE(Shown("ItemPanel/ApplyButton"));
    EXPECT_EQ(InShop("ItemPanel/ApplyButton").GetComponent<Text>()->text, "Apply");
    rig->Click(InShop("ItemPanel/ApplyButton"));
    EXPECT_EQ(StorageController::SelectedHat(), "Cap");
    EXPECT_EQ(LocalStore::currencyBalance(), 1000);
    Tab("Eyes");
    ASSERT_TRUE(Pick("GooglyEyes"));
    Buy();
    ASSERT_EQ(StorageController::SelectedEyes(), "GooglyEyes");
    Tab("WeaponsCat1");
    ASSERT_TRUE(Pick("3S"));
    Buy();

    Restart();
    // Fetched after the restart, since the character of the former rig is gone.
    GameObject& character = *ShopController::instance()->playerShopPreview;
    EXPECT_EQ(WornHat(character), "Cap");
    EXPECT_EQ(character.GetComponent<PlayerClothingManager>()->lastEyes->id, "GooglyEyes");
    EXPECT_EQ(character.GetComponent<PlayerWeaponManager>()->CurrentWeapon->gunId(), "3S");
    // The eyes and the gun cost 55 together and the free cap nothing, so 945 must remain after the
    // restart.
    EXPECT_EQ(LocalStore::currencyBalance(), 1000 - 15 - 40);
}

TEST_F(ShopRichTest, EachCategoryListsItsOwnItemsInTheCataloguesOrder) {
    Tab("WeaponsCat1");
    // The first weapon category is filled from the guns of the character on the turntable, the
    // second from the whole catalogue. The expected lists are therefore built from different
    // sources, each in the order of its source.
    const auto* loadout = Preview().GetComponent<PlayerWeaponManager>();
    std::vector<std::string> own;
    for (BaseWeaponScript* gun : loadout->AllPlayerGuns()) {
        if (gun->weaponMenuCategory == WeaponMenuCategory::Cat1) {
            own.push_back(gun->gunId());
        }
    }
    EXPECT_EQ(Listed(), own) << "the turntable character's own first-category guns";
    EXPECT_TRUE(Shown("GunProps"));
    Tab("WeaponsCat2");
    std::vector<std::string> heavy;
    for (const TemplateRef& weapon : DataModel::instance()->Weapons) {
        if (weapon.Get()->GetComponent<BaseWeaponScript>()->weaponMenuCategory == WeaponMenuCategory::Cat2) {
            heavy.push_back(weapon.Get()->GetComponent<ShopItem>()->id);
        }
    }
    EXPECT_EQ(Listed(), heavy) << "every second-category weapon of the catalogue";
    Tab("Players");
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Rooster", "Hen", "Ninja"}));
    Tab("Hats");
    EXPECT_EQ(Listed().front(), "Cap");
    EXPECT_FALSE(Shown("GunProps"));
    Tab("Bodyguards");
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Bouncer", "SantaGirl"}));
}

TEST_F(ShopRichTest, AVehicleCategoryShowsItsFirstItemOnTheStandInPlaceOfTheCharacter) {
    Tab("Vehicles");
    ASSERT_EQ(Listed(), (std::vector<std::string>{"Jeep", "Moto", "PropCar"}));
    ASSERT_TRUE(Shop().shopCarHolder);
    EXPECT_EQ(Shop().lastSelectedShopItem->id, "Jeep") << "clicked at once";
    // The holder hangs on the car pivot, apart from the pivot of the character, which is switched
    // off but not destroyed.
    EXPECT_EQ(Shop().shopCarHolder->GetTransform().Parent(), Shop().shopCarPivot.Get());
    EXPECT_FALSE(Preview().ActiveSelf());
    EXPECT_TRUE(Shown("ItemPanel/ApplyButton")) << "the jeep is free";
    ASSERT_TRUE(Shop().carsCamera);
    EXPECT_TRUE(Shop().carsCamera->ActiveInHierarchy()) << "the vehicle stands on its wide stage";

    // Nothing of it drives or falls while it stands there.
    const Vector3 before = Shop().shopCarHolder->GetTransform().LocalPosition();
    rig->Frames(60);
    EXPECT_LT((Shop().shopCarHolder->GetTransform().LocalPosition() - before).Magnitude(), 1e-4f);

    Tab("Bodyguards");
    // Leaving the category must destroy the vehicle, not just hide it, and switch the same
    // character on again.
    EXPECT_FALSE(Shop().shopCarHolder);
    EXPECT_FALSE(Shop().carsCamera->ActiveInHierarchy());
    EXPECT_TRUE(Preview().ActiveSelf());
    ASSERT_TRUE(Pick("SantaGirl"));
    ASSERT_TRUE(Shop().guardHolder);
    EXPECT_TRUE(Preview().ActiveSelf()) << "a bodyguard stands beside the character";
    rig->Screens().HideScreen(*rig->Screens().shopScreen);
    rig->Frames(1);
    EXPECT_FALSE(Shop().guardHolder);
}

TEST_F(ShopRichTest, TheGunPanelPicturesExactlyTheGunShown) {
    // Collects the names of the preview pictures in view; each is named after its gun's id, so the
    // result can be compared with the picked id directly.
    const auto pictured = [this] {
        std::vector<std::string> shown;
        const Transform& previews = InShop("GunProps/GunPreviews").GetTransform();
        for (int i = 0; i < previews.ChildCount(); ++i) {
            if (previews.GetChild(i)->GetGameObject().ActiveInHierarchy()) {
                shown.push_back(previews.GetChild(i)->GetGameObject().Name());
            }
        }
        return shown;
    };
    for (const std::string tab : {"WeaponsCat1", "WeaponsCat2"}) {
        Tab(tab);
        ASSERT_GE(Listed().size(), 2u) << tab;
        // The last gun comes before the first, so the picture has to change between the two picks;
        // the size check above makes sure that they are separate entries. The names are copied
        // into the list, as Listed() returns a temporary.
        for (const std::string& gun : {Listed().back(), Listed().front()}) {
            ASSERT_TRUE(Pick(gun));
            EXPECT_EQ(pictured(), std::vector<std::string>{gun}) << tab;
        }
    }
    Tab("Hats");
    EXPECT_TRUE(pictured().empty()) << "the panel goes with the guns";
}

TEST_F(ShopRichTest, AGunAppliedForAnotherCharacterOnTheTurntableIsStoredForThatCharacter) {
    Tab("Players");
    // The profile's character is Rooster. From here Hen stands on the turntable, and the gun
    // bought next has to go to her.
    ASSERT_TRUE(Pick("Hen"));
    Buy();
    Tab("WeaponsCat1");
    ASSERT_TRUE(Pick("3S"));
    Buy();
    const StorageController& storage = *StorageController::instance();
    EXPECT_EQ(storage.GetPlayerSelectedGun("Hen"), "3S");
    // Guns are stored per character, under keys such as Hen_gun. A single shared key would give
    // Rooster the gun as well and fail here.
    EXPECT_NE(storage.GetPlayerSelectedGun("Rooster"), "3S");
}

} // namespace
} // namespace ruckus
