#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// The chapters of the chapter select: per chapter its sprite (a stack of layers, one sub-image per layer) and two
// column sets, the first while the info panel's toggle is 0 and the second while it is 1.

inline constexpr int32_t kChapterCount = 22;
// A chapter's titles are localised texts from these, by chapter index.
inline constexpr int32_t kChapterTitleText = 1270;
inline constexpr int32_t kChapterSubtitleText = 1292;

struct ChapterColumns {
  const GMLVarHandle *levelRoom;   // global.level_room
  const GMLVarHandle *chapterRoom; // global.chapter_room
  const char16_t *track;           // appended to the working directory
  bool startsMusic = true;         // false: the fade-out starts no music
};
struct ChapterRow {
  const GMLVarHandle *sprite;
  ChapterColumns sets[2];
};
std::span<const ChapterRow> ChapterRows();

// The confirmed chapter's row of the set into the globals (rooms, title, subtitle) and into self's music_file and
// menu_flag_168 (cleared where the row starts no music).
void ApplyChapterRow(GMLObjectInstance *self, int32_t chapter, int32_t set);

// The room the fade-out after a confirmed chapter enters: room 116 for a chapter room 116, the target room with the
// toggle, room 18 for chapters up to 15 and from 20, room 156 for 16 to 19.
const GMLVarHandle &ChapterFadeRoom(const GMLVarHandle &chapterRoom, bool toggled, const GMLVarHandle &targetRoom,
                                    int32_t chapter);

} // namespace gml
