#pragma once

#include <cstdint>
#include <string>

namespace gml {

class GMLColour;
class GMLResourceRef;
class GMLSpriteRef;
class GMLVarHandle;

// Surfaces: off-screen render targets owned by the host's surface manager (GMLSurfaceHooks). A surface value
// holds its slot 0..31, or -1 once freed (or when no slot could be had). A null value, and one whose slot lies
// outside 0..31, is no surface for every built-in here: they do nothing and answer 0 or false.

// result := a new surface value of trunc(w) x trunc(h); it holds -1 when no slot could be had.
void surface_create(GMLVarHandle& result, double width, double height);
// Queues the surface's removal (unless it holds no slot) and sets its slot to -1. Null does nothing.
int32_t surface_free(GMLResourceRef* surface);
// False for null and for a slot the manager does not hold (one queued for removal still exists).
bool surface_exists(GMLResourceRef* surface);
// Drawing goes into the surface until surface_reset_target; ignored while another surface is the target.
int32_t surface_set_target(GMLResourceRef* surface);
void surface_reset_target();
// The surface's size in pixels; 0 for no surface.
double surface_get_width(GMLResourceRef* surface);
double surface_get_height(GMLResourceRef* surface);
// The surface with its top-left corner at (x, y): at its own size, white; or scaled and tinted (colour, alpha).
// rot is not used: surfaces are never drawn rotated.
void draw_surface(GMLResourceRef* surface, double x, double y);
int32_t draw_surface_ext(GMLResourceRef* surface, double x, double y, double xscale, double yscale, double rot,
                         const GMLColour* colour, double alpha);
// A new dynamic sprite of trunc(w) x trunc(h) holding the surface's pixels from its first one (x, y and removeback
// are not used); where the sprite is larger than the surface it stays transparent. The value holds -1 for no
// surface and when no dynamic-sprite slot is free. flag goes into the sprite's record.
GMLSpriteRef* sprite_create_from_surface(GMLResourceRef* surface, double x, double y, double w, double h,
                                         int32_t removeback, int32_t flag);
// The current image as a dynamic sprite of the internal size, registered under the name (narrowed to 8 bits);
// a sprite saved under the name before is removed at the next frame. sprite_add(name) finds it.
void screen_save(const std::u16string& name);

} // namespace gml
