/*
 * Checks how a data block guards its GL buffers while draws or other blocks still use them. Each
 * slot of a block's ring has a use count; writing to a slot or destroying the block waits until
 * that count is back at zero, which the fixture brings about from a second thread. Blocks attached
 * to a cluster's shared buffer must refuse to write, resize or release it. The last tests cover
 * layout sizes beyond 32 bits and changes to the ring's length, including a failed allocation.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/gl/PDataBlockGL.h"
#include "engine/gl/PIndexDataBlockGL.h"
#include "engine/gl/PUseCount.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"
#include "tests/engine/gl/GLRecorder.h"

using namespace Quelm;
using namespace Quelm::PGeometry;
using Quelm::PRendering::addUse;

namespace {

class DataBlockGL : public ::testing::Test {
public:
    static void SetUpTestSuite() { prepareRenderingClasses(); }

    // Drops one use of the count from a second thread after a pause, as the render thread does once it has
    // executed the draw; `dropped` tells the waiting side whether that happened before it went on.
    void dropUseLater(int32_t& count)
    {
        // m_dropped is set before the count goes down, so that a thread released by the count
        // finds it set. The pause lets the test reach its wait while the use still stands. count
        // is captured by reference and has to stay alive until the thread has finished.
        m_drawThread = std::thread([this, &count] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            m_dropped = true;
            addUse(count, -1);
        });
    }
    void TearDown() override
    {
        // Destroying a std::thread that is still joinable ends the program, so it is joined here
        // even when a test stopped early. For the same reason dropUseLater may be called once per
        // test, as it assigns to m_drawThread.
        if (m_drawThread.joinable())
            m_drawThread.join();
    }

    GLRecorder m_gl;
    std::thread m_drawThread;
    std::atomic<bool> m_dropped{false};
};

TEST_F(DataBlockGL, OneSlotBlockMapsItsOnlySlotOnceTheQueuedDrawHasRun)
{
    m_gl.m_table.m_glMapBufferRange = nullptr; // the whole-buffer map, which the recorder serves
    PDataBlockGL block;
    // A stride of 16 and 4 elements give the 64 bytes expected of the mapping below.
    block.setLayout(16, 4, 1);
    ASSERT_EQ(block.createBuffers(), PRESULT_OK);
    addUse(*block.getSlotBusyCount(0), 1); // a recorded draw still reads slot 0
    dropUseLater(*block.getSlotBusyCount(0));
    PDataBlockGL::PMapping mapping;
    ASSERT_EQ(block.mapNextSlot(mapping), PRESULT_OK);
    EXPECT_TRUE(m_dropped) << "slot 0 + 1 wraps to slot 0, which the writer waits for";
    EXPECT_EQ(block.m_mapState, 2);
    EXPECT_EQ(mapping.m_size, 64u);
    EXPECT_EQ(block.unmapNextSlot(mapping), PRESULT_OK);
    EXPECT_EQ(block.m_currentSlot, 0u);
    EXPECT_EQ(block.m_mapState, 0);
    block.releaseBuffers();
}

TEST_F(DataBlockGL, DestroyingABlockWaitsForTheQueuedDraw)
{
    auto block = std::make_unique<PIndexDataBlockGL>();
    // No GL buffer has been created for this block; the use count alone is what holds the
    // destructor back.
    addUse(*block->getSlotBusyCount(0), 1);
    dropUseLater(*block->getSlotBusyCount(0));
    {
        PIndexDataBlockGL copy(*block);
        EXPECT_EQ(*copy.getSlotBusyCount(0), 0) << "no draw was recorded against the copy";
    } // and so destroying it does not wait for the source's draw
    EXPECT_FALSE(m_dropped);
    // The count lives inside the block, so a destructor that did not wait would leave the thread
    // writing to freed memory.
    block.reset();
    EXPECT_TRUE(m_dropped) << "the destructor returned before the draw ran";
}

TEST_F(DataBlockGL, ABlockOnItsClustersSharedBufferRefusesToWriteOrDeleteIt)
{
    PDataBlockGL vertices;
    vertices.m_dataSize = 12;
    vertices.attachSharedBuffer(7);
    PIndexDataBlockGL indices;
    indices.attachSharedBuffer(8);
    // Discards what has been recorded so far, so that the empty list checked below speaks for the
    // refused calls alone.
    m_gl.take();

    PDataBlockGL::PMapping mapping;
    const uint8_t bytes[4] = {};
    EXPECT_EQ(vertices.mapNextSlot(mapping), PRESULT_INVALID_ARGUMENT);
    EXPECT_EQ(vertices.mapBuffer(0, mapping), PRESULT_INVALID_ARGUMENT);
    EXPECT_EQ(vertices.uploadNextSlot(bytes, 4), PRESULT_INVALID_ARGUMENT);
    EXPECT_EQ(vertices.releaseBuffers(), PRESULT_INVALID_ARGUMENT);
    EXPECT_EQ(vertices.setBufferCount(3), PRESULT_INVALID_ARGUMENT);
    // 8 * 4 = 32 bytes differ from the current 12, so accepting this layout would call for a
    // buffer of another size.
    EXPECT_EQ(vertices.setLayout(8, 4, 1), PRESULT_INVALID_ARGUMENT) << "a new size would release the buffer";
    EXPECT_EQ(indices.mapNextSlot(mapping), PRESULT_INVALID_ARGUMENT);
    EXPECT_EQ(indices.uploadBufferInternal(0, bytes, 4), PRESULT_INVALID_ARGUMENT);
    EXPECT_EQ(indices.releaseBuffers(), PRESULT_INVALID_ARGUMENT);
    EXPECT_TRUE(m_gl.take().empty()) << "no GL call touched the shared buffers";
    EXPECT_EQ(vertices.m_buffers[0].m_glBuffer, 7u);
    EXPECT_EQ(vertices.m_dataSize, 12u);
    EXPECT_TRUE(vertices.areBuffersCreated());

    PDataBlockGL copy(vertices);
    EXPECT_EQ(copy.m_buffers[0].m_glBuffer, 7u) << "a copy names its source's buffer";
    EXPECT_EQ(copy.releaseBuffers(), PRESULT_INVALID_ARGUMENT) << "and shares its restrictions";
}

TEST_F(DataBlockGL, ALayoutWhoseBytesPass32BitsIsRefusedAndChangesNothing)
{
    PDataBlockGL block;
    ASSERT_EQ(block.setLayout(16, 4, 1), PRESULT_OK);
    // The refused layouts come first because they are expected to leave the 64 bytes and the
    // single stream set above, while an accepted one changes both. The accepted sizes go up to
    // 2^32 - 1, the largest that fits.
    const struct {
        uint32_t stride, count;
        PResult result;
        uint32_t size;
    } layouts[] = {
        {0x10000, 0x10000, PRESULT_INVALID_ARGUMENT, 64}, // 2^32: would wrap to 0
        {48, 0x5555556, PRESULT_INVALID_ARGUMENT, 64},    // 2^32 + 32: would wrap to 32
        {0xFFFFFFFFu, 1, PRESULT_OK, 0xFFFFFFFFu},
        {0x10000, 0xFFFF, PRESULT_OK, 0x10000u * 0xFFFFu},
    };
    for (const auto& layout : layouts) {
        // Read again for each row, since accepted rows change it.
        const uint32_t stride = block.m_stride;
        EXPECT_EQ(block.setLayout(layout.stride, layout.count, 2), layout.result) << layout.stride << " x " << layout.count;
        EXPECT_EQ(block.m_dataSize, layout.size) << layout.stride << " x " << layout.count;
        if (layout.result != PRESULT_OK) {
            EXPECT_EQ(block.m_stride, stride) << "a refused layout changes nothing";
            EXPECT_EQ(block.m_streams.getCount(), 1u);
        }
    }
}

TEST_F(DataBlockGL, ShrinkingTheRingBringsTheCurrentSlotBackIntoIt)
{
    PDataBlockGL block;
    ASSERT_EQ(block.setBufferCount(3), PRESULT_OK);
    // Slot 2 is the last of three and would lie past the end of a ring of two.
    block.m_currentSlot = 2;
    ASSERT_EQ(block.setBufferCount(2), PRESULT_OK);
    EXPECT_EQ(block.m_currentSlot, 0u);
    // Makes the allocation for the ring of 4 fail, to show that the old storage is not given up
    // until the new one is there. The setting is not tied to this block, so it is switched off
    // again right after the call.
    PMemoryBase::injectFailure(0);
    EXPECT_EQ(block.setBufferCount(4), PRESULT_OUT_OF_MEMORY);
    PMemoryBase::injectFailure(-1);
    EXPECT_EQ(block.m_buffers.getCount(), 2u) << "the old ring stays";
}

} // namespace
