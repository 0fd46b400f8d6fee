/*
 * Covers enemies that get their behaviour partly from shared or parent handlers, in two ways. The
 * scenario runs a knocked down body through whole world frames until a standing enemy replaces it,
 * so step, animation and animation end have to work together. The lookup test runs no world: it
 * asks the event tables which handler answers an object's event and compares the function
 * pointers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/bosses/SharedStepKnockedDownGetUp.h"
#include "game/objects/effects/SharedDrawWithSmallShadow.h"
#include "game/objects/enemies/Enemy159.h"
#include "game/objects/enemies/Enemy649.h"
#include "game/objects/enemies/Enemy826.h"
#include "game/objects/enemies/EnemyDrawFamily.h"
#include "game/objects/enemies/EnemyParent.h"
#include "game/objects/enemies/Gore62.h"
#include "game/objects/enemies/KnockedDownEnemy.h"
#include "game/tables/EventTables.h"
#include "tests/game/objects/enemies/EnemyWorld.h"

namespace {

using namespace enemytest;

// Adds nothing to EnemyWorld; it gives the scenario its own suite name.
class EnemyFamilyScenario : public EnemyWorld {};

// A body knocked down with little lying time left rests, plays its getting-up frames through the world's
// animation and stands up as an unarmed enemy where it lay.
TEST_F(EnemyFamilyScenario, AKnockedDownBodyGetsUpThroughTheFrames)
{
    BuildRoom({"P.......", "........", "........"});
    // Scripted before Create, because the body's create takes a random value.
    ScriptRandom({0});
    gml::GMLObjectInstance* body = Create(obj_enemy_knocked_down, 72, 24)->instance;
    // A reference, so the assignment below writes into the instance's slot. It comes after the
    // create and so replaces the lying time set there, which keeps the test short.
    gml::GMLVarHandle& lying = Slot(body, gml::kSlot_delay_timer);
    lying = 2;
    Frames(3);
    EXPECT_EQ(Real(body, gml::kSlot_image_speed), 0.35) << "two steps of lying, then up";
    // Scripted ahead of the loop because the enemy is created inside one of its frames, when the
    // body's animation ends.
    ScriptRandom(DrawList().Zeros(6)); // the standing enemy's create
    // The loop ends as soon as the body is gone. The limit of 200 frames keeps a body that never
    // gets up from hanging the test; the assertion after the loop then reports it.
    for (int32_t frame = 0; frame < 200 && Count(obj_enemy_knocked_down) > 0; ++frame)
        Frame();
    ASSERT_EQ(Count(obj_enemy_knocked_down), 0u);
    gml::GMLObjectInstance* enemy = First(obj_enemy_parent);
    // Stops here if no enemy was made, since the checks below read its slots.
    ASSERT_NE(enemy, nullptr);
    EXPECT_TRUE(Slot(enemy, gml::kSlot_sprite_index) == gml::spr_34);
    // The x at which the body was created: the new enemy takes over its place.
    EXPECT_EQ(Real(enemy, gml::kSlot_copy_x), 72.0);
    EXPECT_EQ(Real(enemy, gml::kSlot_wander_direction), -180.0);
}

// What the program's event tables answer for the objects built here and the members that take them.
TEST(EnemyFamilyLookup, TheTablesNameTheHandlers)
{
    // One question to the tables and the answer expected. A null handler means that the lookup
    // must find nothing, which matters as much as a match: it shows that the object does not fall
    // back to the enemy parent's handler.
    struct Row {
        int32_t object;
        int32_t kind;
        // Its meaning depends on the kind: the alarm number for an alarm, the index of the other
        // object for a collision, and for the Other kind 4 is the room start and 7 the animation
        // end.
        int32_t subevent;
        gml::GMLEventHandler handler;
    };
    constexpr int32_t kAlarm = gml::eGMLEvent_Alarm, kOther = gml::eGMLEvent_Other, kDraw = gml::eGMLEvent_Draw;
    constexpr int32_t kCreate = gml::eGMLEvent_Create, kStep = gml::eGMLEvent_Step;
    constexpr int32_t kHit = gml::eGMLEvent_Collision;
    // The rows mix handlers of an object's own with shared ones. Object 159, for example, has its
    // own create and step, but answers alarm 0, the room start and a bullet hit with the enemy
    // parent's handlers. Object 649 takes its hits itself and has no alarm 0. Both knocked down
    // objects share one draw handler but differ in create, step and animation end.
    const Row rows[] = {
        {obj_enemy_parent, kAlarm, 0, &gml::obj_enemy_parent_alarm0},
        {obj_enemy_parent, kOther, 4, &gml::obj_enemy_parent_room_start},
        {obj_enemy_parent, kOther, 7, &gml::shared_enemy_idle_to_walk},
        {obj_enemy_parent, kDraw, 0, &gml::obj_enemy_parent_draw},
        {obj_enemy_166, kDraw, 0, &gml::obj_enemy_parent_draw},
        {obj_enemy_166, kAlarm, 0, &gml::obj_enemy_parent_alarm0},
        {obj_enemy_knocked_down, kCreate, 0, &gml::obj_enemy_knocked_down_create},
        {obj_enemy_knocked_down, kStep, 0, &gml::obj_enemy_knocked_down_step},
        {obj_enemy_knocked_down, kDraw, 0, &gml::shared_draw_knocked_down},
        {obj_enemy_knocked_down, kOther, 7, &gml::obj_enemy_knocked_down_animation_end},
        {obj_enemy_knocked_down, kAlarm, 0, nullptr},
        {obj_gore_62, kCreate, 0, &gml::obj_gore_62_create},
        {obj_gore_62, kStep, 0, &gml::obj_gore_62_step},
        {obj_gore_62, kDraw, 0, &gml::shared_draw_with_small_shadow},
        {kObjEnemy159, kCreate, 0, &gml::obj_enemy_159_create},
        {kObjEnemy159, kStep, 0, &gml::obj_enemy_159_step},
        {kObjEnemy159, kDraw, 0, &gml::shared_enemy_draw_direction},
        {kObjEnemy159, kAlarm, 0, &gml::obj_enemy_parent_alarm0},
        {kObjEnemy159, kOther, 4, &gml::obj_enemy_parent_room_start},
        {kObjEnemy159, kOther, 7, &gml::shared_enemy_idle_to_walk},
        {kObjEnemy159, kHit, obj_player_bullet, &gml::obj_enemy_parent_collision_obj_player_bullet},
        {obj_enemy_826, kCreate, 0, &gml::obj_enemy_826_create},
        {obj_enemy_826, kStep, 0, &gml::obj_enemy_826_step},
        {obj_enemy_826, kDraw, 0, &gml::shared_draw_with_small_shadow},
        {obj_enemy_826, kHit, obj_player_bullet, &gml::obj_enemy_parent_collision_obj_player_bullet},
        {obj_enemy_826, kOther, 7, &gml::shared_enemy_idle_to_walk},
        {obj_enemy_649, kCreate, 0, &gml::obj_enemy_649_create},
        {obj_enemy_649, kStep, 0, &gml::obj_enemy_649_step},
        {obj_enemy_649, kDraw, 0, &gml::obj_enemy_649_draw},
        {obj_enemy_649, kHit, obj_player_bullet, &gml::obj_enemy_649_collision_obj_player_bullet},
        {obj_enemy_649, kOther, 7, &gml::obj_enemy_649_animation_end},
        {obj_enemy_649, kAlarm, 0, nullptr},
        {obj_enemy_649_knocked_down, kCreate, 0, &gml::obj_enemy_649_knocked_down_create},
        {obj_enemy_649_knocked_down, kStep, 0, &gml::shared_step_knocked_down_get_up},
        {obj_enemy_649_knocked_down, kDraw, 0, &gml::shared_draw_knocked_down},
        {obj_enemy_649_knocked_down, kOther, 7, &gml::obj_enemy_649_knocked_down_animation_end},
    };
    for (const Row& row : rows)
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, row.kind, row.subevent), row.handler)
            << "object " << row.object << " kind " << row.kind << " " << row.subevent;
}

} // namespace
