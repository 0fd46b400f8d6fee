/*
 * Removes characters from play in two ways: an exit that swallows one, animates and then requests
 * a room change, and a spot that swaps one for another object. The exit keeps its state in its
 * sprite: once a side test has set spr_1081, the step counts the frame up and then writes its
 * request into obj_level_controller. That controller's menu_locked is the shared latch, needed at
 * 0 for a request and set to 1 by it.
 */
#include "game/objects/level_scenes/scenes/LevelExits.h"

#include "game/objects/player/PlayerFamily.h"
#include "game/scripts/game_flow/RoomMusic.h"
#include "game/scripts/game_flow/RoomSequence.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kExitSideReach = 8;
constexpr double kExitCentreWindow = 6;
constexpr double kExitAnimationEnd = 15;
constexpr double kExitAnimationSpeed = 0.15;
constexpr double kSpotReach = 8;

double ExitReal(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// The character at the side of the exit `turn` degrees from its angle, within the centre window in x: it is
// taken in.
bool ExitTakesFromSide(GMLObjectInstance* self, double turn)
{
    const double x = ExitReal(self, kSlot_x), y = ExitReal(self, kSlot_y);
    // At image_angle 0 a turn of 90 tests 8 px above the exit and -90 tests 8 px below; the exit
    // itself does not move.
    const double side = ExitReal(self, kSlot_image_angle) + turn;
    if (!place_meeting(self, self, x + lengthdir_x(kExitSideReach, side), y + lengthdir_y(kExitSideReach, side),
                       obj_player_variant_589))
        return false;
    // Only x is compared, whatever the exit's angle.
    const GMLVarHandle characterX = FirstOf(obj_player_variant_589, kSlot_x);
    // Both bounds are exclusive: with the exit at x 100, a character at 95 or 105 passes, one at
    // 94 or 106 does not.
    if (!(characterX > x - kExitCentreWindow && characterX < x + kExitCentreWindow))
        return false;
    With(obj_player_variant_589, [](GMLObjectInstance* character) { instance_destroy(GMLVarHandle(character)); });
    Var(self, kSlot_sprite_index) = spr_1081;
    return true;
}

// Tests the spot as if it stood 8 px further left. All instances of the character go but a single
// person is made, and with none left to meet, later steps make no second one.
void SpotReplaces(GMLObjectInstance* self, const GMLObjectConstant& character, const GMLVarHandle& person)
{
    const double x = ExitReal(self, kSlot_x), y = ExitReal(self, kSlot_y);
    if (!place_meeting(self, self, x - kSpotReach, y, character))
        return;
    With(character, [](GMLObjectInstance* taken) { instance_destroy(GMLVarHandle(taken)); });
    GMLVarHandle created;
    instance_create(created, x, y, person.ToObject());
}

} // namespace

void obj_scene_633_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // The step advances the frame by hand; automatic animation on top would end the count early.
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_prop_flag_69) = 0;
}

void obj_scene_633_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (Global(kGlobal_level_active) == 1) {
        ExitTakesFromSide(self, 90);
        // The second side is tested after the first: a character that meets both ends the exit flipped.
        if (ExitTakesFromSide(self, -90))
            Var(self, kSlot_image_yscale) = -1;
    }
    // Outside the level_active check, so an animation already begun runs on if the level goes
    // inactive.
    if (Var(self, kSlot_sprite_index) != spr_1081)
        return;
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    // Counted from frame 0, 15 / 0.15 gives about 100 steps.
    if (frame < kExitAnimationEnd) {
        frame += kExitAnimationSpeed;
        return;
    }
    // While something else holds the lock the exit waits on its last frame and tries again each
    // step; its own lock below stops a repeated request.
    if (FirstOf(obj_level_controller, kSlot_menu_locked) != 0)
        return;
    sound_play(snd_57.ToSound());
    SetOnAll(obj_level_controller, kSlot_target_room, scr_scene_exit_room(self, other));
    SetOnAll(obj_level_controller, kSlot_menu_flag_168, GMLVarHandle(1));
    // After the exit room: the music script sees what the room script changed.
    SetOnAll(obj_level_controller, kSlot_music_file, scr_room_music(self, other, room));
    SetOnAll(obj_level_controller, kSlot_menu_locked, GMLVarHandle(1));
    SetOnAll(obj_level_controller, kSlot_menu_room_151, GMLVarHandle(1));
}

void obj_scene_660_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    if (Global(kGlobal_level_active) != 1)
        return;
    SpotReplaces(self, obj_player_variant_589, obj_npc_754);
    SpotReplaces(self, obj_player_variant_67, obj_npc_825);
}

} // namespace gml
