// The collision pass over 1,000 moving bodies in a 2048 x 2048 room, against the floor it replaces: testing the
// same bodies all against all with CollisionBody::Collides (499,500 tests). Every body is a 16 x 16 box whose
// object has collision events with its own object, so the pass gathers candidates from the grid cells each body
// sweeps and runs the swept test against each; no handler is installed, so no event does any work. The pass
// bench includes the grid update that the frame's queries make before it, and wraps the few bodies that leave
// the room back in. Goal: the pass costs less than the all-against-all tests.
//
// Run: bash tools/build.sh release bench_collisions && taskset -c 2 build-release/bench/bench_collisions

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench/CollisionBenchWorld.h"
#include "game/tables/ProgramTableHooks.h"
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
#include "tools/data/CollisionEventsWriter.h"
#include "tools/data/TableWriter.h"

namespace {

constexpr int32_t kBodies = 1000;
constexpr double kRoom = 2048.0;
constexpr int32_t kObject = 1;
constexpr int32_t kSprite = 0;

struct World : CollisionBenchWorld {
    std::vector<gml::InstanceRecord*> records;

    World() : CollisionBenchWorld({CollidingObject(kObject, kSprite)}, {16}, kRoom)
    {
        const std::vector<uint8_t> events = WriteCollisionEvents({{kObject, {kObject}}});
        FileReader eventReader;
        eventReader.OpenBytes(events.data(), int32_t(events.size()));
        collisions->ReadCollisionEvents(eventReader, "events");

        gml::room_width = kRoom;
        gml::room_height = kRoom;
        std::mt19937 random(1000);
        std::uniform_real_distribution<double> place(0.0, kRoom - 16.0);
        std::uniform_real_distribution<double> turn(0.0, 360.0);
        for (int32_t i = 0; i < kBodies; ++i) {
            gml::GMLObjectInstance* instance = gml::GetGMLObject(kObject)->CreateInstance(-1);
            gml::InstanceRecord* record = instance->GetRecord();
            record->SetPosition(place(random), place(random));
            record->SetDirection(turn(random));
            record->SetSpeed(2.0);
            records.push_back(record);
        }
        collisions->UpdateGrid();
    }
};

World& GetWorld()
{
    static World* s_world = new World();
    return *s_world;
}

void BM_CollisionPass(benchmark::State& state)
{
    World& world = GetWorld();
    for (auto _ : state) {
        world.collisions->UpdateGrid();
        world.collisions->ProcessCollisions();
        for (gml::InstanceRecord* record : world.records) {
            if (record->x < 0.0 || record->x >= kRoom)
                record->SetX(record->x < 0.0 ? record->x + kRoom : record->x - kRoom);
            if (record->y < 0.0 || record->y >= kRoom)
                record->SetY(record->y < 0.0 ? record->y + kRoom : record->y - kRoom);
        }
    }
    state.SetItemsProcessed(state.iterations() * kBodies);
}
BENCHMARK(BM_CollisionPass);

void BM_AllAgainstAll(benchmark::State& state)
{
    World& world = GetWorld();
    std::vector<CollisionBody*> bodies;
    for (gml::InstanceRecord* record : world.records)
        bodies.push_back(record->collisionBody);
    for (auto _ : state) {
        int32_t touching = 0;
        for (size_t i = 0; i < bodies.size(); ++i) {
            for (size_t j = i + 1; j < bodies.size(); ++j)
                touching += bodies[i]->Collides(*bodies[j]) ? 1 : 0;
        }
        benchmark::DoNotOptimize(touching);
    }
    state.SetItemsProcessed(state.iterations() * kBodies);
}
BENCHMARK(BM_AllAgainstAll);

} // namespace
