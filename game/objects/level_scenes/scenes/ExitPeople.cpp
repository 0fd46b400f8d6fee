/*
 * Moves the people who stand in for the player at level exits, and the riser that a player
 * replaces at its end. Four of them share PersonExitStep, which takes their differences from
 * kExitPeople: it turns the person to 0, lets it wait, then locks the level controller and hands
 * it a target room. The create events have to run first, because they stop the sprite's own
 * animation and fill wait_timer, after which the steps move image_index by hand. The riser has a
 * step of its own and shares its progress with obj_scene_819 through a flag on that scene.
 */
#include "game/objects/level_scenes/scenes/ExitPeople.h"

#include <algorithm>

#include "game/objects/player/PlayerFamily.h"
#include "game/scripts/combat/MaskOffsets.h"
#include "game/scripts/game_flow/LineTests.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/world/GMLRooms.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kPersonWait = 5;
constexpr int32_t kPersonTurnStep = 6;
constexpr double kPersonEntrySpeed = 0.2;

constexpr double kRiserSpeed = 0.25, kRiserLastFrame = 27, kRiserEffectFrame = 20, kRiserFacing = 90;
constexpr int32_t kRiserClearedOffsets = 32;
constexpr double kRiserEffectSpeed = -2.5;

constexpr double kDroppedSpeed = 2.5, kDroppedDirection = -45;
constexpr int32_t kDroppedWeapon = 17;

// The first number of a row is the key its handler passes to RowOf, so a changed number has to be
// changed in both places.
constexpr ExitPersonRow kExitPeople[] = {
    {751, &obj_npc_751_step, ExitEntry::SpriteSwitch, ExitDestination::NextRoom, 7},
    {754, &obj_npc_754_step, ExitEntry::UnlockedSound, ExitDestination::PreviousRoom, 4},
    {822, &obj_npc_822_step, ExitEntry::SpriteSwitch, ExitDestination::Room166, 7},
    {825, &obj_npc_825_step, ExitEntry::UnlockedSound, ExitDestination::Room31, 4},
};

// The search result is dereferenced without a test for the end, so the number must be one listed
// in kExitPeople. The four step handlers below pass exactly those numbers.
const ExitPersonRow& RowOf(int32_t object)
{
    return *std::find_if(std::begin(kExitPeople), std::end(kExitPeople),
                         [object](const ExitPersonRow& row) { return row.object == object; });
}

void PersonWait(GMLObjectInstance* self)
{
    // With the animation stopped, image_index changes only where a step adds to it, which lets the
    // exit step hold the entry on its last frame.
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_wait_timer) = kPersonWait;
}

void PersonMaskOffsets(GMLObjectInstance* self, GMLObjectInstance* other)
{
    scr_clear_mask_offsets(self, other);
    scr_set_mask_offsets(self, other, Var(self, kSlot_sprite_index));
}

void TellController(int32_t slot, const GMLVarHandle& value) { SetOnAll(obj_level_controller, slot, value); }

// The relative destinations are worked out from the current room at the moment of the call, the
// other two are fixed rooms.
GMLVarHandle Destination(ExitDestination destination)
{
    GMLVarHandle target;
    switch (destination) {
    case ExitDestination::NextRoom: target.SetRoom(room_next(room.ToRoom())); break;
    case ExitDestination::PreviousRoom: target.SetRoom(room_previous(room.ToRoom())); break;
    case ExitDestination::Room166: target = rm_166; break;
    case ExitDestination::Room31: target = rm_31; break;
    }
    return target;
}

// Runs as three phases that are tested afresh in every step: turning, waiting, entering. The early
// returns keep the controller untouched until the first two are over.
void PersonExitStep(GMLObjectInstance* self, GMLObjectInstance* other, const ExitPersonRow& row)
{
    GMLVarHandle& angle = Var(self, kSlot_image_angle);
    // The reference writes straight into image_angle. From 20 degrees, steps of 6 leave 14, 8 and
    // 2 before the turn can end at 0.
    angle = scr_turn_toward_angle(self, other, angle, GMLVarHandle(0), GMLVarHandle(kPersonTurnStep));
    if (angle != 0)
        return;
    // Counts only once the angle is 0. A wait of 5 uses up five steps, and the entry starts in the
    // sixth.
    GMLVarHandle& wait = Var(self, kSlot_wait_timer);
    if (wait > 0) {
        wait -= 1;
        return;
    }
    if (row.entry == ExitEntry::SpriteSwitch) {
        // Changing the sprite makes this test fail from the next step on, so the rewind to frame 0
        // and the sound happen once.
        if (Var(self, kSlot_sprite_index) == spr_367) {
            Var(self, kSlot_sprite_index) = spr_1238;
            Var(self, kSlot_image_index) = 0;
            sound_play(snd_68.ToSound());
        }
    } else if (FirstOf(obj_level_controller, kSlot_menu_locked) == 0) {
        // Without a controller the lock reads 0 in every step: the sound is played again each time (kept).
        sound_play(snd_68.ToSound());
    }
    // Written in every step, so the controller keeps the last person's destination.
    TellController(kSlot_menu_locked, GMLVarHandle(1));
    // Sent after the entry above, whose UnlockedSound case must still see the lock as it was
    // before this step.
    TellController(kSlot_menu_room_151, GMLVarHandle(1));
    TellController(kSlot_target_room, Destination(row.destination));
    // At 0.2 a step, a last frame of 7 takes about 35 steps from frame 0, and a last frame of 4
    // about 20.
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    if (frame < row.lastFrame)
        frame += kPersonEntrySpeed;
}

} // namespace

std::span<const ExitPersonRow> ExitPersonRows() { return kExitPeople; }

void shared_create_person_wait(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { PersonWait(self); }

void obj_npc_751_step(GMLObjectInstance* self, GMLObjectInstance* other) { PersonExitStep(self, other, RowOf(751)); }
void obj_npc_754_step(GMLObjectInstance* self, GMLObjectInstance* other) { PersonExitStep(self, other, RowOf(754)); }
void obj_npc_822_step(GMLObjectInstance* self, GMLObjectInstance* other) { PersonExitStep(self, other, RowOf(822)); }
void obj_npc_825_step(GMLObjectInstance* self, GMLObjectInstance* other) { PersonExitStep(self, other, RowOf(825)); }

void obj_npc_822_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    PersonWait(self);
    PersonMaskOffsets(self, other);
    With(obj_player, [](GMLObjectInstance* player) {
        const GMLVarHandle& sprite = Var(player, kSlot_sprite_index);
        // Both comparisons must fail for the return, so a player in either sprite goes on to drop
        // the weapon.
        if (sprite != spr_1411 && sprite != spr_134)
            return;
        // The new weapon is kept in the player's own new_instance, and the member writes below go
        // through that reference. Direction -45 points down and to the right.
        GMLVarHandle& weapon = Var(player, kSlot_new_instance);
        instance_create(weapon, Var(player, kSlot_x).ToReal(), Var(player, kSlot_y).ToReal(),
                        obj_thrown_weapon.ToObject());
        weapon.Member(kSlot_speed) = kDroppedSpeed;
        weapon.Member(kSlot_direction) = int32_t(kDroppedDirection);
        weapon.Member(kSlot_image_index) = kDroppedWeapon;
        weapon.Member(kSlot_ammo) = 0;
    });
}

void obj_npc_822_room_end(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // The flag is cleared on the scene before the person removes itself.
    With(obj_scene_819, [](GMLObjectInstance* scene) { Var(scene, kSlot_world_flag_345) = 0; });
    instance_destroy(GMLVarHandle(self));
}

void obj_npc_825_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    PersonWait(self);
    PersonMaskOffsets(self, other);
    Global(kGlobal_mask_chosen) = 1;
}

void obj_npc_821_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // Used here for its stopped animation: the step below raises the frame itself.
    PersonWait(self);
    Var(self, kSlot_image_angle) = int32_t(kRiserFacing);
    // The same effect as scr_clear_mask_offsets, written out in the object.
    GMLVarHandle& index = Var(self, kSlot_loop_index);
    for (index = 0; index < kRiserClearedOffsets; index += 1) {
        Var(self, kSlot_mask_offset_y).Index(index.ToInt()) = 0;
        Var(self, kSlot_mask_offset_x).Index(index.ToInt()) = 0;
    }
}

// From frame 0 the quarter steps reach 27 after 108 steps, and the following step swaps the riser
// for a player at the same place.
void obj_npc_821_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    if (frame < kRiserLastFrame) {
        frame += kRiserSpeed;
    } else {
        GMLVarHandle player;
        instance_create(player, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), obj_player.ToObject());
        instance_destroy(GMLVarHandle(self));
    }
    // Tested after the frame has moved, so the effect starts in the very step that reaches 20, the
    // 80th from frame 0. It also runs in the step that destroys the riser.
    if (frame >= kRiserEffectFrame) {
        With(obj_scene_819, [](GMLObjectInstance* scene) {
            GMLVarHandle& secondMode = Var(scene, kSlot_world_flag_404);
            // This test is repeated in every step from frame 20 on. The flag set below is what
            // limits each scene to one sound and one effect.
            if (secondMode != 0)
                return;
            secondMode = 1;
            sound_play(snd_67.ToSound());
            GMLVarHandle& effect = Var(scene, kSlot_new_instance);
            instance_create(effect, Var(scene, kSlot_x).ToReal(), Var(scene, kSlot_y).ToReal(),
                            obj_effect_820.ToObject());
            effect.Member(kSlot_hspeed) = kRiserEffectSpeed;
        });
    }
}

} // namespace gml
