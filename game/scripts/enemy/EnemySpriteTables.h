#pragma once

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The scripts that translate between enemy sprites. Not built yet: each calls its stub.
// 1 for the enemy objects whose knocked-down and related sprites come from the second sprite set, else 0.
GMLVarHandle scr_enemy_has_alt_sprite_set(GMLObjectInstance* self, GMLObjectInstance* other,
                                          const GMLVarHandle& object);
// 1 for a standing (idle) enemy sprite, else 0.
GMLVarHandle scr_is_enemy_idle_sprite(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& sprite);
// The walking sprite that goes with a standing sprite, or the argument.
GMLVarHandle scr_enemy_walk_sprite(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& sprite);
// The swing sprite of a melee walking sprite, or the argument.
GMLVarHandle scr_enemy_attack_sprite(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& sprite);

// The standing sprite that goes with a walking sprite, or the argument.
GMLVarHandle scr_enemy_idle_sprite(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& sprite);
// 1 while self shows a striking sprite, else 0 (the argument is not read).
GMLVarHandle scr_enemy_is_attacking(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& sprite);

} // namespace gml
