/*
 * Owns the shared room and sprite records, which the lookups make on first use and keep for later
 * calls. Binding fills the same arrays, and release empties them.
 */
#include "game/tables/ResourceRefTables.h"

namespace gml {

GMLResourceRef* g_roomRefs[kRoomRefCount] = {};
GMLSpriteRef* g_spriteRefs[kSpriteRefCount] = {};

GMLResourceRef* GetRoomRef(int32_t roomIndex)
{
    // As unsigned, -1 becomes 4294967295, so one comparison refuses both negative indices and 176
    // upwards.
    if (static_cast<uint32_t>(roomIndex) >= static_cast<uint32_t>(kRoomRefCount))
        return nullptr;
    GMLResourceRef*& entry = g_roomRefs[roomIndex];
    if (!entry)
        entry = NewRoomRef(roomIndex);
    return entry;
}

GMLSpriteRef* GetSpriteRef(int32_t spriteIndex)
{
    if (static_cast<uint32_t>(spriteIndex) >= static_cast<uint32_t>(kSpriteRefCount))
        return nullptr;
    GMLSpriteRef*& entry = g_spriteRefs[spriteIndex];
    if (!entry)
        entry = NewSpriteRef(spriteIndex);
    return entry;
}

GMLResourceRef* NewRoomRef(int32_t roomIndex) { return new GMLResourceRef(roomIndex); }

GMLResourceRef* NewFontRef(int32_t fontIndex) { return new GMLResourceRef(fontIndex); }

GMLSpriteRef* NewSpriteRef(int32_t spriteIndex)
{
    auto* sprite = new GMLSpriteRef(spriteIndex);
    // This count belongs to the caller, who must release it or, as GetSpriteRef does, leave it to
    // the table.
    sprite->AddRef();
    return sprite;
}

GMLVarHandle MakeSoundConstant(int32_t soundIndex) { return GMLVarHandle(new GMLResourceRef(soundIndex)); }

} // namespace gml
