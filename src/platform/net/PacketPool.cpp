#include "platform/net/PacketPool.h"

#include <array>
#include <cstdint>
#include <cstdlib>

namespace ruckus {

namespace {

/// Each block starts with its class, so a block may go back on any thread.
struct alignas(std::max_align_t) Header {
    size_t sizeClass;
};
struct FreeBlock {
    FreeBlock* next;
};

constexpr std::array<size_t, 7> ClassBytes{64, 128, 256, 512, 1024, 2048, 4096};
constexpr size_t SystemBlock = ClassBytes.size();
/// Enough for a few thousand datagrams in flight per class; a flood's surplus goes back.
constexpr size_t KeptPerClass = 4096;

/// Plain data, so that it outlives every transport call at the thread's (and process's) end; the
/// transport runs on one thread per host, which keeps its lists as long as it runs.
struct FreeLists {
    std::array<FreeBlock*, ClassBytes.size()> heads;
    std::array<size_t, ClassBytes.size()> counts;
};

thread_local FreeLists lists;

size_t ClassOf(size_t bytes) {
    size_t sizeClass = 0;
    while (sizeClass < ClassBytes.size() && ClassBytes[sizeClass] < bytes) {
        sizeClass += 1;
    }
    return sizeClass;
}

} // namespace

void* PacketPool::Allocate(size_t bytes) {
    const size_t sizeClass = ClassOf(bytes);
    void* block = nullptr;
    if (sizeClass < SystemBlock && lists.heads[sizeClass] != nullptr) {
        FreeBlock* head = lists.heads[sizeClass];
        lists.heads[sizeClass] = head->next;
        lists.counts[sizeClass] -= 1;
        block = head;
    } else {
        block = std::malloc(sizeof(Header) + (sizeClass < SystemBlock ? ClassBytes[sizeClass] : bytes));
        if (block == nullptr) {
            return nullptr;
        }
    }
    auto* header = static_cast<Header*>(block);
    header->sizeClass = sizeClass;
    return header + 1;
}

void PacketPool::Release(void* memory) {
    if (memory == nullptr) {
        return;
    }
    Header* header = static_cast<Header*>(memory) - 1;
    const size_t sizeClass = header->sizeClass;
    if (sizeClass >= SystemBlock || lists.counts[sizeClass] >= KeptPerClass) {
        std::free(header);
        return;
    }
    auto* block = reinterpret_cast<FreeBlock*>(header);
    block->next = lists.heads[sizeClass];
    lists.heads[sizeClass] = block;
    lists.counts[sizeClass] += 1;
}

} // namespace ruckus
