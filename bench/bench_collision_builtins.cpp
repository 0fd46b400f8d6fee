// The collision built-ins against the host's collision query they stand on: 1,000 instances of 8 x 8 boxes and
// 200 solid walls of 32 x 32 scattered over a 2048 x 2048 room. Each benchmark asks once at every instance's own
// place: CollisionManager::PlaceFree called directly on the bodies, the place_free built-in (instance value,
// record, hook), and place_meeting with the wall object as target (the trial position written and restored
// through the instance's x and y, the grid cells walked with the is-a table).
// Goals, read from one run: place_free at most 1.25 x the direct PlaceFree, place_meeting with an object at most
// 2 x place_free.
//
// Run: bash tools/build.sh release bench_collision_builtins && taskset -c 2 build-release/bench/bench_collision_builtins

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "bench/CollisionBenchWorld.h"
#include "game/tables/ProgramTableHooks.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/objects/GMLObject.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/values/GMLPool.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "host/shell/files/FileReader.h"
#include "host/shell/data/GMKDataManager.h"
#include "host/shell/app/ShellHooks.h"
#include "host/world/collisions/CollisionManager.h"
#include "host/world/objects/ObjectManager.h"
#include "host/world/drawing/SpriteEntry.h"
#include "host/world/objects/WorldHooks.h"
#include "tools/data/TableWriter.h"

namespace {

constexpr int32_t kInstances = 1000;
constexpr int32_t kWalls = 200;
constexpr double kRoom = 2048.0;
constexpr int32_t kActorObject = 1;
constexpr int32_t kWallObject = 2;
constexpr int32_t kActorSprite = 0;
constexpr int32_t kWallSprite = 1;

struct World : CollisionBenchWorld {
    std::vector<gml::InstanceRecord*> records;
    std::vector<gml::GMLVarHandle> values;
    gml::GMLVarHandle wallObject;

    World()
        : CollisionBenchWorld({CollidingObject(kActorObject, kActorSprite),
                               [] {
                                   ObjectRecord wall = CollidingObject(kWallObject, kWallSprite);
                                   wall.solid = 1;
                                   return wall;
                               }()},
                              {8, 32}, kRoom)
    {
        std::mt19937 random(57);
        std::uniform_real_distribution<double> place(0.0, kRoom - 32.0);
        for (int32_t i = 0; i < kWalls; ++i) {
            gml::GMLObjectInstance* instance = gml::GetGMLObject(kWallObject)->CreateInstance(-1);
            instance->GetRecord()->SetPosition(place(random), place(random));
        }
        for (int32_t i = 0; i < kInstances; ++i) {
            gml::GMLObjectInstance* instance = gml::GetGMLObject(kActorObject)->CreateInstance(-1);
            gml::InstanceRecord* record = instance->GetRecord();
            record->SetPosition(place(random), place(random));
            records.push_back(record);
            values.emplace_back(instance);
        }
        wallObject = gml::GMLVarHandle(gml::GetGMLObject(kWallObject));
        collisions->UpdateGrid();
    }
};

World& GetWorld()
{
    static World* s_world = new World();
    return *s_world;
}

void BM_HostPlaceFree(benchmark::State& state)
{
    World& world = GetWorld();
    for (auto _ : state) {
        int32_t free = 0;
        for (gml::InstanceRecord* record : world.records)
            free += world.collisions->PlaceFree(record->collisionBody, record->x, record->y, true) ? 1 : 0;
        benchmark::DoNotOptimize(free);
    }
    state.SetItemsProcessed(state.iterations() * kInstances);
}
BENCHMARK(BM_HostPlaceFree);

void BM_PlaceFree(benchmark::State& state)
{
    World& world = GetWorld();
    for (auto _ : state) {
        int32_t free = 0;
        for (size_t i = 0; i < world.records.size(); ++i) {
            const gml::GMLVarHandle& self = world.values[i];
            free += gml::place_free(self, self, world.records[i]->x, world.records[i]->y) ? 1 : 0;
        }
        benchmark::DoNotOptimize(free);
    }
    state.SetItemsProcessed(state.iterations() * kInstances);
}
BENCHMARK(BM_PlaceFree);

void BM_PlaceMeetingObject(benchmark::State& state)
{
    World& world = GetWorld();
    for (auto _ : state) {
        int32_t met = 0;
        for (size_t i = 0; i < world.records.size(); ++i) {
            const gml::GMLVarHandle& self = world.values[i];
            met += gml::place_meeting(self, self, world.records[i]->x, world.records[i]->y, world.wallObject) ? 1
                                                                                                             : 0;
        }
        benchmark::DoNotOptimize(met);
    }
    state.SetItemsProcessed(state.iterations() * kInstances);
}
BENCHMARK(BM_PlaceMeetingObject);

} // namespace
