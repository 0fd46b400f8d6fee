#pragma once

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The scripts that translate between enemy sprites. Not built yet: each calls its stub.
// 1 for the enemy objects whose knocked-down and related sprites come from the second sprite set, else 0.
GMLVarHandle scr_enemy_has_alt_sprite_set(GMLObjectInstance* self, GMLObjectInstance* other,
                                          const GMLVarHandle& object);

} // namespace gml
