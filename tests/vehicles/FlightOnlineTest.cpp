/*
 * Runs a helicopter, a plane and a horse through a room of simulated clients and checks that what
 * the pilot's client does shows up on the others. The rig copies the vehicle templates into its
 * own content folder, adds the vehicles to the map under fixed view ids and joins a master and a
 * guest. Most tests then follow one order: board, wait until the clients agree on the seat, set
 * controls on the guest's copy, step frames, compare copies. The wait matters because boarding
 * only starts on one client and reaches the others over later frames.
 */
#include "character/MatchRig.h"

#include "cameras/BaseCamera.h"
#include "cameras/CarOrPlayerSwitcher.h"
#include "cameras/FPSCamera.h"
#include "cameras/HeliCamera.h"
#include "cameras/HorseCamera.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/net/NetView.h"
#include "platform/physics/Rigidbody.h"
#include "vehicles/HelicopterController.h"
#include "vehicles/HorseController.h"
#include "vehicles/HorseInputController.h"
#include "vehicles/PilotInputController.h"
#include "vehicles/PlaneController.h"
#include "weapons/BaseWeaponScript.h"
#include "weapons/WeaponsPoolManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <typeinfo>
#include <vector>

namespace ruckus {
namespace {

using test::MatchRig;

// A vehicle is looked up by its view id alone, on whichever client is asked, so these three must
// differ from one another. Throttle and HoldThrottle also choose the kind of control by them.
constexpr int kHeliView = 70;
constexpr int kPlaneView = 71;
constexpr int kHorseView = 72;

// The name serves twice: "Heli" gives templates/Vehicles/Heli.json when the rig copies files, and
// Vehicles/Heli when the map loads the template.
struct Placed {
    const char* name;
    int viewId;
    Vector3 spot;
};

/// The shipped helicopter, plane and horse, placed away from the arena's spawn points.
const std::vector<Placed> kPlaced{{"Heli", kHeliView, {30.0f, 0.0f, 30.0f}},
                                  {"Plane", kPlaneView, {-30.0f, 0.0f, -90.0f}},
                                  {"Horse", kHorseView, {30.0f, 0.0f, -30.0f}}};

// The holder stays inactive until the vehicles under it have their view ids and positions, so they
// are switched on with those values already in place. If a template is missing, the ASSERT returns
// from here at once: the holder stays inactive and the remaining vehicles are not placed.
void PlaceVehicles() {
    GameObject& holder = GameObject::Create("Vehicles");
    holder.SetActive(false);
    for (const Placed& placed : kPlaced) {
        const GameObject* original = Resources::Load(std::string("Vehicles/") + placed.name);
        ASSERT_NE(original, nullptr) << placed.name;
        GameObject& vehicle = Object::Instantiate(*original, &holder.GetTransform());
        vehicle.GetComponent<NetView>()->viewId = placed.viewId;
        vehicle.GetTransform().SetPosition(placed.spot);
    }
    holder.SetActive(true);
}

/// Two (or three) players of one room, each client with its copies of the map's helicopter,
/// plane and horse.
class FlightRig {
protected:
    // The folders are made first because std::filesystem::copy does not create the parents of its
    // target. A plain copy also fails if the target file exists, which is why layers.json, alone
    // among these files, is copied with leave to overwrite.
    explicit FlightRig(MatchRig::Screens screens) : rig(screens) {
        const std::filesystem::path source = std::filesystem::path(RUCKUS_SOURCE_DIR) / "content";
        std::filesystem::create_directories(rig.content.Path() / "templates/Vehicles");
        std::filesystem::create_directories(rig.content.Path() / "templates/Projectiles");
        std::filesystem::create_directories(rig.content.Path() / "templates/Effects");
        std::vector<std::string> files{"templates/Projectiles/GunBullet.json",
                                       "templates/Effects/CarFire.json"};
        for (const Placed& placed : kPlaced) {
            files.push_back(std::string("templates/Vehicles/") + placed.name + ".json");
        }
        for (const std::string& file : files) {
            std::filesystem::copy(source / file, rig.content.Path() / file);
        }
        std::filesystem::copy(source / "layers.json", rig.content.Path() / "layers.json",
                              std::filesystem::copy_options::overwrite_existing);
        // This only stores the callback, so it has to be set before Join enters a room. It
        // captures nothing and finds its vehicles through kPlaced, so it does not depend on which
        // client the map is built for.
        rig.extendMap = [] {
            PlaceVehicles();
            // The projectiles of the plane's gun.
            auto& pools = GameObject::Create("Pools").AddComponent<WeaponsPoolManager>();
            pools.gunBullet = TemplateRef("Projectiles/GunBullet");
            pools.carFire = TemplateRef("Effects/CarFire");
        };
    }

    // The master joins before the guest. Both fixtures call this from SetUp, so gtest skips the
    // test body when one of these ASSERTs fails, and the tests can count on both players being in
    // the room.
    void Join() {
        for (MatchRig::Client* client : {&master, &guest}) {
            ASSERT_TRUE(rig.QuickPlay(*client, GameMode::PvPsandbox)) << client->name;
        }
        ASSERT_TRUE(rig.UntilAllSeeAll());
        rig.StepSeconds(0.5);
    }

    // The lookup runs inside Do, in the world of the given client, so the same id gives a
    // different object for master and guest. The result is null both when the vehicle is gone and
    // when it is of another type than T. A pointer kept from here outlives no vehicle, so tests
    // that wait for a wreck to vanish look it up again.
    template <class T>
    static T* Find(const MatchRig::Client& client, int viewId) {
        T* vehicle = nullptr;
        client.Do([&] { vehicle = dynamic_cast<T*>(Vehicle::Find(viewId)); });
        return vehicle;
    }
    static HelicopterController* Heli(const MatchRig::Client& client) {
        return Find<HelicopterController>(client, kHeliView);
    }
    static PlaneController* Plane(const MatchRig::Client& client) {
        return Find<PlaneController>(client, kPlaneView);
    }
    static HorseController* Horse(const MatchRig::Client& client) {
        return Find<HorseController>(client, kHorseView);
    }

    // Only starts the boarding, on the character's own client; callers wait for EverySeesSeated or
    // isInCar before they use the controls. myCar is set first because the same reference is then
    // handed to OnEnterCar. The vehicle must exist on that client.
    static void Board(const MatchRig::Client& client, int viewId) {
        client.Do([&] {
            CharacterMotor& character = *client.Ours();
            character.myCar = Ref<Vehicle>(Vehicle::Find(viewId));
            character.OnEnterCar(*character.myCar);
        });
    }

    // Like Board, this only starts the change on the player's own client. The other clients free
    // the seat later, so callers wait for NobodySeated or a similar condition.
    static void Leave(const MatchRig::Client& client, int viewId) {
        Vehicle* vehicle = Find<Vehicle>(client, viewId);
        client.Do([&] { client.Ours()->OnLeaveCar(*vehicle); });
    }

    /// Whether every client sees the player of pilot in that vehicle's seat, and the pilot's
    /// client owns it.
    bool EverySeesSeated(const MatchRig::Client& pilot, int viewId) {
        // The seat is checked from both sides: the character must name the vehicle, and the
        // vehicle must name that character as its driver. A missing copy counts as not seated yet
        // rather than as an error, so this can be polled while a late client is still loading.
        // Mine comes last because it needs the vehicle to exist, which the loop has shown by then.
        const int characterView = pilot.Ours()->ViewId();
        for (const auto& viewer : rig.Clients()) {
            const CharacterMotor* copy = viewer->Copy(characterView);
            const Vehicle* vehicle = Find<Vehicle>(*viewer, viewId);
            if (copy == nullptr || vehicle == nullptr || !copy->isInCar || !vehicle->isBusyByPlayer ||
                vehicle->myDriver.Get() != copy || copy->mySittingCarViewId != viewId) {
                return false;
            }
        }
        return Mine(pilot, viewId);
    }

    // A client without the vehicle counts as having a free seat, so a destroyed vehicle also gives
    // true. Tests that need the vehicle to remain must check that themselves.
    bool NobodySeated(int viewId) {
        for (const auto& viewer : rig.Clients()) {
            const Vehicle* vehicle = Find<Vehicle>(*viewer, viewId);
            if (vehicle != nullptr && vehicle->isBusyByPlayer) {
                return false;
            }
        }
        return true;
    }

    // Needs the vehicle to exist on that client, so a caller that is unsure tests Find for null
    // first, as the test with the dropped pilot does.
    static bool Mine(const MatchRig::Client& client, int viewId) {
        bool mine = false;
        client.Do([&] { mine = Vehicle::Find(viewId)->IsMine(); });
        return mine;
    }

    static Vector3 Position(const Vehicle* vehicle) { return vehicle->GetTransform().Position(); }

    /// Full engine (and for a horse, a gallop) on or off, as the pilot's panel sets it.
    void Throttle(int viewId, bool on) {
        // Works on the guest's copies only, as the guest is the pilot wherever this is used. The
        // plane takes its power with the opposite sign: on gives SetAccel(-1), while the horse
        // gets SetAccel(1) and the helicopter SetLiftForce(1).
        guest.Do([&] {
            const float amount = on ? 1.0f : 0.0f;
            if (viewId == kHeliView) {
                Heli(guest)->SetLiftForce(amount);
            } else if (viewId == kPlaneView) {
                Plane(guest)->SetAccel(-amount);
            } else {
                Horse(guest)->SetAccel(amount);
            }
        });
    }

    // The tests count 60 frames as one second, so Frames(150) stands for 2.5 s of play.
    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            rig.Step();
        }
    }

    // The order of these members matters: they are initialised as declared, and both references
    // come from rig.AddClient, so rig has to be built first. The clients also exist before the
    // constructor body copies the templates.
    MatchRig rig;
    MatchRig::Client& master = rig.AddClient("master");
    MatchRig::Client& guest = rig.AddClient("guest");
};

// Runs without screens, so there is no pilot's panel to press and the tests set the controls on
// the vehicle controllers directly.
class FlightOnline : public FlightRig, public ::testing::Test {
protected:
    FlightOnline() : FlightRig(MatchRig::Screens::None) {}
    void SetUp() override { Join(); }
};

// Checks one movement at a time, so that each distance or angle follows from a single control:
// first the climb, then level flight, then the turn on the spot.
TEST_F(FlightOnline, APilotTakesOffTurnsAndFliesAndTheOthersSeeIt) {
    Board(guest, kHeliView);
    ASSERT_TRUE(rig.StepUntil([&] { return EverySeesSeated(guest, kHeliView); }));
    HelicopterController& heli = *Heli(guest);
    const Vector3 start = Position(&heli);
    heli.SetLiftForce(1.0f);
    Frames(150);
    heli.SetLiftForce(0.0f);
    EXPECT_NEAR(Position(&heli).y - start.y, 12.5f, 0.5f) << "2.5 s of climbing at 5 m/s";
    // It holds its height without the engine, and flies forward at 5 m/s along its heading.
    const Vector3 top = Position(&heli);
    // Taken before any turning, as it is the reference both for the direction of flight and for
    // the angle turned afterwards.
    const float yaw = heli.GetTransform().EulerAngles().y;
    // The stick's y flies forward and its x turns. One second at 5 m/s should cover 5 m, and the
    // height check shows that none of it is lost to sinking.
    heli.SetDelta({0.0f, 1.0f});
    Frames(60);
    EXPECT_NEAR(Position(&heli).y, top.y, 0.05f);
    EXPECT_NEAR((Position(&heli) - top).Magnitude(), 5.0f, 0.3f);
    EXPECT_LT(Vector3::Angle(Position(&heli) - top, Quaternion::Euler(0.0f, yaw, 0.0f) * Vector3::Forward),
              2.0f);
    // Full right stick turns it at 100 degrees a second; the body leans into the turn.
    heli.SetDelta({1.0f, 0.0f});
    // Half a second at 100 degrees a second gives 50. DeltaAngle takes the shortest difference, so
    // a heading that passes 360 on the way does not upset the result.
    Frames(30);
    EXPECT_NEAR(Mathf::DeltaAngle(yaw, heli.GetTransform().EulerAngles().y), 50.0f, 2.0f);
    // Two more seconds of full stick let the lean reach its final value before it is measured.
    // Measured from 0 with DeltaAngle, an angle reported as 344 counts as -16.
    Frames(120);
    const Vector3 lean = heli.heliBody->GetTransform().LocalEulerAngles();
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, lean.z), -16.0f, 0.5f);
    EXPECT_NEAR(heli.GetTransform().EulerAngles().x, 0.0f, 1e-3f) << "the helicopter itself stays level";
    heli.SetDelta({});
    // The master's copy only shows it, a moment late.
    EXPECT_TRUE(rig.StepUntil([&] { return (Position(Heli(master)) - Position(&heli)).Magnitude() < 0.3f; }));
    EXPECT_TRUE(Heli(master)->rb->IsKinematic());
    EXPECT_TRUE(Heli(master)->isClone);
}

TEST_F(FlightOnline, TheOthersSeeAnAircraftFlyAndItsPilotGetOutOfIt) {
    // Both aircraft are flown in the same session, so the guest has to be fully out of the
    // helicopter before the plane is boarded.
    for (const int viewId : {kHeliView, kPlaneView}) {
        Board(guest, viewId);
        ASSERT_TRUE(rig.StepUntil([&] { return EverySeesSeated(guest, viewId); })) << viewId;
        Vehicle* copy = Find<Vehicle>(master, viewId);
        // The starting point is read from the master's copy, since that is the copy whose climb is
        // judged below.
        const Vector3 start = Position(copy);
        Throttle(viewId, true);
        if (viewId == kPlaneView) {
            // The run along the ground, then the stick up.
            Frames(240);
            guest.Do([&] { Plane(guest)->SetDelta({0.0f, 1.0f}); });
            Frames(40);
            guest.Do([&] { Plane(guest)->SetDelta({}); });
        }
        Frames(120);
        const Vector3 flown = Position(Find<Vehicle>(guest, viewId));
        EXPECT_GT(flown.y - start.y, 10.0f) << viewId;
        // The master's copy climbs, and moves on with it.
        const float along = viewId == kPlaneView ? 30.0f : 0.0f;
        const auto horizontal = [](Vector3 offset) { return Vector3{offset.x, 0.0f, offset.z}.Magnitude(); };
        // The engine is still on during this wait, so a copy that trails the pilot's can still
        // pass 10 m. The helicopter rises straight up, hence its horizontal minimum of 0; the
        // plane must also have covered 30 m along the ground.
        EXPECT_TRUE(rig.StepUntil([&] {
            return Position(copy).y - start.y > 10.0f && horizontal(Position(copy) - start) >= along;
        })) << viewId
            << ": the copy stands " << Position(copy).y - start.y << " m up";
        EXPECT_TRUE(copy->isClone);
        Throttle(viewId, false);
        // An ordinary leave: every client shows the pilot on his feet and the seat free.
        Leave(guest, viewId);
        // Being out of the seat is not enough: the character must also have dropped the vehicle's
        // id and hang under no parent, or it would go on moving with the aircraft.
        EXPECT_TRUE(rig.StepUntil([&] {
            for (const auto& viewer : rig.Clients()) {
                const CharacterMotor* pilot = viewer->Copy(guest.Ours()->ViewId());
                if (pilot == nullptr || pilot->isInCar || pilot->mySittingCarViewId == viewId ||
                    pilot->GetTransform().Parent() != nullptr) {
                    return false;
                }
            }
            return NobodySeated(viewId);
        })) << viewId;
        rig.StepSeconds(0.5);
    }
}

TEST_F(FlightOnline, ALateJoinerSeesTheHelicoptersPilotInTheSeat) {
    Board(guest, kHeliView);
    ASSERT_TRUE(rig.StepUntil([&] { return EverySeesSeated(guest, kHeliView); }));
    // One second of climbing at 5 m/s lifts it about 5 m. That is far more than the 0.5 m allowed
    // below, so a copy still standing at its place on the map could not pass.
    Throttle(kHeliView, true);
    Frames(60);
    Throttle(kHeliView, false);
    MatchRig::Client& late = rig.AddClient("late");
    ASSERT_TRUE(rig.QuickPlay(late, GameMode::PvPsandbox));
    ASSERT_TRUE(rig.UntilAllSeeAll());
    // The late client is now among the rig's clients, so this asks it too, although the pilot
    // boarded before it joined.
    EXPECT_TRUE(rig.StepUntil([&] { return EverySeesSeated(guest, kHeliView); }));
    // It shows the helicopter where it hovers, not where the map placed it.
    EXPECT_TRUE(
        rig.StepUntil([&] { return (Position(Heli(late)) - Position(Heli(guest))).Magnitude() < 0.5f; }));
}

// The pilot leaves with the engine on full and the stick pushed over. Neither is reset by the
// test, so the helicopter can only hover if leaving stops their effect.
TEST_F(FlightOnline, AHelicopterLeftInTheAirHoversAndParksThereLevel) {
    Board(guest, kHeliView);
    ASSERT_TRUE(rig.StepUntil([&] { return EverySeesSeated(guest, kHeliView); }));
    HelicopterController& heli = *Heli(guest);
    heli.SetLiftForce(1.0f);
    heli.SetDelta({0.5f, 1.0f});
    Frames(120);
    Leave(guest, kHeliView);
    ASSERT_TRUE(rig.StepUntil([&] { return NobodySeated(kHeliView); }));
    const Vector3 left = Position(&heli);
    EXPECT_GT(left.y, 8.0f);
    // Waits half a second beyond LeaveSeconds, counted at 60 frames a second. The position is
    // compared over this whole wait, and only after it must physics be off and the body level.
    Frames(static_cast<int>(60 * (HelicopterController::LeaveSeconds + 0.5f)));
    EXPECT_LT((Position(&heli) - left).Magnitude(), 0.1f) << "it hovered where it was left";
    EXPECT_FALSE(heli.PhysicsEnabled());
    EXPECT_TRUE(heli.rb->IsKinematic());
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, heli.heliBody->GetTransform().EulerAngles().z), 0.0f, 0.01f);
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, heli.heliBody->GetTransform().EulerAngles().x), 0.0f, 0.01f);
    EXPECT_FALSE(heli.HelicopterSound->IsPlaying());
    // The pilot got out 2 m above it and falls on its own.
    EXPECT_FALSE(guest.Ours()->isInCar);
}

// The guest leaves the room without leaving the seat, so nothing on its side frees the vehicle.
// The master has to take over ownership, and from then on its copy is the one that falls and
// parks.
TEST_F(FlightOnline, AnAircraftWhosePilotDropsOutFallsAndSettlesWithTheMaster) {
    Board(guest, kHeliView);
    ASSERT_TRUE(rig.StepUntil([&] { return EverySeesSeated(guest, kHeliView); }));
    Heli(guest)->SetLiftForce(1.0f);
    Frames(120);
    guest.Do([&] { guest.Net().LeaveRoom(); });
    // The null test has to come first, because Mine uses the vehicle without checking that it was
    // found.
    ASSERT_TRUE(rig.StepUntil([&] { return Heli(master) != nullptr && Mine(master, kHeliView); }));
    HelicopterController& heli = *Heli(master);
    EXPECT_TRUE(rig.StepUntil([&] { return Position(&heli).y < 0.5f && !heli.PhysicsEnabled(); }))
        << "it fell to the ground and parked: " << Position(&heli).y;
    EXPECT_TRUE(heli.AreFreeForSitting());
    // Boarding the fallen helicopter again proves that the old pilot no longer holds the seat.
    Board(master, kHeliView);
    EXPECT_TRUE(
        rig.StepUntil([&] { return master.Ours()->isInCar && heli.myDriver.Get() == master.Ours(); }));
}

TEST_F(FlightOnline, AHelicopterBurnsAtAThirdOfItsHitPointsAndThrowsItsPilotOutAtNone) {
    Board(guest, kHeliView);
    ASSERT_TRUE(rig.StepUntil([&] { return EverySeesSeated(guest, kHeliView); }));
    HelicopterController* shot = Heli(master);
    // The damage is applied on the master's copy although the guest owns the helicopter, so the
    // hit points and the fire have to travel between the clients.
    const auto hit = [&](float damage) {
        master.Do([&] { shot->ApplyDamage(damage, master.Ours()->ViewId()); });
    };
    hit(100.0f);
    hit(100.0f);
    // Starting from 400, two hits of 100 leave 200. That is above the limit of 30 %, which is 120,
    // so there must be no fire yet.
    ASSERT_TRUE(rig.StepUntil([&] { return shot->hp() == 200.0f; }));
    EXPECT_FALSE(shot->Fire) << "half its hit points: no fire yet";
    // 110 of 400 is below 30 %.
    hit(90.0f);
    // Waits for the value on both clients, because the fire is checked on both right after.
    ASSERT_TRUE(rig.StepUntil([&] { return shot->hp() == 110.0f && Heli(guest)->hp() == 110.0f; }));
    EXPECT_TRUE(shot->Fire);
    EXPECT_TRUE(Heli(guest)->Fire) << "it burns on every client";
    EXPECT_TRUE(guest.Ours()->isInCar);
    // From 110, the first hit leaves 10 and only the second uses up the hit points.
    hit(100.0f);
    hit(100.0f);
    EXPECT_TRUE(rig.StepUntil(
        [&] { return !guest.Ours()->isInCar && !master.Copy(guest.Ours()->ViewId())->isInCar; }));
    EXPECT_TRUE(Heli(guest)->crashed);
}

// Valid values are set first, so a rejected one can be told from one that was stored as 0. No
// frames are stepped: only the setters are tested, and no one needs to be seated.
TEST_F(FlightOnline, StickAndEngineValuesThatAreNoNumbersAreIgnored) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    HelicopterController& heli = *Heli(guest);
    PlaneController& plane = *Plane(guest);
    HorseController& horse = *Horse(guest);
    guest.Do([&] {
        heli.SetDelta({0.5f, -0.5f});
        heli.SetLiftForce(1.0f);
        // One bad component rejects the whole stick value. Had only the x been dropped here, y
        // would have become 0 instead of staying at -0.5.
        heli.SetDelta({nan, 0.0f});
        heli.SetDelta({0.0f, inf});
        heli.SetLiftForce(nan);
        EXPECT_EQ(heli.delta.x, 0.5f);
        EXPECT_EQ(heli.delta.y, -0.5f);
        EXPECT_EQ(heli.liftForce, 1.0f);
        // A finite value out of range is treated differently from an infinite one: 7 is cut to 1,
        // while infinity leaves the old value alone.
        heli.SetDelta({7.0f, -3.0f});
        EXPECT_EQ(heli.delta.x, 1.0f) << "a stick beyond its range counts as full";
        plane.SetAccel(-1.0f);
        plane.SetAccel(inf);
        // The plane's stick and the horse's steering were given no valid value before, so they
        // must still be at 0.
        plane.SetDelta({nan, nan});
        EXPECT_EQ(plane.liftForce, -1.0f);
        EXPECT_EQ(plane.delta.x, 0.0f);
        horse.SetAccel(1.0f);
        horse.SetAccel(nan);
        horse.SetSteer(-inf);
        EXPECT_EQ(horse.accel, 1.0f);
        EXPECT_EQ(horse.steer, 0.0f);
    });
}

TEST_F(FlightOnline, APlaneTakesOffAndIsCappedAtItsTopSpeed) {
    Board(guest, kPlaneView);
    ASSERT_TRUE(rig.StepUntil([&] { return EverySeesSeated(guest, kPlaneView); }));
    PlaneController& plane = *Plane(guest);
    const Vector3 start = Position(&plane);
    plane.SetAccel(-1.0f);
    // Four seconds of run must bring the plane past LiftSpeed. Speed alone does not lift it,
    // though: until the stick is raised it has to stay within 1 m of its starting height.
    Frames(240);
    EXPECT_GT(plane.speed, PlaneController::LiftSpeed);
    EXPECT_LT(Position(&plane).y - start.y, 1.0f) << "level stick: it runs along the ground";
    plane.SetDelta({0.0f, 1.0f});
    Frames(40);
    plane.SetDelta({});
    Frames(120);
    EXPECT_GT(Position(&plane).y - start.y, 10.0f) << "it climbed with the stick up";
    // Writes the body's velocity directly instead of waiting for the engine to reach it. The
    // controller then has three frames to bring it down to maxSpeed; the 0.01 allows for rounding.
    guest.Do([&] { plane.rb->SetVelocity(plane.GetTransform().Forward() * 50.0f); });
    Frames(3);
    EXPECT_LE(plane.rb->Velocity().Magnitude(), plane.maxSpeed + 0.01f);
}

TEST_F(FlightOnline, ThePilotFiresThePlanesGunUntilTheButtonIsLetGo) {
    Board(guest, kPlaneView);
    ASSERT_TRUE(rig.StepUntil([&] { return EverySeesSeated(guest, kPlaneView); }));
    PlaneController& plane = *Plane(guest);
    const PlaneController& copy = *Plane(master);
    ASSERT_TRUE(plane.Shootable());
    const int belt = plane.gunController->ammo();
    guest.Do([&] { plane.StartShoot(0.0f); });
    Frames(30);
    guest.Do([&] { plane.StopShooting(); });
    // Half a second passes before the ammo is read again, so shots still under way at the release
    // are counted as fired and not mistaken for a gun that goes on shooting.
    rig.StepSeconds(0.5);
    EXPECT_GE(belt - plane.gunController->ammo(), 2) << "half a second of fire";
    // The shots stopped with the button: the gun stays quiet on every client.
    const int left = plane.gunController->ammo();
    Frames(30);
    EXPECT_EQ(plane.gunController->ammo(), left);
    // Read from the master's copy, to show that the stop reached the other client and not just the
    // pilot's.
    EXPECT_FALSE(copy.gunController->isShooting);
}

TEST_F(FlightOnline, ALateJoinerSeesThePlanesPilotAndItsHitPoints) {
    Board(guest, kPlaneView);
    ASSERT_TRUE(rig.StepUntil([&] { return EverySeesSeated(guest, kPlaneView); }));
    PlaneController* plane = Plane(master);
    master.Do([&] { plane->ApplyDamage(60.0f, master.Ours()->ViewId()); });
    // The hit is settled before the late client is added, so that client cannot have seen it
    // happen. It has to receive the 240 as part of the state of the room.
    ASSERT_TRUE(rig.StepUntil([&] { return Plane(master)->hp() == 240.0f; }));
    MatchRig::Client& late = rig.AddClient("late");
    ASSERT_TRUE(rig.QuickPlay(late, GameMode::PvPsandbox));
    ASSERT_TRUE(rig.UntilAllSeeAll());
    EXPECT_TRUE(rig.StepUntil([&] { return EverySeesSeated(guest, kPlaneView); }));
    EXPECT_TRUE(rig.StepUntil([&] { return Plane(late)->hp() == 240.0f; }));
}

TEST_F(FlightOnline, APlaneAtNoHitPointsCrashesOnceEverywhereAndThrowsItsPilotOut) {
    Board(guest, kPlaneView);
    ASSERT_TRUE(rig.StepUntil([&] { return EverySeesSeated(guest, kPlaneView); }));
    int crashes = 0;
    // Keeps the subscriptions for the length of the test. It is declared after crashes, so it is
    // destroyed first and the handlers do not outlive the counter they refer to.
    std::vector<Subscription> watching;
    for (const auto& viewer : rig.Clients()) {
        PlaneController* plane = Plane(*viewer);
        viewer->Do([&] {
            // Ordinary damage also raises the change, so only calls with crashed set and no hit
            // points left are counted.
            watching.push_back(plane->HpChanged.Add(
                [&](ArmedVehicle& changed) { crashes += changed.crashed && changed.hp() == 0.0f ? 1 : 0; }));
        });
    }
    PlaneController* shot = Plane(master);
    master.Do([&] {
        // A plane has 300 hit points, as 60 damage leaves 240, so three hits are enough. The other
        // two strike a plane that is already done for and must not set off a second crash; with
        // two clients the count has to stay at 4.
        for (int i = 0; i < 5; ++i) {
            shot->ApplyDamage(100.0f, master.Ours()->ViewId());
        }
    });
    ASSERT_TRUE(rig.StepUntil(
        [&] { return !guest.Ours()->isInCar && !master.Copy(guest.Ours()->ViewId())->isInCar; }));
    rig.StepSeconds(Aircraft::DestroyAfterCrashSeconds + 0.5);
    // Each client raises the change once as the hit points run out and once at the explosion.
    EXPECT_EQ(crashes, 2 * static_cast<int>(rig.Clients().size()));
    for (const auto& viewer : rig.Clients()) {
        EXPECT_EQ(Plane(*viewer), nullptr) << viewer->name << " still has the wreck";
    }
}

TEST_F(FlightOnline, ARiderRidesTheHorseForwardAndTheOthersSeeItsGait) {
    Board(guest, kHorseView);
    ASSERT_TRUE(rig.StepUntil([&] { return EverySeesSeated(guest, kHorseView); }));
    HorseController& horse = *Horse(guest);
    const Vector3 start = Position(&horse);
    // It walks on its capsule: no physics body drags it down through the ground.
    EXPECT_EQ(horse.GetComponent<Rigidbody>(), nullptr);
    EXPECT_NEAR(start.y, 0.0f, 0.1f);
    // Riding straight ahead does not change the heading, so this value still holds as the
    // reference when the steering starts, however long the wait for the gait takes.
    const float yaw = horse.GetTransform().EulerAngles().y;
    horse.SetAccel(1.0f);
    Frames(120);
    EXPECT_NEAR((Position(&horse) - start).Magnitude(), 22.0f, 1.5f) << "two seconds at 11 m/s";
    const HorseController& copy = *Horse(master);
    EXPECT_TRUE(rig.StepUntil([&] { return copy.animator->GetFloat("moveK") == 1.0f; }))
        << "the master's copy walks as it moves";
    // Forward and right turns 2.1 degrees a frame; back and right turns the other way.
    horse.SetSteer(1.0f);
    // Ten frames at 2.1 degrees make 21.
    Frames(10);
    EXPECT_NEAR(Mathf::DeltaAngle(yaw, horse.GetTransform().EulerAngles().y), 21.0f, 0.5f);
    // The steering stays at full right and only the direction is reversed, so the next ten frames
    // undo the 21 degrees and bring the heading back to where it began.
    horse.SetAccel(-1.0f);
    Frames(10);
    EXPECT_NEAR(Mathf::DeltaAngle(yaw, horse.GetTransform().EulerAngles().y), 0.0f, 0.5f);
    horse.SetAccel(0.0f);
    horse.SetSteer(0.0f);
    Leave(guest, kHorseView);
    ASSERT_TRUE(rig.StepUntil([&] { return NobodySeated(kHorseView); }));
    Frames(30);
    EXPECT_EQ(horse.animator->GetFloat("moveK"), 0.0f);
    EXPECT_EQ(horse.accel, 0.0f);
}

TEST_F(FlightOnline, AHorseAtNoHitPointsDiesThrowsItsRiderAndGoesEverywhere) {
    Board(guest, kHorseView);
    ASSERT_TRUE(rig.StepUntil([&] { return EverySeesSeated(guest, kHorseView); }));
    HorseController* shot = Horse(master);
    master.Do([&] {
        for (int i = 0; i < 4; ++i) {
            shot->ApplyDamage(100.0f, master.Ours()->ViewId());
        }
    });
    ASSERT_TRUE(rig.StepUntil(
        [&] { return !guest.Ours()->isInCar && !master.Copy(guest.Ours()->ViewId())->isInCar; }));
    // A quarter of a second is long enough for the animator to enter the death state and short
    // enough that the horse has not been removed, so both can be checked here.
    Frames(15);
    for (const auto& viewer : rig.Clients()) {
        HorseController* horse = Horse(*viewer);
        ASSERT_NE(horse, nullptr) << viewer->name;
        EXPECT_TRUE(horse->crashed);
        EXPECT_TRUE(horse->animator->IsInState("Gait.Die")) << viewer->name << " shows the death";
    }
    // Runs half a second past the time of removal, and the extra 0.3 s below gives the removal
    // time to reach both clients.
    Frames(static_cast<int>(60 * HorseController::DestroyAfterDeathSeconds) + 30);
    rig.StepSeconds(0.3);
    for (const auto& viewer : rig.Clients()) {
        EXPECT_EQ(Horse(*viewer), nullptr) << viewer->name;
    }
}

TEST_F(FlightOnline, ALateJoinerSeesTheRiderOnTheHorse) {
    Board(guest, kHorseView);
    ASSERT_TRUE(rig.StepUntil([&] { return EverySeesSeated(guest, kHorseView); }));
    MatchRig::Client& late = rig.AddClient("late");
    ASSERT_TRUE(rig.QuickPlay(late, GameMode::PvPsandbox));
    ASSERT_TRUE(rig.UntilAllSeeAll());
    // This includes the late client, which must learn of a rider who mounted before it joined.
    EXPECT_TRUE(rig.StepUntil([&] { return EverySeesSeated(guest, kHorseView); }));
}

/// With the game's own main camera and HUD on every client.
class FlightCameras : public FlightRig, public ::testing::Test {
protected:
    // Screens are on here because these tests need the real panels, which HoldThrottle presses,
    // and the camera switcher, which Enabled reads.
    FlightCameras() : FlightRig(MatchRig::Screens::Played) {}
    void SetUp() override { Join(); }

    /// The camera behaviours enabled on the guest's main camera, by type name.
    std::vector<std::string> Enabled() {
        std::vector<std::string> names;
        // The ASSERT works here because the lambda returns nothing; gtest's fatal checks cannot be
        // used directly in a function that returns a value. If it fails, only the lambda ends and
        // the list stays empty, which ExpectOnly then reports as well.
        guest.Do([&] {
            const CarOrPlayerSwitcher* switcher = CarOrPlayerSwitcher::instance();
            ASSERT_NE(switcher, nullptr);
            for (const BaseCamera* camera : switcher->GetGameObject().GetComponents<BaseCamera>()) {
                if (camera->Enabled()) {
                    names.push_back(typeid(*camera).name());
                }
            }
        });
        return names;
    }

    /// Holds (or lets go of) the engine-up button of the pilot's panel, or the horse's forward
    /// button, as the player does.
    void HoldThrottle(int viewId, bool held) {
        // Unlike Throttle, this goes through the panel's own button handlers, so it also covers
        // the path from button to vehicle. A press has to be followed by a call with held false,
        // or the engine stays on.
        guest.Do([&] {
            if (viewId == kHorseView) {
                for (HorseInputController* panel : Object::FindObjectsOfType<HorseInputController>()) {
                    held ? panel->OnAccelDown() : panel->OnAccelUp();
                }
                return;
            }
            for (PilotInputController* panel : Object::FindObjectsOfType<PilotInputController>()) {
                held ? panel->OnEngineUpBtnDown() : panel->OnEngineUpBtnUp();
            }
        });
    }

    void ExpectOnly(const std::type_info& type, const char* when) {
        const std::vector<std::string> names = Enabled();
        // The size has to be checked first, as front() on an empty list is undefined. A failure
        // ends only this helper, and the calling test carries on.
        ASSERT_EQ(names.size(), 1u) << when;
        EXPECT_EQ(names.front(), type.name()) << when;
    }
};

TEST_F(FlightCameras, EachVehicleTurnsOnItsOwnCameraAndOnlyThatOne) {
    // Holding a reference to the type_info is enough, since typeid objects live until the program
    // ends.
    struct Case {
        int viewId;
        const std::type_info& camera;
    };
    for (const Case& ride : {Case{kHeliView, typeid(HeliCamera)}, Case{kPlaneView, typeid(HeliCamera)},
                             Case{kHorseView, typeid(HorseCamera)}}) {
        rig.StepSeconds(0.3);
        ExpectOnly(typeid(FPSCamera), "on foot");
        Board(guest, ride.viewId);
        // Steps frame by frame instead of using StepUntil, so that a single frame with two cameras
        // or none is caught. While boarding only the number is checked, because the switch from
        // one camera to the other may fall on any of these frames. It gives up after 300 frames,
        // about 5 s.
        for (int frame = 0; frame < 300 && !guest.Ours()->isInCar; ++frame) {
            rig.Step();
            const size_t enabled = Enabled().size();
            ASSERT_EQ(enabled, 1u) << "while boarding";
        }
        ASSERT_TRUE(guest.Ours()->isInCar);
        // Flown (or ridden) while seated: the one camera stays on all the way.
        const Vector3 boarded = Position(Find<Vehicle>(guest, ride.viewId));
        HoldThrottle(ride.viewId, true);
        for (int frame = 0; frame < 90; ++frame) {
            rig.Step();
            ExpectOnly(ride.camera, "seated");
        }
        HoldThrottle(ride.viewId, false);
        // The distance counts in any direction, so the helicopter's climb passes as well as the
        // ride of the horse. Without this check a button that does nothing would go unnoticed.
        EXPECT_GT((Position(Find<Vehicle>(guest, ride.viewId)) - boarded).Magnitude(), 2.0f)
            << ride.viewId << " went nowhere";
        if (ride.viewId == kHeliView) {
            // The camera rides on the helicopter's mount.
            const Transform& mount = *Heli(guest)->camPivot;
            guest.Do([&] {
                const Transform& camera = CarOrPlayerSwitcher::instance()->GetTransform();
                EXPECT_LT((camera.Position() - mount.Position()).Magnitude(), 1e-3f);
            });
        }
        Leave(guest, ride.viewId);
        // A single frame is allowed for the change back, so the walking camera must take over at
        // once after the player leaves.
        rig.Step();
        ExpectOnly(typeid(FPSCamera), "after leaving");
        rig.StepSeconds(0.5);
    }
}

} // namespace
} // namespace ruckus
