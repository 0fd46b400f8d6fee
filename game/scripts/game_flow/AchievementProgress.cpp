/*
 * Checks whether achievement sets are complete, and keeps five of them as lines of 0 and 1 in a
 * text file. One table row per set names its global array, length and achievement, so the eight
 * set checks all run through CheckSet and differ only in the name they pass. Saving and loading
 * walk the first five rows of the same table, which makes the table order the line order of the
 * file. Loading zeroes the arrays, tests the whole file, and only then copies digits into them.
 * Both keep their counter and file handle in variables of the calling instance.
 */
#include "game/scripts/game_flow/AchievementProgress.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "game/scripts/game_flow/DamagedFiles.h"
#include "game/scripts/game_flow/Statistics.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "gml/builtins/files/GMLFiles.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

namespace {

// The first kFileLines rows are the lines of "achievements.dat", so moving one would load existing
// files into the wrong arrays. A row with a lineBuffer of -1 has to stay behind them, because
// loading uses that field as a variable slot. The count is also the number of digits written on
// the line: 26, 9, 14, 7 and 21.
constexpr AchievementSetRow kSets[] = {
    {"scr_check_achievement_animals_fighting", kGlobal_ach_animals_fighting_progress, 26,
     u"ACH_SOUNDS_OF_ANIMALS_FIGHTING", kSlot_leaderboard_scores},
    {"scr_check_achievement_guns_for_show", kGlobal_ach_guns_for_show_progress, 9, u"ACH_GUNS_FOR_SHOW",
     kSlot_ach_line_guns_for_show},
    {"scr_check_achievement_knife_for_pros", kGlobal_ach_knife_for_pros_progress, 14, u"ACH_KNIFE_FOR_PROS",
     kSlot_ach_line_knife_for_pros},
    {"scr_check_achievement_pitcher", kGlobal_ach_pitcher_progress, 7, u"ACH_PITCHER", kSlot_ach_line_pitcher},
    {"scr_check_achievement_always_on_top", kGlobal_ach_always_on_top_progress, 21, u"ACH_ALWAYS_ON_TOP",
     kSlot_ach_line_always_on_top},
    {"scr_check_achievement_zoo_keeper", kGlobal_masks_unlocked, 26, u"ACH_ZOO_KEEPER", -1},
    {"scr_check_achievement_new_friends", kGlobal_ach_new_friends_progress, 16, u"ACH_I_GOT_NEW_FRIENDS", -1},
    {"scr_check_achievement_eye_for_details", kGlobal_ach_eye_for_details_progress, 16, u"ACH_EYE_FOR_DETAILS", -1},
};
constexpr size_t kFileLines = 5;

// Levels 13, 16, 19 and 20 are not graded for the achievement; 21 and 22 are past the examined range.
constexpr int32_t kGetALifeLevels = 20;
// Zero-based indices, one below the level numbers above: 12 is level 13. With these four left out,
// 16 of the 20 indices are examined.
constexpr int32_t kGetALifeSkipped[] = {12, 15, 18, 19};
constexpr double kGradeAPlus = 15;

// Compares the text of the names, not the pointers. A name without a row gives the first row, so
// what a caller passes has to match its row's script exactly.
const AchievementSetRow& SetOf(const char* script)
{
    for (const AchievementSetRow& row : kSets) {
        if (std::string(row.script) == script)
            return row;
    }
    return kSets[0];
}

// The set check, one routine for every set.
void CheckSet(GMLObjectInstance* self, GMLObjectInstance* other, const char* script)
{
    // The fake is looked up under the set's own script name, so one set can be replaced while the
    // others still run the real check.
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor(script)) {
        (*fake)(self, other, {});
        return;
    }
    const AchievementSetRow& row = SetOf(script);
    bool complete = true;
    // A 0 does not end the loop; all row.count elements are read before the decision.
    for (int32_t i = 0; i < row.count; ++i) {
        if (Global(row.global).Index(i).ToReal() == 0)
            complete = false;
    }
    if (complete)
        scr_unlock_achievement(self, other, GMLVarHandle(row.achievement));
}

// Tells whether a line holds nothing but flags, one trailing carriage return aside: "0110" passes,
// "0120" does not. An empty line passes too; loading then copies nothing for that set and its
// zeros remain.
bool IsFlagLine(const std::u16string& line)
{
    for (char16_t c : WithoutCarriageReturn(line)) {
        if (c != u'0' && c != u'1')
            return false;
    }
    return true;
}

} // namespace

std::span<const AchievementSetRow> AchievementSetRows() { return kSets; }

// Like the seven checks after it, passes its own name, which CheckSet uses both to find a fake and
// to find the table row.
void scr_check_achievement_knife_for_pros(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CheckSet(self, other, "scr_check_achievement_knife_for_pros");
}

void scr_check_achievement_guns_for_show(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CheckSet(self, other, "scr_check_achievement_guns_for_show");
}

void scr_check_achievement_pitcher(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CheckSet(self, other, "scr_check_achievement_pitcher");
}

void scr_check_achievement_animals_fighting(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CheckSet(self, other, "scr_check_achievement_animals_fighting");
}

void scr_check_achievement_always_on_top(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CheckSet(self, other, "scr_check_achievement_always_on_top");
}

// Reads masks_unlocked, an array that the save and load below do not touch, since its row lies
// after the first five.
void scr_check_achievement_zoo_keeper(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CheckSet(self, other, "scr_check_achievement_zoo_keeper");
}

void scr_check_achievement_new_friends(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CheckSet(self, other, "scr_check_achievement_new_friends");
}

void scr_check_achievement_eye_for_details(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CheckSet(self, other, "scr_check_achievement_eye_for_details");
}

void scr_check_achievement_get_a_life(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_check_achievement_get_a_life")) {
        (*fake)(self, other, {});
        return;
    }
    for (int32_t i = 0; i < kGetALifeLevels; ++i) {
        if (std::find(std::begin(kGetALifeSkipped), std::end(kGetALifeSkipped), i) != std::end(kGetALifeSkipped))
            continue;
        // The first examined level below 15 ends the check, so the unlock is reached only when all
        // 16 have the grade.
        if (Global(kGlobal_level_best_grades).Index(i).ToReal() < kGradeAPlus)
            return;
    }
    scr_unlock_achievement(self, other, GMLVarHandle(u"ACH_GET_A_LIFE"));
}

void scr_save_achievement_progress(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_save_achievement_progress")) {
        (*fake)(self, other, {});
        return;
    }
    const std::u16string name = StoreFileName(u"\\achievements.dat");
    if (file_exists(name))
        file_delete(name);
    GMLVarHandle& file = Var(self, kSlot_text_file);
    file_text_open_write(file, &name);
    // A reference to self's loop_index, not a local copy: after the last line, a set of 21, the
    // variable is left at 21.
    GMLVarHandle& i = Var(self, kSlot_loop_index);
    for (size_t line = 0; line < kFileLines; ++line) {
        for (i = 0; i.ToInt() < kSets[line].count; i = i.ToInt() + 1) {
            const GMLVarHandle element = Global(kSets[line].global).Index(i.ToInt());
            // Element i has to be character i of the line, since loading finds it by position. An
            // unassigned element is therefore written as "0" rather than left out, and a value
            // that prints as two characters would shift all those after it.
            const std::u16string text = element.GetType() == eGMLVarType_Undefined ? u"0" : string(element);
            file_text_write_string(file.ToTextFile(), &text);
        }
        // No line break follows the last line: ReadAllLines would return an empty sixth line for
        // it, and loading treats a sixth line as damage.
        if (line + 1 < kFileLines)
            file_text_writeln(file.ToTextFile());
    }
    file_text_close(file.ToTextFile());
}

void scr_load_achievement_progress(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_load_achievement_progress")) {
        (*fake)(self, other, {});
        return;
    }
    GMLVarHandle& i = Var(self, kSlot_loop_index);
    // Comes before any look at the file, so the early returns below leave zeros instead of values
    // from earlier in the session.
    for (size_t line = 0; line < kFileLines; ++line) {
        for (i = 0; i.ToInt() < kSets[line].count; i = i.ToInt() + 1)
            Global(kSets[line].global).Index(i.ToInt()) = 0;
    }
    const std::u16string name = StoreFileName(u"\\achievements.dat");
    GMLVarHandle& file = Var(self, kSlot_text_file);
    if (!file_exists(name)) {
        file_text_open_write(file, &name);
        for (size_t line = 0; line < kFileLines; ++line) {
            // The same layout that saving gives for arrays of zeros; the second set, for example,
            // becomes nine "0" characters.
            const std::u16string zeros(size_t(kSets[line].count), u'0');
            file_text_write_string(file.ToTextFile(), &zeros);
            if (line + 1 < kFileLines)
                file_text_writeln(file.ToTextFile());
        }
        file_text_close(file.ToTextFile());
        return;
    }
    const std::vector<std::u16string> lines = ReadAllLines(file, name);
    for (size_t line = 0; line < kFileLines; ++line) {
        if (line >= lines.size() || !IsFlagLine(lines[line])) {
            KeepDamagedFile(name, int32_t(line) + 1, line >= lines.size() ? "missing" : "not a line of 0 and 1");
            return;
        }
    }
    if (lines.size() > kFileLines) {
        KeepDamagedFile(name, int32_t(kFileLines) + 1, "more than five lines");
        return;
    }
    for (size_t line = 0; line < kFileLines; ++line) {
        const std::u16string& text = lines[line];
        Var(self, kSets[line].lineBuffer) = text;
        // string_copy counts characters from 1 while the array counts from 0, hence the + 1. For
        // "010", i = 1 copies the second character, "1", and stores 1 in element 1.
        for (i = 0; i.ToInt() < string_length(text); i = i.ToInt() + 1)
            Global(kSets[line].global).Index(i.ToInt()) = real(string_copy(text, i.ToInt() + 1, 1));
    }
}

} // namespace gml
