/*
 * Passes the pad's scripts for the player characters on to CallStub, each under its own name as a
 * string, with the caller's self and other unchanged. Nothing is computed or stored here, so the
 * functions do not depend on one another or on an order of calls within this code. A result leaves
 * by one function alone, the aim direction; the others return void and drop whatever CallStub
 * gives back.
 */
#include "game/scripts/interface/PadPlayerInput.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

// The string has to stay equal to the function's name: the compiler does not check it, so a rename
// of one without the other still builds but asks CallStub for a different script.
void scr_pad_player_actions(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_pad_player_actions", self, other);
}

GMLVarHandle scr_pad_aim_direction(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // The handle is returned as it comes, with no conversion or range check, so a caller that
    // needs a number converts it itself.
    return CallStub("scr_pad_aim_direction", self, other);
}

void scr_pad_player_movement(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_pad_player_movement", self, other);
}

void scr_pad_movement_variant_310(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_pad_movement_variant_310", self, other);
}

void scr_pad_movement_variant_160(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_pad_movement_variant_160", self, other);
}

void scr_pad_actions_variant_160(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_pad_actions_variant_160", self, other);
}

void scr_pad_actions_variant_589(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_pad_actions_variant_589", self, other);
}

void scr_pad_execution_hit_53(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // The braces pass an explicitly empty argument list: the script gets self and other and no
    // further arguments.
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

void scr_pad_actions_variant_656(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_pad_actions_variant_656", self, other);
}

void scr_pad_actions_variant_67(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_pad_actions_variant_67", self, other);
}

void scr_pad_execution_hit_300(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_pad_execution_hit_300", self, other, {});
}

void scr_pad_actions_variant_310(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_pad_actions_variant_310", self, other, {});
}

} // namespace gml
