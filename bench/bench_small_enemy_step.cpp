// The step of the stationary enemies and the wandering gunmen against the collision work it stands on: 100 idle
// stationary enemies (object 457) and 50 walking gunmen (object 465, sprite 808, at 1 px a step in scattered
// headings) in a 2048 x 2048 room with 100 windows and 20 doors; the player stands boxed in by walls, so every
// sight test is blocked and nobody leaves its state. BM_SmallEnemySteps runs the step handlers once per instance
// (the stationary enemies put back on their idle sprite first, as the replay does too); BM_TheirCollisionCalls
// makes exactly the check_line_of_sight, place_free and solid-group calls those steps make: a sight test per
// stationary enemy, and per gunman the window group's two switches around its two look-ahead tests, with its sight
// test every 31st step.
// Goal, read from one run: the steps cost at most 1.5 x their collision calls.
//
// Run: bash tools/build.sh release bench_small_enemy_step && taskset -c 2 build-release/bench/bench_small_enemy_step

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <random>
#include <vector>

#include "bench/CollisionBenchWorld.h"
#include "engine/core/base/PTTYCallback.h"
#include "game/objects/set_pieces/StationaryEnemies.h"
#include "game/objects/set_pieces/WanderingGunmen.h"
#include "game/scripts/game_flow/GameScriptHooks.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/builtins/world/GMLLineOfSight.h"
#include "gml/runtime/objects/GMLObject.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"

namespace {

using namespace gml::res;

constexpr int32_t kStationary = 100;
constexpr int32_t kGunmen = 50;
constexpr int32_t kWindows = 100;
constexpr int32_t kDoors = 20;
constexpr double kRoom = 2048.0;
constexpr double kCell = 16.0;
constexpr int32_t kGunman465 = 465;
constexpr double kSightStep = 4;
constexpr double kLookAhead = 4;
constexpr int32_t kSightReload = 30;

// The binding of the object constants names every constant whose object this world leaves out.
class Quiet : public Quelm::PTTYCallback {
public:
    void print(int32_t, const char*) override {}
};

int32_t HighestSpriteIndex()
{
    int32_t highest = 0;
    for (gml::ResourceConstantList list : {gml::OwnSpriteConstants(), gml::SharedSpriteConstants()}) {
        for (const gml::ResourceConstant* c = list.begin; c != list.end; ++c)
            highest = std::max(highest, c->index);
    }
    return highest;
}

// Every sprite of the game a box of 8 (the bodies keep their own sprite indices, which the steps compare); after
// them one block sprite of a cell.
int32_t BlockSprite() { return HighestSpriteIndex() + 1; }

std::vector<int32_t> SpriteSides()
{
    std::vector<int32_t> sides(size_t(BlockSprite()) + 1, 8);
    sides[size_t(BlockSprite())] = int32_t(kCell);
    return sides;
}

ObjectRecord ObjectOf(int32_t object, int32_t sprite, int32_t parent = -1, int32_t solid = 0)
{
    ObjectRecord record = CollisionBenchWorld::CollidingObject(object, sprite);
    record.parentIndex = parent;
    record.solid = solid;
    record.collides = sprite >= 0 ? 1 : 0;
    return record;
}

struct World : CollisionBenchWorld {
    Quiet quiet;
    gml::GMLObjectInstance* player = nullptr;
    std::vector<gml::GMLObjectInstance*> stationary;
    std::vector<gml::GMLObjectInstance*> gunmen;
    std::vector<int32_t> replayTimers; // the gunmen's alert_timer as the replay counts it

    World()
        : CollisionBenchWorld({ObjectOf(obj_player_parent, -1), ObjectOf(obj_player, spr_43, obj_player_parent),
                               ObjectOf(obj_enemy_457, spr_795), ObjectOf(kGunman465, spr_808),
                               ObjectOf(obj_wall, BlockSprite(), -1, 1),
                               ObjectOf(obj_door_parent, BlockSprite(), -1, 1),
                               ObjectOf(obj_window_55, BlockSprite())},
                              SpriteSides(), kRoom)
    {
        Quelm::PTTYCallback* loud = Quelm::setTTYCallback(&quiet);
        gml::BindObjectConstants();
        gml::BindSpriteConstants();
        Quelm::setTTYCallback(loud);
        gml::InstallGameScriptHooks();
        gml::room_width = kRoom;
        gml::room_height = kRoom;

        // The player in the middle, boxed in by a ring of walls.
        const double middle = kRoom / 2;
        player = Make(obj_player, middle, middle);
        for (int32_t dx = -2; dx <= 2; ++dx)
            for (int32_t dy = -2; dy <= 2; ++dy)
                if (std::max(std::abs(dx), std::abs(dy)) == 2)
                    Make(obj_wall, middle + dx * kCell - kCell / 2, middle + dy * kCell - kCell / 2);
        std::mt19937 random(134);
        std::uniform_real_distribution<double> place(64.0, kRoom - 64.0);
        auto away = [&]() {
            for (;;) {
                const double x = place(random), y = place(random);
                if (std::abs(x - middle) > 64 || std::abs(y - middle) > 64)
                    return std::pair<double, double>{x, y};
            }
        };
        for (int32_t i = 0; i < kWindows; ++i) {
            auto [x, y] = away();
            Make(obj_window_55, x, y);
        }
        for (int32_t i = 0; i < kDoors; ++i) {
            auto [x, y] = away();
            gml::Var(Make(obj_door_parent, x, y), gml::kSlot_solid) = 1;
        }
        gml::solid_group_disable(gml::GMLVarHandle());
        for (int32_t i = 0; i < kStationary; ++i) {
            auto [x, y] = away();
            stationary.push_back(Make(obj_enemy_457, x, y));
        }
        std::uniform_real_distribution<double> heading(0.0, 360.0);
        for (int32_t i = 0; i < kGunmen; ++i) {
            auto [x, y] = away();
            gml::GMLObjectInstance* gunman = Make(kGunman465, x, y);
            gml::Var(gunman, gml::kSlot_direction) = heading(random);
            gml::Var(gunman, gml::kSlot_speed) = 1;
            gml::Var(gunman, gml::kSlot_alert_timer) = i % (kSightReload + 1);
            gml::Var(gunman, gml::kSlot_delay_timer) = 12;
            gml::Var(gunman, gml::kSlot_ammo) = 30;
            replayTimers.push_back(i % (kSightReload + 1));
            gunmen.push_back(gunman);
        }
        collisions->UpdateGrid();
    }

    gml::GMLObjectInstance* Make(int32_t object, double x, double y)
    {
        gml::GMLObjectInstance* instance = gml::GetGMLObject(object)->CreateInstance(-1);
        instance->GetRecord()->SetPosition(x, y);
        return instance;
    }
};

World& GetWorld()
{
    static World* s_world = new World();
    return *s_world;
}

void BM_SmallEnemySteps(benchmark::State& state)
{
    World& world = GetWorld();
    for (auto _ : state) {
        for (gml::GMLObjectInstance* enemy : world.stationary) {
            gml::Var(enemy, gml::kSlot_sprite_index) = gml::spr_795;
            gml::obj_enemy_457_step(enemy, enemy);
        }
        for (gml::GMLObjectInstance* gunman : world.gunmen)
            gml::obj_enemy_parent_465_step(gunman, gunman);
    }
    state.SetItemsProcessed(state.iterations() * (kStationary + kGunmen));
}
BENCHMARK(BM_SmallEnemySteps);

void BM_TheirCollisionCalls(benchmark::State& state)
{
    World& world = GetWorld();
    const gml::GMLVarHandle none;
    const gml::GMLVarHandle px = gml::Var(world.player, gml::kSlot_x), py = gml::Var(world.player, gml::kSlot_y);
    gml::GMLVarHandle sight;
    for (auto _ : state) {
        int32_t seen = 0;
        for (gml::GMLObjectInstance* enemy : world.stationary) {
            gml::Var(enemy, gml::kSlot_sprite_index) = gml::spr_795;
            gml::check_line_of_sight(sight, enemy, enemy, px, py, gml::GMLVarHandle(kSightStep));
            seen += sight.ToInt();
        }
        for (size_t i = 0; i < world.gunmen.size(); ++i) {
            gml::GMLObjectInstance* gunman = world.gunmen[i];
            gml::solid_group_enable(none);
            const double x = gml::Var(gunman, gml::kSlot_x).ToReal(), y = gml::Var(gunman, gml::kSlot_y).ToReal();
            const double h = gml::Var(gunman, gml::kSlot_hspeed).ToReal();
            const double v = gml::Var(gunman, gml::kSlot_vspeed).ToReal();
            seen += gml::place_free(gunman, gunman, x + kLookAhead * h, y) ? 1 : 0;
            seen += gml::place_free(gunman, gunman, x, y + kLookAhead * v) ? 1 : 0;
            gml::solid_group_disable(none);
            int32_t& timer = world.replayTimers[i];
            if (timer > 0) {
                --timer;
            } else {
                timer = kSightReload;
                gml::check_line_of_sight(sight, gunman, gunman, px, py, gml::GMLVarHandle(kSightStep));
                seen += sight.ToInt();
            }
        }
        benchmark::DoNotOptimize(seen);
    }
    state.SetItemsProcessed(state.iterations() * (kStationary + kGunmen));
}
BENCHMARK(BM_TheirCollisionCalls);

} // namespace
