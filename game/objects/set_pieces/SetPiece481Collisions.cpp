/*
 * Breaks the doors and windows that the set piece hits. Each collision event looks up the table
 * row for its object and passes it to one of two routines: a door becomes a single flying part, a
 * window a burst of pieces and a marker. Both destroy what was hit, so it cannot be struck again,
 * and both act on the global screen shake, though by different rules.
 */
#include "game/objects/set_pieces/SetPiece481Collisions.h"

#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace set_piece_481_collisions {

constexpr double kDoorSpeed = 2;
constexpr int32_t kStrikeFrame = 1;
constexpr double kStrikeShake = 16;
constexpr double kWindowShake = 8;
constexpr int32_t kRounds = 16;
constexpr double kRoundSpacing = 2;
constexpr double kPieceTopSpeed = 4;

// Only the obj_door_31 row strikes, so only that door brings the sound, the shake and the change
// of frame.
const SetPiece481DoorRow kDoors[] = {
    {&obj_door_173, -32, -16, 35, false},
    {&obj_door_31, 0, 16, -35, true},
};

const SetPiece481WindowRow kWindows[] = {
    {&obj_window_57, true, 3, 0, 0, 0, false, true, 8, 16, &obj_marker_483, false},
    {&obj_window_broken_58, false, 0, 0, 3, 0, false, true, 8, 16, &obj_marker_483, false},
    {&obj_window_55, true, 0, 4, 0, 4, true, false, 16, -8, &obj_marker_482, true},
    {&obj_window_broken_56, false, 0, 0, 0, 4, true, false, 16, -8, &obj_marker_482, true},
};

double Real(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

void TearOut(GMLObjectInstance* self, GMLObjectInstance* door, const SetPiece481DoorRow& row)
{
    const double x = Real(door, kSlot_x), y = Real(door, kSlot_y);
    GMLVarHandle& flying = Var(self, kSlot_new_instance);
    instance_create(flying, x + row.startDx, y, obj_set_piece_part_484.ToObject());
    // The door flies from the set piece's origin toward the row's aim point, so its course depends
    // on where the set piece is at the moment of contact.
    flying.Member(kSlot_direction) = point_direction(Real(self, kSlot_x), Real(self, kSlot_y), x + row.aimDx, y);
    flying.Member(kSlot_speed) = kDoorSpeed;
    flying.Member(kSlot_image_angle) = row.angle;
    instance_destroy(GMLVarHandle(door));
    if (!row.strikes)
        return;
    // The set piece has image_speed 0, so the frame stays at 1 until Opening counts on from it;
    // the opening then takes 22 steps instead of 24.
    Var(self, kSlot_image_index) = kStrikeFrame;
    sound_play(snd_53.ToSound());
    // Exactly 16, also over a stronger shake.
    Global(kGlobal_screen_shake) = kStrikeShake;
}

// One piece of the burst: made by `maker` (whose new_instance holds it), flying from the source at random(4).
void Throw(GMLObjectInstance* maker, double x, double y, const GMLVarHandle& object, double fromX, double fromY)
{
    GMLVarHandle& piece = Var(maker, kSlot_new_instance);
    instance_create(piece, x, y, object.ToObject());
    // The piece's position is read back after it is made, so each piece gets its own course and
    // the burst fans out from the source point.
    piece.Member(kSlot_direction) =
        point_direction(fromX, fromY, piece.Member(kSlot_x).ToReal(), piece.Member(kSlot_y).ToReal());
    piece.Member(kSlot_speed) = random_real(kPieceTopSpeed);
}

void Burst(GMLObjectInstance* self, GMLObjectInstance* window, const SetPiece481WindowRow& row)
{
    const double x = Real(window, kSlot_x), y = Real(window, kSlot_y);
    double sourceDx = row.sourceDx;
    // A window at the set piece's own x sprays from the left point.
    if (row.awayFromSetPiece && !(x < Real(self, kSlot_x)))
        sourceDx = -sourceDx;
    const double fromX = x + sourceDx, fromY = y + row.sourceDy;
    // The row decides whether the window or the set piece holds the counter variable; i alone ends
    // the loop.
    GMLObjectInstance* counter = row.countsOnWindow ? window : self;
    GMLVarHandle& loop = Var(counter, kSlot_loop_index);
    loop = 0;
    for (int32_t i = 0; i < kRounds; ++i) {
        // Sixteen rounds at 2 pixels spread the pieces over offsets 0 to 30 along the window.
        const double along = loop.ToReal() * kRoundSpacing;
        const double dx = row.alongX ? along : 0, dy = row.alongX ? 0 : along;
        // A whole window gives a shard and a second piece per round, 32 in all; a broken one gives
        // 16 and no sound.
        if (row.whole)
            Throw(counter, x + row.shardDx + dx, y + row.shardDy + dy, obj_glass_shard, fromX, fromY);
        const GMLVarHandle& kind = choose(obj_effect_36, obj_floor_decal_422);
        Throw(counter, x + row.pieceDx + dx, y + row.pieceDy + dy, kind, fromX, fromY);
        loop += 1;
    }
    if (row.whole)
        sound_play(choose(snd_22, snd_23).ToSound());
    GMLVarHandle marker;
    instance_create(marker, x, y, row.marker->ToObject());
    instance_destroy(GMLVarHandle(window));
    GMLVarHandle& shake = Global(kGlobal_screen_shake);
    // Raises the shake to at least 8 and keeps a stronger one: 3 becomes 8, while the 16 from a
    // door stays.
    if (shake < kWindowShake)
        shake = kWindowShake;
}

const SetPiece481DoorRow& DoorRow(const GMLVarHandle& door)
{
    for (const SetPiece481DoorRow& row : kDoors)
        if (row.door == &door)
            return row;
    return kDoors[0];
}

const SetPiece481WindowRow& WindowRow(const GMLVarHandle& window)
{
    for (const SetPiece481WindowRow& row : kWindows)
        if (row.window == &window)
            return row;
    return kWindows[0];
}

} // namespace set_piece_481_collisions

// Both spans view the static tables without copying, so they stay valid for the whole run of the
// program.
std::span<const SetPiece481DoorRow> SetPiece481DoorRows() { return set_piece_481_collisions::kDoors; }
std::span<const SetPiece481WindowRow> SetPiece481WindowRows() { return set_piece_481_collisions::kWindows; }

void obj_set_piece_481_collision_obj_door_173(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace set_piece_481_collisions;
    TearOut(self, other, DoorRow(obj_door_173));
}

void obj_set_piece_481_collision_obj_door_31(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace set_piece_481_collisions;
    TearOut(self, other, DoorRow(obj_door_31));
}

void obj_set_piece_481_collision_obj_window_57(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace set_piece_481_collisions;
    Burst(self, other, WindowRow(obj_window_57));
}

void obj_set_piece_481_collision_obj_window_broken_58(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace set_piece_481_collisions;
    Burst(self, other, WindowRow(obj_window_broken_58));
}

void obj_set_piece_481_collision_obj_window_55(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace set_piece_481_collisions;
    Burst(self, other, WindowRow(obj_window_55));
}

void obj_set_piece_481_collision_obj_window_broken_56(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace set_piece_481_collisions;
    Burst(self, other, WindowRow(obj_window_broken_56));
}

} // namespace gml
