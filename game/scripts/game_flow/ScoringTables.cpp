/*
 * Answers lookups about grades, par scores, level numbers, masks and chapters from constant
 * tables. Some tables are searched row by row for an equal value; others are reached through a key
 * from MatchIndexKey, where a negative key is taken as no match. What a failed lookup gives
 * differs by function: 0, 1, -1, an empty text, a default par or undefined. A registered fake
 * replaces the function of its name.
 */
#include "game/scripts/game_flow/ScoringTables.h"

#include <string>

#include "game/scripts/game_flow/TableKeys.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

// The numbers must run from 1 without gaps, because scr_number_to_grade uses the number less 1 as
// the position in this table.
constexpr GradeRow kGradeScale[] = {
    {1, u"F-"}, {2, u"F"},  {3, u"F+"},  {4, u"D-"},  {5, u"D"},  {6, u"D+"}, {7, u"C-"}, {8, u"C"},
    {9, u"C+"}, {10, u"B-"}, {11, u"B"}, {12, u"B+"}, {13, u"A-"}, {14, u"A"}, {15, u"A+"},
};

// Strings 1282 and 1285 have no row: their levels get the default.
constexpr ParScoreRow kParScores[] = {
    {1270, 28000}, {1271, 18000}, {1272, 38000},  {1273, 47000}, {1274, 50000}, {1275, 60000},
    {1276, 34000}, {1277, 58000}, {1278, 70000},  {1279, 68000}, {1280, 138000}, {1281, 74000},
    {1283, 100000}, {1284, 74000}, {1286, 18000}, {1287, 50000},
};

constexpr LevelRoomRow kLevelRooms[] = {
    {&rm_12, 1},   {&rm_24, 2},   {&rm_25, 3},   {&rm_26, 4},   {&rm_37, 5},   {&rm_38, 6},
    {&rm_69, 7},   {&rm_71, 8},   {&rm_103, 9},  {&rm_104, 10}, {&rm_105, 11}, {&rm_75, 12},
    {&rm_111, 13}, {&rm_113, 14}, {&rm_149, 15}, {&rm_18, 16},  {&rm_146, 17}, {&rm_137, 18},
    {&rm_138, 19}, {&rm_134, 20}, {&rm_174, 21}, {&rm_173, 22},
};

// Both ends of a range count. A new mask needs kMaskCount raised as well as a range here, since
// the mask is matched against that count first.
constexpr MaskNameRange kMaskNames[] = {{0, 25, 1217}, {26, 26, 1883}};

// Chapters 12 and 15 unlock no mask; 18 and 19 neither.
constexpr int32_t kChapterMasks[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, -1, 13, 14, -1, 15, 16, -1, -1};
constexpr int32_t kNoChapterMask = -1;

// The sixteen values are 0 to 15, each once, so no two chapters share an index.
constexpr int32_t kChapterLetters[] = {13, 10, 2, 5, 15, 12, 8, 9, 6, 14, 0, 7, 1, 3, 4, 11};

constexpr int32_t kMaskCount = 27;

} // namespace

std::span<const GradeRow> GradeScale() { return kGradeScale; }
std::span<const ParScoreRow> ParScoreRows() { return kParScores; }
std::span<const LevelRoomRow> LevelRoomRows() { return kLevelRooms; }
std::span<const MaskNameRange> MaskNameRanges() { return kMaskNames; }
std::span<const int32_t> ChapterMasks() { return kChapterMasks; }
std::span<const int32_t> ChapterLetterIndices() { return kChapterLetters; }

GMLVarHandle scr_grade_to_number(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& grade)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_grade_to_number"))
        return (*fake)(self, other, {grade});
    // A text equals only a text of the same content; a number never equals a grade.
    for (const GradeRow& row : kGradeScale) {
        if (grade == row.grade)
            return GMLVarHandle(row.number);
    }
    return GMLVarHandle(0);
}

GMLVarHandle scr_number_to_grade(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& number)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_number_to_grade"))
        return (*fake)(self, other, {number});
    // Key 0 (no grade yet) comes first and gives the empty text, as any value off the scale does.
    const int32_t key = MatchIndexKey(number, 1 + int32_t(std::size(kGradeScale)));
    // Key 14 reads position 13, which is A. Testing for above 0 keeps both key 0 and a negative
    // key from indexing the table.
    return GMLVarHandle(std::u16string(key > 0 ? kGradeScale[key - 1].grade : u""));
}

GMLVarHandle scr_level_par_score(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_level_par_score"))
        return (*fake)(self, other, {});
    const std::u16string* name = Global(kGlobal_level_name).ToString(); // undefined becomes the empty text
    const std::u16string upper = string_upper(name ? *name : std::u16string());
    // Kept as the game has it: only the name is upper-cased, so a table text with a lower-case letter never
    // matches.
    for (const ParScoreRow& row : kParScores) {
        // The first row whose localised text equals the upper-cased name wins: a name equal to
        // text 1272 gives 38000.
        if (upper == GameText(row.nameText))
            return GMLVarHandle(row.par);
    }
    return GMLVarHandle(kDefaultParScore);
}

GMLVarHandle scr_level_number(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_level_number"))
        return (*fake)(self, other, {});
    const GMLVarHandle& levelRoom = Global(kGlobal_level_room);
    // The row's own number is the level, not its position: rm_24 gives 2 and rm_173 gives 22.
    for (const LevelRoomRow& row : kLevelRooms) {
        if (levelRoom == *row.room)
            return GMLVarHandle(row.level);
    }
    // Any other room (the between-level rooms among them) files its result under level 1.
    return GMLVarHandle(1);
}

GMLVarHandle scr_mask_name(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& mask)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_mask_name"))
        return (*fake)(self, other, {mask});
    const int32_t key = MatchIndexKey(mask, kMaskCount);
    for (const MaskNameRange& range : kMaskNames) {
        // Mask 5 falls in the first range and gives text 1217 + 5 = 1222; mask 26 gives 1883. A
        // negative key fits no range and ends in undefined.
        if (key >= range.first && key <= range.last)
            return GMLVarHandle(GameText(range.firstText + (key - range.first)));
    }
    return GMLVarHandle();
}

GMLVarHandle scr_chapter_mask(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& chapter)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_chapter_mask"))
        return (*fake)(self, other, {chapter});
    const int32_t key = MatchIndexKey(chapter, int32_t(std::size(kChapterMasks)));
    // Chapter 16 gives mask 15, because the two earlier chapters without a mask shift the
    // numbering. Chapter 12 and a chapter outside the table both give -1, so a caller cannot tell
    // them apart.
    return GMLVarHandle(key >= 0 ? kChapterMasks[key] : kNoChapterMask);
}

GMLVarHandle scr_chapter_letter_index(GMLObjectInstance* self, GMLObjectInstance* other,
                                      const GMLVarHandle& chapter)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_chapter_letter_index"))
        return (*fake)(self, other, {chapter});
    const int32_t key = MatchIndexKey(chapter, int32_t(std::size(kChapterLetters)));
    // Chapter 3 gives 5. This table ends at chapter 15, four short of kChapterMasks, so chapters
    // 16 to 19 give undefined here.
    return key >= 0 ? GMLVarHandle(kChapterLetters[key]) : GMLVarHandle();
}

} // namespace gml
