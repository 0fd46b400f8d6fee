#include "game/objects/player/PlayerBulletHit.h"

#include "game/scripts/combat/BloodSpray.h"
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

constexpr double kEnlargedScale = 1.5;

// with (bullet): pushed back out of a wall it struck through; false when it then touches no player.
bool HitCounts(GMLObjectInstance* bullet, GMLObjectInstance* player)
{
    const GMLVarHandle& x = Var(bullet, kSlot_x);
    const GMLVarHandle& y = Var(bullet, kSlot_y);
    if (!place_meeting(bullet, player, x.ToReal(), y.ToReal(), obj_wall))
        return true;
    move_outside_solid(bullet, player, (Var(bullet, kSlot_direction) - 180).ToReal(),
                       (Var(bullet, kSlot_speed) * 2).ToReal());
    return place_meeting(bullet, player, x.ToReal(), y.ToReal(), obj_player_parent);
}

// with (obj_enemy_bullet): a bullet touching the attacker splashes and goes, and counts one hit on it.
void ConsumeBullet(GMLObjectInstance* bullet, GMLObjectInstance* player)
{
    const GMLVarHandle& attacker = Global(kGlobal_attacker);
    if (!place_meeting(bullet, player, Var(bullet, kSlot_x).ToReal(), Var(bullet, kSlot_y).ToReal(), attacker))
        return;
    GMLVarHandle& splash = Var(bullet, kSlot_new_instance);
    instance_create(splash, Var(bullet, kSlot_x).ToReal(), Var(bullet, kSlot_y).ToReal(), obj_gore_13.ToObject());
    splash.Member(kSlot_direction) = Var(bullet, kSlot_direction) - 170 + random_real(10);
    splash.Member(kSlot_speed) = 1;
    splash.Member(kSlot_image_angle) = splash.Member(kSlot_direction);
    splash.Member(kSlot_image_xscale) = 0.8 + random_real(0.2);
    splash.Member(kSlot_image_yscale) = splash.Member(kSlot_image_xscale);
    instance_destroy(bullet);
    attacker.Member(kSlot_enemy_value_68) += 1;
}

} // namespace

int32_t PlayerEnemyBulletHit(GMLObjectInstance* self, GMLObjectInstance* bullet, bool shake)
{
    if (shake)
        Global(kGlobal_screen_shake) = 10;
    if (!HitCounts(bullet, self))
        return -1;
    Global(kGlobal_attacker) = Var(self, kSlot_id);
    Var(self, kSlot_image_xscale) = kEnlargedScale;
    Var(self, kSlot_image_yscale) = kEnlargedScale;
    GMLVarHandle& hits = Var(self, kSlot_enemy_value_68);
    hits = 0;
    Var(self, kSlot_hit_timer) -= 1;
    With(obj_enemy_bullet, [&](GMLObjectInstance* each) { ConsumeBullet(each, self); });
    Var(self, kSlot_image_xscale) = 1;
    Var(self, kSlot_image_yscale) = 1;
    // Read after the bullet was consumed: its destruction waits for the end of the frame.
    GMLVarHandle& angle = Var(self, kSlot_attack_angle);
    angle = Var(bullet, kSlot_direction);
    Var(self, kSlot_saved_solid) = 0;
    const int32_t count = hits.ToInt();
    SprayBlood(self, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), angle.ToReal(), ShotBlood(count));
    return count;
}

void PlayerBulletCollision(GMLObjectInstance* self, GMLObjectInstance* bullet, const PlayerBulletDeathRules& rules)
{
    const int32_t hits = PlayerEnemyBulletHit(self, bullet, rules.shake);
    if (hits < 0 || !PlayerBulletKills(self, hits))
        return;
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    const GMLVarHandle& angle = Var(self, kSlot_attack_angle);
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    instance_create(made, x, y, obj_player_dead.ToObject());
    made.Member(kSlot_sprite_index) = hits > 1 ? *rules.deadSpriteMany : *rules.deadSpriteOne;
    if (rules.deadFrame != 0)
        made.Member(kSlot_image_index) = rules.deadFrame;
    else
        made.Member(kSlot_image_index) = floor(random_real(4)) + 1;
    made.Member(kSlot_direction) = angle;
    made.Member(kSlot_speed) = (random_real(1) + 1.5) + hits * 0.15;
    made.Member(kSlot_image_angle) = made.Member(kSlot_direction);
    bool gore = rules.gore != nullptr;
    if (rules.goreOnlyForSprite) {
        GMLVarHandle& plain = Var(self, kSlot_plain_death);
        plain = 1;
        if (Var(self, kSlot_sprite_index) == *rules.goreOnlyForSprite)
            plain = 0;
        gore = gore && plain == 0;
    }
    if (gore) {
        instance_create(made, x + lengthdir_x(24, angle.ToReal()), y + lengthdir_y(24, angle.ToReal()),
                        rules.gore->ToObject());
        made.Member(kSlot_direction) = angle - 40 + random_real(80);
        made.Member(kSlot_speed) = 1.5 + random_real(1);
    }
    instance_destroy(self);
}

bool PlayerBulletKills(GMLObjectInstance* self, int32_t hits)
{
    return hits > 1 || round(random_real(1)) != 0 || Var(self, kSlot_hit_timer) < 0;
}

bool EnemyBulletHitCounts(GMLObjectInstance* bullet, GMLObjectInstance* player) { return HitCounts(bullet, player); }

void ConsumeEnemyBullet(GMLObjectInstance* bullet, GMLObjectInstance* player) { ConsumeBullet(bullet, player); }

} // namespace gml
