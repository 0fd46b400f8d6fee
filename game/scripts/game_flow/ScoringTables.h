#pragma once

#include <cstdint>
#include <span>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The scoring vocabulary: the grade scale, par scores, level numbers, mask names and the chapter select's
// per-chapter tables. Each script maps its argument (or a global) through one table, comparing with the
// runtime's value equality in table order; the first match wins.

struct GradeRow {
    int32_t number;
    const char16_t* grade;
};

// The par score of the level whose name is the localised text of a string id.
struct ParScoreRow {
    int32_t nameText;
    int32_t par;
};

struct LevelRoomRow {
    const GMLVarHandle* room;
    int32_t level;
};

// Masks first to last are named by consecutive texts from firstText.
struct MaskNameRange {
    int32_t first;
    int32_t last;
    int32_t firstText;
};

inline constexpr int32_t kDefaultParScore = 40000;

std::span<const GradeRow> GradeScale();
std::span<const ParScoreRow> ParScoreRows();
std::span<const LevelRoomRow> LevelRoomRows();
std::span<const MaskNameRange> MaskNameRanges();
// Element n belongs to chapter index n.
std::span<const int32_t> ChapterMasks();
std::span<const int32_t> ChapterLetterIndices();

// The grade's number 1 to 15; int 0 for any other value (case counts).
GMLVarHandle scr_grade_to_number(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& grade);
// The grade text of 1 to 15; the empty text for 0 and any other value.
GMLVarHandle scr_number_to_grade(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& number);
// The par score of the level named by global.level_name in upper case; 40000 for a name without a row.
GMLVarHandle scr_level_par_score(GMLObjectInstance* self, GMLObjectInstance* other);
// The number 1 to 22 of the level whose room global.level_room holds; 1 for any other room.
GMLVarHandle scr_level_number(GMLObjectInstance* self, GMLObjectInstance* other);
// The display name of a mask 0 to 26; undefined for any other value.
GMLVarHandle scr_mask_name(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& mask);
// The mask that a chapter unlocks; -1 for none.
GMLVarHandle scr_chapter_mask(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& chapter);
// The index of a chapter's hidden letter in global.ach_eye_for_details_progress; undefined outside 0 to 15.
GMLVarHandle scr_chapter_letter_index(GMLObjectInstance* self, GMLObjectInstance* other,
                                      const GMLVarHandle& chapter);

} // namespace gml
