/*
 * Plays capture the flag with two, later three, clients over a real server and checks that they
 * agree on flags and scores. Each test places a character on his own client, steps the rig until
 * the others see him there, and then compares the flag's carrier, place, scale and base state, and
 * the counts, client by client. A flag is taken by touch, follows its carrier, scores when brought
 * to his base, drops where he dies and goes home when a team mate carries it back. Messages take
 * time, so checks come after a wait for the expected state or a fixed pause.
 */
#include "character/CharacterMotor.h"
#include "hud/GameWindow.h"
#include "match/GameController.h"
#include "modes/CaptureFlagModeManager.h"
#include "modes/Flag.h"
#include "modes/FlagPoint.h"
#include "platform/core/GameObject.h"
#include "platform/net/NetView.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"

#include "character/MatchRig.h"

#include <gtest/gtest.h>

#include <string>

namespace ruckus {
namespace {

using test::MatchRig;

// Fixed view ids let a test find the same flag or manager on any client, although each client has
// its own copy of the object.
constexpr int kFlagAView = 60;
constexpr int kFlagBView = 61;
constexpr int kManagerView = 62;
const Vector3 kBaseA{-30.0f, 0.0f, 30.0f};
const Vector3 kBaseB{30.0f, 0.0f, 30.0f};
const std::string kScores = "MainUI/TopBar/FragsWidget/TeamFightPanel/";

/// How close a placed character stands to where he was put: one standing on a flag base may be
/// nudged aside.
constexpr float kNear = 1.2f;

/// The distance along the ground: a placed character settles onto the floor.
float Flat(Vector3 offset) {
    return Vector3{offset.x, 0.0f, offset.z}.Magnitude();
}

/// The bases of both teams, their flags and the mode manager, as a capture-the-flag map has them.
void BuildFlags() {
    for (const auto& [team, base, view] :
         {std::tuple{TeamID::TeamA, kBaseA, kFlagAView}, std::tuple{TeamID::TeamB, kBaseB, kFlagBView}}) {
        GameObject& point = GameObject::Create(team == TeamID::TeamA ? "FlagPointA" : "FlagPointB");
        point.SetTag("FlagPoint");
        point.GetTransform().SetPosition(base);
        BoxCollider& volume = point.AddComponent<BoxCollider>();
        volume.SetTrigger(true);
        volume.SetSize({5.0f, 6.0f, 5.0f});
        // Raised by half its height, the volume reaches from the ground to 6 and extends 2.5 to
        // each side of the base.
        volume.SetCenter({0.0f, 3.0f, 0.0f});
        point.AddComponent<FlagPoint>().team = team;

        GameObject& flag = GameObject::Create(team == TeamID::TeamA ? "FlagA" : "FlagB");
        // Kept inactive until the view id, team and home are set, so the flag does not come alive
        // with them missing.
        flag.SetActive(false);
        flag.GetTransform().SetPosition(base);
        flag.AddComponent<NetView>().viewId = view;
        flag.AddComponent<Rigidbody>();
        BoxCollider& touch = flag.AddComponent<BoxCollider>();
        touch.SetTrigger(true);
        touch.SetSize({1.4f, 3.0f, 1.4f});
        // The touch box also stands on the ground: 3 high, and 0.7 to each side of the flag.
        touch.SetCenter({0.0f, 1.5f, 0.0f});
        Flag& component = flag.AddComponent<Flag>();
        component.myTeam = team;
        // The flag's home is the transform of its own base, made just above.
        component.initPos = Ref<Transform>(point.GetTransform());
        flag.SetActive(true);
    }
    GameObject& manager = GameObject::Create("CaptureFlagModeManager");
    manager.SetActive(false);
    manager.AddComponent<NetView>().viewId = kManagerView;
    manager.AddComponent<CaptureFlagModeManager>();
    manager.SetActive(true);
}

/// Two players at their screens in a capture-the-flag match over a real server: Ann in team A
/// (she is the master client, who acts for the flags), Bob in team B.
class CaptureFlagOnlineTest : public ::testing::Test {
protected:
    CaptureFlagOnlineTest() {
        // Set before anyone joins, so that the match they enter has the flags, bases and manager.
        rig.extendMap = BuildFlags;
        EXPECT_TRUE(rig.QuickPlay(ann, GameMode::CaptureFlag, TeamID::TeamA));
        EXPECT_TRUE(rig.QuickPlay(bob, GameMode::CaptureFlag, TeamID::TeamB));
        EXPECT_TRUE(rig.UntilAllSeeAll());
        // Read after everyone sees everyone. A character has the same view id on each client, so
        // bobView also finds Ann's copy of Bob.
        annView = ann.Ours()->ViewId();
        bobView = bob.Ours()->ViewId();
    }

    static Flag& FlagOf(const MatchRig::Client& client, int view) {
        Flag* flag = nullptr;
        // NetView::Find is static and answers for the client whose turn it is, so the lookup has
        // to run inside Do. The view must already exist on that client, since the result is
        // dereferenced unchecked.
        client.Do([&] { flag = NetView::Find(view)->GetGameObject().GetComponent<Flag>(); });
        return *flag;
    }
    static Vector3 FlagPlace(const MatchRig::Client& client, int view) {
        return FlagOf(client, view).GetTransform().Position();
    }
    static CaptureFlagModeManager& Manager(const MatchRig::Client& client) {
        CaptureFlagModeManager* manager = nullptr;
        // The instance is per client as well, so it is read inside Do for the same reason.
        client.Do([&] { manager = CaptureFlagModeManager::instance(); });
        return *manager;
    }
    static std::string ScoreLabel(const MatchRig::Client& client, const std::string& side) {
        std::string text;
        client.Do([&] {
            // A missing label gives "?", which equals no count, so the comparison fails with a
            // readable message instead of a crash on null.
            const Transform* at = GameWindow::instance()->GetTransform().Find(kScores + side + "/Score");
            text = at != nullptr ? at->GetGameObject().GetComponent<Text>()->text : "?";
        });
        return text;
    }
    /// The player walks (is placed) to a spot on his own client, until every client sees him there.
    void Walk(const MatchRig::Client& client, Vector3 to) {
        // The move is made on the player's own client; the others learn of it over the network,
        // hence the wait below.
        client.Do([&] { client.Ours()->PlaceAt(to); });
        const int view = client.Ours()->ViewId();
        ASSERT_TRUE(rig.StepUntil([&] {
            for (const auto& viewer : rig.Clients()) {
                const CharacterMotor* copy = viewer->Copy(view);
                // A client that has no copy of the character yet counts as not seeing him there,
                // so the wait goes on.
                if (copy == nullptr || Flat(copy->GetTransform().Position() - to) > kNear) {
                    return false;
                }
            }
            return true;
        }));
    }
    bool AllSeeCarrier(int flag, int carrier) {
        return rig.StepUntil([&] {
            for (const auto& client : rig.Clients()) {
                const Flag& seen = FlagOf(*client, flag);
                // Carriers are compared by view id, because the owner is a different object on
                // each client.
                if (!seen.myOwner || seen.myOwner->ViewId() != carrier) {
                    return false;
                }
            }
            return true;
        });
    }
    bool AllSeeOnBase(int flag) {
        return rig.StepUntil([&] {
            for (const auto& client : rig.Clients()) {
                // Both conditions are needed: a dropped flag has no owner either, but it is not on
                // its base.
                if (!FlagOf(*client, flag).isOnBase || FlagOf(*client, flag).myOwner) {
                    return false;
                }
            }
            return true;
        });
    }
    /// Bob takes team A's flag from its base.
    void BobTakesFlagA() {
        // Being placed on the base is enough to touch the flag; there is no separate action to
        // pick it up.
        Walk(bob, kBaseA);
        ASSERT_TRUE(AllSeeCarrier(kFlagAView, bobView));
    }
    void AnnKillsBob() {
        // The hit is dealt on Ann's client to her copy of Bob, with her view id as its source. The
        // wait then ends when Bob's own client knows he is dead.
        ann.Do([&] { ann.Copy(bobView)->ApplyDamage(1000.0f, annView); });
        ASSERT_TRUE(rig.StepUntil([&] { return !bob.Ours()->IsAlive(); }));
    }

    // Declared before the clients, because their initialisers call AddClient on it.
    MatchRig rig{MatchRig::Screens::Played};
    MatchRig::Client& ann = rig.AddClient("Ann");
    MatchRig::Client& bob = rig.AddClient("Bob");
    int annView = 0;
    int bobView = 0;
};

TEST_F(CaptureFlagOnlineTest, AFlagTakenCarriedAndCapturedGivesOnePointOnEveryClient) {
    BobTakesFlagA();
    for (const MatchRig::Client* client : {&ann, &bob}) {
        const Flag& flag = FlagOf(*client, kFlagAView);
        EXPECT_FALSE(flag.isOnBase) << client->name;
        EXPECT_FLOAT_EQ(flag.GetTransform().LocalScale().x, Flag::CarriedScale) << client->name;
    }
    Walk(bob, {0.0f, 0.1f, 10.0f});
    // The base of team A is at x = -30 and Bob now stands near x = 0, so passing -5 on Ann's
    // client proves that the flag moved along with him.
    ASSERT_TRUE(rig.StepUntil([&] { return FlagPlace(ann, kFlagAView).x > -5.0f; })) << "it follows Bob";
    // Flag and carrier are both read from Bob's client, so network delay does not enter and the
    // tolerance can be tight.
    EXPECT_NEAR(FlagPlace(bob, kFlagAView).y, bob.Ours()->GetTransform().Position().y + Flag::CarryHeight,
                0.01f);

    Walk(bob, kBaseB);
    ASSERT_TRUE(rig.StepUntil([&] { return Manager(ann).teamBScore == 1 && Manager(bob).teamBScore == 1; }));
    ASSERT_TRUE(AllSeeOnBase(kFlagAView));
    // Leaves time for a second point to arrive, should the capture be counted twice.
    rig.StepSeconds(0.2);
    for (const MatchRig::Client* client : {&ann, &bob}) {
        EXPECT_EQ(Manager(*client).teamBScore, 1) << client->name << ": one capture, one point";
        EXPECT_EQ(Manager(*client).teamAScore, 0) << client->name;
        EXPECT_NEAR(FlagPlace(*client, kFlagAView).x, kBaseA.x, 0.01f) << client->name;
    }
    // Each sees his own team's count first.
    EXPECT_EQ(ScoreLabel(bob, "TeamA"), "1");
    EXPECT_EQ(ScoreLabel(bob, "TeamB"), "0");
    EXPECT_EQ(ScoreLabel(ann, "TeamA"), "0");
    EXPECT_EQ(ScoreLabel(ann, "TeamB"), "1");
}

TEST_F(CaptureFlagOnlineTest, ACarriersDeathDropsTheFlagWhereHeDiedAndATeamMateReturnsIt) {
    BobTakesFlagA();
    const Vector3 deathPlace{5.0f, 0.1f, 12.0f};
    Walk(bob, deathPlace);
    // Stricter than the 1.2 along the ground that Walk accepts: Ann acts for the flags, so her
    // copy of Bob must be within 0.1 of the spot before he dies for the drop to be checked against
    // it.
    ASSERT_TRUE(rig.StepUntil(
        [&] { return (ann.Copy(bobView)->GetTransform().Position() - deathPlace).Magnitude() < 0.1f; }));
    AnnKillsBob();
    ASSERT_TRUE(
        rig.StepUntil([&] { return !FlagOf(ann, kFlagAView).myOwner && !FlagOf(bob, kFlagAView).myOwner; }));
    // The flag has a rigid body, so this pause gives it time to sink if gravity acted on it; the
    // height check below would show that.
    rig.StepSeconds(0.3);
    for (const MatchRig::Client* client : {&ann, &bob}) {
        const Flag& flag = FlagOf(*client, kFlagAView);
        EXPECT_FALSE(flag.isOnBase) << client->name;
        const Vector3 lies = flag.GetTransform().Position();
        EXPECT_NEAR(lies.x, deathPlace.x, 0.3f) << client->name;
        EXPECT_NEAR(lies.z, deathPlace.z, 0.3f) << client->name;
        EXPECT_NEAR(lies.y, deathPlace.y + Flag::CarryHeight, 0.3f) << client->name << ": it does not fall";
        EXPECT_FLOAT_EQ(flag.GetTransform().LocalScale().x, 1.0f) << client->name;
    }

    Walk(ann, deathPlace);
    ASSERT_TRUE(AllSeeCarrier(kFlagAView, annView)) << "a team mate takes his own flag from the ground";
    // Carrying her own flag home puts it back on its base. That is a return and not a capture, so
    // both scores stay 0.
    Walk(ann, kBaseA);
    ASSERT_TRUE(AllSeeOnBase(kFlagAView));
    for (const MatchRig::Client* client : {&ann, &bob}) {
        EXPECT_NEAR(FlagPlace(*client, kFlagAView).x, kBaseA.x, 0.01f) << client->name;
        EXPECT_EQ(Manager(*client).teamAScore + Manager(*client).teamBScore, 0) << "a return scores nothing";
    }
}

TEST_F(CaptureFlagOnlineTest, OwnFlagOnItsBaseStaysAndAnEnemyCarrierOnItsBaseChangesNothing) {
    Walk(ann, kBaseA);
    rig.StepSeconds(0.3);
    EXPECT_FALSE(FlagOf(ann, kFlagAView).myOwner) << "Ann does not take her own flag from its base";
    BobTakesFlagA();
    // One unit aside still counts as standing on the base: even nudged by the 1.2 that Walk
    // allows, Bob is at most 2.2 from its centre, inside the volume's 2.5. The flag must neither
    // go home nor score there.
    Walk(bob, kBaseA + Vector3{1.0f, 0.0f, 0.0f});
    rig.StepSeconds(0.3);
    EXPECT_TRUE(FlagOf(ann, kFlagAView).myOwner);
    EXPECT_EQ(Manager(ann).teamBScore, 0);
}

TEST_F(CaptureFlagOnlineTest, ALateJoinerSeesTheFlagsWhereTheyAreAndTheCounts) {
    BobTakesFlagA();
    Walk(bob, kBaseB);
    // The first capture leaves a count that differs from 0, so the late joiner's score can be told
    // from a fresh one.
    ASSERT_TRUE(rig.StepUntil([&] { return Manager(ann).teamBScore == 1; }));
    ASSERT_TRUE(AllSeeOnBase(kFlagAView));
    // Bob takes flag A again and falls in the middle; Ann takes flag B.
    BobTakesFlagA();
    const Vector3 deathPlace{-4.0f, 0.1f, 20.0f};
    Walk(bob, deathPlace);
    ASSERT_TRUE(rig.StepUntil(
        [&] { return (ann.Copy(bobView)->GetTransform().Position() - deathPlace).Magnitude() < 0.1f; }));
    AnnKillsBob();
    ASSERT_TRUE(rig.StepUntil([&] { return !FlagOf(ann, kFlagAView).myOwner; }));
    Walk(ann, kBaseB);
    ASSERT_TRUE(AllSeeCarrier(kFlagBView, annView));
    // Takes flag B well away from its base at x = 30, so a joiner who merely saw the flag at home
    // would fail the check for x near 10.
    Walk(ann, {10.0f, 0.1f, 0.0f});
    rig.StepSeconds(0.2);

    // Cat joins after the capture, the drop and the pickup, so she cannot have seen them happen
    // and must be told the present state.
    MatchRig::Client& cat = rig.AddClient("Cat");
    ASSERT_TRUE(rig.QuickPlay(cat, GameMode::CaptureFlag, TeamID::TeamA));
    ASSERT_TRUE(rig.UntilAllSeeAll());
    ASSERT_TRUE(rig.StepUntil([&] {
        const Flag& b = FlagOf(cat, kFlagBView);
        return Manager(cat).teamBScore == 1 && b.myOwner && b.myOwner->ViewId() == annView &&
               !FlagOf(cat, kFlagAView).isOnBase;
    }));
    rig.StepSeconds(0.2);
    const Vector3 lies = FlagPlace(cat, kFlagAView);
    // Flag A lies near x = -4 while its base is at -30, so a flag shown at home would not pass.
    EXPECT_NEAR(lies.x, deathPlace.x, 0.3f);
    EXPECT_NEAR(lies.z, deathPlace.z, 0.3f);
    EXPECT_NEAR(FlagPlace(cat, kFlagBView).x, 10.0f, 0.3f) << "above Ann";
    EXPECT_EQ(Manager(cat).teamAScore, 0);
    // Cat is in team A, so her own count of 0 comes first and team B's 1 second.
    EXPECT_EQ(ScoreLabel(cat, "TeamA"), "0");
    EXPECT_EQ(ScoreLabel(cat, "TeamB"), "1");
}

TEST_F(CaptureFlagOnlineTest, ACaptureReportFromAnyoneButTheCarrierIsDropped) {
    BobTakesFlagA();
    // Ann reports a capture of the flag Bob carries, and of the flag nobody carries.
    ann.Do([&] {
        // The call goes to all clients, Ann's own included, so each of them has to drop the report
        // by itself.
        NetView::Find(kFlagAView)->Rpc("OnFlagCapturedR", RpcTarget::All);
        NetView::Find(kFlagBView)->Rpc("OnFlagCapturedR", RpcTarget::All);
    });
    // Gives the reports time to arrive; without the pause, unchanged scores would prove nothing.
    rig.StepSeconds(0.3);
    for (const MatchRig::Client* client : {&ann, &bob}) {
        EXPECT_EQ(Manager(*client).teamAScore, 0) << client->name;
        EXPECT_EQ(Manager(*client).teamBScore, 0) << client->name;
        EXPECT_TRUE(FlagOf(*client, kFlagAView).myOwner) << client->name << ": Bob still carries it";
    }
}

} // namespace
} // namespace ruckus
