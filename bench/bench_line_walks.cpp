// The line walk of the sight scripts against the place_meeting calls it makes: 200 instances of 8 x 8 boxes each
// walk 220 px at step 3 (73 steps) toward the room's far side, testing three objects after every step, in a
// 2048 x 2048 room with 200 walls of each object that the walks mostly miss. BM_PlaceMeetingAtThePoints makes the
// same 3 x 73 place_meeting calls per instance at the same points without the script.
// Goal, read from one run: BM_LineBlockedByThree at most 1.5 x BM_PlaceMeetingAtThePoints.
//
// Run: bash tools/build.sh release bench_line_walks && taskset -c 2 build-release/bench/bench_line_walks

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench/CollisionBenchWorld.h"
#include "game/scripts/game_flow/LineTests.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLObject.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLObjectRecord.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "host/world/collisions/CollisionManager.h"

namespace {

constexpr int32_t kWalkers = 200;
constexpr int32_t kWallsPerObject = 200;
constexpr double kRoom = 2048.0;
constexpr double kLength = 220.0;
constexpr double kStep = 3.0;
constexpr int32_t kWalkerObject = 1;
constexpr int32_t kWallObjects[] = {2, 3, 4};

struct LineWorld : CollisionBenchWorld {
    std::vector<gml::GMLVarHandle> walkers;
    std::vector<gml::GMLVarHandle> targets;

    LineWorld()
        : CollisionBenchWorld({CollidingObject(kWalkerObject, 0), CollidingObject(kWallObjects[0], 1),
                               CollidingObject(kWallObjects[1], 1), CollidingObject(kWallObjects[2], 1)},
                              {8, 16}, kRoom)
    {
        std::mt19937 random(125);
        std::uniform_real_distribution<double> place(0.0, kRoom - 16.0);
        for (int32_t object : kWallObjects) {
            for (int32_t i = 0; i < kWallsPerObject; ++i)
                gml::GetGMLObject(object)->CreateInstance(-1)->GetRecord()->SetPosition(place(random),
                                                                                        place(random));
            targets.emplace_back(gml::GetGMLObject(object));
        }
        std::uniform_real_distribution<double> start(0.0, kRoom - kLength - 16.0);
        for (int32_t i = 0; i < kWalkers; ++i) {
            gml::GMLObjectInstance* instance = gml::GetGMLObject(kWalkerObject)->CreateInstance(-1);
            instance->GetRecord()->SetPosition(start(random), start(random));
            walkers.emplace_back(instance);
        }
        collisions->UpdateGrid();
    }
};

LineWorld& GetWorld()
{
    static LineWorld* s_world = new LineWorld();
    return *s_world;
}

void BM_LineBlockedByThree(benchmark::State& state)
{
    LineWorld& world = GetWorld();
    const gml::GMLVarHandle step(kStep);
    for (auto _ : state) {
        int32_t hits = 0;
        for (const gml::GMLVarHandle& walker : world.walkers) {
            gml::GMLObjectInstance* self = walker.ToInstance();
            const gml::InstanceRecord* record = self->GetRecord();
            const gml::GMLVarHandle x1(record->x);
            const gml::GMLVarHandle y1(record->y);
            const gml::GMLVarHandle x2(record->x + kLength);
            hits += gml::scr_line_blocked_by_three(self, self, x1, y1, x2, y1, step, world.targets[0],
                                                   world.targets[1], world.targets[2])
                        .ToInt();
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kWalkers);
}
BENCHMARK(BM_LineBlockedByThree);

// The walk's calls alone: at each of the 73 points the three objects in order, stopping at the first met.
void BM_PlaceMeetingAtThePoints(benchmark::State& state)
{
    LineWorld& world = GetWorld();
    const int32_t steps = gml::round(kLength / kStep);
    for (auto _ : state) {
        int32_t hits = 0;
        for (const gml::GMLVarHandle& walker : world.walkers) {
            const gml::InstanceRecord* record = walker.ToInstance()->GetRecord();
            double x = record->x;
            const double y = record->y;
            for (int32_t i = 0; i < steps; ++i) {
                x += kStep;
                if (gml::place_meeting(walker, walker, x, y, world.targets[0]) ||
                    gml::place_meeting(walker, walker, x, y, world.targets[1]) ||
                    gml::place_meeting(walker, walker, x, y, world.targets[2])) {
                    ++hits;
                    break;
                }
            }
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kWalkers);
}
BENCHMARK(BM_PlaceMeetingAtThePoints);

} // namespace
