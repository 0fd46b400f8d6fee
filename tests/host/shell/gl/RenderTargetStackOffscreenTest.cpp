// Needs a display or SDL_VIDEODRIVER=offscreen (which CTest sets).

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "engine/gl/PRenderContextLock.h"
#include "engine/gl/PRenderInterface.h"
#include "engine/gl/PRenderThread.h"
#include "engine/gl/PTextureMapInfo.h"
#include "engine/rendering/PRenderTarget.h"
#include "engine/rendering/PRenderer.h"
#include "engine/rendering/PTexture2D.h"
#include "host/shell/graphics/BackBufferCapture.h"
#include "host/shell/graphics/EngineStackRenderer.h"
#include "host/shell/graphics/RenderTargetStack.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"
#include "tests/engine/gl/offscreen/OffscreenWindow.h"

using namespace Quelm;
using namespace Quelm::PRendering;

namespace {

// A window, the render thread and a frame renderer with the host's stack over it.
struct StackDevice : testing::Test {
    // Declaration order matters: members are destroyed in reverse, so the stack goes before the
    // stack renderer it refers to, that one before the frame renderer, and the window last.
    OffscreenWindow m_window;
    PRenderContext m_context;
    std::unique_ptr<PRenderer> m_renderer;
    std::unique_ptr<EngineStackRenderer> m_stackRenderer;
    std::unique_ptr<RenderTargetStack> m_stack;
    // One static block serves every fixture instance, so two renderers must not be initialised on
    // it at the same time. The next test reuses it after the destructor has finished the previous
    // renderer.
    alignas(16) static inline uint8_t s_storage[PRenderer::kStorageSize];

    // Each test calls this first, with its own window size. The steps build on one another:
    // window, render thread, frame renderer, then the stack that draws through it.
    void open(int32_t width, int32_t height)
    {
        prepareRenderingClasses();
        setGLContextCheck(true);
        ASSERT_TRUE(m_window.open("stack", width, height));
        ASSERT_EQ(PRenderThread::getInstance().initialize(), PRESULT_OK);
        m_renderer = std::make_unique<PRenderer>(&m_context);
        ASSERT_EQ(m_renderer->initialize(s_storage), PRESULT_OK);
        m_stackRenderer = std::make_unique<EngineStackRenderer>(*m_renderer);
        m_stack = std::make_unique<RenderTargetStack>(*m_stackRenderer, nullptr);
    }
    // Runs before the members are destroyed, so the window still exists while the device shuts
    // down. The order is submit, stop the thread, finish the renderer, and then the device under
    // the context lock.
    ~StackDevice() override
    {
        // The renderer is null when open failed at the window or at the render thread.
        if (m_renderer) {
            m_renderer->submit();
            PRenderThread::getInstance().stop();
            m_renderer->finish();
        }
        PRenderInterface& device = PRenderInterface::getInstance();
        if (device.getContext()) {
            PRenderContextLock lock;
            device.shutdown();
        }
        setGLContextCheck(false);
    }

    static void makeTexture(PTexture2D& texture, uint32_t width, uint32_t height)
    {
        ASSERT_EQ(texture.setDimensions(width, height, textureFormat("RGBA8"), 0), PRESULT_OK);
        // A ring of one buffer gives the texture a single slot.
        std::vector<PTextureBufferGL> ring(1);
        texture.m_buffers.setStorage(texture.m_buffers.allocateCopy(1, ring.data()), 1);
    }

    // Copies the texture into tightly packed rows of width x 4 bytes, dropping any row padding: 32
    // x 16 pixels give 2048 bytes. The caller holds the context lock.
    static std::vector<uint8_t> readTexture(PTexture2D& texture)
    {
        PTextureMapInfo info;
        EXPECT_EQ(texture.mapCurrentSlotForRead(&info), PRESULT_OK);
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(info.m_levels[0].m_address);
        std::vector<uint8_t> pixels;
        // The source advances by the row pitch, which may be larger than the width x 4 bytes taken
        // from each row.
        for (uint32_t row = 0; row < texture.m_height; ++row, bytes += info.m_levels[0].m_rowPitch)
            pixels.insert(pixels.end(), bytes, bytes + texture.m_width * 4);
        EXPECT_EQ(texture.unmapSlotForRead(texture.m_currentSlot, &info), PRESULT_OK);
        texture.m_mapState = 0;
        return pixels;
    }

    // Every pixel's four bytes are the colour; the first differing pixel otherwise.
    static void expectEveryPixel(const std::vector<uint8_t>& pixels, std::vector<int> colour)
    {
        for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
            const std::vector<int> pixel{pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
            if (pixel != colour) {
                ADD_FAILURE() << "pixel " << i / 4 << " is " << pixel[0] << " " << pixel[1] << " " << pixel[2] << " "
                              << pixel[3];
                // One failure is enough: a wrong clear of 1366 x 8 would otherwise report 10928
                // pixels.
                return;
            }
        }
    }
};

TEST_F(StackDevice, APushedTargetClearedWithoutDrawingReadsBackTheColour)
{
    open(64, 64);
    PTexture2D texture;
    makeTexture(texture, 32, 16);
    PRenderTarget target(&texture);
    const PRenderTargetBinding binding(&target, 0);

    m_stack->PushRenderTarget(&binding, nullptr, {0, 0, 32, 16});
    m_stack->SetClearColour(0.2f, 0.4f, 0.6f, 1.0f);
    m_stack->SetTopClearPending(); // the clear is left for the pop
    m_stack->PopRenderTarget();
    ASSERT_EQ(m_renderer->flushRenderThread(), PRESULT_OK);

    // A GL context is current on one thread at a time and the render thread is still running, so
    // the test takes the lock before it maps the texture.
    PRenderContextLock lock;
    // The clear colour in bytes: 0.2 x 255 = 51 = 0x33, 0.4 gives 102 = 0x66, 0.6 gives 153 =
    // 0x99.
    expectEveryPixel(readTexture(texture), {0x33, 0x66, 0x99, 0xFF});
}

// 1366 x 3 bytes is not a multiple of 4: the device pads its rows, the texture's rows have their own pitch.
TEST_F(StackDevice, CaptureBackBufferCopiesAPaddedViewportRowForRow)
{
    // A row of 1366 x 3 = 4098 bytes is padded to 4100, while the texture needs 1366 x 4 = 5464
    // bytes a row.
    open(1366, 8);
    m_stack->PushViewport(0, 0, 1366, 8);
    m_stack->SetClearColour(0.2f, 0.4f, 0.6f, 1.0f);
    ASSERT_EQ(m_stack->ClearRenderTarget(), PRESULT_OK);
    // The clear opened a pass on the back buffer; it has to end before the capture reads the
    // result.
    ASSERT_EQ(m_stack->EndBasePass(), PRESULT_OK);
    m_stack->PopViewport();
    m_stack->FlushQueuedUnmaps();

    PTexture2D texture;
    makeTexture(texture, 1366, 8);
    ASSERT_EQ(BackBufferCapture::Capture(*m_renderer, texture), PRESULT_OK);
    PRenderContextLock lock;
    // The channels differ, so a copy that took the two padding bytes for pixels would show shifted
    // colours from the second row on.
    expectEveryPixel(readTexture(texture), {0x33, 0x66, 0x99, 0xFF});
}

} // namespace
