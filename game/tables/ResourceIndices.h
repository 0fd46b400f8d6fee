#pragma once

#include <cstdint>

#include "game/tables/ResourceConstantLists.h"

// The resource indices of the constant lists as compile-time numbers, for code that needs an index where a GML
// value will not do (fixtures, tables, tests): gml::res::obj_player is the index obj_player is bound to.
namespace gml::res {

#define TARVOCK_INDEX_CONSTANT(name, index) inline constexpr int32_t name = index;
TARVOCK_FONT_CONSTANTS(TARVOCK_INDEX_CONSTANT)
TARVOCK_OBJECT_CONSTANTS(TARVOCK_INDEX_CONSTANT)
TARVOCK_ROOM_CONSTANTS(TARVOCK_INDEX_CONSTANT)
TARVOCK_SOUND_CONSTANTS(TARVOCK_INDEX_CONSTANT)
TARVOCK_OWN_SPRITE_CONSTANTS(TARVOCK_INDEX_CONSTANT)
TARVOCK_SHARED_SPRITE_CONSTANTS(TARVOCK_INDEX_CONSTANT)
#undef TARVOCK_INDEX_CONSTANT

} // namespace gml::res
