// Loading a whole-game state against saving the same state. A load checks the whole state in scratch values
// before it replaces anything, then reads it again into the world, so it costs a few saves; a load that grows
// faster than the state (a quadratic step) shows here as a ratio that climbs with the instance count.
//
// The headless rooms world of tools/rooms: room 7 kept, room 4 current with 250 or 500 instances of object 1
// (each with a real and a text variable), ten globals. BM_LoadState reads the saved state with
// GameStateFile::Read, BM_SaveState writes it with GameStateFile::Write; the argument is the instance count. Run
// with --benchmark_repetitions=5 and compare the medians of load / save at each count.
//
// Run: bash tools/build.sh release bench_game_state && build-release/bench/bench_game_state

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/base/PTTYCallback.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/objects/GMLObject.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "host/world/objects/ObjectManager.h"
#include "tools/rooms/GameStateWorld.h"

namespace {

constexpr int32_t kObject = 1;
constexpr int32_t kRealSlot = 200;
constexpr int32_t kTextSlot = 201;
constexpr int32_t kGlobals = 10;

// The room changes of each load print a line; the benchmark's output is its table.
class Quiet : public Quelm::PTTYCallback {
public:
    void print(int32_t, const char*) override {}
};

GameStateWorld& GetWorld()
{
    static Quiet s_quiet;
    static GameStateWorld* s_world = [] {
        Quelm::setTTYCallback(&s_quiet);
        return new GameStateWorld();
    }();
    return *s_world;
}

// The state of the world with `instances` made in room 4 besides its placements.
std::vector<uint8_t> StateWith(int32_t instances)
{
    GameStateWorld& world = GetWorld();
    world.Restart();
    world.Rooms().Enter(RoomsStateWorld::kPersistentRoom);
    world.Rooms().Enter(RoomsStateWorld::kPlainRoom);
    gml::GMLObject* object = gml::GetGMLObject(kObject);
    for (int32_t i = 0; i < instances; ++i) {
        gml::GMLVarHandle made;
        gml::instance_create(made, double(i % 640), double(i / 640), object);
    }
    ObjectManager& objects = world.Rooms().Objects();
    for (int32_t i = 0; i < objects.GetInstanceCount(); ++i) {
        gml::GMLObjectInstance* instance = objects.GetInstance(i)->instance;
        *instance->GetVariable(kRealSlot) = 0.5 * i;
        *instance->GetVariable(kTextSlot) = u"instance " + std::u16string(1, char16_t(u'a' + i % 26));
    }
    for (int32_t i = 0; i < kGlobals; ++i)
        *gml::g_globalTable.Get(300 + i) = i;
    return world.Save();
}

void BM_LoadState(benchmark::State& state)
{
    const std::vector<uint8_t> saved = StateWith(int32_t(state.range(0)));
    if (saved.empty()) {
        state.SkipWithError("the state does not fit its buffer");
        return;
    }
    for (auto _ : state) {
        if (!GetWorld().Load(saved)) {
            state.SkipWithError("the state was refused");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * int64_t(saved.size()));
}
BENCHMARK(BM_LoadState)->Arg(250)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_SaveState(benchmark::State& state)
{
    const std::vector<uint8_t> saved = StateWith(int32_t(state.range(0)));
    for (auto _ : state) {
        std::vector<uint8_t> again = GetWorld().Save();
        benchmark::DoNotOptimize(again.data());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(saved.size()));
}
BENCHMARK(BM_SaveState)->Arg(250)->Arg(500)->Unit(benchmark::kMicrosecond);

} // namespace
