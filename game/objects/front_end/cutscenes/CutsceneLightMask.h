#pragma once

namespace gml {

class GMLObjectInstance;

// obj_cutscene_177 (object 177) darkens a scene room except around its lights: every step it repaints a
// room-sized mask into global.view_surface (a near-white fill with pools subtracted around every
// obj_cutscene_part_178, every obj_decor_147 and every player-family instance), and its draw subtracts the mask
// from the screen. obj_cutscene_part_178 (object 178) is a light whose colour cycles between three colours.

// global.view_surface made anew at the room's size, cleared white.
void obj_cutscene_177_create(GMLObjectInstance *self, GMLObjectInstance *other);
// The mask repainted; skipped in a step without the surface (the paint would fall on the screen).
void obj_cutscene_177_step(GMLObjectInstance *self, GMLObjectInstance *other);
// The mask subtracted from the screen.
void obj_cutscene_177_draw(GMLObjectInstance *self, GMLObjectInstance *other);
// facing := 0, then the light's colour.
void obj_cutscene_part_178_create(GMLObjectInstance *self, GMLObjectInstance *other);
// The light's colour, then facing + 4: the first two colours alternate every 36.4 steps, the third is mixed in up
// to half every 90.
void obj_cutscene_part_178_step(GMLObjectInstance *self, GMLObjectInstance *other);

} // namespace gml
