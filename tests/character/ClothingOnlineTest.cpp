/*
 * Plays matches through a local room server and checks that the clothing chosen in one client's
 * profile shows on the copies of that character held by the clients. The outfits list serves as
 * both input and expectation: Dress writes an entry into a client's storage, Worn reads the slots
 * back from a copy, and ExpectEveryCopyDressed compares the two for each owner and viewer. Both
 * tests dress a profile before its client joins, then step the rig until the copies exist.
 */
#include "character/MatchRig.h"

#include "character/PlayerClothingManager.h"
#include "economy/ShopItem.h"
#include "economy/StorageController.h"

#include <gtest/gtest.h>

#include <string>

namespace ruckus {
namespace {

using test::MatchRig;

/// What a player chose to wear, as the profile stores it.
struct Outfit {
    std::string hat;
    std::string eyes;
    std::string smile;
    std::string shoes;
};

/// Players on clients of their own, each dressed from its own profile.
class ClothingOnline : public ::testing::Test {
protected:
    void Dress(const MatchRig::Client& client, const Outfit& outfit) const {
        client.Do([&outfit] {
            StorageController::SetSelectedHat(outfit.hat);
            StorageController::SetSelectedEyes(outfit.eyes);
            StorageController::SetSelectedSmile(outfit.smile);
            StorageController::SetSelectedShoes(outfit.shoes);
        });
    }

    /// The shop id shown in each slot of a copy; empty for a bare slot.
    static Outfit Worn(const CharacterMotor& copy) {
        const auto* clothing = copy.GetComponent<PlayerClothingManager>();
        const auto id = [](const Ref<ShopItem>& item) {
            // A remembered item whose object is inactive counts as a bare slot, so a hat that is
            // set but not shown fails the comparison.
            return item && item->GetGameObject().ActiveSelf() ? item->id : std::string();
        };
        return {id(clothing->lastHat), id(clothing->lastEyes), id(clothing->lastBeak),
                id(clothing->lastShoes)};
    }

    /// Every copy of each player's character, on every client, wears what that player chose.
    void ExpectEveryCopyDressed() const {
        for (const auto& [owner, outfit] : outfits) {
            for (const auto& viewer : rig.Clients()) {
                SCOPED_TRACE(viewer->name + " sees " + owner->name);
                const CharacterMotor* copy = viewer->Copy(owner->Ours()->ViewId());
                // The assert leaves only this helper and skips the pairs still to come; the trace
                // above names the pair that failed.
                ASSERT_NE(copy, nullptr);
                const Outfit worn = Worn(*copy);
                EXPECT_EQ(worn.hat, outfit.hat);
                EXPECT_EQ(worn.eyes, outfit.eyes);
                EXPECT_EQ(worn.smile, outfit.smile);
                EXPECT_EQ(worn.shoes, outfit.shoes);
            }
        }
    }

    MatchRig rig;
    // The rig keeps its clients on the heap, so these references stay valid when a later AddClient
    // grows the list. They must be declared after rig, which they are initialised from.
    MatchRig::Client& first = rig.AddClient("first");
    MatchRig::Client& second = rig.AddClient("second");
    std::vector<std::pair<const MatchRig::Client*, Outfit>> outfits{
        {&first, {"TopHat", "Sunglasses", "", "Boots"}},
        {&second, {"Cap", "", "Moustache", ""}},
    };
};

TEST_F(ClothingOnline, EveryCopyWearsWhatItsOwnerChoseALateJoinerIncluded) {
    for (const auto& [client, outfit] : outfits) {
        Dress(*client, outfit);
    }
    for (MatchRig::Client* client : {&first, &second}) {
        ASSERT_TRUE(rig.QuickPlay(*client, GameMode::PvPsandbox)) << client->name;
    }
    ASSERT_TRUE(rig.UntilAllSeeAll());
    // The first two play on before the third client exists, so the late joiner enters a match
    // already under way.
    rig.StepSeconds(2.0);
    MatchRig::Client& third = rig.AddClient("third");
    Dress(third, {"NoSuchHat", "Sunglasses", "Moustache", "Boots"});
    // An unknown hat from a peer leaves the slot bare.
    outfits.emplace_back(&third, Outfit{"", "Sunglasses", "Moustache", "Boots"});
    ASSERT_TRUE(rig.QuickPlay(third, GameMode::PvPsandbox));
    ASSERT_TRUE(rig.UntilAllSeeAll());
    // UntilAllSeeAll proves only that the copies exist, not what they wear, so this leaves time
    // for the clothing to arrive.
    rig.StepSeconds(0.3);
    ExpectEveryCopyDressed();
}

TEST_F(ClothingOnline, ABootShowsOnBothFeetOfEveryCopy) {
    Dress(first, outfits.front().second);
    ASSERT_TRUE(rig.QuickPlay(first, GameMode::PvPsandbox));
    ASSERT_TRUE(rig.QuickPlay(second, GameMode::PvPsandbox));
    ASSERT_TRUE(rig.UntilAllSeeAll());
    rig.StepSeconds(0.3);
    const CharacterMotor* copy = second.Copy(first.Ours()->ViewId());
    ASSERT_NE(copy, nullptr);
    // The right boot hangs outside the Shoes container, so an active Boots item would not prove
    // that this foot shows.
    const Transform* right = copy->GetTransform().Find("RightShoes/BootsRight");
    ASSERT_NE(right, nullptr);
    EXPECT_TRUE(right->GetGameObject().ActiveSelf());
}

} // namespace
} // namespace ruckus
