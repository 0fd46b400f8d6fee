// The event lookup as the host calls it for every live instance several times a frame: a create, step or draw
// handler straight from its table, against an event that the object's dispatcher chain finds two links up (the
// level controllers' chain, with rows as full as the program's). The ratio of the two medians is the cost of the
// chain: run with --benchmark_repetitions=5 and compare the medians.

#include <benchmark/benchmark.h>

#include "game/tables/EventTables.h"

using namespace gml;

namespace {

void Handler(GMLObjectInstance*, GMLObjectInstance*) {}
void KeyPressE(GMLObjectInstance*, GMLObjectInstance*) {}

const DispatchEntry kGrandparent[] = {{9, 69, KeyPressE}};
const DispatchEntry kParent[] = {{2, 2, shared_empty_handler}, {6, 53, Handler}, {7, 4, Handler},
                                 {9, 27, Handler},             {9, 49, Handler}, {9, 82, Handler}};
const DispatchEntry kChild[] = {{7, 4, Handler}, {9, 27, Handler}, {9, 82, shared_empty_handler}};
const EventDispatcher grandparent{"grandparent_dispatch", kGrandparent, 1, nullptr};
const EventDispatcher parent{"parent_dispatch", kParent, 6, &grandparent};
const EventDispatcher child{"child_dispatch", kChild, 3, &parent};

struct Tables {
    GMLEventHandler create[kObjectTypeCount] = {};
    GMLEventHandler step[kObjectTypeCount] = {};
    GMLEventHandler draw[kObjectTypeCount] = {};
    const EventDispatcher* dispatchers[kObjectTypeCount] = {};
    EventTables tables{create, step, draw, dispatchers};
    Tables()
    {
        step[69] = Handler;
        dispatchers[69] = &child;
    }
};

const Tables g_tables;

} // namespace

static void BM_LookUpTableEvent(benchmark::State& state)
{
    int32_t object = 69, kind = eGMLEvent_Step, subevent = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(object);
        benchmark::DoNotOptimize(kind);
        benchmark::DoNotOptimize(subevent);
        benchmark::DoNotOptimize(LookUpEvent(g_tables.tables, object, kind, subevent));
    }
}
BENCHMARK(BM_LookUpTableEvent);

static void BM_LookUpTwoLinksUp(benchmark::State& state)
{
    int32_t object = 69, kind = eGMLEvent_KeyPress, subevent = 69;
    for (auto _ : state) {
        benchmark::DoNotOptimize(object);
        benchmark::DoNotOptimize(kind);
        benchmark::DoNotOptimize(subevent);
        benchmark::DoNotOptimize(LookUpEvent(g_tables.tables, object, kind, subevent));
    }
}
BENCHMARK(BM_LookUpTwoLinksUp);

// The program's own tables through the runtime's entry point (no handlers are entered yet, so both walk to null).
static void BM_GetEventHandlerProgramChain(benchmark::State& state)
{
    int32_t object = 69, kind = eGMLEvent_KeyPress, subevent = 69;
    for (auto _ : state) {
        benchmark::DoNotOptimize(object);
        benchmark::DoNotOptimize(GetEventHandler(object, kind, subevent));
    }
}
BENCHMARK(BM_GetEventHandlerProgramChain);
