#include "character/MatchRig.h"

#include "character/SmoothMove.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/net/NetStream.h"
#include "platform/net/NetView.h"
#include "platform/net/Network.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehicleRoot.h"
#include "vehicles/CarCloneAssist.h"
#include "vehicles/CarController.h"
#include "vehicles/CarEngineSound.h"
#include "vehicles/CarTyreMarks.h"
#include "weapons/BaseWeaponScript.h"
#include "weapons/WeaponsPoolManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <thread>

namespace ruckus {
namespace {

using test::MatchRig;

constexpr int kCarView = 50;
/// Where the car is parked, away from the test arena's spawn points.
const Vector3 kCarSpot{30.0f, 0.0f, 30.0f};

/// The shipped jeep, parked in the map of every client with a scene view id.
void PlaceJeep() {
    const GameObject* original = Resources::Load("Vehicles/Jeep");
    ASSERT_NE(original, nullptr);
    GameObject& holder = GameObject::Create("Vehicles");
    holder.SetActive(false);
    GameObject& car = Object::Instantiate(*original, &holder.GetTransform());
    car.GetComponent<NetView>()->viewId = kCarView;
    car.GetTransform().SetPosition(kCarSpot);
    holder.SetActive(true);
}

/// Two (or three) players of one room and the jeep of the map, each client with its copy.
class CarOnline : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path source = std::filesystem::path(RUCKUS_SOURCE_DIR) / "content";
        for (const char* name :
             {"Vehicles/Jeep", "Projectiles/GunBullet", "Effects/CarFire", "Effects/CarExplosion"}) {
            const std::filesystem::path file =
                std::filesystem::path("templates") / (std::string(name) + ".json");
            std::filesystem::create_directories((rig.content.Path() / file).parent_path());
            std::filesystem::copy(source / file, rig.content.Path() / file);
        }
        // The car's sounds, so its sources have clips to play.
        std::filesystem::create_directories(rig.content.Path() / "sounds");
        for (const auto& sound : std::filesystem::directory_iterator(source / "sounds")) {
            const std::string name = sound.path().filename().string();
            if (name.starts_with("EngineLoop") || name == "TyreSkid.wav" || name == "CarCrash.wav") {
                std::filesystem::copy(sound.path(), rig.content.Path() / "sounds" / name);
            }
        }
        std::filesystem::copy(source / "layers.json", rig.content.Path() / "layers.json",
                              std::filesystem::copy_options::overwrite_existing);
        rig.extendMap = [] {
            PlaceJeep();
            // The projectiles of the jeep's gun, and its fire and explosion.
            auto& pools = GameObject::Create("Pools").AddComponent<WeaponsPoolManager>();
            pools.gunBullet = TemplateRef("Projectiles/GunBullet");
            pools.carFire = TemplateRef("Effects/CarFire");
            pools.carExplosion = TemplateRef("Effects/CarExplosion");
        };
        for (MatchRig::Client* client : {&master, &guest}) {
            ASSERT_TRUE(rig.QuickPlay(*client, GameMode::PvPsandbox)) << client->name;
        }
        ASSERT_TRUE(rig.UntilAllSeeAll());
        // The jeep has been simulated after the load, and has parked.
        rig.StepSeconds(0.5);
    }

    static CarController* Car(const MatchRig::Client& client) {
        CarController* car = nullptr;
        client.Do([&] { car = dynamic_cast<CarController*>(Vehicle::Find(kCarView)); });
        return car;
    }

    static void Board(const MatchRig::Client& client) {
        client.Do([&] {
            CharacterMotor& character = *client.Ours();
            character.myCar = Ref<Vehicle>(Vehicle::Find(kCarView));
            character.OnEnterCar(*character.myCar);
        });
    }

    static void Leave(const MatchRig::Client& client) {
        client.Do([&] { client.Ours()->OnLeaveCar(*Car(client)); });
    }

    /// Whether every client sees the player of driver in the jeep's seat, and only there.
    bool EverySeesDriving(const MatchRig::Client& driver) {
        const int viewId = driver.Ours()->ViewId();
        for (const auto& viewer : rig.Clients()) {
            const CharacterMotor* copy = viewer->Copy(viewId);
            const CarController* car = Car(*viewer);
            if (copy == nullptr || car == nullptr || !copy->isInCar || car->myDriver.Get() != copy ||
                copy->mySittingCarViewId != kCarView) {
                return false;
            }
        }
        bool owns = false;
        driver.Do([&] { owns = Car(driver)->IsMine(); });
        return owns;
    }

    static bool Mine(const MatchRig::Client& client) {
        bool mine = false;
        client.Do([&] { mine = Car(client)->IsMine(); });
        return mine;
    }

    static Vector3 CarPosition(const MatchRig::Client& client) {
        return Car(client)->GetTransform().Position();
    }

    /// Game time in frames, for driving: a stretch of wall-clock time could be any number of them.
    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            rig.Step();
        }
    }

    MatchRig rig;
    MatchRig::Client& master = rig.AddClient("master");
    MatchRig::Client& guest = rig.AddClient("guest");
};

/// Where the driven car stood at that network time, between the two records around it; none
/// outside the drive.
std::optional<Vector3> PositionAt(const std::vector<std::pair<double, Vector3>>& drive, double time) {
    for (size_t index = 1; index < drive.size(); ++index) {
        const auto& [before, from] = drive[index - 1];
        const auto& [after, to] = drive[index];
        if (before <= time && time <= after) {
            const double span = after - before;
            return Vector3::Lerp(from, to, span > 0.0 ? static_cast<float>((time - before) / span) : 1.0f);
        }
    }
    return std::nullopt;
}

TEST_F(CarOnline, ABoarderSitsOnEveryClientAndTheOthersFollowItsDriving) {
    Board(guest);
    ASSERT_TRUE(rig.StepUntil([&] { return EverySeesDriving(guest); }));
    const Vector3 start = CarPosition(master);
    // Two seconds of gas at the pace of the wall clock, which the network clock and the stream
    // keep, recording the driver's car and the master's copy on the shared clock.
    std::vector<std::pair<double, Vector3>> drive;
    std::vector<std::pair<double, Vector3>> shown;
    Car(guest)->accel = 1.0f;
    for (int frame = 0; frame < 120; ++frame) {
        rig.Step();
        drive.emplace_back(guest.Time(), CarPosition(guest));
        shown.emplace_back(master.Time(), CarPosition(master));
        std::this_thread::sleep_for(std::chrono::duration<float>(MatchRig::FrameTime));
    }
    Car(guest)->accel = 0.0f;
    const Vector3 driven = CarPosition(guest);
    EXPECT_GT((driven - start).Magnitude(), 10.0f) << "two seconds of gas";
    EXPECT_GT((CarPosition(master) - start).Magnitude(), 5.0f) << "the copy drove along";
    // The copy replays the drive one interpolation delay late (plus the trip of a sample through
    // the server): of every lag, that one matches it best, and closely. A copy that showed the
    // newest sample would match best near no lag at all.
    const auto meanOffsetAt = [&](double lag) {
        float sum = 0.0f;
        int compared = 0;
        for (const auto& [time, position] : shown) {
            if (const std::optional<Vector3> then = PositionAt(drive, time - lag)) {
                sum += (position - *then).Magnitude();
                ++compared;
            }
        }
        return compared > 60 ? sum / static_cast<float>(compared) : std::numeric_limits<float>::infinity();
    };
    constexpr double delay = BufferedPositions<SmoothMove::BufferRecord>::InterpolationDelay;
    double bestLag = 0.0;
    float best = std::numeric_limits<float>::infinity();
    for (int ms = 0; ms <= 400; ms += 5) {
        const float offset = meanOffsetAt(ms / 1000.0);
        if (offset < best) {
            best = offset;
            bestLag = ms / 1000.0;
        }
    }
    EXPECT_GE(bestLag, delay - 0.01);
    EXPECT_LE(bestLag, delay + 0.1) << "the samples' trip took too long";
    EXPECT_LT(best, 0.3f) << "the copy strayed from the drive, " << bestLag << " s late";
    // Stopped and held on the handbrake, the car stands in the same place on both clients.
    Car(guest)->ebrake = 1.0f;
    Frames(180);
    // The last samples reach the master a moment later, however busy the machine.
    EXPECT_TRUE(rig.StepUntil([&] { return (CarPosition(master) - CarPosition(guest)).Magnitude() < 0.3f; }))
        << "the master shows the car " << (CarPosition(master) - CarPosition(guest)).Magnitude() << " m off";
    // The copy on the master client only shows the car; it does not simulate it.
    EXPECT_TRUE(Car(master)->isClone);
    EXPECT_TRUE(Car(master)->vp->Body()->IsKinematic());
}

/// The steering angle of a wheel in the car's frame, degrees (positive to the right): where its
/// axle points, which rolling leaves alone.
float WheelYaw(const Transform& wheel) {
    const Vector3 axle = wheel.LocalRotation() * Vector3::Right;
    return std::atan2(-axle.z, axle.x) * Mathf::Rad2Deg;
}

TEST_F(CarOnline, TheOthersSeeTheDriversWheelsSteerAndRoll) {
    Board(guest);
    ASSERT_TRUE(rig.StepUntil([&] { return EverySeesDriving(guest); }));
    CarController& driven = *Car(guest);
    driven.accel = 1.0f;
    driven.steer = 1.0f;
    Frames(60);
    rig.StepSeconds(0.3);
    const CarCloneAssist* assist = Car(master)->carCloneAssist.Get();
    ASSERT_NE(assist, nullptr);
    EXPECT_TRUE(assist->Enabled()) << "the copy is not simulated";
    EXPECT_FALSE(driven.carCloneAssist->Enabled()) << "the driver's physics places its wheels";
    ASSERT_EQ(assist->FrontWheelBodyes.size(), 2u);
    ASSERT_EQ(assist->BackWheelBodies.size(), 2u);
    for (const Ref<Transform>& wheel : assist->FrontWheelBodyes) {
        EXPECT_NEAR(WheelYaw(*wheel), CarCloneAssist::SteerDegrees, 0.5f);
    }
    for (const Ref<Transform>& wheel : assist->BackWheelBodies) {
        EXPECT_NEAR(WheelYaw(*wheel), 0.0f, 0.5f);
    }
    // The wheels roll forward as far as the streamed speed carries the car.
    const float speed = assist->SignedSpeed();
    EXPECT_GT(speed, 2.0f);
    const float before = assist->RollAngle(3);
    master.engine->Step(MatchRig::FrameTime);
    const float rolled = Mathf::DeltaAngle(before, assist->RollAngle(3));
    const float expected = speed * static_cast<float>(MatchRig::FrameTime) / 0.4f * Mathf::Rad2Deg;
    EXPECT_NEAR(rolled, expected, 0.02f * expected);
}

TEST_F(CarOnline, EveryClientHearsTheEngineWhileSomebodyDrivesAndItsNoteRisesWithTheSpeed) {
    const auto engine = [](const MatchRig::Client& client) {
        return Car(client)->GetComponent<CarEngineSound>();
    };
    const auto playing = [&](const MatchRig::Client& client) {
        return Car(client)->GetComponent<AudioSource>()->IsPlaying();
    };
    for (const auto& viewer : rig.Clients()) {
        EXPECT_EQ(engine(*viewer)->EngineStep(), -1) << viewer->name << ": nobody drives";
        EXPECT_FALSE(playing(*viewer));
    }
    Board(guest);
    ASSERT_TRUE(rig.StepUntil([&] { return EverySeesDriving(guest); }));
    Frames(5);
    for (const auto& viewer : rig.Clients()) {
        EXPECT_EQ(engine(*viewer)->EngineStep(), 0) << viewer->name << ": idling";
        EXPECT_TRUE(playing(*viewer)) << viewer->name;
    }
    Car(guest)->accel = 1.0f;
    Frames(150);
    rig.StepSeconds(0.3);
    for (const auto& viewer : rig.Clients()) {
        EXPECT_GE(engine(*viewer)->EngineStep(), 2) << viewer->name << ": at speed";
        EXPECT_EQ(Car(*viewer)->GetComponent<AudioSource>()->clip->Name(),
                  "EngineLoop" + std::to_string(engine(*viewer)->EngineStep()));
    }
    Car(guest)->accel = 0.0f;
    Leave(guest);
    rig.StepSeconds(0.5);
    for (const auto& viewer : rig.Clients()) {
        EXPECT_EQ(engine(*viewer)->EngineStep(), -1) << viewer->name << ": the driver got out";
        EXPECT_FALSE(playing(*viewer)) << viewer->name;
    }
}

TEST_F(CarOnline, ASlidingCarLeavesTyreMarksOnEveryClientAndAStraightOneNone) {
    const auto laid = [](const MatchRig::Client& client) {
        return Car(client)->GetComponent<CarTyreMarks>()->LaidCount();
    };
    Board(guest);
    ASSERT_TRUE(rig.StepUntil([&] { return EverySeesDriving(guest); }));
    Car(guest)->accel = 1.0f;
    Frames(60);
    Car(guest)->accel = 0.0f;
    rig.StepSeconds(0.3);
    for (const auto& viewer : rig.Clients()) {
        EXPECT_EQ(laid(*viewer), 0) << viewer->name << ": straight ahead, the tyres grip";
    }
    // Knocked sideways, the jeep slides across the road, at the pace of the wall clock, which the
    // stream keeps, so the other client sees the slide as it goes.
    for (int frame = 0; frame < 45; ++frame) {
        guest.Do([&] {
            Rigidbody& body = *Car(guest)->vp->Body();
            body.SetVelocity(Car(guest)->GetTransform().Right() * 8.0f + Vector3::Up * body.Velocity().y);
        });
        rig.Step();
        std::this_thread::sleep_for(std::chrono::duration<float>(MatchRig::FrameTime));
    }
    rig.StepSeconds(0.3);
    for (const auto& viewer : rig.Clients()) {
        EXPECT_GT(laid(*viewer), 4) << viewer->name;
        EXPECT_LE(laid(*viewer), Car(*viewer)->GetComponent<CarTyreMarks>()->markCount);
    }
}

TEST_F(CarOnline, TwoAskingForTheFreeCarAtOnceEndWithOneDriverEverywhere) {
    Board(master);
    Board(guest);
    rig.StepSeconds(4.0);
    const CharacterMotor* seatedMaster = master.Ours();
    const CharacterMotor* seatedGuest = guest.Ours();
    ASSERT_NE(seatedMaster->isInCar, seatedGuest->isInCar) << "exactly one of the two drives";
    const MatchRig::Client& driver = seatedMaster->isInCar ? master : guest;
    const MatchRig::Client& walker = seatedMaster->isInCar ? guest : master;
    EXPECT_TRUE(EverySeesDriving(driver));
    for (const auto& viewer : rig.Clients()) {
        EXPECT_FALSE(viewer->Copy(walker.Ours()->ViewId())->isInCar) << viewer->name;
    }
    EXPECT_FALSE(Mine(walker));
}

TEST_F(CarOnline, ADriverWhoLeavesStandsBesideTheCarWhichSettlesAndStops) {
    Board(guest);
    ASSERT_TRUE(rig.StepUntil([&] { return EverySeesDriving(guest); }));
    Car(guest)->accel = 1.0f;
    Frames(90);
    Car(guest)->accel = 0.0f;
    Leave(guest);
    // Out at once on its own client: on its feet 2 m above the car, facing the car's way, upright.
    const CharacterMotor& walker = *guest.Ours();
    const Transform& car = Car(guest)->GetTransform();
    EXPECT_NEAR((walker.GetTransform().Position() - (car.Position() + Vector3::Up * 2.0f)).Magnitude(), 0.0f,
                1e-3f);
    EXPECT_NEAR(Mathf::DeltaAngle(walker.GetTransform().EulerAngles().y, car.EulerAngles().y), 0.0f, 0.5f);
    EXPECT_NEAR(walker.GetTransform().EulerAngles().x, 0.0f, 1e-3f);
    EXPECT_EQ(walker.GetTransform().Parent(), nullptr);
    ASSERT_TRUE(rig.StepUntil([&] { return !master.Copy(guest.Ours()->ViewId())->isInCar; }));
    // It rolls to a stop on its handbrake, and parks.
    Frames(static_cast<int>(60 * (CarController::ParkSeconds + 3.0f)));
    EXPECT_FALSE(Car(guest)->PhysicsEnabled()) << "the unoccupied car parks";
    EXPECT_LT(Car(guest)->CurrentSpeedSqr(), 0.25f);
    EXPECT_TRUE(Car(guest)->AreFreeForSitting());
    const Vector3 parked = CarPosition(guest);
    Frames(30);
    rig.StepSeconds(0.5);
    EXPECT_LT((CarPosition(guest) - parked).Magnitude(), 0.05f);
    EXPECT_LT((CarPosition(master) - parked).Magnitude(), 0.3f);
}

TEST_F(CarOnline, ACarWhoseDriverDropsOutStaysWithTheMasterAndCanBeBoardedAgain) {
    Board(guest);
    ASSERT_TRUE(rig.StepUntil([&] { return EverySeesDriving(guest); }));
    Car(guest)->accel = 1.0f;
    Frames(60);
    guest.Do([&] { guest.Net().LeaveRoom(); });
    ASSERT_TRUE(rig.StepUntil([&] { return Car(master) != nullptr && Mine(master); }));
    rig.StepSeconds(1.0);
    ASSERT_NE(Car(master), nullptr) << "the car stays in the room";
    EXPECT_TRUE(Car(master)->AreFreeForSitting());
    Board(master);
    EXPECT_TRUE(rig.StepUntil(
        [&] { return master.Ours()->isInCar && Car(master)->myDriver.Get() == master.Ours(); }));
}

TEST_F(CarOnline, ALateJoinerSeesTheDriverInTheSeat) {
    Board(guest);
    ASSERT_TRUE(rig.StepUntil([&] { return EverySeesDriving(guest); }));
    MatchRig::Client& late = rig.AddClient("late");
    ASSERT_TRUE(rig.QuickPlay(late, GameMode::PvPsandbox));
    ASSERT_TRUE(rig.UntilAllSeeAll());
    EXPECT_TRUE(rig.StepUntil([&] { return EverySeesDriving(guest); }));
}

TEST_F(CarOnline, ACarBurnsBelowAThirdOfItsHitPointsThenExplodesOnceEverywhereAndThrowsItsDriverOut) {
    Board(guest);
    ASSERT_TRUE(rig.StepUntil([&] { return EverySeesDriving(guest); }));
    int crashes = 0;
    std::vector<Subscription> watching;
    for (const auto& viewer : rig.Clients()) {
        viewer->Do([&] {
            watching.push_back(Car(*viewer)->HpChanged.Add(
                [&](CarController& car) { crashes += car.crashed && car.hp() == 0.0f ? 1 : 0; }));
        });
    }
    // The master shoots the car down in steps: a third of its 300 hit points still leaves it
    // whole; below 30 % it catches fire on every client.
    ASSERT_EQ(Car(master)->maxHP, 300.0f);
    const auto hit = [&](float damage) {
        master.Do([&] { Car(master)->ApplyDamage(damage, master.Ours()->ViewId()); });
    };
    const auto everyCopyAt = [&](float hp) {
        for (const auto& viewer : rig.Clients()) {
            if (Car(*viewer)->hp() != hp) {
                return false;
            }
        }
        return true;
    };
    hit(100.0f);
    hit(100.0f);
    ASSERT_TRUE(rig.StepUntil([&] { return everyCopyAt(100.0f); }));
    for (const auto& viewer : rig.Clients()) {
        EXPECT_EQ(Car(*viewer)->Fire.Get(), nullptr) << viewer->name << ": a third left, no fire yet";
    }
    hit(20.0f);
    ASSERT_TRUE(rig.StepUntil([&] { return everyCopyAt(80.0f); }));
    for (const auto& viewer : rig.Clients()) {
        const GameObject* fire = Car(*viewer)->Fire.Get();
        ASSERT_NE(fire, nullptr) << viewer->name << " shows no fire";
        EXPECT_TRUE(fire->ActiveInHierarchy()) << viewer->name;
        EXPECT_LT((fire->GetTransform().Position() - Car(*viewer)->FumePivot->Position()).Magnitude(), 0.01f);
    }
    EXPECT_TRUE(guest.Ours()->isInCar) << "a burning car is still driven";
    EXPECT_EQ(crashes, 0);
    // Then more calls than it takes to finish it.
    for (int i = 0; i < 3; ++i) {
        hit(100.0f);
    }
    ASSERT_TRUE(rig.StepUntil(
        [&] { return !guest.Ours()->isInCar && !master.Copy(guest.Ours()->ViewId())->isInCar; }));
    rig.StepSeconds(CarController::DestroyAfterCrashSeconds + 0.5);
    // One crash on each client: the hit points reach 0 once, however many calls bring them there.
    // (Each raises the change once when the crash starts and once when the explosion goes off.)
    EXPECT_EQ(crashes, 2 * static_cast<int>(rig.Clients().size()));
    for (const auto& viewer : rig.Clients()) {
        EXPECT_EQ(Car(*viewer), nullptr) << viewer->name << " still has the wreck";
    }
}

TEST_F(CarOnline, ARequestForAnObjectThatIsNoVehicleIsRefused) {
    // The guest asks for the master's character and for the room's match controller.
    guest.Do([&] {
        guest.Net().RequestOwnership(master.Ours()->ViewId());
        guest.Net().RequestOwnership(1);
    });
    rig.StepSeconds(1.0);
    guest.Do([&] {
        EXPECT_FALSE(Network::Client().IsMine(master.Ours()->ViewId()));
        EXPECT_FALSE(Network::Client().IsMine(1));
    });
    master.Do([&] { EXPECT_TRUE(Network::Client().IsMine(master.Ours()->ViewId())); });
}

TEST_F(CarOnline, ASeatCallForNoVehicleOrATakenSeatLeavesTheCharacterOnFoot) {
    Board(guest);
    ASSERT_TRUE(rig.StepUntil([&] { return EverySeesDriving(guest); }));
    master.Do([&] {
        CharacterMotor& character = *master.Ours();
        character.OnEnterCarRPC(9999);
        EXPECT_FALSE(character.isInCar);
        character.OnEnterCarRPC(master.Ours()->ViewId());
        EXPECT_FALSE(character.isInCar) << "a character is no vehicle";
        character.OnEnterCarRPC(kCarView);
        EXPECT_FALSE(character.isInCar) << "the seat is the guest's";
    });
    EXPECT_TRUE(EverySeesDriving(guest));
}

TEST_F(CarOnline, ACarDrivenIntoACharacterHurtsItOnceAndPassesThrough) {
    master.Do([&] { master.Ours()->PlaceAt(kCarSpot + Vector3{0.0f, 0.1f, 9.0f}, Quaternion::Identity); });
    rig.StepSeconds(0.5);
    const float full = master.Ours()->HP();
    Board(guest);
    ASSERT_TRUE(rig.StepUntil([&] { return EverySeesDriving(guest); }));
    Car(guest)->accel = 1.0f;
    Frames(150);
    Car(guest)->accel = 0.0f;
    rig.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(master.Ours()->HP(), full - CarController::RunOverDamage);
    EXPECT_GT(CarPosition(guest).z, kCarSpot.z + 12.0f) << "the car went on through the character";
}

TEST_F(CarOnline, TheDriverFiresTheMountedGunAndItsHitsCountOnEveryClient) {
    master.Do([&] { master.Ours()->PlaceAt(kCarSpot + Vector3{0.4f, 0.1f, 12.0f}, Quaternion::Identity); });
    rig.StepSeconds(0.5);
    const float full = master.Ours()->HP();
    Board(guest);
    ASSERT_TRUE(rig.StepUntil([&] { return EverySeesDriving(guest); }));
    const CarController& jeep = *Car(guest);
    ASSERT_TRUE(jeep.Shootable());
    const int belt = jeep.gunController->MAX_AMMO;
    guest.Do([&] { Car(guest)->StartShoot(0.0f); });
    Frames(30);
    guest.Do([&] { Car(guest)->StopShooting(); });
    rig.StepSeconds(0.5);
    const int fired = belt - jeep.gunController->ammo();
    EXPECT_GE(fired, 3) << "half a second of fire";
    // The target's own client took the hits, and every client shows the same hit points.
    const float hurt = master.Ours()->HP();
    EXPECT_LT(hurt, full);
    EXPECT_GT(hurt, 0.0f);
    EXPECT_FLOAT_EQ(guest.Copy(master.Ours()->ViewId())->HP(), hurt);
    EXPECT_EQ(master.Ours()->lastDamagedMeViewId, guest.Ours()->ViewId()) << "the hits are the driver's";
    // The shots stopped with the button: the gun stays quiet.
    const int left = jeep.gunController->ammo();
    Frames(30);
    EXPECT_EQ(jeep.gunController->ammo(), left);
    EXPECT_FALSE(Car(master)->gunController->isShooting);
}

TEST_F(CarOnline, StreamSamplesThatAreShortOrNoNumbersAreDropped) {
    Board(guest);
    ASSERT_TRUE(rig.StepUntil([&] { return EverySeesDriving(guest); }));
    master.Do([&] {
        CarController& car = *Car(master);
        const int before = static_cast<int>(car.smoothMove->Records().Count());
        const float nan = std::numeric_limits<float>::quiet_NaN();
        for (const Vector3 position :
             {Vector3{nan, 0.0f, 0.0f}, Vector3{0.0f, std::numeric_limits<float>::infinity(), 0.0f}}) {
            NetStream writer;
            writer.Send(position);
            writer.Send(Quaternion::Identity);
            writer.Send(0.0f);
            writer.Send(0.0f);
            const std::vector<uint8_t> sample = writer.TakePayload();
            NetStream reader(sample);
            car.OnSerialize(reader);
        }
        NetStream shortWriter;
        shortWriter.Send(Vector3{1.0f, 2.0f, 3.0f});
        const std::vector<uint8_t> shortSample = shortWriter.TakePayload();
        NetStream shortReader(shortSample);
        car.OnSerialize(shortReader);
        EXPECT_EQ(static_cast<int>(car.smoothMove->Records().Count()), before);
        EXPECT_TRUE(car.GetTransform().Position().IsFinite());
    });
}

} // namespace
} // namespace ruckus
