#include "game/scripts/interface/UnlockAnnouncements.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

void scr_show_next_unlocked_mask(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_show_next_unlocked_mask", self, other);
}

} // namespace gml
