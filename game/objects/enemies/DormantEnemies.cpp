/*
 * Runs enemies that stay passive until a player comes into sight or, for some, their mode becomes
 * 1, and then replaces them with an awake enemy. One table row per object holds what differs, and
 * the create and step events pass it to shared routines. Shapes A and B wake straight from the
 * step, while Shape C first switches to sprite 299 and leaves the waking to the animation end
 * event. The ammo and, where one is chosen, the enemy type are set at creation and wait on self
 * until the waking uses them.
 */
#include "game/objects/enemies/DormantEnemies.h"

#include "game/objects/player/PlayerFamily.h"
#include "game/scripts/game_flow/LineTests.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/builtins/world/GMLPaths.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kDormantSightRange = 220;
constexpr double kDormantSightStep = 3;
constexpr double kDormantStepOnWaking = 16;
constexpr int32_t kDormantAwakeState = 1;
constexpr int32_t kDormantAwakeAlert = 15;
constexpr int32_t kDormantRounds = 24;
constexpr double kDormantGettingUpSpeed = 0.5;
constexpr double kDormantIdleSpeed = 0.2;
// Upper bound of the first random wait and the fixed length of the later ones, so enemies created
// together start their cycles at different times and keep that spacing.
constexpr int32_t kDormantCycleInterval = 250;
constexpr double kDormantGlowRadius = 48;
constexpr double kDormantGlowJitter = 6;
constexpr int32_t kDormantGlowValue = 30;
constexpr double kDormantShadowAlpha = 0.5;

using Shape = DormantShape;
using Fifth = DormantFifth;
using Last = DormantLast;

const DormantRow kDormantRows[] = {
    {165, 0.15, true, Fifth::None, false, false, true, false, {&rm_14, &rm_61}, nullptr, false, Last::NearestDecor91,
     Shape::A, 20, nullptr, nullptr, false},
    {167, 0, false, Fifth::IdleAlarm, true, true, true, false, {&rm_14, nullptr}, nullptr, false, Last::None, Shape::A,
     15, nullptr, nullptr, false},
    {168, 0, false, Fifth::RandomFrame3, false, false, true, true, {&rm_14, &rm_144}, &rm_118, true, Last::None,
     Shape::C, 30, &spr_283, nullptr, false},
    {451, 0, false, Fifth::None, true, false, false, false, {nullptr, nullptr}, nullptr, true, Last::None, Shape::B, 15,
     nullptr, &spr_43, false},
    {525, 0, false, Fifth::RandomFrame3, false, false, true, true, {&rm_14, &rm_65}, &rm_118, true, Last::CycleAlarm1,
     Shape::C, 30, &spr_874, nullptr, false},
    {526, 0, false, Fifth::None, true, false, false, false, {nullptr, nullptr}, nullptr, true, Last::CycleAlarm0,
     Shape::B, 15, nullptr, nullptr, false},
    {765, 0.15, false, Fifth::None, true, false, false, false, {nullptr, nullptr}, nullptr, true, Last::None, Shape::B,
     15, nullptr, nullptr, true},
};
// The rows are picked by position, so inserting or moving one above means changing these indices
// too, or an object runs with another's settings.
const DormantRow& k165 = kDormantRows[0];
const DormantRow& k167 = kDormantRows[1];
const DormantRow& k168 = kDormantRows[2];
const DormantRow& k451 = kDormantRows[3];
const DormantRow& k525 = kDormantRows[4];
const DormantRow& k526 = kDormantRows[5];
const DormantRow& k765 = kDormantRows[6];

bool InEitherRoom(const GMLVarHandle* a, const GMLVarHandle* b) { return (a && room == *a) || (b && room == *b); }

void ChooseDormantType(GMLObjectInstance* self, const DormantRow& row)
{
    GMLVarHandle& type = Var(self, kSlot_enemy_type);
    const bool room40 = InEitherRoom(row.rooms40[0], row.rooms40[1]);
    if (row.chooseFirst) {
        // Here the random pick is always drawn and a listed room then overrides it, with room6
        // having the last word. The other branch draws only outside the listed rooms and does not
        // read room6, so merging the two would change how many random numbers are used.
        type = choose(obj_enemy_parent, obj_enemy_40);
        if (room40)
            type = obj_enemy_40;
        if (InEitherRoom(row.room6, nullptr))
            type = obj_enemy_parent;
    } else {
        type = room40 ? obj_enemy_40 : choose(obj_enemy_parent, obj_enemy_40);
    }
    // Needs the ammo already set: run before DormantCreate gives out the 24 rounds, this 0 would
    // be overwritten.
    if (type == obj_enemy_40)
        Var(self, kSlot_ammo) = 0;
}

void MakeEmptyPath(GMLObjectInstance* self) { path_add(Var(self, kSlot_path)); }

void DormantCreate(GMLObjectInstance* self, const DormantRow& row)
{
    Var(self, kSlot_image_speed) = row.imageSpeed;
    Var(self, kSlot_image_index) = row.randomFrame ? GMLVarHandle(random_real(1000)) : GMLVarHandle(0);
    // A whole number from 0 to 9, which spreads the first sight tests of enemies created together
    // over ten steps.
    Var(self, kSlot_delay_timer) = floor(random_real(10));
    Var(self, kSlot_ai_state) = 0;
    if (row.fifth == Fifth::IdleAlarm)
        Var(self, kSlot_alarm).Index(0) = random_real(100) + 10;
    if (row.fifth == Fifth::RandomFrame3)
        Var(self, kSlot_image_index) = floor(random_real(3));
    if (row.heading)
        Var(self, kSlot_direction) = random_real(360);
    Var(self, kSlot_ammo) = kDormantRounds;
    if (!row.pathLast)
        MakeEmptyPath(self);
    if (row.typed)
        ChooseDormantType(self, row);
    if (row.pathLast)
        MakeEmptyPath(self);
    if (row.clearMode)
        Var(self, kSlot_mode) = 0;
    switch (row.last) {
    case Last::NearestDecor91: {
        // With no decor in the room the nearest is int 0, which must reach no instance.
        GMLVarHandle decor;
        instance_nearest(decor, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), obj_decor_91.ToObject());
        if (GMLObjectInstance* nearest = decor.ToInstance())
            Var(nearest, kSlot_image_index) = 0;
        break;
    }
    case Last::CycleAlarm1:
        // This kind needs alarm 1 because alarm 0 of object 525 starts the getting up.
        Var(self, kSlot_alarm).Index(1) = random_real(kDormantCycleInterval);
        break;
    case Last::CycleAlarm0:
        Var(self, kSlot_alarm).Index(0) = random_real(kDormantCycleInterval);
        break;
    case Last::None:
        break;
    }
}

// The sight test of the awake enemies: the first player closer than 220 px, with no wall, door or glass 39 on
// the line in 3 px steps.
bool DormantSeesPlayer(GMLObjectInstance* self, GMLObjectInstance* other)
{
    const GMLVarHandle& x = Var(self, kSlot_x);
    const GMLVarHandle& y = Var(self, kSlot_y);
    // Reads the first player's position, so a player must exist; DormantStep returns early when
    // none does.
    const GMLVarHandle playerX = FirstOf(obj_player_parent, kSlot_x);
    const GMLVarHandle playerY = FirstOf(obj_player_parent, kSlot_y);
    // The cheap distance test spares the line walk. A player 100 px across and 190 px down is
    // about 215 px away and goes on to the line test; exactly 220 already fails.
    if (!(point_distance(x.ToReal(), y.ToReal(), playerX.ToReal(), playerY.ToReal()) < kDormantSightRange))
        return false;
    return !scr_line_blocked_by_three(self, other, x, y, playerX, playerY, GMLVarHandle(kDormantSightStep), obj_wall,
                                      obj_door_parent, obj_glass_39)
                .ToBool();
}

// W(type): the awake enemy in self's place, given the alert, the rounds, the marks and the lock-on; self goes.
void WakeDormant(GMLObjectInstance* self, const GMLVarHandle& type, const DormantRow& row)
{
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    GMLVarHandle& created = Var(self, kSlot_new_instance);
    instance_create(created, x, y, type.ToObject());
    if (GMLObjectInstance* enemy = created.ToInstance()) {
        if (row.awakeSprite)
            Var(enemy, kSlot_sprite_index) = *row.awakeSprite;
        Var(enemy, kSlot_ai_state) = kDormantAwakeState;
        Var(enemy, kSlot_alert_timer) = kDormantAwakeAlert;
        // Hands on what creation set, unless it has changed since: 24, or 0 when obj_enemy_40 was
        // chosen there.
        Var(enemy, kSlot_ammo) = Var(self, kSlot_ammo);
        Var(enemy, kSlot_flags) = Var(self, kSlot_flags);
        Var(enemy, kSlot_enemy_flag_106) = Var(self, kSlot_enemy_flag_106);
    }
    GMLVarHandle& lock = Global(kGlobal_lock_target);
    // Must come before the effect below reuses new_instance, or the lock-on would go to the effect
    // instead of the enemy.
    if (lock == Var(self, kSlot_id))
        lock = created;
    if (row.shape == Shape::C) {
        solid_group_enable(GMLVarHandle());
        solid_group_disable(GMLVarHandle());
    }
    instance_destroy(self);
    if (row.leavesEffect) {
        instance_create(created, x, y, obj_effect_766.ToObject());
        if (GMLObjectInstance* effect = created.ToInstance()) {
            Var(effect, kSlot_direction) = random_real(360);
            Var(effect, kSlot_speed) = 2.5;
        }
    }
}

// The countdown to the next sight test; true when the test is due.
bool DormantSightTestDue(GMLObjectInstance* self)
{
    // A delay of n means n steps of counting and the test on step n + 1: an interval of 15 gives
    // one sight test every 16 steps.
    GMLVarHandle& delay = Var(self, kSlot_delay_timer);
    if (delay > 0) {
        delay -= 1;
        return false;
    }
    return true;
}

void StartGettingUp(GMLObjectInstance* self)
{
    Var(self, kSlot_image_index) = 1;
    Var(self, kSlot_image_speed) = kDormantGettingUpSpeed;
    Var(self, kSlot_sprite_index) = spr_299;
}

void DormantStep(GMLObjectInstance* self, GMLObjectInstance* other, const DormantRow& row)
{
    // Without a player nothing below runs, so the countdown stands still and mode 1 wakes nobody
    // until one exists.
    if (!instance_exists(obj_player_parent))
        return;
    const GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    switch (row.shape) {
    case Shape::A:
        if (!DormantSightTestDue(self))
            return;
        if (DormantSeesPlayer(self, other))
            WakeDormant(self, Var(self, kSlot_enemy_type), row);
        Var(self, kSlot_delay_timer) = row.interval;
        return;
    case Shape::B:
        if (DormantSightTestDue(self)) {
            const bool seen = DormantSeesPlayer(self, other);
            // Shape B always wakes as obj_enemy_parent, whatever enemy_type holds.
            if (seen)
                WakeDormant(self, obj_enemy_parent, row);
            Var(self, kSlot_delay_timer) = row.interval;
            // Woken once: mode 1 must not wake the destroyed self a second time.
            if (seen)
                return;
        }
        if (Var(self, kSlot_mode) == 1)
            WakeDormant(self, obj_enemy_parent, row);
        return;
    case Shape::C:
        // Already getting up; the animation end event does the waking, and another start would set
        // the animation back to frame 1.
        if (sprite == spr_299)
            return;
        if (DormantSightTestDue(self)) {
            // Both Shape::C rows set resting; the other rows leave it null, so a new row of this
            // shape must set it too.
            if (DormantSeesPlayer(self, other) && sprite == *row.resting)
                StartGettingUp(self);
            Var(self, kSlot_delay_timer) = row.interval;
        }
        // sprite refers to the slot itself, so after a start by sight it already reads 299 and
        // this cannot start the animation again in the same step.
        if (Var(self, kSlot_mode) == 1 && sprite == *row.resting)
            StartGettingUp(self);
        return;
    }
}

void StepAheadToWake(GMLObjectInstance* self)
{
    // Moves self 16 px along its direction; direction 90 takes 16 off y, as y grows downward. It
    // must run before WakeDormant, which creates the enemy where self stands.
    const double direction = Var(self, kSlot_direction).ToReal();
    Var(self, kSlot_x) += lengthdir_x(kDormantStepOnWaking, direction);
    Var(self, kSlot_y) += lengthdir_y(kDormantStepOnWaking, direction);
}

void DrawDormantSprite(GMLObjectInstance* self, const GMLVarHandle& sprite, double angle)
{
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    const double xscale = Var(self, kSlot_image_xscale).ToReal(), yscale = Var(self, kSlot_image_yscale).ToReal();
    const int32_t frame = Var(self, kSlot_image_index).ToInt();
    draw_sprite_ext(sprite.ToSprite(), frame, x + 1, y + 1, xscale, yscale, angle, c_black.ToColour(), kDormantShadowAlpha);
    draw_sprite_ext(sprite.ToSprite(), frame, x, y, xscale, yscale, angle, Var(self, kSlot_image_blend).ToColour(),
                    Var(self, kSlot_image_alpha).ToReal());
}

void DormantDraw(GMLObjectInstance* self, const GMLVarHandle* under)
{
    draw_set_blend_mode(1);
    const GMLColour centre = make_color_hsv(0, 0, kDormantGlowValue);
    // The radius is drawn anew at every draw, from 48 to 54 px, so the glow flickers.
    draw_circle_color(Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(),
                      kDormantGlowRadius + random_real(kDormantGlowJitter), &centre, c_black.ToColour());
    draw_set_blend_mode(0);
    // The draw event also writes state here: wander_direction follows direction on every draw and
    // gives the angle for both sprites.
    GMLVarHandle& angle = Var(self, kSlot_wander_direction);
    angle = Var(self, kSlot_direction);
    if (under)
        DrawDormantSprite(self, *under, angle.ToReal());
    DrawDormantSprite(self, Var(self, kSlot_sprite_index), angle.ToReal());
    draw_set_color(c_white.ToColour());
}

// A cycle of sprite 874 in the given alarm's rhythm.
void CycleRestingSprite(GMLObjectInstance* self, int32_t alarm)
{
    // With another sprite, such as 299, the alarm is not set again and the cycle stops.
    if (Var(self, kSlot_sprite_index) != spr_874)
        return;
    Var(self, kSlot_image_speed) = kDormantIdleSpeed;
    Var(self, kSlot_alarm).Index(alarm) = kDormantCycleInterval;
}

} // namespace

std::span<const DormantRow> DormantRows() { return kDormantRows; }

void obj_enemy_165_create(GMLObjectInstance* self, GMLObjectInstance*) { DormantCreate(self, k165); }
void obj_enemy_167_create(GMLObjectInstance* self, GMLObjectInstance*) { DormantCreate(self, k167); }
void obj_enemy_168_create(GMLObjectInstance* self, GMLObjectInstance*) { DormantCreate(self, k168); }
void obj_enemy_451_create(GMLObjectInstance* self, GMLObjectInstance*) { DormantCreate(self, k451); }
void obj_enemy_525_create(GMLObjectInstance* self, GMLObjectInstance*) { DormantCreate(self, k525); }
void obj_enemy_526_create(GMLObjectInstance* self, GMLObjectInstance*) { DormantCreate(self, k526); }
void obj_enemy_765_create(GMLObjectInstance* self, GMLObjectInstance*) { DormantCreate(self, k765); }

void obj_enemy_165_step(GMLObjectInstance* self, GMLObjectInstance* other) { DormantStep(self, other, k165); }
void obj_enemy_167_step(GMLObjectInstance* self, GMLObjectInstance* other) { DormantStep(self, other, k167); }
void obj_enemy_168_step(GMLObjectInstance* self, GMLObjectInstance* other) { DormantStep(self, other, k168); }
void obj_enemy_451_step(GMLObjectInstance* self, GMLObjectInstance* other) { DormantStep(self, other, k451); }
void obj_enemy_525_step(GMLObjectInstance* self, GMLObjectInstance* other) { DormantStep(self, other, k525); }
void obj_enemy_526_step(GMLObjectInstance* self, GMLObjectInstance* other) { DormantStep(self, other, k526); }
void obj_enemy_765_step(GMLObjectInstance* self, GMLObjectInstance* other) { DormantStep(self, other, k765); }

void obj_enemy_165_draw(GMLObjectInstance* self, GMLObjectInstance*) { DormantDraw(self, nullptr); }
void obj_enemy_525_draw(GMLObjectInstance* self, GMLObjectInstance*) { DormantDraw(self, &spr_875); }

void obj_enemy_165_animation_end(GMLObjectInstance* self, GMLObjectInstance*)
{
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    // The rounded draw is 2 for values from 1.5 to 2.5, one time in five. Sprite 345 plays once
    // and goes back to 305 at its own end; the else keeps both changes out of one event.
    if (sprite == spr_305 && round(random_real(5)) == 2)
        sprite = spr_345;
    else if (sprite == spr_345)
        sprite = spr_305;
}

void obj_enemy_167_animation_end(GMLObjectInstance* self, GMLObjectInstance*)
{
    const double direction = Var(self, kSlot_direction).ToReal();
    GMLVarHandle& created = Var(self, kSlot_new_instance);
    instance_create(created, Var(self, kSlot_x).ToReal() + lengthdir_x(7, direction),
                    Var(self, kSlot_y).ToReal() + lengthdir_y(7, direction), obj_effect_18.ToObject());
    if (GMLObjectInstance* effect = created.ToInstance()) {
        Var(effect, kSlot_image_speed) = 0.1;
        Var(effect, kSlot_image_angle) = direction - 4 + random_real(8);
        Var(effect, kSlot_image_alpha) = 0.7;
    }
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_alarm).Index(0) = 100 + random_real(200);
}

void obj_enemy_168_animation_end(GMLObjectInstance* self, GMLObjectInstance*)
{
    // No sprite test is made here: row 168 rests at image_speed 0, so the animation first reaches
    // an end after StartGettingUp has set it going.
    StepAheadToWake(self);
    WakeDormant(self, Var(self, kSlot_enemy_type), k168);
}

void obj_enemy_525_animation_end(GMLObjectInstance* self, GMLObjectInstance*)
{
    // Object 525 also animates while resting, so an end may just close one idle run; that run
    // stops here until alarm 1 starts it again.
    Var(self, kSlot_image_speed) = 0;
    if (Var(self, kSlot_sprite_index) != spr_299)
        return;
    StepAheadToWake(self);
    // In rm_65 the type is forced here, whatever creation chose.
    if (room == rm_65)
        WakeDormant(self, obj_enemy_40, k525);
    else
        WakeDormant(self, Var(self, kSlot_enemy_type), k525);
}

void obj_enemy_525_alarm0(GMLObjectInstance* self, GMLObjectInstance*)
{
    // Starts the same waking without sight or mode, from frame 0 at 0.2 and not from frame 1 at
    // 0.5. DormantStep then stays out until the animation ends.
    Var(self, kSlot_sprite_index) = spr_299;
    Var(self, kSlot_image_index) = 0;
    Var(self, kSlot_image_speed) = kDormantIdleSpeed;
}

// The index must match the alarm event it is called from, or the next run would not come back
// here.
void obj_enemy_525_alarm1(GMLObjectInstance* self, GMLObjectInstance*) { CycleRestingSprite(self, 1); }
void obj_enemy_526_alarm0(GMLObjectInstance* self, GMLObjectInstance*) { CycleRestingSprite(self, 0); }

} // namespace gml
