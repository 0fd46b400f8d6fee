#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/set_pieces/SetPiece481Collisions.h"
#include "game/tables/EventTables.h"
#include "tests/game/objects/set_pieces/SetPiece414World.h"

namespace {

using namespace setpiece414test;

using CollisionHandler = void (*)(gml::GMLObjectInstance*, gml::GMLObjectInstance*);

class SetPiece481Breakage : public SetPiece414World {
protected:
    gml::GMLObjectInstance* SetPiece(double x, double y) { return Make(obj_set_piece_481, x, y); }
};

// Six collision handlers, one per kind of door or window; the rows hold what sets them apart.
TEST_F(SetPiece481Breakage, TheCollisionsAreInTheTablesWithTheirRows)
{
    const std::pair<int32_t, CollisionHandler> rows[] = {
        {obj_door_173, &gml::obj_set_piece_481_collision_obj_door_173},
        {obj_door_31, &gml::obj_set_piece_481_collision_obj_door_31},
        {obj_window_57, &gml::obj_set_piece_481_collision_obj_window_57},
        {obj_window_broken_58, &gml::obj_set_piece_481_collision_obj_window_broken_58},
        {obj_window_55, &gml::obj_set_piece_481_collision_obj_window_55},
        {obj_window_broken_56, &gml::obj_set_piece_481_collision_obj_window_broken_56},
    };
    for (const auto& [touched, handler] : rows)
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, obj_set_piece_481, gml::eGMLEvent_Collision, touched), handler)
            << "object " << touched;
    const auto doors = gml::SetPiece481DoorRows();
    ASSERT_EQ(doors.size(), 2u);
    EXPECT_EQ(doors[0].door, &gml::obj_door_173);
    EXPECT_FALSE(doors[0].strikes);
    EXPECT_EQ(doors[1].door, &gml::obj_door_31);
    EXPECT_TRUE(doors[1].strikes);
    const auto windows = gml::SetPiece481WindowRows();
    ASSERT_EQ(windows.size(), 4u);
    std::string table;
    for (const gml::SetPiece481WindowRow& row : windows)
        table += std::string(row.whole ? "whole" : "broken") + (row.alongX ? " alongX" : " alongY") +
                 (row.awayFromSetPiece ? " bySide" : " fixed") + (row.countsOnWindow ? " window;" : " setpiece;");
    EXPECT_EQ(table, "whole alongY bySide setpiece;broken alongY bySide setpiece;"
                     "whole alongX fixed window;broken alongX fixed window;");
}

struct DoorBreakCase {
    const char* name;
    int32_t door;
    CollisionHandler handler;
    double shakeBefore;
    double startX;    // of the flying door, the door standing at 130
    double aimX;      // the point it flies toward
    double angle;
    int32_t frame;    // the set piece's frame after
    double shake;
    const char* sounds;
};

class SetPiece481Doors : public SetPiece481Breakage, public testing::WithParamInterface<DoorBreakCase> {};

// A door is torn out as a flying door 484 (at speed 2 away from the set piece's origin); only door 31 sets the set
// piece's frame to 1, plays sound 53 and sets the shake to exactly 16, also over a stronger one.
TEST_P(SetPiece481Doors, ADoorFliesOffAsA484)
{
    const DoorBreakCase& c = GetParam();
    BuildTrapRoom({"..........", "..........", ".........."});
    gml::GMLObjectInstance* setPiece = SetPiece(100, 24);
    gml::GMLObjectInstance* door = Make(c.door, 130, 24);
    gml::Global(gml::kGlobal_screen_shake) = c.shakeBefore;
    c.handler(setPiece, door);
    ASSERT_EQ(Count(obj_set_piece_part_484), 1u);
    gml::GMLObjectInstance* flying = First(obj_set_piece_part_484);
    EXPECT_EQ(Position(flying), "(" + Number(c.startX) + ", 24)");
    EXPECT_DOUBLE_EQ(Real(flying, gml::kSlot_direction), gml::point_direction(100, 24, c.aimX, 24));
    EXPECT_EQ(Real(flying, gml::kSlot_speed), 2.0);
    EXPECT_EQ(Real(flying, gml::kSlot_image_angle), c.angle);
    EXPECT_EQ(Real(flying, gml::kSlot_friction), 0.15) << "the flying door's own create";
    EXPECT_EQ(Count(c.door), 0u);
    EXPECT_EQ(Int(setPiece, gml::kSlot_image_index), c.frame);
    EXPECT_EQ(gml::Global(gml::kGlobal_screen_shake).ToReal(), c.shake);
    EXPECT_EQ(SoundsPlayed(), c.sounds);
}

INSTANTIATE_TEST_SUITE_P(
    Doors, SetPiece481Doors,
    testing::Values(DoorBreakCase{"Door173", obj_door_173, &gml::obj_set_piece_481_collision_obj_door_173, 3, 98,
                                  114, 35, 0, 3, ""},
                    DoorBreakCase{"Door31", obj_door_31, &gml::obj_set_piece_481_collision_obj_door_31, 3, 130, 146,
                                  -35, 1, 16, "53"},
                    DoorBreakCase{"Door31LowersAStrongerShake", obj_door_31,
                                  &gml::obj_set_piece_481_collision_obj_door_31, 40, 130, 146, -35, 1, 16, "53"}),
    CaseName<DoorBreakCase>);

struct WindowBurstCase {
    const char* name;
    int32_t window;
    CollisionHandler handler;
    double setPieceX; // the window stands at (64, 32)
    bool toDecals;    // every round's choice falls on the floor decal 422
    double shakeBefore;
    // The first round: shard place (when whole), piece place, and the source both fly from.
    double shardX, shardY, pieceX, pieceY, fromX, fromY;
    double lastPieceX, lastPieceY;
    int32_t marker;
    size_t shards;
    bool counterOnWindow;
    double shake;
    const char* sounds;
};

class SetPiece481Windows : public SetPiece481Breakage, public testing::WithParamInterface<WindowBurstCase> {};

// A window bursts in 16 rounds two pixels apart: a shard for a whole window, an effect 36 or a decal 422, flying
// from the source point; the marker in its place, the window gone, the shake at least 8, a glass sound for a whole
// window.
TEST_P(SetPiece481Windows, AWindowBurstsFromItsSourcePoint)
{
    const WindowBurstCase& c = GetParam();
    BuildTrapRoom({"..........", "..........", "..........", "..........", ".........."});
    gml::GMLObjectInstance* setPiece = SetPiece(c.setPieceX, 48);
    gml::GMLObjectInstance* window = Make(c.window, 64, 32);
    gml::Global(gml::kGlobal_screen_shake) = c.shakeBefore;
    // Per round: the shard's speed, the choice, a decal's three create draws, the piece's speed (all at 0 but the
    // choice); the glass sound's choice.
    std::vector<int32_t> draws;
    for (int32_t round = 0; round < 16; ++round) {
        if (c.shards)
            draws.push_back(0);
        draws.push_back(c.toDecals ? 32767 : 0);
        if (c.toDecals)
            draws.insert(draws.end(), {0, 0, 0});
        draws.push_back(0);
    }
    if (c.shards)
        draws.push_back(0);
    ScriptRandom(draws);
    c.handler(setPiece, window);

    const int32_t pieceObject = c.toDecals ? obj_floor_decal_422 : obj_effect_36;
    const std::vector<gml::GMLObjectInstance*> pieces = All(pieceObject);
    ASSERT_EQ(pieces.size(), 16u);
    EXPECT_EQ(Count(c.toDecals ? obj_effect_36 : obj_floor_decal_422), 0u);
    EXPECT_EQ(Position(pieces.front()), "(" + Number(c.pieceX) + ", " + Number(c.pieceY) + ")");
    EXPECT_EQ(Position(pieces.back()), "(" + Number(c.lastPieceX) + ", " + Number(c.lastPieceY) + ")");
    EXPECT_DOUBLE_EQ(Real(pieces.front(), gml::kSlot_direction),
                     gml::point_direction(c.fromX, c.fromY, c.pieceX, c.pieceY));
    const std::vector<gml::GMLObjectInstance*> shards = All(obj_glass_shard);
    ASSERT_EQ(shards.size(), c.shards);
    if (c.shards) {
        EXPECT_EQ(Position(shards.front()), "(" + Number(c.shardX) + ", " + Number(c.shardY) + ")");
        EXPECT_DOUBLE_EQ(Real(shards.front(), gml::kSlot_direction),
                         gml::point_direction(c.fromX, c.fromY, c.shardX, c.shardY));
    }
    ASSERT_EQ(Count(c.marker), 1u);
    EXPECT_EQ(Position(First(c.marker)), "(64, 32)");
    EXPECT_EQ(Count(c.window), 0u);
    EXPECT_EQ(Int(c.counterOnWindow ? window : setPiece, gml::kSlot_loop_index), 16);
    EXPECT_EQ(gml::Global(gml::kGlobal_screen_shake).ToReal(), c.shake);
    EXPECT_EQ(SoundsPlayed(), c.sounds);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, SetPiece481Windows,
    testing::Values(
        WindowBurstCase{"Whole57LeftOfTheSetPiece", obj_window_57, &gml::obj_set_piece_481_collision_obj_window_57, 100,
                        false, 0, 67, 32, 64, 32, 72, 48, 64, 62, obj_marker_483, 16, false, 8, "22"},
        WindowBurstCase{"Whole57AtTheSetPiecesX", obj_window_57, &gml::obj_set_piece_481_collision_obj_window_57, 64,
                        false, 0, 67, 32, 64, 32, 56, 48, 64, 62, obj_marker_483, 16, false, 8, "22"},
        WindowBurstCase{"Whole57RightOfTheSetPiece", obj_window_57, &gml::obj_set_piece_481_collision_obj_window_57,
                        20, false, 12, 67, 32, 64, 32, 56, 48, 64, 62, obj_marker_483, 16, false, 12, "22"},
        WindowBurstCase{"Broken58ToDecals", obj_window_broken_58,
                        &gml::obj_set_piece_481_collision_obj_window_broken_58, 100, true, 0, 0, 0, 67, 32, 72, 48, 67,
                        62, obj_marker_483, 0, false, 8, ""},
        WindowBurstCase{"Whole55FromTheLeft", obj_window_55, &gml::obj_set_piece_481_collision_obj_window_55, 20,
                        false, 0, 64, 36, 64, 36, 80, 24, 94, 36, obj_marker_482, 16, true, 8, "22"},
        WindowBurstCase{"Whole55FromTheRight", obj_window_55, &gml::obj_set_piece_481_collision_obj_window_55, 100,
                        false, 0, 64, 36, 64, 36, 80, 24, 94, 36, obj_marker_482, 16, true, 8, "22"},
        WindowBurstCase{"Broken56ToDecals", obj_window_broken_56, &gml::obj_set_piece_481_collision_obj_window_broken_56,
                        100, true, 9, 0, 0, 64, 36, 80, 24, 94, 36, obj_marker_482, 0, true, 9, ""}),
    CaseName<WindowBurstCase>);

// Driving in: the collision pass breaks the door and the window the set piece overlaps, each once.
TEST_F(SetPiece481Breakage, TheCollisionPassBreaksWhatItOverlapsOnce)
{
    BuildTrapRoom({"......", ".D.W..", "......", "......"});
    const auto [dx, dy] = m_room.At('D');
    const auto [wx, wy] = m_room.At('W');
    SetPiece((dx + wx) / 2, dy);
    std::vector<int32_t> draws = Zeros(16 * 3 + 1);
    ScriptRandom(draws);
    CollisionPass();
    EXPECT_EQ(Counts({obj_door_31, obj_window_57, obj_set_piece_part_484, obj_marker_483, obj_glass_shard,
                      obj_effect_36}),
              "31:0 57:0 484:1 483:1 54:16 36:16");
    CollisionPass();
    EXPECT_EQ(Count(obj_set_piece_part_484), 1u);
    EXPECT_EQ(Count(obj_marker_483), 1u);
    EXPECT_EQ(gml::Global(gml::kGlobal_screen_shake).ToReal(), 16.0);
}

} // namespace
