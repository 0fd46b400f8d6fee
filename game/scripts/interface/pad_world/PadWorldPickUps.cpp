/*
 * Runs the gamepad actions on pickups, doors and props. Each exported script hands its body to
 * PressScript or HeldScript, which first let GMLStubRegistry::RunFake answer in its place. Press
 * scripts go through a latch kept in the instance itself, so a body runs once per press; held
 * scripts repeat, and their bodies end that by destroying self or clearing solid. Apart from 406,
 * the bodies test for contact with a player before they change sprites, globals and other objects.
 * The global hud_flag_609 ties pickups to doors: 366 and 328 set it to 0, and doors 329 and 360
 * stay shut until it is.
 */
#include "game/scripts/interface/pad_world/PadWorldPickUps.h"

#include <cstdint>

#include "game/scripts/combat/WeaponTables.h"
#include "game/scripts/interface/PadChecks.h"
#include "game/scripts/interface/PadReading.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {
namespace pad_pickups {

constexpr double kFrontReach = 12;
constexpr double kDoor329Side = 8;
constexpr double kDoor329Step = 16;
constexpr double kDoor360Below = 4;
constexpr double kDoor360Aside = 8;
constexpr int32_t kTakenText = 1513;
constexpr double kSeatedFrameSpeed = 0.15;
constexpr double kBlowDelay231 = 10;
constexpr double kLevelSignalAfter406 = 10;

double Real(GMLObjectInstance* instance, int32_t slot) { return Var(instance, slot).ToReal(); }

bool PickUpButtonHeld(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // The button is read from its global on every call, so a changed binding counts from the next
    // step.
    return scr_pad_check_button(self, other, GMLVarHandle(0),
                                scr_pad_button_mask(self, other, Global(kGlobal_pad_button_pickup))) == 1;
}

bool PickUpInputHeld(GMLObjectInstance* self, GMLObjectInstance* other)
{
    return scr_pad_left_bumper_or_pickup_held(self, other) == 1;
}

// The press latch: true once per press, set before the caller's own tests.
bool Pressed(GMLObjectInstance* self, bool held)
{
    // The latch lives in the instance, so each pickup follows the button by itself. Held over five
    // steps as no, yes, yes, no, yes, the answers are false, true, false, false, true.
    GMLVarHandle& latch = Var(self, kSlot_hud_flag_171);
    if (!held) {
        latch = 0;
        return false;
    }
    // Still the same press: nothing more happens until a step with the input released has put the
    // latch back to 0.
    if (!(latch == 0))
        return false;
    latch = 1;
    return true;
}

// Self at its own position, or moved, meets a player instance.
bool MeetsPlayer(GMLObjectInstance* self, double dx = 0, double dy = 0)
{
    return place_meeting(self, self, Real(self, kSlot_x) + dx, Real(self, kSlot_y) + dy, obj_player_parent);
}

// Self moved 12 px toward a player who faces it.
bool PlayerInFront(GMLObjectInstance* self)
{
    // The pickup is moved against the player's facing, which is the same as the player reaching
    // forward. With facing 0 (right) it is tested 12 px further left; with facing 90 (up) it is
    // tested 12 px further down, since y grows downward. Callers check that a player exists before
    // the facing is read.
    const double facing = obj_player_parent.Member(kSlot_facing).ToReal();
    return MeetsPlayer(self, -lengthdir_x(kFrontReach, facing), -lengthdir_y(kFrontReach, facing));
}

bool HoldsNoWeapon(const GMLVarHandle& sprite) { return sprite == spr_1 || sprite == spr_133 || sprite == spr_145; }

void ThrowOutWeapon(GMLObjectInstance* player)
{
    GMLVarHandle& busy = Var(player, kSlot_busy);
    // busy doubles as the answer to the test below: 1 means that there was nothing to throw.
    busy = HoldsNoWeapon(Var(player, kSlot_sprite_index)) ? 1 : 0;
    if (!(busy == 0))
        return;
    // A reference to the player's own slot: instance_create fills it, and the Member writes below
    // reach the new instance through it.
    GMLVarHandle& made = Var(player, kSlot_new_instance);
    instance_create(made, Real(player, kSlot_x), Real(player, kSlot_y), obj_thrown_weapon.ToObject());
    made.Member(kSlot_direction) = random_real(360);
    made.Member(kSlot_speed) = 2 + random_real(1);
    // The weapon is worked out from the sprite the player shows now, so callers must throw before
    // they give the player another sprite.
    made.Member(kSlot_image_index) = scr_weapon_from_sprite(player, player, Var(player, kSlot_sprite_index));
    made.Member(kSlot_ammo) = Var(player, kSlot_ammo);
}

void SetOnEvery(const GMLObjectConstant& object, int32_t slot, const GMLVarHandle& value)
{
    With(object, [slot, &value](GMLObjectInstance* each) { Var(each, slot) = value; });
}

void DestroyEvery(const GMLObjectConstant& object)
{
    With(object, [](GMLObjectInstance* each) { instance_destroy(each); });
}

void MakeAt(GMLObjectInstance* self, const GMLVarHandle& object)
{
    // The handle is dropped on return: nobody keeps track of the new instance. The callers run
    // this after instance_destroy(self), so it relies on the position of self still being readable
    // then.
    GMLVarHandle made;
    instance_create(made, Real(self, kSlot_x), Real(self, kSlot_y), object.ToObject());
}

void TakeWeaponPickup(GMLObjectInstance* self)
{
    if (!MeetsPlayer(self))
        return;
    bool armed = false;
    // A return inside the body ends the turn of one player only, so the flag is what makes the
    // remaining ones skip theirs.
    With(obj_player_parent, [&armed, self](GMLObjectInstance* player) {
        if (armed)
            return;
        GMLVarHandle unarmed = scr_is_player_walk_sprite(player, self, Var(player, kSlot_sprite_index));
        if (false == unarmed) {
            armed = true; // the instances before this one keep what was done to them
            return;
        }
        ThrowOutWeapon(player);
    });
    if (armed)
        return;
    // Comes after the throwing, which reads the old sprite to choose the weapon.
    SetOnEvery(obj_player_parent, kSlot_sprite_index, spr_364);
    GMLVarHandle& popup = Var(self, kSlot_new_instance);
    instance_create(popup, Real(self, kSlot_x), Real(self, kSlot_y), obj_text_popup_174.ToObject());
    popup.Member(kSlot_title_text) = GameText(kTakenText);
    instance_destroy(self);
    Global(kGlobal_level_active) = 1;
    MakeAt(self, obj_pickup_effect_303);
}

void PickUp366(GMLObjectInstance* self)
{
    // Contact alone is not enough here: the player must also face the pickup, within 12 px.
    if (!instance_exists(obj_player) || !PlayerInFront(self))
        return;
    instance_destroy(self);
    // Doors 329 and 360 open only while this flag is 0.
    Global(kGlobal_hud_flag_609) = 0;
    sound_play(snd_9.ToSound());
}

void PickUp328(GMLObjectInstance* self)
{
    if (!MeetsPlayer(self))
        return;
    instance_destroy(self);
    Global(kGlobal_hud_flag_609) = 0;
    sound_play(snd_9.ToSound());
    // An alarm set to 1 runs out at the next countdown, so the alarm event follows almost at once.
    With(obj_player_variant_310, [](GMLObjectInstance* each) { Var(each, kSlot_alarm).Index(1) = 1; });
}

void PickUp260(GMLObjectInstance* self)
{
    // In mode 0 the pickup does not react. The press is spent all the same, because the latch was
    // set before this body ran.
    if (!instance_exists(obj_player_parent) || Var(self, kSlot_mode) == 0 || !PlayerInFront(self))
        return;
    instance_destroy(self);
    Global(kGlobal_prop_flag_680) = 1;
    MakeAt(self, obj_marker_542);
    sound_play(snd_9.ToSound());
}

void PickUp581(GMLObjectInstance* self)
{
    // Two gates apart from position: the room must not be rm_128, and can_interact of pickup 715
    // must not be 0.
    if (room == rm_128 || obj_pickup_715.Member(kSlot_can_interact) == 0)
        return;
    if (!MeetsPlayer(self))
        return;
    // Must precede the sprite change: afterwards every player would show spr_984 and the weapon
    // held could no longer be told from it.
    PadThrowOutWeapons(obj_player_parent);
    SetOnEvery(obj_player_parent, kSlot_sprite_index, spr_984);
    sound_play(snd_9.ToSound());
    Global(kGlobal_level_active) = 0;
    instance_destroy(self);
}

// Self serves only for the latch and goes unused here: the search runs from the players' side,
// each looking 12 px ahead along its own facing.
void UseInteractive405(GMLObjectInstance*)
{
    if (!(room == rm_113))
        return;
    With(obj_player_variant_67, [](GMLObjectInstance* player) {
        const double facing = Real(player, kSlot_facing);
        if (!place_meeting(player, player, Real(player, kSlot_x) + lengthdir_x(kFrontReach, facing),
                           Real(player, kSlot_y) + lengthdir_y(kFrontReach, facing), obj_interactive_405))
            return;
        if (!(obj_interactive_405.Member(kSlot_interact_ready) == 1))
            return;
        // Clearing the flag on every 405 makes this a single use, also for a second player later
        // in the same loop. Showing 406 is what lets UseInteractive406 act.
        SetOnEvery(obj_interactive_405, kSlot_interact_ready, GMLVarHandle(0));
        SetOnEvery(obj_interactive_407, kSlot_visible, GMLVarHandle(1));
        SetOnEvery(obj_interactive_406, kSlot_visible, GMLVarHandle(1));
    });
}

void UseInteractive406(GMLObjectInstance* self)
{
    // There is no position test: once 406 is visible and its delay has run out, a press works
    // wherever the player stands.
    if (Var(self, kSlot_visible) == 0 || Var(self, kSlot_delay_timer) > 0)
        return;
    With(obj_player_parent, [](GMLObjectInstance* player) {
        Var(player, kSlot_sprite_index) = spr_1;
        // Set inside the loop, so level_active keeps its value when there is no player.
        Global(kGlobal_level_active) = 1;
    });
    DestroyEvery(obj_interactive_407);
    instance_destroy(self);
    SetOnEvery(obj_level_controller, kSlot_controller_signal, GMLVarHandle(kLevelSignalAfter406));
    DestroyEvery(obj_overlay_313);
    MakeAt(self, obj_overlay_23);
}

void PickUp231(GMLObjectInstance* self)
{
    if (!instance_exists(obj_player) && !instance_exists(obj_player_variant_67))
        return;
    // image_index 0 marks the pickup as unused. It is set to 1 below and the instance stays in the
    // room, so later presses stop here.
    if (!MeetsPlayer(self) || !(Var(self, kSlot_image_index) == 0))
        return;
    SetOnEvery(obj_player_parent, kSlot_sprite_index, spr_22);
    SetOnEvery(obj_player_parent, kSlot_delay_timer, GMLVarHandle(kBlowDelay231));
    Var(self, kSlot_image_index) = 1;
    sound_play(snd_9.ToSound());
}

void CollectItem(GMLObjectInstance* self)
{
    if (!instance_exists(obj_player_parent) || Var(self, kSlot_mode) == 0 || !PlayerInFront(self))
        return;
    // Destroying self also ends the repetition of the held script. Without a latch, a player who
    // arrives with the button already down collects the item too.
    instance_destroy(self);
    sound_play(snd_9.ToSound());
}

void OpenDoor329(GMLObjectInstance* self)
{
    // solid is the closed mark: the body clears it at its end, so holding the button on does not
    // move the players again.
    if (!(Var(self, kSlot_solid) == 1))
        return;
    // The door is tested 8 px to its left, so the player has to stand on that side, showing
    // spr_561.
    if (!MeetsPlayer(self, -kDoor329Side, 0) || !(obj_player_parent.Member(kSlot_sprite_index) == spr_561) ||
        !(Global(kGlobal_hud_flag_609) == 0))
        return;
    const double x = Real(self, kSlot_x), y = Real(self, kSlot_y);
    With(obj_player_parent, [x, y](GMLObjectInstance* player) {
        // Players are placed relative to the door, not to where they stood: a door at (100, 200)
        // puts them at (84, 216), facing right.
        Var(player, kSlot_x) = x - kDoor329Step;
        Var(player, kSlot_y) = y + kDoor329Step;
        Var(player, kSlot_sprite_index) = spr_583;
        Var(player, kSlot_image_index) = 0;
        Var(player, kSlot_show_talk_indicator) = 0;
        Var(player, kSlot_facing) = 0;
    });
    Var(self, kSlot_solid) = 0;
}

// The player steps through as the seated character 67, dropping a weapon it holds to one side.
void SeatPlayer(GMLObjectInstance* player)
{
    const GMLVarHandle& sprite = Var(player, kSlot_sprite_index);
    const double x = Real(player, kSlot_x), y = Real(player, kSlot_y);
    GMLVarHandle& made = Var(player, kSlot_new_instance);
    if (sprite == spr_1 || sprite == spr_133) {
        Var(player, kSlot_active) = 1;
    } else {
        const double facing = obj_player_parent.Member(kSlot_facing).ToReal();
        // The weapon appears 8 px to the player's left: facing 0 gives an angle of 90, which is 8
        // px up on the screen.
        instance_create(made, x + lengthdir_x(kDoor360Aside, facing + 90), y + lengthdir_y(kDoor360Aside, facing + 90),
                        obj_thrown_weapon.ToObject());
        made.Member(kSlot_image_index) = scr_weapon_from_sprite(player, player, sprite);
        // Spreads the throw 20 degrees to either side of that left: facing 0 gives directions from
        // 70 to 110.
        made.Member(kSlot_direction) = Var(player, kSlot_facing) + 70 + random_real(40);
        made.Member(kSlot_speed) = 1 + random_real(2);
        made.Member(kSlot_ammo) = Var(player, kSlot_ammo);
    }
    // Reuses the slot that held the thrown weapon, so the weapon's values must all be written
    // before this line.
    instance_create(made, x, y + 5, obj_player_variant_67.ToObject());
    made.Member(kSlot_show_talk_indicator) = 0;
    made.Member(kSlot_sprite_index) = spr_667;
    made.Member(kSlot_image_speed) = kSeatedFrameSpeed;
    made.Member(kSlot_ammo) = 0;
    Global(kGlobal_mask_chosen) = 1;
    made.Member(kSlot_has_mask) = 1;
    // Comes last, because made is a slot of this player and the lines above still write through
    // it.
    instance_destroy(player);
}

void OpenDoor360(GMLObjectInstance* self)
{
    // The door opens once, and only when no enemy is left, neither standing nor knocked down.
    if (Var(self, kSlot_solid) == 0 || instance_exists(obj_enemy_parent) || instance_exists(obj_enemy_knocked_down))
        return;
    // Moved 4 px down, the door must meet the player, who therefore comes from below.
    if (!(Global(kGlobal_hud_flag_609) == 0) || !MeetsPlayer(self, 0, kDoor360Below))
        return;
    Var(self, kSlot_solid) = 0;
    sound_play(snd_9.ToSound());
    With(obj_player, [](GMLObjectInstance* player) { SeatPlayer(player); });
}

using Input = bool (*)(GMLObjectInstance* self, GMLObjectInstance* other);
using Body = void (*)(GMLObjectInstance* self);

// A script acting once per press of its input.
void PressScript(const char* name, GMLObjectInstance* self, GMLObjectInstance* other, Input input, Body body)
{
    // The order matters: when RunFake answers, neither the input nor the latch is touched. The
    // input is passed on in released steps too, as that is what resets the latch. All press
    // scripts use the same slot, so two of them on one instance would take each other's presses.
    if (!GMLStubRegistry::RunFake(name, self, other) && Pressed(self, input(self, other)))
        body(self);
}

// A script acting in every step the pick-up button is held.
void HeldScript(const char* name, GMLObjectInstance* self, GMLObjectInstance* other, Body body)
{
    // Nothing limits the calls here, so a body has to make its own repetition harmless.
    if (!GMLStubRegistry::RunFake(name, self, other) && PickUpButtonHeld(self, other))
        body(self);
}

} // namespace pad_pickups
} // namespace

void PadThrowOutWeapons(const GMLObjectConstant& players)
{
    // Gives code outside this namespace the same throw that TakeWeaponPickup uses for single
    // players.
    With(players, [](GMLObjectInstance* player) { pad_pickups::ThrowOutWeapon(player); });
}

void scr_pad_take_weapon_pickup(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace pad_pickups;
    PressScript("scr_pad_take_weapon_pickup", self, other, PickUpInputHeld, TakeWeaponPickup);
}

void scr_pad_pick_up_366(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace pad_pickups;
    PressScript("scr_pad_pick_up_366", self, other, PickUpButtonHeld, PickUp366);
}

void scr_pad_pick_up_328(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace pad_pickups;
    PressScript("scr_pad_pick_up_328", self, other, PickUpButtonHeld, PickUp328);
}

void scr_pad_pick_up_260(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace pad_pickups;
    PressScript("scr_pad_pick_up_260", self, other, PickUpButtonHeld, PickUp260);
}

void scr_pad_pick_up_581(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace pad_pickups;
    PressScript("scr_pad_pick_up_581", self, other, PickUpInputHeld, PickUp581);
}

void scr_pad_use_interactive_405(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace pad_pickups;
    PressScript("scr_pad_use_interactive_405", self, other, PickUpButtonHeld, UseInteractive405);
}

void scr_pad_use_interactive_406(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace pad_pickups;
    PressScript("scr_pad_use_interactive_406", self, other, PickUpButtonHeld, UseInteractive406);
}

void scr_pad_pick_up_231(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace pad_pickups;
    PressScript("scr_pad_pick_up_231", self, other, PickUpInputHeld, PickUp231);
}

void scr_pad_collect_item(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace pad_pickups;
    HeldScript("scr_pad_collect_item", self, other, CollectItem);
}

void scr_pad_open_door_329(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace pad_pickups;
    HeldScript("scr_pad_open_door_329", self, other, OpenDoor329);
}

void scr_pad_open_door_360(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace pad_pickups;
    HeldScript("scr_pad_open_door_360", self, other, OpenDoor360);
}

} // namespace gml
