/*
 * Holds the fixed data of the chapters and turns a confirmed choice into rooms, texts and music.
 * ApplyChapterRow copies one column set into the globals and the menu instance when a chapter is
 * confirmed. After the fade-out, ChapterFadeRoom picks the room to enter from those stored values,
 * so the first has to run before the second.
 */
#include "game/objects/level_control/ChapterTable.h"

#include <string>

#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kLastFirstAreaChapter = 15;
constexpr int32_t kFirstLateChapter = 20;

// A row's position is its chapter number, and the titles, subtitles and progress use the same
// index, so rows cannot be reordered alone. Rows hold addresses of the sprite and room handles,
// whose values are read only when a row is used.
const ChapterRow kChapters[kChapterCount] = {
    {&spr_362, {{&rm_12, &rm_14, u"\\Harbek2.mp3"}, {&rm_12, &rm_12, u"\\Vandrow.mp3"}}},
    {&spr_354, {{&rm_24, &rm_16, u"\\Brasko.mp3"}, {&rm_24, &rm_24, u"\\Vandrow.mp3"}}},
    {&spr_355, {{&rm_25, &rm_19, u"\\Tarvock.mp3"}, {&rm_25, &rm_25, u"\\Vandrow.mp3"}}},
    {&spr_357, {{&rm_26, &rm_21, u"\\Pellinor.mp3"}, {&rm_26, &rm_26, u"\\Vandrow.mp3"}}},
    {&spr_1334, {{&rm_37, &rm_51, u"\\Harbek2.mp3"}, {&rm_37, &rm_37, u"\\Vandrow.mp3"}}},
    {&spr_358, {{&rm_38, &rm_31, u"\\Brasko.mp3"}, {&rm_38, &rm_38, u"\\Vandrow.mp3"}}},
    {&spr_1339, {{&rm_69, &rm_118, u"\\Tarvock.mp3"}, {&rm_69, &rm_69, u"\\Vandrow.mp3"}}},
    {&spr_356, {{&rm_71, &rm_66, u"\\Pellinor.mp3"}, {&rm_71, &rm_71, u"\\Vandrow.mp3"}}},
    {&spr_359, {{&rm_103, &rm_33, u"\\Nolbrask.mp3"}, {&rm_103, &rm_103, u"\\Vandrow.mp3"}}},
    {&spr_1338, {{&rm_104, &rm_141, u"\\Brasko.mp3"}, {&rm_104, &rm_104, u"\\Vandrow.mp3"}}},
    {&spr_1333, {{&rm_105, &rm_59, u"\\Tarvock.mp3"}, {&rm_105, &rm_105, u"\\Vandrow.mp3"}}},
    {&spr_361, {{&rm_75, &rm_45, u"\\Pellinor.mp3"}, {&rm_75, &rm_75, u"\\Vandrow.mp3"}}},
    {&spr_1332, {{&rm_111, &rm_116, u"\\Sopranth.mp3"}, {&rm_111, &rm_116, u"\\Sopranth.mp3"}}},
    {&spr_1337, {{&rm_113, &rm_52, u"\\Fostrel.mp3"}, {&rm_109, &rm_109, u"\\Vandrow.mp3"}}},
    {&spr_1331, {{&rm_149, &rm_144, u"\\Drusaley.mp3"}, {&rm_149, &rm_149, u"\\Vandrow.mp3"}}},
    {&spr_1341, {{&rm_18, &rm_123, u"\\DreskelMain.mp3"}, {&rm_18, &rm_123, u"\\DreskelMain.mp3"}}},
    {&spr_1335, {{&rm_146, &rm_3, u"\\Fensolt.mp3"}, {&rm_146, &rm_151, u"\\Fensolt.mp3", false}}},
    {&spr_1330, {{&rm_137, &rm_130, u"\\Tindrel2.mp3"}, {&rm_137, &rm_137, u"\\Wembrit.mp3"}}},
    {&spr_1336, {{&rm_138, &rm_132, u"\\Fostrel.mp3"}, {&rm_138, &rm_138, u"\\Wembrit.mp3"}}},
    {&spr_1340, {{&rm_134, &rm_145, u"\\Drusaley.mp3"}, {&rm_134, &rm_134, u"\\Wembrit.mp3"}}},
    {&spr_1472, {{&rm_174, &rm_65, u"\\Nolbrask.mp3"}, {&rm_174, &rm_65, u"\\Nolbrask.mp3"}}},
    {&spr_1179, {{&rm_173, &rm_148, u"\\Fensolt.mp3"}, {&rm_173, &rm_148, u"\\Fensolt.mp3"}}},
};

} // namespace

std::span<const ChapterRow> ChapterRows() { return kChapters; }

void ApplyChapterRow(GMLObjectInstance *self, int32_t chapter, int32_t set) {
  // Neither index is checked: chapter has to be 0 to 21 and set 0 or 1.
  const ChapterColumns &columns = kChapters[chapter].sets[set];
  Global(kGlobal_level_room) = *columns.levelRoom;
  Global(kGlobal_chapter_room) = *columns.chapterRoom;
  Global(kGlobal_level_subtitle) = GameText(kChapterSubtitleText + chapter);
  Global(kGlobal_level_name) = GameText(kChapterTitleText + chapter);
  Var(self, kSlot_music_file) = string(working_directory) + columns.track;
  // The flag is only ever cleared here, so it has to be 1 beforehand, as the menu's create event
  // leaves it. Only the second set of chapter 16 clears it.
  if (!columns.startsMusic)
    Var(self, kSlot_menu_flag_168) = 0;
}

const GMLVarHandle &ChapterFadeRoom(const GMLVarHandle &chapterRoom, bool toggled, const GMLVarHandle &targetRoom,
                                    int32_t chapter) {
  // Tested first, so it wins over the toggle; in the table only chapter 12 has this chapter room.
  if (chapterRoom == rm_116)
    return rm_116;
  // Returned by reference, so the caller's variable has to outlive the use of the result. For
  // chapter 0 with the toggle on, it holds room 12, the chapter room of the second set.
  if (toggled)
    return targetRoom;
  // Chapters 15 and 20 fall on this side of the test, leaving only 16 to 19 for room 156.
  if (chapter <= kLastFirstAreaChapter || chapter >= kFirstLateChapter)
    return rm_18;
  return rm_156;
}

} // namespace gml
