/*
 * Plays the online sandbox with several clients in one room and checks that creating, holding,
 * throwing, using and removing objects agrees between them. Work on a client's objects mostly goes
 * through its Do, and objects are passed around as view ids, because an id names the same object
 * on each client while the copies differ. A change made on one client reaches the others as the
 * rig is stepped, so tests step until a condition holds, or for a fixed time to show that nothing
 * happened. Refusals show in the result of CreateItem and, for some, in the message line.
 */
#include "character/MatchRig.h"

#include "actors/InvZombie.h"
#include "match/GameMessageLogger.h"
#include "modes/ArenaScript.h"
#include "platform/content/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/net/NetView.h"
#include "platform/net/Network.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectUtil.h"
#include "platform/ui/Text.h"
#include "sandbox/FunctionalDoor.h"
#include "sandbox/InventoryObject.h"
#include "sandbox/PlayerInventaryManager.h"
#include "vehicles/Vehicle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace ruckus {
namespace {

using test::MatchRig;
using Result = PlayerInventaryManager::CreateResult;

/// Players of one sandbox room, with the catalogue's objects in their content and a door in
/// their map.
class SandboxOnline : public ::testing::Test {
protected:
    // Fills the rig's content and sets the map hook before anyone plays, then lets the master join
    // ahead of the guest, so that it becomes the room's master client.
    void SetUp() override {
        const std::filesystem::path source = std::filesystem::path(RUCKUS_SOURCE_DIR) / "content";
        std::filesystem::create_directories(rig.content.Path() / "templates/Vehicles");
        std::filesystem::copy(source / "templates/Vehicles/Jeep.json",
                              rig.content.Path() / "templates/Vehicles/Jeep.json");
        for (const char* folder :
             {"templates/Inventory", "templates/Actors", "templates/Systems", "sounds"}) {
            std::filesystem::copy(source / folder, rig.content.Path() / folder,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
        }
        std::filesystem::copy(source / "layers.json", rig.content.Path() / "layers.json",
                              std::filesystem::copy_options::overwrite_existing);
        rig.extendMap = [] {
            GameObject& door = GameObject::Create("FrontDoor");
            door.GetTransform().SetPosition({10.0f, 0.0f, 10.0f});
            door.AddComponent<FunctionalDoor>();
            CharacterMotor::SetInfiniteFood(false);
            // The match's message line, as the shipped match controller carries it.
            const Transform* line =
                Resources::Load("Systems/MatchController")->GetTransform().Find("MessageLine");
            // An ASSERT inside this lambda leaves the lambda only; a missing message line does not
            // by itself end SetUp.
            ASSERT_NE(line, nullptr);
            Object::Instantiate(line->GetGameObject());
        };
        for (MatchRig::Client* client : {&master, &guest}) {
            ASSERT_TRUE(rig.QuickPlay(*client, GameMode::Sandbox)) << client->name;
        }
        ASSERT_TRUE(rig.UntilAllSeeAll());
    }

    // Returns once the old and new clients see each other, or after recording a failure, so a test
    // can address the newcomer's copies at once.
    MatchRig::Client& Join(const std::string& name) {
        MatchRig::Client& client = rig.AddClient(name);
        EXPECT_TRUE(rig.QuickPlay(client, GameMode::Sandbox));
        EXPECT_TRUE(rig.UntilAllSeeAll());
        return client;
    }

    static PlayerInventaryManager& Hands(const MatchRig::Client& client) {
        return *client.Ours()->GetComponent<PlayerInventaryManager>();
    }

    /// This client's copy of the other client's character's hands.
    static PlayerInventaryManager* HandsOf(const MatchRig::Client& viewer, const MatchRig::Client& owner) {
        // The owner's view id finds the matching character on the viewer's side; null means the
        // viewer has no such copy.
        CharacterMotor* copy = viewer.Copy(owner.Ours()->ViewId());
        return copy != nullptr ? copy->GetComponent<PlayerInventaryManager>() : nullptr;
    }

    // Makes the item from the original as this client loads it. The ASSERT leaves the lambda only,
    // so a prefab that cannot be found comes back as Failed.
    static Result Create(const MatchRig::Client& client, const char* prefab) {
        Result result = Result::Failed;
        client.Do([&] {
            const GameObject* original = Resources::Load(prefab);
            ASSERT_NE(original, nullptr) << prefab;
            result = Hands(client).CreateItem(*original->GetComponent<InventoryObject>());
        });
        return result;
    }

    /// The view id of what the client's own character holds; 0 when nothing.
    static int HeldView(const MatchRig::Client& client) {
        const InventoryObject* held = Hands(client).currentItemObject.Get();
        return held != nullptr ? held->ViewId() : 0;
    }

    // Null when the client knows no such view or it is no inventory object. Inside the fixture
    // this name hides the engine's Object class, yet Object:: still reaches the class, because
    // name lookup before :: skips functions.
    static InventoryObject* Object(const MatchRig::Client& client, int viewId) {
        InventoryObject* object = nullptr;
        client.Do([&] {
            const NetView* view = NetView::Find(viewId);
            object = view != nullptr ? view->GetComponent<InventoryObject>() : nullptr;
        });
        return object;
    }

    // Asks the client for its own idea of the owner, so during a transfer two clients may answer
    // differently for a moment.
    static bool Owns(const MatchRig::Client& client, int viewId) {
        bool mine = false;
        client.Do([&] {
            mine = Network::Client().OwnerOf(viewId) == Network::Client().LocalPlayer()->actorNumber;
        });
        return mine;
    }

    /// What the match's message line shows the client's player; empty when it is not drawn.
    static std::string MessageShown(const MatchRig::Client& client) {
        // Each link from the logger to the root canvas may be absent, and any gap leaves the text
        // empty, so callers cannot tell a missing line from a hidden one.
        std::string shown;
        client.Do([&] {
            const GameMessageLogger* logger = GameMessageLogger::instance();
            const Text* text = logger != nullptr ? logger->messageText.Get() : nullptr;
            const RectTransform* rect = text != nullptr ? text->GetComponent<RectTransform>() : nullptr;
            if (rect != nullptr && RectUtil::RootCanvas(*rect) != nullptr && text->IsActiveAndEnabled()) {
                shown = text->text;
            }
        });
        return shown;
    }

    // Held objects count as well as placed ones, which is why a crate in the hand still fills the
    // place of a removed cone.
    static int PlacedCount(const MatchRig::Client& client) {
        int count = 0;
        client.Do([&] { count = static_cast<int>(Object::FindObjectsOfType<InventoryObject>().size()); });
        return count;
    }

    /// Creates the object and lets it go where it was made.
    int Place(const MatchRig::Client& client, const char* prefab) {
        EXPECT_EQ(Create(client, prefab), Result::Created);
        // Read before letting go, since HeldView gives 0 once the hands are empty.
        const int viewId = HeldView(client);
        client.Do([&] { Hands(client).DeselectCurrentItem(); });
        // Waits until each client has the object and sees it released; a test that used it sooner
        // could find it missing or still held on one of them.
        EXPECT_TRUE(rig.StepUntil([&] {
            for (const auto& viewer : rig.Clients()) {
                const InventoryObject* copy = Object(*viewer, viewId);
                if (copy == nullptr || copy->isSelected()) {
                    return false;
                }
            }
            return true;
        }));
        return viewId;
    }

    static Vector3 PositionOf(const MatchRig::Client& client, int viewId) {
        return Object(client, viewId)->GetTransform().Position();
    }

    // Must stay first: the two references below are made by calling it, and in this order the
    // master is added before the guest.
    MatchRig rig;
    MatchRig::Client& master = rig.AddClient("master");
    MatchRig::Client& guest = rig.AddClient("guest");
};

TEST_F(SandboxOnline, AnObjectPlacedOnOneClientAppearsOnTheOthersAndFollowsItsHolder) {
    ASSERT_EQ(Create(guest, "Crate"), Result::Created);
    const int crate = HeldView(guest);
    ASSERT_GT(crate, 0);
    ASSERT_TRUE(rig.StepUntil([&] {
        const PlayerInventaryManager* copy = HandsOf(master, guest);
        return Object(master, crate) != nullptr && copy != nullptr &&
               copy->currentItemObject.Get() == Object(master, crate);
    })) << "the master client sees the guest holding the crate";
    EXPECT_TRUE(Object(master, crate)->isSelected());
    EXPECT_EQ(Create(guest, "Cone"), Result::AlreadyHolding) << "one object at a time";

    // The guest turns round; the crate swings with the aim on the guest's client and follows on
    // the master's.
    const Vector3 before = PositionOf(guest, crate);
    guest.Do([&] { guest.Ours()->GetTransform().Rotate(Vector3::Up, 180.0f, Space::World); });
    rig.StepSeconds(1.5);
    const Vector3 after = PositionOf(guest, crate);
    EXPECT_GT(guest.Ours()->GetTransform().Position().y, -0.5f)
        << "the crate swept through its holder harmlessly";
    // A half turn carries the crate across to the opposite side, twice its distance from the
    // guest: more than 4 m means it is held over 2 m away.
    EXPECT_GT(Vector3::Distance(before, after), 4.0f) << "held out in front, it went round";
    EXPECT_TRUE(rig.StepUntil([&] { return Vector3::Distance(PositionOf(master, crate), after) < 0.3f; }));
}

TEST_F(SandboxOnline, ASecondPlayerPicksAnObjectUpByAimingAndBecomesItsOwnerButNobodyTakesAHeldOne) {
    const int crate = Place(guest, "Crate");
    // The crate lies on the floor in front of the guest; the master looks at it from above.
    rig.StepSeconds(1.0);
    const Vector3 target = PositionOf(master, crate) + Vector3{0.0f, 0.5f, 0.0f};
    bool picked = false;
    master.Do([&] {
        const Vector3 eye = target + Vector3{0.0f, 6.0f, -3.0f};
        // The direction is target minus eye, (0, -6, 3): steeply down and forward onto a point
        // half a metre above the crate's origin.
        picked = Hands(master).SelectItemAlong(Ray(eye, target - eye));
    });
    ASSERT_TRUE(picked);
    // The pick returns at once, but ownership passes over the network, so both it and the hold are
    // awaited.
    ASSERT_TRUE(rig.StepUntil([&] { return Owns(master, crate) && HeldView(master) == crate; }));
    ASSERT_TRUE(rig.StepUntil([&] {
        const PlayerInventaryManager* copy = HandsOf(guest, master);
        return copy != nullptr && copy->currentItemObject.Get() == Object(guest, crate);
    }));

    // Held by the master, the guest cannot take it: its own copy knows it is held, and a forged
    // selection and ownership request change nothing.
    guest.Do([&] {
        const Vector3 from = PositionOf(guest, crate) + Vector3{0.0f, 5.0f, 0.0f};
        EXPECT_FALSE(Hands(guest).SelectItemAlong(Ray(from, Vector3::Down)));
        // Both ids are real and the position is true, so malformed arguments cannot be what makes
        // the call fail.
        Hands(guest).GetComponent<NetView>()->Rpc("ItemSelectedRPC", RpcTarget::All, crate,
                                                  guest.Ours()->ViewId(), PositionOf(guest, crate));
        NetView::Find(crate)->RequestOwnership();
    });
    rig.StepSeconds(1.0);
    EXPECT_TRUE(Owns(master, crate));
    EXPECT_EQ(HeldView(master), crate);
    master.Do([&] { EXPECT_EQ(HandsOf(master, guest)->currentItemObject.Get(), nullptr); });
}

TEST_F(SandboxOnline, AForgedRemoveObjectFromAThirdClientRemovesNothing) {
    // The third client neither owns the crate nor is the master client, so it has no right to
    // remove it.
    MatchRig::Client& third = Join("third");
    const int crate = Place(guest, "Crate");
    third.Do([&] { Hands(third).GetComponent<NetView>()->Rpc("RemoveObject", RpcTarget::All, crate); });
    rig.StepSeconds(1.0);
    for (const auto& client : rig.Clients()) {
        EXPECT_NE(Object(*client, crate), nullptr) << client->name;
    }
    // Its owner's own call removes it everywhere.
    guest.Do([&] { Hands(guest).GetComponent<NetView>()->Rpc("RemoveObject", RpcTarget::All, crate); });
    EXPECT_TRUE(rig.StepUntil([&] {
        for (const auto& client : rig.Clients()) {
            if (Object(*client, crate) != nullptr) {
                return false;
            }
        }
        return true;
    }));
}

TEST_F(SandboxOnline, TheHundredAndFirstObjectIsRefusedWhenNothingMayMakeWayAndReplacesOneOtherwise) {
    master.Do([&] {
        // Lays a grid of ten by ten cones 2 m apart; the integer division picks the row, so index
        // 37 stands at x 14, z 26.
        for (int index = 0; index < 100; ++index) {
            Network::Instantiate("Cone",
                                 {static_cast<float>(index % 10) * 2.0f, 0.5f, 20.0f + index / 10 * 2.0f},
                                 Quaternion::Identity, 0);
        }
    });
    // The guest has to know of all 100 before it asks, as its CreateItem answers at once from what
    // it sees.
    ASSERT_TRUE(rig.StepUntil([&] { return PlacedCount(guest) == 100; }));
    // The guest may remove none of the master's cones: it is told so and nothing is made.
    std::vector<std::string> lines;
    // Declared after lines, so it is destroyed before the vector its callback fills.
    const Subscription listening =
        Log::MessageReceived().Add([&](std::string_view text, LogType) { lines.emplace_back(text); });
    EXPECT_EQ(Create(guest, "Crate"), Result::TooManyObjects);
    EXPECT_NE(std::find_if(
                  lines.begin(), lines.end(),
                  [](const std::string& line) { return line.find("Too many objects") != std::string::npos; }),
              lines.end());
    EXPECT_NE(MessageShown(guest).find("Too many objects"), std::string::npos) << MessageShown(guest);
    rig.StepSeconds(0.5);
    EXPECT_EQ(PlacedCount(master), 100);
    // The master client may: one free cone makes way for the crate.
    EXPECT_EQ(Create(master, "Crate"), Result::Created);
    rig.StepSeconds(1.0);
    // One cone goes and one crate comes: 100 - 1 + 1 keeps the total at the limit on both clients.
    EXPECT_EQ(PlacedCount(master), 100);
    EXPECT_EQ(PlacedCount(guest), 100);
}

TEST_F(SandboxOnline, ALongObjectIsPushedForwardByHalfItsLengthAndAVehicleIsTurnedAcross) {
    ASSERT_EQ(Create(guest, "WallBlock"), Result::Created);
    const int wall = HeldView(guest);
    guest.Do([&] {
        const Transform& pivot = *Hands(guest).itemPivotContainer;
        const Vector3 offset = Object(guest, wall)->GetTransform().Position() - pivot.Position();
        // The dot product keeps only the part of the offset along the pivot's forward axis, so
        // height and sideways shift do not disturb the figure.
        EXPECT_NEAR(Vector3::Dot(offset, pivot.Forward()), 2.0f, 0.05f) << "4 m long: 2 m further";
        Hands(guest).DeselectCurrentItem();
    });
    rig.StepSeconds(0.2);
    ASSERT_EQ(Create(guest, "Jeep"), Result::Created);
    guest.Do([&] {
        const Transform& pivot = *Hands(guest).itemPivotContainer;
        const Transform& car = Object(guest, HeldView(guest))->GetTransform();
        // Both axes have length one, so a dot product of 1 means the car's nose points along the
        // pivot's right.
        EXPECT_NEAR(Vector3::Dot(car.Forward(), pivot.Right()), 1.0f, 0.01f) << "turned by 90 degrees of yaw";
    });
}

TEST_F(SandboxOnline, AThrowFliesAlongTheLineAtEightyTimesItsStrengthAndNoSlowerThanAWeakOne) {
    // One strength on each side of the 0.12 floor: 0.05 would give 4 m/s but is raised to 0.12 x
    // 80 = 9.6, while 1.0 gives the full 80.
    for (const float strength : {0.05f, 1.0f}) {
        ASSERT_EQ(Create(guest, "Crate"), Result::Created);
        rig.StepSeconds(0.5);
        const int crate = HeldView(guest);
        float speed = 0.0f;
        guest.Do([&] {
            Hands(guest).ThrowItem(strength);
            // Read in the same Do as the throw, before the rig steps again and the flight can slow
            // or bend.
            speed = Object(guest, crate)->rb->Velocity().Magnitude();
            EXPECT_FALSE(Hands(guest).IsHolding());
        });
        EXPECT_NEAR(speed, strength < 0.12f ? 9.6f : 80.0f, 0.01f) << strength;
        rig.StepSeconds(0.2);
        guest.Do([&] { Network::Destroy(Object(guest, crate)->GetGameObject()); });
        rig.StepSeconds(0.2);
    }
}

TEST_F(SandboxOnline, ALampWithBothTriggersTogglesOnAndOffWithEachUseOnEveryClient) {
    const int lamp = Place(guest, "Lamp");
    const auto lit = [&](const MatchRig::Client& client) {
        bool on = false;
        client.Do([&] { on = Object(client, lamp)->effectRootOnUse->ActiveSelf(); });
        return on;
    };
    EXPECT_FALSE(lit(master)) << "its light starts hidden";
    // The second use must turn the light off again, which a trigger that only switched it on would
    // fail; waiting for both clients keeps the uses apart.
    for (const bool expected : {true, false, true}) {
        master.Do([&] { NetView::Find(lamp)->Rpc("RPC_ApplyUseEffects", RpcTarget::All); });
        EXPECT_TRUE(rig.StepUntil([&] { return lit(master) == expected && lit(guest) == expected; }))
            << expected;
    }
}

TEST_F(SandboxOnline, AtTheVehicleLimitAFreeVehicleMakesWayAndOccupiedOnesRefuseANewOne) {
    for (const MatchRig::Client* client : {&master, &guest}) {
        client->Do([&] {
            // Each client has its own arena and its own loaded original, so the limit and the
            // category are set on both.
            ArenaScript::instance()->maxVehiclesCount = 2;
            // The catalogue files the jeep under vehicles at start-up.
            Resources::Load("Jeep")->GetComponent<InventoryObject>()->category =
                InventoryCategoryType::Vehicles;
        });
    }
    Place(guest, "Jeep");
    Place(guest, "Jeep");
    EXPECT_EQ(Create(guest, "Jeep"), Result::Created) << "a free jeep of the guest's made way";
    rig.StepSeconds(0.5);
    int jeeps = 0;
    master.Do([&] { jeeps = static_cast<int>(Object::FindObjectsOfType<Vehicle>().size()); });
    EXPECT_EQ(jeeps, 2);
    // Every jeep taken (a seat with somebody in it), nothing makes way.
    guest.Do([&] {
        Hands(guest).DeselectCurrentItem();
        for (Vehicle* vehicle : Object::FindObjectsOfType<Vehicle>()) {
            // An empty object under the seat's pivot is enough to make a vehicle count as taken.
            GameObject::Create("Sitter").GetTransform().SetParent(vehicle->PlayerPlacePivot.Get(), false);
        }
    });
    EXPECT_EQ(Create(guest, "Jeep"), Result::TooManyVehicles);
}

TEST_F(SandboxOnline, TheSixthZombieIsRefused) {
    for (int index = 0; index < PlayerInventaryManager::MaxPlacedZombies; ++index) {
        // Place lets go of each zombie, so the refusal below comes from the count and not from
        // full hands.
        Place(guest, "ZombiePet");
    }
    int zombies = 0;
    guest.Do([&] { zombies = static_cast<int>(Object::FindObjectsOfType<InvZombie>().size()); });
    ASSERT_EQ(zombies, 5);
    EXPECT_EQ(Create(guest, "ZombiePet"), Result::TooManyZombies);
    EXPECT_EQ(MessageShown(guest), "too many zombies");
    EXPECT_EQ(MessageShown(master), "") << "only the player who asked is told";
    EXPECT_EQ(Create(guest, "Crate"), Result::Created) << "other objects are still welcome";
}

TEST_F(SandboxOnline, FoodFeedsOnlyItsFirstEaterWhenTwoEatItAtTheSameMoment) {
    const int cake = Place(master, "Cake");
    for (const MatchRig::Client* eater : {&master, &guest}) {
        eater->Do([&] {
            eater->Ours()->currentHunger = 50.0f;
            eater->Ours()->playerInfo.hitPoints = 30.0f;
        });
    }
    // Both calls go out before the rig steps again, so neither eater has seen the other's. Going
    // via the server puts them in one order, so both clients agree on who came first.
    for (const MatchRig::Client* eater : {&guest, &master}) {
        eater->Do([&] {
            NetView::Find(cake)->Rpc("RPC_UseAsFood", RpcTarget::AllViaServer, eater->Ours()->ViewId());
        });
    }
    ASSERT_TRUE(
        rig.StepUntil([&] { return Object(master, cake) == nullptr && Object(guest, cake) == nullptr; }));
    rig.StepSeconds(0.5);
    // Hunger runs down on both alike meanwhile; the one fed is 25 ahead and healed by 20.
    const CharacterMotor& first = *master.Ours();
    const CharacterMotor& second = *guest.Ours();
    // The test does not assume who was served first; the higher hunger value tells.
    const bool masterFed = first.currentHunger > second.currentHunger;
    const CharacterMotor& fed = masterFed ? first : second;
    const CharacterMotor& hungry = masterFed ? second : first;
    // Each client ticks its hunger on its own second, so the two may stand one tick apart.
    EXPECT_NEAR(fed.currentHunger - hungry.currentHunger, 25.0f, 1.5f);
    EXPECT_FLOAT_EQ(fed.HP(), 50.0f);
    EXPECT_FLOAT_EQ(hungry.HP(), 30.0f);
}

TEST_F(SandboxOnline, AFoodCallInAnotherPlayersNameFeedsNobody) {
    const int burger = Place(master, "Burger");
    guest.Do([&] { guest.Ours()->currentHunger = 50.0f; });
    master.Do([&] {
        NetView::Find(burger)->Rpc("RPC_UseAsFood", RpcTarget::AllViaServer, guest.Ours()->ViewId());
    });
    rig.StepSeconds(1.0);
    // Eating would have added 25 to reach about 75; hunger only falls by itself, so anything up to
    // 50 means the guest was not fed.
    EXPECT_LE(guest.Ours()->currentHunger, 50.0f);
    EXPECT_NE(Object(guest, burger), nullptr);
}

TEST_F(SandboxOnline, ADoorTogglesOnEveryClientAndALateJoinerSeesItOpen) {
    guest.Do([&] { guest.Controller()->ToggleFunctionalDoor("door_1"); });
    const auto open = [](const MatchRig::Client& client) {
        bool isOpen = false;
        client.Do([&] { isOpen = FunctionalDoor::FindById("door_1")->isOpen; });
        return isOpen;
    };
    ASSERT_TRUE(rig.StepUntil([&] { return open(master) && open(guest); }));
    MatchRig::Client& late = Join("late");
    // The late client joined after the toggle, so it must learn the open state from what the room
    // passes on to newcomers.
    EXPECT_TRUE(rig.StepUntil([&] { return open(late); }));
    // It swings to its open angle.
    rig.StepSeconds(2.0);
    late.Do([&] {
        EXPECT_NEAR(FunctionalDoor::FindById("door_1")->GetTransform().LocalEulerAngles().y, 90.0f, 1.0f);
    });
}

} // namespace
} // namespace ruckus
