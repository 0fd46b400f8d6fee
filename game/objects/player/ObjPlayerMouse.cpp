/*
 * Turns held and released mouse buttons into attacks, throws, pick-ups and lock-on changes. The
 * event handlers for left and right test for pad mode and then hand over to the weapon scripts,
 * directly or through the two shared button functions. Before a left press becomes an attack, room
 * 119 may use it to open an obstacle, which removes the players. The right button keeps its
 * progress in the weapon_flag slot, which links the held and the released event.
 */
#include "game/objects/player/ObjPlayer.h"

#include "game/objects/player/PlayerFamily.h"
#include "game/scripts/combat/MaskOffsets.h"
#include "game/scripts/combat/PlayerAttack.h"
#include "game/scripts/combat/PlayerWeapons.h"
#include "game/scripts/combat/WeaponTables.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kThrowCount = 20;
constexpr double kObstacleX = 480;
constexpr double kObstacleY = 256;

// What obj_player locks on to, in the order the toggle tests them.
constexpr const GMLObjectConstant* kLockTargets[] = {&obj_enemy_parent, &obj_enemy_166, &obj_enemy_658,
                                                &obj_marker_217,   &obj_enemy_550, &obj_marker_470};

bool PadMode() { return Global(kGlobal_gamepad_mode) == 1; }

// A player-family instance at the obstacle: unarmed it only gets active := 1, armed it drops its weapon beside the
// first player; it goes either way.
void LeaveAtTheObstacle(GMLObjectInstance* player)
{
    if (Var(player, kSlot_sprite_index) == spr_1) {
        Var(player, kSlot_active) = 1;
    } else {
        // The position comes from the first player-family instance, not from the one passed in.
        // The weapon appears 8 pixels to the right of that facing, which at facing 0 means 8
        // pixels down the screen.
        const double angle = (obj_player_parent.Member(kSlot_facing) - 90).ToReal();
        GMLVarHandle& dropped = Var(player, kSlot_new_instance);
        instance_create(dropped, obj_player_parent.Member(kSlot_x).ToReal() + lengthdir_x(8, angle),
                        obj_player_parent.Member(kSlot_y).ToReal() + lengthdir_y(8, angle),
                        obj_thrown_weapon.ToObject());
        // The weapon is worked out from the sprite, so this has to happen before the sprite is set
        // to the unarmed spr_1 below.
        dropped.Member(kSlot_image_index) = scr_weapon_from_sprite(player, player, Var(player, kSlot_sprite_index));
        // The weapon flies off to the right, between 70 and 110 degrees clockwise from the facing:
        // a facing of 90 gives a direction from 20 down to -20.
        dropped.Member(kSlot_direction) = Var(player, kSlot_facing) - 70 - random_real(40);
        dropped.Member(kSlot_speed) = 1 + random_real(2);
        dropped.Member(kSlot_ammo) = Var(player, kSlot_ammo);
        Var(player, kSlot_sprite_index) = spr_1;
    }
    instance_destroy(player);
}

// The obstacle opens: the scene pieces appear beside it. Self is the obstacle.
void OpenObstacle(GMLObjectInstance* obstacle)
{
    const double x = Var(obstacle, kSlot_x).ToReal(), y = Var(obstacle, kSlot_y).ToReal();
    GMLVarHandle& made = Var(obstacle, kSlot_new_instance);
    instance_create(made, x - 6, y + 16, obj_scene_324.ToObject());
    made.Member(kSlot_sprite_index) = spr_802;
    made.Member(kSlot_image_angle) = 0;
    // The offsets are set on the new piece itself and depend on its sprite, so spr_802 has to be
    // assigned first.
    With(made, [](GMLObjectInstance* scene) {
        scr_clear_mask_offsets(scene, scene);
        scr_set_mask_offsets(scene, scene, Var(scene, kSlot_sprite_index));
    });
    // This sprite also marks the obstacle as open: ObstacleTakesThePress looks for it and does not
    // open the obstacle twice.
    Var(obstacle, kSlot_sprite_index) = spr_575;
    Var(obstacle, kSlot_image_index) = 1;
    // The handle is reused here, so the first piece must be fully set up before this line. With
    // the obstacle at (480, 256) the pieces stand at (474, 272) and (486, 256).
    instance_create(made, x + 6, y, obj_scene_323.ToObject());
    made.Member(kSlot_image_xscale) = -1;
    Var(obstacle, kSlot_delay_timer) = 2;
}

// Room 119's obstacle at (480, 256) takes the press while a player stands just left of it. True when it did.
bool ObstacleTakesThePress(GMLObjectInstance* self)
{
    bool taken = false;
    With(obj_obstacle_11, [&](GMLObjectInstance* obstacle) {
        if (taken || !(Var(obstacle, kSlot_x) == kObstacleX && Var(obstacle, kSlot_y) == kObstacleY))
            return;
        // An open obstacle only becomes active and does not take the press, so the left button
        // goes on to attack.
        if (Var(obstacle, kSlot_sprite_index) == spr_575) {
            Var(obstacle, kSlot_active) = 1;
            return;
        }
        const double x = Var(obstacle, kSlot_x).ToReal(), y = Var(obstacle, kSlot_y).ToReal();
        // The obstacle is tested as if it stood 16 pixels further left, at x 464, which finds a
        // player beside it without an actual overlap.
        if (!place_meeting(obstacle, self, x - 16, y, obj_player_parent))
            return;
        With(obj_player_parent, &LeaveAtTheObstacle);
        OpenObstacle(obstacle);
        taken = true;
    });
    return taken;
}

} // namespace

// There is no pad test in here, so a caller that must respect pad mode has to check it first. When
// the obstacle takes the press the players have been destroyed, hence the return before the
// attack.
void PlayerLeftButtonHeld(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (room == rm_119 && ObstacleTakesThePress(self))
        return;
    scr_player_attack(self, other);
}

// Held steps 1 to 20 raise the count from 0 to 20, and from step 21 on each step calls the throw
// for as long as the count stays at 20.
void PlayerRightButtonHeld(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& count = Var(self, kSlot_weapon_flag);
    if (count < kThrowCount)
        count += 1;
    else
        scr_player_throw_weapon(self, other);
}

void obj_player_mouse_global_left_held(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (PadMode())
        return;
    PlayerLeftButtonHeld(self, other);
}

void obj_player_mouse_global_right_held(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (PadMode())
        return;
    PlayerRightButtonHeld(self, other);
}

void obj_player_mouse_global_right_released(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (PadMode())
        return;
    GMLVarHandle& count = Var(self, kSlot_weapon_flag);
    // A count of 20 means the hold was long enough for a throw, so the release picks nothing up
    // and leaves the count alone. After a shorter hold the count returns to 0, so separate short
    // presses never add up to a throw.
    if (count >= kThrowCount)
        return;
    scr_player_pick_up(self, other);
    count = 0;
}

void obj_player_mouse_global_middle_pressed(GMLObjectInstance* self, GMLObjectInstance* other)
{
    PlayerLockOnToggle(self, other, kLockTargets);
}

} // namespace gml
