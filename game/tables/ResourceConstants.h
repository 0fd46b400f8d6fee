#pragma once

#include <cstdint>

#include "game/tables/ResourceConstantLists.h"
#include "gml/runtime/objects/GMLObjectConstant.h"
#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

// The resource constants: one global value per resource of the lists, undefined until the game start binds
// them; the generated code only reads them. All are defined in one file, so that they are made in their list
// order (fonts, objects, rooms, sounds, sprites) whatever the link order. The objects have a type of their own
// (a `with` over one walks a copy of its instance list).
#define TARVOCK_DECLARE_CONSTANT(name, index) extern GMLVarHandle name;
#define TARVOCK_DECLARE_OBJECT_CONSTANT(name, index) extern GMLObjectConstant name;
TARVOCK_FONT_CONSTANTS(TARVOCK_DECLARE_CONSTANT)
TARVOCK_UNBOUND_OBJECT_CONSTANTS(TARVOCK_DECLARE_OBJECT_CONSTANT)
TARVOCK_OBJECT_CONSTANTS(TARVOCK_DECLARE_OBJECT_CONSTANT)
TARVOCK_ROOM_CONSTANTS(TARVOCK_DECLARE_CONSTANT)
TARVOCK_SOUND_CONSTANTS(TARVOCK_DECLARE_CONSTANT)
TARVOCK_OWN_SPRITE_CONSTANTS(TARVOCK_DECLARE_CONSTANT)
TARVOCK_SHARED_SPRITE_CONSTANTS(TARVOCK_DECLARE_CONSTANT)
#undef TARVOCK_DECLARE_OBJECT_CONSTANT
#undef TARVOCK_DECLARE_CONSTANT

// One constant of a list: its handle, its resource index (-1 for the unbound objects) and its name.
struct ResourceConstant {
    GMLVarHandle* handle;
    int32_t index;
    const char* name;
};

struct ResourceConstantList {
    const ResourceConstant* begin;
    const ResourceConstant* end;
};

// The lists in constant order. Objects: the never-bound ones first (released with the others, never bound).
ResourceConstantList FontConstants();
ResourceConstantList UnboundObjectConstants();
ResourceConstantList ObjectConstants();
ResourceConstantList RoomConstants();
ResourceConstantList SoundConstants();
ResourceConstantList OwnSpriteConstants();
ResourceConstantList SharedSpriteConstants();

// What the binding asks of the loaded data tables; both must be set before a binder runs.
struct ResourcePresence {
    bool (*spriteExists)(int32_t spriteIndex) = nullptr;
    bool (*objectExists)(int32_t objectIndex) = nullptr;
};
ResourcePresence& DataPresence();

// Binding, once, at the game start (sprites, objects, rooms, sounds, fonts), after the data tables are loaded.
void BindSpriteConstants();
void BindObjectConstants();
void BindRoomConstants();
void BindSoundConstants();
void BindFontConstants();

// Release at the teardown; clearTable is true once the game start has finished, and then the kind's table is
// emptied too. Every constant is left empty, so the releases at process exit find nothing to do.
void ReleaseObjectConstants(bool clearTable);
void ReleaseSpriteConstants(bool clearTable);
void ReleaseRoomConstants(bool clearTable);
void ReleaseSoundConstants();
void ReleaseFontConstants();

} // namespace gml
