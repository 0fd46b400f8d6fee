#include "game/scripts/interface/LockOnSounds.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

void scr_play_lock_on_sound(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_play_lock_on_sound", self, other);
}

void scr_play_lock_off_sound(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_play_lock_off_sound", self, other);
}

} // namespace gml
