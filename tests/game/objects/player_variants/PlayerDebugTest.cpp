/*
 * Checks the debug player's events: create, step, room start, the B, Ctrl and Enter presses, and
 * draw. The fixture builds a small room from text art, places the debug player in it and can
 * record one draw pass as lines. Most tests call an event handler directly, passing the instance
 * twice, while the B test sends key states through whole frames. Results are read from instance
 * slots, the view arrays and the recorded lines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "platform/Input.h"
#include "tests/game/objects/player/MeleeWorld.h"
#include "tests/game/objects/player_variants/Variant310World.h"
#include "tests/support/GoldenLines.h"
#include "tests/support/SourcePaths.h"

namespace playerdebugtest {

using namespace playertest;
using gml::Global;

double ViewAt(const gml::GMLVarHandle& array) { return array.ReadIndex(0).ToReal(); }

class PlayerDebug : public Variant310World {
protected:
    gml::GMLObjectInstance* ReadyDebug(const std::vector<std::string>& art = Floor(8))
    {
        return ReadyCharacter(art, obj_player_debug);
    }
    std::vector<std::string> DrawFrame(int32_t glowDraw = kHalf)
    {
        Draws().SetSpriteCorners(true);
        // The draw log grows across passes, so its length before this pass marks where the pass's
        // own lines start.
        const size_t before = Draws().Lines().size();
        ScriptRandom({glowDraw});
        DrawPass();
        return {Draws().Lines().begin() + std::ptrdiff_t(before), Draws().Lines().end()};
    }
};

TEST_F(PlayerDebug, CreateStartsStillWithTheWalkOffsetsAndTheStepMovesNothing)
{
    gml::GMLObjectInstance* debug = ReadyDebug();
    EXPECT_EQ(Int(debug, gml::kSlot_hit_timer), 1);
    EXPECT_EQ(Int(debug, gml::kSlot_player_flag_84), 1);
    EXPECT_EQ(Int(debug, gml::kSlot_weapon_index_override), 0);
    EXPECT_NE(Slot(debug, gml::kSlot_walk_frame_offsets).ReadIndex(0).ToReal(), 0) << "the walk offsets are set";
    const std::string before = Position(debug);
    gml::obj_player_debug_step(debug, debug);
    EXPECT_EQ(Position(debug), before);
}

TEST_F(PlayerDebug, RoomStartCentresTheViewWithOneDegreeEvenWhenCarriedOver)
{
    gml::GMLObjectInstance* debug = ReadyDebug();
    // Both values must give the same centred view: a carried-over debug player gets no remembered
    // view back, unlike character 310 in Variant310RoomStart. The angle is set to 5 again in each
    // round because the handler leaves it at 1, and the second round would otherwise prove
    // nothing.
    for (int32_t persistent : {0, 1}) {
        Slot(debug, gml::kSlot_persistent) = persistent;
        gml::view_angle.Index(0) = 5;
        gml::obj_player_debug_room_start(debug, debug);
        EXPECT_EQ(ViewAt(gml::view_xview), Real(debug, gml::kSlot_x) - 80) << persistent;
        EXPECT_EQ(ViewAt(gml::view_yview), Real(debug, gml::kSlot_y) - 45) << persistent;
        EXPECT_EQ(ViewAt(gml::view_angle), 1) << persistent;
    }
}

TEST_F(PlayerDebug, HoldingBMakesOneGoreAtTheMousePerPress)
{
    ReadyDebug();
    Without(obj_player_debug, gml::eGMLEvent_Draw);
    SetKey(Platform::Scancode::B, true);
    Frames(4);
    ASSERT_EQ(Count(obj_gore_32), 1);
    EXPECT_EQ(Real(First(obj_gore_32), gml::kSlot_x), gml::mouse_x.ToReal());
    EXPECT_EQ(Real(First(obj_gore_32), gml::kSlot_y), gml::mouse_y.ToReal());
    // The key has to be up for a frame before it counts as pressed again. Four held frames
    // therefore give one gore, and the second press brings the count to two.
    SetKey(Platform::Scancode::B, false);
    Frame();
    SetKey(Platform::Scancode::B, true);
    Frames(2);
    EXPECT_EQ(Count(obj_gore_32), 2);
}

TEST_F(PlayerDebug, CtrlPutsOnePlayerBulletOnEveryDoor)
{
    gml::GMLObjectInstance* debug = ReadyDebug({"....", ".P..", "...."});
    gml::obj_player_debug_key_press_ctrl(debug, debug);
    EXPECT_EQ(Count(obj_player_bullet), 0) << "no door, no bullet";
}

TEST_F(PlayerDebug, CtrlWithThreeDoorsMakesThreeBullets)
{
    gml::GMLObjectInstance* debug = ReadyDebug({"D...", ".P.D", "..D."});
    gml::obj_player_debug_key_press_ctrl(debug, debug);
    std::vector<std::string> bullets;
    for (gml::InstanceRecord* bullet : InstancesOf(obj_player_bullet))
        bullets.push_back(Position(bullet->instance));
    // Map cells are 16 px wide and a door sits at its cell's centre: the D in column 3 of row 1
    // gives 3 * 16 + 8 = 56 and 16 + 8 = 24. The list is compared in order, which follows the map
    // row by row.
    EXPECT_EQ(bullets, (std::vector<std::string>{"(8, 8)", "(56, 24)", "(40, 40)"}));
}

struct EnterCase {
    const char* name;
    std::vector<std::string> art;
    int32_t controllers;
    int32_t fades;
};

class PlayerDebugEnter : public PlayerDebug, public testing::WithParamInterface<EnterCase> {};

TEST_P(PlayerDebugEnter, EnterEndsTheLevelOnlyWithNoEnemyLeft)
{
    const EnterCase& c = GetParam();
    gml::GMLObjectInstance* debug = ReadyDebug(c.art);
    for (int32_t i = 0; i < c.controllers; ++i)
        Create(obj_level_controller, 8, 8);
    gml::obj_player_debug_key_press_enter(debug, debug);
    // A controller counts as fading when both slots are 1; the comparison adds 1 or 0.
    int32_t fading = 0;
    for (gml::InstanceRecord* controller : InstancesOf(obj_level_controller))
        fading += Var(controller, gml::kSlot_menu_locked) == 1 && Var(controller, gml::kSlot_menu_room_151) == 1;
    EXPECT_EQ(fading, c.fades);
}

// Two controllers show that the press reaches more than one of them, and that a single enemy,
// lying or standing, holds both back.
INSTANTIATE_TEST_SUITE_P(Rooms, PlayerDebugEnter,
                         testing::Values(EnterCase{"AKnockedDownEnemyLeft", {"K...", ".P.."}, 2, 0},
                                         EnterCase{"AStandingEnemyOfAChildType", {"E...", ".P.."}, 2, 0},
                                         EnterCase{"NoEnemyEveryController", {"....", ".P.."}, 2, 2},
                                         EnterCase{"NoControllerNothingToTell", {"....", ".P.."}, 0, 0}),
                         CaseName<EnterCase>);

TEST_F(PlayerDebug, MarkersLieAlongFacingAndStandUprightOnTheRolledScreen)
{
    gml::GMLObjectInstance* debug = ReadyDebug(Floor(12));
    Slot(debug, gml::kSlot_x) = 100;
    Slot(debug, gml::kSlot_y) = 100;
    Slot(debug, gml::kSlot_facing) = 90;
    // With a view of 160 by 90 this corner puts the player at (100, 100) in the middle of the
    // screen.
    gml::view_xview.Index(0) = 20;
    gml::view_yview.Index(0) = 55;
    gml::view_angle.Index(0) = 10;
    const std::vector<kit::DrawItem> items = kit::DrawItems(DrawFrame());
    ASSERT_EQ(items.size(), 6u) << "legs and body with their shadows, two markers";
    // Facing 90 points up, where y shrinks, so the markers lie at y 68 and 36. The expected angle
    // is -10 brought into the range 0 to 360.
    for (size_t i = 4; i < 6; ++i) {
        EXPECT_NEAR(items[i].x, 100, 1e-3);
        EXPECT_NEAR(items[i].y, i == 4 ? 100 - 32 : 100 - 64, 1e-3);
        EXPECT_NEAR(items[i].angle, 350, 0.1) << "turned by -view_angle (through the sine table)";
    }
}

TEST_F(PlayerDebug, OneFrameWithTheWeapon)
{
    gml::GMLObjectInstance* debug = ReadyDebug();
    Slot(debug, gml::kSlot_sprite_index) = gml::spr_162;
    Slot(debug, gml::kSlot_image_index) = 2;
    // Starts mirrored, so the 1 checked after the frame shows that the draw itself reset it.
    Slot(debug, gml::kSlot_player_flag_84) = -1;
    Slot(debug, gml::kSlot_facing) = 30;
    const std::vector<std::string> lines = DrawFrame();
    KIT_EXPECT_GOLDEN(lines, std::string(VARIANT_GOLDEN_DIR) + "/player_debug_frame.txt");
    EXPECT_EQ(kit::DrawItems(lines).size(), 4u + 2u + 2u) << "legs and body with shadows, the weapon, the markers";
    EXPECT_EQ(Int(debug, gml::kSlot_player_flag_84), 1) << "the weapon unmirrors the body";
}

// One draw takes 3 off and stops at zero: 5 becomes 2, while 2 ends at 0 and not at -1. Character
// 310's draw differs: it leaves a cooldown of 3 or less alone.
struct CooldownCase {
    const char* name;
    int32_t before, after;
};

class PlayerDebugCooldown : public PlayerDebug, public testing::WithParamInterface<CooldownCase> {};

TEST_P(PlayerDebugCooldown, TheDrawCountsTheCooldownDownToZero)
{
    const CooldownCase& c = GetParam();
    gml::GMLObjectInstance* debug = ReadyDebug();
    Slot(debug, gml::kSlot_attack_cooldown) = c.before;
    DrawFrame();
    EXPECT_EQ(Int(debug, gml::kSlot_attack_cooldown), c.after);
}

INSTANTIATE_TEST_SUITE_P(Values, PlayerDebugCooldown,
                         testing::Values(CooldownCase{"TwoGivesZero", 2, 0}, CooldownCase{"ThreeGivesZero", 3, 0},
                                         CooldownCase{"FiveGivesTwo", 5, 2}),
                         CaseName<CooldownCase>);

} // namespace playerdebugtest
