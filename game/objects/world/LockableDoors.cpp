/*
 * Handles the use of two doors that stay locked while solid is 1. A press runs the door's checks
 * and returns without effect if one fails; otherwise solid becomes 0, a sound plays and the
 * players change: door 329 moves and re-poses them, door 360 replaces them with another character.
 * The step events take the pad's input in gamepad mode, then swing the door. The prompt of 360 is
 * drawn under the same room and HUD checks as its press.
 */
#include "game/objects/world/LockableDoors.h"

#include <vector>

#include "game/objects/world/DoorSwing.h"
#include "game/objects/world/SharedEventBodies.h"
#include "game/scripts/combat/WeaponTables.h"
#include "game/scripts/game_flow/ObjectReads.h"
#include "game/scripts/interface/pad_world/PadWorldPickUps.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDeferredPrompts.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kLockStandLeft = 8;   // 329: the player stands this far left of the door
constexpr double kLockPoseLeft = 16;   // 329: and is put this far left of the hinge, and as far below it
constexpr double kLockPoseDown = 16;
constexpr double kLockStandBelow = 4;  // 360: the player stands this far below the door
constexpr double kLockWeaponOut = 8;   // 360: the dropped weapon starts this far from the player, at 90 degrees
constexpr double kLockWeaponSide = 90;
constexpr double kLockWeaponTurn = 70; // and flies at 70 to 110 degrees from the player's facing
constexpr double kLockWeaponTurnRange = 40;
constexpr double kLockWeaponSpeedRange = 2;
constexpr double kLockWeaponSpeedBase = 1;
constexpr double kLockVariantDrop = 5;
constexpr double kLockVariantAnimation = 0.15;
// The prompt: 16 px out from the door, bobbing 3 px, its phase 8 degrees on each drawn step.
constexpr double kLockPromptOut = 16;
constexpr double kLockPromptBob = 3;
// One full bob takes 45 drawn steps, since 45 x 8 = 360.
constexpr double kLockPromptPhaseStep = 8;
constexpr double kLockPromptSide = -90;
constexpr double kLockPromptTurn = 180;

double LockReal(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

bool LockHudFree() { return Global(kGlobal_hud_flag_609) == 0; }

// Door 360 opens only in a room cleared of enemies, standing or knocked down.
bool LockRoomCleared()
{
    return !instance_exists(obj_enemy_parent) && !instance_exists(obj_enemy_knocked_down);
}

// Replaces one player by the variant, at the same x and 5 px lower. Both creations go through the
// player's new_instance variable, so the weapon's values have to be written before the variant is
// created and takes over that variable.
void LockBecomeVariant67(GMLObjectInstance* player, GMLObjectInstance* door)
{
    const GMLVarHandle& sprite = Var(player, kSlot_sprite_index);
    GMLVarHandle& made = Var(player, kSlot_new_instance);
    // In these two sprites nothing is dropped; with other sprites the weapon lookup decides what
    // the thrown weapon shows.
    if (sprite == spr_1 || sprite == spr_133) {
        Var(player, kSlot_active) = 1;
    } else {
        const double facing = FirstInstanceValue(obj_player_parent, kSlot_facing).ToReal() + kLockWeaponSide;
        instance_create(made,
                        FirstInstanceValue(obj_player_parent, kSlot_x).ToReal() + lengthdir_x(kLockWeaponOut, facing),
                        FirstInstanceValue(obj_player_parent, kSlot_y).ToReal() + lengthdir_y(kLockWeaponOut, facing),
                        obj_thrown_weapon.ToObject());
        made.Member(kSlot_image_index) = scr_weapon_from_sprite(player, door, sprite);
        // The spread is centred on a quarter turn from the facing: at facing 0 the direction falls
        // between 70 and 110.
        made.Member(kSlot_direction) = LockReal(player, kSlot_facing) + kLockWeaponTurn + random_real(kLockWeaponTurnRange);
        made.Member(kSlot_speed) = random_real(kLockWeaponSpeedRange) + kLockWeaponSpeedBase;
        made.Member(kSlot_ammo) = Var(player, kSlot_ammo);
    }
    instance_create(made, LockReal(player, kSlot_x), LockReal(player, kSlot_y) + kLockVariantDrop,
                    obj_player_variant_67.ToObject());
    made.Member(kSlot_show_talk_indicator) = 0;
    made.Member(kSlot_sprite_index) = spr_667;
    made.Member(kSlot_image_speed) = kLockVariantAnimation;
    made.Member(kSlot_ammo) = 0;
    Global(kGlobal_mask_chosen) = 1;
    made.Member(kSlot_has_mask) = 1;
    // Last, because the player's position, its ammo and the variable behind made are used up to
    // here.
    instance_destroy(player);
}

} // namespace

void obj_door_329_mouse53(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    const double x = LockReal(self, kSlot_x), y = LockReal(self, kSlot_y);
    // The overlap is tested with the door shifted 8 px left, not with the player moved. After one
    // use solid is 0 and later presses end here.
    if (!(Var(self, kSlot_solid) == 1 && place_meeting(self, self, x - kLockStandLeft, y, obj_player_parent) &&
          FirstInstanceValue(obj_player_parent, kSlot_sprite_index) == spr_561 && LockHudFree()))
        return;
    // Var works on the player in here, so the door's position is captured beforehand. A door at
    // (200, 100) puts the player at (184, 116).
    With(obj_player_parent, [x, y](GMLObjectInstance* player) {
        Var(player, kSlot_x) = x - kLockPoseLeft;
        Var(player, kSlot_y) = y + kLockPoseDown;
    });
    sound_play(snd_65.ToSound());
    With(obj_player_parent, [](GMLObjectInstance* player) {
        Var(player, kSlot_sprite_index) = spr_583;
        Var(player, kSlot_image_index) = 0;
        Var(player, kSlot_show_talk_indicator) = 0;
        Var(player, kSlot_facing) = 0;
    });
    Var(self, kSlot_solid) = 0;
}

void obj_door_360_mouse53(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    if (Var(self, kSlot_solid) == 0 || !LockRoomCleared() || !LockHudFree() ||
        !place_meeting(self, self, LockReal(self, kSlot_x), LockReal(self, kSlot_y) + kLockStandBelow, obj_player_parent))
        return;
    Var(self, kSlot_solid) = 0;
    sound_play(snd_9.ToSound());
    // Over a copy of the list: the characters made here are not walked.
    std::vector<GMLObjectInstance*> players;
    With(obj_player, [&players](GMLObjectInstance* player) { players.push_back(player); });
    // Each turn destroys only the player it was given, so the pointers still waiting in the list
    // are not touched by it.
    for (GMLObjectInstance* player : players)
        LockBecomeVariant67(player, self);
}

void obj_door_329_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (Global(kGlobal_gamepad_mode) == 1)
        scr_pad_open_door_329(self, other);
    DoorSwingStep(self);
}

void obj_door_360_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (Global(kGlobal_gamepad_mode) == 1)
        scr_pad_open_door_360(self, other);
    DoorSwingStep(self);
}

void obj_door_360_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    shared_draw_with_shadow(self, other);
    // Solid is 0 once the door is used, which hides the prompt. Whether a player stands near is
    // not asked.
    if (!(LockHudFree() && LockRoomCleared() && Var(self, kSlot_solid) == 1))
        return;
    GMLVarHandle& phase = Var(self, kSlot_facing);
    const double angle = LockReal(self, kSlot_image_angle);
    // Runs from 13 to 19 px: phase 0 gives 16 - 3 = 13 and phase 180 gives 16 + 3 = 19. With
    // image_angle 0 the prompt hangs that far below the door's y, 16 px right of its x.
    const double out = kLockPromptOut - lengthdir_x(kLockPromptBob, phase.ToReal());
    draw_sprite_ext_deferred(self, other, GMLVarHandle(0),
                             GMLVarHandle(LockReal(self, kSlot_x) + kLockPromptOut + lengthdir_x(out, angle + kLockPromptSide)),
                             GMLVarHandle(LockReal(self, kSlot_y) + lengthdir_y(out, angle + kLockPromptSide)),
                             GMLVarHandle(1), GMLVarHandle(1), GMLVarHandle(angle + kLockPromptTurn),
                             Var(self, kSlot_image_blend), Var(self, kSlot_image_alpha), GMLVarHandle());
    // The door's facing holds this phase. It stands still while the prompt is hidden, so the bob
    // resumes where it paused.
    phase += kLockPromptPhaseStep;
}

} // namespace gml
