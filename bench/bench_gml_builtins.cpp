// The hottest numeric built-ins against what they replace.
//
// Paired benchmarks over the same 1,000,000 arguments: lengthdir_x (the sine-table lookup) against the C
// library's cos of the same angles, and random_real against a bare step of the same generator. Run with
// --benchmark_repetitions=5 and compare the medians; the goals are lengthdir_x <= cos and random_real <= 2x the
// bare step.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLRandom.h"

namespace {

constexpr size_t kArguments = 1000000;

// Angles in [-720, 720) degrees and lengths in [0, 100), from a generator of their own (the game's is left alone).
const std::vector<double>& Arguments(double low, double high)
{
    static std::vector<double> s_values;
    s_values.resize(kArguments);
    uint64_t state = 12345;
    for (double& v : s_values) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        v = low + (high - low) * double(state >> 11) / double(1ull << 53);
    }
    return s_values;
}

void BM_LengthdirX(benchmark::State& state)
{
    const std::vector<double>& angles = Arguments(-720.0, 720.0);
    gml::SineTable(); // built before the clock runs, as the game builds it at start-up
    for (auto _ : state) {
        double sum = 0.0;
        for (double angle : angles)
            sum += gml::lengthdir_x(1.5, angle);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kArguments));
}
BENCHMARK(BM_LengthdirX);

void BM_LengthdirX_Baseline_Cos(benchmark::State& state)
{
    const std::vector<double>& angles = Arguments(-720.0, 720.0);
    for (auto _ : state) {
        double sum = 0.0;
        for (double angle : angles)
            sum += 1.5 * std::cos(angle * 0.017453292519943295);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kArguments));
}
BENCHMARK(BM_LengthdirX_Baseline_Cos);

void BM_RandomReal(benchmark::State& state)
{
    const std::vector<double>& ranges = Arguments(0.0, 100.0);
    for (auto _ : state) {
        double sum = 0.0;
        for (double range : ranges)
            sum += gml::random_real(range);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kArguments));
}
BENCHMARK(BM_RandomReal);

// The same generator's step alone, its state in the same place, each number added up.
void BM_RandomReal_Baseline_Step(benchmark::State& state)
{
    const std::vector<double>& ranges = Arguments(0.0, 100.0);
    for (auto _ : state) {
        int64_t sum = 0;
        for (size_t i = 0; i < ranges.size(); ++i)
            sum += gml::g_random.Step();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kArguments));
}
BENCHMARK(BM_RandomReal_Baseline_Step);

} // namespace
