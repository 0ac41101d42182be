/*
 * Exercises THeap on memory the tests own: alignment, merging of freed blocks, reuse of holes,
 * exhaustion, and refusal of pointers it did not hand out. Most tests share a fixture that sets up
 * a new 64 KB heap for each test, so none sees another's blocks. The accounting ties them
 * together: once all blocks are freed, FreeBytes must be back at its first value and the free
 * space must be one piece.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "Heap.h"

namespace {

using dos32::THeap;

struct HeapTest : testing::Test {
    alignas(16) unsigned char Memory[64 * 1024];
    THeap Heap;
    // Init must come before the first Allocate, and Memory must outlive the heap, which hands out
    // pointers into it.
    void SetUp() override { Heap.Init(Memory, sizeof Memory); }
};

TEST_F(HeapTest, BlocksAreAlignedAndApart) {
    std::vector<unsigned char*> blocks;
    for (size_t size : {1, 7, 15, 16, 17, 100, 1000})
        blocks.push_back(static_cast<unsigned char*>(Heap.Allocate(size)));
    for (size_t i = 0; i < blocks.size(); ++i) {
        ASSERT_NE(blocks[i], nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(blocks[i]) % THeap::Alignment, 0u);
        EXPECT_GE(blocks[i], Memory);
        // 1000 is the size of the last block, so for that one the check is exact. The earlier
        // blocks lie lower and pass with room to spare.
        EXPECT_LE(blocks[i] + 1000, Memory + sizeof Memory);
        if (i) {
            EXPECT_GT(blocks[i], blocks[i - 1]);
        }
    }
    EXPECT_GE(blocks[1] - blocks[0], 1);
    EXPECT_GE(blocks[6] - blocks[5], 100);
}

TEST_F(HeapTest, FreedNeighboursMergeWhicheverGoesFirst) {
    size_t all = Heap.FreeBytes();
    // The six orders cover a block joining the one after it, the one before it, and both at once,
    // as when the middle block goes last in 0, 2, 1.
    for (int order = 0; order < 6; ++order) {
        void* block[3] = {Heap.Allocate(100), Heap.Allocate(200), Heap.Allocate(300)};
        const int orders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
        for (int k : orders[order])
            ASSERT_TRUE(Heap.Free(block[k]));
        EXPECT_EQ(Heap.FreeBytes(), all) << "order " << order;
        // LargestFree is smaller than FreeBytes by one size_t when a single free block is left. A
        // second free block would break the equality.
        EXPECT_EQ(Heap.LargestFree() + sizeof(size_t), all) << "order " << order;
    }
}

TEST_F(HeapTest, ReusesTheFirstHoleThatFits) {
    void* a = Heap.Allocate(64);
    void* b = Heap.Allocate(64);
    void* c = Heap.Allocate(64);
    ASSERT_TRUE(Heap.Free(b));
    // The hole left by b takes the 32 bytes. What remains of it is too small for 64, so the next
    // block must come from elsewhere.
    EXPECT_EQ(Heap.Allocate(32), b);
    EXPECT_NE(Heap.Allocate(64), b);
    (void)a;
    (void)c;
}

TEST_F(HeapTest, FullHeapGivesNullAndRecovers) {
    std::vector<void*> blocks;
    while (void* p = Heap.Allocate(1000))
        blocks.push_back(p);
    // 65536 / 1000 allows at most 65 blocks, so asking for more than 50 leaves room for the heap's
    // own overhead.
    EXPECT_GT(blocks.size(), 50u);
    EXPECT_EQ(Heap.Allocate(1000), nullptr);
    // The largest size_t would wrap round to a small number if overhead or rounding were added
    // unchecked, and a block would be handed out for it.
    EXPECT_EQ(Heap.Allocate(size_t(-1)), nullptr);
    EXPECT_EQ(Heap.Allocate(sizeof Memory), nullptr);
    ASSERT_TRUE(Heap.Free(blocks.back()));
    EXPECT_NE(Heap.Allocate(1000), nullptr);
}

TEST_F(HeapTest, RefusesWhatItCanTellItDidNotHandOut) {
    auto* a = static_cast<unsigned char*>(Heap.Allocate(100));
    // With the block filled, what the heap finds in front of a + 16 is a known 0xAB pattern and
    // not leftover memory.
    std::memset(a, 0xAB, 100);
    unsigned char outside[32];
    EXPECT_FALSE(Heap.Free(outside + 16));
    EXPECT_FALSE(Heap.Free(a + 16)); // inside a block: no size there
    EXPECT_FALSE(Heap.Free(a + 1));  // off the grid
    EXPECT_TRUE(Heap.Free(a));
    EXPECT_FALSE(Heap.Free(a)); // twice: inside a free block
    EXPECT_TRUE(Heap.Free(nullptr));
    // The refused calls must not have changed the accounting: the whole heap is free again.
    EXPECT_EQ(Heap.FreeBytes(), Heap.Bytes());
}

TEST(Heap, UnalignedOrTinyStretches) {
    alignas(16) unsigned char memory[256];
    THeap heap;
    // The stretch starts 3 bytes past a 16-byte boundary, so the first block has to move up to an
    // aligned address.
    heap.Init(memory + 3, 200);
    void* p = heap.Allocate(10);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % THeap::Alignment, 0u);
    EXPECT_GE(static_cast<unsigned char*>(p), memory + 3);
    EXPECT_LE(heap.Bytes(), 200u);
    // A second Init starts over with the new stretch. Eight bytes are too few for a block, which
    // gives an empty heap and not an error.
    heap.Init(memory, 8);
    EXPECT_EQ(heap.Bytes(), 0u);
    EXPECT_EQ(heap.Allocate(1), nullptr);
}

// Many blocks coming and going against a record of what each holds: no block overlaps another or
// loses its bytes, and everything freed comes back as one block.
TEST_F(HeapTest, ManyBlocksKeepTheirBytes) {
    size_t all = Heap.FreeBytes();
    std::map<unsigned char*, std::pair<size_t, unsigned char>> live;
    uint32_t x = 12345;
    for (int step = 0; step < 20000; ++step) {
        // A fixed seed and arithmetic that wraps at 32 bits give the same sequence on each run, so
        // a failing step can be repeated.
        x = x * 1103515245 + 12345;
        // Below 40 live blocks about two steps in three allocate. At 40 a step has to free, which
        // holds the blocks to 40 * 900 = 36000 bytes at most.
        if (live.size() < 40 && (x >> 16) % 3) {
            size_t size = 1 + (x >> 8) % 900;
            auto* p = static_cast<unsigned char*>(Heap.Allocate(size));
            if (!p)
                continue;
            // The low byte of the step marks the block: step 300 fills with 44.
            auto fill = static_cast<unsigned char>(step);
            std::memset(p, fill, size);
            live[p] = {size, fill};
        } else if (!live.empty()) {
            auto it = live.begin();
            std::advance(it, (x >> 4) % live.size());
            // The bytes are checked just before the block is freed, so damage done at any time
            // since it was filled is caught.
            for (size_t i = 0; i < it->second.first; ++i)
                ASSERT_EQ(it->first[i], it->second.second) << "step " << step;
            ASSERT_TRUE(Heap.Free(it->first));
            live.erase(it);
        }
    }
    for (auto& [p, block] : live)
        ASSERT_TRUE(Heap.Free(p));
    EXPECT_EQ(Heap.FreeBytes(), all);
    EXPECT_EQ(Heap.LargestFree() + sizeof(size_t), all);
}

} // namespace
