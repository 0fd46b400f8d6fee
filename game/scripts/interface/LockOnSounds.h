#pragma once

namespace gml {

class GMLObjectInstance;

// The lock-on sounds. Not built yet: each calls its stub.
// Sound 71 when global.lock_target holds a live instance, else nothing.
void scr_play_lock_on_sound(GMLObjectInstance* self, GMLObjectInstance* other);
// Sound 72.
void scr_play_lock_off_sound(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
