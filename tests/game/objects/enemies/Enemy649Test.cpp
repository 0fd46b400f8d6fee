/*
 * Exercises one enemy character by calling its step, bullet-collision and animation-end handlers
 * directly on tiny rooms drawn as text, then reading back slots, instance counts and recorded
 * script and sound calls. A room is built first, and random draws are queued just before the call
 * that consumes them, so moving a ScriptRandom line changes which code receives its numbers. The
 * tests also follow the swap between two objects: a step can replace the character with its
 * knocked-down body, and the end of the body's animation puts a new character in its place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/bosses/SharedStepKnockedDownGetUp.h"
#include "game/objects/enemies/Enemy649.h"
#include "tests/game/objects/enemies/EnemyWorld.h"

namespace {

using namespace enemytest;
using gml::Global;

// The character made at (x, y), its create's three draws 0 (frame, spare hit, sight countdown).
class Enemy649 : public EnemyWorld {
protected:
    // The draws are queued ahead of Create because the create handler consumes them. A later
    // ScriptRandom in a test therefore serves only what runs after this helper.
    gml::GMLObjectInstance* Make649(double x, double y)
    {
        ScriptRandom({0, 0, 0});
        gml::InstanceRecord* record = Create(obj_enemy_649, x, y);
        // A non-fatal check is needed here, since gtest's ASSERT macros return without a value and
        // do not compile in a function that returns a pointer.
        EXPECT_NE(record, nullptr);
        return record ? record->instance : nullptr;
    }
    gml::GMLObjectInstance* Player() const { return First(obj_player_parent); }
    // A step event has no second party, so the character is passed as both self and other; the
    // collision handler takes the bullet as its second argument instead.
    static void Step(gml::GMLObjectInstance* self) { gml::obj_enemy_649_step(self, self); }
};

TEST_F(Enemy649, CreateStartsWalkingAtSpeed2)
{
    BuildRoom({"P.....", "......"});
    gml::GMLObjectInstance* self = Make649(40, 24);
    EXPECT_EQ(m_scripts.Of("scr_enemy_init_ai_649").size(), 1u);
    EXPECT_EQ(Real(self, gml::kSlot_speed), 2.0);
    EXPECT_EQ(Real(self, gml::kSlot_image_speed), 0.1);
    EXPECT_EQ(Real(self, gml::kSlot_ammo), 24.0);
    EXPECT_EQ(Real(self, gml::kSlot_enemy_array_126), 1.0);
}

TEST_F(Enemy649, ABulletIsStoppedAndStartsTheStaggerASecondOnlyStops)
{
    BuildRoom({"P.....", "......"});
    gml::GMLObjectInstance* self = Make649(40, 24);
    // Differs from both bullets' headings (0 and 90), so the 135 read after the animation's end
    // can only be the value stored here.
    Slot(self, gml::kSlot_wander_direction) = 135;
    gml::GMLObjectInstance* bullet = MakeBullet(40, 24, 0, 0, 24);
    // This speed sets where the spark appears: one step back along heading 0 is 40 - 4 = 36 on x,
    // with y unchanged.
    Slot(bullet, gml::kSlot_speed) = 4;
    gml::obj_enemy_649_collision_obj_player_bullet(self, bullet);
    gml::GMLObjectInstance* spark = First(obj_effect_18);
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(Position(spark), "(36, 24)") << "one step of the bullet back";
    EXPECT_EQ(Real(spark, gml::kSlot_image_angle), -180.0);
    EXPECT_EQ(Count(obj_player_bullet), 0u);
    EXPECT_TRUE(Slot(self, gml::kSlot_sprite_index) == gml::spr_1115);
    EXPECT_EQ(Real(self, gml::kSlot_direction), 0.0) << "along the bullet";
    EXPECT_EQ(Real(self, gml::kSlot_speed), 1.0);
    EXPECT_EQ(Real(self, gml::kSlot_image_index), 1.0);
    EXPECT_EQ(Real(self, gml::kSlot_image_speed), 0.2);

    // Moved off the stagger's starting frame 1, so a restart by the second bullet would show as 1
    // instead of 3. That bullet's heading of 90 tells the same about direction.
    Slot(self, gml::kSlot_image_index) = 3;
    gml::GMLObjectInstance* second = MakeBullet(40, 24, 90, 0, 24);
    gml::obj_enemy_649_collision_obj_player_bullet(self, second);
    EXPECT_EQ(Count(obj_player_bullet), 0u);
    EXPECT_EQ(Count(obj_effect_18), 2u);
    EXPECT_EQ(Real(self, gml::kSlot_direction), 0.0) << "the stagger is not restarted";
    EXPECT_EQ(Real(self, gml::kSlot_image_index), 3.0);

    // Called by hand because no frames run in this test. It ends the stagger: walking sprite,
    // stored heading and speed 2 all come back.
    gml::obj_enemy_649_animation_end(self, self);
    EXPECT_TRUE(Slot(self, gml::kSlot_sprite_index) == gml::spr_45);
    EXPECT_EQ(Real(self, gml::kSlot_direction), 135.0) << "the facing kept through the stagger";
    EXPECT_EQ(Real(self, gml::kSlot_speed), 2.0);
}

TEST_F(Enemy649, AStaggerOnlySlidesAndStopsTwoStepsShortOfAWall)
{
    // Cells are 16 px, so the wall covers x from 32 to 48. At hspeed 3 two steps lead from 24 to
    // 30, where the character's width meets the wall; nothing lies below, so vspeed survives.
    BuildRoom({"P.#...", "......"});
    gml::GMLObjectInstance* self = Make649(24, 8);
    Slot(self, gml::kSlot_sprite_index) = gml::spr_1115;
    Slot(self, gml::kSlot_hspeed) = 3;
    Slot(self, gml::kSlot_vspeed) = 1;
    // Cleared first so that the 1 read after the step must have been written by the step, even
    // while staggering.
    Global(gml::kGlobal_level_active) = 0;
    Step(self);
    EXPECT_EQ(Real(self, gml::kSlot_hspeed), 0.0);
    EXPECT_EQ(Real(self, gml::kSlot_vspeed), 1.0);
    EXPECT_EQ(Global(gml::kGlobal_level_active).ToInt(), 1);
    // The AI script is skipped during a stagger; the next test, where the character is not
    // staggering, expects exactly one call.
    EXPECT_TRUE(m_scripts.Of("scr_enemy_ai_649").empty());
}

// Without a player: the felling, then state 0 and the heading snapped.
TEST_F(Enemy649, EveryStepFellsTheEnemiesThatDoNotResist)
{
    BuildRoom({"......", "......", "......"});
    gml::GMLObjectInstance* armed = MakeEnemy(24, 24);
    Slot(armed, gml::kSlot_wander_direction) = 70;
    Slot(armed, gml::kSlot_ammo) = 9;
    gml::GMLObjectInstance* unarmed = MakeEnemy(56, 24);
    Slot(unarmed, gml::kSlot_sprite_index) = gml::spr_34;
    gml::GMLObjectInstance* alsoUnarmed = MakeEnemy(72, 40);
    Slot(alsoUnarmed, gml::kSlot_sprite_index) = gml::spr_1408;
    gml::GMLObjectInstance* resistant = MakeEnemy(88, 24, obj_enemy_392);
    // Set to 0 so that the 1 found afterwards shows the step visited this enemy and left it
    // standing.
    Slot(resistant, gml::kSlot_active) = 0;
    gml::GMLObjectInstance* self = Make649(40, 40);
    // Comes out as 130 at the end of the test; rounding to the nearest 5 would have given 135.
    Slot(self, gml::kSlot_direction) = 134.9;
    Global(gml::kGlobal_level_active) = 0;
    ScriptRandom({DrawOf(90, 360)}); // the armed one's weapon flies off at 90
    Step(self);
    EXPECT_EQ(Global(gml::kGlobal_level_active).ToInt(), 1);
    EXPECT_EQ(m_scripts.Of("scr_enemy_ai_649").size(), 1u);
    EXPECT_EQ(Int(resistant, gml::kSlot_active), 1);
    std::vector<gml::InstanceRecord*> bodies = InstancesOf(obj_enemy_826);
    ASSERT_EQ(bodies.size(), 3u);
    EXPECT_EQ(Position(bodies[0]->instance), "(24, 24)");
    EXPECT_EQ(Real(bodies[0]->instance, gml::kSlot_image_angle), 70.0);
    EXPECT_FALSE(Slot(bodies[0]->instance, gml::kSlot_active) == 1) << "the bodies made here are not visited";
    // The bodies count as children of obj_enemy_parent while the character does not, which gives 1
    // + 3 = 4.
    EXPECT_EQ(InstancesOf(obj_enemy_parent).size(), 4u) << "the resistant one and the three bodies";
    std::vector<gml::InstanceRecord*> weapons = InstancesOf(obj_thrown_weapon);
    ASSERT_EQ(weapons.size(), 1u) << "the unarmed ones (sprites 34 and 1408) drop nothing";
    gml::GMLObjectInstance* weapon = weapons[0]->instance;
    EXPECT_EQ(Position(weapon), "(24, 24)");
    EXPECT_EQ(Real(weapon, gml::kSlot_direction), 90.0);
    EXPECT_EQ(Int(weapon, gml::kSlot_image_index), 0) << "sprite 43's weapon";
    // The 9 rounds set on the armed enemy travel with its weapon, so felling neither refills nor
    // empties it.
    EXPECT_EQ(Int(weapon, gml::kSlot_ammo), 9);
    EXPECT_EQ(Int(self, gml::kSlot_ai_state), 0);
    EXPECT_EQ(Real(self, gml::kSlot_direction), 130.0);
}

// The parameter is an index into Enemy649KnockDownSprites(), not a sprite number.
class Enemy649KnockDown : public Enemy649, public testing::WithParamInterface<int32_t> {};

// The player touching the character from its left, facing it.
TEST_P(Enemy649KnockDown, EachKnockDownSpriteMakesABodySlidingAway)
{
    BuildRoom({"P.....", "......"});
    gml::GMLObjectInstance* self = Make649(40, 24);
    gml::GMLObjectInstance* player = Player();
    ASSERT_NE(player, nullptr);
    Slot(player, gml::kSlot_x) = 34;
    Slot(player, gml::kSlot_y) = 24;
    // A fixed mask gives each of the listed sprites the same collision shape, so the 6 px gap
    // counts as a touch whichever sprite is shown.
    Slot(player, gml::kSlot_mask_index) = gml::spr_43;
    Slot(player, gml::kSlot_sprite_index) = *gml::Enemy649KnockDownSprites()[size_t(GetParam())];
    Slot(player, gml::kSlot_facing) = 0;
    ScriptRandom({0}); // the body's lying time
    Step(self);
    EXPECT_EQ(Count(obj_enemy_649), 0u);
    gml::GMLObjectInstance* body = First(obj_enemy_649_knocked_down);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(Real(body, gml::kSlot_direction), 0.0) << "away from the player";
    EXPECT_EQ(Real(body, gml::kSlot_speed), 1.5);
    EXPECT_EQ(Real(body, gml::kSlot_friction), 0.1);
    EXPECT_EQ(Real(body, gml::kSlot_wander_direction), 0.0);
    EXPECT_EQ(Real(body, gml::kSlot_delay_timer), 100.0);
    EXPECT_EQ(SoundLines(), (std::vector<std::string>{"sound play 12 snd_12 gain 1", "sound play 17 snd_17 gain 1"}));
}

// Range leaves out its end, so this runs indices 0 to 12. The size check of 13 in the next test
// guards this bound: a longer list fails there until both numbers are raised.
INSTANTIATE_TEST_SUITE_P(Sprites, Enemy649KnockDown, testing::Range(0, 13));

TEST_F(Enemy649, ATouchWithAnotherSpriteDoesNothing)
{
    BuildRoom({"P.....", "......"});
    gml::GMLObjectInstance* self = Make649(40, 24);
    Slot(Player(), gml::kSlot_x) = 34;
    Slot(Player(), gml::kSlot_y) = 24;
    // Position and distance match the knock-down test, which leaves the sprite to decide the
    // outcome.
    Slot(Player(), gml::kSlot_sprite_index) = gml::spr_43;
    Step(self);
    EXPECT_EQ(Count(obj_enemy_649), 1u);
    EXPECT_EQ(Count(obj_enemy_649_knocked_down), 0u);
    EXPECT_EQ(gml::Enemy649KnockDownSprites().size(), 13u);
}

// slidTo is stored as the body's wander_direction, and facing is its opposite snapped to a quarter
// turn: 200 + 180 = 380, or 20, gives 0; 300 + 180 = 480, or 120, gives 90.
struct GetUpCase {
    const char* name;
    double slidTo;
    double facing;
};

class Enemy649GetsUp : public Enemy649, public testing::WithParamInterface<GetUpCase> {};

TEST_P(Enemy649GetsUp, FacingBackSnappedTo90InState1)
{
    BuildRoom({"......", "......"});
    ScriptRandom({0});
    gml::GMLObjectInstance* body = Create(obj_enemy_649_knocked_down, 40, 24)->instance;
    Slot(body, gml::kSlot_wander_direction) = GetParam().slidTo;
    // Getting up creates a new character, whose create needs its own three draws; the single 0
    // above served the body's create.
    ScriptRandom({0, 0, 0});
    gml::obj_enemy_649_knocked_down_animation_end(body, body);
    gml::GMLObjectInstance* risen = First(obj_enemy_649);
    ASSERT_NE(risen, nullptr);
    EXPECT_EQ(Real(risen, gml::kSlot_wander_direction), GetParam().facing);
    EXPECT_EQ(Int(risen, gml::kSlot_ai_state), 1);
    EXPECT_EQ(Count(obj_enemy_649_knocked_down), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, Enemy649GetsUp,
                         testing::Values(GetUpCase{"SlidTo200FacesZero", 200, 0},
                                         GetUpCase{"SlidTo300Faces90", 300, 90}),
                         [](const testing::TestParamInfo<GetUpCase>& info) { return std::string(info.param.name); });

TEST_F(Enemy649, TheKnockedDownFormLeavesASolidOnceAndGetsUpAfterItsTime)
{
    // The wall column covers x from 32 to 48, so a body at (40, 24) starts inside it. Backing out
    // against heading 0 moves it left, to 32.
    BuildRoom({"..#...", "..#...", "..#..."});
    ScriptRandom({0});
    gml::GMLObjectInstance* body = Create(obj_enemy_649_knocked_down, 40, 24)->instance;
    EXPECT_EQ(Real(body, gml::kSlot_image_index), 1.0);
    EXPECT_EQ(Real(body, gml::kSlot_delay_timer), 100.0);
    Slot(body, gml::kSlot_direction) = 0;
    Slot(body, gml::kSlot_speed) = 1.5;
    gml::shared_step_knocked_down_get_up(body, body);
    EXPECT_EQ(Position(body), "(32, 24)") << "8 px against the slide at most";
    EXPECT_EQ(Real(body, gml::kSlot_speed), 0.0);
    EXPECT_EQ(Real(body, gml::kSlot_delay_timer), 99.0);
    // Jumps over the remaining 99 steps. With the time used up, the same step handler starts the
    // get-up animation at 0.35.
    Slot(body, gml::kSlot_delay_timer) = 0;
    gml::shared_step_knocked_down_get_up(body, body);
    EXPECT_EQ(Real(body, gml::kSlot_image_speed), 0.35);
}

} // namespace
