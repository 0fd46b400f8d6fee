/*
 * Runs a dead player's body from creation to rest, together with the camera that follows it. Each
 * step stops the body if it overlaps something solid; the first step that finds its speed at 0
 * runs the blood burst and sets body_state to 1, so the burst comes once. The burst walks a table
 * of cases tested against sprite and frame, and one body can match several. The camera part then
 * moves and tilts view 0, except in room 112.
 */
#include "game/objects/world/PlayerDead.h"

#include "game/scripts/game_flow/Statistics.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {
namespace dead_body {

using Pass = DeadBurstCase::Pass;
using From = DeadBurstCase::From;

constexpr double kFriction = 0.1;
constexpr double kBloodReachRange = 24; // world_value_279 := r(24), the reach of cases 3 and 4
constexpr double kJitter = 4;           // -2 + r(4) on each coordinate of a splat
constexpr double kCameraLead = 0.2;     // P lies a fifth of the way from the body to the room centre
constexpr double kCameraEase = 0.1;     // the view centre covers a tenth of its way to P each step
constexpr double kCameraTilt = 100;     // degrees of tilt: the distance from the room centre / 100
constexpr double kStopDraws = 20, kStopDraw = 2;
// Marks a case whose reach is world_value_279, drawn once per burst; Splat tests for a value below
// 0.
constexpr double kAnyDistance = -1;

// clang-format off
const DeadBurstCase kCases[] = {
    // sprite  other    frame other passes  pass         distance      facing         angle
    {&spr_10,  nullptr,  -1, -1,  1, 2, Pass::Splat, 24,           0,  0, false, From::Zero,        0,   0,   1},
    {&spr_63,  nullptr,  -1, -1,  1, 2, Pass::Splat, 6,            0,  0, false, From::Zero,        0,   0,   1},
    {&spr_49,  &spr_841, -1, -1,  2, 2, Pass::Splat, kAnyDistance, 0,  0, false, From::Zero,        0,   0,   1},
    {&spr_124, nullptr,  -1, -1,  2, 2, Pass::Splat, kAnyDistance, 0,  0, false, From::Zero,        0,   0,   1},
    {&spr_136, nullptr,  -1, -1,  2, 3, Pass::Spurt, 19,           12, 0, true,  From::Zero,        0,   360, 1},
    {&spr_10,  nullptr,   6, 13,  2, 3, Pass::Spurt, 24,           -2, 4, false, From::Facing,      -35, 70,  1},
    {&spr_10,  nullptr,  14, -1,  2, 3, Pass::Spurt, 24,           2,  4, true,  From::Facing,      0,   50,  -1},
    {&spr_10,  nullptr,  12, -1,  2, 3, Pass::Spurt, 24,           -2, 4, false, From::Facing,      -70, 140, 1},
    {&spr_49,  nullptr,   2, -1,  2, 3, Pass::Spurt, 15,           12, 0, true,  From::QuarterTurn, -20, 60,  1},
    {&spr_49,  nullptr,   3, -1,  2, 3, Pass::Spurt, 19,           -2, 4, false, From::Facing,      -30, 60,  1},
    {&spr_63,  nullptr,   2, -1,  2, 3, Pass::Spurt, 19,           12, 0, true,  From::Zero,        0,   360, 1},
};
// clang-format on

double Real(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// The two sprites are alternatives, and so are the two frames. A body of spr_10 at frame 13 passes
// both the any-frame splat case and the case of frames 6 and 13, so it gets splats and spurts.
bool Matches(GMLObjectInstance* self, const DeadBurstCase& c)
{
    const GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    if (!(sprite == *c.sprite) && !(c.otherSprite && sprite == *c.otherSprite))
        return false;
    const GMLVarHandle& frame = Var(self, kSlot_image_index);
    return c.frame < 0 || frame == double(c.frame) || (c.otherFrame >= 0 && frame == double(c.otherFrame));
}

// A floor splat at the jittered point along image_angle (y drawn first).
void Splat(GMLObjectInstance* self, const DeadBurstCase& c)
{
    const double reach = c.distance < 0 ? Real(self, kSlot_world_value_279) : c.distance;
    const double a = Real(self, kSlot_image_angle);
    // Two statements fix the order of the draws; C++ leaves the order open between the arguments
    // of one call.
    const double jitterY = random_real(kJitter);
    const double jitterX = random_real(kJitter);
    GMLVarHandle splat;
    instance_create(splat, Real(self, kSlot_x) + lengthdir_x(reach, a) - 2 + jitterX,
                    Real(self, kSlot_y) + lengthdir_y(reach, a) - 2 + jitterY, obj_gore_16.ToObject());
}

// A spurt along a new facing, turned by the case's rule; each sum in the order the formulas are written.
void Spurt(GMLObjectInstance* self, const DeadBurstCase& c)
{
    const double a = Real(self, kSlot_image_angle), s = Real(self, kSlot_image_yscale);
    const double turn = c.facingRange > 0 ? random_real(c.facingRange) : 0;
    GMLVarHandle& facing = Var(self, kSlot_facing);
    // The mirrored form turns with the sprite. With image_angle 90, image_yscale -1, base 2 and a
    // draw of 3 it gives 90 - 5 = 85; unmirrored it would give 95.
    facing = c.facingMirrored ? a + (c.facingBase + turn) * s : a + c.facingBase + turn;
    const double f = facing.ToReal();
    GMLVarHandle& spurt = Var(self, kSlot_new_instance);
    instance_create(spurt, Real(self, kSlot_x) + lengthdir_x(c.distance, f),
                    Real(self, kSlot_y) + lengthdir_y(c.distance, f), obj_gore_32.ToObject());
    const double from = c.angleFrom == From::Facing ? f : c.angleFrom == From::QuarterTurn ? a + 90 * s : 0;
    // angleSign sets the side the draw opens to. Offset 0, range 50 and sign -1 at facing 85 give
    // an angle between 35 and 85.
    spurt.Member(kSlot_image_angle) = from + c.angleOffset + c.angleSign * random_real(c.angleRange);
}

// Matching cases add up in table order. With base 1 and range 2, a third pass needs a draw above 1
// and a fourth one above 2, which random_real(2) cannot give, so three passes are the most.
void Burst(GMLObjectInstance* self)
{
    Var(self, kSlot_body_state) = 1;
    Var(self, kSlot_world_value_279) = random_real(kBloodReachRange);
    for (const DeadBurstCase& c : kCases) {
        if (!Matches(self, c))
            continue;
        // The bound is drawn anew before every pass and once more to end.
        for (int32_t i = 0; i < c.passBase + random_real(c.passRange); ++i) {
            if (c.pass == Pass::Splat)
                Splat(self, c);
            else
                Spurt(self, c);
        }
    }
}

void DriftCamera(GMLObjectInstance* self)
{
    const double x = Real(self, kSlot_x), y = Real(self, kSlot_y);
    const double cx = room_width.ToReal() / 2, cy = room_height.ToReal() / 2;
    GMLVarHandle& distance = Var(self, kSlot_view_offset_distance);
    GMLVarHandle& direction = Var(self, kSlot_view_offset_direction);
    distance = point_distance(x, y, cx, cy);
    direction = point_direction(cx, cy, x, y);
    const double d = distance.ToReal(), dir = direction.ToReal();
    // dir leads from the centre to the body, so dir - 180 leads back. For a body at (420, 240) and
    // a centre at (320, 240), d is 100, dir is 0 and P is (400, 240).
    const double px = x + lengthdir_x(kCameraLead * d, dir - 180), py = y + lengthdir_y(kCameraLead * d, dir - 180);
    const double vx = view_xview.ReadIndex(0).ToReal() + view_wview.ReadIndex(0).ToReal() / 2;
    const double vy = view_yview.ReadIndex(0).ToReal() + view_hview.ReadIndex(0).ToReal() / 2;
    GMLVarHandle& move = Var(self, kSlot_target_distance);
    GMLVarHandle& toward = Var(self, kSlot_target_direction);
    // A share of the remaining gap, so the view slows as it nears a resting P: from 50 px away it
    // moves 5 px, then 4.5.
    move = kCameraEase * point_distance(vx, vy, px, py);
    toward = point_direction(vx, vy, px, py);
    view_xview.Index(0) = view_xview.ReadIndex(0).ToReal() + lengthdir_x(move.ToReal(), toward.ToReal());
    view_yview.Index(0) = view_yview.ReadIndex(0).ToReal() + lengthdir_y(move.ToReal(), toward.ToReal());
    // Set outright, not added up, so the tilt depends on the body's position alone. Doubling dir
    // makes it 0 straight beside, above or below the centre and largest on the diagonals: 100 px
    // away at 45 degrees gives -1 degree.
    view_angle.Index(0) = lengthdir_y(d / kCameraTilt, 2 * dir);
}

} // namespace dead_body
} // namespace

std::span<const DeadBurstCase> DeadBurstCases() { return dead_body::kCases; }

void obj_player_dead_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_friction) = dead_body::kFriction;
    // A draw of 0.3 rounds to 0 and gives -1, one of 0.7 gives 1. The sign also mirrors the spurts
    // of the mirrored cases.
    Var(self, kSlot_image_yscale) = 2 * round(random_real(1)) - 1;
    Var(self, kSlot_body_state) = 0;
    scr_add_stat(self, other, GMLVarHandle(u"Deaths"), GMLVarHandle(1));
}

void obj_player_dead_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // Windows and glass count as walls for the test only.
    solid_group_enable(GMLVarHandle());
    if (!place_free(self, self, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal()))
        Var(self, kSlot_speed) = 0;
    // Has to run whatever the test gave: a return before it would leave windows and glass solid
    // for the code that runs later.
    solid_group_disable(GMLVarHandle());
    if (Var(self, kSlot_speed) == 0 && Var(self, kSlot_body_state) == 0)
        dead_body::Burst(self);
    // Comes after the burst, so the body still bleeds in this room.
    if (room == rm_112) {
        Var(self, kSlot_active) = 1;
        return;
    }
    dead_body::DriftCamera(self);
}

void obj_player_dead_other7(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // The sprite is tested first, so other bodies take no random number. A draw from 0 to 20
    // rounds to 2 between 1.5 and 2.5, one unit in 20.
    if (Var(self, kSlot_sprite_index) == spr_722 && round(random_real(dead_body::kStopDraws)) == dead_body::kStopDraw)
        Var(self, kSlot_image_speed) = 0;
}

} // namespace gml
