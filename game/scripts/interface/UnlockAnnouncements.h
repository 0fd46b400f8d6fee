#pragma once

namespace gml {

class GMLObjectInstance;

// The unlock announcement scripts. Not built yet: each calls its stub.
// The mask unlock screen's pad confirm (self): arms the screen, then shows the next picked-up mask, then locks
// the screen once none is left.
void scr_show_next_unlocked_mask(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
