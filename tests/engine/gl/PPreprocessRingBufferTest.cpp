/*
 * Checks a ring buffer that carves blocks from a fixed storage and takes the space back in the
 * order in which it was handed out. Each test initializes the shared instance over the same static
 * storage and terminates it afterwards. Exact offsets are compared, so the tests depend on a
 * 16-byte header in front of each block and on sizes rounded up to 16. Two cases concern waiting:
 * an allocation held up by an older busy block, and a termination with a block that is not
 * released.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include "engine/gl/PPreprocessRingBuffer.h"
#include "tests/support/Watchdog.h"

using namespace Quelm;
using namespace Quelm::PRendering;

namespace {

constexpr uint32_t kSize = 524288;

struct PreprocessRing : testing::Test {
    // An allocation waits for blocks to be released and the termination for busy ones: a wait that never ends fails
    // the test by the watchdog's bound.
    kit::Watchdog m_watchdog{"a wait for the ring's blocks to be released did not end"};
    // Aligned to 16 because block headers are placed directly in it, the first one at offset 0.
    alignas(16) static inline uint8_t s_storage[kSize];
    PPreprocessRingBuffer& m_ring = PPreprocessRingBuffer::getInstance();

    void SetUp() override { ASSERT_EQ(m_ring.initialize(s_storage, kSize), PRESULT_OK); }
    void TearDown() override { m_ring.terminate(); }

    uint8_t* at(uint32_t offset) { return s_storage + offset; }
    static uint8_t* bytes(PPreprocessRingBufferBlock* block) { return reinterpret_cast<uint8_t*>(block); }
};

TEST_F(PreprocessRing, SizesAtTheLimitAndTheEmptyBlock)
{
    // 524,272 + 16 is exactly the storage size, which is already refused, so 524,256 is the
    // largest request that passes. Rounding UINT32_MAX up in 32 bits would wrap to 0 and look like
    // a request for an empty block.
    EXPECT_EQ(m_ring.allocate(524257), nullptr) << "rounds to 524,272 and with the header reaches the storage";
    EXPECT_EQ(m_ring.allocate(UINT32_MAX), nullptr) << "no overflow in the rounding";
    PPreprocessRingBufferBlock* largest = m_ring.allocateBlock(524256);
    ASSERT_EQ(bytes(largest), at(0));
    EXPECT_EQ(largest->m_busy.load(), 1u);
    EXPECT_EQ(largest->m_blockSize, 524256u);
    EXPECT_EQ(bytes(largest->m_next), at(524272));
    largest->release();

    PPreprocessRingBufferBlock* empty = m_ring.allocate(0);
    ASSERT_EQ(bytes(empty), at(524272)) << "fits in the 16 bytes left";
    EXPECT_EQ(empty->m_busy.load(), 0u) << "allocate hands it out not busy";
    EXPECT_EQ(empty->m_blockSize, 0u);
    EXPECT_EQ(bytes(empty->m_next), at(0)) << "a block ending at the storage end wraps the head";
    EXPECT_EQ(bytes(m_ring.getHead()), at(0));
}

TEST_F(PreprocessRing, AWrapLeavesAFillerAndWaitsForNothingOnceTheStartIsFree)
{
    PPreprocessRingBufferBlock* a = m_ring.allocateBlock(262128); // 262,144 with the header
    PPreprocessRingBufferBlock* b = m_ring.allocateBlock(131056); // to 393,216
    ASSERT_EQ(bytes(b), at(262144));
    a->release();
    // b ends at 393,216, which leaves 131,072 bytes. This block needs 200,016, and they fit in the
    // 262,144 that a gave back at the start.
    PPreprocessRingBufferBlock* c = m_ring.allocateBlock(200000); // does not fit before the end
    ASSERT_EQ(bytes(c), at(0)) << "carved at the start";
    auto* filler = reinterpret_cast<PPreprocessRingBufferBlock*>(at(393216));
    EXPECT_EQ(filler->m_busy.load(), 0u);
    // The filler counts all 131,072 remaining bytes, its own header included, whereas the size of
    // an ordinary block leaves the header out.
    EXPECT_EQ(filler->m_blockSize, kSize - 393216);
    EXPECT_EQ(bytes(filler->m_next), at(0));
    EXPECT_EQ(bytes(m_ring.getTail()), at(262144)) << "b is still held";
    b->release();
    c->release();
}

TEST_F(PreprocessRing, ABlockReleasedBehindABusyOneIsNotReused)
{
    PPreprocessRingBufferBlock* first = m_ring.allocateBlock(200000);
    PPreprocessRingBufferBlock* second = m_ring.allocateBlock(200000);
    second->release();
    // 2 * 200,016 used; the rest cannot hold another 200,000 and the start is held by first.
    PPreprocessRingBufferBlock* head = m_ring.getHead();
    // Stays null until the writer's allocation returns. With 400,032 bytes taken only 124,256
    // remain, so the writer cannot finish before first is released.
    std::atomic<PPreprocessRingBufferBlock*> allocated{nullptr};
    std::thread writer([&] { allocated = m_ring.allocateBlock(200000); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(allocated.load(), nullptr) << "second is released but lies behind first";
    first->release();
    writer.join();
    PPreprocessRingBufferBlock* third = allocated;
    EXPECT_EQ(bytes(third), at(0)) << "reclaimed in order once the older block was released";
    EXPECT_EQ(bytes(m_ring.getTail()), bytes(head)) << "the filler and both released blocks were passed over";
    third->release();
}

TEST_F(PreprocessRing, NothingBeforeInitialize)
{
    // Undoes the initialize from SetUp. TearDown terminates once more, so terminate has to accept
    // a ring without storage, and both allocations must return at once instead of waiting for
    // space.
    m_ring.terminate();
    EXPECT_EQ(m_ring.allocate(16), nullptr);
    EXPECT_EQ(m_ring.allocateBlock(0), nullptr);
    EXPECT_EQ(m_ring.getStart(), nullptr);
}

TEST_F(PreprocessRing, TerminateStopsWaitingWhenABlockIsNeverReleased)
{
    m_ring.allocateBlock(64); // its holder never releases it
    // This block is released but lies behind one that stays busy, so the ring cannot drain.
    // terminate has to give up after a bounded wait and still clear its pointers.
    m_ring.allocateBlock(64)->release();
    EXPECT_EQ(m_ring.terminate(), PRESULT_OK);
    EXPECT_EQ(m_ring.getHead(), nullptr);
}

} // namespace
