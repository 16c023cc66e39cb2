/*
 * Checks the clothing component alone, on a character assembled in code without a network or
 * content files. The fixture builds containers with hidden items and hands them to the component;
 * the tests then wear items by id and look at which objects are active and which item each slot
 * remembers. Hiding the head and the whole body is checked on the same model.
 */
#include "character/PlayerClothingManager.h"

#include "economy/BootsShopItem.h"
#include "economy/ShopItem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruckus {
namespace {

/// A character with two hats and a pair of boots below its containers, all hidden, and a body
/// of two parts beside its head.
class PlayerClothingManagerTest : public ::testing::Test {
protected:
    PlayerClothingManagerTest() {
        GameObject& hats = Child(character, "Hats");
        GameObject& torso = Child(model, "Torso");
        GameObject& headRoot = Child(model, "HeadRoot");
        GameObject& head = Child(headRoot, "HeadContainer");
        // The hats move below the head container, so they belong to the part that HideHead
        // switches off.
        hats.GetTransform().SetParent(&head.GetTransform());
        Child(model, "Legs");
        cap = &Item<ShopItem>(hats, "Cap");
        topHat = &Item<ShopItem>(hats, "TopHat");
        GameObject& shoes = Child(character, "Shoes");
        boots = &Item<BootsShopItem>(shoes, "Boots");
        rightBoot = &Child(character, "RightBoot");
        rightBoot->SetActive(false);
        // The right boot is a separate object outside the shoes container; only this reference
        // lets the item reach it.
        boots->rightShoe = Ref<GameObject>(*rightBoot);
        // Only hats and shoes get a container. The eyes slot is left without one on purpose of the
        // tests that expect it to wear and list nothing.
        clothing.hatsContainer = Ref<Transform>(hats.GetTransform());
        clothing.shoesContainer = Ref<Transform>(shoes.GetTransform());
        clothing.HeadContainer = Ref<GameObject>(head);
        body = {&torso, &headRoot};
    }

    static GameObject& Child(GameObject& parent, const std::string& name) {
        GameObject& child = GameObject::Create(name);
        child.GetTransform().SetParent(&parent.GetTransform());
        return child;
    }
    // Uses the id as both object name and shop id, and hides the object before the component is
    // added, so a test that sees it active knows that wearing it did so.
    template <class T>
    static T& Item(GameObject& container, const std::string& id) {
        GameObject& object = Child(container, id);
        object.SetActive(false);
        T& item = object.AddComponent<T>();
        item.id = id;
        return item;
    }
    static bool Shown(const ShopItem* item) { return item->GetGameObject().ActiveSelf(); }

    // Must stay the first member: the objects below are created by member initialisers and need a
    // running engine. The same order puts character before model and clothing.
    Engine engine{{.name = "clothing-test"}};
    GameObject& character = GameObject::Create("Character");
    GameObject& model = Child(character, "Model");
    PlayerClothingManager& clothing = character.AddComponent<PlayerClothingManager>();
    ShopItem* cap = nullptr;
    ShopItem* topHat = nullptr;
    BootsShopItem* boots = nullptr;
    GameObject* rightBoot = nullptr;
    std::vector<GameObject*> body;
};

TEST_F(PlayerClothingManagerTest, WearingAHatShowsItAndASecondHatHidesTheFirst) {
    clothing.WearHat("Cap");
    EXPECT_TRUE(Shown(cap));
    EXPECT_EQ(clothing.lastHat.Get(), cap);
    clothing.WearHat("TopHat");
    EXPECT_FALSE(Shown(cap));
    EXPECT_TRUE(Shown(topHat));
    EXPECT_EQ(clothing.lastHat.Get(), topHat);
}

TEST_F(PlayerClothingManagerTest, AnIdTheSlotDoesNotCarryLeavesTheCurrentItemOn) {
    clothing.WearHat("Cap");
    // One id is unknown, one is empty, and Boots does exist on this character but under the shoes
    // container, so the lookup has to stay within its own slot.
    for (const std::string id : {"NoSuchHat", "", "Boots"}) {
        clothing.WearHat(id);
        EXPECT_TRUE(Shown(cap)) << id;
        EXPECT_EQ(clothing.lastHat.Get(), cap) << id;
    }
    clothing.WearEyes("Cap");
    EXPECT_FALSE(clothing.lastEyes) << "a slot without a container wears nothing";
}

TEST_F(PlayerClothingManagerTest, ShoesShowAndHideBothFeet) {
    clothing.WearShoes("Boots");
    EXPECT_TRUE(Shown(boots));
    EXPECT_TRUE(rightBoot->ActiveSelf());
    // Hiding goes through the item itself, which shows that the right foot follows the item and
    // not just WearShoes.
    boots->Show(false);
    EXPECT_FALSE(rightBoot->ActiveSelf());
}

TEST_F(PlayerClothingManagerTest, TheListsHoldEveryItemBelowTheirContainerHiddenOnesIncluded) {
    // The comparison includes order: items come in the order in which they were added to the
    // container.
    EXPECT_EQ(clothing.AllHats(), (std::vector<ShopItem*>{cap, topHat}));
    EXPECT_EQ(clothing.AllShoes(), (std::vector<ShopItem*>{boots}));
    EXPECT_TRUE(clothing.AllEyes().empty());
}

TEST_F(PlayerClothingManagerTest, TheHeadAndTheBodyHideAndShowAgain) {
    clothing.HideAll(true);
    for (const GameObject* part : body) {
        EXPECT_FALSE(part->ActiveSelf()) << part->Name();
    }
    // Showing again must restore each part, so a HideAll that worked in one direction only would
    // fail here.
    clothing.HideAll(false);
    for (const GameObject* part : body) {
        EXPECT_TRUE(part->ActiveSelf()) << part->Name();
    }
    clothing.HideHead();
    EXPECT_FALSE(clothing.HeadContainer->ActiveSelf());
}

} // namespace
} // namespace ruckus
