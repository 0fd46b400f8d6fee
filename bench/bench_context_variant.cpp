// Finding an effect's context variant for a draw against a plain binary search over the same keys.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "engine/core/PStaticRegistrations.h"
#include "engine/core/semantics/PContextSwitch.h"
#include "engine/rendering/PEffect.h"
#include "engine/rendering/PRenderingClasses.h"

using namespace Quelm;
using namespace Quelm::PRendering;

namespace {

constexpr uint32_t kKeys = 64;

// A switch that writes the word it is set to, as a built-in switch writes what it reads from the draw.
class PBenchSwitch final : public PContextSwitch {
public:
    explicit PBenchSwitch(const char* name) : PContextSwitch(name, 1) {}
    PResult writeKey(const PEffect*, const PMeshInstance*, const PRenderContext*, uint32_t** cursor,
                     PMeshSegmentContext*, const PMeshDrawRecord*) override
    {
        *(*cursor)++ = m_word;
        return PRESULT_OK;
    }
    uint32_t m_word = 0;
};

// An effect of two switches and 64 sorted two-word keys {i / 8, i % 8}, with the built-in switches registered.
struct Fixture {
    Fixture()
    {
        installRenderingClasses();
        runStaticRegistrations();
        m_effect.m_contextSwitches.resize(2);
        m_effect.m_contextSwitches[0] = &m_high;
        m_effect.m_contextSwitches[1] = &m_low;
        m_effect.m_contextVariantSwitches.resize(kKeys);
        for (uint32_t i = 0; i < kKeys; ++i) {
            const uint32_t key[2] = {i / 8, i % 8};
            PSharray<uint32_t>& words = m_effect.m_contextVariantSwitches[i].m_packedSwitches;
            words.setStorage(words.allocateCopy(2, key), 2);
        }
    }
    PBenchSwitch m_high{"BENCH_HIGH"};
    PBenchSwitch m_low{"BENCH_LOW"};
    PEffect m_effect;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_FindContextVariant(benchmark::State& state)
{
    Fixture& f = fixture();
    uint32_t i = 0;
    for (auto _ : state) {
        f.m_high.m_word = i / 8;
        f.m_low.m_word = i % 8;
        benchmark::DoNotOptimize(f.m_effect.findContextVariant(nullptr, nullptr, nullptr, nullptr));
        i = (i + 1) % kKeys;
    }
}
BENCHMARK(BM_FindContextVariant);

void BM_LowerBoundOverTheSameKeys(benchmark::State& state)
{
    Fixture& f = fixture();
    const PNodeContext* begin = f.m_effect.m_contextVariantSwitches.begin();
    const PNodeContext* end = f.m_effect.m_contextVariantSwitches.end();
    uint32_t i = 0;
    for (auto _ : state) {
        uint32_t key[2] = {i / 8, i % 8};
        benchmark::DoNotOptimize(key);
        const PNodeContext* found = std::lower_bound(
            begin, end, key, [](const PNodeContext& node, const uint32_t* k) { return node.compareKey(k, 2) < 0; });
        benchmark::DoNotOptimize(found != end && found->compareKey(key, 2) == 0 ? int32_t(found - begin) : -1);
        i = (i + 1) % kKeys;
    }
}
BENCHMARK(BM_LowerBoundOverTheSameKeys);

} // namespace
