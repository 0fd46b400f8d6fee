/*
 * Exercises the guard, object 549, by calling its step, animation-end and collision functions
 * directly on instances whose slots were set by hand, then reading back slots, instance counts,
 * sounds, draw lines and the script calls recorded by the fakes. The phase slot carries the guard
 * from 0 (holding its line) through 2 (talking) and 3 (fighting) to 4 (the fight is over), and
 * several tests enter at a later phase instead of playing up to it. The sprite is a second piece
 * of state beside the phase: 965 is ready, 966 firing and 967 knocked down. BuildArena has to run
 * first in each test, since it registers the objects and installs the fakes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/game/objects/front_end/ArenaWorld.h"

namespace {

using namespace arenatest;

// Every guard stands here, so the distances and lines in the tests are written as offsets from
// this point.
constexpr double kGuardX = 200, kGuardY = 100;

class ArenaGuard : public ArenaWorld {
protected:
    // The phase is written after the instance has been made, so it replaces whatever the create
    // event left there; the other slots keep their created values unless a test sets them.
    GMLObjectInstance* MakeGuard(int32_t phase = 0)
    {
        GMLObjectInstance* guard = Make(obj_enemy_549, kGuardX, kGuardY);
        Slot(guard, gml::kSlot_phase) = phase;
        return guard;
    }
    // The velocity is deliberately not zero: a guard that stops the player shows up as 0, and one
    // that leaves it alone as 3.
    GMLObjectInstance* MakePlayer(double x, double y, int32_t object = obj_player)
    {
        GMLObjectInstance* player = Make(object, x, y);
        Slot(player, gml::kSlot_velocity_x) = 3;
        Slot(player, gml::kSlot_velocity_y) = -2;
        return player;
    }
    // Only the guard's own step code runs, not a frame of the kit, so animation ends and
    // collisions happen only where a test calls them.
    void Step(GMLObjectInstance* guard) { gml::obj_enemy_549_step(guard, guard); }
    // The guard's steps in whole frames (the kit's flush between them), n of them.
    void Steps(GMLObjectInstance* guard, int32_t n)
    {
        for (int32_t i = 0; i < n; ++i) {
            Step(guard);
            gml::instance_destroy_flush();
        }
    }
};

// Below its line (y + 12) a player has its velocity zeroed every step; a shot only while ready, one per firing
// animation (the animation's end makes it ready again); above the line nothing.
TEST_F(ArenaGuard, HoldsTheLine)
{
    BuildArena();
    MakePlayer(300, 300); // an animal is left, so it only guards
    // This spawner counts as an animal that is left. While it exists the guard's countdown does
    // not start, which the last check of this test reads as 40.
    Make(obj_enemy_550_spawn, 10, 10);
    GMLObjectInstance* guard = MakeGuard();
    GMLObjectInstance* player = First(obj_player);
    // The line is at y 112 and the player at 111, so "below" means a smaller y. The player is 100
    // px to the side, which makes no difference.
    Slot(player, gml::kSlot_y) = kGuardY + 11;
    Step(guard);
    EXPECT_EQ(Count(obj_enemy_projectile_796), 1u);
    GMLObjectInstance* shot = First(obj_enemy_projectile_796);
    EXPECT_EQ(Real(shot, gml::kSlot_speed), 12.0);
    EXPECT_NEAR(Real(shot, gml::kSlot_direction), Real(guard, gml::kSlot_direction), 1e-12);
    EXPECT_EQ(Real(shot, gml::kSlot_image_angle), Real(guard, gml::kSlot_direction));
    EXPECT_TRUE(Shows(guard, gml::spr_966));
    EXPECT_EQ(Real(guard, gml::kSlot_image_speed), 0.5);
    EXPECT_EQ(Real(player, gml::kSlot_velocity_x), 0.0);

    // The first step already zeroed the velocity; without setting it again the next check would
    // pass even if the guard did nothing.
    Slot(player, gml::kSlot_velocity_x) = 3;
    Step(guard);
    EXPECT_EQ(Count(obj_enemy_projectile_796), 1u) << "firing: no second shot";
    EXPECT_EQ(Real(player, gml::kSlot_velocity_x), 0.0) << "but stopped again";
    gml::obj_enemy_549_animation_end(guard, guard);
    EXPECT_TRUE(Shows(guard, gml::spr_965));
    EXPECT_EQ(Real(guard, gml::kSlot_image_speed), 0.0);
    Step(guard);
    EXPECT_EQ(Count(obj_enemy_projectile_796), 2u);

    // The guard is made ready again first, so that the missing shot below is due to the player's
    // place and not to a firing animation still running.
    gml::obj_enemy_549_animation_end(guard, guard);
    // Exactly on the line, at 112, the player is free: the comparison is strict.
    Slot(player, gml::kSlot_y) = kGuardY + 12;
    Slot(player, gml::kSlot_velocity_x) = 3;
    Step(guard);
    EXPECT_EQ(Count(obj_enemy_projectile_796), 2u);
    EXPECT_EQ(Real(player, gml::kSlot_velocity_x), 3.0);
    EXPECT_EQ(Int(guard, gml::kSlot_wait_timer), 40) << "animals are left";
}

// With the animals gone: 40 steps, then the player becomes character 67 and conversation 2 starts; while the box
// exists it talks; then the player is given back and the guard waits exactly 20 steps before it acts.
TEST_F(ArenaGuard, TheHandOverAndTheConversation)
{
    BuildArena();
    GMLObjectInstance* player = MakePlayer(300, 300);
    // These slots get unusual values so that the checks can tell a value copied to the new player
    // object from a default one.
    Slot(player, gml::kSlot_facing) = 45;
    Slot(player, gml::kSlot_player_flag_99) = 3;
    Slot(player, gml::kSlot_worn_mask) = 7;
    Slot(player, gml::kSlot_sprite_index) = gml::spr_954;
    GMLObjectInstance* guard = MakeGuard();
    // The fake has to create a box here: the guard takes a missing box as the end of the
    // conversation and would go on to phase 3.
    m_dialogueMakesBox = true;
    // The timer starts at 40, so these steps bring it to 0 with the player still unchanged; the
    // hand-over comes in the 41st.
    Steps(guard, 40);
    EXPECT_EQ(Int(guard, gml::kSlot_wait_timer), 0);
    EXPECT_EQ(Count(obj_player), 1u);
    Steps(guard, 1);
    ASSERT_EQ(Count(obj_player), 0u);
    GMLObjectInstance* variant = First(obj_player_variant_67);
    ASSERT_NE(variant, nullptr);
    EXPECT_EQ(Real(variant, gml::kSlot_x), 300.0);
    EXPECT_EQ(Int(variant, gml::kSlot_show_talk_indicator), 0);
    EXPECT_EQ(Real(variant, gml::kSlot_facing), 45.0);
    EXPECT_EQ(Real(variant, gml::kSlot_player_flag_99), 3.0);
    EXPECT_TRUE(Shows(variant, gml::spr_954));
    // Both angles are 90 although facing is 45, so they are set by the hand-over and not taken
    // from facing.
    EXPECT_EQ(Real(variant, gml::kSlot_direction), 90.0);
    EXPECT_EQ(Real(variant, gml::kSlot_start_angle), 90.0);
    EXPECT_EQ(Int(variant, gml::kSlot_has_mask), 1);
    EXPECT_EQ(Int(variant, gml::kSlot_worn_mask), 7);
    // A single entry also shows that the conversation was started once.
    EXPECT_EQ(m_calls, std::vector<std::string>{"scr_start_dialogue 2"});
    EXPECT_EQ(Int(guard, gml::kSlot_phase), 2);

    Steps(guard, 5);
    EXPECT_EQ(Int(guard, gml::kSlot_phase), 2) << "talking while the box exists";
    // Changed on the variant only, to show that the way back copies from the variant and not from
    // values kept since the first change.
    Slot(variant, gml::kSlot_image_index) = 4;
    gml::instance_destroy(GMLVarHandle(First(obj_dialogue_box)));
    gml::instance_destroy_flush();
    Steps(guard, 1);
    EXPECT_EQ(Int(guard, gml::kSlot_phase), 3);
    ASSERT_EQ(Count(obj_player_variant_67), 0u);
    GMLObjectInstance* back = First(obj_player);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Real(back, gml::kSlot_image_index), 4.0);
    EXPECT_EQ(Real(back, gml::kSlot_facing), 45.0);
    EXPECT_EQ(Int(back, gml::kSlot_worn_mask), 7);
    EXPECT_EQ(Int(back, gml::kSlot_has_mask), 1);
    EXPECT_EQ(Real(back, gml::kSlot_start_angle), 90.0);
    EXPECT_EQ(Int(guard, gml::kSlot_wait_timer), 19) << "the fight's block ran in the same step";
    // The step that ended the talk took the timer from 20 to 19, and these 19 take it to 0. The
    // player is about 224 px away on a clear line, so the following step runs instead of killing.
    Steps(guard, 19);
    EXPECT_EQ(Real(guard, gml::kSlot_speed), 0.0) << "20 steps of waiting";
    Steps(guard, 1);
    EXPECT_EQ(Real(guard, gml::kSlot_speed), 4.0) << "then it runs";
}

// Fighting on a clear line it runs (speed 4, frames to 2, the legs by a step of 1) and kills below 38 px; on a
// blocked line it stands and shoots.
struct FightCase {
    // Used as the test's name suffix, so it must be unique within the suite and hold only letters,
    // digits and underscores.
    const char* name;
    double distance;
    // Handed to the fake line test as its answer; no wall is placed.
    int32_t blocked;
    bool kills;
    bool shoots;
};

// The fixture is already a gtest test class, so only the parameter interface is added.
class Fights : public ArenaGuard, public testing::WithParamInterface<FightCase> {};

TEST_P(Fights, RunsKillsOrShoots)
{
    const FightCase& c = GetParam();
    BuildArena();
    GMLObjectInstance* player = MakePlayer(kGuardX + c.distance, kGuardY);
    GMLObjectInstance* guard = MakeGuard(3);
    // Skips the 20 steps of waiting that a fight normally opens with, so the single step below
    // already acts.
    Slot(guard, gml::kSlot_wait_timer) = 0;
    // The guard uses this slot as the frame of its legs. Starting at 2 keeps both outcomes
    // visible: 3 when it runs, 0 when it stands.
    Slot(guard, gml::kSlot_player_flag_99) = 2;
    m_lineBlocked = c.blocked;
    Step(guard);
    EXPECT_EQ(Count(obj_enemy_projectile_796), c.shoots ? 1u : 0u);
    EXPECT_TRUE(Slot(guard, gml::kSlot_mask_index) == gml::spr_71);
    // The blocked case is at 20 px, well inside the killing distance, so the line test takes
    // precedence over the distance.
    if (c.blocked) {
        EXPECT_EQ(Real(guard, gml::kSlot_speed), 0.0);
        EXPECT_EQ(Real(guard, gml::kSlot_player_flag_99), 0.0);
        EXPECT_EQ(Real(player, gml::kSlot_velocity_x), 0.0);
        return;
    }
    EXPECT_EQ(Real(guard, gml::kSlot_player_flag_99), 3.0);
    if (!c.kills) {
        EXPECT_EQ(Real(guard, gml::kSlot_speed), 4.0);
        EXPECT_EQ(Real(guard, gml::kSlot_image_index), 0.25);
        EXPECT_TRUE(m_calls.empty());
        return;
    }
    EXPECT_EQ(m_calls, std::vector<std::string>{"scr_kill_player"});
    EXPECT_TRUE(gml::Global(gml::kGlobal_attacker) == Slot(guard, gml::kSlot_id));
    EXPECT_EQ(gml::Global(gml::kGlobal_screen_shake).ToInt(), 10);
    EXPECT_EQ(Real(guard, gml::kSlot_speed), 0.0);
    EXPECT_EQ(Int(guard, gml::kSlot_phase), 4);
    // The kill starts at 0.25 because phase 4 leaves frame 0 still; its block then adds another
    // 0.25.
    EXPECT_EQ(Real(guard, gml::kSlot_image_index), 0.5) << "0.25, and phase 4's block ran in the same step";
}

// 37 and 38 sit on either side of the limit, and 38 itself no longer kills.
INSTANTIATE_TEST_SUITE_P(Cases, Fights,
                         testing::Values(FightCase{"KillsAt37", 37, 0, true, false},
                                         FightCase{"RunsAt38", 38, 0, false, false},
                                         FightCase{"ShootsAcrossAWall", 20, 1, false, true}),
                         [](const testing::TestParamInfo<FightCase>& info) { return std::string(info.param.name); });

// A thrown weapon knocks it down only from phase 3 and only once: it slides along the throw, bleeds six pieces,
// and the weapon bounces off.
struct KnockCase {
    const char* name;
    int32_t phase;
    bool alreadyDown;
    bool knocks;
};

class KnockDowns : public ArenaGuard, public testing::WithParamInterface<KnockCase> {};

TEST_P(KnockDowns, OnlyFromPhaseThree)
{
    const KnockCase& c = GetParam();
    BuildArena();
    GMLObjectInstance* guard = MakeGuard(c.phase);
    // Being down is told by the sprite and not by the phase, so this case differs from the knocked
    // one in the sprite alone.
    if (c.alreadyDown)
        Slot(guard, gml::kSlot_sprite_index) = gml::spr_967;
    GMLObjectInstance* weapon = Make(obj_thrown_weapon, kGuardX - 6, kGuardY);
    Slot(weapon, gml::kSlot_direction) = 0;
    Slot(weapon, gml::kSlot_speed) = 4;
    // Five draws for each of the six pieces, all 0, which makes the directions checked below
    // exact.
    if (c.knocks)
        ScriptRandom(std::vector<int32_t>(6 * 5, 0));
    gml::obj_enemy_549_collision_obj_thrown_weapon(guard, weapon);
    EXPECT_EQ(Count(obj_gore_15), c.knocks ? 6u : 0u);
    if (!c.knocks) {
        EXPECT_EQ(Real(weapon, gml::kSlot_direction), 0.0) << "the weapon is left alone";
        EXPECT_TRUE(SoundsPlayed().empty());
        return;
    }
    EXPECT_TRUE(Shows(guard, gml::spr_967));
    EXPECT_EQ(Real(guard, gml::kSlot_speed), 1.5);
    EXPECT_EQ(Real(guard, gml::kSlot_friction), 0.1);
    EXPECT_EQ(Real(guard, gml::kSlot_direction), 0.0);
    EXPECT_EQ(SoundsPlayed(), (std::vector<int32_t>{6, 15}));
    EXPECT_EQ(Real(weapon, gml::kSlot_direction), 180.0) << "bounced";
    GMLObjectInstance* piece = First(obj_gore_15);
    // 197 is halfway between the weapon at 194 and the guard at 200.
    EXPECT_EQ(Real(piece, gml::kSlot_x), kGuardX - 3);
    EXPECT_EQ(Real(piece, gml::kSlot_direction), 135.0) << "away from the guard";
}

INSTANTIATE_TEST_SUITE_P(Cases, KnockDowns,
                         testing::Values(KnockCase{"GuardingIgnoresIt", 0, false, false},
                                         KnockCase{"TalkingIgnoresIt", 2, false, false},
                                         KnockCase{"FightingIsKnockedDown", 3, false, true},
                                         KnockCase{"AfterAKillToo", 4, false, true},
                                         KnockCase{"DownOnlyOnce", 3, true, false}),
                         [](const testing::TestParamInfo<KnockCase>& info) { return std::string(info.param.name); });

// Knocked down, it only waits: a player within 12 px executes it (834 at its place, the guard and every obj_player
// gone, the blood piece of sprite 1447); at 12 px nothing, and it never stands up.
TEST_F(ArenaGuard, TheExecutionWithinTwelvePixels)
{
    BuildArena();
    gml::Global(gml::kGlobal_mask_number) = 5;
    GMLObjectInstance* player = MakePlayer(kGuardX + 12, kGuardY);
    GMLObjectInstance* guard = MakeGuard(3);
    Slot(guard, gml::kSlot_sprite_index) = gml::spr_967;
    // Direction and image_angle differ so that the checks can tell them apart: the execution is
    // turned by direction, while the blood is placed by image_angle. At 0 + 90 degrees it lands at
    // y 94; going by direction, 30 + 90, it would be at about 94.8.
    Slot(guard, gml::kSlot_direction) = 30;
    Slot(guard, gml::kSlot_image_angle) = 0;
    Steps(guard, 3);
    EXPECT_EQ(Count(obj_execution_834), 0u);
    EXPECT_EQ(Count(obj_enemy_549), 1u);
    EXPECT_TRUE(Shows(guard, gml::spr_967));

    Slot(player, gml::kSlot_x) = kGuardX + 11;
    ScriptRandom({0, 0});
    Step(guard);
    GMLObjectInstance* execution = First(obj_execution_834);
    ASSERT_NE(execution, nullptr);
    EXPECT_EQ(Real(execution, gml::kSlot_x), kGuardX);
    EXPECT_EQ(Real(execution, gml::kSlot_image_angle), 30.0);
    EXPECT_EQ(Int(execution, gml::kSlot_has_mask), 1);
    // The mask comes from the global number set above, not from a slot of the player.
    EXPECT_EQ(Int(execution, gml::kSlot_worn_mask), 5);
    // The saved place is the player's, 211, and not the guard's 200.
    EXPECT_EQ(gml::Global(gml::kGlobal_saved_x).ToReal(), kGuardX + 11);
    EXPECT_EQ(gml::Global(gml::kGlobal_saved_y).ToReal(), kGuardY);
    GMLObjectInstance* blood = First(obj_gore_591);
    ASSERT_NE(blood, nullptr);
    EXPECT_TRUE(Shows(blood, gml::spr_1447));
    EXPECT_EQ(Real(blood, gml::kSlot_y), kGuardY - 6) << "6 px along image_angle + 90";
    EXPECT_EQ(Real(blood, gml::kSlot_direction), 100.0);
    EXPECT_EQ(Real(blood, gml::kSlot_speed), 2.0);
    EXPECT_EQ(Count(obj_enemy_549), 0u);
    EXPECT_EQ(Count(obj_player), 0u);
}

// Phase 4 plays the kill animation from 0.25 by 0.25 a step up to 23 and stops; from frame 0 it stays still.
TEST_F(ArenaGuard, PhaseFourPlaysTheKillOnce)
{
    BuildArena();
    GMLObjectInstance* killer = MakeGuard(4);
    Slot(killer, gml::kSlot_image_index) = 0.25;
    GMLObjectInstance* idle = MakeGuard(4);
    Slot(idle, gml::kSlot_image_index) = 0;
    // From 0.25 to 23 takes 91 steps, so the remaining 109 show that it stops there. Quarters are
    // exact in a double, so the result can be compared for equality.
    for (int32_t i = 0; i < 200; ++i) {
        Step(killer);
        Step(idle);
    }
    EXPECT_EQ(Real(killer, gml::kSlot_image_index), 23.0);
    EXPECT_EQ(Real(idle, gml::kSlot_image_index), 0.0);
}

// Without a player a ready guard in phase 3 goes to phase 4 and keeps frame 0; a firing one waits.
TEST_F(ArenaGuard, NoPlayerWhileReadyEndsTheFight)
{
    BuildArena();
    GMLObjectInstance* ready = MakeGuard(3);
    GMLObjectInstance* firing = MakeGuard(3);
    // With the firing sprite the guard is not ready, so it must finish its animation before it can
    // leave the fight.
    Slot(firing, gml::kSlot_sprite_index) = gml::spr_966;
    Step(ready);
    Step(firing);
    EXPECT_EQ(Int(ready, gml::kSlot_phase), 4);
    // Frame 0 matters here: phase 4 plays the kill animation only from a later frame, so a guard
    // that killed nobody stays still.
    EXPECT_EQ(Real(ready, gml::kSlot_image_index), 0.0);
    EXPECT_EQ(Int(firing, gml::kSlot_phase), 3);
}

// The draw: the legs (sprite 978 at the legs' frame) only while moving, then the shadow and the body, all turned
// by direction.
TEST_F(ArenaGuard, DrawsLegsOnlyWhileMoving)
{
    BuildArena();
    GMLObjectInstance* guard = MakeGuard(4);
    Slot(guard, gml::kSlot_direction) = 90;
    Slot(guard, gml::kSlot_player_flag_99) = 3;
    // Empties the log of what was drawn so far, so that each later Take holds one pass only.
    Draws().Take();
    DrawPass();
    const std::vector<std::string> still = Draws().Take();
    Slot(guard, gml::kSlot_speed) = 4;
    DrawPass();
    const std::vector<std::string> moving = Draws().Take();
    auto items = [](const std::vector<std::string>& lines) {
        std::vector<std::string> found;
        for (const std::string& line : lines) {
            // A search limited to position 0 is a prefix test; it keeps the item lines and drops
            // the rest.
            if (line.rfind("  item ", 0) == 0)
                found.push_back(line);
        }
        return found;
    };
    const std::vector<std::string> stillItems = items(still), movingItems = items(moving);
    // The sizes are asserted, not just expected, because the checks below index into both lists.
    ASSERT_EQ(stillItems.size(), 2u) << "the shadow and the body";
    ASSERT_EQ(movingItems.size(), 3u) << "the legs first";
    EXPECT_NE(movingItems[1].find("rgba 0 0 0 0.5"), std::string::npos) << "the shadow, black at half alpha";
    // The legs come first and push the others back by one, so the shadow and body of the moving
    // guard must equal items 0 and 1 of the still one.
    EXPECT_EQ(movingItems[1], stillItems[0]);
    EXPECT_EQ(movingItems[2], stillItems[1]);
    // Only the text from "uv" on is compared, so a difference in position or angle cannot satisfy
    // the check. If "uv" were absent, substr would throw.
    EXPECT_NE(movingItems[0].substr(movingItems[0].find("uv")), movingItems[2].substr(movingItems[2].find("uv")))
        << "the legs are another sprite";
}

} // namespace
