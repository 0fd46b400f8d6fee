// Needs a display or SDL_VIDEODRIVER=offscreen (which CTest sets): the render interface on Mesa.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/gl/PDataBlockGL.h"
#include "engine/gl/PDefaultRenderStateGL.h"
#include "engine/gl/PGLDeviceFacts.h"
#include "engine/gl/PGLFunctions.h"
#include "engine/gl/PIndexDataBlockGL.h"
#include "engine/gl/PRenderInterface.h"
#include "tests/engine/gl/offscreen/OffscreenWindow.h"
#include "engine/gl/PStencilRoutinesGL.h"
#include "platform/CgRuntime.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"

using namespace Quelm;
using namespace Quelm::PRendering;

namespace {

// Each test opens its own window, in the size it needs, on the one render interface. The
// destructor body runs before the members are destroyed, so the interface shuts down while
// m_window still holds the context.
struct OffscreenDevice : testing::Test {
    OffscreenWindow m_window;
    PRenderInterface& m_device = PRenderInterface::getInstance();

    void open(int32_t width, int32_t height)
    {
        prepareRenderingClasses();
        // Switched on before the interface initialises, so the calls made during initialisation
        // are checked as well.
        setGLContextCheck(true);
        ASSERT_TRUE(m_window.open("render interface", width, height));
    }

    ~OffscreenDevice() override
    {
        // If open() failed before the interface had a context, there is nothing to shut down.
        if (m_device.getContext())
            m_device.shutdown();
        setGLContextCheck(false);
    }
};

// Compares three views of the state after initialize(): what GL itself reports, what the interface
// has cached and what the shared default render state holds. They have to agree, or code that
// trusts the cached values would skip state changes it needs.
TEST_F(OffscreenDevice, InitializeLeavesTheInitialState)
{
    open(64, 48);
    const PGLFunctions& f = gl();
    GLint depthFunction = 0, packAlignment = 0, unpackAlignment = 0;
    f.m_glGetIntegerv(GL_DEPTH_FUNC, &depthFunction);
    f.m_glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    f.m_glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);
    GLint depthTest = 0;
    f.m_glGetIntegerv(GL_DEPTH_TEST, &depthTest);
    EXPECT_EQ(depthFunction, GL_LEQUAL);
    EXPECT_EQ(depthTest, 1);
    EXPECT_EQ(packAlignment, 1);
    EXPECT_EQ(unpackAlignment, 1);
    // The default state stores the depth function as a distance from GL_NEVER, so GL_LEQUAL
    // becomes 0x203 - 0x200 = 3. Add GL_NEVER again before passing it to GL.
    EXPECT_EQ(defaultRenderState().m_depthTestFunc, GL_LEQUAL - GL_NEVER);
    EXPECT_EQ(m_device.m_clearColour[2], 0.8f);
    EXPECT_EQ(m_device.getViewport(), (PRenderRect{0, 0, 64, 48}));
    EXPECT_EQ(m_device.getScissor(), (PRenderRect{0, 0, 64, 48}));
    for (uint32_t name : m_device.m_framebuffers)
        EXPECT_NE(name, 0u);
    EXPECT_NE(m_device.m_vertexStreamBuffers[1], 0u);
    EXPECT_NE(m_device.m_indexStreamBuffers[1], 0u);
    ASSERT_NE(m_device.m_backBufferColour.m_format, nullptr);
    EXPECT_STREQ(m_device.m_backBufferColour.m_format->m_name, "RGBA8");
    EXPECT_STREQ(m_device.m_backBufferDepth.m_format->m_name, "DEPTH24S8");
    EXPECT_EQ(m_device.getWidth(), 64);
    ASSERT_NE(m_device.m_cgContext, nullptr);
    // In deferred mode Cg holds parameter values back until the program is next bound or updated,
    // so setting a parameter does not reach GL at once.
    EXPECT_EQ(Platform::Cg::cgGetParameterSettingMode(m_device.m_cgContext),
              Platform::Cg::CG_DEFERRED_PARAMETER_SETTING);
    // The stencil routine is a function pointer among the device facts; on this device it must be
    // the separate front and back variant.
    EXPECT_EQ(glDeviceFacts().m_applyStencil, &applyStencilSeparate);
    EXPECT_TRUE(PRenderInterface::samplerObjectsSupported());
    EXPECT_EQ(m_device.setDepthBounds(true, 0.0f, 1.0f), PRESULT_UNSUPPORTED) << "Mesa has no depth bounds";
    EXPECT_EQ(m_device.insertStringMarker("x"), PRESULT_UNSUPPORTED) << "nor string markers";
}

// A width of 1366 is chosen because its rows need padding: 1366 x 3 = 4098 bytes, rounded up to a
// multiple of four, gives 4100.
TEST_F(OffscreenDevice, ClearThenReadPixelsGivesTheClearColourInPaddedRows)
{
    open(1366, 4);
    int32_t width = 0, height = 0, rowSize = 0;
    ASSERT_EQ(m_device.getCaptureSize(width, height, rowSize), PRESULT_OK);
    EXPECT_EQ(width, 1366);
    EXPECT_EQ(rowSize, 4100);

    // The three low bytes, from high to low, are red, green and blue, and readPixels() returns
    // them in that order.
    m_device.setClearColorPacked(0xFF336699u);
    EXPECT_TRUE(m_device.clear(0x0B));
    // The fill value differs from all three colour bytes, so any byte that readPixels() does not
    // write can be recognised.
    std::vector<uint8_t> pixels(size_t(rowSize) * size_t(height), 0xEE);
    ASSERT_EQ(m_device.readPixels(pixels.data()), PRESULT_OK);
    for (int32_t row = 0; row < height; ++row) {
        const uint8_t* first = &pixels[size_t(row) * size_t(rowSize)];
        const uint8_t* last = first + (width - 1) * 3;
        EXPECT_EQ((std::vector<int>{first[0], first[1], first[2]}), (std::vector<int>{0x33, 0x66, 0x99})) << row;
        EXPECT_EQ((std::vector<int>{last[0], last[1], last[2]}), (std::vector<int>{0x33, 0x66, 0x99})) << row;
        // Offset 4098 is the first of the row's two padding bytes.
        EXPECT_EQ(first[width * 3], 0xEE) << "the padding is left alone";
    }
}

// Blocks are placed one after another in the mapped stream buffers, with each reservation rounded
// up to 16 bytes. A request that does not fit must leave the usage counter and the block as they
// were.
TEST_F(OffscreenDevice, ReserveStreamDataPlacesBlocksAndRefusesAnOverflow)
{
    open(16, 16);
    PGeometry::PDataBlockGL positions, colours, huge;
    PGeometry::PIndexDataBlockGL indices;
    positions.m_dataSize = 20;
    colours.m_dataSize = 8;
    indices.m_dataSize = 6;
    // Gives each block a buffer entry without a buffer of its own; reserveStreamData() then puts
    // the stream buffer's name in that entry.
    for (PGeometry::PDataBlockGL* block : {&positions, &colours, &huge})
        block->attachSharedBuffer(0);
    indices.attachSharedBuffer(0);
    // As large as the whole stream buffer, so it cannot fit once anything else has been reserved.
    huge.m_dataSize = m_device.m_vertexStreamBufferSize;

    m_device.mapStreamBuffers(0);
    ASSERT_NE(m_device.m_mappedVertexStream, nullptr);
    ASSERT_NE(m_device.m_mappedIndexStream, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(m_device.m_mappedIndexStream) % 16, 0u);
    PGeometry::PDataBlockGL* blocks[] = {&positions, &colours};
    ASSERT_EQ(m_device.reserveStreamData(blocks, 2, &indices), PRESULT_OK);
    EXPECT_EQ(positions.m_offsetInVertexBuffer, 0u);
    // The 20 bytes of positions take up 32, so the colours start there. Their own 8 bytes take up
    // 16, which brings the usage to the 48 checked below.
    EXPECT_EQ(colours.m_offsetInVertexBuffer, 32u);
    EXPECT_EQ(colours.m_streamingData, m_device.m_mappedVertexStream + 32);
    EXPECT_EQ(colours.m_buffers[0].m_glBuffer, m_device.m_vertexStreamBuffers[0]);
    EXPECT_EQ(colours.m_dataSize, 8u) << "vertex blocks keep their size";
    EXPECT_EQ(indices.m_dataSize, 16u) << "the index block takes its reserved size";
    EXPECT_EQ(indices.m_buffers[0].m_glBuffer, m_device.m_indexStreamBuffers[0]);
    EXPECT_EQ(indices.m_mapState, 0);
    // The streaming pointers lead straight into the mapped buffers, so they may be written only
    // until unmapStreamBuffers().
    std::memset(positions.m_streamingData, 1, 20);
    std::memset(indices.m_streamingData, 2, 6);

    PGeometry::PDataBlockGL* tooMany[] = {&huge};
    EXPECT_EQ(m_device.reserveStreamData(tooMany, 1, nullptr), PRESULT_OUT_OF_MEMORY);
    EXPECT_EQ(m_device.m_vertexStreamBytesUsed, 48u) << "nothing changed";
    EXPECT_EQ(huge.m_streamingData, nullptr);
    EXPECT_EQ(m_device.reserveStreamData(nullptr, 1, nullptr), PRESULT_NULL_POINTER);
    EXPECT_EQ(m_device.unmapStreamBuffers(0), PRESULT_OK);
    EXPECT_EQ(gl().m_glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(OffscreenDevice, AGLCallWithoutTheContextCurrentFailsInTheTestConfiguration)
{
    open(16, 16);
    // This style runs the test binary again for the child process instead of continuing from a
    // bare fork, which matters because a GL driver may have threads of its own. The child goes
    // through open() again and has its own window and context.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The statement runs in the child only. The parent's context stays current, and the destructor
    // can shut the interface down as usual.
    EXPECT_DEATH(
        {
            m_device.releaseContext();
            gl().m_glFinish();
        },
        "glFinish called on a thread without the GL context current");
}

} // namespace
