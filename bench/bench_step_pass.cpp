// The step pass over 2,000 instances whose begin step, step and end step handlers are empty, against the floor
// of that work: the same three handlers per instance, each found through the event lookup, in a plain loop. The
// pass adds the sort, the stop checks, the flushes and the built-in update (previous position, sprite and
// animation, outside-room test, motion). Goal: at most 4x. Both are bound by memory (an instance body is some
// 5 KB): run with --benchmark_repetitions=8 --benchmark_enable_random_interleaving=true, so that neither always
// runs on the other's cache, and compare the medians.

#include <benchmark/benchmark.h>

#include <vector>

#include "game/tables/EventTables.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/objects/GMLObject.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/values/GMLPool.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "host/world/objects/ObjectManager.h"

using namespace gml;

namespace {

constexpr int32_t kInstances = 2000;
constexpr int32_t kObjects = 10; // object indices 1 to 10, 200 instances each

void Empty(GMLObjectInstance*, GMLObjectInstance*) {}

// The step table holds the step; begin and end step come through each object's dispatcher, as in the program.
const DispatchEntry kRows[] = {{eGMLEvent_Step, 1, Empty}, {eGMLEvent_Step, 2, Empty}};
const EventDispatcher kDispatcher{"bench_dispatch", kRows, 2, nullptr};

struct Tables {
    GMLEventHandler create[kObjectTypeCount] = {};
    GMLEventHandler step[kObjectTypeCount] = {};
    GMLEventHandler draw[kObjectTypeCount] = {};
    const EventDispatcher* dispatchers[kObjectTypeCount] = {};
    EventTables tables{create, step, draw, dispatchers};
    Tables()
    {
        for (int32_t o = 1; o <= kObjects; ++o) {
            step[o] = Empty;
            dispatchers[o] = &kDispatcher;
        }
    }
};

const Tables g_tables;

GMLEventHandler LookUp(int32_t object, int32_t kind, int32_t subevent)
{
    return LookUpEvent(g_tables.tables, object, kind, subevent);
}

// A world of 2,000 instances at rest, in the step pass's order already after the first pass.
struct World {
    ObjectManager manager;
    std::vector<GMLObjectInstance*> instances;

    World()
    {
        CreatePools();
        GMLHostHooks& hooks = HostHooks();
        hooks.getObjectRecord = [](int32_t) -> const ObjectRecord* {
            static const ObjectRecord s_record;
            return &s_record;
        };
        hooks.getEventHandler = &LookUp;
        InstallObjectManagerHooks(&manager);
        room_width = 10000;
        room_height = 10000;
        for (int32_t i = 0; i < kInstances; ++i) {
            GMLObjectInstance* instance = GetGMLObject(1 + i % kObjects)->CreateInstance(-1);
            instance->SetX(double(i % 100) * 10.0);
            instance->SetY(double(i / 100) * 10.0);
            instances.push_back(instance);
        }
    }
};

World& TheWorld()
{
    static World* s_world = new World(); // kept for the process: the pools outlive the benchmarks
    return *s_world;
}

} // namespace

static void BM_StepPass(benchmark::State& state)
{
    World& world = TheWorld();
    for (auto _ : state)
        world.manager.Step();
    state.SetItemsProcessed(state.iterations() * kInstances);
}
BENCHMARK(BM_StepPass);

static void BM_ThreeHandlersPerInstance(benchmark::State& state)
{
    World& world = TheWorld();
    for (auto _ : state) {
        for (GMLObjectInstance* instance : world.instances) {
            const int32_t object = instance->GetObjectIndex();
            for (int32_t subevent : {1, 0, 2}) {
                GMLEventHandler handler = HostGetEventHandler(object, eGMLEvent_Step, subevent);
                benchmark::DoNotOptimize(handler);
                if (handler)
                    handler(instance, instance);
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kInstances);
}
BENCHMARK(BM_ThreeHandlersPerInstance);
