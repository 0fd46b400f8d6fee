/*
 * Supplies object 589's sprites and rules to the shared player code, which does the aiming,
 * drawing, melee and bullet deaths. A step runs in a fixed order: pad input, level-clear check,
 * prompt, aim and view, movement, then melee. A frozen player drops out before movement, and so
 * before melee. The creation, aim-latch, walk and draw-rule parts are separate functions outside
 * the anonymous namespace, so another player object can build its own events from them.
 */
#include "game/objects/player/ObjPlayerVariant589.h"

#include "game/objects/player/PlayerBulletHit.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/objects/player/PlayerMelee.h"
#include "game/scripts/combat/PlayerMovement.h"
#include "game/scripts/interface/PadPlayerInput.h"
#include "game/scripts/interface/LevelScripts.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/input/GMLKeyboardMouse.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/instances/GMLRuntimeRequests.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kLookKey589 = 16; // Shift, which only keyboard_check_direct sees

// The start values of the create's second step, assigned in this order.
const PlayerStartValue kStartValues589[] = {
    {kSlot_image_speed, 0},     {kSlot_facing, 0},        {kSlot_room_amount_137, 0}, {kSlot_room_amount_138, 0},
    {kSlot_option_texts, 0},    {kSlot_target_distance, 0}, {kSlot_velocity_x, 0},    {kSlot_velocity_y, 0},
    {kSlot_max_speed, 0},       {kSlot_delay_timer, 20},  {kSlot_attack_cooldown, 0}, {kSlot_start_angle, 0},
    {kSlot_player_flag_99, 0},  {kSlot_player_flag_84, 1}, {kSlot_ammo, 3},           {kSlot_hit_timer, 1},
};

// Shorter than obj_player's list: obj_enemy_658 and bullets still in flight are not among the
// blockers here.
const GMLVarHandle* const kClearBlockers[] = {&obj_enemy_parent, &obj_enemy_knocked_down, &obj_marker_470,
                                              &obj_marker_217};

// The strike kills and breaks windows, the throw breaks windows only; the probe's shake is 4 for both.
const GMLVarHandle* const kStrike[] = {&spr_375};
// Named in windowOnlySprites alone, which keeps this sprite out of the lethal sweep.
const GMLVarHandle* const kThrow[] = {&spr_372};
const GMLVarHandle* const kUnarmed[] = {&spr_34, &spr_627};

// The strike's corpse is the cut one (sprite 169 with a piece by frame, or the dog's 132), without bursts.
const PlayerMeleeRules kVariant589Melee{
    .lethalSprites = kStrike,
    .knockdownSprites = {},
    .windowOnlySprites = kThrow,
    .bluntSprites = {},
    .cleaverSprites = kStrike,
    .unarmedSprites = kUnarmed,
    .windowStatistic = false,
    .dogStatistic = false,
    .bluntSecondSound = false,
    .lethalBlockMarksActive = false,
    .goreCorpseByObject = false,
    .gunBursts = false,
    .rareCorpse494 = false,
    .resistanceScript = false,
    .blockedKnockdownFreesGlass = false,
    .bonusOnce = false,
    .windowOnlyShake = 4,
    .alternativeCorpse = false,
    .blow = &spr_375,
};

const PlayerDrawRules kVariant589Draw{
    .walkLegs = &spr_1257, .padFacing = true, .mask = false, .slowLegs = &spr_1258, .overlays = false};

// The speed factor is 1, set by the step itself (no mask-7 rule), and the look marks nothing.
const PlayerViewRules kVariant589View{.lookArray = false, .maskSpeedFactor = false};

// The dead sprite depends on whether one bullet or several hit, and the gore object is tied to
// sprite 1021.
const PlayerBulletDeathRules kVariant589BulletDeath{
    .deadSpriteMany = &spr_1024, .deadSpriteOne = &spr_1023, .gore = &obj_gore_591, .goreOnlyForSprite = &spr_1021};

} // namespace

void PlayerVariant589CreateCommon(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (Global(kGlobal_gamepad_mode) == 1)
        scr_init_input_latches(self, other);
    // These values overwrite whatever the slots held, including facing, ammo (3) and delay_timer
    // (20), so anything that should differ has to be set after this call.
    AssignStartValues(self, kStartValues589);
    Global(kGlobal_lock_target) = -1234;
    // Unlike the start values, an existing notice flag is kept, so running this again does not
    // forget that the notice was shown.
    if (!variable_local_exists(self, other, kSlot_clear_notice_shown))
        Var(self, kSlot_clear_notice_shown) = 0;
    Var(self, kSlot_player_flag_233) = 0;
    GMLVarHandle& x = Var(self, kSlot_x);
    GMLVarHandle& y = Var(self, kSlot_y);
    // A blocked starting point falls back to the saved position, which is not tested in turn, so
    // those globals must already hold a usable spot.
    if (!place_free(self, other, x.ToReal(), y.ToReal())) {
        x = Global(kGlobal_saved_x);
        y = Global(kGlobal_saved_y);
    }
}

void obj_player_variant_589_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    PlayerVariant589CreateCommon(self, other);
    Var(self, kSlot_player_flag_250) = 0;
    // Must follow the common part, whose start values set facing to 0 and would erase the starting
    // direction.
    scr_set_start_facing(self, other);
}

void PlayerVariant589AimLatch(GMLObjectInstance* self)
{
    // Called in both input modes, whereas object 160 does this only in pad mode. While the layout
    // global is true, the flag is back at 0 before the rest of the step runs.
    if (Global(kGlobal_pad_shoulder_layout).ToBool())
        Var(self, kSlot_player_flag_216) = 0;
}

// Returns false when the player is frozen, which tells the caller to skip whatever depends on a
// finished move.
bool PlayerVariant589Walk(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& look = Var(self, kSlot_player_flag_250);
    // Keyboard mode is exactly 0 here; any other mode value reads the pad's shoulder button.
    if (Global(kGlobal_gamepad_mode) == 0)
        look = keyboard_check_direct(kLookKey589) ? 1 : 0;
    else
        look = scr_pad_left_shoulder_held(self, other);
    // Set before the aim call because kVariant589View turns off the mask rule for the factor.
    // Repeating it each step keeps an older value from lingering.
    Var(self, kSlot_speed_factor) = 1;
    // Aim and view come before scr_player_movement, so they work from the position held before
    // this step's move.
    PlayerAimAndView(self, other, look.ToBool(), true, kVariant589View);
    Var(self, kSlot_player_value_205) = view_xview.Index(0);
    Var(self, kSlot_player_value_206) = view_yview.Index(0);
    if (PlayerFrozenWalk(self))
        return false;
    scr_player_movement(self, other);
    return true;
}

void obj_player_variant_589_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // Pad actions come first, so the checks, the aim and the melee below already see what the pad
    // changed in this step.
    if (Global(kGlobal_gamepad_mode) == 1)
        scr_pad_actions_variant_589(self, other);
    PlayerVariant589AimLatch(self);
    PlayerLevelClearCheck(self, kClearBlockers, false, false);
    PlayerProximityPrompt(self);
    if (!PlayerVariant589Walk(self, other))
        return;
    // Runs after the move, so a strike is tested where the player now stands.
    PlayerMeleeSweeps(self, kVariant589Melee);
}

// Returns a reference to the constant this object's own draw event uses, so a change to those
// rules also reaches the callers of this function.
const PlayerDrawRules& Variant589DrawRules() { return kVariant589Draw; }

void obj_player_variant_589_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    PlayerDraw(self, other, kVariant589Draw);
}

void obj_player_variant_589_collision_obj_enemy_bullet(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // The collision is handled by the shared code; only the sprites and the gore choice come from
    // here.
    PlayerBulletCollision(self, other, kVariant589BulletDeath);
}

} // namespace gml
