#include "game/dialogue/TextSets.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

void scr_fill_text_set(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& title)
{
    CallStub("scr_fill_text_set", self, other, {title});
}

} // namespace gml
