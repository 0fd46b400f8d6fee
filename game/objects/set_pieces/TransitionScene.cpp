/*
 * Takes the player out of the room for a short passage animation and puts a new player instance
 * back when it ends, and drives a prop whose looping follows a phase variable. Control passes from
 * instance to instance: the trigger creates the scene and destroys itself, and the scene creates
 * the new player and a marker before it destroys itself in turn. The scene's progress is its own
 * image_index, which the draw reads for the sound.
 */
#include "game/objects/set_pieces/TransitionScene.h"

#include "game/objects/effects/SharedDrawWithSmallShadow.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

// The spot: the trigger moved 2 px up touches the player, whose x lies strictly between x + 13 and x + 19.
constexpr double kPassageReach = 2;
constexpr double kPassageFrom = 13;
constexpr double kPassageTo = 19;
constexpr double kPassageSpeed = 0.2;
constexpr double kPassageFirstFrame = 1;
constexpr double kPassageSoundFrame = 11;
constexpr double kPassageOutDx = 16;
constexpr double kPassageOutDy = -6;
constexpr double kPropLoopSpeed = 0.25;

double PassageReal(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

} // namespace

void obj_trigger_401_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    const double x = PassageReal(self, kSlot_x), y = PassageReal(self, kSlot_y);
    if (!place_meeting(self, self, x, y - kPassageReach, obj_player_parent))
        return;
    const GMLVarHandle playerX = FirstOf(obj_player_parent, kSlot_x);
    // Both bounds are strict: for a trigger at x = 100, 113 and 119 fail while 114 passes.
    if (!(playerX > x + kPassageFrom && playerX < x + kPassageTo))
        return;
    // The scene is created after this loop because it counts as player family itself: made
    // earlier, it could be destroyed along with the players.
    With(obj_player_parent, [](GMLObjectInstance* member) { instance_destroy(GMLVarHandle(member)); });
    GMLVarHandle made;
    instance_create(made, x, y, obj_scene_402.ToObject());
    instance_destroy(GMLVarHandle(self));
}

void obj_scene_402_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_speed) = kPassageSpeed;
    Var(self, kSlot_image_index) = kPassageFirstFrame;
    Var(self, kSlot_sound_played_490) = 0;
}

void obj_scene_402_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& played = Var(self, kSlot_sound_played_490);
    // From frame 1 at 0.2 a step, passing 11 takes a little over 50 steps; the flag then keeps
    // later draws silent.
    if (Var(self, kSlot_image_index) > kPassageSoundFrame && played == 0) {
        played = 1;
        sound_play(snd_49.ToSound());
    }
    shared_draw_with_small_shadow(self, other);
}

void obj_scene_402_animation_end(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    const double x = PassageReal(self, kSlot_x), y = PassageReal(self, kSlot_y);
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    instance_create(made, x + kPassageOutDx, y + kPassageOutDy, obj_player_variant_67.ToObject());
    // The same variable receives the marker next, so the player's sprite has to be set before the
    // second create.
    made.Member(kSlot_sprite_index) = spr_561;
    instance_create(made, x, y, obj_marker_403.ToObject());
    made.Member(kSlot_image_blend) = c_ltgray;
    instance_destroy(GMLVarHandle(self));
}

void obj_scene_380_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_phase) = 0;
    Var(self, kSlot_can_interact) = 0;
}

void obj_scene_380_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // The speed is left alone once the phase leaves 1, so the running loop plays out.
    if (Var(self, kSlot_phase) == 1)
        Var(self, kSlot_image_speed) = kPropLoopSpeed;
}

void obj_scene_380_animation_end(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    if (!(Var(self, kSlot_phase) == 1))
        Var(self, kSlot_image_speed) = 0;
}

} // namespace gml
