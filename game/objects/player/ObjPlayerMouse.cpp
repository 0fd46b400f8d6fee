#include "game/objects/player/ObjPlayer.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

// Least form until obj_player's mouse buttons are built: the lock-on toggle calls its stub.
void obj_player_mouse_global_middle_pressed(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("obj_player_mouse_global_middle_pressed", self, other);
}

} // namespace gml
