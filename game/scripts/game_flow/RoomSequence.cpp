/*
 * Decides which room follows the current one, mostly by walking small tables of room constants.
 * After a finished level, scr_next_room_after_level stores the coming level room in
 * global.level_room and hands back the room to enter first; when that is a between-level room,
 * scr_return_room_after_screen later reads global.level_room to go on to the level. The exit
 * functions answer from tables of their own. scr_start_room_sequence assigns room itself, while
 * the others leave the room change to their caller. A registered fake replaces the script of its
 * name entirely.
 */
#include "game/scripts/game_flow/RoomSequence.h"

#include "game/scripts/game_flow/TableKeys.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/values/GMLLists.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

// level rooms, new level room, chapter titles, global.next_room, chapter room, subtitle, name, music,
// music behind the working directory, result.
const NextRoomRow kNextRooms[] = {
    {{&rm_12}, &rm_24, {}, nullptr, nullptr, 0, 0, nullptr, false, &rm_81},
    {{&rm_24}, &rm_25, {}, nullptr, nullptr, 0, 0, nullptr, false, &rm_82},
    {{&rm_25}, &rm_26, {}, nullptr, nullptr, 0, 0, nullptr, false, &rm_83},
    {{&rm_26}, &rm_44, {1209, 1210}, &rm_43, nullptr, 0, 0, nullptr, false, &rm_89},
    {{&rm_37}, &rm_38, {}, nullptr, nullptr, 0, 0, nullptr, false, &rm_86},
    {{&rm_38}, &rm_69, {}, nullptr, nullptr, 0, 0, nullptr, false, &rm_87},
    {{&rm_69}, &rm_71, {}, nullptr, nullptr, 0, 0, nullptr, false, &rm_88},
    {{&rm_71}, &rm_44, {1211, 1212}, &rm_96, nullptr, 0, 0, nullptr, false, &rm_84},
    {{&rm_103}, &rm_104, {}, nullptr, nullptr, 0, 0, nullptr, false, &rm_98},
    {{&rm_104}, &rm_105, {}, nullptr, nullptr, 0, 0, nullptr, false, &rm_99},
    {{&rm_105}, &rm_75, {}, nullptr, nullptr, 0, 0, nullptr, false, &rm_127},
    {{&rm_75}, &rm_44, {1213, 1214}, &rm_111, nullptr, 0, 0, nullptr, false, &rm_143},
    // The new level room itself.
    {{&rm_111}, &rm_109, {}, nullptr, nullptr, 0, 0, u"\\Vandrow.mp3", true, &rm_109},
    {{&rm_113}, &rm_149, {}, nullptr, nullptr, 0, 0, u"\\Vandrow.mp3", true, &rm_149},
    {{&rm_149}, &rm_18, {}, nullptr, &rm_123, 1215, 1216, u"DreskelMain.mp3", false, &rm_18},
    {{&rm_146}, &rm_137, {}, nullptr, nullptr, 0, 0, u"Wembrit.mp3", false, &rm_137},
    {{&rm_137}, &rm_138, {}, nullptr, nullptr, 0, 0, u"Wembrit.mp3", false, &rm_138},
    {{&rm_138}, &rm_134, {}, nullptr, nullptr, 0, 0, u"Wembrit.mp3", false, &rm_134},
    {{&rm_134}, &rm_158, {}, nullptr, nullptr, 0, 0, u"Velmora.mp3", false, &rm_158},
    {{&rm_18, &rm_174, &rm_173}, &rm_1, {}, nullptr, nullptr, 0, 0, u"\\Kelvadu.mp3", true, &rm_1},
};

const RoomPairRow kScreenReturns[] = {
    {&rm_13, &rm_81},  {&rm_27, &rm_82},  {&rm_28, &rm_83},   {&rm_29, &rm_89},
    {&rm_39, &rm_86},  {&rm_40, &rm_87},  {&rm_70, &rm_88},   {&rm_72, &rm_84},
    {&rm_106, &rm_98}, {&rm_95, &rm_99},  {&rm_107, &rm_127}, {&rm_108, &rm_143},
};

// The first twelve rows of kNextRooms and the rows of kScreenReturns lead to these rooms. A new
// stop between levels must be listed here too, or scr_return_room_after_screen gives undefined for
// it.
constexpr const GMLVarHandle* kBetweenLevelRooms[] = {&rm_81, &rm_82, &rm_83, &rm_89, &rm_86,  &rm_87,
                                                      &rm_88, &rm_84, &rm_98, &rm_99, &rm_127, &rm_143};

const RoomPairRow kLevelExits[] = {{&rm_14, &rm_23}, {&rm_66, &rm_80}, {&rm_132, &rm_134}};

const RoomPairRow kSceneExits[] = {
    {&rm_3, &rm_30},   {&rm_139, &rm_156}, {&rm_130, &rm_30},  {&rm_140, &rm_156},
    {&rm_132, &rm_134}, {&rm_135, &rm_156}, {&rm_145, &rm_158},
};

// Room 18 is not in the sequence.
constexpr const GMLVarHandle* kCaptionSequence[] = {&rm_12, &rm_13, &rm_14, &rm_15, &rm_16, &rm_17, &rm_19, &rm_20};

// A row names one to three rooms and its unused places are null, so each key is tested before it
// is dereferenced. The last row, for instance, matches rm_18, rm_174 or rm_173.
bool RowFollows(const NextRoomRow& row, const GMLVarHandle& levelRoom)
{
    for (const GMLVarHandle* key : row.levelRooms) {
        if (key && levelRoom == *key)
            return true;
    }
    return false;
}

// Applies a row's side effects. A zero or null field leaves the old global in place, so a subtitle
// or chapter room set by an earlier row is not cleared by a row without one.
void AdvanceLevelChain(GMLObjectInstance* self, const NextRoomRow& row)
{
    // The first id alone decides for both titles, so a row must give both or neither. The row for
    // rm_26 puts texts 1209 and 1210 in elements 0 and 1.
    if (row.chapterTitles[0] != 0) {
        Global(kGlobal_chapter_titles).Index(0) = GameText(row.chapterTitles[0]);
        Global(kGlobal_chapter_titles).Index(1) = GameText(row.chapterTitles[1]);
    }
    Global(kGlobal_level_room) = *row.newLevelRoom;
    if (row.chapterNextRoom)
        Global(kGlobal_next_room) = *row.chapterNextRoom;
    if (row.chapterRoom)
        Global(kGlobal_chapter_room) = *row.chapterRoom;
    if (row.subtitleText != 0)
        Global(kGlobal_level_subtitle) = GameText(row.subtitleText);
    if (row.nameText != 0)
        Global(kGlobal_level_name) = GameText(row.nameText);
    // Rows with the flag set carry a leading backslash to join onto the working directory; the
    // others hold a bare file name that is stored as it stands. Finishing rm_111 gives the
    // directory and then Vandrow.mp3, finishing rm_146 just Wembrit.mp3.
    if (row.music)
        Var(self, kSlot_music_file) = row.musicBehindWorkingDirectory ? working_directory + row.music
                                                                      : GMLVarHandle(row.music);
}

} // namespace

std::span<const NextRoomRow> NextRoomRows() { return kNextRooms; }
std::span<const RoomPairRow> ScreenReturnRows() { return kScreenReturns; }
std::span<const GMLVarHandle* const> BetweenLevelRooms() { return kBetweenLevelRooms; }
std::span<const RoomPairRow> LevelExitRows() { return kLevelExits; }
std::span<const RoomPairRow> SceneExitRows() { return kSceneExits; }
std::span<const GMLVarHandle* const> CaptionRoomSequence() { return kCaptionSequence; }

GMLVarHandle scr_next_room_after_level(GMLObjectInstance* self, GMLObjectInstance* other,
                                       const GMLVarHandle& levelRoom)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_next_room_after_level"))
        return (*fake)(self, other, {levelRoom});
    for (const NextRoomRow& row : kNextRooms) {
        if (RowFollows(row, levelRoom)) {
            // Finishing rm_12 sets global.level_room to rm_24 and returns rm_81; called in rm_81,
            // scr_return_room_after_screen then returns rm_24.
            AdvanceLevelChain(self, row);
            return ValueCopy(*row.result);
        }
    }
    return GMLVarHandle();
}

GMLVarHandle scr_return_room_after_screen(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_return_room_after_screen"))
        return (*fake)(self, other, {});
    for (const RoomPairRow& row : kScreenReturns) {
        if (room == *row.room)
            return ValueCopy(*row.result);
    }
    for (const GMLVarHandle* between : kBetweenLevelRooms) {
        if (room == *between) {
            // Set only on this path, where the stored level room comes next; a match in the table
            // above leaves the flag alone.
            Var(self, kSlot_game_flag_165) = 1;
            return ValueCopy(Global(kGlobal_level_room));
        }
    }
    return GMLVarHandle();
}

GMLVarHandle scr_room_after_level_exit(GMLObjectInstance* self, GMLObjectInstance* other,
                                       const GMLVarHandle& exitedRoom)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_room_after_level_exit"))
        return (*fake)(self, other, {exitedRoom});
    // The default is overwritten by a matching row. The table's rooms are distinct, so at most one
    // row applies although the loop runs on: rm_14 gives rm_23.
    GMLVarHandle result = ValueCopy(rm_30);
    for (const RoomPairRow& row : kLevelExits) {
        if (exitedRoom == *row.room)
            result = *row.result;
    }
    return result;
}

GMLVarHandle scr_scene_exit_room(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_scene_exit_room"))
        return (*fake)(self, other, {});
    // rm_146 is handled apart from kSceneExits because its exit also resets state. It makes rm_146
    // the level room, whose row in kNextRooms leads on to rm_137.
    if (room == rm_146) {
        Global(kGlobal_level_active) = 0;
        Global(kGlobal_room_flag_588) = 0;
        Global(kGlobal_room_flag_597) = 0;
        Global(kGlobal_chapter_room) = rm_3;
        Global(kGlobal_level_subtitle) = GameText(1329);
        Global(kGlobal_level_name) = GameText(1286);
        Global(kGlobal_level_room) = rm_146;
        Global(kGlobal_room_flag_165) = 0;
        return ValueCopy(rm_156);
    }
    for (const RoomPairRow& row : kSceneExits) {
        if (room == *row.room)
            return ValueCopy(*row.result);
    }
    return ValueCopy(room);
}

void scr_start_room_sequence(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_start_room_sequence")) {
        (*fake)(self, other, {});
        return;
    }
    GMLVarHandle& sequence = Global(kGlobal_room_sequence);
    sequence.SetList(ds_list_create()); // releases the list it held
    // List positions follow array order, so index 0, read below, is rm_12.
    for (const GMLVarHandle* entry : kCaptionSequence)
        ds_list_add(sequence.ToList(), ValueCopy(*entry));
    draw_clear(c_black.ToColour());
    // The room changes at the next frame's room change.
    room = ds_list_find_value(sequence.ToList(), GMLVarHandle(0));
}

} // namespace gml
