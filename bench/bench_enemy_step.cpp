// The step of the enemies and their corpses against the collision work it stands on: 200 enemies of the base
// object walking diagonally (their AI a do-nothing fake) and 200 resting corpses waiting to bake, among 100 solid
// walls and 50 panes of glass scattered over a 2048 x 2048 room. BM_EnemyAndCorpseSteps runs both step handlers
// once per instance; BM_TheirCollisionCalls makes exactly the place_free calls and window-group switches those
// steps make (two switches and one to three place_free per enemy, two switches and one place_free per corpse).
// Goal, read from one run: the steps cost at most 2 x their collision calls.
//
// Run: bash tools/build.sh release bench_enemy_step && taskset -c 2 build-release/bench/bench_enemy_step

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench/CollisionBenchWorld.h"
#include "game/objects/enemies/Corpse.h"
#include "game/objects/enemies/EnemyParent.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLObject.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/values/GMLRecords.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"

namespace {

using namespace gml::res;

constexpr int32_t kEnemies = 200;
constexpr int32_t kCorpses = 200;
constexpr int32_t kWalls = 100;
constexpr int32_t kPanes = 50;
constexpr double kRoom = 2048.0;
constexpr double kLookAhead = 3;
// Sprite i is a square of side kSides[i]; the enemy's and the corpse's sprites are not 0, which an unbound sprite
// constant would equal.
const std::vector<int32_t> kSides = {4, 8, 8, 32};
constexpr int32_t kBodySprite = 1;
constexpr int32_t kCorpseSprite = 2;
constexpr int32_t kWallSprite = 3;

ObjectRecord Record(int32_t object, int32_t sprite, int32_t parent = -1, int32_t solid = 0)
{
    ObjectRecord record = CollisionBenchWorld::CollidingObject(object, sprite);
    record.parentIndex = parent;
    record.solid = solid;
    record.collides = sprite >= 0 ? 1 : 0;
    return record;
}

struct World : CollisionBenchWorld {
    std::vector<gml::GMLObjectInstance*> enemies;
    std::vector<gml::GMLObjectInstance*> corpses;

    World()
        : CollisionBenchWorld({Record(obj_player_parent, -1), Record(obj_player, kBodySprite, obj_player_parent),
                               Record(obj_enemy_parent, kBodySprite), Record(obj_corpse, kCorpseSprite),
                               Record(obj_wall, kWallSprite, -1, 1), Record(obj_glass_39, kWallSprite)},
                              kSides, kRoom)
    {
        gml::obj_player_parent.SetObject(gml::GetGMLObject(obj_player_parent));
        gml::GMLStubRegistry::Install("scr_enemy_ai_parent", [](auto, auto, auto) { return gml::GMLVarHandle(); });
        std::mt19937 random(94);
        std::uniform_real_distribution<double> place(32.0, kRoom - 32.0);
        auto make = [&](int32_t object) {
            gml::GMLObjectInstance* instance = gml::GetGMLObject(object)->CreateInstance(-1);
            instance->GetRecord()->SetPosition(place(random), place(random));
            return instance;
        };
        make(obj_player);
        for (int32_t i = 0; i < kWalls; ++i)
            make(obj_wall);
        for (int32_t i = 0; i < kPanes; ++i)
            make(obj_glass_39);
        for (int32_t i = 0; i < kEnemies; ++i) {
            gml::GMLObjectInstance* enemy = make(obj_enemy_parent);
            gml::Var(enemy, gml::kSlot_hspeed) = 1;
            gml::Var(enemy, gml::kSlot_vspeed) = 1;
            gml::Var(enemy, gml::kSlot_ai_state) = 1;
            enemies.push_back(enemy);
        }
        for (int32_t i = 0; i < kCorpses; ++i) {
            gml::GMLObjectInstance* corpse = make(obj_corpse);
            gml::Var(corpse, gml::kSlot_body_state) = 1;
            gml::Var(corpse, gml::kSlot_speed) = 0;
            gml::Var(corpse, gml::kSlot_wait_timer) = 1 << 30;
            corpses.push_back(corpse);
        }
        collisions->UpdateGrid();
    }
};

World& GetWorld()
{
    static World* s_world = new World();
    return *s_world;
}

void BM_EnemyAndCorpseSteps(benchmark::State& state)
{
    World& world = GetWorld();
    for (auto _ : state) {
        gml::Global(gml::kGlobal_combo_multiplier) = 1;
        for (gml::GMLObjectInstance* enemy : world.enemies)
            gml::obj_enemy_parent_step(enemy, enemy);
        for (gml::GMLObjectInstance* corpse : world.corpses)
            gml::obj_corpse_step(corpse, corpse);
    }
    state.SetItemsProcessed(state.iterations() * (kEnemies + kCorpses));
}
BENCHMARK(BM_EnemyAndCorpseSteps);

void BM_TheirCollisionCalls(benchmark::State& state)
{
    World& world = GetWorld();
    const gml::GMLVarHandle none;
    for (auto _ : state) {
        int32_t free = 0;
        for (gml::GMLObjectInstance* enemy : world.enemies) {
            gml::solid_group_enable(none);
            const double x = gml::Var(enemy, gml::kSlot_x).ToReal(), y = gml::Var(enemy, gml::kSlot_y).ToReal();
            const double h = gml::Var(enemy, gml::kSlot_hspeed).ToReal(), v = gml::Var(enemy, gml::kSlot_vspeed).ToReal();
            if (!gml::place_free(enemy, enemy, x + kLookAhead * h, y + kLookAhead * v)) {
                free += gml::place_free(enemy, enemy, x + kLookAhead * h, y) ? 1 : 0;
                free += gml::place_free(enemy, enemy, x, y + kLookAhead * v) ? 1 : 0;
            }
            gml::solid_group_disable(none);
        }
        for (gml::GMLObjectInstance* corpse : world.corpses) {
            gml::solid_group_enable(none);
            free += gml::place_free(corpse, corpse, gml::Var(corpse, gml::kSlot_x).ToReal(),
                                    gml::Var(corpse, gml::kSlot_y).ToReal())
                        ? 1
                        : 0;
            gml::solid_group_disable(none);
        }
        benchmark::DoNotOptimize(free);
    }
    state.SetItemsProcessed(state.iterations() * (kEnemies + kCorpses));
}
BENCHMARK(BM_TheirCollisionCalls);

} // namespace
