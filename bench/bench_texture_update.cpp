// Updating a 256x256 RGBA8 texture through the pixel-buffer protocol (mapNextSlot, write, unmap) against one
// glTexSubImage2D of the same bytes, on a real context (SDL_VIDEODRIVER=offscreen for a machine without a
// display). The goal: the protocol costs at most 2x the direct upload.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/core/semantics/PTextureFormat.h"
#include "engine/gl/PGLFunctions.h"
#include "engine/gl/PRenderContextLock.h"
#include "engine/gl/PRenderInterface.h"
#include "engine/rendering/PTexture2D.h"
#include "bench/BenchGLDevice.h"

using namespace Quelm::PRendering;

namespace {

constexpr uint32_t kEdge = 256;

// The lambda constructs the texture formats before the device, and the static makes both happen
// once, however many benchmarks call this.
BenchGLDevice& device()
{
    static BenchGLDevice instance = [] {
        constructTextureFormats();
        return BenchGLDevice("texture update");
    }();
    return instance;
}

// Searches the formats that device() constructs, so device() has to be called first.
PTextureFormatBase* rgba8()
{
    for (PTextureFormatGL* format : getTextureFormats())
        if (std::strcmp(format->m_name, "RGBA8") == 0)
            return format;
    return nullptr;
}

// The cast wraps at 256: byte 20 is 260, stored as 4. Both benchmarks upload these same 262,144
// bytes.
std::vector<uint8_t> pixels()
{
    std::vector<uint8_t> bytes(size_t(kEdge) * kEdge * 4);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(i * 13);
    return bytes;
}

void BM_MapNextSlotWriteAndUnmap(benchmark::State& state)
{
    device();
    PRenderContextLock lock;
    const std::vector<uint8_t> source = pixels();
    PTexture2D texture;
    texture.setDimensions(kEdge, kEdge, rgba8(), 0);
    texture.createTexture();
    for (auto _ : state) {
        PTextureMapInfo info;
        if (texture.mapNextSlot(&info) != Quelm::PRESULT_OK) {
            state.SkipWithError("mapNextSlot failed");
            break;
        }
        const uint32_t slot = texture.nextSlot();
        std::memcpy(reinterpret_cast<void*>(info.m_levels[0].m_address), source.data(), source.size());
        texture.unmap(slot, &info);
        // The loop itself makes the filled slot current and clears the map state, which completes
        // the update before the next iteration maps again.
        texture.m_currentSlot = slot;
        texture.m_mapState = 0;
    }
    // Runs after the timed loop, so waiting for the GL to finish is not part of the result.
    gl().m_glFinish();
    texture.destroyTexture();
}
BENCHMARK(BM_MapNextSlotWriteAndUnmap);

void BM_TexSubImage2DDirectly(benchmark::State& state)
{
    device();
    PRenderContextLock lock;
    const std::vector<uint8_t> source = pixels();
    PTexture2D texture;
    texture.setDimensions(kEdge, kEdge, rgba8(), 0);
    texture.createTexture();
    const PGLFunctions& f = gl();
    // With a pixel buffer bound, glTexSubImage2D would take its last argument as an offset into
    // that buffer; unbinding makes it read the source bytes from memory.
    PRenderInterface::getInstance().bindPixelBuffer(0);
    for (auto _ : state) {
        // The bind is inside the loop, so its cost counts towards the direct upload.
        f.m_glBindTexture(GL_TEXTURE_2D, texture.m_buffers[0].m_glTexture);
        f.m_glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kEdge, kEdge, GL_RGBA, GL_UNSIGNED_BYTE, source.data());
    }
    f.m_glFinish();
    f.m_glBindTexture(GL_TEXTURE_2D, 0);
    texture.destroyTexture();
}
BENCHMARK(BM_TexSubImage2DDirectly);

} // namespace
