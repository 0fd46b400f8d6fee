#include "game/scripts/interface/PadPlayerInput.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

void scr_pad_movement_variant_310(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_pad_movement_variant_310", self, other);
}

void scr_pad_execution_hit_53(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_pad_execution_hit_53", self, other, {});
}

void scr_pad_execution_hit_562(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_pad_execution_hit_562", self, other, {});
}

void scr_pad_execution_stage_204(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_pad_execution_stage_204", self, other, {});
}

void scr_pad_execution_stage_610(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_pad_execution_stage_610", self, other, {});
}

void scr_pad_execution_stage_202(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_pad_execution_stage_202", self, other, {});
}

void scr_pad_execution_stage_301(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_pad_execution_stage_301", self, other, {});
}

void scr_pad_execution_hit_300(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_pad_execution_hit_300", self, other, {});
}

} // namespace gml
