/*
 * Gives the readers of stored files their shared tools: building a file name, reading its lines,
 * testing a number, and setting a bad file aside. A reader fetches all lines first, tests them,
 * and reports the file if a test fails. Both reporting functions copy the file through CopyAside
 * and then print one warning with the name it returns.
 */
#include "game/scripts/game_flow/DamagedFiles.h"

#include "engine/core/base/PTTYCallback.h"
#include "gml/builtins/files/GMLFileHooks.h"
#include "gml/builtins/files/GMLFileName.h"
#include "gml/builtins/files/GMLFiles.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

namespace {

// The copy is made only when a copyFile hook is installed; the stripped name is returned in either
// case.
std::string CopyAside(const std::u16string &name) {
  const std::string stored = StripFileName(name);
  if (FileHooks().copyFile)
    FileHooks().copyFile(stored, stored + ".damaged");
  return stored;
}

} // namespace

std::u16string StoreFileName(const char16_t *name) { return string(working_directory) + name; }

std::vector<std::u16string> ReadAllLines(GMLVarHandle &file, const std::u16string &name) {
  file_text_open_read(file, &name);
  std::vector<std::u16string> lines;
  for (;;) {
    lines.push_back(file_text_read_string(file.ToTextFile()));
    // The end is tested after a read and before moving on, so an empty file still gives one line.
    if (file_text_eof(file.ToTextFile()))
      break;
    file_text_readln(file.ToTextFile());
  }
  file_text_close(file.ToTextFile());
  return lines;
}

std::u16string WithoutCarriageReturn(std::u16string line) {
  if (!line.empty() && line.back() == u'\r')
    line.pop_back();
  return line;
}

// Each part moves the shared index i past what it accepts. "12.5" passes, but "12." and ".5" fail
// because digits are required on both sides of a point; "-1e3" passes only with signedAndExponent.
bool IsDecimalLine(const std::u16string &raw, bool signedAndExponent) {
  const std::u16string line = WithoutCarriageReturn(raw);
  size_t i = 0;
  auto digits = [&] {
    const size_t start = i;
    while (i < line.size() && line[i] >= u'0' && line[i] <= u'9')
      ++i;
    return i > start;
  };
  auto sign = [&] {
    if (i < line.size() && (line[i] == u'-' || line[i] == u'+'))
      ++i;
  };
  if (signedAndExponent)
    sign();
  if (!digits())
    return false;
  if (i < line.size() && line[i] == u'.') {
    ++i;
    if (!digits())
      return false;
  }
  if (signedAndExponent && i < line.size() && (line[i] == u'e' || line[i] == u'E')) {
    ++i;
    sign();
    if (!digits())
      return false;
  }
  // Anything left over makes the line invalid: for "12 " the index stops at 2 of 3.
  return i == line.size();
}

void KeepDamagedFile(const std::u16string &name, int32_t line, const std::string &what) {
  const std::string stored = CopyAside(name);
  Quelm::ttyPrintf(Quelm::PTTY_WARNING, "%s is damaged at line %d (%s): the defaults stay; the file is kept as %s.damaged\n",
                   stored.c_str(), line, what.c_str(), stored.c_str());
}

void KeepIncompleteFile(const std::u16string &name, const std::string &what) {
  const std::string stored = CopyAside(name);
  Quelm::ttyPrintf(Quelm::PTTY_WARNING, "%s: %s; the file is kept as %s.damaged\n", stored.c_str(), what.c_str(),
                   stored.c_str());
}

} // namespace gml
