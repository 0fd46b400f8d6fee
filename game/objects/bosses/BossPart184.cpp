/*
 * Moves a thrown weapon from flight to rest. The step handler spins it and tests for the player,
 * while the two collision handlers act only as long as its speed is above 0 and end the flight
 * either stuck at speed 0 or bouncing under friction. Speed is therefore the state all three
 * share. The shadowed draw at the end only reads the instance.
 */
#include "game/objects/bosses/BossPart184.h"

#include "game/scripts/combat/PlayerDeath.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace boss_part_184 {

constexpr double kSpin = 23;
constexpr double kSink = 2, kShake = 2;
constexpr double kWallContactReach = 5;
constexpr double kBounceSlowing = 0.5, kBounceFriction = 0.5;
constexpr double kShadowAlpha = 0.5;

double Real(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// Up the screen in the room's upper half, down in the lower.
double UpOrDown(GMLObjectInstance* self) { return Real(self, kSlot_y) < room_height.ToReal() / 2 ? 90 : 270; }

// Speed 0 also switches off the spin and both collision handlers, so the weapon keeps the angle it
// had when this was called.
void Stuck(GMLObjectInstance* self)
{
    Var(self, kSlot_speed) = 0;
    Global(kGlobal_screen_shake) = kShake;
}

} // namespace boss_part_184

void obj_boss_part_184_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // Only the bounce off a wall writes 1; sticking leaves the value as it is.
    Var(self, kSlot_level_flag_366) = 0;
}

void obj_boss_part_184_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace boss_part_184;
    if (Var(self, kSlot_speed) > 0)
        Var(self, kSlot_image_angle) += kSpin;
    // Moving or at rest, the weapon kills.
    if (place_meeting(GMLVarHandle(self), GMLVarHandle(other), Real(self, kSlot_x), Real(self, kSlot_y),
                      obj_player_parent)) {
        // Set before the call, so the global already names this weapon while scr_kill_player runs.
        Global(kGlobal_attacker) = Var(self, kSlot_id);
        scr_kill_player(self, other);
    }
}

void obj_boss_part_184_collision_door(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace boss_part_184;
    // A weapon at rest can go on touching the door. Without this return it would sink 2 px
    // further, shake the screen and play the sound at each contact.
    if (Var(self, kSlot_speed) <= 0)
        return;
    GMLVarHandle& angle = Var(self, kSlot_image_angle);
    angle = UpOrDown(self);
    // Closes the gap by at most one step's travel, then the two lines below push the weapon in. In
    // the upper half the angle is 90, so y drops by 2 and x stays.
    move_contact_solid(GMLVarHandle(self), GMLVarHandle(other), angle.ToReal(), Real(self, kSlot_speed));
    Var(self, kSlot_x) += lengthdir_x(kSink, angle.ToReal());
    Var(self, kSlot_y) += lengthdir_y(kSink, angle.ToReal());
    Stuck(self);
    sound_play(snd_15.ToSound());
}

void obj_boss_part_184_collision_obj_wall(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace boss_part_184;
    if (Var(self, kSlot_speed) <= 0)
        return;
    GMLVarHandle& angle = Var(self, kSlot_image_angle);
    // A plain obj_wall keeps the angle the spin left.
    if (Var(other, kSlot_object_index) == obj_wall_3)
        angle = Real(self, kSlot_x) > room_width.ToReal() / 2 ? 0 : 180;
    // The vertical counterpart of obj_wall_3, which gives 0 in the room's right half and 180 in
    // the left. The angle chosen is also the direction of the contact move below.
    if (Var(other, kSlot_object_index) == obj_wall_4)
        angle = UpOrDown(self);
    // Searches up to five steps' travel for the wall: at speed 8, up to 40 px.
    move_contact_solid(GMLVarHandle(self), GMLVarHandle(other), angle.ToReal(),
                       Real(self, kSlot_speed) * kWallContactReach);
    // This mask serves the overlap test and the bounce only. Both branches must reach the last
    // line, which gives the weapon its own sprite's mask back.
    Var(self, kSlot_mask_index) = spr_379;
    if (!place_free(GMLVarHandle(self), GMLVarHandle(other), Real(self, kSlot_x), Real(self, kSlot_y))) {
        sound_play(snd_37.ToSound());
        move_bounce_solid(GMLVarHandle(self), GMLVarHandle(other), false);
        // Friction then takes 0.5 off each step: a speed of 8 becomes 4 and runs out after 8
        // steps. Until then the weapon still spins and can strike a wall or door again.
        Var(self, kSlot_speed) *= kBounceSlowing;
        Var(self, kSlot_friction) = kBounceFriction;
        Var(self, kSlot_level_flag_366) = 1;
    } else {
        sound_play(snd_15.ToSound());
        Stuck(self);
    }
    Var(self, kSlot_mask_index) = Var(self, kSlot_sprite_index);
}

void shared_draw_boss_part_with_shadow(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace boss_part_184;
    GMLSpriteRef* sprite = Var(self, kSlot_sprite_index).ToSprite();
    const int32_t frame = Var(self, kSlot_image_index).ToInt();
    const double x = Real(self, kSlot_x), y = Real(self, kSlot_y);
    const double xscale = Real(self, kSlot_image_xscale), yscale = Real(self, kSlot_image_yscale);
    const double angle = Real(self, kSlot_image_angle);
    draw_sprite_ext(sprite, frame, x + 1, y + 1, xscale, yscale, angle, c_black.ToColour(), kShadowAlpha);
    draw_sprite_ext(sprite, frame, x, y, xscale, yscale, angle, c_white.ToColour(), 1);
}

} // namespace gml
