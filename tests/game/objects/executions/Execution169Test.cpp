/*
 * Checks the takedowns 169 and 679 side by side through their step and draw handlers: the blood
 * spray, the points paid at the end, the corpse with its spurt, the weapon handed over, the push
 * out of a wall, the drawing and bullet hits. TakedownRun plays all 42 steps, while the weapon,
 * wall and mirrored corpse tests jump to the end with RunEnd. Globals that a result depends on are
 * set before the step that reads them, and random draws are scripted just before the call that
 * takes them. Where the two objects differ, the case or the loop holds an expectation for both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/objects/executions/Execution169.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/runtime/values/GMLMath.h"
#include "tests/game/objects/executions/ExecutionWorld.h"
#include "tests/support/KitSoundLog.h"

namespace {

using namespace executiontest;
using gml::Global;

constexpr double kPi = 3.14159265358979;

class Takedown : public ExecutionWorld {
protected:
    // The mask globals are cleared before a takedown exists, so a test sets just the ones it
    // varies. The room is built here too, which means its layout has to come from Art and not from
    // the test's body.
    void SetUp() override
    {
        ExecutionWorld::SetUp();
        BuildExecutionRoom(Art());
        Global(gml::kGlobal_mask_number) = 0;
        Global(gml::kGlobal_mask_chosen) = 0;
    }
    // Virtual so that a derived fixture can bring its own walls. SetUp runs after construction, so
    // the override is the one called.
    virtual std::vector<std::string> Art() const { return std::vector<std::string>(12, std::string(16, '.')); }
    // Whatever is not 169 runs 679's handler; the same holds for Draw below.
    static void Step(gml::GMLObjectInstance* takedown, int32_t object)
    {
        if (object == obj_execution_169)
            gml::obj_execution_169_step(takedown, takedown);
        else
            gml::obj_execution_679_step(takedown, takedown);
    }
    static void Draw(gml::GMLObjectInstance* takedown, int32_t object)
    {
        if (object == obj_execution_169)
            gml::obj_execution_169_draw(takedown, takedown);
        else
            gml::obj_execution_679_draw(takedown, takedown);
    }
    // A takedown at (x, y) lying at the angle, as its creator leaves it.
    gml::GMLObjectInstance* MakeTakedown(int32_t object, double x, double y, double angle)
    {
        gml::InstanceRecord* record = Create(object, x, y);
        EXPECT_NE(record, nullptr);
        Slot(record->instance, gml::kSlot_image_angle) = angle;
        return record->instance;
    }
    // Straight to the end step: the last frame reached and the blood sprayed. The corpse's spurt draws its angle.
    void RunEnd(gml::GMLObjectInstance* takedown, int32_t object)
    {
        // body_state 1 keeps the step from spraying, which would take 16 draws where one is
        // scripted. The frame is set just short of the end, so the single Step call finishes the
        // takedown.
        Slot(takedown, gml::kSlot_image_index) = 10.25;
        Slot(takedown, gml::kSlot_body_state) = 1;
        ScriptRandom({0});
        Step(takedown, object);
    }
};

// What differs between the two in a full run. sprayStep counts step calls from 1; the end comes in
// step 42 for both, so 169 plays 25 more steps between spray and end and 679 plays 5.
struct TakedownCase {
    const char* name;
    int32_t object;
    int32_t sprayStep;
    int32_t corpse;
    double corpseSpeed;
};

class TakedownRun : public Takedown, public testing::WithParamInterface<TakedownCase> {};

// Lying at 90 degrees (up) at (40, 40): the blood 8 px up, the pool 7 px up, the spurt 19 px from the corpse.
TEST_P(TakedownRun, SpraysAtItsFrameAndPaysTheKillInStep42)
{
    const TakedownCase& c = GetParam();
    Global(gml::kGlobal_screen_shake) = 0;
    // Creation alone already shakes the screen and plays sound 15. Both are checked before the
    // first step so that they are not taken for effects of the spray.
    gml::GMLObjectInstance* takedown = MakeTakedown(c.object, 40, 40, 90);
    EXPECT_EQ(Global(gml::kGlobal_screen_shake).ToReal(), 4.0);
    EXPECT_EQ(SoundLog().Take(), std::vector<std::string>{"sound play 15 snd_15 gain 1"});
    // With image_speed 0 the frame does not advance by itself, so the number of step calls decides
    // when the spray and the end come.
    EXPECT_EQ(Real(takedown, gml::kSlot_image_speed), 0.0);
    EXPECT_EQ(Real(takedown, gml::kSlot_execution_points), 400.0);
    EXPECT_EQ(Real(takedown, gml::kSlot_enemy_amount_259), 200.0);

    for (int32_t step = 1; step < c.sprayStep; ++step)
        Step(takedown, c.object);
    EXPECT_EQ(Real(takedown, gml::kSlot_body_state), 0.0);
    EXPECT_EQ(Count(obj_gore_13), 0u);
    std::vector<int32_t> draws;
    // Sixteen draws for eight drops, angle then speed for one drop after the other. The scripted
    // 0.5 is added to a base speed of 2.
    for (int32_t i = 0; i < 8; ++i) {
        draws.push_back(DrawOf(45.0 * i, 360)); // the drop's angle
        draws.push_back(DrawOf(0.5, 1));          // its speed: 2.5
    }
    ScriptRandom(draws);
    Step(takedown, c.object);
    EXPECT_EQ(Real(takedown, gml::kSlot_body_state), 1.0);
    // Take also empties the log: the creation's sound 15 is gone by now, and the check after the
    // end covers everything since the spray.
    EXPECT_EQ(SoundLog().Take(), std::vector<std::string>{"sound play 6 snd_6 gain 1"});
    std::vector<gml::InstanceRecord*> drops = InstancesOf(obj_gore_13);
    ASSERT_EQ(drops.size(), 8u);
    for (size_t i = 0; i < drops.size(); ++i) {
        const double angle = 45.0 * double(i) * kPi / 180;
        // The drops start around (40, 32), which is 8 px along the body's 90 degrees. The distance
        // of 5 px is twice the speed 2.5; drop 2 at 90 degrees starts at (40, 27).
        EXPECT_NEAR(Real(drops[i]->instance, gml::kSlot_x), 40 + 5 * std::cos(angle), 0.01) << i;
        EXPECT_NEAR(Real(drops[i]->instance, gml::kSlot_y), 32 - 5 * std::sin(angle), 0.01) << i;
        EXPECT_NEAR(Real(drops[i]->instance, gml::kSlot_direction), 45.0 * double(i), 0.01) << i;
        EXPECT_EQ(Real(drops[i]->instance, gml::kSlot_speed), 2.5);
        EXPECT_EQ(Real(drops[i]->instance, gml::kSlot_friction), 0.1);
    }
    EXPECT_NEAR(Real(takedown, gml::kSlot_facing), 315, 0.01) << "facing keeps the last drop's angle";

    for (int32_t step = c.sprayStep + 1; step < 42; ++step)
        Step(takedown, c.object);
    ASSERT_EQ(Count(c.object), 1u) << "still playing in step 41";
    // Chosen so that the parts of the payment can be told apart: 400 * 2 kill points plus 200
    // bonus points, which the multiplier leaves alone, make 1000. The score starts at 5 to show
    // that the points are added to it, not written over it.
    Global(gml::kGlobal_combo_multiplier) = 2;
    Global(gml::kGlobal_score) = 5;
    Global(gml::kGlobal_bonus_points) = 0;
    Global(gml::kGlobal_kill_points) = 0;
    Global(gml::kGlobal_kill_count) = 3;
    // Read before the end step so that a step that removes the takedown without moving the view is
    // noticed.
    const double viewX = gml::view_xview.ReadIndex(0).ToReal();
    ScriptRandom({DrawOf(90, 360)}); // the spurt's turn
    Step(takedown, c.object);
    EXPECT_EQ(Count(c.object), 0u);
    EXPECT_NE(gml::view_xview.ReadIndex(0).ToReal(), viewX) << "the view still follows in the end step";
    EXPECT_TRUE(SoundLog().Take().empty());

    gml::GMLObjectInstance* popup = First(obj_score_popup);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Position(popup), "(40, 28)");
    EXPECT_EQ(Text(Slot(popup, gml::kSlot_title_text)), "+1000<1474>");
    EXPECT_EQ(Global(gml::kGlobal_score).ToReal(), 5.0 + 1000);
    EXPECT_EQ(Global(gml::kGlobal_bonus_points).ToReal(), 200.0);
    EXPECT_EQ(Global(gml::kGlobal_kill_points).ToReal(), 400.0 * 2);
    EXPECT_EQ(Global(gml::kGlobal_combo_timer).ToReal(), 240.0);
    // The kill is recorded at index 3, the count before it is raised to 4. Raising the count first
    // would put the position at index 4 and leave a gap.
    EXPECT_EQ(Global(gml::kGlobal_kill_x).ReadIndex(3).ToReal(), 40.0) << "at the count before the end";
    EXPECT_EQ(Global(gml::kGlobal_kill_count).ToReal(), 4.0);
    EXPECT_EQ(Captions(), std::vector<std::string>{"<1517>"});
    ASSERT_NE(First(obj_gore_16), nullptr);
    EXPECT_EQ(Position(First(obj_gore_16)), "(40, 33)");

    gml::GMLObjectInstance* corpse = First(obj_corpse);
    ASSERT_NE(corpse, nullptr);
    EXPECT_EQ(Position(corpse), "(40, 40)");
    EXPECT_EQ(Int(corpse, gml::kSlot_sprite_index), c.corpse);
    EXPECT_EQ(Real(corpse, gml::kSlot_image_speed), c.corpseSpeed);
    EXPECT_EQ(Real(corpse, gml::kSlot_image_angle), 90.0);
    // The corpse's create is left out here, so its image_yscale is 1: the spurt turns 12 degrees.
    EXPECT_EQ(Real(corpse, gml::kSlot_facing), 90.0 + 12);
    gml::GMLObjectInstance* spurt = First(obj_gore_32);
    ASSERT_NE(spurt, nullptr);
    EXPECT_TRUE(Slot(corpse, gml::kSlot_new_instance) == gml::GMLVarHandle(spurt));
    // The spurt sits along the corpse's facing, not along its image_angle: 19 px at 102 degrees is
    // about (36.05, 21.42). Its own image_angle comes from the scripted draw.
    EXPECT_NEAR(Real(spurt, gml::kSlot_x), 40 + gml::lengthdir_x(19, 102), 1e-9);
    EXPECT_NEAR(Real(spurt, gml::kSlot_y), 40 + gml::lengthdir_y(19, 102), 1e-9);
    EXPECT_NEAR(Real(spurt, gml::kSlot_image_angle), 90, 0.01);

    gml::GMLObjectInstance* player = First(obj_player);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(Position(player), "(40, 40)");
    // A third of the delay of 30 that executions 112 and 203 leave on the player.
    EXPECT_EQ(Real(player, gml::kSlot_delay_timer), 10.0);
    // Opposite to the way the body lies and not wrapped: 90 - 180 gives -90, not 270.
    EXPECT_EQ(Global(gml::kGlobal_exit_direction).ToReal(), 90.0 - 180);
}

INSTANTIATE_TEST_SUITE_P(Objects, TakedownRun,
                         testing::Values(TakedownCase{"Takedown169", obj_execution_169, 16, spr_347, 0.15},
                                         // 679 leaves the corpse's image_speed as it was made (0 here, where
                                         // the corpse's create is left out).
                                         TakedownCase{"Takedown679", kObjExecution679, 36, spr_1153, 0}),
                         [](const testing::TestParamInfo<TakedownCase>& info) { return info.param.name; });

// The corpse's create mirrors it (image_yscale -1 here): the spurt turns 12 degrees the other way.
TEST_F(Takedown, TheSpurtTurnsToTheSideTheCorpseIsMirroredTo)
{
    // Has to be installed before the end step creates the corpse, since the spurt's side is taken
    // from the image_yscale that this create sets.
    On(obj_corpse, gml::eGMLEvent_Create, 0, [](gml::GMLObjectInstance* self, gml::GMLObjectInstance*) {
        gml::Var(self, gml::kSlot_image_yscale) = -1;
    });
    gml::GMLObjectInstance* takedown = MakeTakedown(obj_execution_169, 40, 40, 90);
    RunEnd(takedown, obj_execution_169);
    gml::GMLObjectInstance* corpse = First(obj_corpse);
    ASSERT_NE(corpse, nullptr);
    EXPECT_EQ(Real(corpse, gml::kSlot_facing), 90.0 - 12);
    ASSERT_NE(First(obj_gore_32), nullptr);
    // About 43.95, the mirror image around x 40 of the unmirrored corpse's 36.05.
    EXPECT_NEAR(Real(First(obj_gore_32), gml::kSlot_x), 40 + gml::lengthdir_x(19, 78), 1e-9);
}

// mask is the worn mask's number and victimWeapon a sprite index; sprite and ammo are what the
// player has to hold after the end step.
struct TakedownWeaponCase {
    const char* name;
    int32_t object;
    int32_t mask;
    int32_t victimWeapon; // global.enemy_value_194
    int32_t sprite;
    double ammo;
};

class TakedownWeapon : public Takedown, public testing::WithParamInterface<TakedownWeaponCase> {};

TEST_P(TakedownWeapon, MaskElevenHandsOverTheVictimsWeapon)
{
    const TakedownWeaponCase& c = GetParam();
    // Overrides the 0 from SetUp. Both globals are in place before the takedown is created, so
    // neither its creation nor its end sees an older value.
    Global(gml::kGlobal_mask_number) = c.mask;
    Global(gml::kGlobal_enemy_value_194) = c.victimWeapon;
    gml::GMLObjectInstance* takedown = MakeTakedown(c.object, 40, 40, 0);
    // No full run is needed, since the player who receives the weapon is made in the end step.
    RunEnd(takedown, c.object);
    gml::GMLObjectInstance* player = First(obj_player);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(Int(player, gml::kSlot_sprite_index), c.sprite);
    EXPECT_EQ(Real(player, gml::kSlot_ammo), c.ammo);
}

// Sprite 137's ammunition is 12 (the weapon table); the player record's own sprite is 43.
INSTANTIATE_TEST_SUITE_P(
    Cases, TakedownWeapon,
    testing::Values(TakedownWeaponCase{"VictimsWeaponAndAmmunition", obj_execution_169, 11, spr_137, spr_137, 12},
                    TakedownWeaponCase{"OtherMaskKeepsThePlayersOwn", obj_execution_169, 3, spr_137, spr_43, 0},
                    TakedownWeaponCase{"SixSeventyNineShows1128WithTheAmmunition", kObjExecution679, 11, spr_137,
                                       spr_1128, 12},
                    // Placed by a room: nothing set the global, which is taken all the same.
                    TakedownWeaponCase{"SixSeventyNineWithoutATakedown", kObjExecution679, 11, 0, spr_1128, 0}),
    [](const testing::TestParamInfo<TakedownWeaponCase>& info) { return info.param.name; });

// x is the body's position and playerX the player's after the end; the difference is how far the
// player was pushed, 6 or 0 px.
struct TakedownPushCase {
    const char* name;
    int32_t object;
    double x;
    double playerX;
};

class TakedownPush : public Takedown, public testing::WithParamInterface<TakedownPushCase> {
protected:
    // Replaces the open room by one with a single wall cell in row 1, whose middle is y 24, the
    // height at which the takedowns are placed.
    std::vector<std::string> Art() const override { return {"........", "...#....", "........"}; }
};

// The wall cell spans x 48..64 and the player's mask reaches 4 px around it; the body lies east, so the player
// leaves westward.
TEST_P(TakedownPush, PlayerStepsOutOfAWallSixPixelsAtMost)
{
    const TakedownPushCase& c = GetParam();
    gml::GMLObjectInstance* takedown = MakeTakedown(c.object, c.x, 24, 0);
    RunEnd(takedown, c.object);
    ASSERT_NE(First(obj_player), nullptr);
    EXPECT_EQ(Position(First(obj_player)), "(" + Number(c.playerX) + ", 24)");
}

// From 50 the 6 px suffice: at 44 the mask ends at 48, the wall's left edge. From 60 they do not:
// at 54 the mask reaches 58, still 10 px into the wall, and the player is left there. 679 keeps
// its 50 although it overlaps in the same way.
INSTANTIATE_TEST_SUITE_P(Cases, TakedownPush,
                         testing::Values(TakedownPushCase{"SteppedOut", obj_execution_169, 50, 44},
                                         TakedownPushCase{"ThickWallKeepsItOverlapping", obj_execution_169, 60, 54},
                                         TakedownPushCase{"SixSeventyNineNeverMovesIt", kObjExecution679, 50, 50}),
                         [](const testing::TestParamInfo<TakedownPushCase>& info) { return info.param.name; });

// 169 turns facing toward the pointer and shows the chosen mask; 679 does neither.
TEST_F(Takedown, DrawShowsHaloShadowAndSpriteAndOnly169TheMask)
{
    // Straight above the body at (40, 40), so facing the pointer means exactly 90 degrees.
    gml::mouse_x = 40;
    gml::mouse_y = 10;
    int32_t masks = 0;
    FakeStub("scr_draw_mask", [&masks](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
        ++masks;
        return gml::GMLVarHandle();
    });
    for (int32_t object : {obj_execution_169, kObjExecution679}) {
        for (int32_t chosen : {0, 1}) {
            SCOPED_TRACE(std::to_string(object) + " mask chosen " + std::to_string(chosen));
            Global(gml::kGlobal_mask_chosen) = chosen;
            gml::GMLObjectInstance* takedown = MakeTakedown(object, 40, 40, 30);
            // A fraction on purpose: the drawn subimage has to be 6, cut off and not rounded to 7.
            Slot(takedown, gml::kSlot_image_index) = 6.75;
            // A value that the pointer's direction cannot give here, so that 679 leaving facing
            // alone shows as 5.
            Slot(takedown, gml::kSlot_facing) = 5;
            masks = 0;
            ScriptRandom({0}); // the halo's flicker
            enemytest::SpriteItemLog log;
            Draw(takedown, object);
            // The shadow and the body, in this order. The halo takes the scripted draw but adds no
            // sprite item; the mask's script is faked and just counted.
            ASSERT_EQ(log.items.size(), 2u);
            EXPECT_EQ(log.items[0].spriteIndex, kExecutionSprite);
            EXPECT_EQ(log.items[0].subimage, 6);
            // The shadow lies 1 px to the right of the body at half its opacity, and must come
            // first so that the body covers it.
            EXPECT_FLOAT_EQ(log.items[0].x, 41);
            EXPECT_FLOAT_EQ(log.items[0].alpha, 0.5f);
            EXPECT_FLOAT_EQ(log.items[1].x, 40);
            EXPECT_FLOAT_EQ(log.items[1].rotation, 30);
            const bool is169 = object == obj_execution_169;
            EXPECT_EQ(Real(takedown, gml::kSlot_facing), is169 ? 90.0 : 5.0);
            // Both conditions count: 169 with no mask chosen draws none, and 679 draws none even
            // with one chosen.
            EXPECT_EQ(masks, is169 && chosen == 1 ? 1 : 0);
            gml::instance_destroy(takedown);
        }
    }
}

// An enemy bullet over the takedown: 169 is hit like the player, 679 lets it pass.
TEST_F(Takedown, OnlyOneSixtyNineIsHitByEnemyBullets)
{
    // Without its create and step events the bullet stays where it is put, so that the collision
    // pass is what decides the result.
    Without(obj_enemy_bullet, gml::eGMLEvent_Create);
    Without(obj_enemy_bullet, gml::eGMLEvent_Step);
    std::vector<gml::GMLObjectInstance*> hit;
    // Keeps self instead of a count, which shows that the script runs on the takedown and not on
    // the bullet. As a fake it does no harm to the takedown, which is why one is still counted
    // afterwards.
    FakeStub("scr_execution_hit_by_bullet", [&hit](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto) {
        hit.push_back(self);
        return gml::GMLVarHandle();
    });
    for (int32_t object : {obj_execution_169, kObjExecution679}) {
        SCOPED_TRACE(object);
        hit.clear();
        gml::GMLObjectInstance* takedown = MakeTakedown(object, 40, 40, 0);
        // Placed on the takedown's own position so that the two overlap.
        gml::GMLObjectInstance* bullet = Create(obj_enemy_bullet, 40, 40)->instance;
        CollisionPass();
        EXPECT_EQ(hit, object == obj_execution_169 ? std::vector<gml::GMLObjectInstance*>{takedown}
                                                  : std::vector<gml::GMLObjectInstance*>{});
        EXPECT_EQ(Count(object), 1u);
        // Both are removed and flushed before the next round. A 169 left in the room would be hit
        // again in 679's collision pass and fill the list that has to stay empty.
        gml::instance_destroy(takedown);
        gml::instance_destroy(bullet);
        gml::instance_destroy_flush();
    }
}

} // namespace
