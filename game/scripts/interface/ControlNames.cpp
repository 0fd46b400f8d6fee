#include "game/scripts/interface/ControlNames.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

GMLVarHandle scr_fill_control_placeholders(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& text)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_fill_control_placeholders"))
        return (*fake)(self, other, {text});
    GMLVarHandle filled;
    filled = text;
    return filled;
}

} // namespace gml
