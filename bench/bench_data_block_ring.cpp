// A vertex block's ring written the host's way (map the next slot, fill, unmap) against one glBufferData of the
// same bytes, on a real context (SDL_VIDEODRIVER=offscreen for a machine without a display). The goal: the ring
// costs at most 1.5x the direct upload. Both run inside an outer render-context lock, as a frame's GL work does.

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstring>
#include <vector>

#include "engine/gl/PDataBlockGL.h"
#include "engine/gl/PGLFunctions.h"
#include "engine/gl/PRenderContextLock.h"
#include "engine/gl/PRenderInterface.h"
#include "bench/BenchGLDevice.h"

using namespace Quelm::PRendering;
using Quelm::PGeometry::PDataBlockGL;

namespace {

constexpr uint32_t kBytes = 64 * 1024;

BenchGLDevice& device()
{
    static BenchGLDevice instance = [] {
        BenchGLDevice made("data block ring");
        made.m_context->release(); // the benchmark takes the context through the render-context lock
        return made;
    }();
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
