/*
 * Moves a thrown projectile to one of two ends: it hits the player family, which it replaces with
 * dead bodies before destroying itself, or it comes to rest against a wall. Speed is the state
 * both handlers share: once it is 0, both return at once.
 */
#include "game/objects/level_scenes/effects/ThrownProjectile.h"

#include "game/tables/GameGlobals.h"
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

constexpr double kThrownBodySpeed = 1;

// The player-family member becomes a dead body thrown along the projectile's flight.
void ThrownKill(GMLObjectInstance* player, GMLObjectInstance* projectile)
{
    GMLVarHandle& body = Var(player, kSlot_new_instance);
    instance_create(body, Var(player, kSlot_x).ToReal(), Var(player, kSlot_y).ToReal(), obj_player_dead.ToObject());
    body.Member(kSlot_sprite_index) = spr_1324;
    // The flight direction is still readable here, because the projectile is destroyed only after
    // the loop over the players has finished.
    body.Member(kSlot_image_angle) = Var(projectile, kSlot_direction);
    body.Member(kSlot_direction) = Var(projectile, kSlot_direction);
    body.Member(kSlot_speed) = kThrownBodySpeed;
    sound_play(snd_7.ToSound());
    instance_destroy(player);
}

} // namespace

void obj_enemy_projectile_796_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    if (Var(self, kSlot_speed) == 0)
        return;
    const GMLVarHandle projectile(self);
    if (!place_meeting(projectile, projectile, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(),
                       obj_player_parent))
        return;
    // Recorded before the loop, so the attacker is already known while the players are being
    // replaced.
    Global(kGlobal_attacker) = projectile;
    With(obj_player_parent, [self](GMLObjectInstance* player) { ThrownKill(player, self); });
    instance_destroy(self);
}

void obj_enemy_projectile_796_collision_wall(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    if (Var(self, kSlot_speed) == 0)
        return;
    const GMLVarHandle projectile(self);
    // Speed serves as the distance limit, so it must be read before it is zeroed: at speed 8 the
    // projectile moves at most 8 px along its course to touch the wall.
    move_contact_solid(projectile, projectile, Var(self, kSlot_direction).ToReal(), Var(self, kSlot_speed).ToReal());
    Var(self, kSlot_speed) = 0;
}

} // namespace gml
