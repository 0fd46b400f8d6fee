// The enemies' state scripts against the sight tests, grid searches and place tests they make. 200 enemies of
// eight state-machine types (four armed with no rounds left, three melee, the dog), a third each starting in
// states 0, 1 and 3, in a walled 1000 x 500 room cut in two by a wall with windows, a closed door and two
// openings; a pillar, a pane of glass and a wall with windows stand in the halves. The motion grid is built over
// it, and the player walks an ellipse round the middle, one point per frame of a 240-frame episode; each episode
// starts from the same arrangement (look, search and blow timers spread over their cycles).
//
// One iteration is one frame. Untimed, the host's part: the player to the frame's point, each enemy along its
// path or by its speed where the place is free. Then two timings from the same world: the state scripts of the
// 200 enemies (the iteration's time), and exactly the check_line_of_sight(_stepped), mp_grid_path and
// place_free calls those scripts made, replayed alone with the same arguments. The calls are recorded through
// link-time wrappers of the four built-ins (both timings pass through them); an enemy's scale and the window
// group are put back as they were at each call (replay_writes), and every replayed answer is compared with the
// step's (replay_mismatches, 0 when the replay tested what the step tested).
//
// Counters: step_over_calls (goal: at most 1.5) and frame_share, the step's part of a 16.7 ms frame on one core
// (goal: at most 0.1); per frame: sight_tests, grid_paths, place_tests, calls_us and the enemies in each state.
// Run with --benchmark_repetitions=5 --benchmark_report_aggregates_only=true and read the medians.
//
// Run: bash tools/build.sh release bench_enemy_states && taskset -c 2 build-release/bench/bench_enemy_states

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "bench/CollisionBenchWorld.h"
#include "engine/core/base/PTTYCallback.h"
#include "game/scripts/enemy/EnemyStateMachine.h"
#include "game/scripts/enemy/MotionGridPaths.h"
#include "game/scripts/game_flow/GameScriptHooks.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/values/GMLRandom.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/builtins/world/GMLLineOfSight.h"
#include "gml/builtins/world/GMLMotionGrids.h"
#include "gml/builtins/world/GMLPaths.h"
#include "gml/runtime/objects/GMLObject.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"

// ---- The recorder: what the wrapped built-ins were asked, outermost calls only ----

namespace {

enum class CallKind : uint8_t { Sight, SteppedSight, GridPath, PlaceFree };

struct RecordedCall {
    CallKind kind = CallKind::Sight;
    gml::GMLObjectInstance* selfInstance = nullptr;
    gml::GMLObjectInstance* otherInstance = nullptr;
    gml::GMLVarHandle tx, ty, step;            // the sight tests'
    gml::GMLMotionGrid* grid = nullptr;
    gml::GMLPath* path = nullptr;
    double a = 0, b = 0, c = 0, d = 0;         // place_free's x, y; mp_grid_path's start and goal
    double xscale = 1, yscale = 1;             // the enemy's scale
    bool windowsSolid = false;                 // the window group at a place test
    double selfX = 0, selfY = 0;               // where the enemy stood
    int32_t answer = -1;
};

std::vector<RecordedCall>* s_recording = nullptr;
int32_t s_depth = 0;
gml::GMLObjectInstance* s_window = nullptr;

gml::GMLObjectInstance* InstanceOf(const gml::GMLVarHandle& value) { return value.ToInstance(); }

// The record of a wrapped call about to run, when it is to be kept (recording on, not inside another wrapped
// call); null otherwise. Valid until the next record: the wrapped calls record nothing while they run.
RecordedCall* Record(CallKind kind, gml::GMLObjectInstance* self, gml::GMLObjectInstance* other)
{
    if (!s_recording || s_depth != 0)
        return nullptr;
    RecordedCall& call = s_recording->emplace_back();
    call.kind = kind;
    call.selfInstance = self;
    call.otherInstance = other;
    if (self) {
        call.selfX = gml::Var(self, gml::kSlot_x).ToReal();
        call.selfY = gml::Var(self, gml::kSlot_y).ToReal();
        call.xscale = gml::Var(self, gml::kSlot_image_xscale).ToReal();
        call.yscale = gml::Var(self, gml::kSlot_image_yscale).ToReal();
    }
    return &call;
}

struct Nested {
    Nested() { ++s_depth; }
    ~Nested() { --s_depth; }
};

} // namespace

// The four built-ins' symbols, as CMakeLists.txt hands them to the linker's --wrap.
#define PLACE_FREE_SYMBOL _ZN3gml10place_freeERKNS_12GMLVarHandleES2_dd
#define SIGHT_SYMBOL _ZN3gml19check_line_of_sightERNS_12GMLVarHandleEPNS_17GMLObjectInstanceES3_S0_S0_S0_
#define STEPPED_SYMBOL _ZN3gml27check_line_of_sight_steppedERNS_12GMLVarHandleEPNS_17GMLObjectInstanceES3_S0_S0_S0_
#define GRID_PATH_SYMBOL _ZN3gml12mp_grid_pathEPNS_13GMLMotionGridEPNS_7GMLPathEdddd
#define PASTE(a, b) a##b
#define REAL(symbol) PASTE(__real_, symbol)
#define WRAP(symbol) PASTE(__wrap_, symbol)

// The linker sends the program's calls of the four built-ins here (see CMakeLists.txt: --wrap of their symbols)
// and the __real_ names to the built-ins themselves. Each outermost call made while recording is kept with its
// answer, which the replay compares with its own.
extern "C" {
bool REAL(PLACE_FREE_SYMBOL)(const gml::GMLVarHandle& self, const gml::GMLVarHandle& other, double x, double y);
void REAL(SIGHT_SYMBOL)(gml::GMLVarHandle& result, gml::GMLObjectInstance* self, gml::GMLObjectInstance* other,
                         gml::GMLVarHandle tx, gml::GMLVarHandle ty, gml::GMLVarHandle step);
void REAL(STEPPED_SYMBOL)(gml::GMLVarHandle& result, gml::GMLObjectInstance* self,
                                 gml::GMLObjectInstance* other, gml::GMLVarHandle tx, gml::GMLVarHandle ty,
                                 gml::GMLVarHandle step);
bool REAL(GRID_PATH_SYMBOL)(gml::GMLMotionGrid* grid, gml::GMLPath* path, double xstart, double ystart,
                             double xgoal, double ygoal);

bool WRAP(PLACE_FREE_SYMBOL)(const gml::GMLVarHandle& self, const gml::GMLVarHandle& other, double x, double y)
{
    RecordedCall* call = Record(CallKind::PlaceFree, InstanceOf(self), InstanceOf(other));
    if (call) {
        call->a = x;
        call->b = y;
        call->windowsSolid = gml::Var(s_window, gml::kSlot_solid).ToInt() != 0;
    }
    Nested nested;
    const bool answer = REAL(PLACE_FREE_SYMBOL)(self, other, x, y);
    if (call)
        call->answer = answer ? 1 : 0;
    return answer;
}

void WRAP(SIGHT_SYMBOL)(gml::GMLVarHandle& result, gml::GMLObjectInstance* self, gml::GMLObjectInstance* other,
                         gml::GMLVarHandle tx, gml::GMLVarHandle ty, gml::GMLVarHandle step)
{
    RecordedCall* call = Record(CallKind::Sight, self, other);
    if (call) {
        call->tx = tx;
        call->ty = ty;
        call->step = step;
    }
    Nested nested;
    REAL(SIGHT_SYMBOL)(result, self, other, std::move(tx), std::move(ty), std::move(step));
    if (call)
        call->answer = result.ToInt();
}

void WRAP(STEPPED_SYMBOL)(gml::GMLVarHandle& result, gml::GMLObjectInstance* self,
                                 gml::GMLObjectInstance* other, gml::GMLVarHandle tx, gml::GMLVarHandle ty,
                                 gml::GMLVarHandle step)
{
    RecordedCall* call = Record(CallKind::SteppedSight, self, other);
    if (call) {
        call->tx = tx;
        call->ty = ty;
        call->step = step;
    }
    Nested nested;
    REAL(STEPPED_SYMBOL)(result, self, other, std::move(tx), std::move(ty), std::move(step));
    if (call)
        call->answer = result.ToInt();
}

bool WRAP(GRID_PATH_SYMBOL)(gml::GMLMotionGrid* grid, gml::GMLPath* path, double xstart, double ystart,
                             double xgoal, double ygoal)
{
    RecordedCall* call = Record(CallKind::GridPath, nullptr, nullptr);
    if (call) {
        call->grid = grid;
        call->path = path;
        call->a = xstart;
        call->b = ystart;
        call->c = xgoal;
        call->d = ygoal;
    }
    Nested nested;
    const bool answer = REAL(GRID_PATH_SYMBOL)(grid, path, xstart, ystart, xgoal, ygoal);
    if (call)
        call->answer = answer ? 1 : 0;
    return answer;
}
} // extern "C"

namespace {

using namespace gml::res;
using Script = void (*)(gml::GMLObjectInstance*, gml::GMLObjectInstance*);

constexpr int32_t kEnemies = 200;
constexpr int32_t kFrames = 240;
constexpr double kRoomWidth = 1000;
constexpr double kRoomHeight = 500;
constexpr double kCell = 16;
constexpr double kFrameSeconds = 0.0167;
constexpr int32_t kBodySide = 12;
constexpr int32_t kBlockSide = 16;
// The looks come every 31st step, the searches every 21st, the blows every 31st.
constexpr int32_t kLookCycle = 31;
constexpr int32_t kSearchCycle = 21;
constexpr int32_t kBlowCycle = 31;

// 62 x 31 cells of 16 px: # wall, W window, D door, G glass.
const char* const kMap[] = {
    "##############################################################",
    "#..............................#.............................#",
    "#..............................#.............................#",
    "#............................................................#",
    "#............................................................#",
    "#............................................................#",
    "#..............................#.............................#",
    "#..............................#.............................#",
    "#..............................W.............................#",
    "#..............................W.............................#",
    "#..............................W.............................#",
    "#..............................W.............................#",
    "#.........#####................W.............................#",
    "#.........#####................#.............................#",
    "#.........#####................#.............................#",
    "#.........#####................D.............................#",
    "#.........#####................#.............................#",
    "#.........#####................#.............................#",
    "#..............................#.............................#",
    "#..............................#.............................#",
    "#..............................#.......######WWWW########....#",
    "#..............................#.............................#",
    "#.................GGGGG........#.............................#",
    "#..............................#.............................#",
    "#..............................#.............................#",
    "#............................................................#",
    "#............................................................#",
    "#............................................................#",
    "#..............................#.............................#",
    "#..............................#.............................#",
    "##############################################################",
};

struct EnemyType {
    Script script;
    const gml::GMLVarHandle* sprite;
};

// Four armed types, three melee ones and the dog; their walking sprites (none of them an unarmed one).
const EnemyType kTypes[] = {
    {gml::scr_enemy_ai_parent, &gml::spr_111}, {gml::scr_enemy_ai_30, &gml::spr_110},
    {gml::scr_enemy_ai_28, &gml::spr_112},     {gml::scr_enemy_ai_159, &gml::spr_111},
    {gml::scr_enemy_ai_37, &gml::spr_60},      {gml::scr_enemy_ai_162, &gml::spr_60},
    {gml::scr_enemy_ai_40, &gml::spr_60},      {gml::scr_dog_ai, &gml::spr_43},
};
constexpr int32_t kStates[] = {0, 1, 3};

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

// Every sprite of the game a box of kBodySide; after them one block sprite of kBlockSide and the player's.
int32_t BlockSprite() { return HighestSpriteIndex() + 1; }
int32_t PlayerSprite() { return HighestSpriteIndex() + 2; }

std::vector<int32_t> SpriteSides()
{
    std::vector<int32_t> sides(size_t(PlayerSprite()) + 1, kBodySide);
    sides[size_t(BlockSprite())] = kBlockSide;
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

struct Enemy {
    gml::GMLObjectInstance* instance;
    const EnemyType* type;
    int32_t state;
    double x, y, direction;
};

struct World : CollisionBenchWorld {
    Quiet quiet;
    gml::GMLObjectInstance* player = nullptr;
    std::vector<Enemy> enemies;
    std::vector<RecordedCall> calls; // the frame's
    int32_t frame = 0;

    World()
        : CollisionBenchWorld({ObjectOf(obj_player_parent, -1),
                               ObjectOf(obj_player, PlayerSprite(), obj_player_parent),
                               ObjectOf(obj_enemy_parent, PlayerSprite()), ObjectOf(obj_wall, -1),
                               ObjectOf(obj_wall_3, BlockSprite(), obj_wall, 1),
                               ObjectOf(obj_door_parent, BlockSprite(), -1, 1), ObjectOf(obj_window_55, BlockSprite()),
                               ObjectOf(obj_glass_39, BlockSprite())},
                              SpriteSides(), kRoomWidth)
    {
        Quelm::PTTYCallback* loud = Quelm::setTTYCallback(&quiet);
        gml::BindObjectConstants();
        gml::BindSpriteConstants();
        Quelm::setTTYCallback(loud);
        gml::InstallGameScriptHooks();
        gml::room_width = kRoomWidth;
        gml::room_height = kRoomHeight;
        collisions->ResizeGrid(kRoomWidth, kRoomHeight, 64.0, 64.0);
        gml::Global(gml::kGlobal_mask_number) = 0;

        std::vector<std::pair<int32_t, int32_t>> open;
        for (int32_t row = 0; row < int32_t(std::size(kMap)); ++row) {
            for (int32_t column = 0; kMap[row][column]; ++column) {
                const char cell = kMap[row][column];
                const int32_t object = cell == '#'   ? obj_wall_3
                                       : cell == 'W' ? obj_window_55
                                       : cell == 'D' ? obj_door_parent
                                       : cell == 'G' ? obj_glass_39
                                                     : -1;
                if (object < 0) {
                    open.emplace_back(column, row);
                    continue;
                }
                gml::GMLObjectInstance* block = Make(object, column * kCell, row * kCell);
                if (object == obj_window_55 && !s_window)
                    s_window = block;
                if (object == obj_door_parent)
                    gml::Var(block, gml::kSlot_solid) = 1;
            }
        }
        gml::solid_group_disable(gml::GMLVarHandle());
        player = Make(obj_player, 0, 0);
        collisions->UpdateGrid();
        gml::scr_build_motion_grid(nullptr, nullptr);

        std::mt19937 random(106);
        std::shuffle(open.begin(), open.end(), random);
        std::uniform_real_distribution<double> turn(0.0, 36.0);
        for (int32_t i = 0; i < kEnemies; ++i) {
            const double x = open[size_t(i)].first * kCell + 2, y = open[size_t(i)].second * kCell + 2;
            Enemy enemy{Make(obj_enemy_parent, x, y), &kTypes[size_t(i) % std::size(kTypes)],
                        kStates[(size_t(i) / std::size(kTypes)) % std::size(kStates)], x, y,
                        std::floor(turn(random)) * 10};
            gml::path_add(gml::Var(enemy.instance, gml::kSlot_path));
            enemies.push_back(enemy);
        }
        collisions->UpdateGrid();

        calls.reserve(4096);
    }

    gml::GMLObjectInstance* Make(int32_t object, double x, double y)
    {
        gml::GMLObjectInstance* instance = gml::GetGMLObject(object)->CreateInstance(-1);
        instance->GetRecord()->SetPosition(x, y);
        return instance;
    }

    // The episode's start: every enemy at its place with its start values, its look, search and blow timers
    // spread over their cycles; the random source at its start.
    void Arrange()
    {
        gml::g_random = gml::GMLRandom();
        gml::solid_group_disable(gml::GMLVarHandle());
        for (size_t i = 0; i < enemies.size(); ++i) {
            const Enemy& enemy = enemies[i];
            gml::GMLObjectInstance* self = enemy.instance;
            const int32_t shift = int32_t(i) * 7;
            gml::path_end(gml::GMLVarHandle(self));
            self->GetRecord()->SetPosition(enemy.x, enemy.y);
            gml::Var(self, gml::kSlot_sprite_index) = *enemy.type->sprite;
            gml::Var(self, gml::kSlot_image_index) = 0;
            gml::Var(self, gml::kSlot_image_speed) = 0;
            gml::Var(self, gml::kSlot_image_xscale) = 1;
            gml::Var(self, gml::kSlot_image_yscale) = 1;
            gml::Var(self, gml::kSlot_direction) = enemy.direction;
            gml::Var(self, gml::kSlot_speed) = 1;
            gml::Var(self, gml::kSlot_home_direction) = enemy.direction;
            gml::Var(self, gml::kSlot_wander_direction) = enemy.direction;
            gml::Var(self, gml::kSlot_copy_x) = enemy.x;
            gml::Var(self, gml::kSlot_copy_y) = enemy.y;
            gml::Var(self, gml::kSlot_ai_state) = enemy.state;
            gml::Var(self, gml::kSlot_alert_timer) = shift % (enemy.state == 3 ? kSearchCycle : kLookCycle);
            gml::Var(self, gml::kSlot_reaction_timer) = enemy.state == 1 ? 10 : -1;
            gml::Var(self, gml::kSlot_delay_timer) = shift % kBlowCycle;
            gml::Var(self, gml::kSlot_in_sight) = 1;
            gml::Var(self, gml::kSlot_player_distance) = 220;
            gml::Var(self, gml::kSlot_enemy_flag_190) = 0;
            gml::Var(self, gml::kSlot_enemy_flag_179) = 0;
            gml::Var(self, gml::kSlot_enemy_array_126) = i % 2 ? 1 : -1;
            gml::Var(self, gml::kSlot_active) = 0;
            gml::Var(self, gml::kSlot_ammo) = 0;
        }
        collisions->UpdateGrid();
    }

    // What the host does between two steps: the player to the frame's point of its ellipse; each enemy along its
    // path or by its speed where that place is free (it stops otherwise: no collision events here).
    void Move(int32_t f)
    {
        const double t = 2 * std::numbers::pi * f / kFrames;
        gml::Var(player, gml::kSlot_x) = 500 + 400 * std::cos(t);
        gml::Var(player, gml::kSlot_y) = 250 + 180 * std::sin(t);
        for (const Enemy& enemy : enemies) {
            gml::GMLObjectInstance* self = enemy.instance;
            gml::InstanceRecord* record = self->GetRecord();
            const bool onPath = gml::Var(self, gml::kSlot_path_index).ToPath() != nullptr;
            record->Step();
            const double speed = gml::Var(self, gml::kSlot_speed).ToReal();
            if (onPath || speed == 0)
                continue;
            const double x = record->x + gml::Var(self, gml::kSlot_hspeed).ToReal();
            const double y = record->y + gml::Var(self, gml::kSlot_vspeed).ToReal();
            const gml::GMLVarHandle me(self);
            if (gml::place_free(me, me, x, y))
                record->SetPosition(x, y);
            else
                gml::Var(self, gml::kSlot_speed) = 0;
        }
        collisions->UpdateGrid();
    }

    void Step()
    {
        for (const Enemy& enemy : enemies)
            enemy.type->script(enemy.instance, enemy.instance);
    }

    struct Replayed {
        int32_t writes = 0;     // scales put back before a call, window-group switches before a place test
        int32_t mismatches = 0; // answers other than the step's
    };

    // The frame's calls as recorded.
    Replayed Replay()
    {
        Replayed replayed;
        for (const RecordedCall& call : calls) {
            int32_t answer = -1;
            if (call.selfInstance) {
                gml::GMLVarHandle& xscale = gml::Var(call.selfInstance, gml::kSlot_image_xscale);
                gml::GMLVarHandle& yscale = gml::Var(call.selfInstance, gml::kSlot_image_yscale);
                if (xscale.ToReal() != call.xscale || yscale.ToReal() != call.yscale) {
                    xscale = call.xscale;
                    yscale = call.yscale;
                    ++replayed.writes;
                }
            }
            switch (call.kind) {
            case CallKind::Sight:
            case CallKind::SteppedSight: {
                gml::GMLVarHandle result;
                if (call.kind == CallKind::Sight)
                    gml::check_line_of_sight(result, call.selfInstance, call.otherInstance, call.tx, call.ty,
                                             call.step);
                else
                    gml::check_line_of_sight_stepped(result, call.selfInstance, call.otherInstance, call.tx,
                                                     call.ty, call.step);
                answer = result.ToInt();
                break;
            }
            case CallKind::GridPath:
                answer = gml::mp_grid_path(call.grid, call.path, call.a, call.b, call.c, call.d) ? 1 : 0;
                break;
            case CallKind::PlaceFree: {
                if ((gml::Var(s_window, gml::kSlot_solid).ToInt() != 0) != call.windowsSolid) {
                    if (call.windowsSolid)
                        gml::solid_group_enable(gml::GMLVarHandle());
                    else
                        gml::solid_group_disable(gml::GMLVarHandle());
                    ++replayed.writes;
                }
                answer = gml::place_free(gml::GMLVarHandle(call.selfInstance), gml::GMLVarHandle(call.otherInstance),
                                         call.a, call.b)
                             ? 1
                             : 0;
                break;
            }
            }
            replayed.mismatches += answer != call.answer ? 1 : 0;
        }
        return replayed;
    }
};

World& GetWorld()
{
    static World* s_world = new World();
    return *s_world;
}

void BM_EnemyStateStep(benchmark::State& state)
{
    World& world = GetWorld();
    using Clock = std::chrono::steady_clock;
    double stepSeconds = 0, callSeconds = 0;
    int64_t sights = 0, paths = 0, places = 0, writes = 0, mismatches = 0;
    int64_t inState[4] = {0, 0, 0, 0};
    for (auto _ : state) {
        const int32_t f = world.frame;
        world.frame = (world.frame + 1) % kFrames;
        if (f == 0)
            world.Arrange();
        world.Move(f);
        for (const Enemy& enemy : world.enemies)
            ++inState[std::clamp(gml::Var(enemy.instance, gml::kSlot_ai_state).ToInt(), 0, 3)];

        world.calls.clear();
        s_recording = &world.calls;
        const Clock::time_point stepStart = Clock::now();
        world.Step();
        const double step = std::chrono::duration<double>(Clock::now() - stepStart).count();
        s_recording = nullptr;

        const Clock::time_point callStart = Clock::now();
        const World::Replayed replayed = world.Replay();
        callSeconds += std::chrono::duration<double>(Clock::now() - callStart).count();
        writes += replayed.writes;
        mismatches += replayed.mismatches;
        // What the replay changed beyond the step's own results: the scales and the window group. An enemy the
        // step moved would have been tested from another place.
        for (const RecordedCall& call : world.calls) {
            if (call.selfInstance && (gml::Var(call.selfInstance, gml::kSlot_x).ToReal() != call.selfX ||
                                      gml::Var(call.selfInstance, gml::kSlot_y).ToReal() != call.selfY))
                ++mismatches;
            sights += call.kind == CallKind::Sight || call.kind == CallKind::SteppedSight ? 1 : 0;
            paths += call.kind == CallKind::GridPath ? 1 : 0;
            places += call.kind == CallKind::PlaceFree ? 1 : 0;
            if (call.selfInstance) {
                gml::Var(call.selfInstance, gml::kSlot_image_xscale) = 1;
                gml::Var(call.selfInstance, gml::kSlot_image_yscale) = 1;
            }
        }
        gml::solid_group_disable(gml::GMLVarHandle());

        stepSeconds += step;
        state.SetIterationTime(step);
    }
    const double frames = double(state.iterations());
    state.counters["step_over_calls"] = stepSeconds / callSeconds;
    state.counters["frame_share"] = stepSeconds / frames / kFrameSeconds;
    state.counters["calls_us"] = callSeconds / frames * 1e6;
    state.counters["sight_tests"] = double(sights) / frames;
    state.counters["grid_paths"] = double(paths) / frames;
    state.counters["place_tests"] = double(places) / frames;
    state.counters["replay_writes"] = double(writes) / frames;
    state.counters["replay_mismatches"] = double(mismatches);
    const char* const names[] = {"in_state_0", "in_state_1", "in_state_2", "in_state_3"};
    for (int32_t s = 0; s < 4; ++s)
        state.counters[names[s]] = double(inState[s]) / frames;
    state.SetItemsProcessed(state.iterations() * kEnemies);
}
BENCHMARK(BM_EnemyStateStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
