#include "game/objects/player/ObjPlayer.h"

#include "game/objects/player/PlayerFamily.h"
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

} // namespace

void obj_player_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (Global(kGlobal_gamepad_mode) == 1)
        scr_pad_player_actions(self, other);
    if (Global(kGlobal_pad_shoulder_layout).ToBool())
        Var(self, kSlot_player_flag_216) = 0;
    Drip(self);
    WindDown(self);
    PlayerLevelClearCheck(self);
    if (Global(kGlobal_gamepad_mode) == 0)
        Var(self, kSlot_player_flag_250) = keyboard_check_direct(kLookKey) ? 1 : 0;
    else
        Var(self, kSlot_player_flag_250) = scr_pad_left_shoulder_held(self, other);
    PlayerProximityPrompt(self);
    GMLVarHandle& countdown = Var(self, kSlot_player_timer_242);
    if (countdown > 0)
        countdown -= 1;

    PlayerAimAndView(self, other);
    Var(self, kSlot_player_value_205) = view_xview.Index(0);
    Var(self, kSlot_player_value_206) = view_yview.Index(0);
    if (PlayerFrozenWalk(self))
        return;
    scr_player_movement(self, other);
}

} // namespace gml
