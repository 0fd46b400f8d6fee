#pragma once

namespace gml {

class GMLObjectInstance;

// obj_interactive_405 (object 405): usable once, in room 113 only, by a player variant 67 whose point 12 px ahead
// lies on it; the use shows every obj_interactive_407 and obj_interactive_406 and clears the left press.
void obj_interactive_405_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_interactive_405_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_interactive_405_mouse53(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_interactive_405_draw(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_interactive_406 (object 406): once visible and after 10 drawn frames, any press starts the level: players
// unarmed (sprite 1), level_active 1, 407 and 313 gone, itself gone, the controller's signal 10, an overlay 23.
void obj_interactive_406_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_interactive_406_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_interactive_406_mouse53(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_interactive_406_draw(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_scene_83 (object 83): a lying object whose body sways and highlight pulses only while
// global.room_flag_588 is 1.
void obj_scene_83_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_83_draw(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
