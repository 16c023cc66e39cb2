/*
 * Checks the wire format from both ends: what the encoder writes must decode to the same message,
 * and bytes the encoder would never write must be dropped with a reason. Packets go through
 * DecodePacket into a Collector, which encodes each message it receives again, so the tests
 * compare frames byte for byte. Faulty frames are put together by hand with WireWriter, past the
 * encoder's checks. The rest covers cut and random packets, the cleaning of text from peers, the
 * shortening of text for the log and the ranges of room properties.
 */
#include "platform/net/MessageCodec.h"
#include "platform/net/WireWriter.h"
#include "shared/GameEnums.h"

#include <gtest/gtest.h>

#include <random>

namespace ruckus {
namespace {

/// Records what a decoder hands out.
struct Collector {
    std::vector<std::vector<uint8_t>> messages;
    std::vector<wire::FrameProblem> problems;

    // Encoding the message again lets messages of any type sit in one list and be compared without
    // an equality of their own. It is also a check in itself: whatever the decoder accepts must be
    // within the encoder's bounds.
    template <class M>
    void On(M&& message) {
        std::vector<uint8_t> again;
        EXPECT_TRUE(wire::AppendFrame(again, message));
        messages.push_back(std::move(again));
    }
    void OnMalformed(const wire::FrameProblem& problem) { problems.push_back(problem); }
};

// The list decides which kinds are accepted, so the same bytes can be a message to the server and
// an unknown kind to a client.
template <class List>
Collector Decode(const std::vector<uint8_t>& packet) {
    Collector collector;
    wire::DecodePacket<List>(packet, collector);
    return collector;
}

template <class M>
std::vector<uint8_t> FrameOf(const M& message) {
    std::vector<uint8_t> frame;
    EXPECT_TRUE(wire::AppendFrame(frame, message));
    return frame;
}

// Carries ten arguments of ten different types, among them text with letters of more than one byte
// and an enumeration value.
wire::Rpc SampleCall() {
    return wire::Rpc{1001,
                     "AddMessage2RPC",
                     wire::RpcTarget::AllBuffered,
                     {int32_t{-1}, 2.5f, uint8_t{4}, std::string("Привет"), Vector3(1, 2, 3), TeamID::TeamB,
                      1e9, true, Vector2(0.5f, -0.5f), Quaternion(0, 0, 0.6f, 0.8f)}};
}

// The parameter serves only to deduce the message types; the fold then runs the lambda once for
// each. A failed ASSERT leaves just that lambda, so the remaining messages are still checked. The
// messages are default-constructed, so this covers their layout and not their values.
template <class... M>
void ExpectEveryMessageRoundTrips(wire::MessageList<M...>) {
    (
        [] {
            const std::vector<uint8_t> frame = FrameOf(M{});
            const Collector collector = Decode<wire::MessageList<M...>>(frame);
            ASSERT_EQ(collector.messages.size(), 1u) << M::Name;
            EXPECT_EQ(collector.messages.front(), frame) << M::Name;
        }(),
        ...);
}

TEST(WireProtocol, EveryMessageRoundTrips) {
    ExpectEveryMessageRoundTrips(wire::ToServer{});
    ExpectEveryMessageRoundTrips(wire::ToClient{});
}

TEST(WireProtocol, CarriesEveryValueTypeExactly) {
    const wire::Rpc call = SampleCall();
    const Collector collector = Decode<wire::ToServer>(FrameOf(call));
    ASSERT_EQ(collector.messages.size(), 1u);
    EXPECT_EQ(collector.messages.front(), FrameOf(call));

    // Takes over the arguments of the call, so the value types are tested towards the client as
    // well.
    wire::Spawned spawned{3, wire::SpawnInfo{3001, "Character", {1, 2, 3}, {0, 1, 0, 0}, 0, call.args}};
    wire::JoinedRoom joined;
    joined.properties = {{"mode", 1}, {"starttime", std::string("12.5")}, {"zstarttime", 44.25}};
    joined.players = {{1, "Ann"}, {2, "Борис"}};
    for (const auto& frame : {FrameOf(spawned), FrameOf(joined)}) {
        const Collector decoded = Decode<wire::ToClient>(frame);
        ASSERT_EQ(decoded.messages.size(), 1u);
        EXPECT_EQ(decoded.messages.front(), frame);
    }
}

TEST(WireProtocol, EncodersRefuseValuesBeyondTheirBounds) {
    std::vector<uint8_t> out;
    // Each message breaks one bound and is otherwise valid, so a refusal can only come from that
    // one. They share the output buffer, where half a frame left by any of them would show at the
    // end.
    wire::Rpc longName = SampleCall();
    longName.method = std::string(65, 'x');
    wire::Rpc manyArgs = SampleCall();
    manyArgs.args.assign(17, int32_t{0});
    wire::Rpc longString = SampleCall();
    longString.args = {std::string(1025, 'y')};
    wire::SetRoomProperties longKey{{{std::string(33, 'k'), 1}}};
    EXPECT_FALSE(wire::AppendFrame(out, longName));
    EXPECT_FALSE(wire::AppendFrame(out, manyArgs));
    EXPECT_FALSE(wire::AppendFrame(out, longString));
    EXPECT_FALSE(wire::AppendFrame(out, longKey));
    EXPECT_TRUE(out.empty()) << "a refused frame leaves nothing behind";
}

// The body starts at the kind byte and has no byte count, which the test adds. The field is empty
// when the problem lies with the frame and not with one of its fields.
struct MalformedCase {
    const char* name;
    std::vector<uint8_t> frameBody;
    wire::FrameProblem::Kind kind;
    const char* field;
};

// Writes the fields raw, with none of the checks AppendFrame makes, so a body can hold values the
// encoder refuses.
std::vector<uint8_t> Body(wire::MessageKind kind, const std::function<void(WireWriter&)>& fields) {
    std::vector<uint8_t> body{static_cast<uint8_t>(kind)};
    WireWriter writer(body);
    fields(writer);
    return body;
}

class WireProtocolMalformed : public testing::TestWithParam<MalformedCase> {};

// Puts the faulty frame between two good pings. Its byte count is right, so the decoder can step
// over it and has to deliver both pings while reporting a single problem.
TEST_P(WireProtocolMalformed, DropsTheFrameWithAReason) {
    const MalformedCase& param = GetParam();
    std::vector<uint8_t> packet = FrameOf(wire::Ping{1.0});
    WireWriter(packet).VarU32(static_cast<uint32_t>(param.frameBody.size()));
    packet.insert(packet.end(), param.frameBody.begin(), param.frameBody.end());
    const std::vector<uint8_t> after = FrameOf(wire::Ping{2.0});
    packet.insert(packet.end(), after.begin(), after.end());

    const Collector collector = Decode<wire::ToServer>(packet);
    EXPECT_EQ(collector.messages.size(), 2u) << "the frames around it still arrive";
    ASSERT_EQ(collector.problems.size(), 1u);
    EXPECT_EQ(collector.problems.front().kind, param.kind);
    EXPECT_EQ(collector.problems.front().field, param.field);
    EXPECT_FALSE(collector.problems.front().Describe().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WireProtocolMalformed,
    testing::Values(MalformedCase{"Empty", {}, wire::FrameProblem::Kind::Truncated, ""},
                    MalformedCase{"UnknownKind", {0xEE}, wire::FrameProblem::Kind::UnknownKind, ""},
                    MalformedCase{"ServerOnlyKind",
                                  {static_cast<uint8_t>(wire::MessageKind::Pong)},
                                  wire::FrameProblem::Kind::UnknownKind,
                                  ""},
                    MalformedCase{"TruncatedField",
                                  Body(wire::MessageKind::Ping, [](WireWriter& w) { w.U8(1); }),
                                  wire::FrameProblem::Kind::BadFields, "clientTime"},
                    MalformedCase{"TrailingBytes",
                                  Body(wire::MessageKind::Destroy,
                                       [](WireWriter& w) {
                                           w.VarI32(1);
                                           // Destroy ends with its view id, so this byte is left
                                           // over.
                                           w.U8(0);
                                       }),
                                  wire::FrameProblem::Kind::TrailingBytes, ""},
                    MalformedCase{"NameTooLong",
                                  Body(wire::MessageKind::SetNickName,
                                       [](WireWriter& w) { w.String(std::string(65, 'n')); }),
                                  wire::FrameProblem::Kind::BadFields, "nickName"},
                    MalformedCase{"StringLongerThanFrame",
                                  Body(wire::MessageKind::SetNickName,
                                       [](WireWriter& w) {
                                           // Promises 60 bytes and gives one. The text must not
                                           // run on into the ping that follows in the packet.
                                           w.VarU32(60);
                                           w.U8('a');
                                       }),
                                  wire::FrameProblem::Kind::BadFields, "nickName"},
                    MalformedCase{"TargetOutOfRange",
                                  Body(wire::MessageKind::Rpc,
                                       [](WireWriter& w) {
                                           w.VarI32(7);
                                           w.String("Hit");
                                           // The last target, AllViaServer, is 3.
                                           w.U8(4);
                                           w.VarU32(0);
                                       }),
                                  wire::FrameProblem::Kind::BadFields, "target"},
                    MalformedCase{"TooManyArguments",
                                  Body(wire::MessageKind::Rpc,
                                       [](WireWriter& w) {
                                           w.VarI32(7);
                                           w.String("Hit");
                                           w.U8(0);
                                           w.VarU32(17);
                                       }),
                                  wire::FrameProblem::Kind::BadFields, "args"},
                    MalformedCase{"UnknownValueTag",
                                  Body(wire::MessageKind::Rpc,
                                       [](WireWriter& w) {
                                           w.VarI32(7);
                                           w.String("Hit");
                                           w.U8(0);
                                           w.VarU32(1);
                                           w.U8(42);
                                       }),
                                  wire::FrameProblem::Kind::BadFields, "args"},
                    MalformedCase{"BoolNotZeroOrOne",
                                  Body(wire::MessageKind::Spawn,
                                       [](WireWriter& w) {
                                           w.VarI32(1001);
                                           w.String("Crate");
                                           // Three floats of position and four of rotation, needed
                                           // to bring the decoder to the byte under test.
                                           for (int i = 0; i < 7; ++i) {
                                               w.F32(0);
                                           }
                                           w.U8(0);
                                           w.VarU32(0);
                                           // Any byte but 0 and 1 is refused for a bool, not read
                                           // as true.
                                           w.U8(2);
                                       }),
                                  wire::FrameProblem::Kind::BadFields, "roomObject"},
                    MalformedCase{"RepeatedPropertyKey",
                                  Body(wire::MessageKind::SetRoomProperties,
                                       [](WireWriter& w) {
                                           w.VarU32(2);
                                           // The same key twice is refused even though both values
                                           // agree.
                                           for (int i = 0; i < 2; ++i) {
                                               w.String("map");
                                               w.U8(0);
                                               w.VarI32(3);
                                           }
                                       }),
                                  wire::FrameProblem::Kind::BadFields, "properties"},
                    MalformedCase{"UnterminatedVarint",
                                  Body(wire::MessageKind::Destroy,
                                       [](WireWriter& w) {
                                           // The top bit of a varint byte says that another
                                           // follows. Five bytes of seven bits already cover 32
                                           // bits, so a number still going on after them is
                                           // refused.
                                           for (int i = 0; i < 5; ++i) {
                                               w.U8(0xFF);
                                           }
                                       }),
                                  wire::FrameProblem::Kind::BadFields, "viewId"}),
    [](const testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

TEST(WireProtocol, AnEnumerationsValueArrivesAsTheNumberSentWhetherItIsKnownOrNot) {
    // Built by hand, so the 9 goes into the frame as a bare number with no enumeration behind it.
    const std::vector<uint8_t> body = Body(wire::MessageKind::Rpc, [](WireWriter& w) {
        w.VarI32(7);
        w.String("AddMessage2RPC");
        w.U8(0);
        w.VarU32(1);
        w.U8(5);
        w.VarI32(9);
        w.VarU32(0);
    });
    std::vector<uint8_t> packet;
    WireWriter(packet).VarU32(static_cast<uint32_t>(body.size()));
    packet.insert(packet.end(), body.begin(), body.end());
    Collector collector = Decode<wire::ToServer>(packet);
    ASSERT_EQ(collector.messages.size(), 1u);
    // The 9 comes back as 9: the protocol keeps numbers it does not know, and they turn into a
    // known value only where the game reads them.
    const wire::Rpc expected{7, "AddMessage2RPC", wire::RpcTarget::All, {EnumValue(9)}};
    EXPECT_EQ(collector.messages.front(), FrameOf(expected));
}

TEST(WireProtocol, ABrokenByteCountEndsThePacketAndTruncationNeverYieldsAMessage) {
    const std::vector<uint8_t> frame = FrameOf(SampleCall());
    // Tries every proper prefix of the frame. An empty packet is no fault and reports nothing;
    // from one byte on, the cut hits the byte count or the body and gives exactly one problem.
    for (size_t length = 0; length < frame.size(); ++length) {
        const Collector collector =
            Decode<wire::ToServer>({frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(length)});
        EXPECT_TRUE(collector.messages.empty()) << length;
        EXPECT_EQ(collector.problems.size(), length == 0 ? 0u : 1u) << length;
    }
}

TEST(WireProtocol, SurvivesRandomAndMutatedPackets) {
    // The fixed seed makes a failing round come up again on the next run.
    std::mt19937 random(20240611);
    const std::vector<uint8_t> valid = FrameOf(SampleCall());
    for (int round = 0; round < 20000; ++round) {
        std::vector<uint8_t> packet = valid;
        // Even rounds are pure noise of 0 to 63 bytes; odd rounds change one byte of a valid frame
        // and so get deeper into the fields. Nothing is expected of the result here, but the
        // Collector still fails the test if an accepted message cannot be encoded again.
        if (round % 2 == 0) {
            packet.resize(random() % 64);
            std::generate(packet.begin(), packet.end(), [&] { return static_cast<uint8_t>(random()); });
        } else {
            packet[random() % packet.size()] = static_cast<uint8_t>(random());
        }
        Decode<wire::ToServer>(packet);
        Decode<wire::ToClient>(packet);
    }
}

TEST(WireProtocol, TextFromAPeerLosesItsControlCharacters) {
    struct TextCase {
        std::string sent;
        std::string read;
    };
    // Covers the control characters below 0x20, 0x7f, and U+0080 to U+009F in their two-byte form.
    // In the fifth case, taking out the line break would join c2 and 85 into a new control
    // character, so one pass that drops single bytes is not enough. The last case holds U+00A0,
    // the first character past that range, which stays.
    for (const auto& [sent, read] :
         std::vector<TextCase>{{"mallory\n[server] forged", "mallory[server] forged"},
                               {"tab\there\r", "tabhere"},
                               {"esc\x1b[2Jape\x7f", "esc[2Jape"},
                               {"c1\xc2\x9b\xc2\x85", "c1"},
                               {"joined\xc2\n\x85 up", "joined up"},
                               {"Привет, é\xc2\xa0!", "Привет, é\xc2\xa0!"}}) {
        const Collector hello =
            Decode<wire::ToServer>(FrameOf(wire::Hello{wire::ProtocolVersion, "v1", sent}));
        ASSERT_EQ(hello.messages.size(), 1u);
        EXPECT_EQ(hello.messages.front(), FrameOf(wire::Hello{wire::ProtocolVersion, "v1", read})) << read;
        // Keys are cleaned as well as values.
        const Properties sentProperties{{"key" + sent, sent}};
        const Collector set = Decode<wire::ToServer>(FrameOf(wire::SetRoomProperties{sentProperties}));
        ASSERT_EQ(set.messages.size(), 1u);
        EXPECT_EQ(set.messages.front(), FrameOf(wire::SetRoomProperties{{{"key" + read, read}}})) << read;
    }
}

TEST(WireProtocol, ALogLineShowsALongTextCutShort) {
    EXPECT_EQ(NetValueText(std::string("short")), "\"short\"");
    const std::string shown = NetValueText(std::string(500, 'z'));
    EXPECT_EQ(shown, "\"" + std::string(64, 'z') + "...\" (500 bytes)");
    // A character on the cut is left out whole.
    const std::string cyrillic = NetValueText(std::string(63, 'a') + "Жж");
    EXPECT_EQ(cyrillic, "\"" + std::string(63, 'a') + "...\" (67 bytes)");
}

TEST(WireProtocol, TheRoomPropertyRangesAreTheGamesModesAndMaps) {
    // Holds as long as Survival is the last entry of both enumerations; a mode or map added after
    // it has to be named here in its place.
    EXPECT_EQ(wire::ModeCount, static_cast<int32_t>(GameMode::Survival) + 1);
    EXPECT_EQ(wire::MapCount, static_cast<int32_t>(MapID::Survival) + 1);
}

} // namespace
} // namespace ruckus
