// The cluster writer over many objects that point at each other: finding each pointer's target must not walk
// every object, so a chain of objects (each pointing at its neighbour) costs about what objects that all point at
// the first one cost. BM_ClusterWriterLinkedOverFirst reports that ratio as `linked_over_first`.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/core/PStaticRegistrations.h"
#include "engine/core/reflection/PBasicTypes.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/core/reflection/PRegistrationList.h"
#include "tools/cluster/ClusterWriter.h"

namespace {

struct PBenchLink : Quelm::PBase {
    using PDescriptor = Quelm::PClassDescriptorConcrete<PBenchLink>;
    static void registerMembers(Quelm::PClassDescriptor& d)
    {
        Quelm::addMember<&PBenchLink::m_value>(d, "m_value");
        Quelm::addMember<&PBenchLink::m_next>(d, "m_next");
    }
    int32_t m_value = 0;
    PBenchLink* m_next = nullptr;
};

void registerBenchClasses()
{
    static const Quelm::PRegistrationStep steps[] = {
        [] { Quelm::registerClass<PBenchLink>("PBenchLink"); },
    };
    static bool done = false;
    if (!done) {
        done = true;
        Quelm::runStaticRegistrations();
        Quelm::registerBasicTypes();
        Quelm::runRegistrations(steps);
    }
}

enum class Target { Neighbour, First };

// n objects in one list; each points at the next one (the last at the first) or all at the first.
struct Scene {
    std::vector<PBenchLink> m_objects;
    ClusterTool::ClusterWriter m_writer;

    Scene(size_t n, Target target) : m_objects(n)
    {
        registerBenchClasses();
        Quelm::PClassDescriptor& linkClass = *Quelm::getTypeDescriptor<PBenchLink>();
        for (size_t i = 0; i < n; ++i) {
            m_objects[i].m_value = int32_t(i);
            m_objects[i].m_next = &m_objects[target == Target::Neighbour ? (i + 1) % n : 0];
            m_writer.addObject(linkClass, Quelm::reflectedFromObject(&m_objects[i]));
        }
    }
};

void writeScene(benchmark::State& state, Target target)
{
    Scene scene(size_t(state.range(0)), target);
    for (auto _ : state) {
        std::vector<uint8_t> file = scene.m_writer.write();
        if (file.empty())
            state.SkipWithError(scene.m_writer.getError().c_str());
        benchmark::DoNotOptimize(file.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ClusterWriterLinked(benchmark::State& state) { writeScene(state, Target::Neighbour); }
void BM_ClusterWriterToFirst(benchmark::State& state) { writeScene(state, Target::First); }

// Both scenes written in each iteration; the counter is the linked scene's time over the other's.
void BM_ClusterWriterLinkedOverFirst(benchmark::State& state)
{
    Scene linked(size_t(state.range(0)), Target::Neighbour);
    Scene first(size_t(state.range(0)), Target::First);
    using Clock = std::chrono::steady_clock;
    Clock::duration linkedTime{}, firstTime{};
    for (auto _ : state) {
        Clock::time_point t0 = Clock::now();
        benchmark::DoNotOptimize(linked.m_writer.write().data());
        Clock::time_point t1 = Clock::now();
        benchmark::DoNotOptimize(first.m_writer.write().data());
        Clock::time_point t2 = Clock::now();
        linkedTime += t1 - t0;
        firstTime += t2 - t1;
    }
    state.counters["linked_over_first"] =
        firstTime.count() ? double(linkedTime.count()) / double(firstTime.count()) : 0.0;
}

} // namespace

BENCHMARK(BM_ClusterWriterLinked)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClusterWriterToFirst)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClusterWriterLinkedOverFirst)->Arg(40000)->Unit(benchmark::kMillisecond);
