/*
 * Drives the base enemy through its events and lends parts of them to other enemies. Creation
 * gives it a random heading, pace and spare hit; alarm 0 keeps picking new headings while it is
 * free, and the step keeps it off walls before handing over to the AI script. A bullet hit runs as
 * a fixed chain: spare hit, glass alert, pellet count, blood, then the decision between survival
 * and death with points, corpse and weapon. The links of that chain share global.attacker,
 * hit_timer, enemy_value_68 and attack_angle, each of which must be written before the link that
 * reads it.
 */
#include "game/objects/enemies/EnemyParent.h"

#include <cstdint>

#include "game/objects/enemies/EnemyHitProcedures.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/scripts/combat/WeaponTables.h"
#include "game/scripts/enemy/EnemySpriteTables.h"
#include "game/scripts/enemy/EnemyStartStates.h"
#include "game/scripts/enemy/EnemyStateMachine.h"
#include "game/scripts/enemy/GoreBursts.h"
#include "game/scripts/enemy/WeaponSeeking.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/instances/GMLRuntimeRequests.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/builtins/world/GMLPaths.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

// The walls are tested three steps of the present velocity ahead, not at a fixed distance.
constexpr double kLookAhead = 3;
// The unsticking probes: 18 degrees apart, each 1/20 px further, at most 99.
constexpr double kProbeTurn = 18;
constexpr double kProbeGrowth = 20;
// Also the mark of failure: when the counter reaches this value the enemy is not moved.
constexpr int32_t kProbeLimit = 100;
constexpr double kWalkerReach = 4;
// The kill's shares: the bonus, and the kill share at speed factor 1 (an unarmed enemy's factor is 0.5).
constexpr double kKillBonus = 100;
constexpr double kKillShare = 80;

// One larger gore burst of a several-bullet corpse: the second spray at dist px along the corpse's direction
// turned by turn x image_yscale, aimed along direction + aim x image_yscale; `behind` the splash opposite the
// shot; `unread` the ninth argument.
struct BurstCell {
    bool spray;
    double dist;
    double turn;
    double aim;
    int32_t behind;
    int32_t unread;
};

constexpr BurstCell kPlain0{false, 0, 0, 0, 0, 0};
constexpr BurstCell kPlain1{false, 0, 0, 0, 0, 1};
// With the corpse at direction 90 and image_yscale 1, the spray starts 18 px out at 110 degrees
// and is aimed at 0. With image_yscale -1 it is mirrored: 70 degrees, aimed at 180.
constexpr BurstCell kSideSpray{true, 18, 20, -90, 0, 0};
constexpr BurstCell kAheadSpray{true, 23, 0, 0, 1, 0};

// The larger burst by corpse sprite and frame 0 to 3.
struct BurstRow {
    const GMLVarHandle* sprite;
    BurstCell frames[4];
};

// Corpse sprites without a row here, the rare ones among them, get no larger burst.
const BurstRow kBurstRows[] = {
    {&spr_265, {kPlain1, kPlain1, kSideSpray, kAheadSpray}},
    {&spr_267, {kPlain0, kPlain1, kPlain0, kAheadSpray}},
};

// The alarm's poll of a busy enemy, and the pace of a free one.
constexpr int32_t kBusyPoll = 5;
constexpr double kWanderBase = 60;
constexpr double kWanderRange = 60;

// Shared by the room start, which sets ammo from it, and by callers of EnemyRoomStartGuns.
const EnemyGunRounds kRoomStartGuns[] = {
    {&spr_43, 24},
    {&spr_114, 6},
    {&spr_94, 2},
    {&spr_138, 13},
};

// Looks one level up: an object whose direct parent is obj_enemy_166 passes, a grandchild does
// not.
bool ParentIs166(GMLObjectInstance* self)
{
    GMLVarHandle parent;
    object_get_parent(parent, Var(self, kSlot_object_index));
    return parent == obj_enemy_166;
}

// Callers draw from 0 to 24. The draws that round to 2 lie between 1.5 and 2.5, so the chance is 1
// in 24.
bool Chance24(double draw) { return round(draw) == 2; }

// The rare corpse's own spray: eight drops of gore each followed by a drop of blood around the body.
void RareCorpseSpray(GMLObjectInstance* self, double x, double y)
{
    const double attackAngle = Var(self, kSlot_attack_angle).ToReal();
    // The drops go through the enemy's own new_instance, which overwrites the corpse's id there;
    // LeaveCorpse works on with the pointer it took earlier.
    GMLVarHandle& created = Var(self, kSlot_new_instance);
    for (int32_t i = 0; i < 8; ++i) {
        const double jitterX = random_real(6);
        instance_create(created, x - 3 + jitterX, y - 3, obj_gore_13.ToObject());
        if (GMLObjectInstance* gore = created.ToInstance()) {
            GMLVarHandle& xscale = Var(gore, kSlot_image_xscale);
            xscale = 1.2 - random_real(0.2);
            Var(gore, kSlot_image_yscale) = xscale;
            GMLVarHandle& angle = Var(gore, kSlot_image_angle);
            // Within 20 degrees to either side of the shot: an attack angle of 90 gives 70 to 110.
            angle = attackAngle - 20 + random_real(40);
            Var(gore, kSlot_direction) = angle;
            Var(gore, kSlot_speed) = random_real(1) + 2;
            Var(gore, kSlot_friction) = 0.15;
        }
        // y is drawn before x. Swapping the two draws would change the result for a given random
        // sequence.
        const double bloodY = random_real(6);
        const double bloodX = random_real(6);
        instance_create(created, x - 3 + bloodX, y - 3 + bloodY, obj_gore_15.ToObject());
        if (GMLObjectInstance* blood = created.ToInstance()) {
            GMLVarHandle& xscale = Var(blood, kSlot_image_xscale);
            xscale = 1 - random_real(0.2);
            Var(blood, kSlot_image_yscale) = xscale;
            GMLVarHandle& angle = Var(blood, kSlot_image_angle);
            // Aimed from the body's centre through the drop's own position, so the blood flies
            // outwards on every side.
            angle = point_direction(x, y, Var(blood, kSlot_x).ToReal(), Var(blood, kSlot_y).ToReal());
            Var(blood, kSlot_direction) = angle;
            Var(blood, kSlot_speed) = random_real(5) + 1;
        }
    }
}

// Step 14: the corpse, its sprite by the pellet count (now and then a rare one) and its gore.
void LeaveCorpse(GMLObjectInstance* self, GMLObjectInstance* bullet)
{
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    GMLVarHandle& created = Var(self, kSlot_new_instance);
    instance_create(created, x, y, obj_corpse.ToObject());
    // Taken once, before later steps reuse new_instance. Without a corpse instance there is
    // nothing to dress, and the gore bursts are skipped as well.
    GMLObjectInstance* corpse = created.ToInstance();
    if (!corpse)
        return;
    const GMLVarHandle& pellets = Var(self, kSlot_enemy_value_68);
    GMLVarHandle& sprite = Var(corpse, kSlot_sprite_index);
    GMLVarHandle& frame = Var(corpse, kSlot_image_index);
    // A repeated argument doubles its odds: with several pellets sprite 265 comes up two times in
    // three and 267 once.
    sprite = pellets > 1 ? choose(spr_265, spr_265, spr_267) : choose(spr_264, spr_264, spr_266);
    frame = floor(random_real(4));
    // The sprite test stands first, so other corpses use up no random draw. A corpse changed here
    // no longer matches the next test, which leaves the second rare sprite a chance of 23/24 x
    // 1/24.
    if (sprite == spr_265 && Chance24(random_real(24))) {
        sprite = spr_493;
        frame = 0;
    }
    if (sprite == spr_265 && Chance24(random_real(24))) {
        sprite = spr_495;
        frame = 0;
    }
    GMLVarHandle& direction = Var(corpse, kSlot_direction);
    direction = Var(self, kSlot_attack_angle);
    GMLVarHandle& speed = Var(corpse, kSlot_speed);
    // More pellets throw the corpse harder: three give 0.45 on top of a base between 1.5 and 2.5.
    speed = random_real(1) + 1.5 + pellets.ToReal() * 0.15;
    GMLVarHandle& angle = Var(corpse, kSlot_image_angle);
    angle = direction;

    const GMLVarHandle& bx = Var(bullet, kSlot_x);
    const GMLVarHandle& by = Var(bullet, kSlot_y);
    const GMLVarHandle awayFromShot(Var(bullet, kSlot_direction).ToReal() - 180);
    // Sprite 264 has its own rare form, which lies still, is turned half round and gets the extra
    // spray. Its small burst differs from the ordinary one in the last argument, 1 instead of 0.
    if (sprite == spr_264 && Chance24(random_real(24))) {
        sprite = spr_1372;
        frame = 0;
        speed = 0;
        angle -= 180;
        RareCorpseSpray(self, x, y);
        scr_spawn_gore_burst_small(self, bullet, GMLVarHandle(x), GMLVarHandle(y), awayFromShot, bx, by,
                                   GMLVarHandle(1));
    } else if (sprite == spr_264 || sprite == spr_266) {
        scr_spawn_gore_burst_small(self, bullet, GMLVarHandle(x), GMLVarHandle(y), awayFromShot, bx, by,
                                   GMLVarHandle(0));
    }
    // Read after the rare corpses have reset the frame, since it selects the column of the burst
    // table.
    const int32_t cell = frame.ToInt();
    for (const BurstRow& row : kBurstRows) {
        // The range test protects the index into the four cells.
        if (sprite != *row.sprite || cell < 0 || cell > 3)
            continue;
        const BurstCell& burst = row.frames[cell];
        const double d = direction.ToReal(), s = Var(corpse, kSlot_image_yscale).ToReal();
        const double sprayAngle = d + burst.turn * s;
        GMLVarHandle sprayX(0), sprayY(0), sprayAim(0);
        // Without a second spray the point and the aim stay 0, and the flag passed to the burst is
        // 0 too.
        if (burst.spray) {
            sprayX = x + lengthdir_x(burst.dist, sprayAngle);
            sprayY = y + lengthdir_y(burst.dist, sprayAngle);
            sprayAim = d + burst.aim * s;
        }
        scr_spawn_gore_burst(self, bullet, GMLVarHandle(x), GMLVarHandle(y), awayFromShot,
                             GMLVarHandle(burst.spray ? 1 : 0), sprayX, sprayY, sprayAim, GMLVarHandle(burst.behind),
                             GMLVarHandle(burst.unread));
    }
}

} // namespace

void obj_enemy_parent_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    scr_enemy_init_ai(self, other);
    GMLVarHandle& imageSpeed = Var(self, kSlot_image_speed);
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    GMLVarHandle& direction = Var(self, kSlot_direction);
    GMLVarHandle& speed = Var(self, kSlot_speed);
    GMLVarHandle& wander = Var(self, kSlot_wander_direction);
    imageSpeed = 0;
    // A wide random start puts enemies with the same sprite out of step with each other; the frame
    // wraps round the sprite's length.
    frame = random_real(1000);
    wander = random_real(360);
    direction = wander;
    // Rounding a draw between 0 and 1 gives 0 or 1 with even odds, so about half of the enemies
    // start out standing.
    speed = round(random_real(1));
    // In this room the enemy stands still and faces the player. wander_direction keeps its random
    // value, as direction alone is replaced.
    if (room == rm_131) {
        frame = 0;
        speed = 0;
        // The first player instance; with none, the room's top-left corner.
        direction = point_direction(Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(),
                                    FirstOf(obj_player_parent, kSlot_x).ToReal(),
                                    FirstOf(obj_player_parent, kSlot_y).ToReal());
    }
    imageSpeed = speed * 0.1;
    Var(self, kSlot_alarm).Index(0) = random_real(60) + 60;
    // The spare hit, 0 or 1. A plain bullet takes 1 off and death is certain below 0, so an enemy
    // that starts at 1 can outlive a first single pellet.
    Var(self, kSlot_hit_timer) = round(random_real(1));
    Var(self, kSlot_alert_timer) = floor(random_real(30));
    Var(self, kSlot_ammo) = 24;
    Var(self, kSlot_ai_state) = 0;
    Var(self, kSlot_delay_timer) = 13;
    Var(self, kSlot_attack_cooldown) = 0;
    Var(self, kSlot_has_target) = 0;
    Var(self, kSlot_enemy_amount_70) = 0;
    // These two are set just when absent, so values the instance already has survive.
    if (!variable_local_exists(self, other, kSlot_flags))
        Var(self, kSlot_flags) = 0;
    if (!variable_local_exists(self, other, kSlot_enemy_flag_106))
        Var(self, kSlot_enemy_flag_106) = 0;
}

void obj_enemy_parent_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& x = Var(self, kSlot_x);
    GMLVarHandle& y = Var(self, kSlot_y);
    GMLVarHandle& hspeed = Var(self, kSlot_hspeed);
    GMLVarHandle& vspeed = Var(self, kSlot_vspeed);
    // abs() forces the direction back into the room whatever the sign was, so an enemy still
    // outside on the next step is not turned out again.
    if (x < 0)
        hspeed = abs(hspeed.ToReal());
    if (x > room_width)
        hspeed = -abs(hspeed.ToReal());
    if (y < 0)
        vspeed = abs(vspeed.ToReal());
    if (y > room_height)
        vspeed = -abs(vspeed.ToReal());

    const GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    if (sprite == spr_34)
        Var(self, kSlot_active) = 0;
    else
        Global(kGlobal_combo_multiplier) += sign(Var(self, kSlot_ai_state).ToReal());

    // The weapon search and the place_free tests below run with the group solid; it is switched
    // off again before the AI.
    solid_group_enable(GMLVarHandle());
    if (sprite == spr_34)
        scr_enemy_seek_weapon(self, other);
    // Kept as the game has it: hspeed and vspeed are read as they stand, also when a direction write (the weapon
    // search's) has left them stale.
    const double h = hspeed.ToReal(), v = vspeed.ToReal();
    // A blocked diagonal leads to a test of each axis alone, and just the blocked axis is
    // reversed. At speed 1 and heading 0 the point tested lies 3 px to the right.
    if (!place_free(self, other, x.ToReal() + kLookAhead * h, y.ToReal() + kLookAhead * v)) {
        if (!place_free(self, other, x.ToReal() + kLookAhead * h, y.ToReal()))
            hspeed = -hspeed.ToReal();
        if (!place_free(self, other, x.ToReal(), y.ToReal() + kLookAhead * v))
            vspeed = -vspeed.ToReal();
    }
    GMLVarHandle& imageSpeed = Var(self, kSlot_image_speed);
    if (Var(self, kSlot_path_index) > 0) {
        imageSpeed = 0.2;
        if (Var(self, kSlot_path_position) == 1)
            path_end(self);
    } else {
        imageSpeed = Var(self, kSlot_speed) * 0.1;
    }
    solid_group_disable(GMLVarHandle());

    // With no player the AI is skipped and the state falls to 0, so the enemy adds nothing to the
    // multiplier on the next step.
    if (!instance_exists(obj_player_parent))
        Var(self, kSlot_ai_state) = 0;
    else
        scr_enemy_ai_parent(self, other);
}

void obj_enemy_parent_collision_obj_player_bullet(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // Has to come before the count, which subtracts from the hit_timer this may set to 0.
    EnemyLoseSpareHit(self);
    // The alert draws its sight lines to this instance and the count tests bullets against it, so
    // it must be set before both.
    Global(kGlobal_attacker) = Var(self, kSlot_id);

    GlassAlertSteps glass;
    glass.variant = GlassAlertVariant::SpriteAware;
    // Called after the caption. A child of obj_enemy_166 is replaced here and the handler ends, so
    // this call counts no pellets and makes no corpse.
    glass.afterCaption = [self] { return EnemyReplaceByAlertedEnemy(self, true); };
    if (EnemyGlassShotAlert(self, other, glass) == GlassAlertResult::Ended)
        return;

    EnemyCountPelletsLoweringHitTimer(self, other);
    // The blood below and the corpse both take their direction from this.
    Var(self, kSlot_attack_angle) = Var(other, kSlot_direction);
    EnemyLongShotCheck(other);
    Var(self, kSlot_saved_solid) = 0;
    EnemyHitBloodBursts(self);

    // A survivor has already bled, lost hit_timer and used up the bullets that do not pierce; it
    // just earns no points.
    if (!EnemyDiesOfShot(self))
        return;

    const GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    GMLVarHandle& busy = Var(self, kSlot_busy);
    // Stored before scr_enemy_choose_gun is called. It later halves the kill share and decides
    // whether a weapon is dropped.
    busy = sprite == spr_34 || sprite == spr_1408 ? 1 : 0;
    scr_enemy_choose_gun(self, other);
    Global(kGlobal_setpiece_flag_616) = 0;
    GMLVarHandle& speedFactor = Var(self, kSlot_speed_factor);
    speedFactor = busy == 1 ? GMLVarHandle(0.5) : GMLVarHandle(1);
    // At multiplier 1 this is 100 + 80 = 180 points, or 100 + 40 = 140 when busy is 1.
    EnemyKillAward(self, kKillBonus, kKillShare * speedFactor.ToReal());
    LeaveCorpse(self, other);
    if (busy == 0)
        EnemyDropWeapon(self, other);
    // Last, since the award, the corpse and the weapon all read this instance's variables.
    instance_destroy(self);
}

std::span<const EnemyGunRounds> EnemyRoomStartGuns() { return kRoomStartGuns; }

void EnemyLoseSpareHit(GMLObjectInstance* self)
{
    GMLVarHandle& hitTimer = Var(self, kSlot_hit_timer);
    // At 0 the coming count takes hit_timer to -1 or lower, which EnemyDiesOfShot treats as
    // certain death.
    if (Global(kGlobal_mask_number) == 15)
        hitTimer = 0;
    if (ParentIs166(self))
        hitTimer = 0;
}

bool EnemyReplaceByAlertedEnemy(GMLObjectInstance* self, bool keepMarks)
{
    if (!ParentIs166(self))
        return false;
    // Destroyed first, yet its position and marks are read below, so the code relies on the
    // instance's variables staying readable after this call.
    instance_destroy(self);
    GMLVarHandle& replacement = Var(self, kSlot_new_instance);
    instance_create(replacement, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(),
                    obj_enemy_parent.ToObject());
    if (GMLObjectInstance* enemy = replacement.ToInstance()) {
        // Written after instance_create because the new enemy's create event sets ai_state to 0;
        // the two marks are copied afterwards for the same reason.
        Var(enemy, kSlot_ai_state) = 2;
        if (keepMarks) {
            Var(enemy, kSlot_flags) = Var(self, kSlot_flags);
            Var(enemy, kSlot_enemy_flag_106) = Var(self, kSlot_enemy_flag_106);
        }
    }
    return true;
}

void EnemyCountPelletsLoweringHitTimer(GMLObjectInstance* self, GMLObjectInstance* bullet)
{
    PelletCountSteps count;
    // Lowered once for the whole hit, not per pellet: by 1, or by 2 when enemy_flag_184 is 1. From
    // 1 a plain bullet leads to 0, a piercing one to -1.
    count.afterReset = [self, bullet] {
        Var(self, kSlot_hit_timer) -= 1 + Var(bullet, kSlot_enemy_flag_184).ToReal();
    };
    EnemyPelletCount(self, count);
}

bool EnemyDiesOfShot(GMLObjectInstance* self)
{
    // Two or more pellets kill outright. A single one kills at even odds, or for certain once
    // hit_timer is below 0, so the count must have run first.
    return Var(self, kSlot_enemy_value_68) > 1 || round(random_real(1)) != 0 || Var(self, kSlot_hit_timer) < 0;
}

void EnemyDropWeapon(GMLObjectInstance* self, GMLObjectInstance* bullet)
{
    GMLVarHandle& created = Var(self, kSlot_new_instance);
    instance_create(created, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), obj_thrown_weapon.ToObject());
    GMLObjectInstance* weapon = created.ToInstance();
    if (!weapon)
        return;
    Var(weapon, kSlot_image_index) = scr_weapon_from_sprite(self, bullet, Var(self, kSlot_sprite_index));
    // Thrown to one side of the shot: a bullet at 90 sends the weapon off between 20 and 60.
    Var(weapon, kSlot_direction) = Var(bullet, kSlot_direction).ToReal() - 70 + random_real(40);
    Var(weapon, kSlot_speed) = random_real(2) + 2;
    // The rounds left go with the weapon, so whoever takes ammo from it finds what the enemy had.
    Var(weapon, kSlot_ammo) = Var(self, kSlot_ammo);
}

void EnemyUnstickFromSolid(GMLObjectInstance* self, GMLObjectInstance* other, double reach)
{
    GMLVarHandle& angle = Var(self, kSlot_enemy_angle_136);
    GMLVarHandle& probes = Var(self, kSlot_loop_index);
    angle = Var(self, kSlot_direction);
    probes = 1;
    for (;;) {
        // From reach 4 the first probe is 4.05 px out along the heading and the second 4.1 px at
        // 18 degrees more. Twenty probes make a full turn, by which the radius has grown 1 px.
        const double distance = reach + probes.ToReal() / kProbeGrowth;
        const bool free = place_free(self, other, Var(self, kSlot_x).ToReal() + lengthdir_x(distance, angle.ToReal()),
                                     Var(self, kSlot_y).ToReal() + lengthdir_y(distance, angle.ToReal()));
        if (free || probes >= kProbeLimit)
            break;
        angle = angle.ToReal() + kProbeTurn;
        probes = probes.ToReal() + 1;
    }
    // Moves along the angle that was found free, by no more than that probe's distance.
    if (probes < kProbeLimit)
        move_outside_solid(self, other, angle.ToReal(), reach + probes.ToReal() / kProbeGrowth);
}

bool EnemyWalkOrFollowPath(GMLObjectInstance* self, GMLObjectInstance* other, double pathAnimationBelow,
                           bool unstick)
{
    GMLVarHandle& imageSpeed = Var(self, kSlot_image_speed);
    if (Var(self, kSlot_path_index) > 0) {
        if (imageSpeed < pathAnimationBelow)
            imageSpeed = 0.2;
        // Outside state 0 a finished path is not ended here, and the path branch stays in use
        // while path_index is above 0.
        if (Var(self, kSlot_ai_state) == 0 && Var(self, kSlot_path_position) == 1)
            path_end(self);
        return true;
    }
    if (imageSpeed < 1)
        imageSpeed = Var(self, kSlot_speed) * 0.1;
    // The probes start when the enemy already overlaps a solid, so the caller must have the solid
    // group switched on if it is to count. The result tells the caller whether a path is being
    // followed.
    if (unstick && !place_free(self, other, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal()))
        EnemyUnstickFromSolid(self, other, kWalkerReach);
    return false;
}

void obj_enemy_parent_alarm0(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // Returns without setting the alarm again, so in this room the enemy gets no wandering
    // headings.
    if (room == rm_131)
        return;
    const GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    // A busy enemy is not given a new heading, but the alarm is set again at the short interval so
    // that wandering resumes soon after it is free.
    if (Var(self, kSlot_path_index) > 0 || scr_is_enemy_idle_sprite(self, other, sprite).ToBool()) {
        Var(self, kSlot_alarm).Index(0) = kBusyPoll;
        return;
    }
    // State 1 alone is held back here; an enemy in state 2 goes on to draw a new heading.
    if (Var(self, kSlot_ai_state) == 1) {
        Var(self, kSlot_alarm).Index(0) = kBusyPoll;
        return;
    }
    Var(self, kSlot_alarm).Index(0) = random_real(kWanderRange) + kWanderBase;
    GMLVarHandle& wander = Var(self, kSlot_wander_direction);
    wander = random_real(360);
    GMLVarHandle& speed = Var(self, kSlot_speed);
    speed = round(random_real(1));
    Var(self, kSlot_image_speed) = speed * 0.1;
    Var(self, kSlot_direction) = wander;
    // The animation speed is 0 as well, so a standing enemy rests on its first frame.
    if (speed == 0)
        Var(self, kSlot_image_index) = 0;
}

void obj_enemy_parent_room_start(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    if (ParentIs166(self))
        return;
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    // Redrawn at even odds before the ammo is looked up, so that the rounds fit the sprite finally
    // chosen: 24 for 43, 6 for 114, 2 for 94.
    if (sprite == spr_43)
        sprite = choose(spr_43, spr_114, spr_94);
    // Replaces the 24 rounds set at creation; a sprite without a row keeps the ammo it has.
    for (const EnemyGunRounds& gun : kRoomStartGuns) {
        if (sprite == *gun.sprite)
            Var(self, kSlot_ammo) = gun.rounds;
    }
}

void shared_enemy_idle_to_walk(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    // Sprites that are not idle ones are left alone, so calling this again on a walking enemy does
    // not stop its animation.
    if (!scr_is_enemy_idle_sprite(self, other, sprite).ToBool())
        return;
    sprite = scr_enemy_walk_sprite(self, other, sprite);
    Var(self, kSlot_image_speed) = 0;
}

} // namespace gml
