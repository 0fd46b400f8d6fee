#pragma once

namespace gml {

class GMLObjectInstance;

// obj_floor_surface_controller (object 5): keeps the room-sized decal surface (new marks) and floor surface (the
// accumulated floor) of a level, draws them, remakes them when the renderer loses them, and carries the floor
// picture over a room change in an obj_marker_99 that holds a snapshot sprite until the next room start draws it
// back.

// Existing surfaces remade at the room's size and cleared; the draw flags set, surface_refresh 0.
void obj_floor_surface_controller_create(GMLObjectInstance *self,
                                         GMLObjectInstance *other);
// The combo multiplier back to 1; a lost surface made again.
void obj_floor_surface_controller_step(GMLObjectInstance *self,
                                       GMLObjectInstance *other);
// With both surfaces and something baked: the gore stamped into the floor, the floor snapshot in a new marker;
// then both surfaces cleared.
void obj_floor_surface_controller_room_end(GMLObjectInstance *self,
                                           GMLObjectInstance *other);
// A new floor surface; with one, every marker's snapshot drawn into it, its sprite deleted, the marker destroyed.
void obj_floor_surface_controller_room_start(GMLObjectInstance *self,
                                             GMLObjectInstance *other);
// The floor, then the decals over it, at (0, 0).
void obj_floor_surface_controller_draw(GMLObjectInstance *self,
                                       GMLObjectInstance *other);
// Declared without effect.
void obj_floor_surface_controller_key_press_t(GMLObjectInstance *self,
                                              GMLObjectInstance *other);
// Key E of object 5 and of the level controllers (object 175 and its children): only while Shift is held,
// scr_level_map_export.
void shared_key_press_e(GMLObjectInstance *self, GMLObjectInstance *other);

} // namespace gml
