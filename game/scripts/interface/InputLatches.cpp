/*
 * Clears the pad's input latches and turns the held restart button into the action that fits the
 * caller: a level restart, a key event for R, or a fade started on the level controller. The
 * scripts communicate through instance variables, chiefly menu_locked, which starts the
 * controller's fade, and menu_room_151, which is set to 0 or 1 beside it. All of them run through
 * one wrapper that lets a registered fake replace the body. The last three poll the button
 * themselves, whereas the level restart expects its caller to have detected the press.
 */
#include "game/scripts/interface/InputLatches.h"

#include <array>

#include "game/scripts/game_flow/AchievementProgress.h"
#include "game/scripts/interface/PadReading.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"

namespace gml {

namespace {
namespace input_latches {

constexpr std::array<GameVariableSlot, 13> kInputLatches = {
    kSlot_input_latch_a, kSlot_input_latch_d,   kSlot_input_latch_e,   kSlot_input_latch_f, kSlot_input_latch_g,
    kSlot_input_latch_c, kSlot_hud_flag_171,    kSlot_input_latch_b,   kSlot_pad_throw_latch, kSlot_pad_lock_latch,
    kSlot_hud_flag_306,  kSlot_hud_flag_338,    kSlot_pad_flick_latch,
};

// Whether the restart button (global 629) is held on pad 0.
bool RestartHeld(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // The configured button is looked up on each call and turned into a mask first, because the
    // pad check works on masks. A changed button setting therefore takes effect at the next call.
    const GMLVarHandle mask = scr_pad_button_mask(self, other, Global(kGlobal_pad_button_restart));
    return scr_pad_check_button(self, other, GMLVarHandle(0), mask) == 1;
}

// object.variable as a read: the first instance's.
GMLVarHandle FirstOf(const GMLVarHandle& object, int32_t slot)
{
    // A failed lookup of the object or its variable reads as 0 instead of stopping the script. A
    // comparison with 0 therefore also succeeds when there was nothing to read.
    GMLObject* type = object.ToObject();
    GMLVarHandle* variable = type ? ObjectVariable(type, slot) : nullptr;
    return variable ? *variable : GMLVarHandle(0);
}

// object.variable as a write: every instance's.
void SetOnAll(const GMLObjectConstant& object, int32_t slot, const GMLVarHandle& value)
{
    With(object, [&](GMLObjectInstance* instance) { Var(instance, slot) = value; });
}

// Runs either the fake or the body, not both. The bodies capture by reference, which is sound
// because they are called before this function returns.
template <typename Body>
void Script(const char* name, GMLObjectInstance* self, GMLObjectInstance* other, Body body)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor(name)) {
        (*fake)(self, other, {});
        return;
    }
    body();
}

} // namespace input_latches
} // namespace

using namespace input_latches;

std::span<const GameVariableSlot> InputLatchSlots() { return kInputLatches; }

void scr_init_input_latches(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Script("scr_init_input_latches", self, other, [&] {
        for (GameVariableSlot latch : kInputLatches)
            Var(self, latch) = 0;
    });
}

void scr_pad_restart_level(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Script("scr_pad_restart_level", self, other, [&] {
        // Both cases leave the room running: active is set and the script ends before anything is
        // saved or locked. The sprite is read only if an instance of the scene exists.
        if (instance_exists(obj_player_parent) ||
            (instance_exists(obj_scene_633) && FirstOf(obj_scene_633, kSlot_sprite_index) == spr_1081)) {
            Var(self, kSlot_active) = 1;
            return;
        }
        // Progress is saved before the lock is set, so it is already stored when the fade begins.
        scr_save_achievement_progress(self, other);
        Var(self, kSlot_menu_locked) = 1;
        Var(self, kSlot_menu_room_151) = 0;
    });
}

void scr_pad_restart_as_key_r(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Script("scr_pad_restart_as_key_r", self, other, [&] {
        // This tests for held, not for newly pressed, so the event repeats at each call until the
        // button is released. The R handler has to cope with that.
        if (RestartHeld(self, other))
            event_perform(GMLVarHandle(self), GMLVarHandle(other), eGMLEvent_KeyPress, ord(u"R"));
    });
}

void scr_pad_restart_boss_655(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Script("scr_pad_restart_boss_655", self, other, [&] {
        // Holding the button only writes the same 1 again, so repeated calls change nothing
        // further.
        if (RestartHeld(self, other) && instance_exists(obj_player_dead))
            SetOnAll(obj_level_controller, kSlot_menu_locked, GMLVarHandle(1));
    });
}

void scr_pad_restart_npc_389(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Script("scr_pad_restart_npc_389", self, other, [&] {
        // The lock doubles as a guard against repeats: the first pass sets it to 1, so later calls
        // with the button still held return here and do not overwrite the room, the music or the
        // kept position.
        if (!RestartHeld(self, other) || !instance_exists(obj_player_dead) ||
            !(FirstOf(obj_level_controller, kSlot_menu_locked) == 0))
            return;
        SetOnAll(obj_level_controller, kSlot_menu_locked, GMLVarHandle(1));
        SetOnAll(obj_level_controller, kSlot_menu_room_151, GMLVarHandle(1));
        SetOnAll(obj_level_controller, kSlot_target_room, rm_112);
        SetOnAll(obj_level_controller, kSlot_menu_flag_168, GMLVarHandle(1));
        SetOnAll(obj_level_controller, kSlot_music_file, working_directory + u"\\Ombrelin.mp3");
        // The existence check above guarantees that there is a body to read. Position and angle
        // are taken from the first instance, so with several bodies the others are ignored.
        Global(kGlobal_setpiece_value_681) = FirstOf(obj_player_dead, kSlot_x);
        Global(kGlobal_setpiece_value_682) = FirstOf(obj_player_dead, kSlot_y);
        Global(kGlobal_setpiece_value_683) = FirstOf(obj_player_dead, kSlot_image_angle);
    });
}

} // namespace gml
