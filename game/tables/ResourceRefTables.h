#pragma once

#include <cstdint>

#include "gml/runtime/values/GMLRecords.h"
#include "gml/runtime/values/GMLSpriteRef.h"
#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

constexpr int32_t kRoomRefCount = 176;
constexpr int32_t kSpriteRefCount = kSharedSpriteCount;

// One shared record per room index and per sprite index, made on first use; null until then. Each sprite entry
// holds one count of its record.
extern GMLResourceRef* g_roomRefs[kRoomRefCount];
extern GMLSpriteRef* g_spriteRefs[kSpriteRefCount];

// The shared record of a room 0..175 / sprite 0..1507, made on first use; the sprite's count is the table's, a
// caller that keeps it adds its own. Null for any other index, which no table can hold.
GMLResourceRef* GetRoomRef(int32_t roomIndex);
GMLSpriteRef* GetSpriteRef(int32_t spriteIndex);

// New records that no table holds: a room's or a font's index, a sprite's with count 1.
GMLResourceRef* NewRoomRef(int32_t roomIndex);
GMLResourceRef* NewFontRef(int32_t fontIndex);
GMLSpriteRef* NewSpriteRef(int32_t spriteIndex);
// A sound value (count 1) holding a new record of the index.
GMLVarHandle MakeSoundConstant(int32_t soundIndex);

} // namespace gml
