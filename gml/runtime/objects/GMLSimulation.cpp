/*
 * Holds the runtime's global state and takes it through start, restart and teardown. The statics
 * are built before the entry point; StartSimulation then creates the pools, runs ResetGlobals over
 * the kStartValues table, has the host bind its resource constants and puts the first room into
 * the room variable. ResetGlobals also serves a restart by itself, because it writes just the
 * globals that the table lists. StopSimulation releases constants, pending destructions, the
 * global table and the handles, and deletes the pools last.
 */
#include "gml/runtime/objects/GMLSimulation.h"

#include <string_view>

#include "gml/runtime/values/GMLColour.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/values/GMLPool.h"

namespace gml {

namespace {

// Linear search by name, meant to run at compile time: a name missing from the table reaches the
// throw, which is not allowed in a constant expression, so a misspelt colour stops the build.
constexpr int32_t packedColour(std::string_view name)
{
    for (const GMLColourConstant& constant : kGMLColourConstants) {
        if (name == constant.name)
            return constant.packed;
    }
    throw "no such colour constant"; // fails the constant evaluation
}

// Taking the colour as a template argument forces packedColour to be evaluated by the compiler; as
// an ordinary argument the search could run at start-up and throw there.
template <int32_t Packed>
GMLVarHandle colourHandle()
{
    return GMLVarHandle(GMLColour(Packed));
}

} // namespace

// --- statics, in their order of construction ------------------------------------------------------------------

std::vector<GMLVarHandle> g_pendingDestroys;
// Built ahead of the handles below and therefore destroyed after them, as statics of one
// translation unit are destroyed in reverse order.
GMLGlobalTable g_globalTable;

GMLVarHandle c_aqua = colourHandle<packedColour("c_aqua")>();
GMLVarHandle c_black = colourHandle<packedColour("c_black")>();
GMLVarHandle c_blue = colourHandle<packedColour("c_blue")>();
GMLVarHandle c_dkgray = colourHandle<packedColour("c_dkgray")>();
GMLVarHandle c_fuchsia = colourHandle<packedColour("c_fuchsia")>();
GMLVarHandle c_gray = colourHandle<packedColour("c_gray")>();
GMLVarHandle c_green = colourHandle<packedColour("c_green")>();
GMLVarHandle c_lime = colourHandle<packedColour("c_lime")>();
GMLVarHandle c_ltgray = colourHandle<packedColour("c_ltgray")>();
GMLVarHandle c_maroon = colourHandle<packedColour("c_maroon")>();
GMLVarHandle c_navy = colourHandle<packedColour("c_navy")>();
GMLVarHandle c_olive = colourHandle<packedColour("c_olive")>();
GMLVarHandle c_orange = colourHandle<packedColour("c_orange")>();
GMLVarHandle c_purple = colourHandle<packedColour("c_purple")>();
GMLVarHandle c_red = colourHandle<packedColour("c_red")>();
GMLVarHandle c_silver = colourHandle<packedColour("c_silver")>();
GMLVarHandle c_teal = colourHandle<packedColour("c_teal")>();
GMLVarHandle c_white = colourHandle<packedColour("c_white")>();
GMLVarHandle c_yellow = colourHandle<packedColour("c_yellow")>();

// The constructor's argument fixes the type each built-in has before the game start: integer 0 for
// the scalars, an array for the values kept per view or per pointer.
GMLVarHandle room_width(0);
GMLVarHandle room_height(0);
GMLVarHandle view_xview(eGMLVarType_Array);
GMLVarHandle view_yview(eGMLVarType_Array);
GMLVarHandle view_wview(eGMLVarType_Array);
GMLVarHandle view_hview(eGMLVarType_Array);
GMLVarHandle view_hport(eGMLVarType_Array);
GMLVarHandle view_wport(eGMLVarType_Array);
GMLVarHandle view_xport(eGMLVarType_Array);
GMLVarHandle view_yport(eGMLVarType_Array);
GMLVarHandle view_angle(eGMLVarType_Array);
GMLVarHandle aux_pointer_x(eGMLVarType_Array);
GMLVarHandle aux_pointer_y(eGMLVarType_Array);
GMLVarHandle aux_pointer_active(eGMLVarType_Array);
GMLVarHandle mouse_x(0);
GMLVarHandle mouse_y(0);
GMLVarHandle working_directory(u"");
GMLVarHandle room(eGMLVarType_Room); // a room value without a room
GMLVarHandle room_persistent(0);
GMLVarHandle load_requested_file;
GMLVarHandle restart_requested(0);
GMLVarHandle end_requested(0);
GMLVarHandle keyboard_lastkey(0);
GMLVarHandle current_time(0);

// Last of the runtime's statics to be built, so the first of them to be destroyed.
GMLInstanceList g_allInstances;

uint8_t g_simulationStarted = 0;

namespace {

GMLVarHandle* const kColourConstants[] = {
    &c_aqua, &c_black, &c_blue, &c_dkgray, &c_fuchsia, &c_gray, &c_green, &c_lime, &c_ltgray, &c_maroon,
    &c_navy, &c_olive, &c_orange, &c_purple, &c_red, &c_silver, &c_teal, &c_white, &c_yellow,
};
// Compares the counts only: a colour added to the table also needs its handle in this list, or the
// teardown would not release it.
static_assert(std::size(kColourConstants) == kGMLColourConstants.size());

// The teardown's order: the built-ins in the order above, the three pointer arrays last.
GMLVarHandle* const kBuiltinGlobalsInReleaseOrder[] = {
    &room_width, &room_height, &view_xview, &view_yview, &view_wview, &view_hview, &view_hport, &view_wport,
    &view_xport, &view_yport, &view_angle, &mouse_x, &mouse_y, &working_directory, &room, &room_persistent,
    &load_requested_file, &restart_requested, &end_requested, &keyboard_lastkey, &current_time,
    &aux_pointer_x, &aux_pointer_y, &aux_pointer_active,
};

// --- start values ---------------------------------------------------------------------------------------------

enum class StartKind { Text, Int, Real, FirstElement, HostReal, HostInt };

// One row of the start table. The kind decides which field is read: text for Text, number for Int
// and Real, host for HostReal and HostInt, and none for FirstElement.
struct StartValue {
    int32_t global;
    StartKind kind;
    const char16_t* text = nullptr;
    // Also carries the Int values: a double holds each int32 exactly, so 22500 comes back
    // unchanged from the cast.
    double number = 0.0;
    double (*host)() = nullptr;
};

// These wrappers give the host hooks the one signature that StartValue::host can point to, with
// the result converted to double.
double renderScale() { return HostGetRenderScale(); }
double windowWidth() { return HostGetWindowWidth(); }
double windowHeight() { return HostGetWindowHeight(); }
double internalWidth() { return HostGetInternalWidth(); }
double internalHeight() { return HostGetInternalHeight(); }
// Folds any non-zero answer to 1, so the global holds just 0 or 1; a hook result of 4 is stored as
// 1.
double triggerSwap() { return HostGetTriggerSwap() != 0 ? 1 : 0; }

// Assigned in this order.
const StartValue kStartValues[] = {
    {kGlobal_key_up, StartKind::Text, u"W"},
    {kGlobal_key_down, StartKind::Text, u"S"},
    {kGlobal_key_left, StartKind::Text, u"A"},
    {kGlobal_key_right, StartKind::Text, u"D"},
    {kGlobal_key_restart, StartKind::Text, u"R"},
    {kGlobal_temp_x, StartKind::FirstElement},
    {kGlobal_temp_y, StartKind::FirstElement},
    {kGlobal_display_scale, StartKind::HostReal, nullptr, 0.0, &renderScale},
    {kGlobal_screen_value_762, StartKind::HostReal, nullptr, 0.0, &windowWidth},
    {kGlobal_screen_value_763, StartKind::HostReal, nullptr, 0.0, &windowHeight},
    {kGlobal_screen_width, StartKind::HostReal, nullptr, 0.0, &internalWidth},
    {kGlobal_screen_height, StartKind::HostReal, nullptr, 0.0, &internalHeight},
    {kGlobal_platform_services, StartKind::Int, nullptr, 1},
    {kGlobal_game_value_781, StartKind::Real, nullptr, 0.125},
    {kGlobal_lock_target, StartKind::Int, nullptr, -1},
    {kGlobal_gamepad_mode, StartKind::Int, nullptr, 1},
    {kGlobal_menu_value_600, StartKind::Int, nullptr, 11},
    {kGlobal_screen_value_621, StartKind::Int, nullptr, 12},
    {kGlobal_pad_button_restart, StartKind::Int, nullptr, 11},
    {kGlobal_menu_value_657, StartKind::Int, nullptr, 5},
    {kGlobal_pad_button_pickup, StartKind::Int, nullptr, 11},
    {kGlobal_stick_threshold, StartKind::Int, nullptr, 22500},
    {kGlobal_stick_dead_zone, StartKind::Int, nullptr, 22500},
    {kGlobal_screen_value_665, StartKind::Int, nullptr, 11},
    {kGlobal_screen_value_627, StartKind::Int, nullptr, 1},
    {kGlobal_game_flag_617, StartKind::Int, nullptr, 0},
    {kGlobal_pad_shoulder_layout, StartKind::Int, nullptr, 0},
    {kGlobal_screen_flag_759, StartKind::HostInt, nullptr, 0.0, &triggerSwap},
    {kGlobal_game_flag_777, StartKind::Int, nullptr, 0},
    {kGlobal_screen_flag_687, StartKind::Int, nullptr, 0},
    {kGlobal_game_flag_782, StartKind::Int, nullptr, 1},
};

} // namespace

// --- start, restart, teardown ---------------------------------------------------------------------------------

void ResetGlobals()
{
    for (const StartValue& start : kStartValues) {
        GMLVarHandle* global = g_globalTable.Get(start.global);
        if (!global)
            return; // the table is gone (after the teardown)
        // Two steps: the table gives a pointer to a handle, and the handle gives the value that is
        // assigned in place.
        IGMLVar& value = **global;
        switch (start.kind) {
        case StartKind::Text: value.AssignString(start.text); break;
        // The cast cuts off a fraction, which is why a row such as 0.125 has to be Real: as Int it
        // would be stored as 0.
        case StartKind::Int: value.AssignInt(static_cast<int32_t>(start.number)); break;
        case StartKind::Real: value.AssignReal(start.number); break;
        // Reading element 0 makes an undefined global an array of one undefined element.
        case StartKind::FirstElement: value.Index(0); break;
        // The host is asked again at each reset, so a restart takes up the sizes and scale of that
        // moment.
        case StartKind::HostReal: value.AssignReal(start.host()); break;
        case StartKind::HostInt: value.AssignInt(static_cast<int32_t>(start.host())); break;
        }
    }
}

void StartSimulation()
{
    GMLPoolClaim claim; // the main thread must not touch a pool until the start is over
    // Comes after the claim and before the first assignment, so that values made below find their
    // pools in place.
    CreatePools();
    restart_requested->AssignInt(0);
    end_requested->AssignInt(0);
    keyboard_lastkey->AssignInt(0);
    // May run ahead of the constants, since no start value refers to a resource.
    ResetGlobals();
    working_directory->AssignString(u"");
    for (GMLConstantKind kind : {GMLConstantKind::Sprites, GMLConstantKind::Objects, GMLConstantKind::Rooms,
                                 GMLConstantKind::Sounds, GMLConstantKind::Fonts})
        HostBindConstants(kind);
    // Position 0 of the room order is the first room; the room constants are bound by now.
    room->SetRoom(HostGetRoomRef(HostGetRoomInOrder(0)));
    // Set last, so a teardown after an unfinished start still reads 0.
    g_simulationStarted = 1;
}

void StopSimulation()
{
    // Passed on for four of the kinds; it is true only when StartSimulation ran to its end. Fonts
    // get false in either case.
    bool zeroCaches = g_simulationStarted != 0;
    for (GMLConstantKind kind : {GMLConstantKind::Objects, GMLConstantKind::Sprites, GMLConstantKind::Rooms,
                                 GMLConstantKind::Sounds})
        HostReleaseConstants(kind, zeroCaches);
    HostReleaseConstants(GMLConstantKind::Fonts, false);
    HostClearStatisticMap();
    // Drops the list's references to destroyed instances while the table and the pools still
    // exist.
    g_pendingDestroys.clear();
    g_globalTable.Release();
    for (GMLVarHandle* constant : kColourConstants)
        constant->Release();
    for (GMLVarHandle* builtin : kBuiltinGlobalsInReleaseOrder)
        builtin->Release();
    // Must stay last: the releases above give up values that belong to the pools.
    DestroyPools();
}

void ForgetPendingDestroy(GMLObjectInstance* instance)
{
    // Removes each entry that designates the instance, and with it the list's reference; the
    // others keep their order of destruction. A list of A, B, C without B becomes A, C.
    std::erase_if(g_pendingDestroys, [instance](GMLVarHandle& value) { return value.ToInstance() == instance; });
}

bool is_language_not_english() { return HostIsLanguageNotEnglish(); }

} // namespace gml
