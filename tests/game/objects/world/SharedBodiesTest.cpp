/*
 * Checks the event bodies that many game objects share, first as data and then by running them.
 * The data tests hold the user lists and the event tables against written-out expectations and
 * need no room. The behaviour tests build a small room, make an instance, run a body directly or
 * through the frame loop, then read back draws, recorded calls, instance counts or slots. Setup
 * order matters there: handlers, stubs and the global floor surface have to be in place before the
 * frame that uses them, and a test that creates the surface also frees it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/objects/effects/SharedDrawWithSmallShadow.h"
#include "game/objects/effects/ShortEffects.h"
#include "game/objects/world/GlassPanel.h"
#include "game/objects/world/ProjectileImpacts.h"
#include "game/objects/world/Projectiles.h"
#include "game/objects/world/SharedEventBodies.h"
#include "game/objects/world/Triggers.h"
#include "game/tables/EventTables.h"
#include "game/tables/InstanceCreationCode.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "tests/game/objects/world/WorldPiecesWorld.h"

namespace {

using namespace worldtest;

// The user lists as the game's event tables give them: the counts of each body's users.
TEST(SharedBodyUsers, EachListHoldsTheGamesCountOfDistinctObjects)
{
    struct Count {
        const char* body;
        int32_t kind, subevent;
        size_t users;
    };
    // The order is part of the expectation, since entry i is compared with list i. A body that
    // serves two events has one entry per event: shared_create_stop_animation appears with 180
    // users for Create and again with 10 for Other 7.
    const Count counts[] = {
        {"shared_draw_self", gml::eGMLEvent_Draw, 0, 308},
        {"shared_create_stop_animation", gml::eGMLEvent_Create, 0, 180},
        {"shared_create_stop_animation", gml::eGMLEvent_Other, 7, 10},
        {"shared_create_slow_animation", gml::eGMLEvent_Create, 0, 7},
        {"shared_create_slow_animation", gml::eGMLEvent_Alarm, 0, 2},
        {"shared_draw_with_shadow", gml::eGMLEvent_Draw, 0, 27},
        {"shared_step_bake_into_floor", gml::eGMLEvent_Step, 0, 31},
        {"shared_step_bake_into_floor_with_shadow", gml::eGMLEvent_Step, 0, 9},
        {"shared_step_skip_bake", gml::eGMLEvent_Step, 0, 5},
    };
    const auto lists = gml::SharedBodyUserLists();
    // Fatal on purpose: the loop below runs to lists.size() and indexes counts with the same i, so
    // a longer list would read past the end of the array.
    ASSERT_EQ(lists.size(), std::size(counts));
    for (size_t i = 0; i < lists.size(); ++i) {
        // Wrapping in std::string makes this a comparison of characters; two plain char pointers
        // would be compared by address.
        EXPECT_EQ(std::string(lists[i].body), counts[i].body);
        EXPECT_EQ(lists[i].kind, counts[i].kind) << counts[i].body;
        EXPECT_EQ(lists[i].subevent, counts[i].subevent) << counts[i].body;
        EXPECT_EQ(lists[i].objects.size(), counts[i].users) << counts[i].body;
        // A set drops repeats, so a repeated object makes it smaller than the list. With 308
        // entries and one id listed twice, the count check above still passes but the set holds
        // 307.
        const std::set<int16_t> distinct(lists[i].objects.begin(), lists[i].objects.end());
        EXPECT_EQ(distinct.size(), lists[i].objects.size()) << counts[i].body << " lists an object twice";
    }
}

// Wherever the program's tables hold an entry for a user's event, it is the body (rows land with their objects).
TEST(SharedBodyUsers, TheTablesNameTheBodyForEveryLandedUser)
{
    // Counts the lookups that found a handler, so the loop cannot pass merely by skipping every
    // user.
    int32_t landed = 0;
    for (const gml::SharedBodyUsers& list : gml::SharedBodyUserLists()) {
        for (int16_t object : list.objects) {
            const gml::GMLEventHandler found = gml::LookUpEvent(gml::g_eventTables, object, list.kind, list.subevent);
            // A null result means the tables have no entry for this object and event, which is
            // allowed here; only an entry naming a different handler fails.
            if (!found)
                continue;
            ++landed;
            EXPECT_EQ(found, list.handler) << list.body << " of object " << object;
        }
    }
    // With empty tables every lookup would be skipped and no comparison made; this line turns that
    // case into a failure.
    EXPECT_GT(landed, 0);
}

// The rows of the projectiles, impacts, triggers, glass, panel, obstacles, broken windows and short effects.
TEST(WorldPiecesLookup, TheTablesNameTheHandlers)
{
    // For collision rows subevent is the object index of the other party, such as obj_wall. A null
    // handler is an expectation too: the lookup has to find nothing for that object and event.
    struct Row {
        int32_t object, kind, subevent;
        gml::GMLEventHandler handler;
    };
    constexpr int32_t kCreate = gml::eGMLEvent_Create, kStep = gml::eGMLEvent_Step, kDraw = gml::eGMLEvent_Draw;
    constexpr int32_t kHit = gml::eGMLEvent_Collision, kOther = gml::eGMLEvent_Other;
    // Several rows pin one handler to different objects, as with obj_glass_39_end_step for both 39
    // and 38. The null rows show that the lookup answers for the exact key asked: obj_enemy_bullet
    // has an entry against obj_door_parent, yet asking for obj_door_173 must give null.
    const Row rows[] = {
        {obj_player_bullet, kCreate, 0, &gml::obj_player_bullet_create},
        {obj_player_bullet, kStep, 0, &gml::shared_step_bullet_flicker},
        {obj_player_bullet, kOther, 0, &gml::shared_destroy_self},
        {obj_player_bullet, kHit, obj_wall, &gml::obj_player_bullet_collision_obj_wall},
        {obj_player_bullet, kHit, obj_window_parent, &gml::obj_player_bullet_collision_obj_window_parent},
        {obj_player_bullet, kHit, obj_door_parent, &gml::obj_player_bullet_collision_obj_door_parent},
        {obj_player_bullet, kHit, obj_door_31, &gml::obj_player_bullet_collision_obj_door_31},
        {obj_player_bullet, kHit, obj_door_173, &gml::obj_player_bullet_collision_obj_door_173},
        {obj_player_bullet, kHit, obj_door_420, &gml::obj_player_bullet_collision_obj_door_420},
        {obj_player_bullet, kHit, obj_target_191, &gml::shared_bullet_collision_obj_target_191},
        {obj_enemy_bullet, kCreate, 0, &gml::obj_enemy_bullet_create},
        {obj_enemy_bullet, kStep, 0, &gml::shared_step_bullet_flicker},
        {obj_enemy_bullet, kOther, 0, &gml::shared_destroy_self},
        {obj_enemy_bullet, kHit, obj_wall, &gml::obj_enemy_bullet_collision_obj_wall},
        {obj_enemy_bullet, kHit, obj_window_parent, &gml::obj_enemy_bullet_collision_obj_window_parent},
        {obj_enemy_bullet, kHit, obj_door_parent, &gml::obj_enemy_bullet_collision_obj_door_parent},
        {obj_enemy_bullet, kHit, obj_door_31, &gml::obj_enemy_bullet_collision_obj_door_31},
        {obj_enemy_bullet, kHit, obj_door_173, nullptr}, // the host takes the door parent's
        {obj_enemy_bullet, kHit, obj_target_191, &gml::shared_bullet_collision_obj_target_191},
        {obj_player_projectile_848, kCreate, 0, &gml::obj_player_projectile_848_create},
        {obj_player_projectile_848, kStep, 0, &gml::obj_player_projectile_848_step},
        {obj_player_projectile_848, kHit, obj_wall, &gml::obj_player_projectile_848_collision_obj_wall},
        {obj_player_projectile_848, kHit, obj_window_parent, &gml::obj_player_projectile_848_collision_obj_wall},
        {obj_player_projectile_848, kHit, obj_enemy_parent,
         &gml::obj_player_projectile_848_collision_obj_enemy_parent},
        {obj_player_projectile_848, kOther, 0, nullptr},
        {obj_trigger_199, kStep, 0, &gml::obj_trigger_199_step},
        {obj_trigger_200, kStep, 0, &gml::obj_trigger_200_step},
        {obj_glass_39, kStep, 2, &gml::obj_glass_39_end_step},
        {obj_glass_38, kStep, 2, &gml::obj_glass_39_end_step},
        {obj_glass_39, kDraw, 0, &gml::shared_draw_with_shadow},
        {obj_glass_38, kDraw, 0, nullptr}, // 39's child declares no draw: the host's default drawing
        {obj_gore_13, kOther, 7, &gml::shared_destroy_self},
        {obj_effect_17, kOther, 7, &gml::shared_destroy_self},
        {obj_gore_32, kOther, 7, &gml::shared_destroy_self},
        {obj_effect_397, kOther, 7, &gml::shared_destroy_self},
        {obj_npc_751, kOther, 5, &gml::shared_destroy_self},
        {obj_npc_825, kOther, 5, &gml::shared_destroy_self},
        {obj_spawner_179, kCreate, 0, &gml::shared_create_slow_animation},
        {obj_spawner_179, kStep, 0, &gml::obj_spawner_179_step},
        {obj_spawned_180, kCreate, 0, &gml::obj_spawned_180_create},
        {obj_spawned_181, kCreate, 0, &gml::obj_spawned_181_create},
        {obj_spawned_181, kStep, 0, &gml::obj_spawned_180_step},
        {obj_obstacle_10, kCreate, 0, &gml::obj_obstacle_10_create},
        {obj_obstacle_11, kCreate, 0, &gml::obj_obstacle_11_create},
        {obj_obstacle_11, kDraw, 0, &gml::shared_draw_self},
        {obj_window_broken_56, kCreate, 0, &gml::obj_window_broken_56_create},
        {obj_window_broken_58, kCreate, 0, &gml::obj_window_broken_56_create},
        {obj_target_191, kCreate, 0, &gml::shared_create_stop_animation},
        {obj_target_191, kDraw, 0, &gml::shared_draw_self},
        {obj_effect_17, kCreate, 0, &gml::obj_effect_17_create},
        {obj_effect_17, kStep, 0, &gml::obj_effect_17_step},
        {obj_effect_18, kDraw, 0, &gml::obj_effect_17_draw},
        {obj_effect_18, kStep, 0, &gml::obj_effect_18_step},
        {obj_effect_35, kHit, obj_wall, &gml::obj_effect_35_collision_obj_wall},
        {obj_effect_569, kHit, obj_wall, &gml::obj_effect_35_collision_obj_wall},
        {obj_effect_569, kStep, 0, &gml::obj_effect_35_step},
        {obj_effect_569, kDraw, 0, &gml::shared_draw_with_small_shadow},
        {obj_effect_36, kCreate, 0, &gml::obj_effect_36_create},
        {obj_effect_36, kStep, 0, nullptr},
        {obj_effect_216, kStep, 0, &gml::obj_effect_216_step},
        {obj_glass_shard, kDraw, 0, &gml::obj_glass_shard_draw},
        {obj_gore_189, kCreate, 0, &gml::obj_gore_189_create},
        {obj_gore_189, kStep, 0, &gml::obj_glass_shard_step},
        {obj_effect_396, kStep, 0, &gml::obj_effect_396_step},
        {obj_effect_397, kCreate, 0, &gml::obj_effect_397_create},
        {obj_effect_398, kDraw, 0, &gml::obj_effect_398_draw},
        {obj_decal_78, kDraw, 0, &gml::obj_decal_78_draw},
        {obj_decal_85, kDraw, 0, &gml::obj_decal_85_draw},
    };
    // The expectation is non-fatal, so one run reports every wrong row. A handler is a bare
    // function pointer, hence the message spells out the object, kind and subevent.
    for (const Row& row : rows)
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, row.kind, row.subevent), row.handler)
            << "object " << row.object << " kind " << row.kind << " " << row.subevent;
}

// Adds nothing to the world fixture; it gives these tests their own suite name and a common base
// with the parameterized fixture below.
class SharedEventBodies : public WorldPiecesWorld {};

// One run of ShadowedDraw: the body to call and the two slot values that vary between cases.
struct DrawCase {
    const char* name;
    gml::GMLEventHandler body;
    // Stays in the range from 1 up to but not including 2, because the test expects subimage 1 in
    // every case. 1.7 and 1.99 tell truncation from rounding, which would give 2.
    double frame;
    // Expected on the sprite only. At 0 the body still has to issue both draws, with the shadow at
    // its fixed 0.5.
    double alpha;
};

class ShadowedDraw : public SharedEventBodies, public testing::WithParamInterface<DrawCase> {};

// The shadow first, black at 0.5 at (x + 2, y + 3) whatever the instance's alpha, then the sprite in its blend
// and alpha; both at the frame the index truncates to, with the instance's scale and angle.
TEST_P(ShadowedDraw, ShadowAtTwoThreeThenTheSpriteAtTheTruncatedFrame)
{
    const DrawCase& c = GetParam();
    BuildRoom({"....", "...."});
    gml::GMLObjectInstance* piece = Make(obj_window_parent, 24, 8);
    Slot(piece, gml::kSlot_image_index) = c.frame;
    Slot(piece, gml::kSlot_image_alpha) = c.alpha;
    // Angle, scale and blend are set away from their usual defaults, so a body that ignored one of
    // these slots would show up in the checks below.
    Slot(piece, gml::kSlot_image_angle) = 90;
    Slot(piece, gml::kSlot_image_xscale) = 2;
    // Yellow has no blue, so a blue channel of 0 on the sprite separates this blend from untinted
    // white.
    Slot(piece, gml::kSlot_image_blend) = gml::c_yellow;
    SpriteItems log;
    // Called directly rather than through a frame, with the piece as both arguments, so the log
    // can be held to exactly two items.
    c.body(piece, piece);
    // Fatal, because the references below need both items to exist. Their order is the draw order:
    // the shadow at index 0 lies under the sprite at index 1.
    ASSERT_EQ(log.items.size(), 2u);
    const gml::GMLSpriteDraw& shadow = log.items[0];
    const gml::GMLSpriteDraw& sprite = log.items[1];
    EXPECT_EQ(shadow.spriteIndex, kBox);
    EXPECT_EQ(shadow.subimage, 1) << "the frame truncated";
    EXPECT_EQ(sprite.subimage, 1);
    // 24 + 2 = 26, and 8 + 3 = 11 on the next line. The offset is neither doubled by the x scale
    // of 2 nor turned by the 90 degree angle.
    EXPECT_FLOAT_EQ(shadow.x, 26);
    EXPECT_FLOAT_EQ(shadow.y, 11);
    EXPECT_FLOAT_EQ(shadow.alpha, 0.5);
    EXPECT_FLOAT_EQ(shadow.red + shadow.green + shadow.blue, 0);
    EXPECT_FLOAT_EQ(sprite.x, 24);
    EXPECT_FLOAT_EQ(sprite.y, 8);
    EXPECT_FLOAT_EQ(sprite.alpha, float(c.alpha));
    EXPECT_FLOAT_EQ(sprite.blue, 0) << "in its blend";
    for (const gml::GMLSpriteDraw& item : log.items) {
        EXPECT_FLOAT_EQ(item.rotation, 90);
        EXPECT_FLOAT_EQ(item.xscale, 2);
    }
}

// Both bodies run against the same expectations, so shared_draw_self must draw the shadow as well.
// GoogleTest needs the generated case names to be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ShadowedDraw,
                         testing::Values(DrawCase{"WithShadowFractionalFrame", &gml::shared_draw_with_shadow, 1.7, 1},
                                         DrawCase{"WithShadowAtAlphaZero", &gml::shared_draw_with_shadow, 1.2, 0},
                                         DrawCase{"DrawSelf", &gml::shared_draw_self, 1.99, 0.5},
                                         DrawCase{"DrawSelfAtAlphaZero", &gml::shared_draw_self, 1, 0}),
                         CaseName<DrawCase>);

// The bake bodies stamp the decal into the floor surface in its first step (flag 0, or 1 with the shadow); the
// skip body leaves it an instance for good.
TEST_F(SharedEventBodies, BakeBodiesStampInTheFirstStepAndSkipBakeStays)
{
    BuildRoom({"....", "...."});
    gml::GMLVarHandle& floor = gml::Global(gml::kGlobal_floor_surface);
    gml::surface_create(floor, 64, 32);
    struct Row {
        gml::GMLEventHandler body;
        // The single call expected in m_calls, or null when the body must make none and the
        // instance must stay.
        const char* stamp;
    };
    for (const Row& row : {Row{&gml::shared_step_bake_into_floor, "stamp floor 0 alpha 1"},
                           Row{&gml::shared_step_bake_into_floor_with_shadow, "stamp floor 1 alpha 1"},
                           Row{&gml::shared_step_skip_bake, nullptr}}) {
        // Installed before Make and Frame so the new decal's first step already runs this row's
        // body; each pass replaces the handler of the pass before.
        On(obj_floor_decal_242, gml::eGMLEvent_Step, 0, row.body);
        // Drops what earlier passes recorded, as the check below compares the whole vector and an
        // old stamp would fail it.
        m_calls.clear();
        Make(obj_floor_decal_242, 24, 8);
        Frame();
        EXPECT_EQ(Count(obj_floor_decal_242), row.stamp ? 0u : 1u);
        EXPECT_EQ(m_calls, row.stamp ? std::vector<std::string>{row.stamp} : std::vector<std::string>{});
        // Further frames confirm that the outcome is settled: a baked decal does not come back,
        // and a skipped one is not removed later.
        Frames(3);
        EXPECT_EQ(Count(obj_floor_decal_242), row.stamp ? 0u : 1u);
        // Clears any survivor so that the next row's count starts from zero.
        for (gml::InstanceRecord* left : InstancesOf(obj_floor_decal_242))
            gml::instance_destroy(left->instance);
    }
    gml::surface_free(floor.ToSurface());
}

// With the real stamp: the decal is drawn into the floor surface, gone after the flush, and the floor controller
// shows the surface again.
TEST_F(SharedEventBodies, ADecalBakedForRealIsGoneAndTheFloorRefreshes)
{
    BuildRoom({"....", "...."});
    gml::GMLVarHandle& floor = gml::Global(gml::kGlobal_floor_surface);
    gml::surface_create(floor, 64, 32);
    gml::GMLObjectInstance* controller = Make(obj_floor_surface_controller, 0, 0);
    // Zeroed first, so the 1 read after the frame can only have been set during it.
    Slot(controller, gml::kSlot_surface_refresh) = 0;
    On(obj_floor_decal_242, gml::eGMLEvent_Step, 0, &gml::shared_step_bake_into_floor_with_shadow);
    // Has to happen before the frame. With the stub gone the check rests on the effects, the
    // instance count and the controller's slot, and not on recorded calls.
    gml::GMLStubRegistry::Remove("scr_stamp_on_surface");
    Make(obj_floor_decal_242, 24, 8);
    Frame();
    EXPECT_EQ(Count(obj_floor_decal_242), 0u);
    EXPECT_EQ(Int(controller, gml::kSlot_surface_refresh), 1);
    gml::surface_free(floor.ToSurface());
}

// Calls neither body by name: Make is expected to run the Create events, which the table rows
// above give as shared_create_stop_animation for obj_target_191 and shared_create_slow_animation
// for obj_spawner_179.
TEST_F(SharedEventBodies, StopAnimationComparesEqualToZeroAndSlowAnimationIsAReal)
{
    BuildRoom({"...."});
    gml::GMLObjectInstance* still = Make(obj_target_191, 8, 8);
    // The built-in slot keeps its number as the runtime stores it; what counts is the comparison with 0.
    EXPECT_TRUE(Slot(still, gml::kSlot_image_speed) == 0);
    gml::GMLObjectInstance* slow = Make(obj_spawner_179, 24, 8);
    EXPECT_EQ(Slot(slow, gml::kSlot_image_speed).GetType(), gml::eGMLVarType_Real);
    // An exact comparison, so a speed narrowed to float on the way would fail: 0.2 as a float is
    // not equal to 0.2 as a double.
    EXPECT_EQ(Real(slow, gml::kSlot_image_speed), 0.2);
    // Shows that the comparison with 0 used for the stopped object can also come out false.
    EXPECT_FALSE(Slot(slow, gml::kSlot_image_speed) == 0);
}

} // namespace
