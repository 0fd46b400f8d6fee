/*
 * Plays two execution animations by hand and then replaces the acting object with a corpse and a
 * new player. The create handler stops automatic animation, so the step handlers alone advance
 * image_index and thereby time everything else. Both endings go through ExecutionFinish, where an
 * ExecutionEnd constant selects what differs. For 195, body_state is a latch that lets the gore
 * burst happen once along the way.
 */
#include "game/objects/set_pieces/Executions195And365.h"

#include "game/objects/effects/SharedDrawWithSmallShadow.h"
#include "game/scripts/combat/MaskDrawing.h"
#include "game/scripts/combat/MaskOffsets.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

// Sets the length of each execution: from frame 0, frame 29 is reached after 194 steps and frame
// 49 after 327.
constexpr double kExecutionFrameStep = 0.15;
constexpr double kExecutionHeadReach = 24;
constexpr double kExecutionGoreFrame = 13;
constexpr int32_t kExecutionChunks = 4;
constexpr double kExecutionPushOut = 16;

// What differs at the end of the two executions.
struct ExecutionEnd {
    double lastFrame;
    // A pointer to the sprite constant, so its value is read when the execution ends and not when
    // this table is built.
    const GMLVarHandle* corpseSprite;
    bool goreAtHead;      // 195: gore 16 at the head point
    bool corpseFrame;     // 365: the corpse shows corpse_frame
    bool pushesOutOfWall; // 365: the new player moved out of a solid against the body's angle
};

constexpr ExecutionEnd kExecution195End{29, &spr_387, true, false, false};
constexpr ExecutionEnd kExecution365End{49, &spr_666, false, true, true};

double OfExecution(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// The head point: 24 px along the body's angle.
double HeadX(GMLObjectInstance* self)
{
    // With image_angle 90, for example, the point has the body's x and lies 24 px above it,
    // because y grows downward.
    return OfExecution(self, kSlot_x) + lengthdir_x(kExecutionHeadReach, OfExecution(self, kSlot_image_angle));
}
double HeadY(GMLObjectInstance* self)
{
    return OfExecution(self, kSlot_y) + lengthdir_y(kExecutionHeadReach, OfExecution(self, kSlot_image_angle));
}

// A piece of gore at the head point, jittered by up to a pixel (y drawn before x).
void GoreAtHead(GMLObjectInstance* self, const GMLVarHandle& object)
{
    // Separate statements fix the order of the two draws; as arguments of one call their order
    // would be up to the compiler, and the coordinates could trade random numbers.
    const double jitterY = HeadY(self) - 1 + random_real(2);
    const double jitterX = HeadX(self) - 1 + random_real(2);
    instance_create(Var(self, kSlot_new_instance), jitterX, jitterY, object.ToObject());
}

// Once past frame 13: sound 6, 2 to 5 pieces of gore 32 (the bound drawn at every test) and four flying chunks.
void ExecutionGoreBurst(GMLObjectInstance* self)
{
    Var(self, kSlot_body_state) = 1;
    sound_play(snd_6.ToSound());
    // The loop goes on at i = 3 if that test's draw is above 1, and at i = 4 if it is above 2. At
    // i = 5 it must stop, as a draw cannot exceed 3.
    for (int32_t i = 0; i < 2 + random_real(3); ++i)
        GoreAtHead(self, obj_gore_32);
    for (int32_t i = 0; i < kExecutionChunks; ++i) {
        GoreAtHead(self, obj_gore_13);
        // GoreAtHead leaves its latest piece in new_instance, which is how the chunk is reached
        // here. Each chunk gets its own heading and a speed of up to 3, and is rotated to point
        // the way it flies.
        if (GMLObjectInstance* chunk = Var(self, kSlot_new_instance).ToInstance()) {
            GMLVarHandle& direction = Var(chunk, kSlot_direction);
            direction = random_real(360);
            Var(chunk, kSlot_speed) = random_real(3);
            Var(chunk, kSlot_image_angle) = direction;
        }
    }
}

// The corpse and the new player (its mask from the globals, not from the execution), then self gone.
void ExecutionFinish(GMLObjectInstance* self, const ExecutionEnd& end)
{
    const double x = OfExecution(self, kSlot_x), y = OfExecution(self, kSlot_y);
    if (end.goreAtHead) {
        // A local handle receives this piece, so new_instance is left alone; it sits exactly on
        // the head point, without jitter.
        GMLVarHandle gore;
        instance_create(gore, HeadX(self), HeadY(self), obj_gore_16.ToObject());
    }
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    instance_create(made, x, y, obj_corpse.ToObject());
    // The corpse must be fully set up here, because the same handle is overwritten by the new
    // player just below.
    if (GMLObjectInstance* corpse = made.ToInstance()) {
        Var(corpse, kSlot_image_angle) = Var(self, kSlot_image_angle);
        Var(corpse, kSlot_sprite_index) = *end.corpseSprite;
        if (end.corpseFrame)
            Var(corpse, kSlot_image_index) = Var(self, kSlot_corpse_frame);
    }
    instance_create(made, x, y, obj_player.ToObject());
    if (GMLObjectInstance* player = made.ToInstance()) {
        Var(player, kSlot_has_mask) = Global(kGlobal_mask_chosen);
        Var(player, kSlot_worn_mask) = Global(kGlobal_mask_number);
        if (end.pushesOutOfWall) {
            Global(kGlobal_temp_angle) = Var(self, kSlot_image_angle);
            // The push goes opposite to the body's angle: a body at 0 moves the player left. It
            // ends once the player is clear of solids, or after 16 px even if not.
            move_outside_solid(GMLVarHandle(player), GMLVarHandle(self), Global(kGlobal_temp_angle).ToReal() - 180,
                               kExecutionPushOut);
        }
    }
    // Self goes last, since its position, angle and corpse_frame are read throughout the steps
    // above.
    instance_destroy(GMLVarHandle(self));
}

} // namespace

void obj_execution_195_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // With any other speed the runtime would advance image_index too, on top of the step handler,
    // and the gore and the ending would come early.
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_body_state) = 0;
    scr_clear_mask_offsets(self, other);
    scr_set_mask_offsets(self, other, Var(self, kSlot_sprite_index));
}

void obj_execution_195_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    // Tested before the frame advances, so the last frame stays on screen for a step before the
    // swap. The return keeps the destroyed object from being animated further.
    if (!(frame < kExecution195End.lastFrame)) {
        ExecutionFinish(self, kExecution195End);
        return;
    }
    frame += kExecutionFrameStep;
    // Checked after the advance: from frame 0, the 87th step gives 13.05 and sets off the burst.
    // body_state blocks it on the later steps, where the frame is still past 13.
    if (frame > kExecutionGoreFrame && Var(self, kSlot_body_state) == 0)
        ExecutionGoreBurst(self);
}

void obj_execution_365_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    // Same clock as 195 with no event along the way; the step that finds frame 49 reached only
    // finishes.
    if (frame < kExecution365End.lastFrame) {
        frame += kExecutionFrameStep;
        return;
    }
    ExecutionFinish(self, kExecution365End);
}

void obj_execution_195_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    shared_draw_with_small_shadow(self, other);
    // The order matters: drawn first, the mask would be covered by the body.
    scr_draw_mask(self, other, GMLVarHandle(1));
}

} // namespace gml
