// The value system under the generated code's load: handles, the expression operators, string concatenation,
// array elements, and the mix a handler runs on an instance's variables (compare, add, compound add).

#include <benchmark/benchmark.h>

#include <string>

#include "gml/runtime/GMLPool.h"
#include "gml/runtime/GMLOperators.h"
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
        GMLVarHandle sum = a + b;
        benchmark::DoNotOptimize(sum.GetBody());
    }
}
BENCHMARK(BM_RealPlusReal);

static void BM_IntPlusInt(benchmark::State& state)
{
    GMLVarHandle a(3), b(4);
    for (auto _ : state) {
        GMLVarHandle sum = a + b;
        benchmark::DoNotOptimize(sum.GetBody());
    }
}
BENCHMARK(BM_IntPlusInt);

static void BM_ValuePlusInt(benchmark::State& state)
{
    GMLVarHandle a(3);
    for (auto _ : state) {
        GMLVarHandle sum = a + 1;
        benchmark::DoNotOptimize(sum.GetBody());
    }
}
BENCHMARK(BM_ValuePlusInt);

static void BM_StringConcatenation(benchmark::State& state)
{
    GMLVarHandle a(u"Score: "), b(u"12345");
    for (auto _ : state) {
        GMLVarHandle sum = a + b;
        benchmark::DoNotOptimize(sum.GetBody());
    }
}
BENCHMARK(BM_StringConcatenation);

static void BM_StringPlusNumber(benchmark::State& state)
{
    GMLVarHandle a(u"Score: "), b(12345.5);
    for (auto _ : state) {
        GMLVarHandle sum = a + b;
        benchmark::DoNotOptimize(sum.GetBody());
    }
}
BENCHMARK(BM_StringPlusNumber);

static void BM_CompareValueWithInt(benchmark::State& state)
{
    GMLVarHandle a(2.5);
    for (auto _ : state)
        benchmark::DoNotOptimize(a < 3);
}
BENCHMARK(BM_CompareValueWithInt);

static void BM_CompareTwoValues(benchmark::State& state)
{
    GMLVarHandle a(2), b(2.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(a == b);
}
BENCHMARK(BM_CompareTwoValues);

// An instance's variables stand in as a table of handles (instances come later); a handler's typical line:
// if (image_index < 18) image_index += 0.5; x += hspeed.
static void BM_HandlerMixOnInstanceSlots(benchmark::State& state)
{
    GMLVarHandle slots[4] = {GMLVarHandle(0.0), GMLVarHandle(100.0), GMLVarHandle(2), GMLVarHandle(-1.5)};
    GMLVarHandle& imageIndex = slots[0];
    GMLVarHandle& x = slots[1];
    GMLVarHandle& hspeed = slots[3];
    for (auto _ : state) {
        if (imageIndex < 18)
            imageIndex += 0.5;
        else
            imageIndex = 0;
        x += hspeed;
        benchmark::DoNotOptimize(x.GetBody());
    }
}
BENCHMARK(BM_HandlerMixOnInstanceSlots);

static void BM_CompoundAddIntOnSlot(benchmark::State& state)
{
    GMLVarHandle slots[2] = {GMLVarHandle(0), GMLVarHandle(1)};
    for (auto _ : state) {
        slots[0] += 1;
        benchmark::DoNotOptimize(slots[0].GetBody());
    }
}
BENCHMARK(BM_CompoundAddIntOnSlot);

static void BM_AssignSumToSlot(benchmark::State& state)
{
    GMLVarHandle slots[3] = {GMLVarHandle(0.0), GMLVarHandle(1.5), GMLVarHandle(2)};
    for (auto _ : state) {
        slots[0] = slots[1] + slots[2] * 2; // two result handles, one assignment
        benchmark::DoNotOptimize(slots[0].GetBody());
    }
}
BENCHMARK(BM_AssignSumToSlot);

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
    int32_t i = 0;
    for (auto _ : state) {
        array.Index(i & 63) = 2.5; // a write through the shared element
        ++i;
    }
}
BENCHMARK(BM_ArrayIndexWrite);
