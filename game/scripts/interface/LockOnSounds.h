#pragma once

#include <cstdint>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The sounds of the player's target lock, and the names of the weapons in the current language.

// Weapon n is named by string id kFirstWeaponNameText + n, for n = 0 to kWeaponNameCount - 1.
inline constexpr int32_t kFirstWeaponNameText = 1369;
inline constexpr int32_t kWeaponNameCount = 23;

// Sound 71 when global.lock_target holds a live instance (or an object with one), else nothing.
void scr_play_lock_on_sound(GMLObjectInstance* self, GMLObjectInstance* other);
// Sound 72.
void scr_play_lock_off_sound(GMLObjectInstance* self, GMLObjectInstance* other);
// The localised name of weapon 0 to 22; the empty text for any other value.
GMLVarHandle scr_weapon_name(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& weapon);

} // namespace gml
