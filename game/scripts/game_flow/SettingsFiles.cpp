#include "game/scripts/game_flow/SettingsFiles.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "game/scripts/game_flow/DamagedFiles.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "gml/builtins/files/GMLFiles.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

// The key globals in the file's order: left comes before down.
constexpr int32_t kKeyOrder[] = {kGlobal_key_up, kGlobal_key_left, kGlobal_key_down, kGlobal_key_right,
                                 kGlobal_key_restart};
constexpr int32_t kKeyCount = 5;

// A key the file may hold: a letter or a digit, and the other keys the options menu binds (Shift, Ctrl, Space, the
// arrows), which would otherwise be written and then refused at the next start, the player's keys lost.
bool IsKeyCharacter(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == 16 || c == 17 || c == 32 || (c >= 37 && c <= 40);
}

// A volume line: a decimal number from 0 to 100.
bool IsVolumeLine(const std::u16string &line) {
  if (!IsDecimalLine(line, false))
    return false;
  const double value = real(line);
  return value >= 0.0 && value <= 100.0;
}

// The file made anew with the lines, a line feed between each two and none after the last.
void WriteLines(GMLVarHandle &file, const std::u16string &name, std::initializer_list<std::u16string> lines) {
  if (file_exists(name))
    file_delete(name);
  file_text_open_write(file, &name);
  bool first = true;
  for (const std::u16string &line : lines) {
    if (!first)
      file_text_writeln(file.ToTextFile());
    file_text_write_string(file.ToTextFile(), &line);
    first = false;
  }
  file_text_close(file.ToTextFile());
}

} // namespace

void scr_load_volume_settings(GMLObjectInstance *self,
                              GMLObjectInstance *other) {
  if (const GMLStubFake *fake = GMLStubRegistry::FakeFor("scr_load_volume_settings")) {
    (*fake)(self, other, {});
    return;
  }
  const std::u16string name = StoreFileName(u"\\volume.dat");
  if (!file_exists(name))
    return;
  const std::vector<std::u16string> lines = ReadAllLines(Var(self, kSlot_text_file), name);
  if (lines.size() != 2) {
    KeepDamagedFile(name, lines.size() < 2 ? 2 : 3, lines.size() < 2 ? "missing" : "one line too many");
    return;
  }
  for (int32_t n = 0; n < 2; ++n) {
    if (!IsVolumeLine(lines[size_t(n)])) {
      KeepDamagedFile(name, n + 1, "not a volume from 0 to 100");
      return;
    }
  }
  Global(kGlobal_music_volume) = real(lines[0]) * 0.01;
  Global(kGlobal_sound_volume) = real(lines[1]) * 0.01;
}

void scr_load_keyboard_settings(GMLObjectInstance *self,
                                GMLObjectInstance *other) {
  if (const GMLStubFake *fake = GMLStubRegistry::FakeFor("scr_load_keyboard_settings")) {
    (*fake)(self, other, {});
    return;
  }
  const std::u16string name = StoreFileName(u"\\keyboard.dat");
  if (!file_exists(name))
    return;
  const std::u16string line = ReadAllLines(Var(self, kSlot_text_file), name).front();
  for (int32_t i = 0; i < kKeyCount; ++i) {
    if (size_t(i) >= line.size() || !IsKeyCharacter(line[size_t(i)])) {
      KeepDamagedFile(name, 1, "five keys A-Z or 0-9 expected");
      return;
    }
  }
  GMLVarHandle &index = Var(self, kSlot_loop_index);
  for (index = 0; index.ToInt() < kKeyCount; index = index.ToInt() + 1)
    Global(kKeyOrder[index.ToInt()]) = string_copy(line, index.ToInt() + 1, 1);
}

void scr_save_keyboard_settings(GMLObjectInstance *self,
                                GMLObjectInstance *other) {
  if (const GMLStubFake *fake = GMLStubRegistry::FakeFor("scr_save_keyboard_settings")) {
    (*fake)(self, other, {});
    return;
  }
  std::u16string keys;
  for (int32_t key : kKeyOrder)
    keys += string(Global(key));
  WriteLines(Var(self, kSlot_text_file), StoreFileName(u"\\keyboard.dat"), {keys});
}

void scr_save_volume_settings(GMLObjectInstance *self,
                              GMLObjectInstance *other) {
  if (const GMLStubFake *fake = GMLStubRegistry::FakeFor("scr_save_volume_settings")) {
    (*fake)(self, other, {});
    return;
  }
  // An int volume multiplies as an int ("100"), a real as a real.
  WriteLines(Var(self, kSlot_text_file), StoreFileName(u"\\volume.dat"),
             {string(Global(kGlobal_music_volume) * 100), string(Global(kGlobal_sound_volume) * 100)});
}

} // namespace gml
