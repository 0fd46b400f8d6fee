/*
 * Plays the scene between an animal's kill and the return of an ordinary dog. The draw event does
 * more than draw: it moves the instance along with the body and starts the animation once the body
 * rests. The end of that animation then replaces the instance with obj_enemy_dog. image_speed
 * doubles as the state, with values below 0.15 meaning that it still waits.
 */
#include "game/objects/enemies/EnemyDogSpawn.h"

#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kSpawnMaulingSpeed = 0.15;
constexpr double kSpawnAheadOfBody = 2;
constexpr double kSpawnBackOut = 8;
constexpr double kSpawnShadowAlpha = 0.5;

// Raising image_speed to the threshold is what makes the waiting branch fail from then on, so the
// sounds play once.
void SpawnStartMauling(GMLObjectInstance* self)
{
    sound_play(snd_19.ToSound());
    sound_play(snd_18.ToSound());
    sound_play(snd_6.ToSound());
    Var(self, kSlot_image_speed) = kSpawnMaulingSpeed;
}

} // namespace

void obj_enemy_dog_spawn_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    if (Var(self, kSlot_image_speed) < kSpawnMaulingSpeed) {
        const GMLVarHandle& body = Var(self, kSlot_player_instance_201);
        // A body that no longer exists becomes null here and is never dereferenced; the mauling
        // then starts where the dog stands.
        GMLObjectInstance* carried = instance_exists(body) ? body.ToInstance() : nullptr;
        if (carried) {
            const double angle = Var(self, kSlot_image_angle).ToReal();
            Var(self, kSlot_x) = Var(carried, kSlot_x).ToReal() + lengthdir_x(kSpawnAheadOfBody, angle);
            Var(self, kSlot_y) = Var(carried, kSlot_y).ToReal() + lengthdir_y(kSpawnAheadOfBody, angle);
            // The position is updated first, so the mauling starts at the body's final resting
            // place.
            if (Var(carried, kSlot_speed) == 0)
                SpawnStartMauling(self);
        } else {
            SpawnStartMauling(self);
        }
    }
    GMLSpriteRef* sprite = Var(self, kSlot_sprite_index).ToSprite();
    const int32_t frame = Var(self, kSlot_image_index).ToInt();
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    const double xscale = Var(self, kSlot_image_xscale).ToReal(), yscale = Var(self, kSlot_image_yscale).ToReal();
    const double angle = Var(self, kSlot_image_angle).ToReal();
    // The shadow goes first, one pixel right and down, so that the sprite covers most of it.
    draw_sprite_ext(sprite, frame, x + 1, y + 1, xscale, yscale, angle, c_black.ToColour(), kSpawnShadowAlpha);
    draw_sprite_ext(sprite, frame, x, y, xscale, yscale, angle, Var(self, kSlot_image_blend).ToColour(),
                    Var(self, kSlot_image_alpha).ToReal());
}

void obj_enemy_dog_spawn_animation_end(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& created = Var(self, kSlot_new_instance);
    instance_create(created, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), obj_enemy_dog.ToObject());
    if (GMLObjectInstance* dog = created.ToInstance()) {
        GMLVarHandle& angle = Var(dog, kSlot_image_angle);
        // An angle of 47 becomes 4.7, rounds to 5 and ends as 50.
        angle = round(Var(self, kSlot_image_angle).ToReal() * 0.1) * 10;
        // Subtracting 180 points the search backwards from the new angle, away from what the dog
        // faces.
        move_outside_solid(dog, dog, angle.ToReal() - 180, kSpawnBackOut);
    }
    // Destroyed even if no dog was created.
    instance_destroy(self);
}

} // namespace gml
