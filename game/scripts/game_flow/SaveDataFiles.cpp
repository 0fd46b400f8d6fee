/*
 * Moves the player's progress between global variables and a text file of 50 lines. Loading sets
 * the defaults first and checks the lines before storing any, so an absent or damaged file leaves
 * the defaults in force. Reading and writing share one layout: four lines of flags, the score
 * total, two blocks of per-level numbers and a last flag. The file handle, loop counter and line
 * buffers are variables of the calling instance, so a call overwrites what they held.
 */
#include "game/scripts/game_flow/SaveDataFiles.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <span>
#include <vector>

#include "game/scripts/game_flow/DamagedFiles.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "gml/builtins/extensions/GMLExternalStubs.h"
#include "gml/builtins/files/GMLFiles.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

namespace {

constexpr int32_t kLevels = 22;
// 4 flag lines + 1 total + 2 x 22 level lines + 1 last flag = 50, so a change to kLevels must be
// matched here. The older count below is 4 + 1 + 2 x 20 + 1 = 46.
constexpr int32_t kLines = 50;
// The older layout: blocks of 20 per-level lines.
constexpr int32_t kOlderLevels = 20;
constexpr int32_t kOlderLines = 46;

// A flag line: a global array and the caller's buffer variable.
struct FlagLineRow {
  int32_t global;
  int32_t buffer;
  int32_t defaultCount; // elements reset: 0, or 1 for element 0 when `firstOpen`
  bool firstOpen;
  int32_t savedCount;
};

// Row order is line order in the file, for reading and writing alike, and FirstBadLine takes the
// row count as the number of flag lines. Moving or adding a row changes the file format.
constexpr std::array<FlagLineRow, 4> kFlagLines = {{
    {kGlobal_masks_unlocked, kSlot_leaderboard_scores, 26, true, 26},
    {kGlobal_level_progress, kSlot_menu_text_197, 21, true, 20},
    {kGlobal_ach_new_friends_progress, kSlot_save_line_new_friends, 16, false, 16},
    {kGlobal_ach_eye_for_details_progress, kSlot_save_line_eye_for_details, 16, false, 16},
}};

std::u16string Widen(const std::string &bytes) { return std::u16string(bytes.begin(), bytes.end()); }

std::string Narrow(const std::u16string &text) {
  std::string bytes;
  for (char16_t unit : text)
    bytes += char(unit & 0xFF);
  return bytes;
}

// An empty line passes, since no character in it is wrong.
bool IsFlagLine(const std::u16string &line) {
  for (char16_t c : WithoutCarriageReturn(line)) {
    if (c != u'0' && c != u'1')
      return false;
  }
  return true;
}

// The 1-based number of the first line that is neither a flag line (lines 1-4) nor a number, 0 when none is.
int32_t FirstBadLine(std::span<const std::u16string> lines) {
  for (size_t i = 0; i < lines.size(); ++i) {
    // Index 4, the fifth line, is the first one held to the number rule.
    const bool ok = i < kFlagLines.size() ? IsFlagLine(lines[i]) : IsDecimalLine(lines[i], true);
    if (!ok)
      return int32_t(i) + 1;
  }
  return 0;
}

void SetDefaults() {
  for (const FlagLineRow &row : kFlagLines) {
    GMLVarHandle &array = Global(row.global);
    for (int32_t i = 0; i < row.defaultCount; ++i)
      array.Index(i) = (row.firstOpen && i == 0) ? 1 : 0;
  }
  for (int32_t i = 0; i < kLevels; ++i)
    Global(kGlobal_level_best_grades).Index(i) = 0;
  for (int32_t i = 0; i < kLevels; ++i)
    Global(kGlobal_screen_array_272).Index(i) = 0;
  Global(kGlobal_score_total) = 0;
  Global(kGlobal_scene_flag_632) = 0;
}

// The lines read as the Part reads them, with `levels` lines per block; missing lines are the empty text.
void ReadProgress(GMLObjectInstance *self, std::span<const std::u16string> lines, int32_t levels) {
  auto line = [&](size_t n) { return n < lines.size() ? lines[n] : std::u16string(); };
  for (size_t k = 0; k < kFlagLines.size(); ++k) {
    const FlagLineRow &row = kFlagLines[k];
    GMLVarHandle &buffer = Var(self, row.buffer);
    buffer = GMLVarHandle(line(k));
    const std::u16string text = line(k);
    GMLVarHandle &i = Var(self, kSlot_loop_index);
    // The line's own length, not savedCount, sets how many elements are stored; elements past it
    // keep their defaults. GML text positions start at 1, so element 0 comes from position 1.
    for (i = 0; i.ToReal() < string_length(text); i = i.ToReal() + 1)
      Global(row.global).Index(i.ToInt()) = real(string_copy(text, i.ToInt() + 1, 1));
  }
  Global(kGlobal_score_total) = real(line(4));
  // Index 4 was the total. With 22 levels the blocks take indices 5 to 26 and 27 to 48 and the
  // flag 49; with 20 levels they take 5 to 24 and 25 to 44 and the flag 45.
  size_t next = 5;
  for (int32_t block : {kGlobal_level_best_grades, kGlobal_screen_array_272}) {
    GMLVarHandle &i = Var(self, kSlot_loop_index);
    for (i = 0; i.ToReal() < levels; i = i.ToReal() + 1)
      Global(block).Index(i.ToInt()) = real(line(next++));
  }
  Global(kGlobal_scene_flag_632) = real(line(next));
}

// Writes the starting values as literal text instead of from the globals, so the flag lines must
// agree with SetDefaults and with savedCount: 26, 20, 16 and 16 characters.
void WriteFirstRun(GMLObjectInstance *self) {
  const std::u16string version = StoreFileName(u"\\saveversion.dat");
  if (file_exists(version))
    file_delete(version);
  GMLVarHandle &file = Var(self, kSlot_text_file);
  const std::u16string one = u"1.01";
  file_text_open_write(file, &version);
  file_text_write_string(file.ToTextFile(), &one);
  file_text_close(file.ToTextFile());

  const std::u16string saves = StoreFileName(u"\\saves.dat");
  file_text_open_write(file, &saves);
  const std::u16string lines[] = {u"1" + std::u16string(25, u'0'), u"1" + std::u16string(19, u'0'),
                                  std::u16string(16, u'0'), std::u16string(16, u'0')};
  for (const std::u16string &text : lines) {
    file_text_write_string(file.ToTextFile(), &text);
    file_text_writeln(file.ToTextFile());
  }
  const std::u16string zero = u"0";
  // The last line gets no line end, so the file holds exactly 50 lines.
  for (int32_t n = 5; n <= kLines; ++n) {
    file_text_write_string(file.ToTextFile(), &zero);
    if (n < kLines)
      file_text_writeln(file.ToTextFile());
  }
  file_text_close(file.ToTextFile());
}

} // namespace

std::u16string SaveNumberText(const GMLVarHandle &value) {
  if (value.GetType() == eGMLVarType_Real) {
    const double v = value.ToReal();
    // Below 2^53 a double holds every whole number exactly, and the text is at most 16 digits and
    // a sign, well within the buffer. NaN fails the first test and infinity the second, so both go
    // to string.
    if (std::trunc(v) == v && std::fabs(v) < 9007199254740992.0) {
      char digits[32];
      std::snprintf(digits, sizeof digits, "%.0f", v);
      return Widen(digits);
    }
  }
  return string(value);
}

void scr_load_save_data(GMLObjectInstance *self, GMLObjectInstance *other) {
  if (const GMLStubFake *fake = GMLStubRegistry::FakeFor("scr_load_save_data")) {
    (*fake)(self, other, {});
    return;
  }
  SetDefaults();
  const std::u16string saves = StoreFileName(u"\\saves.dat");
  if (!file_exists(saves)) {
    WriteFirstRun(self);
    return;
  }
  const std::vector<std::u16string> lines = ReadAllLines(Var(self, kSlot_text_file), saves);
  const std::span<const std::u16string> examined = std::span(lines).first(std::min<size_t>(lines.size(), kLines));
  if (const int32_t bad = FirstBadLine(examined)) {
    KeepDamagedFile(saves, bad, "\"" + Narrow(WithoutCarriageReturn(lines[size_t(bad) - 1])) + "\"");
    return;
  }
  // Must come before the general case below, which would read 46 lines as blocks of 22 and put the
  // second block's first two values at the end of the first block.
  if (lines.size() == size_t(kOlderLines)) {
    ReadProgress(self, lines, kOlderLevels);
    KeepIncompleteFile(saves, "the older 46-line layout, read as such; the next save writes 50 lines");
    return;
  }
  ReadProgress(self, examined, kLevels);
  if (lines.size() < size_t(kLines)) {
    KeepIncompleteFile(saves, "only " + std::to_string(lines.size()) + " of 50 lines, the rest left at their defaults");
  }
}

void scr_write_save_data(GMLObjectInstance *self, GMLObjectInstance *other) {
  if (const GMLStubFake *fake = GMLStubRegistry::FakeFor("scr_write_save_data")) {
    (*fake)(self, other, {});
    return;
  }
  const std::u16string version = StoreFileName(u"\\saveversion.dat");
  const std::u16string imported = StoreFileName(u"\\importedsave.dat");
  const std::u16string saves = StoreFileName(u"\\saves.dat");
  if (file_exists(version))
    file_delete(version);
  if (file_exists(imported))
    file_delete(imported);
  GMLVarHandle &file = Var(self, kSlot_text_file);
  const std::u16string one = u"1.01";
  file_text_open_write(file, &version);
  file_text_write_string(file.ToTextFile(), &one);
  file_text_close(file.ToTextFile());

  file_delete(saves);
  file_text_open_write(file, &saves);
  GMLVarHandle &i = Var(self, kSlot_loop_index);
  GMLVarHandle &line = Var(self, kSlot_saved_solid);
  for (const FlagLineRow &row : kFlagLines) {
    line = GMLVarHandle(u"");
    // Each element must print as a single character, because ReadProgress takes the character at
    // position i + 1 as element i.
    for (i = 0; i.ToReal() < row.savedCount; i = i.ToReal() + 1)
      line = GMLVarHandle(string(line) + string(Global(row.global).Index(i.ToInt())));
    const std::u16string text = string(line);
    file_text_write_string(file.ToTextFile(), &text);
    file_text_writeln(file.ToTextFile());
  }
  const std::u16string total = SaveNumberText(Global(kGlobal_score_total));
  file_text_write_string(file.ToTextFile(), &total);
  for (int32_t block : {kGlobal_level_best_grades, kGlobal_screen_array_272}) {
    for (i = 0; i.ToReal() < kLevels; i = i.ToReal() + 1) {
      const std::u16string text = SaveNumberText(Global(block).Index(i.ToInt()));
      file_text_writeln(file.ToTextFile());
      file_text_write_string(file.ToTextFile(), &text);
    }
  }
  const std::u16string flag = SaveNumberText(Global(kGlobal_scene_flag_632));
  file_text_writeln(file.ToTextFile());
  file_text_write_string(file.ToTextFile(), &flag);
  file_text_close(file.ToTextFile());
  // The commit comes last, once both files are written and closed.
  save_data_commit();
}

} // namespace gml
