#include "game/objects/player/ObjPlayerVariant160.h"

#include <array>

#include "game/objects/player/PlayerFamily.h"
#include "game/scripts/combat/BodyCarrier.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/input/GMLKeyboardMouse.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

// A probe point relative to the instance and the move made when it is free.
struct KeyProbe {
    double probeX, probeY;
    double moveX, moveY;
};

// A physical letter held while a movement key runs, and the legs' angle it gives.
struct KeyModifier {
    char16_t letter;
    int32_t angle;
};

// One movement key: the probes in order (the first free one moves), the legs' angle and its modifiers in order.
struct MovementKeyRow {
    std::array<KeyProbe, 3> probes;
    int32_t angle;
    std::array<KeyModifier, 2> modifiers;
};

const MovementKeyRow kKeyW{{{{0, -2, 0, -2}, {-8, -2, -2, 0}, {8, -2, 2, 0}}}, 90, {{{u'A', 135}, {u'D', 45}}}};
const MovementKeyRow kKeyS{{{{0, 2, 0, 2}, {-8, 2, -2, 0}, {8, 2, 2, 0}}}, 270, {{{u'A', 225}, {u'D', 315}}}};
const MovementKeyRow kKeyD{{{{2, 0, 2, 0}, {2, -8, 0, -2}, {2, 8, 0, 2}}}, 0, {{{u'W', 45}, {u'S', 315}}}};
const MovementKeyRow kKeyA{{{{-2, 0, -2, 0}, {-2, -8, 0, -2}, {-2, 8, 0, 2}}}, 180, {{{u'W', 135}, {u'S', 225}}}};

constexpr double kWalkFrameStep = 0.1;
constexpr double kLegsStep = 0.25;
constexpr int32_t kLastWalkingHit = 9;

// The key can do nothing: hit twice, frozen by the menu lock while carried, finishing, or a menu open.
bool KeysBlocked(GMLObjectInstance* self)
{
    return Var(self, kSlot_hit_timer) < kLastWalkingHit ||
           (Var(self, kSlot_persistent) == 1 && FirstOf(obj_level_controller, kSlot_menu_locked) == 1) ||
           BodyCarrierDropping(self) || instance_exists(obj_menu_controller_137);
}

void MovementKey(GMLObjectInstance* self, const MovementKeyRow& row)
{
    if (KeysBlocked(self)) {
        Var(self, kSlot_active) = 1;
        return;
    }
    solid_group_enable(self);
    GMLVarHandle& x = Var(self, kSlot_x);
    GMLVarHandle& y = Var(self, kSlot_y);
    for (const KeyProbe& probe : row.probes) {
        if (place_free(self, self, x.ToReal() + probe.probeX, y.ToReal() + probe.probeY)) {
            x += probe.moveX;
            y += probe.moveY;
            break;
        }
    }
    if (Var(self, kSlot_image_speed) == 0)
        Var(self, kSlot_image_index) += kWalkFrameStep;
    GMLVarHandle& angle = Var(self, kSlot_start_angle);
    angle = row.angle;
    for (const KeyModifier& modifier : row.modifiers) {
        if (keyboard_check(int32_t(modifier.letter)))
            angle = modifier.angle;
    }
    Var(self, kSlot_player_flag_99) += kLegsStep;
    Var(self, kSlot_shield_legs_frame) += kLegsStep;
    solid_group_disable(self);
}

} // namespace

void obj_player_variant_160_keyboard_w(GMLObjectInstance* self, GMLObjectInstance*) { MovementKey(self, kKeyW); }
void obj_player_variant_160_keyboard_s(GMLObjectInstance* self, GMLObjectInstance*) { MovementKey(self, kKeyS); }
void obj_player_variant_160_keyboard_d(GMLObjectInstance* self, GMLObjectInstance*) { MovementKey(self, kKeyD); }
void obj_player_variant_160_keyboard_a(GMLObjectInstance* self, GMLObjectInstance*) { MovementKey(self, kKeyA); }

} // namespace gml
