// A sprite collection's upload (unmap of 10,000 sprites: one map of the instance block's next ring slot, one copy
// of 520,000 bytes, the unmap) against mapping a buffer ring of the same size and copying the same bytes into it,
// on a real context (SDL_VIDEODRIVER=offscreen for a machine without a display). The goal: the upload costs at
// most 1.5x the bare map and copy. The depth-sorted upload is measured beside them for information. All run inside
// an outer render-context lock, as a frame's GL work does.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/BenchGLDevice.h"
#include "engine/gl/PDataBlockGL.h"
#include "engine/gl/PRenderContextLock.h"
#include "engine/rendering/PSpriteCollection.h"

using namespace Quelm::PRendering;
using Quelm::PGeometry::PDataBlockGL;
using Quelm::PSprite::PSpriteCollection;

namespace {

constexpr uint32_t kSprites = 10000;
constexpr uint32_t kBytes = kSprites * PSpriteCollection::kRecordStride; // 520,000

BenchGLDevice& device()
{
    static BenchGLDevice instance = [] {
        BenchGLDevice made("sprite upload");
        made.m_context->release(); // the benchmark takes the context through the render-context lock
        return made;
    }();
    return instance;
}

// A collection of kSprites sprites at scattered depths, with a ring of three slots as the host would keep.
void fill(PSpriteCollection& collection)
{
    collection.initialize(kSprites);
    collection.setBufferCount(3);
    collection.map();
    for (uint32_t i = 0; i < kSprites; ++i) {
        const int32_t id = collection.addSprite();
        collection.setPosition(uint32_t(id), float(i % 320), float(i / 320));
        collection.setDepth(uint32_t(id), float((i * 7919u) % 1000u));
    }
}

void uploadLoop(benchmark::State& state, bool sorted)
{
    device();
    PRenderContextLock lock;
    PSpriteCollection collection;
    fill(collection);
    collection.m_sortByDepth = sorted;
    for (auto _ : state) {
        collection.map();
        if (collection.unmap() != Quelm::PRESULT_OK) {
            state.SkipWithError("upload failed");
            break;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kBytes);
}

void BM_CollectionUnmap(benchmark::State& state) { uploadLoop(state, false); }
BENCHMARK(BM_CollectionUnmap);

void BM_CollectionUnmapSortedByDepth(benchmark::State& state) { uploadLoop(state, true); }
BENCHMARK(BM_CollectionUnmapSortedByDepth);

void BM_MapAndCopy(benchmark::State& state)
{
    device();
    PRenderContextLock lock;
    static std::vector<uint8_t> source(kBytes, 0x5A);
    PDataBlockGL block;
    block.setLayout(PSpriteCollection::kRecordStride, kSprites, 1);
    block.setBufferCount(3);
    for (auto _ : state) {
        PDataBlockGL::PMapping mapping;
        if (block.mapNextSlot(mapping) != Quelm::PRESULT_OK) {
            state.SkipWithError("map failed");
            break;
        }
        std::memcpy(mapping.m_data, source.data(), kBytes);
        block.unmapNextSlot(mapping);
    }
    block.releaseBuffers();
    state.SetBytesProcessed(int64_t(state.iterations()) * kBytes);
}
BENCHMARK(BM_MapAndCopy);

} // namespace
