/*
 * Moves, stops and animates the pieces of a blast, each event working on the variables of its own
 * instance. Thrown pieces lose speed through friction or halt in a solid, and some then leave a
 * gore decal or a stamp on the floor. The create events set the resting values first; the code
 * that throws a piece sets its speed and direction after that, so the step events find it already
 * moving.
 */
#include "game/objects/set_pieces/SetPiece414Parts.h"

#include "game/scripts/game_flow/FloorSurfaces.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// File-scope names of their own: the library compiles in batches that join files.
namespace set_piece_414_parts {

// An animation speed, used for image_speed; it does not move the part.
constexpr double kPart417Speed = 0.1;
constexpr double kPartFriction = 0.1;
constexpr double kPart417Tilt = -45;
constexpr double kRemainsLastFrame = 4;
constexpr double kObstacleLastFrame = 8;
constexpr double kDebrisFrames = 8;
constexpr double kDebrisSpinPerSpeed = 2;
constexpr int32_t kDecor429Frame = 1;

double Real(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// Uses a local handle, so the caller's new_instance slot keeps what it holds.
void GoreDecalAt(GMLObjectInstance* self)
{
    GMLVarHandle made;
    instance_create(made, Real(self, kSlot_x), Real(self, kSlot_y), obj_gore_16.ToObject());
}

// Stops counting at the last frame and stays there. From frame 0 with a last frame of 4, that
// takes four steps.
void FrameUpTo(GMLObjectInstance* self, double last)
{
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    if (frame < last)
        frame += 1;
}

} // namespace set_piece_414_parts

void obj_set_piece_part_417_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace set_piece_414_parts;
    Var(self, kSlot_image_speed) = kPart417Speed;
    Var(self, kSlot_friction) = kPartFriction;
    // Holds only until the part is flung, when its angle is overwritten.
    Var(self, kSlot_image_angle) = kPart417Tilt;
}

void obj_set_piece_part_417_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace set_piece_414_parts;
    // Tests the part's present position, so it reacts once it already stands in a solid and not
    // ahead of it.
    if (place_free(GMLVarHandle(self), GMLVarHandle(other), Real(self, kSlot_x), Real(self, kSlot_y)))
        return;
    // The speed is tested before it is cleared. On the following steps it is 0, so a part stuck in
    // a solid does not leave a decal each step.
    GMLVarHandle& speed = Var(self, kSlot_speed);
    if (speed > 0)
        GoreDecalAt(self);
    speed = 0;
}

void obj_set_piece_part_419_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    set_piece_414_parts::FrameUpTo(self, set_piece_414_parts::kRemainsLastFrame);
}

void obj_set_piece_part_423_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    set_piece_414_parts::FrameUpTo(self, set_piece_414_parts::kObstacleLastFrame);
}

void obj_floor_decal_422_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace set_piece_414_parts;
    // May be a fraction; 5.7 shows sub-image 5. The image_speed of 0 keeps the chosen frame.
    Var(self, kSlot_image_index) = random_real(kDebrisFrames);
    Var(self, kSlot_image_speed) = 0;
    // round of [0, 2): -1 a quarter of the time, 0 half, 1 a quarter.
    Var(self, kSlot_prop_value_383) = round(random_real(2)) - 1;
    Var(self, kSlot_image_angle) = random_real(360);
    Var(self, kSlot_friction) = kPartFriction;
}

void obj_floor_decal_422_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace set_piece_414_parts;
    // The turn follows the speed: at speed 4 and sign 1 it is 8 degrees in that step, and it dies
    // out as friction slows the piece.
    Var(self, kSlot_image_angle) += Var(self, kSlot_prop_value_383) * Var(self, kSlot_speed) * kDebrisSpinPerSpeed;
    // A piece at rest waits as an instance while the decal surface is missing.
    if (Var(self, kSlot_speed) == 0 && surface_exists(Global(kGlobal_decal_surface).ToSurface()))
        scr_stamp_on_surface(self, other, Global(kGlobal_decal_surface), GMLVarHandle(1));
}

void obj_player_dead_424_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_friction) = set_piece_414_parts::kPartFriction;
    // 0 means the gore decal is still to come, 1 that it has been left.
    Var(self, kSlot_body_state) = 0;
}

void obj_player_dead_424_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& state = Var(self, kSlot_body_state);
    // Waits for friction to use up the speed, about 50 steps from a speed of 5. The state then
    // keeps a resting body from leaving a decal on each further step.
    if (Var(self, kSlot_speed) == 0 && state == 0) {
        state = 1;
        set_piece_414_parts::GoreDecalAt(self);
    }
}

void obj_decor_429_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace set_piece_414_parts;
    // The instance's own image_index is not read, so animating it would not change the picture.
    draw_sprite_ext(spr_764.ToSprite(), kDecor429Frame, Real(self, kSlot_x), Real(self, kSlot_y),
                    Real(self, kSlot_image_xscale), Real(self, kSlot_image_yscale), Real(self, kSlot_image_angle),
                    Var(self, kSlot_image_blend).ToColour(), Real(self, kSlot_image_alpha));
}

} // namespace gml
