#pragma once

namespace gml {

class GMLObjectInstance;

// obj_unlock_screen (object 778), after a level's results: the 23 weapons as a
// strip with the lowest one not yet met in front, as many unlocks as the
// results granted (global.screen_timer_227), each revealed and flashed; the
// last confirmation fades out, saves and goes on to the next level. Fades and
// the way out run in the draw.

// The text surface, the strip off the right edge and the lowest weapon not yet
// met (at most 22).
void obj_unlock_screen_create(GMLObjectInstance *self, GMLObjectInstance *other);
// The pad's confirmation (once per press), then the title and the weapon's
// name painted into the text surface as stacks of growing copies.
void obj_unlock_screen_step(GMLObjectInstance *self, GMLObjectInstance *other);
// The mouse's confirmation, ignored in pad mode.
void obj_unlock_screen_global_left_press(GMLObjectInstance *self,
                                         GMLObjectInstance *other);
// Band, bars, strip, flash, texts, the reveal's progress, the fades and the
// way out.
void obj_unlock_screen_draw(GMLObjectInstance *self, GMLObjectInstance *other);

} // namespace gml
