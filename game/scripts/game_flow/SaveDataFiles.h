#pragma once

#include <string>

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// The saved progress file "saves.dat" and its companion "saveversion.dat".
// Fills the progress globals with their defaults, then reads "saves.dat"; without one, writes both files (no
// commit). A damaged file is kept aside as "saves.dat.damaged", named in one message, and the defaults stay; a
// short file keeps what its lines hold; the older 46-line layout is read as such.
void scr_load_save_data(GMLObjectInstance *self, GMLObjectInstance *other);
// Rewrites both files from the progress globals, removes "importedsave.dat" and commits the save image.
void scr_write_save_data(GMLObjectInstance *self, GMLObjectInstance *other);

// A number line's text: a whole-valued real below 2^53 in full decimal digits, anything else as `string` writes it.
std::u16string SaveNumberText(const GMLVarHandle &value);

} // namespace gml
