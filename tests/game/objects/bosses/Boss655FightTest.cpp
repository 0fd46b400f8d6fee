#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/objects/bosses/Boss655.h"
#include "game/tables/GameVariableSlots.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/files/GMLGameState.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "platform/Input.h"
#include "tests/game/objects/bosses/Boss655World.h"

namespace boss_655_test {
namespace boss_655_fight {
namespace {

constexpr int32_t kSnapshot = gml::kSlot_floor_snapshot;

double ViewX() { return gml::view_xview.ReadIndex(0).ToReal(); }
double ViewY() { return gml::view_yview.ReadIndex(0).ToReal(); }
double ViewAngle() { return gml::view_angle.ReadIndex(0).ToReal(); }

// Walking in: down at 1 px a step (frames at 0.15, facing down) while more than 80 px above the person; the legs
// count a quarter of the speed of the step before. At 80 px the person becomes the talking variant at its place
// (indicator off), both kinds of door close (solid, angle 0), and in the same step conversation 1 starts.
TEST_F(Boss655World, WalksInThenThePersonTalks)
{
    BuildBossRoom();
    GMLObjectInstance* boss = MakeBoss(160, 20);
    Make(obj_npc_698, 150, 120);
    GMLObjectInstance* door = Make(obj_door_31, 40, 40);
    GMLObjectInstance* other = Make(obj_door_173, 280, 40);
    Slot(door, gml::kSlot_image_angle) = 80;
    Slot(other, gml::kSlot_image_angle) = -40;
    Step(boss);
    EXPECT_EQ(Real(boss, gml::kSlot_vspeed), 1);
    EXPECT_EQ(Real(boss, gml::kSlot_direction), 270);
    EXPECT_DOUBLE_EQ(Real(boss, gml::kSlot_image_index), 0.15);
    EXPECT_EQ(Real(boss, gml::kSlot_player_flag_99), 0) << "it stood at the step's start";
    Step(boss);
    EXPECT_EQ(Real(boss, gml::kSlot_player_flag_99), 0.25);
    EXPECT_EQ(Int(boss, gml::kSlot_phase), 0);

    Slot(boss, gml::kSlot_y) = 40;
    Step(boss);
    gml::instance_destroy_flush();
    EXPECT_EQ(Real(boss, gml::kSlot_vspeed), 0);
    EXPECT_EQ(Count(obj_npc_698), 0u);
    ASSERT_EQ(Count(obj_player_variant_656), 1u);
    GMLObjectInstance* talker = First(obj_player_variant_656);
    EXPECT_EQ(Real(talker, gml::kSlot_x), 150);
    EXPECT_EQ(Real(talker, gml::kSlot_y), 120);
    EXPECT_EQ(Int(talker, gml::kSlot_show_talk_indicator), 0);
    for (GMLObjectInstance* closed : {door, other}) {
        EXPECT_EQ(Int(closed, gml::kSlot_solid), 1);
        EXPECT_EQ(Real(closed, gml::kSlot_image_angle), 0);
    }
    EXPECT_EQ(Calls("scr_start_dialogue"), std::vector<std::string>{"scr_start_dialogue 1"});
    EXPECT_EQ(Int(boss, gml::kSlot_phase), 2);
    Step(boss);
    EXPECT_EQ(Calls("scr_start_dialogue").size(), 1u) << "once";
}

// Without the person the walk-in compares with 0: a boss less than 80 px above the room's top ends it at once.
TEST_F(Boss655World, WithoutThePersonTheWalkInEndsAtOnce)
{
    BuildBossRoom();
    GMLObjectInstance* boss = MakeBoss(160, -40);
    Step(boss);
    EXPECT_EQ(Real(boss, gml::kSlot_vspeed), 0);
    EXPECT_EQ(Int(boss, gml::kSlot_phase), 2);
    EXPECT_EQ(Count(obj_player_variant_656), 0u);
}

// While the conversation runs the view glides a tenth of the way from its centre to the point 24 px ahead of the
// talking variant, and tilts by -(d / 160) sin(2a) degrees for the variant's distance d and direction a from the
// room's centre: none at the centre.
TEST_F(Boss655World, TheViewFollowsTheSpeaker)
{
    BuildBossRoom();
    GMLObjectInstance* boss = BossInPhase(160, 20, 2);
    Make(obj_dialogue_box, 0, 0);
    GMLObjectInstance* talker = Make(obj_player_variant_656, 200, 100, spr_43, 0);
    gml::view_xview.Index(0) = 0;
    gml::view_yview.Index(0) = 0;
    const double centreX = gml::view_wview.ReadIndex(0).ToReal() / 2;
    const double centreY = gml::view_hview.ReadIndex(0).ToReal() / 2;
    Step(boss);
    EXPECT_NEAR(ViewX(), (200 + 24 - centreX) * 0.1, 0.01);
    EXPECT_NEAR(ViewY(), (100 - centreY) * 0.1, 0.01);
    EXPECT_NEAR(Real(talker, gml::kSlot_target_distance), std::hypot(224 - centreX, 100 - centreY) * 0.1, 0.001);
    const double dx = 200 - kRoomWidth / 2.0, dy = 100 - kRoomHeight / 2.0;
    const double a = std::atan2(-dy, dx); // screen y points down
    EXPECT_NEAR(ViewAngle(), -(std::hypot(dx, dy) / 160) * std::sin(2 * a), 0.002);
    EXPECT_NEAR(Real(talker, gml::kSlot_view_offset_distance), std::hypot(dx, dy), 0.001);
    EXPECT_EQ(Int(boss, gml::kSlot_phase), 2);

    Slot(talker, gml::kSlot_x) = kRoomWidth / 2;
    Slot(talker, gml::kSlot_y) = kRoomHeight / 2;
    Step(boss);
    EXPECT_EQ(ViewAngle(), 0) << "no tilt at the centre";
}

// The conversation over: the talking variant fights again as 589, and the boss heads for the weapon, 0.5 faster
// each step up to 3, its frames by a tenth of its speed; within 12 px it takes it (sound 9, the weapon shown taken,
// sprite 22) and chases.
TEST_F(Boss655World, AfterTheTalkItFetchesTheWeapon)
{
    BuildBossRoom();
    GMLObjectInstance* boss = BossInPhase(100, 100, 2);
    Make(obj_player_variant_656, 40, 150);
    GMLObjectInstance* weapon = Make(obj_pickup_231, 100, 20);
    Step(boss);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_player_variant_656), 0u);
    ASSERT_EQ(Count(obj_player_variant_589), 1u);
    EXPECT_EQ(Real(First(obj_player_variant_589), gml::kSlot_x), 40);
    std::vector<double> speeds{Real(boss, gml::kSlot_speed)};
    for (int32_t i = 0; i < 6; ++i) {
        Step(boss);
        speeds.push_back(Real(boss, gml::kSlot_speed));
    }
    EXPECT_EQ(speeds, (std::vector<double>{0.5, 1, 1.5, 2, 2.5, 3, 3}));
    EXPECT_EQ(Real(boss, gml::kSlot_direction), 90);
    EXPECT_NEAR(Real(boss, gml::kSlot_image_index), 0.05 + 0.1 + 0.15 + 0.2 + 0.25 + 0.3 + 0.3, 1e-9);
    EXPECT_EQ(Int(boss, gml::kSlot_phase), 2);

    Slot(boss, gml::kSlot_y) = 31.9;
    Step(boss);
    EXPECT_EQ(Played(), "9");
    EXPECT_EQ(Int(weapon, gml::kSlot_image_index), 1);
    EXPECT_EQ(Int(boss, gml::kSlot_sprite_index), spr_22);
    EXPECT_EQ(Int(boss, gml::kSlot_phase), 3);
}

// The chase: motion_add of 0.5 toward the player each step, capped at 3. Contact under 12 px: the swing (sprite 18
// from 22, sound 3 or 4), the kill, and phase 4 in the same step (friction 0.35, frames at a tenth of the speed).
// Without a player the chase ends in phase 4 too.
TEST_F(Boss655World, TheChaseKillsOnContact)
{
    BuildBossRoom();
    GMLObjectInstance* boss = BossInPhase(100, 100, 3);
    Slot(boss, gml::kSlot_sprite_index) = spr_22;
    GMLObjectInstance* player = Make(obj_player_variant_589, 200, 100);
    std::vector<double> speeds;
    for (int32_t i = 0; i < 7; ++i) {
        Step(boss);
        speeds.push_back(std::round(Real(boss, gml::kSlot_speed) * 1000) / 1000);
    }
    EXPECT_EQ(speeds, (std::vector<double>{0.5, 1, 1.5, 2, 2.5, 3, 3}));
    EXPECT_TRUE(Calls("scr_kill_player").empty());

    Slot(player, gml::kSlot_x) = 111.9;
    ScriptRandom({0});
    Step(boss);
    EXPECT_EQ(Int(boss, gml::kSlot_sprite_index), spr_18);
    EXPECT_EQ(Played(), "3");
    EXPECT_EQ(Calls("scr_kill_player"), std::vector<std::string>{"scr_kill_player by 655"});
    EXPECT_EQ(gml::Global(gml::kGlobal_attacker).ToInt(), Int(boss, gml::kSlot_id));
    EXPECT_EQ(Int(boss, gml::kSlot_phase), 4);
    EXPECT_EQ(Real(boss, gml::kSlot_friction), 0.35);
    EXPECT_NEAR(Real(boss, gml::kSlot_image_speed), 0.3, 1e-9) << "phase 4 sets the frame rate in the same step";

    GMLObjectInstance* alone = BossInPhase(100, 100, 3);
    gml::instance_destroy(GMLVarHandle(player));
    gml::instance_destroy_flush();
    Step(alone);
    EXPECT_EQ(Int(alone, gml::kSlot_phase), 4);
}

struct DeathCase {
    const char* name;
    int32_t phase;
    int32_t sprite;   // the player's
    double facing;    // the player's
    int32_t thrown;   // thrown objects touching the boss
    bool dies;
    size_t thrownLeft; // of those, plus one lying away from the boss
};

class Boss655Death : public Boss655World, public testing::WithParamInterface<DeathCase> {};

// In phases 2 and 3 the boss dies of a strike (sprite 375) whose mask, 16 px along the striker's facing, meets it,
// or, when no strike counted, of a thrown object touching it (every touching one removed). Dead: the floor kept
// for the checkpoint stays, the burst away from the player (8 + 2 to 5 pieces of gore 15, 4 of gore 13), the body sliding away at 3
// (friction 0.25, turned back to the player), sounds 7 or 8, 12 and 6, the player talking again (indicator off),
// the mask knocked off (gore 211, direction - 20 + r(90), speed 3), phase 5.
TEST_P(Boss655Death, StruckOrHit)
{
    const DeathCase& c = GetParam();
    BuildBossRoom();
    MakeSurfaces();
    GMLObjectInstance* boss = BossInPhase(100, 100, c.phase);
    Make(obj_player_variant_589, 84, 100, c.sprite, c.facing);
    for (int32_t i = 0; i < c.thrown; ++i)
        Make(obj_thrown_object_594, 100 + i * 4, 100, spr_15);
    Make(obj_thrown_object_594, 200, 150, spr_15);
    ScriptRandom(std::vector<int32_t>(400, 0));
    Step(boss);
    const bool drew = GetRandomDrawCount() > 0;
    ScriptRandom({});
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_thrown_object_594), c.thrownLeft);
    if (!c.dies) {
        EXPECT_FALSE(drew);
        EXPECT_NE(Int(boss, gml::kSlot_phase), 5);
        EXPECT_EQ(Count(obj_gore_211), 0u);
        EXPECT_EQ(Int(boss, gml::kSlot_has_mask), 1);
        return;
    }
    EXPECT_EQ(Int(boss, gml::kSlot_phase), 5);
    EXPECT_EQ(Real(boss, gml::kSlot_death_direction), 0);
    EXPECT_EQ(Count(obj_gore_15), 8u + 2u) << "two more with the bound's draws at 0";
    EXPECT_EQ(Count(obj_gore_13), 4u);
    EXPECT_EQ(Int(boss, gml::kSlot_sprite_index), spr_1224);
    EXPECT_EQ(Real(boss, gml::kSlot_direction), 0);
    EXPECT_EQ(Real(boss, gml::kSlot_image_angle), -180);
    EXPECT_EQ(Real(boss, gml::kSlot_speed), 3);
    EXPECT_EQ(Real(boss, gml::kSlot_friction), 0.25);
    EXPECT_EQ(Real(boss, gml::kSlot_image_index), 0);
    EXPECT_EQ(Real(boss, gml::kSlot_image_speed), 0) << "the aftermath of the same step";
    EXPECT_EQ(Played(), "7 12 6");
    EXPECT_EQ(Count(obj_player_variant_589), 1u) << "the talking form is one of the family";
    ASSERT_EQ(Count(obj_player_variant_656), 1u);
    GMLObjectInstance* talker = First(obj_player_variant_656);
    EXPECT_EQ(Real(talker, gml::kSlot_x), 84);
    EXPECT_EQ(Int(talker, gml::kSlot_show_talk_indicator), 0);
    EXPECT_EQ(Int(boss, gml::kSlot_has_mask), 0);
    ASSERT_EQ(Count(obj_gore_211), 1u);
    GMLObjectInstance* mask = First(obj_gore_211);
    EXPECT_EQ(Real(mask, gml::kSlot_direction), 360 - 20) << "direction - 20 + r(90), kept in [0, 360)";
    EXPECT_EQ(Real(mask, gml::kSlot_speed), 3);
    gml::GMLSpriteRef* kept = Slot(boss, kSnapshot).ToSprite();
    Frame(); // a deleted sprite's removal
    EXPECT_TRUE(gml::sprite_exists(kept)) << "the checkpoint still names it";
}

INSTANTIATE_TEST_SUITE_P(
    Blows, Boss655Death,
    testing::Values(DeathCase{"StrikeWhileChasing", 3, spr_375, 0, 1, true, 2},
                    DeathCase{"StrikeWhileFetching", 2, spr_375, 0, 0, true, 1},
                    DeathCase{"StrikeFacingAway", 3, spr_375, 180, 0, false, 1},
                    DeathCase{"OtherSpriteAhead", 3, spr_43, 0, 0, false, 1},
                    DeathCase{"ThrownObjects", 3, spr_43, 180, 2, true, 1},
                    DeathCase{"NotAfterTheKill", 4, spr_375, 0, 1, false, 2}),
    [](const testing::TestParamInfo<DeathCase>& info) { return std::string(info.param.name); });

// A reload of the checkpoint after the death (the restart while the body lies there) paints the floor kept at the
// boss's appearance, never the sprite made since (a pause screenshot, here half the floor's size).
TEST_F(Boss655World, AReloadAfterTheDeathPaintsTheKeptFloor)
{
    BuildBossRoom();
    MakeSurfaces();
    GMLObjectInstance* boss = BossInPhase(100, 100, 3);
    Make(obj_player_variant_589, 84, 100, spr_375, 0);
    ScriptRandom(std::vector<int32_t>(400, 0));
    Step(boss);
    ScriptRandom({});
    ASSERT_EQ(Int(boss, gml::kSlot_phase), 5);
    Frame();
    GMLVarHandle screenshot;
    screenshot.SetSprite(
        gml::sprite_create_from_surface(Global(gml::kGlobal_floor_surface).ToSurface(), 0, 0, 32, 32, 0, 0));
    ASSERT_GE(screenshot.ToSprite()->GetIndex(), 0);

    gml::game_load(gml::string(gml::working_directory) + u"\\tempsave.sav");
    Frame();
    ASSERT_EQ(Count(obj_boss_655), 1u);
    GMLObjectInstance* loaded = First(obj_boss_655);
    EXPECT_NE(Slot(loaded, kSnapshot).ToSprite()->GetIndex(), screenshot.ToSprite()->GetIndex());
    const size_t before = Draws().Lines().size();
    gml::Boss655RestoreFloor(loaded);
    Frame(); // the batch flushes
    std::vector<std::string> items;
    for (size_t i = before; i < Draws().Lines().size(); ++i)
        if (Draws().Lines()[i].rfind("  item ", 0) == 0)
            items.push_back(Draws().Lines()[i]);
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items[0].rfind("  item 0 0 to 64 -64 ", 0), 0u) << "the kept floor: " << items[0];
    gml::sprite_delete(screenshot.ToSprite());
}

// After the death: the body slides to a halt, plays frames 0 to 4 at 0.15 a step, then every step shows the talking
// variant's indicator; a player on the body becomes the person 739 at its place.
TEST_F(Boss655World, TheBodyWaitsForThePlayer)
{
    BuildBossRoom();
    GMLObjectInstance* boss = BossInPhase(100, 100, 5);
    Slot(boss, gml::kSlot_sprite_index) = spr_1224;
    Slot(boss, gml::kSlot_speed) = 1;
    Slot(boss, gml::kSlot_image_speed) = 0.4;
    GMLObjectInstance* talker = Make(obj_player_variant_656, 150, 100);
    Step(boss);
    EXPECT_EQ(Real(boss, gml::kSlot_image_speed), 0);
    EXPECT_EQ(Real(boss, gml::kSlot_image_index), 0) << "still sliding";
    Slot(boss, gml::kSlot_speed) = 0;
    Step(boss, 27);
    EXPECT_NEAR(Real(boss, gml::kSlot_image_index), 27 * 0.15, 1e-9);
    EXPECT_EQ(Int(talker, gml::kSlot_show_talk_indicator), 0);
    Step(boss);
    EXPECT_EQ(Int(talker, gml::kSlot_show_talk_indicator), 1);
    EXPECT_EQ(Count(obj_npc_739), 0u);

    Slot(talker, gml::kSlot_x) = 106;
    Step(boss);
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_player_variant_656), 0u);
    ASSERT_EQ(Count(obj_npc_739), 1u);
    EXPECT_EQ(Real(First(obj_npc_739), gml::kSlot_x), 106);
}

// The restart: the pad's own script first (gamepad mode), then the strike flag cleared, then the bound key performed
// as R, which asks for the reload only while the dead body lies there.
TEST_F(Boss655World, TheRestartInput)
{
    BuildBossRoom();
    GMLObjectInstance* boss = BossInPhase(100, 100, 4);
    GMLObjectInstance* controller = Make(obj_level_controller, 0, 0);
    Slot(controller, gml::kSlot_menu_locked) = 0;
    gml::Global(gml::kGlobal_key_restart) = u"T";
    gml::Global(gml::kGlobal_gamepad_mode) = 1;
    FakeStub("scr_pad_restart_boss_655", [this](GMLObjectInstance*, GMLObjectInstance*, auto) {
        m_calls.push_back("pad restart with strike flag " +
                          std::to_string(gml::Global(gml::kGlobal_execution_mode).ToInt()));
        return GMLVarHandle();
    });
    gml::Global(gml::kGlobal_execution_mode) = 1;
    Step(boss);
    EXPECT_EQ(Calls("pad restart"), std::vector<std::string>{"pad restart with strike flag 1"});
    EXPECT_EQ(gml::Global(gml::kGlobal_execution_mode).ToInt(), 0);
    EXPECT_NE(Int(boss, gml::kSlot_phase), 5) << "the flag of an earlier step does not kill";

    SetKey(Platform::Scancode::T, true);
    InputPass();
    Step(boss);
    EXPECT_EQ(Int(controller, gml::kSlot_menu_locked), 0) << "no dead body";
    SetKey(Platform::Scancode::T, false);
    InputPass();
    Make(obj_player_dead, 50, 50);
    SetKey(Platform::Scancode::T, true);
    InputPass();
    Step(boss);
    EXPECT_EQ(Int(controller, gml::kSlot_menu_locked), 1);
}

} // namespace
} // namespace boss_655_fight
} // namespace boss_655_test
