/*
 * Runs the flight of two throwable objects through shared helpers; a ThrownKind and the function
 * that meets enemies hold most of their differences. Whoever creates the object sets its speed,
 * direction and frame after the create event. Each step turns it and, while it is faster than 2.5,
 * offers it to the obj_enemy_parent instances in turn. For that pass Step puts the thrown id in
 * global.attacker and the full sprite on as mask, and the enemy tests depend on both. Collisions
 * bounce the object or break glass. A speed of zero or less ends the flight as obj_debris_7, which
 * is also how a knock-down stops the throw.
 */
#include "game/objects/effects/ThrownWeapons.h"

#include "game/objects/effects/KillScoreAward.h"
#include "game/scripts/combat/KnockdownResistance.h"
#include "game/scripts/combat/ThrownWeaponKills.h"
#include "game/scripts/combat/WeaponTables.h"
#include "game/scripts/enemy/EnemySpriteTables.h"
#include "game/scripts/enemy/EnemyStartStates.h"
#include "game/scripts/game_flow/Statistics.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLLists.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// File-scope names of their own: the library compiles in batches that join files.
namespace thrown_weapons {

// Times the spacing below, this sets the width of the break: the shards start 0, 1.5, 3 and so on
// up to 34.5 pixels from the window's origin.
constexpr int32_t kShards = 24;
constexpr double kShardSpacing = 1.5;
constexpr double kShardTopSpeed = 5;
// Degrees in all, half to each side of the shard direction: 16 gives minus 8 to plus 8.
constexpr double kShardSpread = 16;
// Speed lost per step through the built-in friction: a weapon sent off at 4 needs about 15 steps
// to fall to 2.5 and about 40 to come to rest.
constexpr double kFriction = 0.1;
constexpr double kSpinPerSpeed = 5;
constexpr double kEnemyTestAbove = 2.5;
constexpr int32_t kHitText = 1523;
constexpr int32_t kGoreText = 1524;
constexpr int32_t kFirstKillsText = 1565;

// The values follow the field order of ThrownKind, so a field added in the middle of the struct
// needs its value at the same place in both rows.
const ThrownKind kWeapon{true, 3, true, 300, 0.6, 0};
const ThrownKind kObject63{false, 5, false, 500, 0.3, 27};

double Real(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }
void Play(const GMLVarHandle& sound) { sound_play(sound.ToSound()); }
int32_t Sign() { return round(random_real(1)) * 2 - 1; }

// The caller must have set the window's turn_sign first, since it picks the side the shards fly
// to; turnBase is 0 for a row along x and 90 for a row along y.
void Shatter(GMLObjectInstance* window, bool alongX, double turnBase, const GMLVarHandle& broken)
{
    // The offset counts through the window's own loop_index, not through i. Without the increment
    // at the end of the loop all shards would start on one spot.
    GMLVarHandle& loop = Var(window, kSlot_loop_index);
    loop = 0;
    const double turn = Real(window, kSlot_turn_sign);
    for (int32_t i = 0; i < kShards; ++i) {
        const double offset = loop.ToReal() * kShardSpacing;
        GMLVarHandle& shard = Var(window, kSlot_new_instance);
        instance_create(shard, Real(window, kSlot_x) + (alongX ? offset : 0),
                        Real(window, kSlot_y) + (alongX ? 0 : offset), obj_glass_shard.ToObject());
        shard.Member(kSlot_speed) = random_real(kShardTopSpeed);
        // With base 0 and turn_sign minus 1 the shards head for minus 98 to minus 82 degrees,
        // which is down the screen; with base 90 and the same sign they head for minus 8 to 8, to
        // the right.
        shard.Member(kSlot_direction) = turnBase + turn * 90 - kShardSpread / 2 + random_real(kShardSpread);
        loop += 1;
    }
    GMLVarHandle made;
    instance_create(made, Real(window, kSlot_x), Real(window, kSlot_y), broken.ToObject());
    // Comes last because the positions above, the loop counter and the shard handle are all
    // variables of the window.
    instance_destroy(GMLVarHandle(window));
}

void Achieve(GMLObjectInstance* enemy, GMLObjectInstance* thrown, const char16_t* name)
{
    scr_unlock_achievement(enemy, thrown, GMLVarHandle(std::u16string(name)));
}

void PoolIfBounced(GMLObjectInstance* enemy, GMLObjectInstance* thrown)
{
    // The flag is set by Bounce and not cleared again in flight, so a hit counts however many
    // bounces came before it.
    if (Var(thrown, kSlot_has_bounced) == 1)
        Achieve(enemy, thrown, u"ACH_PLAYING_POOL");
}

void Statistic(int32_t text) { ds_list_add(Global(kGlobal_stats_list).ToList(), GMLVarHandle(GameText(text))); }

// global.enemy_amount_583 below 20 becomes the value (the kills of kinds 3 and 5 lower it to 10).
void EnemyAmountBelow20To(double value)
{
    // With 10 passed in, a count of 3 and a count of 15 both end at 10; 20 and more stay
    // untouched.
    GMLVarHandle& amount = Global(kGlobal_enemy_amount_583);
    if (amount < 20)
        amount = value;
}

bool Flagged(const GMLVarHandle& flags, int32_t global)
{
    // The global holds a bit mask, and one shared bit is enough.
    return (flags.ToInt() & Global(global).ToInt()) != 0;
}

void Award(GMLObjectInstance* enemy, double points)
{
    // 300 points at a multiplier of 4 make 1200.
    AwardKillScore(enemy, GMLVarHandle(points * Global(kGlobal_combo_multiplier).ToReal()));
}

// The enemy (self) falls: a knocked-down body slides on along the throw, the throw turns back and lands next step,
// and an armed enemy's weapon flies out.
void KnockDown(GMLObjectInstance* enemy, GMLObjectInstance* thrown, const ThrownKind& kind)
{
    Play(snd_12);
    Global(kGlobal_screen_shake) = kind.shake;
    // The handle is a variable of the enemy, so the enemy has to outlive the last use of body.
    GMLVarHandle& body = Var(enemy, kSlot_new_instance);
    instance_create(body, Real(enemy, kSlot_x), Real(enemy, kSlot_y), obj_enemy_knocked_down.ToObject());
    // target_object is 1 only on a weapon that an earlier knock-down by a thrown weapon sent
    // flying, as set near the end of this function; the achievement therefore takes a chain of
    // two.
    if (kind.weapon && Var(thrown, kSlot_target_object) == 1)
        Achieve(enemy, thrown, u"ACH_DOMINO_EFFECT");
    body.Member(kSlot_enemy_type) = Var(enemy, kSlot_object_index);
    // The award test further down reads these copied flags, so they must be in place before it.
    body.Member(kSlot_flags) = Var(enemy, kSlot_flags);
    body.Member(kSlot_enemy_flag_106) = Var(enemy, kSlot_enemy_flag_106);
    if (kind.weapon && scr_enemy_has_alt_sprite_set(enemy, thrown, Var(enemy, kSlot_object_index)).ToBool())
        body.Member(kSlot_sprite_index) = spr_628;
    // Up to 10 degrees to either side of the throw. For kinds 1 and 2 of object 63 the direction
    // has already been turned about, so their bodies slide roughly back the way the throw came.
    const double heading = Real(thrown, kSlot_direction) - 10 + random_real(20);
    body.Member(kSlot_direction) = heading;
    body.Member(kSlot_wander_direction) = heading;
    // Backs the body out of a solid it was created in, against its heading and by 16 pixels at
    // most.
    if (GMLObjectInstance* fallen = body.ToInstance())
        move_outside_solid(GMLVarHandle(fallen), GMLVarHandle(enemy), heading - 180, 16);
    // Must be read before the next line changes the throw: at speed 10 the body gets 2.5 and the
    // throw is then left with minus 8.
    body.Member(kSlot_speed) = Real(thrown, kSlot_speed) * 0.25;
    // The negative speed is what makes the next Step turn the throw into its floor weapon.
    Var(thrown, kSlot_speed) *= -0.8;

    const GMLVarHandle& sprite = Var(enemy, kSlot_sprite_index);
    GMLVarHandle& busy = Var(enemy, kSlot_busy);
    // Here busy means unarmed. It is set before scr_enemy_choose_gun runs, while the dropped
    // weapon's frame is looked up from sprite_index after it.
    busy = (sprite == spr_34 || (kind.unarmed627 && sprite == spr_627)) ? 1 : 0;
    if (kind.weapon)
        scr_enemy_choose_gun(enemy, thrown);
    if (busy == 0) {
        // Serves as a counter here: it ends as the number of obj_enemy_parent instances with
        // ai_state 1, and the falling enemy can be among them because it still exists.
        GMLVarHandle& calm = Global(kGlobal_execution_mode);
        calm = 0;
        With(obj_enemy_parent, [&calm](GMLObjectInstance* each) {
            if (Var(each, kSlot_ai_state) == 1)
                calm += 1;
        });
        // The body has the enemy's flags, so an enemy that carried this bit already brings no
        // second award; setting it on the body hands the mark on.
        if (!Flagged(body.Member(kSlot_flags), kGlobal_prop_value_655)) {
            body.Member(kSlot_flags) = body.Member(kSlot_flags).ToInt() | Global(kGlobal_prop_value_655).ToInt();
            Award(enemy, kind.awardPoints);
        }
        GMLVarHandle weapon;
        instance_create(weapon, Real(enemy, kSlot_x), Real(enemy, kSlot_y), obj_thrown_weapon.ToObject());
        // Leaves 30 to 70 degrees off the enemy's direction, at a speed of 2 to 4. Above 2.5 it
        // can strike further enemies itself.
        weapon.Member(kSlot_direction) = Real(enemy, kSlot_direction) - 70 + random_real(40);
        weapon.Member(kSlot_image_index) = scr_weapon_from_sprite(enemy, thrown, Var(enemy, kSlot_sprite_index));
        weapon.Member(kSlot_speed) = 2 + random_real(2);
        weapon.Member(kSlot_ammo) = Var(enemy, kSlot_ammo);
        // Marks the weapon as sprung from a knock-down, for the achievement test at the top.
        if (kind.weapon)
            weapon.Member(kSlot_target_object) = 1;
    }
    instance_destroy(GMLVarHandle(enemy));
}

enum class After { Next, Exit };

// The first two rules of both tests: a resistant enemy wakes, an enemy out of reach is passed over.
bool Reaches(GMLObjectInstance* enemy, GMLObjectInstance* thrown)
{
    // This comes before the contact test, so a fast throw wakes resistant enemies wherever they
    // are, not just those it touches.
    if (scr_enemy_resists_knockdown(enemy, thrown, Var(enemy, kSlot_object_index)).ToBool()) {
        Var(enemy, kSlot_active) = 1;
        return false;
    }
    return place_meeting(GMLVarHandle(enemy), GMLVarHandle(thrown), Real(enemy, kSlot_x), Real(enemy, kSlot_y),
                         Global(kGlobal_attacker));
}

// Decides in order: frame 5 makes a plain hit in about 7 of 10 draws (a draw below 3.5 rounds to
// less than 4), mask_number 24 kills, and whatever is left knocks down. Each outcome returns Next,
// so one step can deal with several enemies.
After WeaponMeets(GMLObjectInstance* enemy, GMLObjectInstance* thrown)
{
    if (!Reaches(enemy, thrown))
        return After::Next;
    // The draw is made only for frame 5.
    if (Var(thrown, kSlot_image_index) == 5 && round(random_real(5)) < 4) {
        PoolIfBounced(enemy, thrown);
        scr_thrown_weapon_hit_enemy(enemy, thrown);
        return After::Next;
    }
    if (Global(kGlobal_mask_number) == 24) {
        PoolIfBounced(enemy, thrown);
        Play(snd_6);
        Play(snd_17);
        scr_thrown_weapon_kill_enemy(enemy, thrown, GMLVarHandle());
        return After::Next;
    }
    PoolIfBounced(enemy, thrown);
    KnockDown(enemy, thrown, kWeapon);
    return After::Next;
}

// The frame picks the outcome. Exit ends the pass after one enemy for kinds 0 to 5; kind 6 returns
// Next and can mark several enemies in the same step.
After Object63Meets(GMLObjectInstance* enemy, GMLObjectInstance* thrown)
{
    if (!Reaches(enemy, thrown))
        return After::Next;
    const int32_t kind = Var(thrown, kSlot_image_index).ToInt();
    switch (kind) {
    case 0:
    case 4:
        scr_thrown_weapon_hit_enemy(enemy, thrown);
        Statistic(kHitText);
        // Lifts a count below 20 to 20, after which the kills of kinds 3 and 5 no longer change
        // it.
        EnemyAmountBelow20To(20);
        return After::Exit;
    case 1:
    case 2:
        // Turns the throw by 160 to 200 degrees and slows it before KnockDown reads both: from
        // speed 10 it drops to 3, the body gets 0.75 and the throw ends at minus 2.4.
        Var(thrown, kSlot_direction) += 160 + random_real(40);
        Var(thrown, kSlot_speed) *= 0.3;
        KnockDown(enemy, thrown, kObject63);
        return After::Exit;
    case 3:
    case 5: {
        Play(snd_12);
        Play(snd_6);
        // Kills are counted on the thrown object, so the tally belongs to one throw and starts
        // again at 0 with the next.
        GMLVarHandle& kills = Var(thrown, kSlot_enemy_value_167);
        kills += 1;
        scr_thrown_weapon_kill_enemy(enemy, thrown, GMLVarHandle());
        Global(kGlobal_screen_shake) = 6;
        if (kind == 3)
            PoolIfBounced(enemy, thrown);
        // Kept as the game has it: a kill lowers a count below 20 to 10.
        EnemyAmountBelow20To(10);
        // The first kill lists the plain hit text, the second 1565, the third 1566, and the fourth
        // and later ones 1567.
        const int32_t k = kills.ToInt();
        if (k == 2) {
            Statistic(kFirstKillsText);
            Achieve(enemy, thrown, u"ACH_TWO_BIRDS_WITH_ONE_STONE");
        } else if (k == 3) {
            Statistic(kFirstKillsText + 1);
            Achieve(enemy, thrown, u"ACH_PLAIN_LUCK");
        } else if (k >= 4) {
            Statistic(kFirstKillsText + 2);
            Achieve(enemy, thrown, u"ACH_PLAIN_LUCK");
        } else {
            Statistic(kHitText);
        }
        return After::Exit;
    }
    case 6: {
        if (Var(enemy, kSlot_sprite_index) == spr_34) {
            Var(enemy, kSlot_active) = 1;
            return After::Next;
        }
        GMLVarHandle& flags = Var(enemy, kSlot_flags);
        if (Flagged(flags, kGlobal_prop_value_686))
            return After::Next;
        // Marking the enemy keeps the overlap in the following steps from awarding the points and
        // making the gore again.
        flags = flags.ToInt() | Global(kGlobal_prop_value_686).ToInt();
        Award(enemy, kObject63.awardPoints);
        GMLVarHandle gore;
        instance_create(gore, Real(thrown, kSlot_x), Real(thrown, kSlot_y), obj_gore_13.ToObject());
        gore.Member(kSlot_image_angle) = Real(thrown, kSlot_image_angle) - 180;
        Global(kGlobal_screen_shake) = 3;
        Statistic(kGoreText);
        GMLVarHandle& amount = Global(kGlobal_enemy_amount_583);
        if (amount < 32)
            amount = 32;
        return After::Next;
    }
    default: return After::Next;
    }
}

// Leaves speed, frame and ammo to the creator, who must set them after instance_create because
// ammo is reset here. Without a positive speed the first Step would land the object at once.
void Create(GMLObjectInstance* self, const ThrownKind& kind)
{
    Var(self, kSlot_friction) = kFriction;
    // The side the object spins to, minus 1 or 1, fixed for the whole flight.
    Var(self, kSlot_enemy_array_126) = Sign();
    Var(self, kSlot_wander_direction) = random_real(360);
    // Mirrors the sprite vertically; Step hands it on to the floor weapon so that the object does
    // not flip on landing.
    Var(self, kSlot_player_flag_84) = Sign();
    if (kind.weapon && room == rm_79)
        Var(self, kSlot_player_flag_84) = 1;
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_enemy_value_167) = 0;
    Var(self, kSlot_has_bounced) = 0;
    if (kind.weapon)
        Var(self, kSlot_target_object) = 0;
    Var(self, kSlot_ammo) = 0;
}

// The enemy test is passed in as a function, so both objects share the order of spin, landing,
// enemy pass and mask.
void Step(GMLObjectInstance* self, const ThrownKind& kind, After (*meets)(GMLObjectInstance*, GMLObjectInstance*))
{
    // At speed 8 the object turns 40 degrees in a step, and ever less as friction slows it.
    Var(self, kSlot_wander_direction) += Var(self, kSlot_speed) * kSpinPerSpeed * Var(self, kSlot_enemy_array_126);
    if (Var(self, kSlot_speed) <= 0) {
        GMLVarHandle floor;
        instance_create(floor, Real(self, kSlot_x), Real(self, kSlot_y), obj_debris_7.ToObject());
        floor.Member(kSlot_image_angle) = Var(self, kSlot_wander_direction);
        // Object 63 keeps its floor frames from 27 on, so its frame 2 rests as frame 29; the
        // weapon's frames carry over unchanged.
        floor.Member(kSlot_image_index) = Real(self, kSlot_image_index) + kind.restingFrame0;
        floor.Member(kSlot_image_yscale) = Var(self, kSlot_player_flag_84);
        floor.Member(kSlot_ammo) = Var(self, kSlot_ammo);
        instance_destroy(GMLVarHandle(self));
    }
    if (Var(self, kSlot_speed) > kEnemyTestAbove) {
        // Enemies are tested against the full sprite; the mask goes back to spr_101 after the
        // pass.
        Var(self, kSlot_mask_index) = Var(self, kSlot_sprite_index);
        Global(kGlobal_attacker) = Var(self, kSlot_id);
        // The callback cannot break off the loop, so after an Exit the flag turns the remaining
        // visits into no-ops.
        bool exited = false;
        With(obj_enemy_parent, [&](GMLObjectInstance* enemy) {
            if (!exited && meets(enemy, self) == After::Exit)
                exited = true;
        });
        // An exit leaves the own sprite as the mask, as the game does.
        if (exited)
            return;
        Var(self, kSlot_mask_index) = spr_101;
    }
    if (Var(self, kSlot_speed) <= kEnemyTestAbove)
        Var(self, kSlot_mask_index) = spr_101;
}

void Bounce(GMLObjectInstance* self, const ThrownKind& kind)
{
    move_bounce_all(GMLVarHandle(self), GMLVarHandle(self), false);
    // From speed 10, a weapon leaves its first bounce at 6 and its second at 3.6; object 63 leaves
    // its first at 3, so it soon falls below the enemy test.
    Var(self, kSlot_speed) *= kind.bounceKeeps;
    Play(snd_15);
    Var(self, kSlot_has_bounced) = 1;
}

void GlassBounce(GMLObjectInstance* self, GMLObjectInstance* window, const ThrownKind& kind)
{
    // Other windows do not turn the throw, which flies on through the ones it breaks.
    const GMLVarHandle& object = Var(window, kSlot_object_index);
    if (object == obj_glass_39 || object == obj_glass_38)
        Bounce(self, kind);
}

// Kind 1 of object 63 ends where it first strikes: a floor decal.
bool EndsAsDecal(GMLObjectInstance* self)
{
    // Only makes the decal; on true the caller has to destroy the object and skip the bounce.
    if (!(Var(self, kSlot_image_index) == 1))
        return false;
    GMLVarHandle decal;
    instance_create(decal, Real(self, kSlot_x), Real(self, kSlot_y), obj_floor_decal_762.ToObject());
    return true;
}

} // namespace thrown_weapons

const ThrownKind& ThrownWeaponKind() { return thrown_weapons::kWeapon; }
const ThrownKind& ThrownObject63Kind() { return thrown_weapons::kObject63; }

// The sign is chosen so that the shards fly on with the throw: a vspeed of 4 gives minus 1, and
// the shards go down. A speed of exactly 0 on the tested axis counts as upward or leftward.
int32_t BreakWindowByThrow(GMLObjectInstance* self, GMLObjectInstance* window)
{
    using namespace thrown_weapons;
    const GMLVarHandle& kind = Var(window, kSlot_object_index);
    if (kind == obj_window_55) {
        Var(window, kSlot_turn_sign) = Var(self, kSlot_vspeed) > 0 ? -1 : 1;
        Shatter(window, true, 0, obj_window_broken_56);
        return 55;
    }
    if (kind == obj_window_57) {
        Var(window, kSlot_turn_sign) = Var(self, kSlot_hspeed) > 0 ? -1 : 1;
        Shatter(window, false, 90, obj_window_broken_58);
        return 57;
    }
    return 0;
}

void obj_thrown_weapon_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    thrown_weapons::Create(self, thrown_weapons::kWeapon);
}

void obj_thrown_weapon_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    thrown_weapons::Step(self, thrown_weapons::kWeapon, &thrown_weapons::WeaponMeets);
}

void obj_thrown_weapon_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace thrown_weapons;
    GMLSpriteRef* sprite = Var(self, kSlot_sprite_index).ToSprite();
    const int32_t frame = Var(self, kSlot_image_index).ToInt();
    const double x = Real(self, kSlot_x);
    const double y = Real(self, kSlot_y);
    const double xscale = Real(self, kSlot_image_xscale);
    // The mirror from Create is multiplied in here, so image_yscale itself stays free of it.
    const double yscale = Real(self, kSlot_image_yscale) * Real(self, kSlot_player_flag_84);
    const double angle = Real(self, kSlot_wander_direction);
    draw_sprite_ext(sprite, frame, x + 1, y + 1, xscale, yscale, angle, c_black.ToColour(), 0.5);
    draw_sprite_ext(sprite, frame, x, y, xscale, yscale, angle, Var(self, kSlot_image_blend).ToColour(),
                    Real(self, kSlot_image_alpha));
}

void shared_thrown_weapon_bounce(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    thrown_weapons::Bounce(self, thrown_weapons::kWeapon);
}

void obj_thrown_weapon_collision_obj_window_parent(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace thrown_weapons;
    GlassBounce(self, other, kWeapon);
    // The break is tested first so that the window shatters even when the sounds are busy; they
    // then stay silent instead of piling up.
    if (BreakWindowByThrow(self, other) != 0 && !sound_isplaying(snd_22.ToSound()) &&
        !sound_isplaying(snd_23.ToSound()))
        Play(choose(snd_22, snd_23));
}

void obj_thrown_object_63_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    thrown_weapons::Create(self, thrown_weapons::kObject63);
}

void obj_thrown_object_63_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    thrown_weapons::Step(self, thrown_weapons::kObject63, &thrown_weapons::Object63Meets);
}

void obj_thrown_object_63_collision_obj_wall(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace thrown_weapons;
    if (EndsAsDecal(self)) {
        Play(snd_22);
        instance_destroy(GMLVarHandle(self));
        return;
    }
    Bounce(self, kObject63);
}

void obj_thrown_object_63_collision_obj_door_parent(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace thrown_weapons;
    if (EndsAsDecal(self)) {
        instance_destroy(GMLVarHandle(self));
        Play(snd_22);
        return;
    }
    Bounce(self, kObject63);
}

void obj_thrown_object_63_collision_obj_window_parent(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace thrown_weapons;
    // Returns before the break test, so kind 1 leaves the window whole.
    if (EndsAsDecal(self)) {
        instance_destroy(GMLVarHandle(self));
        Play(snd_22);
        return;
    }
    GlassBounce(self, other, kObject63);
    const int32_t broken = BreakWindowByThrow(self, other);
    if (broken != 0) {
        Play(snd_22);
        Play(snd_23);
        if (broken == 55)
            Play(snd_11);
    }
}

} // namespace gml
