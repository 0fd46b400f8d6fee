#include "game/scripts/interface/PadPlayerInput.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

void scr_pad_player_actions(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_pad_player_actions", self, other);
}

GMLVarHandle scr_pad_aim_direction(GMLObjectInstance* self, GMLObjectInstance* other)
{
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

void scr_init_input_latches(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_init_input_latches", self, other);
}

GMLVarHandle scr_pad_right_thumb_x(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& pad)
{
    return CallStub("scr_pad_right_thumb_x", self, other, {pad});
}

GMLVarHandle scr_pad_right_thumb_y(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& pad)
{
    return CallStub("scr_pad_right_thumb_y", self, other, {pad});
}

GMLVarHandle scr_pad_left_shoulder_held(GMLObjectInstance* self, GMLObjectInstance* other)
{
    return CallStub("scr_pad_left_shoulder_held", self, other);
}

void scr_pad_actions_variant_589(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_pad_actions_variant_589", self, other);
}

void scr_pad_define_functions(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_pad_define_functions", self, other);
}

GMLVarHandle scr_pad_button_mask(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& button)
{
    return CallStub("scr_pad_button_mask", self, other, {button});
}

GMLVarHandle scr_pad_check_button(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& pad,
                                  const GMLVarHandle& mask)
{
    return CallStub("scr_pad_check_button", self, other, {pad, mask});
}

GMLVarHandle scr_pad_left_thumb_x(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& pad)
{
    return CallStub("scr_pad_left_thumb_x", self, other, {pad});
}

GMLVarHandle scr_pad_left_thumb_y(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& pad)
{
    return CallStub("scr_pad_left_thumb_y", self, other, {pad});
}

GMLVarHandle scr_pad_attack_check(GMLObjectInstance* self, GMLObjectInstance* other)
{
    return CallStub("scr_pad_attack_check", self, other, {});
}

GMLVarHandle scr_pad_attack_pressed(GMLObjectInstance* self, GMLObjectInstance* other)
{
    return CallStub("scr_pad_attack_pressed", self, other, {});
}

void scr_pad_execution_hit_53(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_pad_execution_hit_53", self, other, {});
}

void scr_pad_execution_hit_562(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_pad_execution_hit_562", self, other, {});
}

void scr_pad_actions_variant_656(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_pad_actions_variant_656", self, other);
}

} // namespace gml
