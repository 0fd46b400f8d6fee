#pragma once

namespace gml {

class GMLObjectInstance;

// The saved progress file "saves.dat". Not built yet: each calls its stub.
// Reads the progress (masks, chapters, friends, letters, scores, grades) from
// "saves.dat"; on the first run writes the file.
void scr_load_save_data(GMLObjectInstance *self, GMLObjectInstance *other);

} // namespace gml
