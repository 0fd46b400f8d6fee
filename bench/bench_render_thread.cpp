// 10,000 viewport and scissor commands recorded by the renderer, carried through its rings and executed by the
// render thread, against the same render-interface operations called directly under the render-context lock, on
// a real context (SDL_VIDEODRIVER=offscreen for a machine without a display). The goal: the command path costs at
// most 2x the direct calls.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/gl/PGLFunctions.h"
#include "engine/gl/PRenderContextLock.h"
#include "engine/gl/PRenderInterface.h"
#include "engine/gl/PRenderThread.h"
#include "engine/rendering/PRenderer.h"
#include "platform/GLContext.h"
#include "platform/System.h"
#include "platform/Window.h"

using namespace Quelm;
using namespace Quelm::PRendering;

namespace {

constexpr int32_t kCommands = 10000;

struct Device {
    std::unique_ptr<Platform::System> m_system;
    std::unique_ptr<Platform::Window> m_window;
    std::unique_ptr<Platform::GLContext> m_context;

    Device()
    {
        std::string error;
        m_system = Platform::createSdlSystem(error);
        if (m_system) {
            Platform::WindowDesc desc;
            desc.title = "render thread";
            desc.width = 64;
            desc.height = 64;
            m_window = m_system->createWindow(desc, error);
        }
        if (m_window)
            m_context = m_window->createGLContext(error);
        PRenderDevice device{m_window.get(), m_context.get(), 64, 64};
        if (!m_context || PRenderInterface::getInstance().initialize(&device) != PRESULT_OK) {
            std::fprintf(stderr, "no GL context: %s\n", error.c_str());
            std::exit(1);
        }
        // Whoever holds the render-context lock makes the context current: the render thread or the direct loop.
        m_context->release();
    }
};

Device& device()
{
    static Device instance;
    return instance;
}

void finishGL()
{
    PRenderContextLock hold;
    gl().m_glFinish();
}

void BM_ViewportAndScissorThroughTheRenderThread(benchmark::State& state)
{
    device();
    PRenderThread& thread = PRenderThread::getInstance();
    if (thread.initialize() != PRESULT_OK) {
        state.SkipWithError("render thread");
        return;
    }
    alignas(16) static uint8_t storage[PRenderer::kStorageSize];
    PRenderContext context;
    auto renderer = std::make_unique<PRenderer>(&context);
    renderer->initialize(storage);
    for (auto _ : state) {
        for (int32_t i = 0; i < kCommands / 2; ++i) {
            renderer->setViewport(0, 0, 1 + (i & 31), 1 + (i & 31));
            renderer->setScissor(0, 0, 1 + (i & 15), 1 + (i & 15));
        }
        renderer->submit();
        renderer->flushRenderThread();
    }
    thread.stop();
    renderer->finish();
    finishGL();
    state.SetItemsProcessed(state.iterations() * kCommands);
}
BENCHMARK(BM_ViewportAndScissorThroughTheRenderThread)->Unit(benchmark::kMicrosecond);

void BM_ViewportAndScissorDirectly(benchmark::State& state)
{
    device();
    PRenderInterface& device = PRenderInterface::getInstance();
    for (auto _ : state) {
        PRenderContextLock hold;
        for (int32_t i = 0; i < kCommands / 2; ++i) {
            device.setViewport(0, 0, 1 + (i & 31), 1 + (i & 31));
            device.setScissor(0, 0, 1 + (i & 15), 1 + (i & 15));
        }
    }
    finishGL();
    state.SetItemsProcessed(state.iterations() * kCommands);
}
BENCHMARK(BM_ViewportAndScissorDirectly)->Unit(benchmark::kMicrosecond);

} // namespace
