#pragma once

namespace gml {

class GMLObjectInstance;

// The scripts that end the title menu's display-scale page. Not built yet: each calls its stub.
// Writes global.display_scale into the file "displayscale".
void scr_display_scale_save(GMLObjectInstance *self, GMLObjectInstance *other);
// Puts back the value the display-scale adjuster kept at its creation.
void scr_display_scale_cancel(GMLObjectInstance *self, GMLObjectInstance *other);

} // namespace gml
