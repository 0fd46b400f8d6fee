// The value system under the generated code's load: handles, arithmetic through the value reads, string
// concatenation and array elements. Arithmetic is measured as the operators will do it: read both operands,
// make a result handle, release it.

#include <benchmark/benchmark.h>

#include <string>

#include "gml/runtime/GMLPool.h"
#include "gml/runtime/GMLColour.h"
#include "gml/runtime/GMLVarHandle.h"

using namespace gml;

static void BM_HandleCreateRelease(benchmark::State& state)
{
    CreatePools();
    for (auto _ : state) {
        GMLVarHandle h(42);
        benchmark::DoNotOptimize(h.GetBody());
    }
}
BENCHMARK(BM_HandleCreateRelease);

static void BM_HandleCopyRelease(benchmark::State& state)
{
    GMLVarHandle h(42);
    for (auto _ : state) {
        GMLVarHandle copy = h;
        benchmark::DoNotOptimize(copy.GetBody());
    }
}
BENCHMARK(BM_HandleCopyRelease);

static void BM_RealPlusReal(benchmark::State& state)
{
    GMLVarHandle a(1.5), b(2.25);
    for (auto _ : state) {
        GMLVarHandle sum(a->ToReal() + b->ToReal());
        benchmark::DoNotOptimize(sum.GetBody());
    }
}
BENCHMARK(BM_RealPlusReal);

static void BM_IntPlusInt(benchmark::State& state)
{
    GMLVarHandle a(3), b(4);
    for (auto _ : state) {
        GMLVarHandle sum(int32_t(uint32_t(a->ToInt()) + uint32_t(b->ToInt())));
        benchmark::DoNotOptimize(sum.GetBody());
    }
}
BENCHMARK(BM_IntPlusInt);

static void BM_StringConcatenation(benchmark::State& state)
{
    GMLVarHandle a(u"Score: "), b(u"12345");
    for (auto _ : state) {
        std::u16string text = *a->ToString();
        text += *b->ToString();
        GMLVarHandle sum(std::move(text));
        benchmark::DoNotOptimize(sum.GetBody());
    }
}
BENCHMARK(BM_StringConcatenation);

static void BM_ArrayIndexRead(benchmark::State& state)
{
    GMLVarHandle array;
    array->Index(63); // 64 elements
    int32_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(array->Index(i & 63)->ToReal());
        ++i;
    }
}
BENCHMARK(BM_ArrayIndexRead);

static void BM_ArrayIndexWrite(benchmark::State& state)
{
    GMLVarHandle array;
    array->Index(63);
    GMLColour colour(0.5, 0.5, 0.5);
    int32_t i = 0;
    for (auto _ : state) {
        // A write through the shared element; the assignment operators are not built yet, so a typed setter.
        array->Index(i & 63)->SetColour(colour);
        ++i;
    }
}
BENCHMARK(BM_ArrayIndexWrite);
