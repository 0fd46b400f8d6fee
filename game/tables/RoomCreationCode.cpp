/*
 * Holds the creation code of the rooms and finds it by room index. A compile-time array maps each
 * index to a handler or null, and several rooms may share one handler. Most handlers only reset
 * global flags; others remake surfaces, swap sprites or adjust instances. The level rooms all go
 * through RunLevelBody, which takes their differences from a table of rows. Several bodies first
 * test a shared guard flag and leave everything untouched when it is set.
 */
#include "game/tables/RoomCreationCode.h"

#include <array>
#include <string>

#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/runtime/values/GMLElementRead.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"
#include "host/shell/data/LocalizationTable.h"

namespace gml {

namespace {

// The guard of several bodies: once the room flag is set, the body does nothing at all.
bool IsGuarded() { return Global(kGlobal_room_flag_586).ToBool(); }


// The sprite is written to each instance the walk visits, so instances created later keep their
// own.
void SetSprites(const GMLObjectConstant& object, const GMLVarHandle& sprite)
{
    With(object, [&](GMLObjectInstance* self) { Var(self, kSlot_sprite_index) = sprite; });
}

// Into the surface: cleared to transparent black (value 2 of 255, alpha 0).
void ClearSurface(const GMLVarHandle& surface)
{
    // Drawing goes to the surface only between set and reset; without the reset, later drawing
    // would still land in it.
    surface_set_target(surface.ToSurface());
    const GMLColour clear = make_color_hsv(0, 0, 2);
    draw_clear_alpha(&clear, 0.0);
    surface_reset_target();
}

// The square view surface, its side the view width plus 32.
void RemakeViewSurface()
{
    // A reference to the global itself, so surface_create replaces the stored value and later
    // readers find the new surface.
    GMLVarHandle& surface = Global(kGlobal_view_surface);
    if (surface_exists(surface.ToSurface()))
        surface_free(surface.ToSurface());
    // For example, a view 640 wide gives a surface of 672 by 672; the view height plays no part.
    const double side = view_wview.ReadIndex(0).ToReal() + 32;
    surface_create(surface, side, side);
    ClearSurface(surface);
}

// The decal and floor surfaces at the room's size, freed without a test first.
void RemakeFloorSurfaces()
{
    for (int32_t global : {kGlobal_decal_surface, kGlobal_floor_surface}) {
        GMLVarHandle& surface = Global(global);
        surface_free(surface.ToSurface());
        surface_create(surface, room_width.ToReal(), room_height.ToReal());
    }
    // Clearing runs as a second pass, after both surfaces have been remade. The test skips a
    // surface that could not be created, so the drawing target is never set to a missing one.
    for (int32_t global : {kGlobal_floor_surface, kGlobal_decal_surface}) {
        const GMLVarHandle& surface = Global(global);
        if (surface_exists(surface.ToSurface()))
            ClearSurface(surface);
    }
}

// The order matters if obj_door_31 instances are also reached through obj_door_parent: they
// already carry spr_581 by then, so the second walk does not turn them into spr_589. Doors showing
// anything other than spr_32 keep their sprite.
void SetDoorSprites()
{
    SetSprites(obj_door_31, spr_581);
    With(obj_door_parent, [](GMLObjectInstance* self) {
        GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
        if (sprite == spr_32)
            sprite = spr_589;
    });
}

void SetObstacleSprites()
{
    Global(kGlobal_level_active) = 0;
    SetSprites(obj_obstacle_65, spr_1273);
    SetSprites(obj_obstacle_64, spr_1274);
}

// One level room's body: its chapter, texts and level room, served from the level table.
struct LevelRow {
    int32_t room;
    // An address, not a copy: the room constants are undefined until the game start binds them, so
    // the value has to be read when the body runs.
    const GMLVarHandle* chapterRoom;
    // Both text ids are resolved through GameText when the body runs, so a row holds no text
    // itself.
    int32_t subtitleId;
    int32_t nameId;
    const GMLVarHandle* levelRoom;
    int32_t flag588;
    int32_t flag597; // kNotWritten: the body leaves the flag alone
};

// Must differ from any value a row really writes to the flag, which are 0 and 1.
constexpr int32_t kNotWritten = -1;

// Keyed by the first column, with each room listed once. A room whose handler calls RunLevelBody
// needs a row here, or its body does nothing.
const LevelRow kLevelRows[] = {
    {12, &rm_14, 1292, 1270, &rm_12, 0, 0},
    {24, &rm_16, 1315, 1271, &rm_24, 0, 0},
    {25, &rm_19, 1316, 1272, &rm_25, 0, 0},
    {26, &rm_21, 1317, 1273, &rm_26, 0, 0},
    {37, &rm_51, 1318, 1274, &rm_37, 0, 0},
    {38, &rm_31, 1319, 1275, &rm_38, 0, 0},
    {69, &rm_118, 1320, 1276, &rm_69, 0, 0},
    {71, &rm_66, 1321, 1277, &rm_71, 0, 0},
    {75, &rm_45, 1325, 1281, &rm_75, 0, 0},
    {103, &rm_33, 1322, 1278, &rm_103, 0, 0},
    {104, &rm_141, 1323, 1279, &rm_104, 0, 0},
    {105, &rm_59, 1324, 1280, &rm_105, 0, 0},
    {110, &rm_92, 1326, 1282, &rm_75, 0, 0}, // the level room is room 75, not this one
    {113, &rm_52, 1327, 1283, &rm_113, 0, 0},
    {134, &rm_145, 1332, 1289, &rm_134, 0, 0},
    {137, &rm_130, 1330, 1287, &rm_137, 0, 0},
    {138, &rm_132, 1331, 1288, &rm_138, 0, kNotWritten},
    {149, &rm_144, 1328, 1284, &rm_149, 1, 1},
};

// Applies the row of the given room. Room 138, for example, clears flags 588 and 165, leaves flag
// 597 as it was, sets the chapter room to rm_132 and the level room to rm_138, and takes text 1331
// as subtitle and 1288 as name.
void RunLevelBody(int32_t room)
{
    if (IsGuarded())
        return;
    for (const LevelRow& row : kLevelRows) {
        if (row.room != room)
            continue;
        Global(kGlobal_level_active) = 0;
        Global(kGlobal_room_flag_588) = row.flag588;
        if (row.flag597 != kNotWritten)
            Global(kGlobal_room_flag_597) = row.flag597;
        Global(kGlobal_chapter_room) = *row.chapterRoom;
        Global(kGlobal_level_subtitle) = GameText(row.subtitleId);
        Global(kGlobal_level_name) = GameText(row.nameId);
        Global(kGlobal_level_room) = *row.levelRoom;
        Global(kGlobal_room_flag_165) = 0;
        return;
    }
}

struct RoomBody {
    int32_t room;
    GMLEventHandler body;
};

// The number in a handler's name is not always the room it runs for: rooms 16, 19 and 21 use
// room14_creation, and room 43 uses room42_creation. Changing a shared handler therefore changes
// every room listed with it. List a room only once, since a later entry would silently replace the
// earlier one.
constexpr RoomBody kRoomBodies[] = {
    {1, room1_creation},     {3, room3_creation},     {12, room12_creation},   {14, room14_creation},
    {16, room14_creation},   {19, room14_creation},   {20, room20_creation},   {21, room14_creation},
    {22, room20_creation},   {23, room23_creation},   {24, room24_creation},   {25, room25_creation},
    {26, room26_creation},   {31, room31_creation},   {33, room33_creation},   {36, room20_creation},
    {37, room37_creation},   {38, room38_creation},   {41, room14_creation},   {42, room42_creation},
    {43, room42_creation},   {45, room33_creation},   {48, room48_creation},   {51, room51_creation},
    {52, room33_creation},   {56, room56_creation},   {59, room59_creation},   {61, room61_creation},
    {65, room20_creation},   {66, room59_creation},   {69, room69_creation},   {71, room71_creation},
    {75, room75_creation},   {77, room20_creation},   {78, room20_creation},   {80, room20_creation},
    {81, room20_creation},   {82, room20_creation},   {83, room20_creation},   {84, room20_creation},
    {86, room20_creation},   {87, room20_creation},   {88, room20_creation},   {89, room20_creation},
    {90, room90_creation},   {91, room91_creation},   {92, room92_creation},   {96, room42_creation},
    {98, room20_creation},   {99, room20_creation},   {103, room103_creation}, {104, room104_creation},
    {105, room105_creation}, {109, room109_creation}, {110, room110_creation}, {111, room111_creation},
    {112, room112_creation}, {113, room113_creation}, {118, room14_creation},  {123, room14_creation},
    {124, room14_creation},  {127, room20_creation},  {128, room14_creation},  {130, room130_creation},
    {131, room131_creation}, {132, room132_creation}, {133, room20_creation},  {134, room134_creation},
    {137, room137_creation}, {138, room138_creation}, {141, room51_creation},  {142, room51_creation},
    {143, room20_creation},  {144, room20_creation},  {145, room145_creation}, {146, room146_creation},
    {148, room20_creation},  {149, room149_creation}, {153, room153_creation}, {166, room166_creation},
};

constexpr std::array<GMLEventHandler, kRoomCreationCodeCount> MakeRoomCreationCode()
{
    // Value-initialised, so rooms without an entry stay null, which means no creation code.
    std::array<GMLEventHandler, kRoomCreationCodeCount> table{};
    for (const RoomBody& entry : kRoomBodies)
        table[size_t(entry.room)] = entry.body;
    return table;
}

} // namespace

// Built during compilation, so the table is ready before any dynamic initialisation, and an entry
// with a room beyond the array fails to compile.
constinit const std::array<GMLEventHandler, kRoomCreationCodeCount> g_roomCreationCode = MakeRoomCreationCode();

GMLEventHandler GetRoomCreationCode(int32_t roomIndex)
{
    // The unsigned comparison also turns away negative rooms, which would otherwise index before
    // the array.
    if (static_cast<uint32_t>(roomIndex) >= static_cast<uint32_t>(kRoomCreationCodeCount))
        return nullptr;
    return g_roomCreationCode[size_t(roomIndex)];
}

void room1_creation(GMLObjectInstance*, GMLObjectInstance*)
{
    Global(kGlobal_mask_number) = 0;
    Global(kGlobal_mask_chosen) = 0;
}

void room3_creation(GMLObjectInstance*, GMLObjectInstance*)
{
    Global(kGlobal_last_room) = room;
    Global(kGlobal_level_active) = 0;
}

// Shared by nine rooms. With the guard flag set, level_active keeps the value the previous room
// left.
void room14_creation(GMLObjectInstance*, GMLObjectInstance*)
{
    if (IsGuarded())
        return;
    Global(kGlobal_level_active) = 0;
}

// Unlike room14_creation, this clears the flag even when the guard is set, so the two are not
// interchangeable.
void room20_creation(GMLObjectInstance*, GMLObjectInstance*) { Global(kGlobal_level_active) = 0; }

// Resets the same flags as a level body but leaves the chapter, level room and texts from before.
void room23_creation(GMLObjectInstance*, GMLObjectInstance*)
{
    if (IsGuarded())
        return;
    Global(kGlobal_level_active) = 0;
    Global(kGlobal_room_flag_588) = 0;
    Global(kGlobal_room_flag_597) = 0;
}

// The surfaces take the size of the room, so room_width and room_height must already describe the
// room being entered.
void room31_creation(GMLObjectInstance*, GMLObjectInstance*)
{
    Global(kGlobal_level_active) = 0;
    RemakeFloorSurfaces();
}

// Also run for rooms 45 and 52. It differs from room51_creation by clearing game flag 598 as well.
void room33_creation(GMLObjectInstance*, GMLObjectInstance*)
{
    Global(kGlobal_game_flag_592) = 0;
    Global(kGlobal_game_flag_589) = 0;
    Global(kGlobal_game_flag_598) = 0;
    Global(kGlobal_level_active) = 0;
}

// Also serves rooms 43 and 96, and leaves the level flags alone.
void room42_creation(GMLObjectInstance*, GMLObjectInstance*) { RemakeViewSurface(); }

void room48_creation(GMLObjectInstance*, GMLObjectInstance*)
{
    Global(kGlobal_level_active) = 0;
    Global(kGlobal_game_flag_592) = 0;
    Global(kGlobal_game_flag_589) = 0;
}

void room51_creation(GMLObjectInstance*, GMLObjectInstance*)
{
    Global(kGlobal_game_flag_592) = 0;
    Global(kGlobal_game_flag_589) = 0;
    Global(kGlobal_level_active) = 0;
}

void room56_creation(GMLObjectInstance*, GMLObjectInstance*)
{
    Global(kGlobal_hud_flag_609) = 1;
    Global(kGlobal_prop_flag_680) = 0;
}

// Also run for room 66; it does what room33_creation does and clears game flag 255 too.
void room59_creation(GMLObjectInstance*, GMLObjectInstance*)
{
    Global(kGlobal_game_flag_592) = 0;
    Global(kGlobal_game_flag_589) = 0;
    Global(kGlobal_game_flag_598) = 0;
    Global(kGlobal_game_flag_255) = 0;
    Global(kGlobal_level_active) = 0;
}

void room61_creation(GMLObjectInstance*, GMLObjectInstance*)
{
    // Without this exit, a room lacking obj_level_controller_98 would lose every controller the
    // walk visits, since none would match.
    if (!instance_exists(obj_level_controller_98))
        return;
    // Walking an object constant goes over a copy of its instance list, so destroying the current
    // instance does not upset the loop.
    With(obj_level_controller, [](GMLObjectInstance* self) {
        GMLObject* chosen = obj_level_controller_98.ToObject();
        // Compares the exact object index, so an instance of a type derived from
        // obj_level_controller_98 would not count as the chosen one and would be destroyed.
        if (chosen && self->GetObjectIndex() == chosen->GetObjectIndex())
            Var(self, kSlot_active) = 1;
        else
            instance_destroy(GMLVarHandle(self));
    });
}

void room90_creation(GMLObjectInstance*, GMLObjectInstance*)
{
    Global(kGlobal_last_room) = room;
    Global(kGlobal_level_active) = 1;
    Global(kGlobal_hud_flag_609) = 1;
    SetDoorSprites();
}

// Here every door gets spr_581 whatever it showed before, unlike SetDoorSprites, which changes the
// parent's doors only when they show spr_32.
void room91_creation(GMLObjectInstance*, GMLObjectInstance*)
{
    Global(kGlobal_level_active) = 1;
    SetSprites(obj_door_31, spr_581);
    SetSprites(obj_door_parent, spr_581);
}

// Same as room90_creation, except that last_room is not updated.
void room92_creation(GMLObjectInstance*, GMLObjectInstance*)
{
    Global(kGlobal_level_active) = 1;
    Global(kGlobal_hud_flag_609) = 1;
    SetDoorSprites();
}

// Sets flag 165, which the level bodies clear.
void room109_creation(GMLObjectInstance*, GMLObjectInstance*)
{
    Global(kGlobal_level_active) = 0;
    Global(kGlobal_room_flag_165) = 1;
}

void room111_creation(GMLObjectInstance*, GMLObjectInstance*)
{
    Global(kGlobal_room_flag_165) = 1;
    Global(kGlobal_level_active) = 0;
    Global(kGlobal_level_room) = rm_111;
}

// Besides resetting the flags, places a dead player at a stored position and signals the
// controller. With the guard set none of this happens, so no body is created either.
void room112_creation(GMLObjectInstance*, GMLObjectInstance*)
{
    if (IsGuarded())
        return;
    Global(kGlobal_level_active) = 0;
    Global(kGlobal_room_flag_588) = 0;
    Global(kGlobal_room_flag_597) = 0;
    GMLVarHandle dead;
    // The stored y is moved down by 80: a stored point of (300, 200) puts the instance at (300,
    // 280). The new instance comes back in `dead`.
    instance_create(dead, Global(kGlobal_setpiece_value_681).ToReal(),
                    Global(kGlobal_setpiece_value_682).ToReal() + 80, obj_player_dead.ToObject());
    // If no instance came back, only its look is skipped; the controller signal below is still
    // sent.
    if (GMLObjectInstance* instance = dead.ToInstance()) {
        Var(instance, kSlot_sprite_index) = spr_124;
        Var(instance, kSlot_image_angle) = Global(kGlobal_setpiece_value_683);
        Var(instance, kSlot_image_index) = 4;
    }
    With(obj_level_controller_69, [](GMLObjectInstance* self) { Var(self, kSlot_controller_signal) = 15; });
}

// The work of room31_creation, plus recording the current room in last_room.
void room130_creation(GMLObjectInstance*, GMLObjectInstance*)
{
    Global(kGlobal_level_active) = 0;
    Global(kGlobal_last_room) = room;
    RemakeFloorSurfaces();
}

// Presets mask 3 as already chosen, where room1_creation resets both values to 0.
void room131_creation(GMLObjectInstance*, GMLObjectInstance*)
{
    Global(kGlobal_mask_chosen) = 1;
    Global(kGlobal_mask_number) = 3;
}

void room132_creation(GMLObjectInstance*, GMLObjectInstance*)
{
    Global(kGlobal_level_active) = 0;
    Global(kGlobal_last_room) = room;
}

void room145_creation(GMLObjectInstance*, GMLObjectInstance*)
{
    Global(kGlobal_last_room) = room;
    Global(kGlobal_level_active) = 0;
    Global(kGlobal_scene_value_367) = 0;
}

// Sets level_active to 1 while naming its own level room; the level bodies set it to 0.
void room146_creation(GMLObjectInstance*, GMLObjectInstance*)
{
    Global(kGlobal_level_active) = 1;
    Global(kGlobal_level_room) = rm_146;
}

void room153_creation(GMLObjectInstance*, GMLObjectInstance*) { SetObstacleSprites(); }
void room166_creation(GMLObjectInstance*, GMLObjectInstance*) { SetObstacleSprites(); }

// A handler is not told which room it runs for, so each of these passes its own number. That
// number has to match both the handler's entry in kRoomBodies and a row in kLevelRows.
void room12_creation(GMLObjectInstance*, GMLObjectInstance*) { RunLevelBody(12); }
void room24_creation(GMLObjectInstance*, GMLObjectInstance*) { RunLevelBody(24); }
void room25_creation(GMLObjectInstance*, GMLObjectInstance*) { RunLevelBody(25); }
void room26_creation(GMLObjectInstance*, GMLObjectInstance*) { RunLevelBody(26); }
void room37_creation(GMLObjectInstance*, GMLObjectInstance*) { RunLevelBody(37); }
void room38_creation(GMLObjectInstance*, GMLObjectInstance*) { RunLevelBody(38); }
void room69_creation(GMLObjectInstance*, GMLObjectInstance*) { RunLevelBody(69); }
void room71_creation(GMLObjectInstance*, GMLObjectInstance*) { RunLevelBody(71); }
void room75_creation(GMLObjectInstance*, GMLObjectInstance*) { RunLevelBody(75); }
void room103_creation(GMLObjectInstance*, GMLObjectInstance*) { RunLevelBody(103); }
void room104_creation(GMLObjectInstance*, GMLObjectInstance*) { RunLevelBody(104); }
void room105_creation(GMLObjectInstance*, GMLObjectInstance*) { RunLevelBody(105); }
void room110_creation(GMLObjectInstance*, GMLObjectInstance*) { RunLevelBody(110); }
void room113_creation(GMLObjectInstance*, GMLObjectInstance*) { RunLevelBody(113); }
void room134_creation(GMLObjectInstance*, GMLObjectInstance*) { RunLevelBody(134); }
void room137_creation(GMLObjectInstance*, GMLObjectInstance*) { RunLevelBody(137); }
void room138_creation(GMLObjectInstance*, GMLObjectInstance*) { RunLevelBody(138); }
void room149_creation(GMLObjectInstance*, GMLObjectInstance*) { RunLevelBody(149); }

} // namespace gml
