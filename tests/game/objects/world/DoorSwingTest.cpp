/*
 * Checks how a door turns by itself, how the things that walk into it set its swing, and which
 * handler the event tables give for each door and event. A push writes the door's swing and state;
 * the step handler then adds the swing to the angle and lets it run down. The tests call these
 * handlers directly instead of running frames, so one call is one push or one step. The table test
 * at the end needs no world and reads the lookup alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/player_variants/PlayerVariant310.h"
#include "game/objects/world/DoorEnemyHits.h"
#include "game/objects/world/DoorSwing.h"
#include "game/objects/world/LockableDoors.h"
#include "game/objects/world/SharedEventBodies.h"
#include "game/tables/EventTables.h"
#include "tests/game/objects/world/DoorsWorld.h"

namespace {

using namespace doortest;

// Adds nothing to DoorsWorld; it gives the door tests a suite of their own and a base for the
// parameterized ones.
class Doors : public DoorsWorld {};

// ---- The swing ----

struct SwingCase {
    const char* name;
    // The state of the door before the first step, the swing in degrees per step.
    double angle, swing;
    bool obstacle; // obj_obstacle_50 beside the leaf, met by the first turn of +8
    // How many times the step handler runs before the end values are compared.
    int32_t steps;
    double endAngle, endSwing;
    int32_t endState; // from state 1
};

// Follows a single door through its step handler, with no pusher involved.
class DoorSwing : public Doors, public testing::WithParamInterface<SwingCase> {};

// The door starts in state 1, so a row can tell a state that was cleared from one that was left
// alone.
TEST_P(DoorSwing, TurnsDecaysBouncesHoldsAndSnaps)
{
    const SwingCase& c = GetParam();
    BuildDoors();
    gml::GMLObjectInstance* door = Door(obj_door_parent, 95, 100, c.swing, 1);
    ASSERT_EQ(Position(door), "(100, 100)") << "the hinge moved 5 px along x";
    // The angle has to be set after the door is made, because the create belongs to a door at
    // rest.
    Slot(door, gml::kSlot_image_angle) = c.angle;
    if (c.obstacle)
        Make(obj_obstacle_50, 100 + 11, 100 + 24); // 1 px right of the leaf's edge at rest
    // The door is passed as both instances, as a step event has no second party.
    for (int32_t step = 0; step < c.steps; ++step)
        gml::obj_door_parent_step(door, door);
    EXPECT_DOUBLE_EQ(Real(door, gml::kSlot_image_angle), c.endAngle);
    EXPECT_DOUBLE_EQ(Real(door, gml::kSlot_door_swing), c.endSwing);
    EXPECT_EQ(Int(door, gml::kSlot_door_state), c.endState);
}

// A step turns the door, bounces it off an obstacle or holds it at 135 degrees, tests for the snap
// and then takes 0.25 off the swing. From 130 with swing 8 the turn reaches 138, is held at 135
// and reversed to -8, and decays to -7.75. The snap wants a slow swing and an angle strictly
// inside 6 degrees: 8.75 - 3 = 5.75 shuts the door, 9 - 3 = 6 does not. Moving the decay before
// the snap test would change which swings count as slow.
INSTANTIATE_TEST_SUITE_P(
    Table, DoorSwing,
    testing::Values(
        // 8 + 7.75 + ... + 0.25 over 32 steps; a positive swing ends in the decay's last branch, clearing the state.
        SwingCase{"PlusEightTurns132In32StepsAndClearsTheState", 0, 8, false, 32, 132, 0, 0},
        SwingCase{"PlusEightStillTurnsAfter31Steps", 0, 8, false, 31, 131.75, 0.25, 1},
        SwingCase{"MinusEightTurnsMinus132AndKeepsTheState", 0, -8, false, 32, -132, 0, 1},
        SwingCase{"HeldAt135AndSwingsBack", 130, 8, false, 1, 135, -7.75, 1},
        SwingCase{"HeldAtMinus135AndSwingsBack", -130, -8, false, 1, -135, 7.75, 1},
        // Undone and halved back (-4), then decayed: not snapped though the angle is 0, as 4 is not slow.
        SwingCase{"AnObstacleUndoesTheTurnAndHalvesTheSwingBack", 0, 8, true, 1, 0, -3.75, 1},
        // The bounce comes before the snap: -3 is slow at angle 0, so the door shuts.
        SwingCase{"ABounceToASlowSwingShutsTheDoor", 0, 6, true, 1, 0, 0, 1},
        SwingCase{"ASlowSwingSnapsStrictlyInsideSix", 8.75, -3, false, 1, 0, 0, 1},
        SwingCase{"ASlowSwingAtExactlySixIsNotSnapped", 9, -3, false, 1, 6, -2.75, 1},
        SwingCase{"ASlowSwingAtExactlyMinusSixIsNotSnapped", -9, 3, false, 1, -6, 2.75, 1},
        SwingCase{"AFastSwingPassesTheBand", 4, -4, false, 1, 0, -3.75, 1},
        SwingCase{"ADoorAtRestStays", 30, 0, false, 3, 30, 0, 1}),
    CaseName<SwingCase>);

// The creates: the hinge moves along the door's axis, the door rests, 360's prompt phase starts at 0.
TEST_F(Doors, CreatesMoveTheHingeAndRest)
{
    BuildDoors();
    struct Row {
        int32_t object;
        const char* hinge;
    };
    // From (10, 10) three doors move to x 15 and three to y 15. Tests that need a hinge at (100,
    // 100) rely on this shift and start from 95.
    for (const Row& row : {Row{obj_door_parent, "(15, 10)"}, Row{obj_door_329, "(15, 10)"},
                           Row{obj_door_420, "(15, 10)"}, Row{obj_door_31, "(10, 15)"},
                           Row{obj_door_173, "(10, 15)"}, Row{obj_door_360, "(10, 15)"}}) {
        // Uses Make and not the Door helper, so the swing and state checked below are what the
        // create itself left.
        gml::GMLObjectInstance* door = Make(row.object, 10, 10);
        EXPECT_EQ(Position(door), row.hinge) << "door " << row.object;
        EXPECT_EQ(Real(door, gml::kSlot_door_swing), 0.0) << "door " << row.object;
        EXPECT_EQ(Int(door, gml::kSlot_door_state), 0) << "door " << row.object;
    }
    EXPECT_EQ(Real(First(obj_door_360), gml::kSlot_facing), 0.0);
}

// ---- The push rule: every handler that pushes, at every step of its geometry ----

struct PushHandler {
    const char* name;
    gml::GMLEventHandler handler;
    char geometry; // 'A', 'B', 'C' with the tip at image_angle, 'c' with the tip behind it (the enemies')
    // The swing given to the door when the pusher is on the first or on the second side of the
    // geometry; the signs are opposite, so the door always turns away from one side or the other.
    double a, b;
    // Need not be the object in the handler's name: the boss handler of door 31 is run with 320,
    // which shares it.
    int32_t pusher;
};

// Door 420 uses geometry A with the signs of door 21 reversed. At door 31 the player and the
// bosses give 7 where the enemies give 8. A new pushing handler needs a row here and an update of
// the counts at the end of the test.
const PushHandler kPushHandlers[] = {
    {"player 21", &gml::obj_door_parent_collision_obj_player_parent, 'A', 8, -8, obj_player_parent},
    {"player 329", &gml::obj_door_329_collision_obj_player_parent, 'A', 8, -8, obj_player_parent},
    {"player 420", &gml::obj_door_420_collision_obj_player_parent, 'A', -8, 8, obj_player_parent},
    {"player 31", &gml::obj_door_31_collision_obj_player_parent, 'B', -7, 7, obj_player_parent},
    {"player 173", &gml::obj_door_173_collision_obj_player_parent, 'C', 8, -8, obj_player_parent},
    {"boss 21", &gml::obj_door_parent_collision_obj_boss_193, 'A', 8, -8, obj_boss_193},
    {"boss 420", &gml::obj_door_420_collision_obj_boss_193, 'A', -8, 8, obj_boss_193},
    {"boss 31", &gml::obj_door_31_collision_obj_boss_193, 'B', -7, 7, obj_enemy_320},
    {"boss 173", &gml::obj_door_173_collision_obj_boss_193, 'C', 8, -8, obj_boss_193},
    {"npc 21", &gml::obj_door_parent_collision_obj_npc_747, 'A', 8, -8, obj_npc_747},
    {"enemy 21", &gml::obj_door_parent_collision_obj_enemy_parent, 'A', 8, -8, obj_enemy_28},
    {"enemy 420", &gml::obj_door_420_collision_obj_enemy_parent, 'A', -8, 8, obj_enemy_28},
    {"enemy 31", &gml::obj_door_31_collision_obj_enemy_parent, 'B', -8, 8, obj_enemy_28},
    {"enemy 173", &gml::obj_door_173_collision_obj_enemy_parent, 'c', 8, -8, obj_enemy_28},
    {"enemy 360", &gml::obj_door_360_collision_obj_enemy_parent, 'B', -8, 8, obj_enemy_28},
    {"enemy 649 21", &gml::obj_door_parent_collision_obj_enemy_649, 'A', 8, -8, obj_enemy_649},
    {"enemy 649 31", &gml::obj_door_31_collision_obj_enemy_649, 'B', -8, 8, obj_enemy_649},
};

// Where a pusher stands against the hinge at (100, 100), the door turned by `angle`, and which value it gets.
struct PushSpot {
    // The rule of the geometry that decides at this spot: 1 and 2 go by the quadrant around the
    // hinge, 3 compares the pusher with the door's tip.
    const char* step;
    double angle, x, y;
    bool a;
};
// A: above and left, above and right; level or below, against the tip straight down (x 100) or, turned 90,
// at x 132.
const PushSpot kSpotsA[] = {{"1", 0, 90, 90, true},    {"2", 0, 110, 90, false},   {"3 level", 0, 90, 100, true},
                            {"3 level", 0, 110, 100, false}, {"3 below", 90, 120, 110, true},
                            {"3 below", 90, 140, 110, false}};
// B: left and above, left and below; level or right, against the tip straight right (y 100) or, turned 90, at y 68.
const PushSpot kSpotsB[] = {{"1", 0, 90, 90, true},    {"2", 0, 90, 110, false},   {"3 level", 0, 100, 99, true},
                            {"3 level", 0, 110, 101, false}, {"3 right", 90, 110, 60, true},
                            {"3 right", 90, 110, 80, false}};
// C: right and above, right and below; level or left, against the tip: turned 90 it lies at y 68, or for the
// enemies (the tip behind) at y 132.
const PushSpot kSpotsC[] = {{"1", 0, 110, 90, true},   {"2", 0, 110, 110, false}, {"3 left", 90, 90, 60, true},
                            {"3 left", 90, 90, 100, false}};
// The tip lies 32 px from the hinge, on the opposite side from kSpotsC when turned by 90. A pusher
// at y 100 is therefore above the tip at y 132 and gets the first value, while in kSpotsC it is
// below the tip at y 68 and gets the second.
const PushSpot kSpotsCBehind[] = {{"1", 0, 110, 90, true}, {"2", 0, 110, 110, false}, {"3 left", 90, 90, 100, true},
                                  {"3 left", 90, 90, 140, false}};

// Returns a vector because the four lists differ in length. The default branch serves 'c', so a
// mistyped letter would also get the enemies' spots.
std::vector<PushSpot> SpotsOf(char geometry)
{
    switch (geometry) {
    case 'A': return {std::begin(kSpotsA), std::end(kSpotsA)};
    case 'B': return {std::begin(kSpotsB), std::end(kSpotsB)};
    case 'C': return {std::begin(kSpotsC), std::end(kSpotsC)};
    default: return {std::begin(kSpotsCBehind), std::end(kSpotsCBehind)};
    }
}

// Goes through the pairs of handler and spot from rest, so lock, speed limit and state stay out of
// the picture and the swing depends on the position alone.
TEST_F(Doors, EveryPushHandlerHitsEveryStepOfItsGeometryWithItsValues)
{
    BuildDoors();
    for (const PushHandler& h : kPushHandlers) {
        for (const PushSpot& spot : SpotsOf(h.geometry)) {
            // A new door for each spot: one still swinging at 8 would be over the 3.5 limit, and
            // the next player would mark it without pushing. It is a door 21 for each handler,
            // because the geometry belongs to the handler.
            gml::GMLObjectInstance* door = Door(obj_door_parent, 95, 100);
            Slot(door, gml::kSlot_image_angle) = spot.angle;
            gml::GMLObjectInstance* pusher = Make(h.pusher, spot.x, spot.y);
            h.handler(door, pusher);
            EXPECT_EQ(Real(door, gml::kSlot_door_swing), spot.a ? h.a : h.b)
                << h.name << " at step " << spot.step << " from " << Position(pusher) << " turned " << spot.angle;
            gml::instance_destroy(door);
            gml::instance_destroy(pusher);
        }
    }
    // These two sizes guard the list above: 10 pushers and 5 enemy handlers, plus the 2 of enemy
    // 649, make its 17 rows. If a table grows, the test fails until the counts, and with them the
    // list, are looked at again.
    EXPECT_EQ(gml::DoorPusherRows().size(), 10u) << "the pushers' handlers: player 5, bosses 4, npc 1";
    EXPECT_EQ(gml::DoorKnockDownRows().size(), 5u) << "the enemy family's: 21 (and 329), 420, 31, 173, 360";
}

// ---- The pushers' rules: lock, state, speed and creak ----

struct PusherCase {
    // Holds one handler against one starting condition of the door; the position is the same for
    // each row.
    const char* name;
    gml::GMLEventHandler handler;
    int32_t pusher;
    bool locked;
    double swing;
    int32_t state;
    double endSwing; // the pusher stands above and left of a door of geometry A: a push gives +8
    // 1 after the player, 2 after a boss or npc, or the old state if a locked door ignored the
    // push.
    int32_t endState;
    const char* sounds;
};

// Fixes the position and varies the door's condition, the reverse of the test of the geometries.
class DoorPushers : public Doors, public testing::WithParamInterface<PusherCase> {};

TEST_P(DoorPushers, LockStateSpeedAndCreak)
{
    const PusherCase& c = GetParam();
    BuildDoors();
    gml::GMLObjectInstance* door = Door(obj_door_parent, 95, 100, c.swing, c.state);
    // The solid slot is the lock that most of these handlers look at before they do anything.
    Slot(door, gml::kSlot_solid) = c.locked ? 1 : 0;
    // (90, 90) is above and left of the hinge, the first spot of geometry A.
    c.handler(door, Make(c.pusher, 90, 90));
    EXPECT_EQ(Real(door, gml::kSlot_door_swing), c.endSwing);
    EXPECT_EQ(Int(door, gml::kSlot_door_state), c.endState);
    EXPECT_EQ(SoundsPlayed(), c.sounds);
}

// A push needs a speed of at most 3.5 in either direction: -2 and 3.5 become 8, while -5 and 6
// stay as they are and only the state changes hands. The creak needs a speed below 2, so 1 creaks
// and -2 does not. A lock stops the player at door 21 and the boss handlers, but not the player at
// door 329 nor npc 747.
INSTANTIATE_TEST_SUITE_P(
    Table, DoorPushers,
    testing::Values(
        PusherCase{"PlayerFromRestCreaks", &gml::obj_door_parent_collision_obj_player_parent, obj_player_parent,
                   false, 0, 0, 8, 1, "13"},
        PusherCase{"PlayerAtTwoPushesWithoutCreak", &gml::obj_door_parent_collision_obj_player_parent,
                   obj_player_parent, false, -2, 2, 8, 1, ""},
        PusherCase{"PlayerAtExactlyThreePointFivePushes", &gml::obj_door_parent_collision_obj_player_parent,
                   obj_player_parent, false, 3.5, 0, 8, 1, ""},
        PusherCase{"PlayerAtAFastDoorOnlyMarksIt", &gml::obj_door_parent_collision_obj_player_parent,
                   obj_player_parent, false, -5, 2, -5, 1, ""},
        PusherCase{"LockedDoorIgnoresThePlayer", &gml::obj_door_parent_collision_obj_player_parent,
                   obj_player_parent, true, 0, 0, 0, 0, ""},
        PusherCase{"Locked329StillSwingsForThePlayer", &gml::obj_door_329_collision_obj_player_parent,
                   obj_player_parent, true, 0, 0, 8, 1, "13"},
        PusherCase{"BossMarksTheEnemySide", &gml::obj_door_parent_collision_obj_boss_193, obj_boss_193, false, 1,
                   1, 8, 2, "13"},
        PusherCase{"LockedDoorIgnoresTheBoss", &gml::obj_door_parent_collision_obj_boss_193, obj_boss_193, true,
                   0, 0, 0, 0, ""},
        PusherCase{"LockedDoorIgnores320", &gml::obj_door_31_collision_obj_boss_193, obj_enemy_320, true, 0, 0, 0,
                   0, ""},
        PusherCase{"Npc747PushesALockedDoor", &gml::obj_door_parent_collision_obj_npc_747, obj_npc_747, true, 0,
                   1, 8, 2, "13"},
        PusherCase{"Npc747AtAFastDoorOnlyMarksIt", &gml::obj_door_parent_collision_obj_npc_747, obj_npc_747,
                   false, 6, 1, 6, 2, ""}),
    CaseName<PusherCase>);

// 747's push is geometry A on every child of 21: door 31 (geometry B for the others) gets +8 from a pusher below
// and left of its hinge, where B would give +7.
TEST_F(Doors, Npc747PushesEveryDoorByGeometryA)
{
    // Door 31 shifts along y, so it starts at (100, 95) to bring its hinge to (100, 100).
    BuildDoors();
    gml::GMLObjectInstance* door = Door(obj_door_31, 100, 95);
    // At y 110 the pusher is below the hinge, so geometry A compares it with the tip at x 100. As
    // 90 is left of that, it gets the first value, +8.
    gml::GMLObjectInstance* npc = Make(obj_npc_747, 90, 110);
    gml::obj_door_parent_collision_obj_npc_747(door, npc);
    EXPECT_EQ(Real(door, gml::kSlot_door_swing), 8.0) << "level-left of the tip straight down";
}

// ---- The event tables ----

TEST(DoorsLookup, TheTablesNameTheHandlers)
{
    // A plain TEST without the fixture: the lookup works on the tables and needs neither a room
    // nor instances.
    struct Row {
        // For a collision the subevent is the object that is met; for the mouse events it is 53 or
        // 54.
        int32_t object, kind, subevent;
        gml::GMLEventHandler handler;
    };
    constexpr int32_t kCreate = gml::eGMLEvent_Create, kStep = gml::eGMLEvent_Step, kDraw = gml::eGMLEvent_Draw;
    constexpr int32_t kHit = gml::eGMLEvent_Collision, kMouse = gml::eGMLEvent_Mouse;
    // The rows cover handlers a door takes over from another object as well as its own: door 31
    // meets npc 747 through door 21's handler, and 320 is answered by the handler for boss 193. A
    // null handler is an expected result too, for door 360 against boss 193, npc 747 and enemy
    // 649, and guards against a reaction being added by accident.
    const Row rows[] = {
        {obj_door_parent, kCreate, 0, &gml::obj_door_parent_create},
        {obj_door_329, kCreate, 0, &gml::obj_door_parent_create},
        {obj_door_420, kCreate, 0, &gml::obj_door_parent_create},
        {obj_door_31, kCreate, 0, &gml::obj_door_31_create},
        {obj_door_173, kCreate, 0, &gml::obj_door_31_create},
        {obj_door_360, kCreate, 0, &gml::obj_door_360_create},
        {obj_door_parent, kStep, 0, &gml::obj_door_parent_step},
        {obj_door_31, kStep, 0, &gml::obj_door_parent_step},
        {obj_door_173, kStep, 0, &gml::obj_door_parent_step},
        {obj_door_420, kStep, 0, &gml::obj_door_parent_step},
        {obj_door_329, kStep, 0, &gml::obj_door_329_step},
        {obj_door_360, kStep, 0, &gml::obj_door_360_step},
        {obj_door_parent, kDraw, 0, &gml::shared_draw_with_shadow},
        {obj_door_31, kDraw, 0, &gml::shared_draw_with_shadow},
        {obj_door_329, kDraw, 0, &gml::shared_draw_with_shadow},
        {obj_door_360, kDraw, 0, &gml::obj_door_360_draw},
        {obj_door_parent, kHit, obj_player_parent, &gml::obj_door_parent_collision_obj_player_parent},
        {obj_door_31, kHit, obj_player_parent, &gml::obj_door_31_collision_obj_player_parent},
        {obj_door_173, kHit, obj_player_parent, &gml::obj_door_173_collision_obj_player_parent},
        {obj_door_329, kHit, obj_player_parent, &gml::obj_door_329_collision_obj_player_parent},
        {obj_door_360, kHit, obj_player_parent, &gml::obj_door_31_collision_obj_player_parent},
        {obj_door_420, kHit, obj_player_parent, &gml::obj_door_420_collision_obj_player_parent},
        {obj_door_parent, kHit, obj_boss_193, &gml::obj_door_parent_collision_obj_boss_193},
        {obj_door_parent, kHit, obj_enemy_320, &gml::obj_door_parent_collision_obj_boss_193},
        {obj_door_31, kHit, obj_boss_193, &gml::obj_door_31_collision_obj_boss_193},
        {obj_door_31, kHit, obj_enemy_320, &gml::obj_door_31_collision_obj_boss_193},
        {obj_door_173, kHit, obj_enemy_320, &gml::obj_door_173_collision_obj_boss_193},
        {obj_door_420, kHit, obj_boss_193, &gml::obj_door_420_collision_obj_boss_193},
        {obj_door_360, kHit, obj_boss_193, nullptr},
        {obj_door_parent, kHit, obj_npc_747, &gml::obj_door_parent_collision_obj_npc_747},
        {obj_door_31, kHit, obj_npc_747, &gml::obj_door_parent_collision_obj_npc_747},
        {obj_door_360, kHit, obj_npc_747, nullptr},
        {obj_door_329, kHit, obj_boss_193, &gml::obj_door_parent_collision_obj_boss_193},
        {obj_door_329, kHit, obj_enemy_parent, &gml::obj_door_parent_collision_obj_enemy_parent},
        {obj_door_173, kHit, obj_enemy_649, &gml::obj_door_parent_collision_obj_enemy_649},
        {obj_door_420, kHit, obj_enemy_649, &gml::obj_door_parent_collision_obj_enemy_649},
        {obj_door_parent, kHit, obj_enemy_parent, &gml::obj_door_parent_collision_obj_enemy_parent},
        {obj_door_31, kHit, obj_enemy_parent, &gml::obj_door_31_collision_obj_enemy_parent},
        {obj_door_173, kHit, obj_enemy_parent, &gml::obj_door_173_collision_obj_enemy_parent},
        {obj_door_360, kHit, obj_enemy_parent, &gml::obj_door_360_collision_obj_enemy_parent},
        {obj_door_420, kHit, obj_enemy_parent, &gml::obj_door_420_collision_obj_enemy_parent},
        {obj_door_parent, kHit, obj_enemy_649, &gml::obj_door_parent_collision_obj_enemy_649},
        {obj_door_31, kHit, obj_enemy_649, &gml::obj_door_31_collision_obj_enemy_649},
        {obj_door_360, kHit, obj_enemy_649, nullptr},
        {obj_door_329, kMouse, 53, &gml::obj_door_329_mouse53},
        {obj_door_329, kMouse, 54, &gml::shared_right_press_to_left_press},
        {obj_door_360, kMouse, 53, &gml::obj_door_360_mouse53},
        {obj_door_360, kMouse, 54, &gml::shared_right_press_to_left_press},
    };
    // Compares addresses, so two handlers that behave alike still count as different.
    for (const Row& row : rows)
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, row.kind, row.subevent), row.handler)
            << "object " << row.object << " kind " << row.kind << " subevent " << row.subevent;
}

} // namespace
