// A vertex block's ring written the host's way (map the next slot, fill, unmap) against one glBufferData of the
// same bytes, on a real context (SDL_VIDEODRIVER=offscreen for a machine without a display). The goal: the ring
// costs at most 1.5x the direct upload. Both run inside an outer render-context lock, as a frame's GL work does.

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/gl/PDataBlockGL.h"
#include "engine/gl/PGLFunctions.h"
#include "engine/gl/PRenderContextLock.h"
#include "engine/gl/PRenderInterface.h"
#include "platform/GLContext.h"
#include "platform/System.h"
#include "platform/Window.h"

using namespace Quelm::PRendering;
using Quelm::PGeometry::PDataBlockGL;

namespace {

constexpr uint32_t kBytes = 64 * 1024;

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
            desc.title = "data block ring";
            desc.width = 64;
            desc.height = 64;
            m_window = m_system->createWindow(desc, error);
        }
        if (m_window)
            m_context = m_window->createGLContext(error);
        PRenderDevice device{m_window.get(), m_context.get(), 64, 64};
        if (!m_context || PRenderInterface::getInstance().initialize(&device) != Quelm::PRESULT_OK) {
            std::fprintf(stderr, "no GL context: %s\n", error.c_str());
            std::exit(1);
        }
        m_context->release();
    }
};

Device& device()
{
    static Device instance;
    return instance;
}

const std::vector<uint8_t>& source()
{
    static std::vector<uint8_t> bytes(kBytes, 0x5A);
    return bytes;
}

void BM_RingMapFillUnmap(benchmark::State& state)
{
    device();
    PRenderContextLock lock;
    PDataBlockGL block;
    block.setLayout(16, kBytes / 16, 1);
    block.setBufferCount(3);
    for (auto _ : state) {
        PDataBlockGL::PMapping mapping;
        if (block.mapNextSlot(mapping) != Quelm::PRESULT_OK) {
            state.SkipWithError("map failed");
            break;
        }
        std::memcpy(mapping.m_data, source().data(), mapping.m_size);
        block.unmapNextSlot(mapping);
    }
    block.releaseBuffers();
    state.SetBytesProcessed(int64_t(state.iterations()) * kBytes);
}
BENCHMARK(BM_RingMapFillUnmap);

void BM_DirectBufferData(benchmark::State& state)
{
    device();
    PRenderContextLock lock;
    GLuint name = 0;
    gl().m_glGenBuffers(1, &name);
    PRenderInterface::getInstance().bindVertexBuffer(name);
    for (auto _ : state) {
        PRenderInterface::getInstance().bindVertexBuffer(name);
        gl().m_glBufferData(GL_ARRAY_BUFFER, kBytes, source().data(), GL_STREAM_DRAW);
    }
    PRenderInterface::getInstance().bindVertexBuffer(0);
    gl().m_glDeleteBuffers(1, &name);
    state.SetBytesProcessed(int64_t(state.iterations()) * kBytes);
}
BENCHMARK(BM_DirectBufferData);

} // namespace
