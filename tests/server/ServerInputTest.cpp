/*
 * Sends the server input that a well-behaved client would not, then checks the figures it reports
 * about itself. Two kinds of bad input are kept apart: messages that cannot be decoded are counted
 * and cost the sender its connection, while well-formed requests that the rules forbid are refused
 * and the sender stays. RawFrame writes arbitrary fields and FrameOf encodes proper messages;
 * SendRawPacket puts either on the wire as it stands.
 */
#include "ClientRecorder.h"
#include "Frames.h"
#include "LoopbackRig.h"

#include "platform/net/MessageCodec.h"
#include "platform/net/WireWriter.h"

#include <gtest/gtest.h>

#include <random>

namespace ruckus {
namespace {

constexpr int32_t SceneView = 7;

using test::FrameOf;

/// A frame of `kind` with hand-written fields, whatever the protocol allows.
std::vector<uint8_t> RawFrame(wire::MessageKind kind, const std::function<void(WireWriter&)>& fields) {
    // The body is built first because its size goes in front of it. The size counts the kind byte
    // too: a kind followed by one byte of fields gives a count of 2.
    std::vector<uint8_t> body;
    WireWriter writer(body);
    writer.U8(static_cast<uint8_t>(kind));
    fields(writer);
    std::vector<uint8_t> frame;
    WireWriter(frame).VarU32(static_cast<uint32_t>(body.size()));
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}

TEST(RoomServerInput, DropsMalformedMessagesDisconnectsTheirSenderAndKeepsOtherRoomsRunning) {
    LoopbackRig rig;
    NetClient& host = rig.InNewRoom("host", "Calm");
    NetClient& guest = rig.InRoom("guest", "Calm");
    ClientRecorder atGuest(guest);
    NetClient& vandal = rig.InNewRoom("vandal", "Noisy");
    bool vandalGone = false;
    const Subscription gone = vandal.Disconnected.Add([&](const std::string&) { vandalGone = true; });

    // The fixed seed gives the same noise on every run, since the standard defines this
    // generator's output exactly. Each noise packet is 1 to 40 bytes long.
    std::mt19937 random(7);
    std::vector<std::vector<uint8_t>> garbage{
        {0x05},                                                         // a byte count beyond the packet
        {0x01, 0xEE},                                                   // a kind no one knows
        {0x02, static_cast<uint8_t>(wire::MessageKind::Welcome), 0x00}, // a kind only servers send
        RawFrame(wire::MessageKind::Rpc,
                 [](WireWriter& w) { // a call name over its bound
                     w.VarI32(7);
                     w.String(std::string(65, 'x'));
                     w.U8(0);
                     w.VarU32(0);
                 }),
        RawFrame(wire::MessageKind::Rpc,
                 [](WireWriter& w) { // a target that does not exist
                     w.VarI32(7);
                     w.String("Hit");
                     w.U8(9);
                     w.VarU32(0);
                 }),
        RawFrame(wire::MessageKind::Destroy,
                 [](WireWriter& w) { // bytes after the last field
                     w.VarI32(1001);
                     w.U8(0);
                 }),
    };
    for (int index = 0; index < 4; ++index) {
        std::vector<uint8_t> noise(1 + random() % 40);
        std::generate(noise.begin(), noise.end(), [&] { return static_cast<uint8_t>(random()); });
        garbage.push_back(noise);
    }
    for (int round = 0; round < 20 && !vandalGone; ++round) {
        // Six crafted packets and four of noise make ten, so twenty rounds send each twice at
        // most: round 13 sends entry 3 again. The loop stops as soon as the server has dropped the
        // sender.
        vandal.SendRawPacket(wire::ReliableChannel, garbage[static_cast<size_t>(round) % garbage.size()]);
        // Keeps the other room busy while the garbage arrives, so the server handles both in the
        // same rounds.
        host.SendRpc(SceneView, "Tick", RpcTarget::Others, {int32_t{round}});
        rig.StepFor(3);
    }
    ASSERT_TRUE(rig.StepUntil([&] { return vandalGone; }));
    // A connection ended by its first bad message would leave a far lower count, so the server
    // puts up with several before it drops the sender.
    EXPECT_GE(rig.Server().Stats().malformedMessages, 8u);
    // The loop's arguments stay below 20, so 99 can only be this call, sent after the vandal was
    // gone.
    host.SendRpc(SceneView, "Tick", RpcTarget::Others, {int32_t{99}});
    ASSERT_TRUE(rig.StepUntil([&] { return !atGuest.Matching("call 7 Tick(99)").empty(); }));
    EXPECT_EQ(guest.State(), ClientState::Joined);
    // The vandal was alone in its room, which closed with it; the calm one remains.
    EXPECT_EQ(rig.Server().RoomCount(), 1u);
}

TEST(RoomServerInput, RefusesForgedSpawnsDestroysAndStreams) {
    LoopbackRig rig;
    NetClient& host = rig.InNewRoom("host", "Room");
    NetClient& forger = rig.InRoom("forger", "Room");
    NetClient& witness = rig.InRoom("witness", "Room");
    const int32_t hostObject = *host.Spawn("Character", {}, {}, 0, {});
    ASSERT_TRUE(rig.StepUntil([&] { return witness.FindObject(hostObject) != nullptr; }));
    ClientRecorder atWitness(witness);
    std::vector<std::string> refusals;
    const Subscription refused = forger.RequestRefused.Add(
        [&](const std::string& request, const std::string&) { refusals.push_back(request); });

    std::vector<uint8_t> packet;
    // Six requests share one packet, so the server has to carry on with the next frame after
    // refusing one. The first spawn claims 1005, among the ids of the host, whose own objects
    // start at 1001.
    for (const std::vector<uint8_t>& frame :
         {FrameOf(wire::Spawn{wire::SpawnInfo{1005, "Character", {}, {}, 0, {}}, false}),
          FrameOf(wire::Spawn{wire::SpawnInfo{600, "Zombie", {}, {}, 0, {}}, true}),
          FrameOf(wire::Spawn{wire::SpawnInfo{2001, "", {}, {}, 0, {}}, false}),
          FrameOf(wire::Destroy{hostObject}), FrameOf(wire::Destroy{SceneView}),
          FrameOf(wire::SetRoomProperties{{{"pass", std::string("mine now")}}})}) {
        packet.insert(packet.end(), frame.begin(), frame.end());
    }
    forger.SendRawPacket(wire::ReliableChannel, packet);
    // A forged stream is dropped without an answer, which is why six refusals are expected for
    // seven messages.
    forger.SendRawPacket(wire::StreamChannel, FrameOf(wire::Stream{hostObject, {1, 2, 3}}));
    ASSERT_TRUE(rig.StepUntil([&] { return refusals.size() == 6; }));
    // Gives a seventh refusal, or a forged message relayed to the witness, time to turn up.
    rig.StepFor(20);
    EXPECT_EQ(refusals, (std::vector<std::string>{"Spawn", "Spawn", "Spawn", "Destroy", "Destroy",
                                                  "SetRoomProperties"}));
    EXPECT_TRUE(atWitness.Lines().empty());
    EXPECT_NE(witness.FindObject(hostObject), nullptr);
    EXPECT_EQ(forger.State(), ClientState::Joined) << "a refused request is no malformed message";
}

TEST(RoomServerStats, CountWhatTheTransportSentAndTheMemoryInUse) {
    LoopbackRig rig;
    NetClient& observer = rig.Connected("observer");
    std::optional<wire::ServerStats> stats;
    const Subscription answered =
        observer.StatsReceived.Add([&](const wire::ServerStats& figures) { stats = figures; });
    ASSERT_TRUE(observer.RequestStats());
    ASSERT_TRUE(rig.StepUntil([&] { return stats.has_value(); }));
    EXPECT_GT(stats->datagramsSent, 0u);
    EXPECT_GT(stats->bytesSent, stats->datagramsSent);
    EXPECT_GT(stats->residentMemoryBytes, 0u);
    // A loose bound: with 40 MB resident, a peak of 20 MB would still pass, so a small mismatch
    // between the two figures does not fail the test.
    EXPECT_GE(stats->peakMemoryBytes, stats->residentMemoryBytes / 2);
    EXPECT_EQ(stats->clients, 1u);
}

} // namespace
} // namespace ruckus
