#pragma once

namespace gml {

class GMLObjectInstance;

// The gamepad forms of the conversation and scene triggers. Not built yet: each calls its stub.
// While the pick-up input is held: the use of obj_scene_133 by its global left button, on self.
void scr_pad_use_scene_133(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
