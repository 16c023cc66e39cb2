/*
 * Writes values into a NetStream, takes the payload and reads it back through a second stream
 * built on those bytes. Reads must follow the order and the types of the writes.
 */
#include "platform/net/NetStream.h"

#include <gtest/gtest.h>

namespace ruckus {
namespace {

TEST(NetStream, CarriesACharacterStateInTwentyEightBytes) {
    NetStream out;
    EXPECT_TRUE(out.IsWriting());
    out.Send(Vector3(1.5f, -2, 3));
    out.Send(359.5f);
    out.Send(Vector2(0, 1));
    out.Send(-12.25f);
    const std::vector<uint8_t> payload = out.TakePayload();
    // Seven floats of four bytes each, and nothing besides them: no tag or count travels with the
    // values.
    EXPECT_EQ(payload.size(), 28u);

    NetStream in(payload);
    EXPECT_FALSE(in.IsWriting());
    Vector3 position;
    float yaw = 0;
    Vector2 move;
    float pitch = 0;
    EXPECT_TRUE(in.Receive(position) && in.Receive(yaw) && in.Receive(move) && in.Receive(pitch));
    EXPECT_TRUE(in.ReadAll());
    EXPECT_EQ(position, Vector3(1.5f, -2, 3));
    EXPECT_EQ(yaw, 359.5f);
    EXPECT_EQ(move, Vector2(0, 1));
    EXPECT_EQ(pitch, -12.25f);
}

TEST(NetStream, AShortSampleFailsAndLeavesTheTargetAlone) {
    NetStream out;
    out.Send(Vector3(1, 2, 3));
    const std::vector<uint8_t> payload = out.TakePayload();
    // Ten bytes hold two floats and half of the third, so a reader storing each component as it
    // went would spoil x and y before it failed.
    NetStream in(std::span<const uint8_t>(payload).first(10));
    Vector3 position(7, 7, 7);
    EXPECT_FALSE(in.Receive(position));
    EXPECT_EQ(position, Vector3(7, 7, 7));
    float more = 4;
    EXPECT_FALSE(in.Receive(more));
    EXPECT_FALSE(in.ReadAll());
}

} // namespace
} // namespace ruckus
