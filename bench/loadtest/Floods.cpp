#include "Floods.h"

#include "platform/net/MessageCodec.h"
#include "platform/net/MonotonicClock.h"
#include "platform/net/NetClient.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>

namespace ruckus {

namespace {

/// The attackers' loopback addresses; the honest players come from 127.0.0.1.
constexpr const char* Hostile = "127.0.0.2";
constexpr const char* Bystander = "127.0.0.3";

std::unique_ptr<NetClient> Client(const ServerAddress& server, const std::string& from,
                                  const std::string& nick, bool greet = true) {
    auto client = std::make_unique<NetClient>(server);
    client->SetNickName(nick);
    client->SetLocalAddress(from);
    client->HoldGreeting(!greet);
    client->Connect("v1");
    return client;
}

/// Services the clients until `done` holds; false after `seconds`.
bool Until(const std::vector<NetClient*>& clients, const std::function<bool()>& done, double seconds = 10) {
    const double limit = MonotonicClock::Seconds() + seconds;
    while (!done()) {
        if (MonotonicClock::Seconds() > limit) {
            return false;
        }
        for (NetClient* client : clients) {
            client->Service();
        }
        usleep(1000);
    }
    return true;
}

bool Connected(const NetClient& client) {
    return client.State() == ClientState::ConnectedToMaster || client.State() == ClientState::JoinedLobby;
}

template <class M>
std::vector<uint8_t> Repeated(const M& message, size_t count) {
    std::vector<uint8_t> packet;
    for (size_t index = 0; index < count; ++index) {
        wire::AppendFrame(packet, message);
    }
    return packet;
}

wire::Rpc Kick(int32_t character) {
    return wire::Rpc{7, "KickPlayer", RpcTarget::All, {character}, 0};
}

/// A client in the named room (made when it is not there), with a character of its own.
std::unique_ptr<NetClient> Member(const ServerAddress& server, const std::string& from,
                                  const std::string& room, int32_t& character,
                                  RoomOptions options = RoomOptions{10, true, true, {}, {}}) {
    auto client = Client(server, from, "member");
    Until({client.get()}, [&] { return Connected(*client); });
    bool missing = false;
    const Subscription failed =
        client->JoinRoomFailed.Add([&](JoinError, const std::string&) { missing = true; });
    client->JoinRoom(room);
    Until({client.get()}, [&] { return missing || client->State() == ClientState::Joined; });
    if (missing) {
        client->CreateRoom(room, options);
        Until({client.get()}, [&] { return client->State() == ClientState::Joined; });
    }
    character = client->Spawn("Character", {}, {}, 0, {}).value_or(0);
    return client;
}

// ---- A master kicking one player twice in one packet ----

class KickTwice final : public Attack {
public:
    explicit KickTwice(const ServerAddress& server) {
        int32_t unused = 0;
        master = Member(server, Hostile, "Kick", unused);
        victim = Member(server, Bystander, "Kick", character);
        rejoined = victim->JoinedRoom.Add(
            [this] { character = victim->Spawn("Character", {}, {}, 0, {}).value_or(0); });
    }
    void Step(double) override {
        master->Service();
        victim->Service();
        if (victim->State() == ClientState::Joined && !kicking && master->FindObject(character) != nullptr) {
            master->SendRawPacket(wire::ReliableChannel, Repeated(Kick(character), 2));
            kicking = true;
        } else if (kicking && Connected(*victim)) {
            kicks += 1;
            kicking = false;
            victim->JoinRoom("Kick");
        }
    }
    std::string Finish() override { return fmt::format("{} players kicked twice in one packet", kicks); }

private:
    std::unique_ptr<NetClient> master;
    std::unique_ptr<NetClient> victim;
    Subscription rejoined;
    int32_t character = 0;
    bool kicking = false;
    int kicks = 0;
};

// ---- Password guessing from one address, a connection per guess ----

class Passwords final : public Attack {
public:
    explicit Passwords(const ServerAddress& server) : server(server) {
        owner = Client(server, Bystander, "owner");
        Until({owner.get()}, [&] { return Connected(*owner); });
        owner->CreateRoom("Vault", RoomOptions{10, true, true, {{"pass", std::string("correct horse")}}, {}});
        Until({owner.get()}, [&] { return owner->State() == ClientState::Joined; });
    }
    void Step(double) override {
        owner->Service();
        if (!guesser) {
            guesser = Client(server, Hostile, "guesser");
            answered = false;
            asked = false;
            failed = guesser->JoinRoomFailed.Add([this](JoinError error, const std::string&) {
                (error == JoinError::TryLater ? waited : checked) += 1;
                answered = true;
            });
        }
        guesser->Service();
        if (!asked && Connected(*guesser)) {
            guesser->JoinRoom("Vault", fmt::format("guess {}", checked + waited));
            asked = true;
        }
        if (answered || guesser->State() == ClientState::Disconnected) {
            failed = {};
            guesser.reset();
        }
    }
    std::string Finish() override {
        return fmt::format("{} wrong passwords checked, {} refused unchecked", checked, waited);
    }

private:
    ServerAddress server;
    std::unique_ptr<NetClient> owner;
    std::unique_ptr<NetClient> guesser;
    Subscription failed;
    bool asked = false;
    bool answered = false;
    int checked = 0;
    int waited = 0;
};

// ---- A member of the honest room sending calls as fast as it can ----

class Calls final : public Attack {
public:
    /// `perSecond` packets a second at most; 0: as fast as it goes.
    Calls(const ServerAddress& server, RpcTarget target, size_t textBytes, size_t perPacket,
          double perSecond = 0)
        : server(server), buffered(target == RpcTarget::AllBuffered),
          interval(perSecond > 0 ? 1 / perSecond : 0) {
        attacker = Member(server, Hostile, "Honest", character);
        const std::vector<NetValue> args(textBytes > 1000 ? 16 : 1,
                                         std::string(std::min<size_t>(textBytes, 1000), 'x'));
        packet = Repeated(wire::Rpc{character, "Sync", target, args, 0}, perPacket);
        refusals =
            attacker->RequestRefused.Add([this](const std::string&, const std::string&) { refused += 1; });
    }
    void Step(double now) override {
        attacker->Service();
        if (attacker->State() == ClientState::Joined && now >= next) {
            next = now + interval;
            attacker->SendRawPacket(wire::ReliableChannel, packet);
            sent += 1;
        }
    }
    std::string Finish() override {
        std::string outcome = fmt::format(
            "{} packets sent, {} calls refused{}", sent, refused,
            attacker->State() == ClientState::Disconnected ? ", the server closed the sender" : "");
        if (buffered) {
            // A later joiner's own character must still reach the room.
            int32_t late = 0;
            auto joiner = Member(server, Bystander, "Honest", late);
            auto witness = Client(server, Bystander, "witness");
            Until({joiner.get(), witness.get(), attacker.get()}, [&] { return Connected(*witness); });
            witness->JoinRoom("Honest");
            const bool seen = Until({joiner.get(), witness.get(), attacker.get()},
                                    [&] { return late != 0 && witness->FindObject(late) != nullptr; });
            outcome +=
                seen ? "; a later joiner's spawn reached the room" : "; A LATER JOINER'S SPAWN WAS LOST";
        }
        return outcome;
    }

private:
    ServerAddress server;
    bool buffered;
    double interval;
    double next = 0;
    std::unique_ptr<NetClient> attacker;
    Subscription refusals;
    int32_t character = 0;
    std::vector<uint8_t> packet;
    uint64_t sent = 0;
    uint64_t refused = 0;
};

// ---- Many frames per packet from one connection, again after each close ----

class FrameFlood final : public Attack {
public:
    FrameFlood(const ServerAddress& server, std::vector<uint8_t> packet, bool inRoom, std::string room = {})
        : server(server), packet(std::move(packet)), inRoom(inRoom), room(std::move(room)) {
        if (!this->room.empty()) {
            int32_t unused = 0;
            keeper = Member(server, Bystander, this->room, unused);
        }
    }
    void Step(double) override {
        if (keeper) {
            keeper->Service();
        }
        // Closed, it comes back at once, as a determined flooder would.
        if (!attacker || attacker->State() == ClientState::Disconnected) {
            closures += attacker != nullptr && ready;
            attacker = Client(server, Hostile, "flooder");
            ready = false;
        }
        attacker->Service();
        if (!ready && Connected(*attacker)) {
            ready = true;
            if (inRoom) {
                attacker->CreateRoom(std::nullopt, RoomOptions{10, true, true, {}, {}});
            }
        }
        if (ready) {
            attacker->SendRawPacket(wire::ReliableChannel, packet);
            sent += 1;
        }
    }
    std::string Finish() override {
        return fmt::format("{} packets sent; the server closed the flooder {} times and then kept it out",
                           sent, closures);
    }

private:
    ServerAddress server;
    std::vector<uint8_t> packet;
    bool inRoom;
    std::string room;
    std::unique_ptr<NetClient> keeper;
    std::unique_ptr<NetClient> attacker;
    bool ready = false;
    uint64_t sent = 0;
    int closures = 0;
};

std::vector<uint8_t> JoinLeavePairs(size_t pairs) {
    std::vector<uint8_t> packet;
    for (size_t pair = 0; pair < pairs; ++pair) {
        wire::AppendFrame(packet, wire::JoinRoom{"Churn", ""});
        wire::AppendFrame(packet, wire::LeaveRoom{});
    }
    return packet;
}

// ---- A hundred rooms with large listed properties that keep changing ----

class BloatedRooms final : public Attack {
public:
    explicit BloatedRooms(const ServerAddress& server) {
        RoomOptions options{10, true, true, {{"mode", 1}, {"map", 3}}, {"mode", "map"}};
        for (int key = 0; key < 6; ++key) {
            options.properties[fmt::format("big{}", key)] = std::string(500, 'z');
            options.listedKeys.push_back(fmt::format("big{}", key));
        }
        for (int room = 0; room < 100; ++room) {
            // Sixteen owners per address, as many as one address may connect.
            auto owner = Client(server, fmt::format("127.0.1.{}", room / 16 + 1), "owner");
            Until({owner.get()}, [&] { return Connected(*owner); });
            owner->CreateRoom(fmt::format("Bloated{}", room), options);
            owners.push_back(std::move(owner));
        }
        browser = Client(server, Bystander, "browser");
        lists = browser->RoomListUpdated.Add([this] {
            received += 1;
            largest = std::max(largest, browser->RoomList().size());
        });
        Until({browser.get()}, [&] { return Connected(*browser); });
        browser->JoinLobby();
    }
    void Step(double now) override {
        browser->Service();
        for (auto& owner : owners) {
            owner->Service();
        }
        if (now >= nextChange) {
            nextChange = now + 0.1;
            NetClient& owner = *owners[changes++ % owners.size()];
            owner.SetRoomProperties({{"big0", std::string(500, static_cast<char>('a' + changes % 26))}});
        }
    }
    std::string Finish() override {
        return fmt::format("the lobby received {} room lists, the longest of {} rooms", received, largest);
    }

private:
    std::vector<std::unique_ptr<NetClient>> owners;
    std::unique_ptr<NetClient> browser;
    Subscription lists;
    double nextChange = 0;
    size_t changes = 0;
    int received = 0;
    size_t largest = 0;
};

// ---- Connections from one address that never say Hello ----

class SilentConnections final : public Attack {
public:
    explicit SilentConnections(const ServerAddress& server) : server(server), flood(200) {}
    void Step(double now) override {
        for (auto& silent : flood) {
            if (!silent || silent->State() == ClientState::Disconnected) {
                silent = Client(server, Hostile, "silent", false);
                attempts += 1;
            }
            silent->Service();
        }
        // A newcomer from another address, every two seconds.
        if (!newcomer && now >= nextNewcomer) {
            newcomer = Client(server, Bystander, "newcomer");
            newcomerStart = now;
        }
        if (newcomer) {
            newcomer->Service();
            if (Connected(*newcomer) || newcomer->State() == ClientState::Disconnected) {
                (Connected(*newcomer) ? waits : failures).push_back(now - newcomerStart);
                newcomer.reset();
                nextNewcomer = now + 2;
            }
        }
    }
    std::string Finish() override {
        std::sort(waits.begin(), waits.end());
        return fmt::format("{} connection attempts; {} newcomers got in (slowest in {:.0f} ms), {} did not",
                           attempts, waits.size(), waits.empty() ? 0.0 : waits.back() * 1000,
                           failures.size());
    }

private:
    ServerAddress server;
    std::vector<std::unique_ptr<NetClient>> flood;
    std::unique_ptr<NetClient> newcomer;
    double newcomerStart = 0;
    double nextNewcomer = 0;
    uint64_t attempts = 0;
    std::vector<double> waits;
    std::vector<double> failures;
};

} // namespace

const std::vector<Flood>& Floods() {
    static const std::vector<Flood> floods{
        {"kick", "a master kicks one player twice in one packet, again and again",
         [](const ServerAddress& server) { return std::make_unique<KickTwice>(server); }},
        {"passwords", "wrong passwords from one address, a new connection for each",
         [](const ServerAddress& server) { return std::make_unique<Passwords>(server); }},
        {"small-calls", "a member sends small buffered calls, 500 a packet",
         [](const ServerAddress& server) {
             return std::make_unique<Calls>(server, RpcTarget::AllBuffered, 4, 500);
         }},
        {"large-calls", "a member sends 16 kB calls to the others, 4 a packet",
         [](const ServerAddress& server) {
             return std::make_unique<Calls>(server, RpcTarget::Others, 16000, 4);
         }},
        {"paced-calls",
         "a member sends 16 kB calls to the others, 7 a second (within its connection's budget)",
         [](const ServerAddress& server) {
             return std::make_unique<Calls>(server, RpcTarget::Others, 16000, 1, 7);
         }},
        {"lobby-frames", "1,000 lobby requests a packet",
         [](const ServerAddress& server) {
             return std::make_unique<FrameFlood>(server, Repeated(wire::JoinLobby{}, 1000), false);
         }},
        {"stats", "1,000 statistics requests a packet",
         [](const ServerAddress& server) {
             return std::make_unique<FrameFlood>(server, Repeated(wire::StatsRequest{}, 1000), false);
         }},
        {"refusals", "1,000 refused requests a packet (a log line each)",
         [](const ServerAddress& server) {
             return std::make_unique<FrameFlood>(server, Repeated(wire::Destroy{424242}, 1000), true);
         }},
        {"join-leave", "200 join and leave pairs a packet at a room of one player",
         [](const ServerAddress& server) {
             return std::make_unique<FrameFlood>(server, JoinLeavePairs(200), false, "Churn");
         }},
        {"room-list", "100 rooms with 3 kB of listed properties, one changing ten times a second",
         [](const ServerAddress& server) { return std::make_unique<BloatedRooms>(server); }},
        {"connections", "200 connections at once from one address that never say Hello",
         [](const ServerAddress& server) { return std::make_unique<SilentConnections>(server); }},
        {"trap-rooms", "room creations with a mode and no map, 50 a packet",
         [](const ServerAddress& server) {
             return std::make_unique<FrameFlood>(
                 server,
                 Repeated(wire::CreateRoom{std::nullopt, RoomOptions{10, true, true, {{"mode", 1}}, {}}}, 50),
                 false);
         }},
    };
    return floods;
}

} // namespace ruckus
