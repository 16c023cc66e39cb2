/*
 * Runs whole engines against a server in the same process and checks that spawns, calls, streamed
 * state, ownership and destruction reach the right clients. Each Player holds one engine, and the
 * fixture steps the server and the engines in turn, so a test waits for a message by stepping. The
 * usual course is to bring a host and then a guest into one room, spawn a character on the host
 * and find the guest's copy under the same view id. The test components write down what they
 * receive, and the assertions read those records. The last test makes the calls on one engine with
 * no server.
 */
#include "server/LoopbackRig.h"

#include "platform/core/ComponentBase.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineScope.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/NetStream.h"
#include "platform/net/NetView.h"
#include "platform/net/Network.h"
#include "platform/net/RpcRegistry.h"
#include "shared/GameEnums.h"
#include "support/StepUntil.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace ruckus {
namespace {

/// Stands for the character: its state call, a damage call anyone sends, an owner-only call.
class TestMotor : public ComponentBase<TestMotor> {
public:
    std::vector<std::string> calls;
    std::vector<NetValue> dataInAwake;

    // Copied here and not later, so that a test can tell whether the data was already there when
    // the component woke. The NetView is used without a null check, so the spawn functions have to
    // add it before the motor.
    void Awake() override { dataInAwake = GetGameObject().GetComponent<NetView>()->InstantiationData(); }
    void UpdStateOnNew(float hp, int32_t frags, int32_t score, int32_t car, const std::string& gun) {
        calls.push_back(fmt::format("motor UpdStateOnNew({}, {}, {}, {}, {})", hp, frags, score, car, gun));
    }
    // The trailing RpcInfo is no argument of the call: senders pass the damage and the number
    // only, and the handler learns from it which actor sent them.
    void DamageRPC(float damage, int32_t fromWhom, const RpcInfo& info) {
        calls.push_back(fmt::format("motor DamageRPC({}, {}) from {}", damage, fromWhom, info.sender));
    }
    void UpdateHP(float hp) { calls.push_back(fmt::format("motor UpdateHP({})", hp)); }
    void KickPlayer(int32_t viewId) { calls.push_back(fmt::format("motor KickPlayer({})", viewId)); }
    void Sync(const std::string& text) { calls.push_back(fmt::format("motor Sync({})", text)); }
    void RPC_UseAsFood(int32_t eater) { calls.push_back(fmt::format("motor RPC_UseAsFood({})", eater)); }
    void JoinTeam(TeamID team) {
        calls.push_back(fmt::format("motor JoinTeam({})", static_cast<int32_t>(team)));
    }
};

/// Stands for the inventory manager: a call of the same name with other arguments.
class TestInventory : public ComponentBase<TestInventory> {
public:
    std::vector<std::string> calls;

    void UpdStateOnNew(int32_t item, Vector3 hit) {
        calls.push_back(fmt::format("inventory UpdStateOnNew({}, {})", item, hit.x));
    }
};

/// Streams the object's position.
class TestPose : public ComponentBase<TestPose>, public IStreamObserver {
public:
    Vector3 received;
    int samples = 0;

    // Serves both directions, told apart by IsWriting. The count goes up only when the read
    // succeeds, so a sample that is too short is not counted.
    void OnSerialize(NetStream& stream) override {
        if (stream.IsWriting()) {
            stream.Send(GetTransform().Position());
        } else if (stream.Receive(received)) {
            samples += 1;
        }
    }
};

// The initialiser runs before the tests do, so the handlers are known by the time an engine
// dispatches a call. The chain stops at the first Add that returns false and would leave the later
// entries unregistered. Each entry fixes both where a call may go and who may send it; the tests
// on refused and dropped calls depend on these choices.
const bool registered =
    RpcRegistry::Add("UpdStateOnNew", &TestMotor::UpdStateOnNew, RpcTarget::Others, RpcSenders::Owner) &&
    RpcRegistry::Add("DamageRPC", &TestMotor::DamageRPC, RpcTarget::All, RpcSenders::AnyMember) &&
    RpcRegistry::Add("UpdateHP", &TestMotor::UpdateHP, RpcTarget::All, RpcSenders::Owner) &&
    RpcRegistry::Add("KickPlayer", &TestMotor::KickPlayer, RpcTarget::All, RpcSenders::MasterClient) &&
    RpcRegistry::Add("UpdStateOnNew", &TestInventory::UpdStateOnNew, RpcTarget::Others, RpcSenders::Owner) &&
    RpcRegistry::Add("Sync", &TestMotor::Sync, RpcTarget::AllBuffered, RpcSenders::Owner) &&
    RpcRegistry::Add("RPC_UseAsFood", &TestMotor::RPC_UseAsFood, RpcTarget::AllViaServer,
                     RpcSenders::AnyMember) &&
    RpcRegistry::Add("JoinTeam", &TestMotor::JoinTeam, RpcTarget::Others, RpcSenders::AnyMember);

/// One game client: an engine whose network reaches the rig's server.
struct Player {
    // Network's static calls act on the engine that the scope makes current, so the scope has to
    // come first. The spawn function captures this, so a Player must keep its address; the
    // fixture's unique_ptrs see to that while the vector grows. Connect only begins the
    // connection, and InRoom steps until it is made.
    explicit Player(LoopbackRig& rig, const std::string& name) : engine(EngineConfig{.name = name}) {
        const EngineScope scope(engine);
        Network::SetServer(ServerAddress{"127.0.0.1", rig.Server().Port()});
        Network::SetSpawnFunction([this](std::string_view resource, Vector3 position, Quaternion rotation) {
            return MakeCharacter(std::string(resource), position, rotation);
        });
        Network::Client().SetNickName(name);
        EXPECT_TRUE(Network::Client().Connect("v1"));
    }

    // Any other name yields nullptr, which is how a test gets a spawn that fails. The inventory is
    // disabled on purpose for the dispatch test, which expects it to receive its call all the
    // same.
    GameObject* MakeCharacter(const std::string& name, Vector3 position, Quaternion) {
        if (name != "Character") {
            return nullptr;
        }
        GameObject& object = GameObject::Create(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<NetView>();
        object.AddComponent<TestMotor>();
        object.AddComponent<TestInventory>().SetEnabled(false);
        object.AddComponent<TestPose>();
        return &object;
    }

    // Runs the action with this player's engine current and leaves the scope once the result is
    // formed. decltype(auto) hands a reference on as a reference, which Client() relies on; plain
    // auto would ask for a copy of the RoomClient.
    template <class F>
    decltype(auto) With(F&& action) {
        const EngineScope scope(engine);
        return action();
    }

    RoomClient& Client() {
        return With([]() -> RoomClient& { return Network::Client(); });
    }
    // Gives nullptr both when this engine has no view of that number and when the object lacks the
    // component, so tests can use it to wait for a copy to arrive or to vanish.
    template <class T>
    T* Find(int viewId) {
        return With([&]() -> T* {
            NetView* view = NetView::Find(viewId);
            return view != nullptr ? view->GetGameObject().GetComponent<T>() : nullptr;
        });
    }

    Engine engine;
};

class NetworkEngines : public testing::Test {
protected:
    // One turn for everybody: the server first, then each engine by a frame of 1/60 s. Only
    // players already in the vector are stepped.
    void Step() {
        rig.Server().Service(1);
        for (const auto& player : players) {
            player->engine.Step(1.0f / 60);
        }
    }
    bool StepUntil(const std::function<bool()>& done, int maxSteps = 3000) {
        // The prefix is needed, as an unqualified call would find this member instead. The default
        // limit of 3000 steps comes to 50 s of game time for each engine.
        return test::StepUntil(
            done, [this] { Step(); }, maxSteps);
    }
    /// A character the host spawns, once the guest holds its copy; none if it never arrives.
    GameObject* SharedCharacter(Player& host, Player& guest) {
        GameObject* character =
            host.With([] { return Network::Instantiate("Character", {}, Quaternion::Identity, 0); });
        // The view id is the same on every client, so the host's number also finds the guest's
        // copy.
        const int viewId = host.With([&] { return character->GetComponent<NetView>()->ViewId(); });
        return StepUntil([&] { return guest.Find<TestMotor>(viewId) != nullptr; }) ? character : nullptr;
    }

    // The player is put into the vector before the first wait, since Step drives only those in it.
    // Creating or joining has to wait for ConnectedToMaster, and the room can be used only from
    // Joined on. The creator must come first: a guest joins a room that already exists, and the
    // tests count on the host being the master client.
    Player& InRoom(const std::string& name, bool create) {
        Player& player = *players.emplace_back(std::make_unique<Player>(rig, name));
        EXPECT_TRUE(StepUntil([&] { return player.Client().State() == ClientState::ConnectedToMaster; }));
        player.With([&] {
            return create ? Network::Client().CreateRoom("Room", RoomOptions{10, true, true, {}, {}})
                          : Network::Client().JoinRoom("Room");
        });
        EXPECT_TRUE(StepUntil([&] { return player.Client().State() == ClientState::Joined; }));
        return player;
    }

    // Declared before players and therefore destroyed after them, so the engines go while the
    // server still exists.
    LoopbackRig rig;
    std::vector<std::unique_ptr<Player>> players;
};

TEST_F(NetworkEngines, SpawnsWithInstantiationDataReadableInAwakeOnEveryClient) {
    Player& host = InRoom("host", true);
    Player& guest = InRoom("guest", false);
    GameObject* character = host.With([] {
        return Network::Instantiate("Character", Vector3(1, 2, 3), Quaternion::Identity, 0,
                                    {std::string("Ann"), int32_t{1}});
    });
    ASSERT_NE(character, nullptr);
    const int viewId = host.With([&] { return character->GetComponent<NetView>()->ViewId(); });
    EXPECT_EQ(character->GetComponent<TestMotor>()->dataInAwake,
              (std::vector<NetValue>{std::string("Ann"), 1}));
    EXPECT_TRUE(host.With([&] { return character->GetComponent<NetView>()->IsMine(); }));

    ASSERT_TRUE(StepUntil([&] { return guest.Find<TestMotor>(viewId) != nullptr; }));
    TestMotor* copy = guest.Find<TestMotor>(viewId);
    EXPECT_EQ(copy->dataInAwake, (std::vector<NetValue>{std::string("Ann"), 1}));
    EXPECT_EQ(copy->GetTransform().Position(), Vector3(1, 2, 3));
    EXPECT_FALSE(guest.With([&] { return NetView::Find(viewId)->IsMine(); }));
    // The spawn function returns nullptr for this name, and the caller gets that back instead of
    // an object.
    EXPECT_EQ(host.With([] { return Network::Instantiate("NoSuchThing", {}, Quaternion::Identity, 0); }),
              nullptr);

    // Destroying the host's character takes the guest's copy with it, so the copy pointer above
    // must not be used after this.
    EXPECT_TRUE(host.With([&] { return Network::Destroy(*character); }));
    EXPECT_TRUE(StepUntil([&] { return guest.Find<TestMotor>(viewId) == nullptr; }));
}

TEST_F(NetworkEngines, DispatchesByNameAndArgumentsToEveryMatchingComponent) {
    Player& host = InRoom("host", true);
    Player& guest = InRoom("guest", false);
    GameObject* character = SharedCharacter(host, guest);
    ASSERT_NE(character, nullptr);
    const int viewId = host.With([&] { return character->GetComponent<NetView>()->ViewId(); });
    std::vector<std::string> warnings;
    // Declared after the vector its handler fills by reference, so it is destroyed first when the
    // test ends.
    const Subscription logged = Log::MessageReceived().Add([&](std::string_view line, LogType type) {
        if (type == LogType::Warning) {
            warnings.emplace_back(line);
        }
    });

    host.With([&] {
        const NetView& view = *NetView::Find(viewId);
        // The first two calls share a name and are told apart by their arguments: five values fit
        // the motor, a number and a vector fit the inventory. The third has a known name but fits
        // neither handler, and the fourth has a name nobody registered. That makes two warnings,
        // in the order of the last two calls.
        view.Rpc("UpdStateOnNew", RpcTarget::Others, 80.0f, 3, 30, -1, "pistol");
        view.Rpc("UpdStateOnNew", RpcTarget::Others, 12, Vector3(5, 0, 0));
        view.Rpc("UpdStateOnNew", RpcTarget::Others, 12);
        return view.Rpc("NoSuchCall", RpcTarget::Others);
    });
    ASSERT_TRUE(StepUntil([&] { return warnings.size() >= 2; }));
    EXPECT_EQ(guest.Find<TestMotor>(viewId)->calls,
              std::vector<std::string>{"motor UpdStateOnNew(80, 3, 30, -1, pistol)"});
    EXPECT_EQ(guest.Find<TestInventory>(viewId)->calls,
              std::vector<std::string>{"inventory UpdStateOnNew(12, 5)"})
        << "a disabled component gets its calls too";
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("no handler takes these arguments"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("no component of the object handles it"), std::string::npos) << warnings[1];
}

TEST_F(NetworkEngines, HandsAnEnumerationArgumentOverAsTheGameReadsItsNumber) {
    Player& host = InRoom("host", true);
    Player& guest = InRoom("guest", false);
    GameObject* character = SharedCharacter(host, guest);
    ASSERT_NE(character, nullptr);
    const int viewId = host.With([&] { return character->GetComponent<NetView>()->ViewId(); });

    host.With([&] {
        const NetView& view = *NetView::Find(viewId);
        view.Rpc("JoinTeam", RpcTarget::Others, TeamID::TeamB);
        // 9 belongs to no team in the enumeration. The handler is given 0 for it and not a TeamID
        // holding 9, so game code can switch over the value without meeting a stray number.
        return view.Rpc("JoinTeam", RpcTarget::Others, EnumValue(9));
    });
    ASSERT_TRUE(StepUntil([&] { return guest.Find<TestMotor>(viewId)->calls.size() >= 2; }));
    EXPECT_EQ(guest.Find<TestMotor>(viewId)->calls,
              (std::vector<std::string>{"motor JoinTeam(2)", "motor JoinTeam(0)"}))
        << "a team the game does not know reads as no team";
}

TEST_F(NetworkEngines, DropsCallsFromSendersThatAreNotAllowed) {
    Player& host = InRoom("host", true);
    Player& guest = InRoom("guest", false);
    GameObject* character = SharedCharacter(host, guest);
    ASSERT_NE(character, nullptr);
    const int viewId = host.With([&] { return character->GetComponent<NetView>()->ViewId(); });
    const int guestActor = guest.Client().LocalPlayer()->actorNumber;

    // The guest neither owns the character, which the host spawned, nor is the master client, as
    // the host made the room. Of the three calls only DamageRPC is open to any member, so it is
    // the one the host should run.
    guest.With([&] {
        const NetView& view = *NetView::Find(viewId);
        view.Rpc("UpdateHP", RpcTarget::All, 5.0f);     // owner only: runs here, nowhere else
        view.Rpc("KickPlayer", RpcTarget::All, viewId); // master client only
        return view.Rpc("DamageRPC", RpcTarget::All, 10.0f, -1);
    });
    TestMotor& atHost = *host.Find<TestMotor>(viewId);
    ASSERT_TRUE(StepUntil([&] { return !atHost.calls.empty(); }));
    // One more turn gives a call that should have been dropped the chance to show up before the
    // exact comparison.
    Step();
    EXPECT_EQ(atHost.calls,
              std::vector<std::string>{fmt::format("motor DamageRPC(10, -1) from {}", guestActor)});
    EXPECT_EQ(guest.Find<TestMotor>(viewId)->calls,
              (std::vector<std::string>{"motor UpdateHP(5)", fmt::format("motor KickPlayer({})", viewId),
                                        fmt::format("motor DamageRPC(10, -1) from {}", guestActor)}))
        << "the sender's own copy runs its calls to all at once";

    // The same call from the master client is accepted: the guest's record grows from three
    // entries to four.
    host.With([&] { return NetView::Find(viewId)->Rpc("KickPlayer", RpcTarget::All, viewId); });
    ASSERT_TRUE(StepUntil([&] { return guest.Find<TestMotor>(viewId)->calls.size() == 4; }));
}

TEST_F(NetworkEngines, KeepsEveryCallToTheClientsItGoesTo) {
    Player& host = InRoom("host", true);
    Player& guest = InRoom("guest", false);
    GameObject* character = SharedCharacter(host, guest);
    ASSERT_NE(character, nullptr);
    const int viewId = host.With([&] { return character->GetComponent<NetView>()->ViewId(); });
    std::vector<std::string> lines;
    const Subscription logged = Log::MessageReceived().Add([&](std::string_view line, LogType type) {
        // Takes every type but Info, so the test does not depend on how severe a refusal is held
        // to be.
        if (type != LogType::Info) {
            lines.emplace_back(line);
        }
    });

    // UpdateHP is registered for All, so asking for AllBuffered is refused before anything runs,
    // even on the caller's own copy.
    EXPECT_FALSE(host.With([&] {
        return NetView::Find(viewId)->Rpc("UpdateHP", RpcTarget::AllBuffered, 1.0f);
    })) << "the game itself may not send a call where it does not go";
    EXPECT_TRUE(character->GetComponent<TestMotor>()->calls.empty());
    // A client of another build sends a hit to be replayed to every newcomer.
    guest.With([&] {
        // Goes straight to the room client, past the check in NetView::Rpc that refused the call
        // above, so the receivers have to catch it.
        return Network::Client().SendRpc(viewId, "DamageRPC", RpcTarget::AllBuffered, {10.0f, int32_t{-1}});
    });
    // Its own copy and the owner's drop it.
    ASSERT_TRUE(StepUntil([&] { return lines.size() >= 3; }));
    EXPECT_TRUE(character->GetComponent<TestMotor>()->calls.empty());
    EXPECT_TRUE(guest.Find<TestMotor>(viewId)->calls.empty());
    EXPECT_NE(lines[0].find("Refused to send UpdateHP"), std::string::npos) << lines[0];
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_NE(lines[i].find("it was sent to all buffered, and it goes to all only"), std::string::npos)
            << lines[i];
    }

    Player& late = InRoom("late", false);
    ASSERT_TRUE(StepUntil([&] { return late.Find<TestMotor>(viewId) != nullptr; }));
    Step();
    EXPECT_TRUE(late.Find<TestMotor>(viewId)->calls.empty()) << "a newcomer drops the replayed hit too";
}

TEST_F(NetworkEngines, HoldsRoomMessagesWhileTheSceneLoads) {
    Player& host = InRoom("host", true);
    const int viewId = host.With([] {
        return Network::Instantiate("Character", {}, Quaternion::Identity, 0)
            ->GetComponent<NetView>()
            ->ViewId();
    });
    host.With([&] { return NetView::Find(viewId)->Rpc("Sync", RpcTarget::AllBuffered, "42"); });
    Step();

    // Built by hand and not through InRoom, because the handler that loads the level has to be in
    // place before JoinRoom is called. With InRoom the room would already be entered by the time a
    // test could add it.
    Player& late = *players.emplace_back(std::make_unique<Player>(rig, "late"));
    const Subscription loadOnJoin =
        late.With([&] { return Network::Client().JoinedRoom.Add([] { Network::LoadLevel("Map"); }); });
    ASSERT_TRUE(StepUntil([&] { return late.Client().State() == ClientState::ConnectedToMaster; }));
    late.With([] { return Network::Client().JoinRoom("Room"); });
    ASSERT_TRUE(StepUntil([&] { return late.Find<TestMotor>(viewId) != nullptr; }));
    TestMotor* copy = late.Find<TestMotor>(viewId);
    ASSERT_NE(copy->GetGameObject().GetScene(), nullptr);
    EXPECT_EQ(copy->GetGameObject().GetScene()->Name(), "Map") << "the spawn waited for the new scene";
    // The buffered call waited along with the spawn: it was neither lost during the load nor run
    // twice.
    EXPECT_EQ(copy->calls, std::vector<std::string>{"motor Sync(42)"});
}

TEST_F(NetworkEngines, StreamsTheOwnersStateToTheOthers) {
    Player& host = InRoom("host", true);
    Player& guest = InRoom("guest", false);
    GameObject* character =
        host.With([] { return Network::Instantiate("Character", {}, Quaternion::Identity, 0); });
    const int viewId = host.With([&] { return character->GetComponent<NetView>()->ViewId(); });
    ASSERT_TRUE(StepUntil([&] { return guest.Find<TestPose>(viewId) != nullptr; }));

    // Moved only after the guest holds its copy, so the new position can reach it through the
    // stream alone and not with the spawn.
    host.With([&] {
        character->GetTransform().SetPosition(Vector3(7, 8, 9));
        return 0;
    });
    ASSERT_TRUE(StepUntil([&] { return guest.Find<TestPose>(viewId)->received == Vector3(7, 8, 9); }));
    EXPECT_EQ(character->GetComponent<TestPose>()->samples, 0) << "the owner only writes";
}

TEST_F(NetworkEngines, TransfersOwnershipThroughTheRequestEvent) {
    Player& host = InRoom("host", true);
    Player& guest = InRoom("guest", false);
    GameObject* character = SharedCharacter(host, guest);
    ASSERT_NE(character, nullptr);
    const int viewId = host.With([&] { return character->GetComponent<NetView>()->ViewId(); });
    // Added within the host's scope, so it listens on the host's engine, where the owner decides.
    // Nothing else in the test grants the request.
    const Subscription grant = host.With([] {
        return Network::OwnershipRequested().Add(
            [](NetView& view, int requester) { view.TransferOwnership(requester); });
    });

    guest.With([&] {
        NetView::Find(viewId)->RequestOwnership();
        return 0;
    });
    ASSERT_TRUE(StepUntil([&] { return guest.With([&] { return NetView::Find(viewId)->IsMine(); }); }));
    // Checked with no further step: once the guest sees itself as owner, the host must already
    // have given the character up.
    EXPECT_FALSE(host.With([&] { return NetView::Find(viewId)->IsMine(); }));
}

TEST(NetworkOffline, RunsTheSameCallsWithNoServer) {
    Engine engine(EngineConfig{.name = "solo"});
    const EngineScope scope(engine);
    // Set before the client is first used. From here the room is entered within CreateRoom, so
    // Instantiate can follow at once with no stepping.
    Network::SetOfflineMode(true);
    Network::SetSpawnFunction([](std::string_view, Vector3, Quaternion) {
        GameObject& object = GameObject::Create("Character");
        object.AddComponent<NetView>();
        object.AddComponent<TestMotor>();
        return &object;
    });
    ASSERT_TRUE(Network::Client().CreateRoom("OfflineRoom", RoomOptions{10, true, true, {}, {}}));
    GameObject* character = Network::Instantiate("Character", {}, Quaternion::Identity, 0, {int32_t{3}});
    ASSERT_NE(character, nullptr);
    const NetView& view = *character->GetComponent<NetView>();
    const int viewId = view.ViewId();
    EXPECT_TRUE(view.IsMine());
    view.Rpc("UpdateHP", RpcTarget::All, 1.0f);
    // Nobody else is in the room, so a call to the others runs nowhere and is absent from the
    // expected list, while the one sent by way of the server runs here.
    view.Rpc("UpdStateOnNew", RpcTarget::Others, 80.0f, 3, 30, -1, "pistol");
    view.Rpc("RPC_UseAsFood", RpcTarget::AllViaServer, viewId);
    EXPECT_EQ(
        character->GetComponent<TestMotor>()->calls,
        (std::vector<std::string>{"motor UpdateHP(1)", fmt::format("motor RPC_UseAsFood({})", viewId)}));

    const double before = Network::Time();
    engine.RunFrames(30, 1.0f / 60);
    // 30 frames of 1/60 s make 0.5 s, however fast the loop really runs.
    EXPECT_NEAR(Network::Time() - before, 0.5, 1e-3) << "the offline clock is game time";
    EXPECT_TRUE(Network::Destroy(*character));
    // The view is looked up only after another frame has passed since Destroy.
    engine.Step(1.0f / 60);
    EXPECT_EQ(NetView::Find(viewId), nullptr);
}

} // namespace
} // namespace ruckus
