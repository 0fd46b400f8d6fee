// The value system under the generated code's load: handles, the expression operators, string concatenation,
// array elements, and the mix a handler runs on an instance's variables (compare, add, compound add).
//
// Paired benchmarks: each BM_X_Baseline does the same work on plain C++ values kept in memory the same way (the
// operands in memory, the result stored back, benchmark::DoNotOptimize on both sides). The ratio of the two
// medians is the cost of the value system: run with --benchmark_repetitions=5 and compare the medians.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/base/PNumbers.h"

#include "gml/runtime/values/GMLElementRead.h"
#include "gml/runtime/values/GMLPool.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLVarHandle.h"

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

// --- paired: a = a + b ----------------------------------------------------------------------------------------

static void BM_AssignSumOfReals(benchmark::State& state)
{
    GMLVarHandle a(1.5), b(0.25);
    for (auto _ : state) {
        a = a + b;
        // The handle itself escapes as memory, as the baseline's box does (see Boxed). a.GetBody() would add a
        // request for a body pointer, with its test for a carried result, that the statement does not make.
        benchmark::DoNotOptimize(a);
    }
}
BENCHMARK(BM_AssignSumOfReals);

// A value behind a pointer, as a handle keeps its value in its body.
template <class T>
struct InMemory {
    T value;
};

// The stand-in of a handle: the pointer to the heap body, itself in memory. A handle is reached in memory (a
// variable's slot) and its body through the pointer in it, and the memory clobber of DoNotOptimize makes the
// handle path read both every time. A baseline whose body pointers stay in registers across the loop does one
// load fewer per operand than any handle can, and then measures little more than the loop itself (the plain
// `a->value += b->value` ran in about one cycle: the processor renames the store to the reload).
template <class T>
struct Boxed {
    InMemory<T>* body;
};

template <class T, class Add>
static void AssignSumBaseline(benchmark::State& state, T a0, T b0, Add add)
{
    Boxed<T> a{new InMemory<T>{a0}};
    Boxed<T> b{new InMemory<T>{b0}};
    benchmark::DoNotOptimize(&a); // both boxes escape: each clobber below may have changed them
    benchmark::DoNotOptimize(&b);
    for (auto _ : state) {
        a.body->value = add(a.body->value, b.body->value);
        benchmark::DoNotOptimize(a.body); // memory is clobbered: the sum is stored, then reloaded next time
    }
    delete a.body;
    delete b.body;
}

static void BM_AssignSumOfReals_Baseline(benchmark::State& state)
{
    AssignSumBaseline<double>(state, 1.5, 0.25, [](double x, double y) { return x + y; });
}
BENCHMARK(BM_AssignSumOfReals_Baseline);

static void BM_AssignSumOfInts(benchmark::State& state)
{
    GMLVarHandle a(1), b(3);
    for (auto _ : state) {
        a = a + b;
        benchmark::DoNotOptimize(a); // the handle escapes as memory, as in BM_AssignSumOfReals
    }
}
BENCHMARK(BM_AssignSumOfInts);

static void BM_AssignSumOfInts_Baseline(benchmark::State& state)
{
    AssignSumBaseline<int32_t>(state, 1, 3, Quelm::wrapAdd32);
}
BENCHMARK(BM_AssignSumOfInts_Baseline);

// --- paired: reading an array element -------------------------------------------------------------------------

static void BM_ArrayElementRead(benchmark::State& state)
{
    GMLVarHandle array;
    for (int32_t i = 0; i < 64; ++i)
        array.Index(i) = 0.5 * i;
    int32_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(array.ReadIndex(i & 63).ToReal());
        ++i;
    }
}
BENCHMARK(BM_ArrayElementRead);

// The value in a register. Given a value that it can see in memory (a vector element), DoNotOptimize names the
// element as its memory operand and nothing is read at all; the handle's ToReal gives a value in a register.
static double Loaded(double value)
{
    asm volatile("" : "+x"(value));
    return value;
}

static void BM_ArrayElementRead_Baseline(benchmark::State& state)
{
    std::vector<double> array(64);
    for (int32_t i = 0; i < 64; ++i)
        array[size_t(i)] = 0.5 * i;
    benchmark::DoNotOptimize(&array); // the vector escapes: its data pointer is reloaded after every clobber
    int32_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Loaded(array[size_t(i & 63)]));
        ++i;
    }
}
BENCHMARK(BM_ArrayElementRead_Baseline);

// --- paired: s = a + b on strings -----------------------------------------------------------------------------

static void BM_AssignStringSum(benchmark::State& state)
{
    GMLVarHandle a(u"Score: "), b(u"12345"), s(u"");
    for (auto _ : state) {
        s = a + b;
        benchmark::DoNotOptimize(s.GetBody());
    }
}
BENCHMARK(BM_AssignStringSum);

static void BM_AssignStringSum_Baseline(benchmark::State& state)
{
    std::u16string a(u"Score: "), b(u"12345"), s;
    for (auto _ : state) {
        s = a + b;
        benchmark::DoNotOptimize(s.data());
    }
}
BENCHMARK(BM_AssignStringSum_Baseline);
