#pragma once

namespace gml {

class GMLObjectInstance;

// The scripts that end the title menu's display-scale page (global.display_scale; the adjuster of the page keeps
// the value it found in its scene_value_522).

// Writes string(global.display_scale * 100) as the only line, without a newline, of the file "displayscale",
// made anew (self's text_file holds the closed file after).
void scr_display_scale_save(GMLObjectInstance *self, GMLObjectInstance *other);
// Puts back the value each display-scale adjuster kept (the last one's wins); without one nothing changes.
void scr_display_scale_cancel(GMLObjectInstance *self, GMLObjectInstance *other);

} // namespace gml
