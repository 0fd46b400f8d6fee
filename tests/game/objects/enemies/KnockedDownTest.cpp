/*
 * Tests the body of a knocked down enemy from its creation until it stands up or is killed on the
 * floor. The body slides, may slump against a wall, lies until delay_timer runs out, then gets up,
 * and the animation-end function replaces it with a standing enemy. Once its sprite is the slumped
 * one, a bullet or a strike can kill it. copy_x and copy_y keep the place where it was knocked,
 * and wander_direction the angle it is drawn at. The event functions are called directly, so each
 * test covers one stage.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/enemies/KnockedDownEnemy.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "tests/game/objects/enemies/EnemyWorld.h"

namespace {

using namespace enemytest;
using gml::Global;

// Bodies made at (x, y): the create's one draw (the lying time) given.
class KnockedDown : public EnemyWorld {
protected:
    // The draw is added to a fixed 100, so the default of 0 gives a delay_timer of 100. A failed
    // create is reported and returns null.
    gml::GMLObjectInstance* MakeBody(double x, double y, int32_t lyingDraw = 0)
    {
        ScriptRandom({lyingDraw});
        gml::InstanceRecord* record = Create(obj_enemy_knocked_down, x, y);
        EXPECT_NE(record, nullptr);
        return record ? record->instance : nullptr;
    }
    // Only sets the motion; the body does not move until the next Step acts on it.
    static void Slide(gml::GMLObjectInstance* body, double direction, double speed)
    {
        Slot(body, gml::kSlot_direction) = direction;
        Slot(body, gml::kSlot_speed) = speed;
    }
    static void Step(gml::GMLObjectInstance* body) { gml::obj_enemy_knocked_down_step(body, body); }
};

TEST_F(KnockedDown, CreateLaysTheBodyDownWhereItWasKnocked)
{
    BuildRoom({"......", "......"});
    gml::GMLObjectInstance* body = MakeBody(40, 24, DrawOf(60, 120));
    EXPECT_EQ(Real(body, gml::kSlot_image_speed), 0.0);
    EXPECT_EQ(Real(body, gml::kSlot_friction), 0.1);
    EXPECT_EQ(Real(body, gml::kSlot_image_index), 1.0);
    // The scripted draw is 60 out of 120, so the timer starts at 160.
    EXPECT_EQ(Real(body, gml::kSlot_delay_timer), 100.0 + 60);
    EXPECT_TRUE(Slot(body, gml::kSlot_enemy_type) == gml::obj_enemy_parent);
    EXPECT_EQ(Position(body), "(40, 24)");
    // The knock position is kept apart from x and y, which change as the body slides. Standing up
    // falls back on it when the body lies in a solid.
    EXPECT_EQ(Real(body, gml::kSlot_copy_x), 40.0);
    EXPECT_EQ(Real(body, gml::kSlot_copy_y), 24.0);
}

// One meeting with a wall: the room, the body's start, and the sprite and direction expected after
// a single step. Sprites are held by address, so their values are read when the test runs, not
// when the case table is built.
struct BodyWallCase {
    const char* name;
    std::vector<std::string> art;
    double x, y, direction;
    const gml::GMLVarHandle* sprite;
    const gml::GMLVarHandle* spriteAfter;
    double directionAfter;
};

class KnockedDownWalls : public KnockedDown, public testing::WithParamInterface<BodyWallCase> {};

// The wall column at x 32 to 48 (or one cell of it above the body).
TEST_P(KnockedDownWalls, ASquareMeetingSnapsAndSlumpsAGrazeDoesNot)
{
    const BodyWallCase& c = GetParam();
    BuildRoom(c.art);
    gml::GMLObjectInstance* body = MakeBody(c.x, c.y);
    Slot(body, gml::kSlot_sprite_index) = *c.sprite;
    Slide(body, c.direction, 3);
    Step(body);
    EXPECT_TRUE(Slot(body, gml::kSlot_sprite_index) == *c.spriteAfter);
    EXPECT_EQ(Real(body, gml::kSlot_direction), c.directionAfter);
    EXPECT_EQ(Real(body, gml::kSlot_wander_direction), c.directionAfter) << "the draw turns with the slide";
    EXPECT_EQ(Real(body, gml::kSlot_speed), 3.0) << "friction brings it to rest";
    // The body must still fit at its own position, so a move that overshoots into the wall fails
    // here even when sprite and direction are right.
    EXPECT_TRUE(gml::place_free(body, body, Real(body, gml::kSlot_x), Real(body, gml::kSlot_y)))
        << "moved into contact, not into the wall";
}

// The wall fills all three rows, so a body in the middle row at y 24 meets a flat face.
const std::vector<std::string> kBodyWallColumn = {"..#...", "..#...", "..#..."};

// Headings of 10 and 350 are each 10 degrees off square to the wall and snap to 0, while 45
// degrees keeps its direction. A body showing spr_628 also snaps but does not change sprite, so
// the snap and the slump are separate results.
INSTANTIATE_TEST_SUITE_P(
    Cases, KnockedDownWalls,
    testing::Values(
        BodyWallCase{"TenDegreesOffSlumps", kBodyWallColumn, 24, 24, 10, &gml::spr_97, &gml::spr_216, 0},
        // Snapped to 360, which the direction setter wraps to 0.
        BodyWallCase{"TenDegreesBelowSnapsToZero", kBodyWallColumn, 24, 24, 350, &gml::spr_97, &gml::spr_216, 0},
        BodyWallCase{"ASecondSetBodyKeepsItsSprite", kBodyWallColumn, 24, 24, 10, &gml::spr_628, &gml::spr_628, 0},
        BodyWallCase{"AGrazeKeepsSpriteAndDirection", {"..#...", "......", "......"}, 26, 22, 45, &gml::spr_97,
                 &gml::spr_97, 45}),
    [](const testing::TestParamInfo<BodyWallCase>& info) { return std::string(info.param.name); });

TEST_F(KnockedDown, ABodyInsideASolidIsPushedBackAtMost8PixelsAndStops)
{
    BuildRoom(kBodyWallColumn);
    gml::GMLObjectInstance* body = MakeBody(40, 24);
    // The push goes against direction 0, towards lower x, and ends at its limit: 40 - 8 = 32.
    Slide(body, 0, 2);
    Step(body);
    EXPECT_EQ(Position(body), "(32, 24)");
    EXPECT_EQ(Real(body, gml::kSlot_speed), 0.0);
}

TEST_F(KnockedDown, TheLyingTimeCountsOnlyAtRestThenTheBodyGetsUp)
{
    BuildRoom({"......", "......", "......"});
    gml::GMLObjectInstance* body = MakeBody(40, 24);
    // A fractional time never lands exactly on 0, so the end of the wait cannot be a test for
    // equality. Step 151 starts at 0.3 and still counts down, to -0.7; only step 152 finds the
    // time spent and starts the animation.
    Slot(body, gml::kSlot_delay_timer) = 150.3;
    for (int32_t step = 0; step < 151; ++step)
        Step(body);
    EXPECT_NEAR(Real(body, gml::kSlot_delay_timer), -0.7, 1e-9);
    EXPECT_EQ(Real(body, gml::kSlot_image_speed), 0.0);
    Step(body);
    EXPECT_EQ(Real(body, gml::kSlot_image_speed), 0.35);
}

TEST_F(KnockedDown, ABodyGettingUpLeavesTheWindowsNonSolid)
{
    BuildRoom({"......", ".g....", "......"});
    gml::GMLObjectInstance* body = MakeBody(72, 24);
    // 0.35 is the speed a finished lying time sets, so this puts the body straight into getting up
    // although its timer still reads 100.
    Slot(body, gml::kSlot_image_speed) = 0.35;
    Step(body);
    gml::GMLObjectInstance* glass = First(obj_glass_39);
    ASSERT_NE(glass, nullptr);
    EXPECT_EQ(Int(glass, gml::kSlot_solid), 0);
}

// Maps the type a body was knocked down from to the type and sprite it stands up with. The two can
// differ: some types come back as a parent object.
struct BodyStandUpCase {
    const char* name;
    const gml::GMLVarHandle* type; // null: as the create left it
    const gml::GMLVarHandle* standsAs;
    const gml::GMLVarHandle* sprite;
};

class KnockedDownStandUp : public KnockedDown, public testing::WithParamInterface<BodyStandUpCase> {};

TEST_P(KnockedDownStandUp, AsTheMappedTypeUnarmedAndTurnedAway)
{
    const BodyStandUpCase& c = GetParam();
    BuildRoom({"......", "......"});
    gml::GMLObjectInstance* body = MakeBody(40, 24);
    if (c.type)
        Slot(body, gml::kSlot_enemy_type) = *c.type;
    Slot(body, gml::kSlot_flags) = 5;
    // The stood-up enemy's create: 28's and 392's draw three numbers, the others six.
    const bool threeDraws = c.standsAs == &gml::obj_enemy_28 || c.standsAs == &gml::obj_enemy_392;
    ScriptRandom(DrawList().Zeros(threeDraws ? 3 : 6));
    // Takes the place of the engine's event at the end of the getting-up animation. The call
    // creates the enemy, records it in the body's new_instance slot and removes the body.
    gml::obj_enemy_knocked_down_animation_end(body, body);
    gml::GMLObjectInstance* enemy = Slot(body, gml::kSlot_new_instance).ToInstance();
    ASSERT_NE(enemy, nullptr);
    EXPECT_TRUE(Slot(enemy, gml::kSlot_object_index) == *c.standsAs);
    EXPECT_TRUE(Slot(enemy, gml::kSlot_sprite_index) == *c.sprite);
    // This slot is not wrapped the way direction is, so the value stays -180 instead of becoming
    // 180.
    EXPECT_EQ(Real(enemy, gml::kSlot_wander_direction), -180.0) << "image_angle 0 - 180";
    EXPECT_EQ(Int(enemy, gml::kSlot_flags), 5);
    EXPECT_EQ(Real(enemy, gml::kSlot_copy_x), 40.0);
    EXPECT_EQ(Position(enemy), "(40, 24)");
    EXPECT_EQ(Count(obj_enemy_knocked_down), 0u);
}

// Unset relies on the create, which stores obj_enemy_parent as the type, so it must give the same
// result as that parent. Types 392 and 28 stand up as themselves, while 37 and 348 are replaced by
// a parent object.
INSTANTIATE_TEST_SUITE_P(
    Table, KnockedDownStandUp,
    testing::Values(BodyStandUpCase{"Unset", nullptr, &gml::obj_enemy_parent, &gml::spr_34},
                    BodyStandUpCase{"Enemy37AsTheParent", &gml::obj_enemy_37, &gml::obj_enemy_parent, &gml::spr_34},
                    BodyStandUpCase{"Enemy348As347", &gml::obj_enemy_348, &gml::obj_enemy_parent_347, &gml::spr_627},
                    BodyStandUpCase{"Enemy392AsItself", &gml::obj_enemy_392, &gml::obj_enemy_392, &gml::spr_627},
                    BodyStandUpCase{"Enemy28AsItself", &gml::obj_enemy_28, &gml::obj_enemy_28, &gml::spr_34}),
    [](const testing::TestParamInfo<BodyStandUpCase>& info) { return std::string(info.param.name); });

// Pins the table sizes, so adding or dropping a type or a strike sprite also means changing the
// number here.
TEST_F(KnockedDown, TheTablesHoldTheirRows)
{
    ASSERT_EQ(gml::KnockedDownStandUpRows().size(), 2u);
    EXPECT_EQ(gml::KnockedDownStandUpRows()[0].types.size(), 5u);
    EXPECT_EQ(gml::KnockedDownStandUpRows()[1].types.size(), 4u);
    EXPECT_EQ(gml::KnockedDownStrikeSprites().size(), 12u);
}

TEST_F(KnockedDown, AnEnemyThatWouldStandInASolidIsPutWhereItWasKnocked)
{
    BuildRoom(kBodyWallColumn);
    gml::GMLObjectInstance* body = MakeBody(40, 24);
    // Set apart from the body's own (40, 24) so that the two places can be told apart. (8, 40)
    // lies in an open cell, while the body lies inside the wall column.
    Slot(body, gml::kSlot_copy_x) = 8;
    Slot(body, gml::kSlot_copy_y) = 40;
    ScriptRandom(DrawList().Zeros(6));
    gml::obj_enemy_knocked_down_animation_end(body, body);
    gml::GMLObjectInstance* enemy = Slot(body, gml::kSlot_new_instance).ToInstance();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(Position(enemy), "(8, 40)");
}

TEST_F(KnockedDown, TheDrawTurnsByWanderDirection)
{
    BuildRoom({"......", "......"});
    gml::GMLObjectInstance* body = MakeBody(40, 24);
    Slide(body, 30, 0);
    // Differs from the slide's 30 on purpose: a draw that used image_angle would show 90. The Step
    // below is needed first, because it copies direction into wander_direction.
    Slot(body, gml::kSlot_image_angle) = 90;
    Step(body);
    SpriteItemLog log;
    DrawPass();
    ASSERT_EQ(log.items.size(), 2u);
    // The shadow comes first, 1 px to the right at half alpha, then the body with subimage 1, the
    // image_index its create set.
    EXPECT_FLOAT_EQ(log.items[0].rotation, 30);
    EXPECT_FLOAT_EQ(log.items[0].x, 41);
    EXPECT_FLOAT_EQ(log.items[0].alpha, 0.5);
    EXPECT_FLOAT_EQ(log.items[1].rotation, 30);
    EXPECT_EQ(log.items[1].subimage, 1);
}

TEST_F(KnockedDown, ASlumpedBodyDiesToABulletAFlatOneDoesNot)
{
    BuildRoom({"......", "......"});
    // Keeps the sprite its create gave it; only the other body is switched to the slumped spr_216.
    gml::GMLObjectInstance* flat = MakeBody(40, 24);
    gml::GMLObjectInstance* slumped = MakeBody(72, 24);
    Slot(slumped, gml::kSlot_sprite_index) = gml::spr_216;
    Slot(slumped, gml::kSlot_wander_direction) = 45;
    MakeBullet(40, 24, 0, 0, 24);
    MakeBullet(72, 24, 0, 0, 24);
    // With a multiplier of 2 the kill scores 100 + 100 * 2 = 300, the same amount the popup has to
    // show.
    Global(gml::kGlobal_combo_multiplier) = 2;
    Global(gml::kGlobal_kill_points) = 500;
    Global(gml::kGlobal_score) = 0;
    Step(flat);
    EXPECT_EQ(Count(obj_corpse), 0u) << "bullets fly over a body lying flat";
    // Eight drops (their direction, then their speed), the corpse's create, its frame (floor(random(5)) + 1).
    ScriptRandom(DrawList().Zeros(16).Zeros(2).Then(DrawOf(4.5, 5)));
    // The draws are queued after Step(flat), so they serve this kill alone and must follow the
    // order in which it uses them.
    Step(slumped);
    EXPECT_EQ(Count(obj_enemy_knocked_down), 1u);
    EXPECT_EQ(Count(obj_player_bullet), 2u) << "the bullet flies on";
    gml::GMLObjectInstance* corpse = First(obj_corpse);
    ASSERT_NE(corpse, nullptr);
    EXPECT_TRUE(Slot(corpse, gml::kSlot_sprite_index) == gml::spr_261);
    // floor(4.5) + 1 = 5, the highest frame this draw can pick, since random(5) stays below 5.
    EXPECT_EQ(Real(corpse, gml::kSlot_image_index), 5.0);
    // The corpse takes its angle from the body's wander_direction, so it lies the way the body was
    // drawn.
    EXPECT_EQ(Real(corpse, gml::kSlot_image_angle), 45.0);
    EXPECT_EQ(Count(obj_gore_13), 8u);
    EXPECT_EQ(Global(gml::kGlobal_score).ToInt(), 100 + 100 * 2);
    EXPECT_EQ(Global(gml::kGlobal_kill_points).ToInt(), 500 + 200) << "kill points add, as every other kill's";
    EXPECT_EQ(Global(gml::kGlobal_screen_shake).ToInt(), 7);
    EXPECT_EQ(Global(gml::kGlobal_combo_timer).ToInt(), 240);
    // The comparison covers the order as well: snd_6 has to start before snd_17.
    EXPECT_EQ(SoundLines(), (std::vector<std::string>{"sound play 6 snd_6 gain 1", "sound play 17 snd_17 gain 1"}));
    gml::GMLObjectInstance* popup = First(obj_score_popup);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Text(Slot(popup, gml::kSlot_title_text)), "+300<1474>");
}

// One attempt at a strike: the player's sprite, the way it faces, and whether the body should die.
struct BodyStrikeCase {
    const char* name;
    const gml::GMLVarHandle* sprite;
    double facing;
    bool kills;
};

class KnockedDownStrike : public KnockedDown, public testing::WithParamInterface<BodyStrikeCase> {};

// The player 12 px left of a slumped body.
TEST_P(KnockedDownStrike, KillsWhenTheReachOfAStrikeSpriteMeetsTheBody)
{
    const BodyStrikeCase& c = GetParam();
    BuildRoom({"P.....", "......"});
    gml::GMLObjectInstance* player = First(obj_player_parent);
    ASSERT_NE(player, nullptr);
    // Placed by hand beside the body at x 40, so facing 0 points at it and 180 points away.
    Slot(player, gml::kSlot_x) = 28;
    Slot(player, gml::kSlot_y) = 24;
    Slot(player, gml::kSlot_sprite_index) = *c.sprite;
    Slot(player, gml::kSlot_facing) = c.facing;
    // A mirrored player: on a kill this -1 has to turn up as the corpse's image_yscale.
    Slot(player, gml::kSlot_player_flag_84) = -1;
    gml::GMLObjectInstance* body = MakeBody(40, 24);
    Slot(body, gml::kSlot_sprite_index) = gml::spr_216;
    // Only a kill uses these draws: two for each of eight drops, two for the corpse's create, and
    // a last 0 that goes with frame 3. A strike leaves spr_262, where a bullet leaves spr_261.
    if (c.kills)
        ScriptRandom(DrawList().Zeros(16).Zeros(2).Then(0));
    Step(body);
    // Holds for both outcomes: whatever the step does to try the reach, the player must end up
    // where it stood.
    EXPECT_EQ(Position(player), "(28, 24)") << "every player instance back in place";
    EXPECT_EQ(Count(obj_corpse), c.kills ? 1u : 0u);
    if (c.kills) {
        gml::GMLObjectInstance* corpse = First(obj_corpse);
        EXPECT_TRUE(Slot(corpse, gml::kSlot_sprite_index) == gml::spr_262);
        EXPECT_EQ(Real(corpse, gml::kSlot_image_index), 3.0);
        EXPECT_EQ(Real(corpse, gml::kSlot_image_yscale), -1.0) << "mirrored like the player";
    } else {
        // A body that survives must end the step with spr_71 as its mask.
        EXPECT_TRUE(Slot(body, gml::kSlot_mask_index) == gml::spr_71);
    }
}

// Each failing case changes one thing from the killing one, either the facing or the sprite, which
// shows that both conditions are needed.
INSTANTIATE_TEST_SUITE_P(Cases, KnockedDownStrike,
                         testing::Values(BodyStrikeCase{"AStrikeSpriteFacingTheBody", &gml::spr_18, 0, true},
                                         BodyStrikeCase{"FacingAway", &gml::spr_18, 180, false},
                                         BodyStrikeCase{"AnotherSprite", &gml::spr_43, 0, false}),
                         [](const testing::TestParamInfo<BodyStrikeCase>& info) { return std::string(info.param.name); });

} // namespace
