/*
 * Checks how one client of a team fight shows another client's player: the name, place and health
 * line of the plate, and when it hides or goes away. The fixture starts two networked clients and
 * waits until Anna's HUDManager holds a plate for Boris. The tests then move Anna's camera, put up
 * a wall, hurt Boris or seat him in a car, and read the plate on Anna's side. Code that touches a
 * client's world runs inside match.At for that client, and the match has to be stepped before the
 * effect of a change is read.
 */
#include "hud/HUDManager.h"

#include "character/CharacterMotor.h"
#include "hud/PlayerUIHUD.h"
#include "match/OnlineMatch.h"
#include "platform/content/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/net/NetView.h"
#include "platform/net/Network.h"
#include "platform/net/RoomClient.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "vehicles/Vehicle.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace ruckus {
namespace {

using test::OnlineMatch;

constexpr int kPlayerLayer = 8;

/// Two real clients of a room server in a team fight, Anna in team A and Boris in team B; Anna's
/// map has the name plates and a camera of its own, which the tests place.
class NamePlatesOnline : public ::testing::Test {
protected:
    // The HUD object is inactive while its component is added and both templates are set, so
    // HUDManager first becomes active with the prefabs it needs. Switching it on earlier would
    // start it without them.
    static void AddPlates() {
        GameObject& hud = GameObject::Create("WorldHUD");
        hud.SetActive(false);
        hud.AddComponent<RectTransform>();
        HUDManager& plates = hud.AddComponent<HUDManager>();
        plates.hudPrefab = TemplateRef("UI/PlayerUIHUD");
        plates.textDmgPrefab = TemplateRef("UI/DamageText");
        hud.SetActive(true);
        GameObject& eye = GameObject::Create("Camera");
        eye.SetTag("MainCamera");
        eye.AddComponent<Camera>();
    }

    void SetUp() override {
        // The view id is the same on both clients, so Boris's own id also finds his copy, and his
        // plate, on Anna's side.
        borisId = boris.LocalViewId();
        match.At(anna, [&] {
            // As the character templates do: characters never hide each other's plates.
            anna.Local().GetGameObject().SetLayer(kPlayerLayer);
            anna.CopyOf(borisId)->GetGameObject().SetLayer(kPlayerLayer);
        });
        // The plate appears some steps after the match starts. The tests use Plate() without a
        // null check, so a plate that never comes has to stop the test here; a fatal failure in
        // SetUp skips the test body.
        ASSERT_TRUE(match.StepUntil([&] { return Plate() != nullptr; }));
    }

    /// Anna's plate of Boris.
    PlayerUIHUD* Plate() const {
        // Searched afresh on each call rather than kept, since the plate can be destroyed during a
        // test. Empty references in the list are passed over, and null means that Anna has no
        // plate with Boris's view id.
        PlayerUIHUD* plate = nullptr;
        match.At(anna, [&] {
            for (const Ref<PlayerUIHUD>& each : HUDManager::instance()->huds) {
                if (each && each->id == borisId) {
                    plate = each.Get();
                }
            }
        });
        return plate;
    }
    // Needs an existing plate. It tells a hidden plate from a visible one, while a plate that is
    // gone has to be checked with Plate().
    bool Shown() const { return Plate()->GetGameObject().ActiveSelf(); }
    // The position of Anna's copy of Boris, not of Boris on his own client, because her camera and
    // her plates work with the copy.
    Vector3 BorisSeenByAnna() const {
        Vector3 at;
        match.At(anna, [&] { at = anna.CopyOf(borisId)->GetTransform().Position(); });
        return at;
    }
    /// Anna's camera at offset from Boris, looking at him (or away).
    void Look(Vector3 offset, bool away = false) {
        // This local vector hides the fixture member of the same name for the rest of the method.
        const Vector3 boris = BorisSeenByAnna();
        match.At(anna, [&] {
            Transform& eye = Camera::Main()->GetTransform();
            eye.SetPosition(boris + offset);
            // The camera stands at Boris plus offset, so the negated offset points back at him:
            // from {0, 1, -10} the view runs along {0, -1, 10}. With away set it looks along the
            // offset itself and he is behind it.
            eye.SetForward(away ? offset : Vector3{} - offset);
        });
        // Gives the plates a few steps to react to the new view before a test reads them.
        match.Steps(3);
    }
    /// A wall on the map's default layer halfway between Anna's camera and Boris.
    void Wall(Vector3 at) {
        match.At(anna, [&] {
            GameObject& wall = GameObject::Create("Wall");
            wall.GetTransform().SetPosition(at);
            wall.AddComponent<BoxCollider>().SetSize({6.0f, 6.0f, 0.5f});
        });
        match.Steps(3);
    }

    // Must stay declared before anna and boris, which are references into its players and are
    // initialised from it in declaration order.
    OnlineMatch match{GameMode::TeamFight,
                      {"anna", "boris"},
                      {TeamID::TeamA, TeamID::TeamB},
                      test::MapSetUp{.addToMap = AddPlates,
                                     .profileNames = {"Anna", "Boris"},
                                     .contentDir = std::filesystem::path(RUCKUS_SOURCE_DIR) / "content"}};
    const OnlineMatch::Player& anna = match.players[0];
    const OnlineMatch::Player& boris = match.players[1];
    int borisId = 0;
};

TEST_F(NamePlatesOnline, APlateShowsTheNameOverTheCharacterInSight) {
    Look({0.0f, 1.0f, -10.0f});
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Plate()->playerName->text, "Boris");
    const Vector2 at = Plate()->rectTransform->anchoredPosition;
    EXPECT_NEAR(at.x, 640.0f, 40.0f) << "over him, in the middle of the view";
    EXPECT_LT(at.y, 360.0f) << "he stands below the camera";
    EXPECT_EQ(Plate()->hpLine->FillAmount(), 1.0f);
}

TEST_F(NamePlatesOnline, APlateHidesBehindAWallAndShowsAgainWhenTheWallIsPassed) {
    Look({0.0f, 1.0f, -10.0f});
    ASSERT_TRUE(Shown());
    // The wall is 6 wide and 0.5 thick, so 5 in front of Boris it cuts the view from 10 away. A
    // camera 4 away stands on his side of it, and one 10 to the side looks along z = 0, clear of
    // it.
    Wall(BorisSeenByAnna() + Vector3{0.0f, 1.0f, -5.0f});
    EXPECT_FALSE(Shown()) << "a wall between the camera and Boris";
    Look({0.0f, 1.0f, -4.0f});
    EXPECT_TRUE(Shown()) << "the camera came round the wall";
    Look({10.0f, 1.0f, 0.0f});
    EXPECT_TRUE(Shown()) << "seen from the side the wall is out of the way";
}

TEST_F(NamePlatesOnline, APlateHidesBeyondRangeAndGoesOffScreenBehindTheCamera) {
    Look({0.0f, 1.0f, -70.0f});
    EXPECT_FALSE(Shown()) << "farther than the plates reach";
    Look({0.0f, 1.0f, -10.0f}, true);
    EXPECT_TRUE(Shown()) << "behind the camera the plate is moved, not hidden";
    EXPECT_EQ(Plate()->rectTransform->anchoredPosition.x, HUDManager::OffScreen.x);
    EXPECT_EQ(Plate()->rectTransform->anchoredPosition.y, HUDManager::OffScreen.y);
}

TEST_F(NamePlatesOnline, APlateFollowsHealthHidesWhileDeadAndGoesWithThePlayer) {
    Look({0.0f, 1.0f, -10.0f});
    // The damage is done on Boris's client while the bar is read on Anna's, so the new health has
    // to cross the network before the wait ends.
    match.At(boris, [&] { boris.Local().ApplyDamage(35.0f, -1); });
    ASSERT_TRUE(match.StepUntil([&] { return Plate()->hpLine->FillAmount() < 1.0f; }));
    EXPECT_NEAR(Plate()->hpLine->FillAmount(), 0.5f, 0.01f);
    match.At(boris, [&] { boris.Local().ApplyDamage(100.0f, -1); });
    EXPECT_TRUE(match.StepUntil([&] { return !Shown(); })) << "hidden while dead";
    match.At(boris, [] { Network::Client().LeaveRoom(); });
    EXPECT_TRUE(match.StepUntil([&] { return Plate() == nullptr; }));
}

TEST_F(NamePlatesOnline, ADriversCarCarriesItsNameWhileItDrivesOnTheOtherClients) {
    constexpr int kCarView = 50;
    for (const OnlineMatch::Player* player : {&anna, &boris}) {
        match.At(*player, [&] {
            GameObject& parking = GameObject::Create("Parking");
            // The car is created under an inactive parent, so its view id and position are set
            // before it becomes active.
            parking.SetActive(false);
            GameObject& car = Object::Instantiate(*Resources::Load("Vehicles/Jeep"), &parking.GetTransform());
            // Both clients give their own car the same id by hand, which makes the two cars one
            // networked object.
            car.GetComponent<NetView>()->viewId = kCarView;
            car.GetTransform().SetPosition({20.0f, 0.0f, 20.0f});
            parking.SetActive(true);
        });
    }
    match.Steps(10);
    // Like Plate(), but looks for the plate that carries the car's view id; null while the car has
    // none.
    const auto carPlate = [&] {
        const PlayerUIHUD* found = nullptr;
        match.At(anna, [&] {
            for (const Ref<PlayerUIHUD>& each : HUDManager::instance()->huds) {
                found = each && each->id == kCarView ? each.Get() : found;
            }
        });
        return found;
    };
    match.At(boris, [&] { boris.Local().OnEnterCar(*Vehicle::Find(kCarView)); });
    ASSERT_TRUE(match.StepUntil([&] { return carPlate() != nullptr; }));
    EXPECT_EQ(carPlate()->playerName->text, "Boris");
    // The line's parent object is the one switched off, so the check looks there and not at the
    // line itself.
    EXPECT_FALSE(carPlate()->hpLine->GetTransform().Parent()->GetGameObject().ActiveSelf())
        << "no health line";
    match.At(boris, [&] { EXPECT_TRUE(boris.Local().isInCar); });
    // The car's plate names the driver: Boris's own plate keeps out of its way.
    Look({0.0f, 1.0f, -8.0f});
    EXPECT_FALSE(Shown());
    match.At(boris, [&] { boris.Local().OnLeaveCar(*Vehicle::Find(kCarView)); });
    EXPECT_TRUE(match.StepUntil([&] { return carPlate() == nullptr; }));
    Look({0.0f, 1.0f, -8.0f});
    EXPECT_TRUE(Shown()) << "on foot again";
}

} // namespace
} // namespace ruckus
