/*
 * Moves a crawling enemy along the floor and lets the player finish it. It first slides until its
 * speed is used up, then creeps forward in pushes timed by its animation frames and turns away
 * from obstacles. After moving, each crawling step checks whether the first player is close enough
 * and holds the input. If so, the players are disarmed, an execution object takes over the look of
 * the first one, and the crawler is destroyed along with the player objects.
 */
#include "game/objects/enemies/EnemyCrawling.h"

#include "game/scripts/combat/WeaponTables.h"
#include "game/scripts/interface/PadPlayerInput.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/input/GMLKeyboardMouse.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kCrawlSlideFriction = 0.2;
constexpr double kCrawlSlideStop = 0.2;
constexpr double kCrawlFrameSpeed = 0.15;
constexpr double kCrawlSpeed = 0.5;
constexpr double kCrawlLookAhead = 16;
constexpr double kCrawlTurn = 4;
constexpr double kCrawlReach = 12;
constexpr int32_t kCrawlPadButton = 11;
constexpr int32_t kCrawlKey = 32; // space
constexpr double kCrawlDropAside = 8;

// The frames of a push, bounds excluded: (0, 3), (5, 9) and above 12.
bool PushFrame(const GMLVarHandle& frame)
{
    return (frame > 0 && frame < 3) || (frame > 5 && frame < 9) || frame > 12;
}

// Doors, then windows: solid for the crawler's own look ahead (`solid` kept in saved_solid), or back as they were.
void SolidifyPassages()
{
    // Must be paired with RestorePassages: a second call in between would save the forced 1 as the
    // old value and leave the passages solid.
    for (const GMLObjectConstant* passages : {&obj_door_parent, &obj_window_parent}) {
        With(*passages, [](GMLObjectInstance* each) {
            Var(each, kSlot_saved_solid) = Var(each, kSlot_solid);
            Var(each, kSlot_solid) = 1;
        });
    }
}
void RestorePassages()
{
    for (const GMLObjectConstant* passages : {&obj_door_parent, &obj_window_parent})
        With(*passages, [](GMLObjectInstance* each) { Var(each, kSlot_solid) = Var(each, kSlot_saved_solid); });
}

// Reads one device only, the pad in gamepad mode and otherwise the space key. The answer also
// stays in enemy_amount_259.
bool ExecutionInputHeld(GMLObjectInstance* self)
{
    GMLVarHandle& held = Var(self, kSlot_enemy_amount_259);
    held = 0;
    if (Global(kGlobal_gamepad_mode) == 1)
        held = scr_pad_check_button(self, self, GMLVarHandle(0), scr_pad_button_mask(self, self, GMLVarHandle(kCrawlPadButton)));
    else
        held = keyboard_check(kCrawlKey) ? 1 : 0;
    return held.ToBool();
}

// with (player family): an armed one throws its weapon 8 px to the right of the first player's facing and shows
// sprite 1; an unarmed one is only marked active.
void DisarmPlayer(GMLObjectInstance* each, GMLObjectInstance* first)
{
    GMLVarHandle& sprite = Var(each, kSlot_sprite_index);
    if (sprite == spr_1 || sprite == spr_364) {
        Var(each, kSlot_active) = 1;
        return;
    }
    // Angles run counterclockwise, so minus 90 is the right-hand side: a player facing 90 (up)
    // drops the weapon towards 0 (right).
    const double aside = (Var(first, kSlot_facing) - 90).ToReal();
    GMLVarHandle& weapon = Var(each, kSlot_new_instance);
    instance_create(weapon, Var(first, kSlot_x).ToReal() + lengthdir_x(kCrawlDropAside, aside),
                    Var(first, kSlot_y).ToReal() + lengthdir_y(kCrawlDropAside, aside), obj_thrown_weapon.ToObject());
    // Has to be read before the sprite becomes spr_1 below, since the sprite is what tells which
    // weapon was held.
    weapon.Member(kSlot_image_index) = scr_weapon_from_sprite(each, each, sprite);
    // Flies off within 20 degrees of straight right: facing 90 gives 20 down to -20.
    weapon.Member(kSlot_direction) = Var(each, kSlot_facing) - 70 - random_real(40);
    weapon.Member(kSlot_speed) = 1 + random_real(2);
    weapon.Member(kSlot_ammo) = Var(each, kSlot_ammo);
    sprite = spr_1;
}

// The first player stands on the crawler holding the input: the execution takes the crawler and the players.
void FinishCrawler(GMLObjectInstance* self, GMLObjectInstance* first)
{
    // Disarming comes first, while the players still exist. It leaves spr_364 as it is, so the
    // sprite test below still recognises that look.
    With(obj_player_parent, [first](GMLObjectInstance* each) { DisarmPlayer(each, first); });
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    instance_create(made, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), obj_execution_203.ToObject());
    if (Var(first, kSlot_sprite_index) == spr_364)
        made.Member(kSlot_alt_unarmed_look) = 1;
    made.Member(kSlot_worn_mask) = Var(first, kSlot_worn_mask);
    made.Member(kSlot_has_mask) = 1;
    made.Member(kSlot_image_angle) = Var(self, kSlot_image_angle);
    // Only after the look and mask have been copied from the first player, who is destroyed here.
    // Other kinds in the family are disarmed but stay.
    With(obj_player_parent, [](GMLObjectInstance* each) {
        const GMLVarHandle& object = Var(each, kSlot_object_index);
        if (object == obj_player || object == obj_player_debug)
            instance_destroy(each);
    });
    instance_destroy(self);
}

} // namespace

void obj_enemy_crawling_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_friction) = kCrawlSlideFriction;
    Var(self, kSlot_image_speed) = 0;
}

void obj_enemy_crawling_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& speed = Var(self, kSlot_speed);
    GMLVarHandle& friction = Var(self, kSlot_friction);
    // Friction above 0 marks the slide. Clearing it at the end keeps the crawl speed of 0.5 from
    // being taken for a slide in the next step.
    if (speed > 0 && friction > 0) {
        if (speed <= kCrawlSlideStop) {
            friction = 0;
            speed = 0;
        }
        return;
    }

    SolidifyPassages();
    Var(self, kSlot_image_speed) = kCrawlFrameSpeed;
    // Speed is decided anew each step, so he lies still between pushes. At 0.15 frames a step, the
    // first push lasts about 20 steps and covers some 10 px.
    speed = 0;
    if (PushFrame(Var(self, kSlot_image_index)))
        speed = kCrawlSpeed;
    if (speed > 0) {
        GMLVarHandle& angle = Var(self, kSlot_image_angle);
        GMLVarHandle& direction = Var(self, kSlot_direction);
        const double aheadX = Var(self, kSlot_x).ToReal() + lengthdir_x(kCrawlLookAhead, direction.ToReal());
        const double aheadY = Var(self, kSlot_y).ToReal() + lengthdir_y(kCrawlLookAhead, direction.ToReal());
        // Looks ahead along the old direction and turns 4 degrees for each blocked step of a push,
        // so a right-angle turn takes 23 of them. Doors and windows block here because they have
        // just been made solid.
        if (!place_free(self, self, aheadX, aheadY))
            angle += kCrawlTurn;
        // The drawn angle leads and the movement follows it, even when nothing was in the way.
        direction = angle;
    }
    // Has to come before the returns below, or they would leave doors and windows solid.
    RestorePassages();

    if (!instance_exists(obj_player_parent))
        return;
    GMLVarHandle firstHandle;
    instance_find(firstHandle, obj_player_parent.ToObject(), 0);
    GMLObjectInstance* first = firstHandle.ToInstance();
    if (first == nullptr)
        return;
    const double distance = point_distance(Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(),
                                           Var(first, kSlot_x).ToReal(), Var(first, kSlot_y).ToReal());
    // The first player must be exactly obj_player and strictly nearer than 12 px; another kind of
    // player in first place can't start the execution.
    if (!(distance < kCrawlReach) || Var(first, kSlot_object_index) != obj_player)
        return;
    // Nothing may use self after this, as FinishCrawler destroys it.
    if (ExecutionInputHeld(self))
        FinishCrawler(self, first);
}

} // namespace gml
