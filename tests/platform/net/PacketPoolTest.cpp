/*
 * Asks the pool for blocks of several sizes, fills each to its last byte and checks when a
 * released block is handed out again. The sizes come in pairs around 64 and 4096, where one byte
 * more could change the outcome.
 */
#include "platform/net/PacketPool.h"

#include <gtest/gtest.h>

#include <cstring>

namespace ruckus {
namespace {

TEST(PacketPool, GivesEveryRequestItsWholeSizeAndReusesABlockOnlyForARequestItHolds) {
    for (const size_t bytes :
         {size_t{1}, size_t{64}, size_t{65}, size_t{1500}, size_t{4096}, size_t{4097}, size_t{100000}}) {
        void* first = PacketPool::Allocate(bytes);
        ASSERT_NE(first, nullptr) << bytes;
        // The whole request is usable (the address sanitizer checks the bounds).
        std::memset(first, 0xAB, bytes);
        PacketPool::Release(first);
        void* again = PacketPool::Allocate(bytes);
        std::memset(again, 0xCD, bytes);
        PacketPool::Release(again);
        // Asks for clearly more than the block just released: 66 bytes after 1, 3064 after 1500.
        void* larger = PacketPool::Allocate(bytes * 2 + 64);
        std::memset(larger, 0xEF, bytes * 2 + 64);
        // Beyond 4096 bytes no reuse is promised, only usable memory.
        if (bytes <= 4096) {
            EXPECT_EQ(again, first) << bytes << " bytes: a freed block of the class comes back first";
            EXPECT_NE(larger, again) << bytes << " bytes: a larger request got the smaller block";
        }
        PacketPool::Release(larger);
    }
    PacketPool::Release(nullptr);
}

} // namespace
} // namespace ruckus
