// Writing a material's four host-style values (a colour, a size, texture coordinates and a depth) through the
// parameter buffer's setter, against four bounds-checked memcpys into the same bytes. Goal: at most 2x.

#include <benchmark/benchmark.h>

#include <cstring>

#include "engine/rendering/PParameterBuffer.h"

using namespace Quelm;
using namespace Quelm::PRendering;

namespace {

// Times four small parameter writes in two ways against one 80-byte buffer: through setParameter,
// and as memcpys behind a bounds check. Setup lays the parameter buffer over raw storage and gives
// four definitions an offset, a size and a value. Both loops walk those same definitions, so they
// differ in the write path and not in the data.
struct Setup {
    Setup()
    {
        const uint16_t layout[4][2] = {{32, 16}, {48, 16}, {64, 8}, {72, 4}};
        for (int i = 0; i < 4; ++i) {
            m_definitions[i].m_bufferLoc.m_offset = layout[i][0];
            m_definitions[i].m_bufferLoc.m_size = layout[i][1];
        }
        buffer()->m_parameterBufferSize = 80;
    }
    PParameterBuffer* buffer() { return reinterpret_cast<PParameterBuffer*>(m_storage); }

    alignas(16) uint8_t m_storage[80] = {};
    PShaderParameterDefinition m_definitions[4];
    float m_values[4][4] = {{1, 0.5f, 0.25f, 1}, {0, 0, 0, 1}, {32, 16, 0, 0}, {0.5f, 0, 0, 0}};
};

void BM_SetFourValues(benchmark::State& state)
{
    Setup setup;
    PParameterBuffer* buffer = setup.buffer();
    for (auto _ : state) {
        for (int i = 0; i < 4; ++i)
            benchmark::DoNotOptimize(buffer->setParameter(&setup.m_definitions[i], setup.m_values[i]));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SetFourValues);

void BM_FourCheckedMemcpys(benchmark::State& state)
{
    Setup setup;
    const uint32_t size = setup.buffer()->m_parameterBufferSize;
    for (auto _ : state) {
        for (int i = 0; i < 4; ++i) {
            const uint32_t offset = setup.m_definitions[i].m_bufferLoc.m_offset;
            // The low 13 bits count as the size, so 16 & 0x1FFF stays 16.
            const uint32_t bytes = setup.m_definitions[i].m_bufferLoc.m_size & 0x1FFF;
            // The first four bytes stay out of reach, and the end is tested before copying: the
            // last value starts at 72 and takes 4 bytes, so 76 <= 80 passes.
            bool ok = offset >= 4 && offset + bytes <= size;
            if (ok)
                std::memcpy(setup.m_storage + offset, setup.m_values[i], bytes);
            benchmark::DoNotOptimize(ok);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FourCheckedMemcpys);

} // namespace
