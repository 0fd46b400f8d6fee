// The engine allocator against the system allocator.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/core/base/PMemoryBase.h"

using Quelm::PMemoryBase;

// Times one allocate and free pair per iteration, through PMemoryBase and then through malloc, at
// the same three sizes, so results with equal arguments compare directly.
static void BM_PMemoryBaseAllocateFree(benchmark::State& state)
{
    size_t size = size_t(state.range(0));
    for (auto _ : state) {
        void* block = PMemoryBase::allocate(size, 16);
        benchmark::DoNotOptimize(block);
        PMemoryBase::free(block);
    }
}
BENCHMARK(BM_PMemoryBaseAllocateFree)->Arg(16)->Arg(256)->Arg(4096);

static void BM_MallocFree(benchmark::State& state)
{
    size_t size = size_t(state.range(0));
    for (auto _ : state) {
        void* block = std::malloc(size);
        // Lets the pointer escape; otherwise the compiler may drop the unused malloc and free pair
        // and leave an empty loop.
        benchmark::DoNotOptimize(block);
        std::free(block);
    }
}
BENCHMARK(BM_MallocFree)->Arg(16)->Arg(256)->Arg(4096);
