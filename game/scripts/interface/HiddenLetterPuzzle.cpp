#include "game/scripts/interface/HiddenLetterPuzzle.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

GMLVarHandle scr_hidden_letter(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& letter)
{
    return CallStub("scr_hidden_letter", self, other, {letter});
}

} // namespace gml
