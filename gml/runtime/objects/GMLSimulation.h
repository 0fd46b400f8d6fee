#pragma once

#include <cstdint>
#include <vector>

#include "gml/runtime/objects/GMLGlobalTable.h"
#include "gml/runtime/objects/GMLObject.h"
#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

// The globals that the game start gives a start value.
enum GMLStartGlobal : int32_t {
    kGlobal_key_up = 14,
    kGlobal_key_down = 15,
    kGlobal_key_left = 16,
    kGlobal_key_right = 17,
    kGlobal_key_restart = 18,
    kGlobal_gamepad_mode = 19,
    kGlobal_lock_target = 20,
    kGlobal_temp_x = 31,
    kGlobal_temp_y = 32,
    kGlobal_pad_shoulder_layout = 581,
    kGlobal_platform_services = 594,
    kGlobal_menu_value_600 = 600,
    kGlobal_stick_threshold = 605,
    kGlobal_pad_button_pickup = 606,
    kGlobal_game_flag_617 = 617,
    kGlobal_screen_value_621 = 621,
    kGlobal_screen_value_627 = 627,
    kGlobal_pad_button_restart = 629,
    kGlobal_display_scale = 631,
    kGlobal_screen_width = 637,
    kGlobal_screen_height = 638,
    kGlobal_menu_value_657 = 657,
    kGlobal_screen_value_665 = 665,
    kGlobal_stick_dead_zone = 679,
    kGlobal_screen_flag_687 = 687,
    kGlobal_screen_flag_759 = 759,
    kGlobal_screen_value_762 = 762,
    kGlobal_screen_value_763 = 763,
    kGlobal_game_flag_777 = 777,
    kGlobal_game_value_781 = 781,
    kGlobal_game_flag_782 = 782,
};

// The runtime's statics, made before the entry point in this order (one translation unit keeps it): the
// pending-destroy list, the global table, the colour constants, the built-in globals, the all-instances list.
extern std::vector<GMLVarHandle> g_pendingDestroys;
extern GMLGlobalTable g_globalTable;

extern GMLVarHandle c_aqua, c_black, c_blue, c_dkgray, c_fuchsia, c_gray, c_green, c_lime, c_ltgray, c_maroon,
    c_navy, c_olive, c_orange, c_purple, c_red, c_silver, c_teal, c_white, c_yellow;

// Built-in globals outside the table.
extern GMLVarHandle room_width, room_height;
extern GMLVarHandle view_xview, view_yview, view_wview, view_hview, view_hport, view_wport, view_xport, view_yport,
    view_angle;
extern GMLVarHandle aux_pointer_x, aux_pointer_y, aux_pointer_active;
extern GMLVarHandle mouse_x, mouse_y;
extern GMLVarHandle working_directory;
extern GMLVarHandle room;
extern GMLVarHandle room_persistent;
extern GMLVarHandle load_requested_file;
extern GMLVarHandle restart_requested, end_requested;
extern GMLVarHandle keyboard_lastkey;
extern GMLVarHandle current_time;

// The instances destroyed since the last flush, as instance values in the order of destruction; the list owns one
// reference of each. Drops the value of an instance that is freed another way (with its room), so that the flush
// does not meet it again.
void ForgetPendingDestroy(GMLObjectInstance* instance);

// 0 until StartSimulation has finished, then 1.
extern uint8_t g_simulationStarted;

// Game start, once, on the host's loading thread while the main thread runs no GML code (the pools are claimed
// for the calling thread meanwhile): the start values, the resource constants, the first room.
void StartSimulation();
// The start values of the globals (game start and restart); every other global keeps its value.
void ResetGlobals();
// Teardown at exit: constants, the global table, the colour constants and built-in globals are released (the
// handles left empty, so the static destructors find nothing to free), then the value pools are deleted.
void StopSimulation();

// The configured language is not English.
bool is_language_not_english();

} // namespace gml
