#include "game/objects/player/ObjPlayerVariant694.h"

#include "game/objects/player/PlayerFamily.h"
#include "game/objects/player/PlayerMelee.h"
#include "game/scripts/combat/PlayerWeapons.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/input/GMLKeyboardMouse.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kShiftKey = 16;

const GMLVarHandle* const kVariant694ClearBlockers[] = {&obj_enemy_parent, &obj_enemy_knocked_down,
                                                        &obj_enemy_crawling, &obj_marker_470, &obj_marker_217};

const PlayerCreateRules kVariant694Create{
    .inputLatches = false, .maskHitAllowance = false, .lockTargetAlways = true, .startFacing = false};
const PlayerDrawRules kVariant694Draw{.walkLegs = &spr_342, .padFacing = false, .mask = false};
const PlayerStepRules kVariant694Step{
    .padInput = false,
    .drip = false,
    .clearBlockers = kVariant694ClearBlockers,
    .room78Quiet = false,
    .room61Spray = true,
    .melee = &Variant694MeleeRules(),
};

} // namespace

void obj_player_variant_694_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    PlayerCreate(self, other, kVariant694Create);
}

void obj_player_variant_694_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    PlayerStep(self, other, kVariant694Step);
}

void obj_player_variant_694_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    PlayerDraw(self, other, kVariant694Draw);
}

void obj_player_variant_694_mouse_global_left_held(GMLObjectInstance* self, GMLObjectInstance* other)
{
    PlayerLeftButtonHeld(self, other);
}

void obj_player_variant_694_mouse_global_right_held(GMLObjectInstance* self, GMLObjectInstance* other)
{
    PlayerRightButtonHeld(self, other);
}

void obj_player_variant_694_mouse_global_right_released(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& count = Var(self, kSlot_weapon_flag);
    if (count != 0)
        return;
    scr_player_pick_up(self, other);
    count = 0;
}

void obj_player_variant_694_keypress_k(GMLObjectInstance* self, GMLObjectInstance*)
{
    Var(self, kSlot_sprite_index) = spr_1128;
    Global(kGlobal_alt_corpse_next) = 1;
}

void obj_player_variant_694_keypress_c(GMLObjectInstance*, GMLObjectInstance*)
{
    // Kept as the game has it: keyboard_check does not report Shift, so this never runs from the keyboard.
    if (!keyboard_check(kShiftKey))
        return;
    With(obj_enemy_parent, [](GMLObjectInstance* enemy) { instance_destroy(enemy); });
}

} // namespace gml
