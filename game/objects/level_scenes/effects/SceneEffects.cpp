/*
 * Plays short scene animations by hand and sheds pieces at set frames. The body and the burst
 * switch off built-in animation at creation, and their steps then add 0.2 to image_index, so the
 * frame number doubles as the clock for their events. Since a frame threshold stays passed once
 * reached, body_state marks a shedding as done, and the breakable prop uses its own frame 0 in the
 * same way. New pieces are reached through a handle variable that the next creation overwrites, so
 * a piece is set up fully before another is made.
 */
#include "game/objects/level_scenes/effects/SceneEffects.h"

#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kSceneBurstPieces = 5;
constexpr double kSceneFrameStep = 0.2;
constexpr double kSceneBodyLastFrame = 28;
constexpr double kSceneBodyShedFrame = 19;
constexpr double kSceneBurstLastFrame = 15;
constexpr double kSceneBurstFrame = 3;
constexpr double kSceneCharacterFrame = 13;
constexpr double kScenePropReach = 4;
constexpr int32_t kSceneDebrisFrame = 15;

double SceneReal(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// The burst of 769 at P: 5 large bursts turned away, then 5 sprays flying the same way.
void SceneBurst(GMLObjectInstance* self)
{
    // The origin is worked out once, so all ten pieces start at the same spot. At angle 0 it lies
    // about 10.8 px right and 1.9 px below the instance, as lengthdir_y grows downward.
    const double angle = SceneReal(self, kSlot_image_angle);
    const double px = SceneReal(self, kSlot_x) + lengthdir_x(11, angle - 10);
    const double py = SceneReal(self, kSlot_y) + lengthdir_y(11, angle - 10);
    GMLVarHandle& piece = Var(self, kSlot_new_instance);
    for (int32_t i = 0; i < kSceneBurstPieces; ++i) {
        instance_create(piece, px, py, obj_gore_32.ToObject());
        // The result lies 60 to 120 degrees clockwise of the instance's angle; at angle 0 that is
        // a fan centred on straight down.
        piece.Member(kSlot_image_angle) = SceneReal(self, kSlot_image_angle) - 120 + random_real(60);
    }
    for (int32_t i = 0; i < kSceneBurstPieces; ++i) {
        instance_create(piece, px, py, obj_gore_13.ToObject());
        piece.Member(kSlot_image_angle) = SceneReal(self, kSlot_image_angle) - 120 + random_real(60);
        // The flight direction is copied from the angle just drawn; a second draw would let the
        // spray fly sideways to its picture.
        piece.Member(kSlot_direction) = piece.Member(kSlot_image_angle);
        piece.Member(kSlot_speed) = 2 + random_real(1);
    }
}

} // namespace

void obj_effect_752_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_friction) = 0.25;
    Var(self, kSlot_body_state) = 0;
}

void obj_effect_752_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    // The frames wait until friction has used up the speed: a body thrown at speed 3 loses 0.25 a
    // step and starts to animate after 12 steps. The limit is tested before the add, so the frame
    // can end a fraction past 28.
    if (Var(self, kSlot_speed) <= 0 && frame < kSceneBodyLastFrame)
        frame += kSceneFrameStep;
    // The frame stays above 19 from here on, so without this flag five more pieces would appear in
    // every later step.
    if (Var(self, kSlot_body_state) == 0 && frame > kSceneBodyShedFrame) {
        Var(self, kSlot_body_state) = 1;
        GMLVarHandle& piece = Var(self, kSlot_new_instance);
        for (int32_t i = 0; i < kSceneBurstPieces; ++i) {
            // Kept as they are: length 5 at angle + 45 across, length 4 at angle + 35 down.
            const double angle = SceneReal(self, kSlot_image_angle);
            // At image_angle 0 this point is about 3.5 px right of the body and 2.3 px above it.
            instance_create(piece, SceneReal(self, kSlot_x) + lengthdir_x(5, angle + 45),
                            SceneReal(self, kSlot_y) + lengthdir_y(4, angle + 35), obj_gore_32.ToObject());
            piece.Member(kSlot_image_angle) = SceneReal(self, kSlot_image_angle) + 110 + random_real(70);
        }
    }
}

void obj_effect_769_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_body_state) = 0;
}

void obj_effect_769_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    if (frame < kSceneBurstLastFrame)
        frame += kSceneFrameStep;
    // The frame rests at about 15 once the animation ends, so this block keeps running; the
    // existence test is what stops a new character from appearing in every step.
    if (frame >= kSceneCharacterFrame) {
        Var(self, kSlot_depth) = 1;
        if (!instance_exists(obj_player_variant_656)) {
            const double x = SceneReal(self, kSlot_x), y = SceneReal(self, kSlot_y);
            const double angle = SceneReal(self, kSlot_image_angle);
            GMLVarHandle character;
            // At angle 0 the character appears at x - 8 and the flying piece below at x + 18, on
            // opposite sides of the instance.
            instance_create(character, x + lengthdir_x(8, angle - 180), y + lengthdir_y(8, angle - 180),
                            obj_player_variant_656.ToObject());
            GMLVarHandle& piece = Var(self, kSlot_spawned_instance);
            instance_create(piece, x + lengthdir_x(18, angle), y + lengthdir_y(18, angle), obj_gore_591.ToObject());
            piece.Member(kSlot_sprite_index) = spr_1242;
            piece.Member(kSlot_direction) = random_real(360);
            piece.Member(kSlot_speed) = 2 + random_real(1);
        }
    }
    // The frame alone would pass this test in every later step, so body_state limits the sounds
    // and the ten pieces to a single burst.
    if (frame >= kSceneBurstFrame && Var(self, kSlot_body_state) == 0) {
        Var(self, kSlot_body_state) = 1;
        sound_play(snd_6.ToSound());
        sound_play(snd_7.ToSound());
        SceneBurst(self);
    }
}

void obj_effect_766_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // Rounding gives 0 or 1, which maps to -1 or 1: a draw of 0.3 becomes -1 and a draw of 0.7
    // becomes 1. Zero cannot occur, so a moving piece is always turned.
    Var(self, kSlot_prop_value_383) = 2 * round(random_real(1)) - 1;
    Var(self, kSlot_friction) = 0.2;
}

void obj_effect_766_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // The angle is assigned, not accumulated. At speed 3 with sense 1 it is 30 degrees, and it
    // shrinks by 2 degrees for each 0.2 that friction takes, back to 0 at rest.
    Var(self, kSlot_image_angle) = SceneReal(self, kSlot_speed) * SceneReal(self, kSlot_prop_value_383) * 10;
}

void obj_scene_761_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    const double x = SceneReal(self, kSlot_x), y = SceneReal(self, kSlot_y);
    // Frame 0 means unbroken. Setting frame 1 below closes this test, so a player who stays in
    // contact does not break the prop again.
    if (!(Var(self, kSlot_image_index) == 0) ||
        !place_meeting(GMLVarHandle(self), GMLVarHandle(other), x - kScenePropReach, y, obj_player_parent))
        return;
    Var(self, kSlot_image_index) = 1;
    sound_play(snd_13.ToSound());
    GMLVarHandle& debris = Var(self, kSlot_new_instance);
    instance_create(debris, x - kScenePropReach, y, obj_debris_7.ToObject());
    debris.Member(kSlot_image_index) = kSceneDebrisFrame;
}

} // namespace gml
