/*
 * Runs the knocked-down boss from lying on the floor until it is replaced by a new boss or by an
 * execution. The sprite serves as the state: 390 is lying, 389 getting up and 436 talking, and the
 * step branches on it. Sliding and waiting run side by side; a body at rest with its wait used up
 * moves on by itself, while a player close enough can cut the wait short. The weapon drop that
 * goes with an execution is driven by rows, and a player's place and mask must be read before a
 * row that removes players destroys them.
 */
#include "game/objects/set_pieces/KnockedDownBoss.h"

#include "game/dialogue/DialogueStart.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/objects/set_pieces/SceneControl.h"
#include "game/scripts/combat/WeaponTables.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kBossFriction = 0.1;
constexpr int32_t kBossWait = 60;
constexpr double kBossTalkFrameStep = 0.125;
constexpr double kBossTalkLoopEnd = 7.3;
constexpr double kBossTalkLoopStart = 4;
constexpr double kBossGetUpFrameStep = 0.2;
constexpr double kBossGetUpEnd = 5;
constexpr int32_t kBossNewWait = 30;
constexpr int32_t kBossNewPhase = 2;
constexpr double kBossReach = 12;
constexpr double kDropReach = 8;

double OfBoss(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// The player stands on the body. The first obj_player_parent is read as object.variable, which gives 0 without a
// player: a body near the room origin would start an execution with nobody to execute it, so a player must exist.
bool PlayerWithin(GMLObjectInstance* self, double reach)
{
    if (!instance_exists(obj_player_parent))
        return false;
    // The comparison is strict: with a reach of 12, a player exactly 12 px away is still outside.
    return point_distance(OfBoss(self, kSlot_x), OfBoss(self, kSlot_y), FirstOf(obj_player_parent, kSlot_x).ToReal(),
                          FirstOf(obj_player_parent, kSlot_y).ToReal()) < reach;
}

// Must run while a player exists, since nothing is left to read once the drop has removed them.
// With several players only the first one's place is kept.
void KeepPlayersPlace()
{
    Global(kGlobal_saved_x) = FirstOf(obj_player_parent, kSlot_x);
    Global(kGlobal_saved_y) = FirstOf(obj_player_parent, kSlot_y);
}

// The mask comes by reference and may lie in a player's own variables, so that player has to be
// alive during the call.
void MakeExecution(GMLObjectInstance* self, const GMLVarHandle& wornMask)
{
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    instance_create(made, OfBoss(self, kSlot_x), OfBoss(self, kSlot_y), obj_execution_195.ToObject());
    if (GMLObjectInstance* execution = made.ToInstance()) {
        Var(execution, kSlot_image_angle) = Var(self, kSlot_image_angle);
        Var(execution, kSlot_worn_mask) = wornMask;
    }
}

// After the talk: the player back in control, then the execution once it stands on the body. The execution is
// made before the player goes and takes the player's own worn_mask.
void TalkOver(GMLObjectInstance* self)
{
    // Reached on each talking step without a dialogue box, so the hand-back is requested again
    // until a player comes close enough.
    SceneSwapPlayers(kScene194HandBack);
    if (!PlayerWithin(self, kBossReach))
        return;
    KeepPlayersPlace();
    MakeExecution(self, FirstOf(obj_player_parent, kSlot_worn_mask));
    // This does not leave the function: the weapons are still dropped below, and Talk then still
    // moves this instance's frame.
    instance_destroy(GMLVarHandle(self));
    ExecutionDropWeapons(kExecutionDrop194);
}

void Talk(GMLObjectInstance* self)
{
    if (!instance_exists(obj_dialogue_box))
        TalkOver(self);
    // Frames 0 to 7 once, then 4 to 7 for as long as it lies there.
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    // The frame climbs by 0.125 through 7.25 to 7.375, the first value not below 7.3, and then
    // returns to 4. One round from 4 to 7.375 lasts 28 steps.
    if (frame < kBossTalkLoopEnd)
        frame += kBossTalkFrameStep;
    else
        frame = kBossTalkLoopStart;
}

// The wait is over: the last knock-down talks (true: the step ends), any other gets up into a new boss.
bool WaitOver(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    if (sprite == spr_390) {
        if (Var(self, kSlot_final_knockdown) == 1) {
            sprite = spr_436;
            // The dialogue starts in the same step as the sprite change because Talk runs from the
            // next step on and takes a missing dialogue box for the end of the talk.
            scr_start_dialogue(self, other, GMLVarHandle(1));
            Var(self, kSlot_image_index) = 0;
            if (instance_exists(obj_player))
                SceneSwapPlayers(kScene354HandOff);
            return true;
        }
        // No return here: the get-up animation begins in this same step. With the sprite no longer
        // 390, the body cannot be executed from now on.
        sprite = spr_389;
        Var(self, kSlot_image_index) = 0;
    }
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    // From 0 in steps of 0.2, getting up takes about 25 steps.
    if (frame < kBossGetUpEnd) {
        frame += kBossGetUpFrameStep;
        return false;
    }
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    instance_create(made, OfBoss(self, kSlot_x), OfBoss(self, kSlot_y), obj_boss_193.ToObject());
    if (GMLObjectInstance* boss = made.ToInstance()) {
        // Whatever has to survive the change of object is copied by hand; the wait and phase are
        // overwritten after the new boss's own create has run.
        Var(boss, kSlot_hit_timer) = Var(self, kSlot_hit_timer);
        Var(boss, kSlot_image_angle) = Var(self, kSlot_image_angle);
        Var(boss, kSlot_wait_timer) = kBossNewWait;
        Var(boss, kSlot_phase) = kBossNewPhase;
    }
    instance_destroy(GMLVarHandle(self));
    return false;
}

// Lying at frame 1 the player executes it at once: the player goes first and the execution wears the chosen mask.
void ExecutionWhileLying(GMLObjectInstance* self)
{
    // An exact test on the frame works because image_speed is 0 and nothing here steps the frame
    // while the sprite is 390.
    if (!(Var(self, kSlot_sprite_index) == spr_390 && Var(self, kSlot_image_index) == 1 &&
          PlayerWithin(self, kBossReach)))
        return;
    // The order is fixed: the place is saved, the drop removes the players, and the mask then
    // comes from a global because no player is left to ask.
    KeepPlayersPlace();
    ExecutionDropWeapons(kExecutionDrop194);
    MakeExecution(self, Global(kGlobal_mask_number));
    instance_destroy(GMLVarHandle(self));
}

} // namespace

// A const object at namespace scope is normally local to its file; the extern declarations in the
// header are what make these rows visible to other users.
const ExecutionDropRow kExecutionDrop194{"boss 194", ExecutionDropKind::Thrown, false, false, kSlot_active, false, true};
const ExecutionDropRow kExecutionDrop364{"enemy 364", ExecutionDropKind::Thrown, true, true, kSlot_active, false, true};
const ExecutionDropRow kExecutionDrop215{"person 215", ExecutionDropKind::Dropped, false, false, kSlot_busy, true,
                                         false};

// Sprite, facing and rounds are all read from the instance itself, which is why its removal comes
// last.
void ExecutionDropWeapon(GMLObjectInstance* player, const ExecutionDropRow& row)
{
    const GMLVarHandle& sprite = Var(player, kSlot_sprite_index);
    GMLVarHandle& mark = Var(player, row.markSlot);
    if (sprite == spr_1 || sprite == spr_133) {
        mark = 1;
    } else {
        if (row.clearsMark)
            mark = 0;
        if (row.savesArmedPlace)
            KeepPlayersPlace();
        GMLVarHandle& made = Var(player, kSlot_new_instance);
        if (row.kind == ExecutionDropKind::Thrown) {
            const bool first = row.firstPlayersPlace;
            const double x = first ? FirstOf(obj_player_parent, kSlot_x).ToReal() : OfBoss(player, kSlot_x);
            const double y = first ? FirstOf(obj_player_parent, kSlot_y).ToReal() : OfBoss(player, kSlot_y);
            const double facing = first ? FirstOf(obj_player_parent, kSlot_facing).ToReal() : OfBoss(player, kSlot_facing);
            // With facing 0 the offset points to 90 degrees, which is up on the screen, so the
            // weapon appears 8 px above the chosen place.
            instance_create(made, x + lengthdir_x(kDropReach, facing + 90), y + lengthdir_y(kDropReach, facing + 90),
                            obj_thrown_weapon.ToObject());
            if (GMLObjectInstance* weapon = made.ToInstance()) {
                Var(weapon, kSlot_image_index) = scr_weapon_from_sprite(player, player, sprite);
                // Starts from the instance's own facing even when the place came from the first
                // player. Facing 0 gives 70 to 110 degrees, centred on the side where the weapon
                // appears.
                Var(weapon, kSlot_direction) = OfBoss(player, kSlot_facing) + 70 + random_real(40);
                Var(weapon, kSlot_speed) = 1 + random_real(2);
                Var(weapon, kSlot_ammo) = Var(player, kSlot_ammo);
            }
        } else {
            instance_create(made, OfBoss(player, kSlot_x), OfBoss(player, kSlot_y), obj_debris_7.ToObject());
            if (GMLObjectInstance* weapon = made.ToInstance()) {
                // Angles run counter-clockwise, so subtracting turns right: direction 90 becomes
                // 45.
                Var(weapon, kSlot_direction) = OfBoss(player, kSlot_direction) - 45;
                Var(weapon, kSlot_speed) = 1 + random_real(1);
                Var(weapon, kSlot_friction) = 0.2;
                Var(weapon, kSlot_image_index) = scr_player_weapon_index(player, player);
            }
        }
    }
    if (row.removes)
        instance_destroy(GMLVarHandle(player));
}

void ExecutionDropWeapons(const ExecutionDropRow& row)
{
    With(obj_player_parent, [&row](GMLObjectInstance* player) { ExecutionDropWeapon(player, row); });
}

void obj_scene_194_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_friction) = kBossFriction;
    Var(self, kSlot_wait_timer) = kBossWait;
    // The 1 that WaitOver looks for has to be set after creation, because this line would
    // overwrite an earlier value.
    Var(self, kSlot_final_knockdown) = 0;
}

namespace {

// The step's states; the windows are solid for them.
void LyingStep(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // Talking comes first because it ignores speed, walls and the wait.
    if (Var(self, kSlot_sprite_index) == spr_436) {
        Talk(self);
        return;
    }
    GMLVarHandle& speed = Var(self, kSlot_speed);
    // Tests the place the body would reach next, so it stops short of a wall and not inside it.
    if (!place_free(GMLVarHandle(self), GMLVarHandle(other), OfBoss(self, kSlot_x) + OfBoss(self, kSlot_hspeed),
                    OfBoss(self, kSlot_y) + OfBoss(self, kSlot_vspeed)))
        speed = 0;
    GMLVarHandle& wait = Var(self, kSlot_wait_timer);
    // The wait also counts down during the slide: a body that takes 40 steps to stop has about 20
    // left to lie still.
    if (wait > 0)
        wait -= 1;
    if (!(speed == 0))
        return;
    // The wait stays at 0 once it gets there, so WaitOver runs on each later step at rest and
    // carries the get-up animation forward.
    if (wait == 0 && WaitOver(self, other))
        return;
    ExecutionWhileLying(self);
}

} // namespace

void obj_scene_194_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // The states live in a separate function so that their early returns cannot skip the matching
    // disable below.
    solid_group_enable(GMLVarHandle());
    LyingStep(self, other);
    // Mended: the game never makes the windows non-solid again, whichever way its step ends.
    solid_group_disable(GMLVarHandle());
}

} // namespace gml
