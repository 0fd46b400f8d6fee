/*
 * Lets shots wound an enemy instead of killing it, and has it bleed to death over its later steps.
 * EnemyWoundingShot adds pellets to the wounds, and EnemyBleed turns those wounds into blood loss
 * until the enemy either becomes a corpse at once or starts a fall, which EnemyBleedingFallEnds
 * closes. The rows hold what differs between the two enemies and are constant; progress is kept in
 * the instance's slots. EnemyBleedingCreate has to fill those slots before the other routines run.
 */
#include "game/objects/enemies/EnemyBleeding.h"

#include <cstdint>

#include "game/objects/enemies/EnemyHitProcedures.h"
#include "game/scripts/enemy/EnemyStartStates.h"
#include "game/scripts/interface/LockOnSounds.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/builtins/world/GMLPaths.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kBleedWaitBase = 4;
constexpr double kBleedPerWound = 0.25;
constexpr double kBleedMostWounds = 6;
constexpr double kBleedDropSpread = 8;
constexpr double kBleedFallSpeed = 0.15;
constexpr double kBleedSlideBack = 0.5;
constexpr double kBleedLockReleased = -1234;
// The kill award: bonus 500 + 20 a wound, kill share 150.
constexpr double kBleedBonus = 500;
constexpr double kBleedBonusPerWound = 20;
constexpr double kBleedKillShare = 150;

// Unless the corpse is torn, Enemy392 leaves frame 2 when moving and 3 after a fall, while
// Enemy162 leaves 2 or 3 at random in both cases.
const BleedingRow kBleeding392{"Enemy392", &spr_718, &spr_721, {2, false}, {3, false}, &spr_728, false};
const BleedingRow kBleeding162{"Enemy162", &spr_343, &spr_341, {2, true}, {2, true}, nullptr, true};
const BleedingRow* const kBleedingRows[] = {&kBleeding392, &kBleeding162};

// A torn corpse (more than 3 pellets in one hit) takes frame 0 or 1.
double BleedingCorpseFrameOf(GMLObjectInstance* self, const BleedingCorpseFrame& frame)
{
    // The torn flag overrides the row, whichever way the enemy died.
    if (Var(self, kSlot_enemy_flag_274) == 1)
        return floor(random_real(2));
    return frame.random ? floor(random_real(2)) + frame.base : frame.base;
}

// A corpse at self's position: heading, speed and sprite first, then its frame, then its angle.
void MakeBleedingCorpse(GMLObjectInstance* self, const BleedingRow& row, const GMLVarHandle& direction,
                const GMLVarHandle& speed, const BleedingCorpseFrame& frame)
{
    GMLVarHandle& created = Var(self, kSlot_new_instance);
    instance_create(created, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), obj_corpse.ToObject());
    GMLObjectInstance* corpse = created.ToInstance();
    if (!corpse)
        return;
    GMLVarHandle& heading = Var(corpse, kSlot_direction);
    heading = direction;
    Var(corpse, kSlot_speed) = speed;
    Var(corpse, kSlot_sprite_index) = *row.corpse;
    Var(corpse, kSlot_image_index) = BleedingCorpseFrameOf(self, frame);
    Var(corpse, kSlot_image_angle) = heading;
}

// Death in motion: the corpse carries on with the same heading and speed, so there is no fall to
// play.
void BleedOutMoving(GMLObjectInstance* self, const BleedingRow& row)
{
    const GMLVarHandle& speed = Var(self, kSlot_speed);
    MakeBleedingCorpse(self, row, Var(self, kSlot_direction), speed, row.moving);
    if (row.lostPart) {
        GMLVarHandle& created = Var(self, kSlot_new_instance);
        instance_create(created, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), obj_gore_399.ToObject());
        if (GMLObjectInstance* part = created.ToInstance()) {
            Var(part, kSlot_direction) = Var(self, kSlot_direction);
            Var(part, kSlot_sprite_index) = *row.lostPart;
            Var(part, kSlot_speed) = speed * 0.5;
        }
    }
    // Only now, as corpse and lost part both read self's position, heading and speed.
    instance_destroy(self);
}

// Self stays alive here as the falling body; its corpse is made later by EnemyBleedingFallEnds.
void BleedOutStanding(GMLObjectInstance* self, GMLObjectInstance* other, const BleedingRow& row)
{
    Var(self, kSlot_sprite_index) = *row.fall;
    Var(self, kSlot_image_index) = 1;
    Var(self, kSlot_image_speed) = kBleedFallSpeed;
    if (row.stopsOnFalling)
        Var(self, kSlot_speed) = 0;
    GMLVarHandle& lock = Global(kGlobal_lock_target);
    // Only a lock on this very enemy is released; one on another target stays.
    if (lock == Var(self, kSlot_id)) {
        lock = kBleedLockReleased;
        scr_play_lock_off_sound(self, other);
    }
}

} // namespace

const BleedingRow& Enemy392Bleeding() { return kBleeding392; }
const BleedingRow& Enemy162Bleeding() { return kBleeding162; }
std::span<const BleedingRow* const> BleedingRows() { return kBleedingRows; }

bool EnemyBleed(GMLObjectInstance* self, GMLObjectInstance* other, const BleedingRow& row)
{
    const GMLVarHandle& wounds = Var(self, kSlot_enemy_value_167);
    GMLVarHandle& wait = Var(self, kSlot_wait_timer);
    if (wait > 0) {
        wait -= 1;
        // Mended: the game left the window group solid after this wait.
        solid_group_disable(GMLVarHandle());
        return true;
    }
    // With 1 wound the wait is 3, so three steps pass and the fourth bleeds. From 4 wounds on it
    // is 0 or less, and each step bleeds.
    wait = kBleedWaitBase - wounds.ToReal();
    // With 2 wounds a tick costs 1.5, so the starting 120 last 80 ticks if no further shot lands.
    Var(self, kSlot_enemy_value_330) -= 1 + wounds.ToReal() * kBleedPerWound;
    // Rounding gives 2 for 1.5 to 2.5, a quarter of the range.
    if (round(random_real(4)) == 2) {
        // Separate statements fix the order of the random draws, y before x; as call arguments
        // their order would be left open.
        const double dropY = random_real(kBleedDropSpread * 2);
        const double dropX = random_real(kBleedDropSpread * 2);
        GMLVarHandle drop;
        instance_create(drop, Var(self, kSlot_x).ToReal() - kBleedDropSpread + dropX,
                        Var(self, kSlot_y).ToReal() - kBleedDropSpread + dropY, obj_gore_14.ToObject());
    }
    // Still alive: the window group stays solid on this way out, and the caller goes on with its
    // step.
    if (!(Var(self, kSlot_enemy_value_330) <= 0 || wounds > kBleedMostWounds))
        return false;
    if (Var(self, kSlot_speed) > 0)
        BleedOutMoving(self, row);
    else
        BleedOutStanding(self, other, row);
    // Given when the fall starts, not when it ends. The blood stays at or below 0, so a falling
    // body must not be put through another tick, or it would be awarded twice.
    EnemyKillAward(self, kBleedBonus + wounds.ToReal() * kBleedBonusPerWound, kBleedKillShare);
    solid_group_disable(GMLVarHandle());
    return true;
}

void EnemyWoundingShot(GMLObjectInstance* self, GMLObjectInstance* bullet)
{
    Global(kGlobal_attacker) = Var(self, kSlot_id);
    // The alert's result is not used: the wound is counted whatever it returns.
    EnemyGlassShotAlert(self, bullet, GlassAlertSteps{});
    GMLVarHandle& speed = Var(self, kSlot_speed);
    // Slows only above 0.2, so a moving enemy keeps a speed over 0 and EnemyBleed still treats its
    // death as one in motion.
    if (speed > 0.2)
        speed -= 0.2;
    PelletCountSteps count;
    count.beforeScaleBack = [self] {
        const GMLVarHandle& pellets = Var(self, kSlot_enemy_value_68);
        // 3 pellets add 3 wounds and no more; 4 also set the torn flag, which later, smaller hits
        // don't clear.
        if (pellets > 3)
            Var(self, kSlot_enemy_flag_274) = 1;
        Var(self, kSlot_enemy_value_167) += pellets;
    };
    EnemyPelletCount(self, count);
    Var(self, kSlot_attack_angle) = Var(bullet, kSlot_direction);
    EnemyLongShotCheck(bullet);
    Var(self, kSlot_saved_solid) = 0;
    EnemyHitBloodBursts(self);
}

void EnemyBleedingFallEnds(GMLObjectInstance* self, const BleedingRow& row)
{
    // Turns the heading round: 90 becomes -90, the same as 270. The corpse's angle follows it too.
    const GMLVarHandle back(Var(self, kSlot_direction).ToReal() - 180);
    MakeBleedingCorpse(self, row, back, GMLVarHandle(kBleedSlideBack), row.fallen);
    instance_destroy(self);
}

void EnemyBleedingCreate(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // Runs first, so the values below win wherever both set the same slot.
    scr_enemy_init_ai_walking(self, other);
    GMLVarHandle& imageSpeed = Var(self, kSlot_image_speed);
    imageSpeed = 0;
    // A random start frame keeps several of these enemies from walking in step.
    Var(self, kSlot_image_index) = random_real(1000);
    Var(self, kSlot_speed) = 1;
    imageSpeed = 0.1;
    Var(self, kSlot_hit_timer) = round(random_real(1));
    path_add(Var(self, kSlot_path));
    Var(self, kSlot_alert_timer) = floor(random_real(30));
    Var(self, kSlot_ammo) = 24;
    Var(self, kSlot_ai_state) = 0;
    Var(self, kSlot_delay_timer) = 13;
    Var(self, kSlot_attack_cooldown) = 0;
    Var(self, kSlot_target_x) = Var(self, kSlot_x);
    Var(self, kSlot_target_y) = Var(self, kSlot_y);
    Var(self, kSlot_has_target) = 0;
    Var(self, kSlot_enemy_value_167) = 0;
    Var(self, kSlot_enemy_value_330) = 120;
    // With no wait pending, the first call of EnemyBleed ticks at once.
    Var(self, kSlot_wait_timer) = 0;
    Var(self, kSlot_enemy_flag_274) = 0;
}

} // namespace gml
