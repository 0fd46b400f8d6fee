/*
 * Runs triggers 199 and 200 through a table of cases to see how one frame changes their solid
 * flag. Each case builds a fresh room, places one trigger and perhaps a player, steps once and
 * reads the flag back. Trigger 199 goes by the player's vertical offset and 200 by the horizontal
 * one, with the sign of the side choosing which half closes it.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/game/objects/world/WorldPiecesWorld.h"

namespace {

using namespace worldtest;

struct TriggerCase {
    // CaseName makes this the test's suffix, so it must be unique in the table and use just
    // letters, digits and underscores.
    const char* name;
    int32_t trigger;
    int32_t side;        // world_amount_199 or world_flag_429
    bool player;         // a player-family instance in the room
    double dx, dy;       // the player's offset from the trigger (boxes of 16 overlap within 16)
    int32_t levelActive; // global.level_active
    int32_t solidBefore;
    // Opposite to solidBefore where the trigger should decide, so a step that does nothing fails;
    // equal where the flag should be left alone.
    int32_t solidAfter;
};

class OneWayTrigger : public WorldPiecesWorld, public testing::WithParamInterface<TriggerCase> {};

// A step of the trigger at the room's centre: closed only against a player on its closed side that it does not
// overlap, and never while the level proper runs.
TEST_P(OneWayTrigger, DecidesItsSolidFlagByThePlayersSide)
{
    const TriggerCase& c = GetParam();
    BuildRoom({".......", ".......", ".......", ".......", ".......", ".......", "......."});
    const double x = Centre(3), y = Centre(3);
    gml::GMLObjectInstance* trigger = Make(c.trigger, x, y);
    // Set after Make, since the create event runs there and could overwrite it.
    Slot(trigger, c.trigger == obj_trigger_199 ? gml::kSlot_world_amount_199 : gml::kSlot_world_flag_429) = c.side;
    Slot(trigger, gml::kSlot_solid) = c.solidBefore;
    gml::Global(gml::kGlobal_level_active) = c.levelActive;
    if (c.player)
        Make(obj_player_parent, x + c.dx, y + c.dy);
    // BuildRoom's own frame ran before the trigger existed, so this is its first step.
    Frame();
    EXPECT_EQ(Int(trigger, gml::kSlot_solid), c.solidAfter);
}

// y grows downwards: dy -32 is above and clear of the trigger, while -8 overlaps it. With no
// player, solid stays 1 even at levelActive 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, OneWayTrigger,
    testing::Values(
        TriggerCase{"SideMinus1ClosedWithThePlayerAbove", obj_trigger_199, -1, true, 32, -32, 0, 0, 1},
        TriggerCase{"SideMinus1OpenWithThePlayerLevel", obj_trigger_199, -1, true, 32, 0, 0, 1, 0},
        TriggerCase{"SideMinus1OpenWithThePlayerBelow", obj_trigger_199, -1, true, 0, 32, 0, 1, 0},
        TriggerCase{"Side1ClosedWithThePlayerBelow", obj_trigger_199, 1, true, 0, 32, 0, 0, 1},
        TriggerCase{"Side1OpenWithThePlayerAbove", obj_trigger_199, 1, true, 0, -32, 0, 1, 0},
        TriggerCase{"OverlappingThePlayerOnItsClosedSideStaysOpen", obj_trigger_199, -1, true, 0, -8, 0, 1, 0},
        TriggerCase{"LevelActiveOpensIt", obj_trigger_199, -1, true, 0, -32, 1, 1, 0},
        TriggerCase{"Side0LeavesItsFlag", obj_trigger_199, 0, true, 0, -32, 0, 1, 1},
        TriggerCase{"Side0OpenedByTheLevelRunning", obj_trigger_199, 0, true, 0, -32, 1, 1, 0},
        TriggerCase{"WithoutAPlayerItKeepsClosed", obj_trigger_199, -1, false, 0, 0, 1, 1, 1},
        TriggerCase{"WithoutAPlayerItKeepsOpen", obj_trigger_199, 1, false, 0, 0, 0, 0, 0},
        TriggerCase{"Trigger200SideMinus1ClosedWithThePlayerLeft", obj_trigger_200, -1, true, -32, 0, 0, 0, 1},
        TriggerCase{"Trigger200SideMinus1OpenWithThePlayerRight", obj_trigger_200, -1, true, 32, 0, 0, 1, 0},
        TriggerCase{"Trigger200Side1ClosedWithThePlayerRight", obj_trigger_200, 1, true, 32, -32, 0, 0, 1},
        TriggerCase{"Trigger200OpenWithThePlayerLevel", obj_trigger_200, 1, true, 0, 32, 0, 1, 0}),
    CaseName<TriggerCase>);

} // namespace
