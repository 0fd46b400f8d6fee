#include <gtest/gtest.h>

#include <cstdint>

#include "engine/gl/PPreprocessRingBuffer.h"

using namespace Quelm;
using namespace Quelm::PRendering;

namespace {

TEST(PPreprocessRingBuffer, AllocatesAlignedBlocksAndReusesWhatTheRenderThreadFinished)
{
    alignas(16) static uint8_t storage[256];
    PPreprocessRingBuffer& ring = PPreprocessRingBuffer::getInstance();
    ASSERT_EQ(ring.initialize(storage, sizeof(storage)), PRESULT_OK);
    EXPECT_EQ(ring.getReadCursor(), storage);
    EXPECT_EQ(ring.getWriteCursor(), storage);

    uint8_t* a = ring.allocate(100); // 112 after rounding
    uint8_t* b = ring.allocate(100);
    ASSERT_EQ(a, storage);
    ASSERT_EQ(b, storage + 112);
    EXPECT_EQ(ring.allocate(48), nullptr) << "32 bytes left at the end and nothing finished at the start";

    const uint8_t* read = ring.getReadCursor();
    EXPECT_NE(ring.reclaim(read, ring.getWriteCursor()), PRESULT_OK) << "nothing finished yet";

    ring.markFinished(b); // the render thread is done with a
    uint8_t* c = ring.allocate(48);
    EXPECT_EQ(c, storage) << "wraps into the space a held";
    EXPECT_EQ(ring.getReadCursor(), b);
    EXPECT_EQ(ring.allocate(0), nullptr);
    EXPECT_EQ(ring.allocate(257), nullptr);

    ring.markFinished(ring.getWriteCursor());
    EXPECT_EQ(ring.terminate(), PRESULT_OK) << "everything finished: returns at once";
    EXPECT_EQ(ring.getSize(), 0u);
    EXPECT_EQ(ring.allocate(16), nullptr) << "no storage after terminate";
}

TEST(PPreprocessRingBuffer, TerminateStopsWaitingWhenTheRenderThreadFinishesNothing)
{
    alignas(16) static uint8_t storage[64];
    PPreprocessRingBuffer& ring = PPreprocessRingBuffer::getInstance();
    ring.initialize(storage, sizeof(storage));
    ASSERT_NE(ring.allocate(16), nullptr);
    EXPECT_EQ(ring.terminate(), PRESULT_OK);
    EXPECT_EQ(ring.getWriteCursor(), nullptr);
}

} // namespace
