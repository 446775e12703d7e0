// The pool of small blocks: blocks of every size, from 1 byte to past the largest class, keep
// what is written into them while others come and go, and a block may go back on another
// thread than the one that took it (a tween may be dropped by whoever holds it last).

#include "engine/util/Pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace engine {
namespace {

struct Block {
    unsigned char* data = nullptr;
    std::size_t size = 0;
    unsigned char mark = 0;
};

Block Take(std::size_t size, unsigned char mark) {
    Block b{static_cast<unsigned char*>(PoolAllocate(size)), size, mark};
    std::memset(b.data, mark, size);
    return b;
}

TEST(PoolTest, LiveBlocksNeverShareBytesAndMayGoBackOnAnotherThread) {
    std::vector<Block> live;
    unsigned char mark = 0;
    for (std::size_t size = 1; size <= 300; size += 7) {
        live.push_back(Take(size, ++mark));
        live.push_back(Take(size, ++mark));
    }
    // Every other block goes back and a block of the same size is taken in its place.
    for (std::size_t i = 0; i < live.size(); i += 2) {
        PoolFree(live[i].data, live[i].size);
        live[i] = Take(live[i].size, ++mark);
    }
    for (const Block& b : live) {
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(b.data) % __STDCPP_DEFAULT_NEW_ALIGNMENT__, 0u);
        for (std::size_t k = 0; k < b.size; ++k) {
            ASSERT_EQ(b.data[k], b.mark) << "a block of " << b.size << " bytes shares bytes with another";
        }
    }
    std::thread([&live] {
        for (const Block& b : live) {
            PoolFree(b.data, b.size);
        }
    }).join();

    std::vector<int, PoolAllocator<int>> numbers;  // a container on the pool, as the tweens keep theirs
    for (int i = 0; i < 1000; ++i) {
        numbers.push_back(i);
    }
    EXPECT_EQ(numbers[999], 999);
}

}  // namespace
}  // namespace engine
