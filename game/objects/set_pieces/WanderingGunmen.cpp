/*
 * Runs two kinds of gunman and the items they drop. The sprite index is the state: GunmanStep
 * bounces the gunman off obstacles, then calls GunmanShoot when the sprite is 810 and GunmanLook
 * otherwise. GunmanLook counts down to a sight test and on success calls GunmanDropItem, which
 * makes the switch and throws the item. The two enemies share these helpers and differ through a
 * GunmanVariant, their create and their alarm. The items slide until their alarm lands them, and
 * their step then advances the frames by hand.
 */
#include "game/objects/set_pieces/WanderingGunmen.h"

#include "game/objects/player/PlayerFamily.h"
#include "game/scripts/game_flow/LineTests.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/builtins/world/GMLLineOfSight.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kGunmanWalkAnimation = 0.15;
constexpr double kGunmanDecisionBase = 100;
constexpr double kGunmanDecisionRange = 300;
constexpr int32_t kGunmanStartRounds = 30;
constexpr int32_t kGunmanFirstSightTest = 10;
constexpr int32_t kGunmanSightReload = 30;
constexpr int32_t kGunmanFirstShotDelay = 12;
constexpr int32_t kGunmanShotDelay = 2;
constexpr double kGunmanSightStep = 4;
constexpr double kGunmanTurnStep = 10;
constexpr double kGunmanMuzzle = 24;
constexpr double kGunmanShotSpread = 10;
constexpr double kGunmanShotSpeed = 12;
constexpr double kGunmanBounceAhead = 4;
// The item leaves from the gunman's right hand.
constexpr double kGunmanDropReach = 7;
constexpr double kGunmanDropTurn = 65;
constexpr double kGunmanDropSpeed = 2;
constexpr double kGunmanDropFriction = 0.1;
constexpr int32_t kItemLandingSteps = 15;
constexpr double kGunmanItemAnimation = 0.25;
constexpr double kGunmanItemSpin = 10;
constexpr double kGunmanShadowAlpha = 0.5;

struct GunmanVariant {
    // How far ahead the vertical bounce looks, in steps.
    double verticalAhead;
    // The shot asks the level controllers for its sound (465) or plays it itself (671).
    bool controllerPlaysShot;
};
constexpr GunmanVariant kGunman465{kGunmanBounceAhead, true};
constexpr GunmanVariant kGunman671{1, false};

struct GunmanDroppedItem {
    const GMLVarHandle* walkSprite;
    const GMLVarHandle* item;
};
// Addresses are stored, so the handles are read when a row is used, not when this table is set up.
const GunmanDroppedItem kGunmanDroppedItems[] = {{&spr_808, &obj_enemy_part_466}, {&spr_809, &obj_enemy_part_467}};

// Two results of the sight test count as seen, 0 and 2; with any other the gunman neither switches
// nor fires.
bool GunmanSees(const GMLVarHandle& sight) { return sight == 0 || sight == 2; }

// Reads the speed to set the walking animation, so a create that picks a speed must do it before
// this call: speed 1 gives 0.15 frames a step, speed 0 a still picture.
void GunmanStart(GMLObjectInstance* self)
{
    Var(self, kSlot_image_speed) = Var(self, kSlot_speed) * kGunmanWalkAnimation;
    Var(self, kSlot_ammo) = kGunmanStartRounds;
    Var(self, kSlot_alert_timer) = kGunmanFirstSightTest;
    Var(self, kSlot_delay_timer) = kGunmanFirstShotDelay;
    Var(self, kSlot_hit_timer) = 0;
}

// Walls, doors (whatever their own solid) and the window group turn a strolling gunman back before it touches them.
// The windows and 457/458 are left non-solid afterwards, as the game leaves them.
void GunmanBounce(GMLObjectInstance* self, GMLObjectInstance* other, const GunmanVariant& variant)
{
    solid_group_enable(GMLVarHandle());
    // Each door's solid flag is saved here and put back at the end, so nothing between the two
    // loops may return early, or the doors would stay solid.
    With(obj_door_parent, [](GMLObjectInstance* door) {
        Var(door, kSlot_saved_solid) = Var(door, kSlot_solid);
        Var(door, kSlot_solid) = 1;
    });
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    GMLVarHandle& hspeed = Var(self, kSlot_hspeed);
    GMLVarHandle& vspeed = Var(self, kSlot_vspeed);
    // Each axis is tested alone from the present position, so a wall ahead turns one component and
    // leaves the other, and a corner can turn both. At hspeed 1 the probe is 4 px to the right.
    if (!place_free(self, other, x + kGunmanBounceAhead * hspeed.ToReal(), y))
        hspeed = -hspeed.ToReal();
    if (!place_free(self, other, x, y + variant.verticalAhead * vspeed.ToReal()))
        vspeed = -vspeed.ToReal();
    With(obj_door_parent, [](GMLObjectInstance* door) { Var(door, kSlot_solid) = Var(door, kSlot_saved_solid); });
    solid_group_disable(GMLVarHandle());
}

// One step of the shooting state. The countdown runs only on steps that see the player: from 12 it
// takes 12 such steps and the 13th fires, then the reload of 2 makes it every third, so the 30th
// round leaves on the 100th.
void GunmanShoot(GMLObjectInstance* self, GMLObjectInstance* other, const GunmanVariant& variant, const GMLVarHandle& px,
           const GMLVarHandle& py)
{
    Var(self, kSlot_speed) = 0;
    Var(self, kSlot_image_speed) = 0;
    GMLVarHandle& sight = Var(self, kSlot_in_sight);
    check_line_of_sight(sight, self, other, px, py, GMLVarHandle(kGunmanSightStep));
    if (!GunmanSees(sight))
        return;
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    GMLVarHandle& direction = Var(self, kSlot_direction);
    // The turn goes on during the countdown. The shot follows this heading rather than the bearing
    // to the player, so it can leave while the gunman is still turning.
    direction = scr_turn_toward_angle(self, other, direction, GMLVarHandle(point_direction(x, y, px.ToReal(), py.ToReal())),
                                      GMLVarHandle(kGunmanTurnStep));
    GMLVarHandle& delay = Var(self, kSlot_delay_timer);
    if (delay > 0) {
        delay -= 1;
        return;
    }
    GMLVarHandle& ammo = Var(self, kSlot_ammo);
    if (!(ammo > 0))
        return;
    ammo -= 1;
    const double aim = direction.ToReal();
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    instance_create(made, x + lengthdir_x(kGunmanMuzzle, aim), y + lengthdir_y(kGunmanMuzzle, aim), obj_enemy_bullet.ToObject());
    if (GMLObjectInstance* bullet = made.ToInstance()) {
        GMLVarHandle& heading = Var(bullet, kSlot_direction);
        // The spread is centred on the aim: at 90 the bullet heads somewhere from 85 to 95, and
        // its picture is turned to match.
        heading = aim - kGunmanShotSpread / 2 + random_real(kGunmanShotSpread);
        Var(bullet, kSlot_speed) = kGunmanShotSpeed;
        Var(bullet, kSlot_image_angle) = heading;
    }
    delay = kGunmanShotDelay;
    if (variant.controllerPlaysShot)
        With(obj_level_controller, [](GMLObjectInstance* controller) { Var(controller, kSlot_menu_flag_437) = 1; });
    else
        sound_play(snd_25.ToSound());
}

// The switch to shooting: the item falls from the hand it was held in.
void GunmanDropItem(GMLObjectInstance* self, const GMLVarHandle& item)
{
    // This sprite is the switch itself: from the next step GunmanStep takes the shooting branch,
    // and a stroller's alarm stops deciding.
    Var(self, kSlot_sprite_index) = spr_810;
    // Angles grow counter-clockwise, so taking 65 off points to the right: a gunman heading 90
    // drops the item 7 px away along 25, and it slides on that way.
    const double heading = Var(self, kSlot_direction).ToReal() - kGunmanDropTurn;
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    instance_create(made, Var(self, kSlot_x).ToReal() + lengthdir_x(kGunmanDropReach, heading),
                    Var(self, kSlot_y).ToReal() + lengthdir_y(kGunmanDropReach, heading), item.ToObject());
    if (GMLObjectInstance* dropped = made.ToInstance()) {
        Var(dropped, kSlot_direction) = heading;
        Var(dropped, kSlot_speed) = kGunmanDropSpeed;
        Var(dropped, kSlot_friction) = kGunmanDropFriction;
        Var(dropped, kSlot_image_angle) = Var(self, kSlot_image_angle);
    }
    sound_play(snd_9.ToSound());
}

void GunmanLook(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& px, const GMLVarHandle& py)
{
    GMLVarHandle& alert = Var(self, kSlot_alert_timer);
    if (alert > 0) {
        alert -= 1;
        return;
    }
    alert = kGunmanSightReload;
    GMLVarHandle& sight = Var(self, kSlot_in_sight);
    check_line_of_sight(sight, self, other, px, py, GMLVarHandle(kGunmanSightStep));
    if (!GunmanSees(sight))
        return;
    // The drop changes the sprite to 810, which matches no later row, so at most one item falls. A
    // sprite outside the table drops nothing and leaves the gunman looking.
    for (const GunmanDroppedItem& drop : kGunmanDroppedItems) {
        if (Var(self, kSlot_sprite_index) == *drop.walkSprite)
            GunmanDropItem(self, *drop.item);
    }
}

void GunmanStep(GMLObjectInstance* self, GMLObjectInstance* other, const GunmanVariant& variant)
{
    // The bounce comes before the player check, so gunmen go on turning at walls when no player is
    // left.
    GunmanBounce(self, other, variant);
    if (!instance_exists(obj_player_parent))
        return;
    const GMLVarHandle px = FirstOf(obj_player_parent, kSlot_x);
    const GMLVarHandle py = FirstOf(obj_player_parent, kSlot_y);
    if (Var(self, kSlot_sprite_index) == spr_810)
        GunmanShoot(self, other, variant, px, py);
    else
        GunmanLook(self, other, px, py);
    // Mended: the game leaves the window group solid after the sight test of either state, against the state the
    // frame's other handlers expect.
    solid_group_disable(GMLVarHandle());
}

// The spin follows the speed: at speed 2 with a coin of 1 the item turns 20 degrees a step, with 0
// it does not turn. Frames wait for mode 1; at 0.25 a step, reaching frame 3 from 0 takes 12 steps
// and frame 7 takes 28.
void GunmanItemStep(GMLObjectInstance* self, double lastFrame)
{
    const GMLVarHandle& speed = Var(self, kSlot_speed);
    Var(self, kSlot_image_angle) += speed * Var(self, kSlot_enemy_array_126) * kGunmanItemSpin;
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    if (Var(self, kSlot_mode) == 1 && frame < lastFrame)
        frame += kGunmanItemAnimation;
    // Half the speed is the mix: 2 gives white, 1 the colour midway, 0 plain light grey, so a
    // landed item stays grey.
    Var(self, kSlot_image_blend) = GMLVarHandle(merge_color(*c_ltgray.ToColour(), *c_white.ToColour(), speed.ToReal() * 0.5));
}

void GunmanItemLand(GMLObjectInstance* self, const GMLVarHandle& sound)
{
    Var(self, kSlot_mode) = 1;
    sound_play(sound.ToSound());
    Var(self, kSlot_speed) = 0;
}

} // namespace

void obj_enemy_parent_465_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_direction) = random_real(360);
    Var(self, kSlot_speed) = choose(GMLVarHandle(1), GMLVarHandle(0));
    Var(self, kSlot_alarm).Index(0) = kGunmanDecisionBase + random_real(kGunmanDecisionRange);
    GunmanStart(self);
}

void obj_enemy_671_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { GunmanStart(self); }

void obj_enemy_parent_465_alarm0(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    const GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    // Leaving here sets no new alarm, so once the gunman has switched to shooting, the decisions
    // end for good.
    if (sprite != spr_808 && sprite != spr_809)
        return;
    GMLVarHandle& speed = Var(self, kSlot_speed);
    speed = choose(GMLVarHandle(1), GMLVarHandle(0));
    Var(self, kSlot_direction) = random_real(360);
    Var(self, kSlot_image_speed) = speed * kGunmanWalkAnimation;
    Var(self, kSlot_alarm).Index(0) = kGunmanDecisionBase + random_real(kGunmanDecisionRange);
}

void obj_enemy_671_alarm0(GMLObjectInstance* /*self*/, GMLObjectInstance* /*other*/) {}

void obj_enemy_parent_465_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GunmanStep(self, other, kGunman465);
}

void obj_enemy_671_step(GMLObjectInstance* self, GMLObjectInstance* other) { GunmanStep(self, other, kGunman671); }

void obj_enemy_parent_465_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    const double xscale = Var(self, kSlot_image_xscale).ToReal(), yscale = Var(self, kSlot_image_yscale).ToReal();
    const double angle = Var(self, kSlot_direction).ToReal();
    const GMLVarHandle& frame = Var(self, kSlot_image_index);
    // The doubling comes before the conversion to a whole frame, so the legs also change halfway
    // through a body frame; at 2 the legs show 4.
    const int32_t legsFrame = GMLVarHandle(2 * frame.ToReal()).ToInt();
    const int32_t bodyFrame = frame.ToInt();
    GMLSpriteRef* body = Var(self, kSlot_sprite_index).ToSprite();
    // Both shadows are drawn before legs and body, so the body's shadow does not darken the legs.
    // They keep alpha 0.5 whatever the gunman's own alpha is.
    draw_sprite_ext(spr_813.ToSprite(), legsFrame, x + 1, y + 1, xscale, yscale, angle, c_black.ToColour(),
                    kGunmanShadowAlpha);
    draw_sprite_ext(body, bodyFrame, x + 1, y + 1, xscale, yscale, angle, c_black.ToColour(), kGunmanShadowAlpha);
    const double alpha = Var(self, kSlot_image_alpha).ToReal();
    draw_sprite_ext(spr_813.ToSprite(), legsFrame, x, y, xscale, yscale, angle, Var(self, kSlot_image_blend).ToColour(),
                    alpha);
    draw_sprite_ext(body, bodyFrame, x, y, xscale, yscale, angle, Var(self, kSlot_image_blend).ToColour(), alpha);
}

void obj_enemy_part_466_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_alarm).Index(0) = kItemLandingSteps;
    Var(self, kSlot_enemy_array_126) = round(random_real(1));
    Var(self, kSlot_mode) = 0;
}

void obj_enemy_part_466_alarm0(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GunmanItemLand(self, choose(snd_22, snd_23));
}

void obj_enemy_part_467_alarm0(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { GunmanItemLand(self, snd_15); }

void obj_enemy_part_466_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { GunmanItemStep(self, 3); }

void obj_enemy_part_467_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { GunmanItemStep(self, 7); }

} // namespace gml
