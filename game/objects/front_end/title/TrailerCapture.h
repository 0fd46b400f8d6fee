#pragma once

namespace gml {

class GMLObjectInstance;

// obj_trailer_capture (object 136): records the game into a numbered video through the capture extension, which
// is not loaded here: its operations only write their names to the debug output. The file name
// "c:\program1\trailer<n>.avi" is a store name (the first n the store lacks), never a path on disk.

// The capture functions defined, the first free number chosen, the capture begun at 50 frames a second.
void obj_trailer_capture_create(GMLObjectInstance *self, GMLObjectInstance *other);
// One frame a step.
void obj_trailer_capture_step(GMLObjectInstance *self, GMLObjectInstance *other);
// The capture saved when the game ends.
void obj_trailer_capture_game_end(GMLObjectInstance *self, GMLObjectInstance *other);

} // namespace gml
