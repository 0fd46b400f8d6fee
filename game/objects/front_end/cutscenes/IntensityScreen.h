#pragma once

namespace gml {

class GMLObjectInstance;

// obj_screen_312 (object 312), placed with the cursor-only level controllers (311): it keeps an intensity
// (screen_value_164) that the player's movement raises and that decays, draws a pale glow and an overlay strip
// that follow it, walks the player off the room's left edge towards room 115, and runs on every 311 instance the
// dialogue levels' overlay (DialogueOverlay.h) with its own row.

// The screen cleared black, global.decal_surface made anew at the port's size, the intensity at 0.1.
void obj_screen_312_create(GMLObjectInstance *self, GMLObjectInstance *other);
// The walk-off: a player left of x 32 walks left 1.5 a step; past -32 every level controller is asked, every
// step, for a fade-out to room 115 without a music change (and 9 back on its fade, so the fade-out crawls).
void obj_screen_312_step(GMLObjectInstance *self, GMLObjectInstance *other);
// The decay, the glow and the strip, then the overlay on each 311.
void obj_screen_312_draw(GMLObjectInstance *self, GMLObjectInstance *other);

} // namespace gml
