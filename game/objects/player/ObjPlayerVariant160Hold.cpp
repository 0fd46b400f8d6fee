/*
 * Decides what enemy bullets do to a player holding an enemy, and how the hold ends. A counted hit
 * lowers hit_timer, consumes bullets into a hit count and then compares the bullet's direction
 * with the player's facing. Alarm 1, set by the tenth counted hit or by a burst that kills the
 * held enemy, replaces the pair with a corpse and obj_player. A bullet from outside the front arc
 * can instead kill the player at once. The hit count and enemy_flag_274 pass from the bullet event
 * to the alarm, where they choose the corpse's speed and look.
 */
#include "game/objects/player/ObjPlayerVariant160.h"

#include "game/objects/player/PlayerBulletHit.h"
#include "game/scripts/combat/BloodSpray.h"
#include "game/scripts/combat/BodyCarrier.h"
#include "game/scripts/combat/OpposedAngle.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kShieldEnlargedScale = 1.5;
constexpr int32_t kHitsTheBodyTakes = 4;
// Used at facing minus 45 in both endings: as a fixed offset when the player dies, and as the
// longest slide when the hold merely ends.
constexpr double kHeldBodyReach = 12;

// The held enemy's corpse: the bloodier sprites after a burst of hits, else the plain ones (two in three the first).
const GMLVarHandle& HeldBodySprite(bool bloody)
{
    return bloody ? choose(spr_265, spr_265, spr_267) : choose(spr_264, spr_264, spr_266);
}

void SetShieldScale(GMLObjectInstance* self, double scale)
{
    Var(self, kSlot_image_xscale) = scale;
    Var(self, kSlot_image_yscale) = scale;
}

// A side hit that the coin did not save: the held enemy's body, the dead player and a gore piece fly along the
// bullet's direction.
void DieOfSideHit(GMLObjectInstance* self, int32_t hits)
{
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    const double facing = Var(self, kSlot_facing).ToReal();
    const GMLVarHandle& angle = Var(self, kSlot_attack_angle);
    // This one slot is reused for three creations, so each new instance must be fully set up
    // before the next instance_create overwrites it.
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    // With facing 0 the corpse appears about 8.5 px right of and below the player, on the side
    // where the held enemy was drawn.
    instance_create(made, x + lengthdir_x(kHeldBodyReach, facing - 45), y + lengthdir_y(kHeldBodyReach, facing - 45),
                    obj_corpse.ToObject());
    made.Member(kSlot_sprite_index) = HeldBodySprite(hits > 1);
    // Up to 8 degrees to either side of the bullet's path, so the two bodies do not slide in one
    // line.
    made.Member(kSlot_direction) = angle - 8 + random_real(16);
    // Each hit adds 0.15 to a base between 1.5 and 2.5: three hits give 1.95 to 2.95.
    made.Member(kSlot_speed) = random_real(1) + 1.5 + hits * 0.15;
    made.Member(kSlot_image_angle) = made.Member(kSlot_direction);
    instance_destroy(self);

    instance_create(made, x, y, obj_player_dead.ToObject());
    made.Member(kSlot_sprite_index) = hits > 1 ? spr_49 : spr_124;
    // Gives frames 1 to 4; frame 0 is never picked.
    made.Member(kSlot_image_index) = floor(random_real(4)) + 1;
    made.Member(kSlot_direction) = angle;
    made.Member(kSlot_speed) = random_real(1) + 1.5 + hits * 0.15;
    made.Member(kSlot_image_angle) = made.Member(kSlot_direction);

    instance_create(made, x + lengthdir_x(24, angle.ToReal()), y + lengthdir_y(24, angle.ToReal()),
                    obj_gore_211.ToObject());
    made.Member(kSlot_direction) = angle - 40 + random_real(80);
    made.Member(kSlot_speed) = random_real(1) + 1.5;
    instance_destroy(self);
}

} // namespace

void obj_player_variant_160_alarm1(GMLObjectInstance* self, GMLObjectInstance*)
{
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    instance_create(made, x, y, obj_corpse.ToObject());
    GMLVarHandle& angle = Global(kGlobal_temp_angle);
    angle = Var(self, kSlot_facing);
    // The corpse starts on the player's spot and slides up to 12 px until something solid stops
    // it, so a nearby wall does not end up with a body inside.
    move_contact_solid(made, self, (angle - 45).ToReal(), kHeldBodyReach);
    const bool died = Var(self, kSlot_enemy_flag_274).ToBool();
    made.Member(kSlot_sprite_index) = HeldBodySprite(died);
    // The bloodier sprites use frames 0 and 1, the plain ones 0 to 2.
    made.Member(kSlot_image_index) = floor(random_real(died ? 2 : 3));
    made.Member(kSlot_direction) = Var(self, kSlot_facing) - 180;
    // The count is that of the last bullet event: six bullets add 0.9 to a random part of up to 1.
    made.Member(kSlot_speed) = random_real(1) + Var(self, kSlot_enemy_value_68) * 0.15;
    made.Member(kSlot_image_angle) = made.Member(kSlot_direction);
    // Destroying does not end the event, so self's slots can still be read below for the ammo and
    // the sprite.
    instance_destroy(self);

    instance_create(made, x, y, obj_player.ToObject());
    // Set after instance_create because the new player's create event has already run by then and
    // would otherwise overwrite the rounds.
    made.Member(kSlot_ammo) = Var(self, kSlot_ammo);
    // The armed sprite of the held gun, kept where nothing reads it; the player shows what its create gave it.
    const GMLVarHandle& holding = Var(self, kSlot_sprite_index);
    for (const BodyCarrierRow& row : BodyCarrierRows()) {
        if (holding == *row.walk)
            made.Member(kSlot_portrait_sprite) = *row.playerWalk;
    }
}

void obj_player_variant_160_collision_obj_enemy_bullet(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (!EnemyBulletHitCounts(other, self))
        return;
    Global(kGlobal_attacker) = Var(self, kSlot_id);
    // Scaling the sprite also scales its collision mask, so the body catches bullets in a wider
    // area while they are consumed below.
    SetShieldScale(self, kShieldEnlargedScale);
    GMLVarHandle& holdTimer = Var(self, kSlot_hit_timer);
    holdTimer -= 1;
    // The test is for exactly 0, so hits that take the timer below it do not restart the
    // countdown.
    if (holdTimer == 0)
        Var(self, kSlot_alarm).Index(1) = 5;
    GMLVarHandle& hits = Var(self, kSlot_enemy_value_68);
    // Counted afresh in each event, so hits from separate steps do not add up toward the limit.
    hits = 0;
    With(obj_enemy_bullet, [self](GMLObjectInstance* bullet) { ConsumeEnemyBullet(bullet, self); });

    GMLVarHandle& bodyDead = Var(self, kSlot_enemy_flag_274);
    if (bodyDead == 1)
        return; // the body stays drawn enlarged
    // Four bullets leave the held enemy alive, five kill it. The alarm value 1 replaces a 5 set
    // just above, so the hold ends sooner.
    if (hits > kHitsTheBodyTakes) {
        bodyDead = 1;
        Var(self, kSlot_alarm).Index(1) = 1;
    }
    const GMLVarHandle& direction = Var(other, kSlot_direction);
    // A result of 0 means the bullet flew against the facing and met the held body, so the player
    // is unhurt. This is checked even in the step that kills the body.
    if (scr_angle_not_opposed(self, other, Var(self, kSlot_facing), direction) == 0) {
        SetShieldScale(self, 1);
        return;
    }
    SetShieldScale(self, 1);
    GMLVarHandle& angle = Var(self, kSlot_attack_angle);
    angle = direction;
    Var(self, kSlot_saved_solid) = 0;
    const int32_t count = hits.ToInt();
    SprayBlood(self, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), angle.ToReal(), ShotBlood(count));
    if (PlayerBulletKills(self, count))
        DieOfSideHit(self, count);
}

} // namespace gml
