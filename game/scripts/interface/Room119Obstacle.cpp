/*
 * Runs the single scripted obstacle of room 119. The entry script checks the room, finds the
 * obstacle by its exact position and looks for a player on its left. It then lets the players drop
 * their weapons and go, and only afterwards swaps in the opened scenes. The obstacle's sprite
 * doubles as the record that it has been used.
 */
#include "game/scripts/interface/Room119Obstacle.h"

#include "game/scripts/combat/MaskOffsets.h"
#include "game/scripts/combat/WeaponTables.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {
namespace room119 {

constexpr double kObstacleX = 480;
constexpr double kObstacleY = 256;
// The character must stand this far left of the obstacle.
constexpr double kApproach = 16;
// The dropped weapon starts this far to the right-hand side of the first player's facing.
constexpr double kDropSide = 8;

double Real(GMLObjectInstance* instance, int32_t slot) { return Var(instance, slot).ToReal(); }

// A character at the obstacle drops the weapon its sprite shows (none for sprite 1) and goes.
void LeaveAtObstacle(GMLObjectInstance* player)
{
    // A reference, so the sprite assigned after the drop changes the player itself.
    GMLVarHandle& sprite = Var(player, kSlot_sprite_index);
    if (sprite == spr_1) {
        Var(player, kSlot_active) = 1;
    } else {
        // Where the weapon starts is the first live player's; what it is and how it flies are this one's.
        const double px = obj_player_parent.Member(kSlot_x).ToReal();
        const double py = obj_player_parent.Member(kSlot_y).ToReal();
        // Facing minus 90 is the right-hand side: with facing 0 the angle is -90, and the weapon
        // starts 8 px below the player.
        const double side = (obj_player_parent.Member(kSlot_facing) - 90).ToReal();
        GMLVarHandle& weapon = Var(player, kSlot_new_instance);
        instance_create(weapon, px + lengthdir_x(kDropSide, side), py + lengthdir_y(kDropSide, side),
                        obj_thrown_weapon.ToObject());
        // Must read the sprite before it is set to sprite 1 below, since the sprite is what
        // identifies the weapon.
        weapon.Member(kSlot_image_index) = scr_weapon_from_sprite(player, player, sprite);
        const double spread = random_real(40);
        // The spread runs from 0 up to 40, so with facing 0 the weapon flies between -70 and -110
        // degrees, centred on the player's right.
        weapon.Member(kSlot_direction) = Var(player, kSlot_facing) - 70 - spread;
        const double speed = random_real(2);
        // Gives a speed from 1 up to 3. It is drawn after the spread; swapping the two draws would
        // change the results of a seeded random sequence.
        weapon.Member(kSlot_speed) = speed + 1;
        // The dropped weapon keeps the rounds its carrier had left.
        weapon.Member(kSlot_ammo) = Var(player, kSlot_ammo);
        sprite = spr_1;
    }
    // Comes last because the start position above is read through the player object, which needs a
    // live instance.
    instance_destroy(player);
}

void OpenObstacle(GMLObjectInstance* obstacle)
{
    const double x = Real(obstacle, kSlot_x), y = Real(obstacle, kSlot_y);
    GMLVarHandle& made = Var(obstacle, kSlot_new_instance);
    // With the obstacle at (480, 256) this lands at (474, 272).
    instance_create(made, x - 6, y + 16, obj_scene_324.ToObject());
    made.Member(kSlot_sprite_index) = spr_802;
    made.Member(kSlot_image_angle) = 0;
    // Runs with the new scene as self. The mask offsets are looked up by sprite, so sprite 802
    // must already be assigned, and old offsets are cleared first.
    With(made, [obstacle](GMLObjectInstance* scene) {
        scr_clear_mask_offsets(scene, obstacle);
        scr_set_mask_offsets(scene, obstacle, Var(scene, kSlot_sprite_index));
    });
    Var(obstacle, kSlot_sprite_index) = spr_575;
    Var(obstacle, kSlot_image_index) = 1;
    // Reuses the same variable, so from here on it means scene 323 at (486, 256); work on the
    // first scene must be finished by now.
    instance_create(made, x + 6, y, obj_scene_323.ToObject());
    // Mirrors the scene horizontally.
    made.Member(kSlot_image_xscale) = -1;
    Var(obstacle, kSlot_delay_timer) = 2;
}

} // namespace room119
} // namespace

void scr_use_room119_obstacle(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace room119;
    if (GMLStubRegistry::RunFake("scr_use_room119_obstacle", self, other))
        return;
    if (!(room == rm_119))
        return;
    With(obj_obstacle_11, [self](GMLObjectInstance* obstacle) {
        if (!(Var(obstacle, kSlot_x) == kObstacleX && Var(obstacle, kSlot_y) == kObstacleY))
            return;
        // Already used: stop before the players are touched.
        if (Var(obstacle, kSlot_sprite_index) == spr_575) {
            Var(obstacle, kSlot_active) = 1;
            return;
        }
        // Tests the obstacle's mask moved 16 px left, to (464, 256), so any player-family instance
        // there counts, not only self.
        if (!place_meeting(obstacle, self, Real(obstacle, kSlot_x) - kApproach, Real(obstacle, kSlot_y),
                           obj_player_parent))
            return;
        // Applies to all player-family instances, including those nowhere near the obstacle.
        With(obj_player_parent, &LeaveAtObstacle);
        OpenObstacle(obstacle);
    });
}

} // namespace gml
