#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gml {

class GMLVarHandle;

// What the readers of the progress and settings files share: the lines of a file, and what they do with a file
// they cannot trust.

// A file of the store as the game names it: working_directory + the name (which starts with "\").
std::u16string StoreFileName(const char16_t *name);

// Every line of the file as file_text_read_string gives it (at least one; a final line feed gives an empty last
// line); `file` holds the text file, closed again.
std::vector<std::u16string> ReadAllLines(GMLVarHandle &file, const std::u16string &name);

// The text without one trailing carriage return (a line written with CR LF ends so).
std::u16string WithoutCarriageReturn(std::u16string line);
// A decimal number: digits with an optional fraction, and with `signedAndExponent` an optional sign and exponent;
// one trailing carriage return is allowed.
bool IsDecimalLine(const std::u16string &line, bool signedAndExponent);

// The store's file `name` (as the game names it) copied byte for byte to "<name>.damaged", replacing an older
// copy, and one message naming the file, the line and what is wrong with it.
void KeepDamagedFile(const std::u16string &name, int32_t line, const std::string &what);
// The same copy and one message, for a file that was read but is not whole (`what` says how).
void KeepIncompleteFile(const std::u16string &name, const std::string &what);

} // namespace gml
