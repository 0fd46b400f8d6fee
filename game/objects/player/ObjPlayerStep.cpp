#include "game/objects/player/ObjPlayer.h"

#include "game/objects/player/PlayerFamily.h"
#include "game/objects/player/PlayerMelee.h"
#include "game/scripts/combat/PlayerMovement.h"
#include "game/scripts/interface/PadPlayerInput.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/input/GMLKeyboardMouse.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/objects/GMLSimulation.h"

namespace gml {

namespace {

constexpr int32_t kLookKey = 16; // Shift, which only keyboard_check_direct sees
// A sprayed room holds at most this many obj_pickup_676 (about four seconds of spray): the spray alone would
// fill the instance and body pools, after which no creation in the room would succeed.
constexpr int32_t kSprayedPickupCap = 256;

const GMLVarHandle* const kObjPlayerClearBlockers[] = {&obj_enemy_parent, &obj_marker_470,  &obj_enemy_knocked_down,
                                                       &obj_marker_217,   &obj_enemy_658,   &obj_enemy_bullet};
const GMLVarHandle* const kSprayBlockers[] = {&obj_enemy_parent, &obj_enemy_knocked_down, &obj_enemy_crawling,
                                              &obj_marker_470};

// The drip of the wounded body: one step in five on average a drop falls beside the mirrored side.
void Drip(GMLObjectInstance* self)
{
    if (!(Var(self, kSlot_sprite_index) == spr_1285 && round(random_real(5)) == 2))
        return;
    const double angle = (Var(self, kSlot_facing) - 33 * Var(self, kSlot_player_flag_84)).ToReal();
    GMLVarHandle drop;
    instance_create(drop, Var(self, kSlot_x).ToReal() + lengthdir_x(11, angle),
                    Var(self, kSlot_y).ToReal() + lengthdir_y(11, angle), obj_gore_849.ToObject());
}

// Sprite 1154 winds down by 0.2 a step while the left button is up, then gives way to sprite 1156.
void WindDown(GMLObjectInstance* self)
{
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    if (!(sprite == spr_1154 && !mouse_check_button(0)))
        return;
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    if (frame > 0.2) {
        frame -= 0.2;
    } else {
        frame = 0;
        sprite = spr_1156;
    }
}

// In a cleared room 61 the player showers obj_pickup_676 around itself, one a step.
void Room61Spray(GMLObjectInstance* self)
{
    if (room != rm_61)
        return;
    int32_t left = 0;
    for (const GMLVarHandle* blocker : kSprayBlockers)
        left += instance_number(blocker->ToObject());
    if (left != 0)
        return;
    // Mended: the game sprays without end; the cap keeps the pools from running out.
    if (instance_number(obj_pickup_676.ToObject()) >= kSprayedPickupCap)
        return;
    GMLVarHandle& pickup = Var(self, kSlot_new_instance);
    const double y = (Var(self, kSlot_y) - 5 + random_real(10)).ToReal();
    const double x = (Var(self, kSlot_x) - 5 + random_real(10)).ToReal();
    instance_create(pickup, x, y, obj_pickup_676.ToObject());
    pickup.Member(kSlot_direction) = random_real(360);
    pickup.Member(kSlot_speed) = random_real(3);
}

const PlayerStepRules kObjPlayerStep{
    .padInput = true,
    .drip = true,
    .clearBlockers = kObjPlayerClearBlockers,
    .room78Quiet = true,
    .room61Spray = false,
    .melee = &ObjPlayerMeleeRules(),
};

} // namespace

void PlayerStep(GMLObjectInstance* self, GMLObjectInstance* other, const PlayerStepRules& rules)
{
    if (rules.padInput) {
        if (Global(kGlobal_gamepad_mode) == 1)
            scr_pad_player_actions(self, other);
        if (Global(kGlobal_pad_shoulder_layout).ToBool())
            Var(self, kSlot_player_flag_216) = 0;
    }
    if (rules.drip)
        Drip(self);
    WindDown(self);
    PlayerLevelClearCheck(self, rules.clearBlockers, rules.room78Quiet);
    if (rules.room61Spray)
        Room61Spray(self);
    bool look = false;
    if (rules.padInput) {
        if (Global(kGlobal_gamepad_mode) == 0)
            Var(self, kSlot_player_flag_250) = keyboard_check_direct(kLookKey) ? 1 : 0;
        else
            Var(self, kSlot_player_flag_250) = scr_pad_left_shoulder_held(self, other);
        look = Var(self, kSlot_player_flag_250).ToBool();
    }
    PlayerProximityPrompt(self);
    GMLVarHandle& countdown = Var(self, kSlot_player_timer_242);
    if (countdown > 0)
        countdown -= 1;

    if (!rules.padInput)
        look = keyboard_check_direct(kLookKey);
    PlayerAimAndView(self, other, look, rules.padInput);
    Var(self, kSlot_player_value_205) = view_xview.Index(0);
    Var(self, kSlot_player_value_206) = view_yview.Index(0);
    if (PlayerFrozenWalk(self))
        return;
    scr_player_movement(self, other);
    PlayerMeleeSweeps(self, *rules.melee);
}

void obj_player_step(GMLObjectInstance* self, GMLObjectInstance* other) { PlayerStep(self, other, kObjPlayerStep); }

} // namespace gml
