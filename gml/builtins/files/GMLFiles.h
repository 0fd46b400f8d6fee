#pragma once

#include <cstdint>
#include <string>

namespace gml {

class GMLResourceRef;
class GMLVarHandle;

// The game's text files. Nothing here touches the disk: files live in the host's virtual file store (the save
// image carries them), and an open file holds one of the sixteen text-file slots (GMLFileHooks). Every name goes
// through StripFileName. A text-file value holds its slot's index and names whatever that slot holds now; a null
// value, an index outside 0..15 or a closed slot is no file, and every operation on no file does nothing and
// answers 0, false or the empty text. Names and texts the game passes as pointers may be null: the empty text.

// result := a text-file value of the slot the file opened in, at position 0. A null text-file value when the
// store lacks the file, all sixteen slots are open or the name is empty.
void file_text_open_read(GMLVarHandle& result, const std::u16string* name);
// The same for writing: an existing file is emptied, a missing one made (file_exists sees it at once).
void file_text_open_write(GMLVarHandle& result, const std::u16string* name);
// Frees the slot; the store keeps the file. Always 0.
int32_t file_text_close(GMLResourceRef* file);

// The text's units narrowed to their low bytes, at the position. Always 0.
int32_t file_text_write_string(GMLResourceRef* file, const std::u16string* text);
// Two bytes per unit, little-endian; the wide line ends with file_text_writeln's single byte.
void file_text_write_wide_string(GMLResourceRef* file, const std::u16string* text);
// The byte 0x0A.
void file_text_writeln(GMLResourceRef* file);

// The line up to its line end, which stays unread, at most 1023 bytes; a zero byte ends the text. Each byte reads
// as the unit of the same value (0xE9 as U+00E9), so what file_text_write_string wrote reads back unchanged.
std::u16string file_text_read_string(GMLResourceRef* file);
// The units up to the next 0x0A byte, which is consumed, at most 1023 units (then the line end stays unread); a
// zero unit ends the text. A lone last byte of a file of odd length makes no unit: it is passed over.
std::u16string file_text_read_wide_string(GMLResourceRef* file);
// Moves past the line and its line end.
void file_text_readln(GMLResourceRef* file);
// The line (line end left unread) as "%lf" in the C locale, at single precision; 0 when nothing converts.
double file_text_read_real(GMLResourceRef* file);
// The position is at the end of the file.
bool file_text_eof(GMLResourceRef* file);

// The store holds the file; false for an empty name.
bool file_exists(std::u16string name);
// Removes the file from the store (slots open on it are closed); nothing for a missing file or an empty name.
void file_delete(std::u16string name);

} // namespace gml
