#pragma once

#include <cstdint>
#include <span>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// What obj_set_piece_481 breaks as it drives in and stands: a door it touches (other) is torn out as a flying door
// 484; a window bursts into glass shards, small effects or floor decals, leaves a marker and shakes the screen.
// Door or window, the piece itself is destroyed, so each breaks once.

void obj_set_piece_481_collision_obj_door_173(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_set_piece_481_collision_obj_door_31(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_set_piece_481_collision_obj_window_57(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_set_piece_481_collision_obj_window_broken_58(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_set_piece_481_collision_obj_window_55(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_set_piece_481_collision_obj_window_broken_56(GMLObjectInstance* self, GMLObjectInstance* other);

// A door torn out: the flying door 484 starts startDx from the door, flies at speed 2 away from the set piece's
// origin toward (door.x + aimDx, door.y), turned to `angle`. A striking door also sets the set piece's frame 1,
// plays sound 53 and sets the screen shake to exactly 16.
struct SetPiece481DoorRow {
    const GMLVarHandle* door;
    double startDx;
    double aimDx;
    double angle;
    bool strikes;
};
std::span<const SetPiece481DoorRow> SetPiece481DoorRows();

// A window burst in 16 rounds two pixels apart (along x or along y): in each, a glass shard for a whole window, then
// an effect 36 or a floor decal 422 (one draw of choose), all flying at random(4) from a source point. The source is
// (W.x + sourceDx, W.y + sourceDy), its dx mirrored when the set piece stands left of or at the window
// (`awayFromSetPiece`). A whole window plays a glass sound after its rounds. The rounds' counter and the pieces are
// the window's own when `countsOnWindow` (the rounds run with the window as self), else the set piece's. Then the
// marker, the window destroyed, the screen shake raised to at least 8.
struct SetPiece481WindowRow {
    const GMLVarHandle* window;
    bool whole;
    double shardDx, shardDy;
    double pieceDx, pieceDy;
    bool alongX;
    bool awayFromSetPiece;
    double sourceDx, sourceDy;
    const GMLVarHandle* marker;
    bool countsOnWindow;
};
std::span<const SetPiece481WindowRow> SetPiece481WindowRows();

} // namespace gml
