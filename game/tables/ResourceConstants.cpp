#include "game/tables/ResourceConstants.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "engine/core/base/PTTYCallback.h"
#include "game/tables/ResourceRefTables.h"
#include "gml/runtime/objects/GMLObject.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"

namespace gml {

// Creation order is definition order within this file: fonts, objects (the unbound ones first), rooms, sounds,
// sprites (the ones with their own reference first). Each is undefined until bound; its destructor is its
// release at process exit.
#define TARVOCK_DEFINE_CONSTANT(name, index) GMLVarHandle name(eGMLVarType_Undefined);
#define TARVOCK_DEFINE_OBJECT_CONSTANT(name, index) GMLObjectConstant name;
TARVOCK_FONT_CONSTANTS(TARVOCK_DEFINE_CONSTANT)
TARVOCK_UNBOUND_OBJECT_CONSTANTS(TARVOCK_DEFINE_OBJECT_CONSTANT)
TARVOCK_OBJECT_CONSTANTS(TARVOCK_DEFINE_OBJECT_CONSTANT)
TARVOCK_ROOM_CONSTANTS(TARVOCK_DEFINE_CONSTANT)
TARVOCK_SOUND_CONSTANTS(TARVOCK_DEFINE_CONSTANT)
TARVOCK_OWN_SPRITE_CONSTANTS(TARVOCK_DEFINE_CONSTANT)
TARVOCK_SHARED_SPRITE_CONSTANTS(TARVOCK_DEFINE_CONSTANT)
#undef TARVOCK_DEFINE_OBJECT_CONSTANT
#undef TARVOCK_DEFINE_CONSTANT

namespace {

#define TARVOCK_CONSTANT_ROW(name, index) {&name, index, #name},
const ResourceConstant kFonts[] = {TARVOCK_FONT_CONSTANTS(TARVOCK_CONSTANT_ROW)};
const ResourceConstant kUnboundObjects[] = {TARVOCK_UNBOUND_OBJECT_CONSTANTS(TARVOCK_CONSTANT_ROW)};
const ResourceConstant kObjects[] = {TARVOCK_OBJECT_CONSTANTS(TARVOCK_CONSTANT_ROW)};
const ResourceConstant kRooms[] = {TARVOCK_ROOM_CONSTANTS(TARVOCK_CONSTANT_ROW)};
const ResourceConstant kSounds[] = {TARVOCK_SOUND_CONSTANTS(TARVOCK_CONSTANT_ROW)};
const ResourceConstant kOwnSprites[] = {TARVOCK_OWN_SPRITE_CONSTANTS(TARVOCK_CONSTANT_ROW)};
const ResourceConstant kSharedSprites[] = {TARVOCK_SHARED_SPRITE_CONSTANTS(TARVOCK_CONSTANT_ROW)};
#undef TARVOCK_CONSTANT_ROW

template <size_t N>
ResourceConstantList ListOf(const ResourceConstant (&rows)[N])
{
    return {rows, rows + N};
}

void ReleaseAll(ResourceConstantList list)
{
    for (const ResourceConstant* c = list.begin; c != list.end; ++c)
        c->handle->Release();
}

[[noreturn]] void PresenceMissing(const char* what)
{
    std::fprintf(stderr, "Resource constants: %s is not set\n", what);
    std::abort();
}

bool SpriteExists(int32_t spriteIndex)
{
    auto query = DataPresence().spriteExists;
    if (!query)
        PresenceMissing("the sprite table query");
    return query(spriteIndex);
}

bool ObjectExists(int32_t objectIndex)
{
    auto query = DataPresence().objectExists;
    if (!query)
        PresenceMissing("the object table query");
    return query(objectIndex);
}

} // namespace

ResourceConstantList FontConstants() { return ListOf(kFonts); }
ResourceConstantList UnboundObjectConstants() { return ListOf(kUnboundObjects); }
ResourceConstantList ObjectConstants() { return ListOf(kObjects); }
ResourceConstantList RoomConstants() { return ListOf(kRooms); }
ResourceConstantList SoundConstants() { return ListOf(kSounds); }
ResourceConstantList OwnSpriteConstants() { return ListOf(kOwnSprites); }
ResourceConstantList SharedSpriteConstants() { return ListOf(kSharedSprites); }

ResourcePresence& DataPresence()
{
    static ResourcePresence s_presence;
    return s_presence;
}

void BindSpriteConstants()
{
    std::fill(std::begin(g_spriteRefs), std::end(g_spriteRefs), nullptr);
    for (const ResourceConstant& c : kOwnSprites) {
        // The value takes its own count; the maker's count is given back, so the record goes with the value.
        GMLSpriteRef* sprite = NewSpriteRef(c.index);
        c.handle->SetSprite(sprite);
        sprite->Release();
    }
    for (const ResourceConstant& c : kSharedSprites) {
        c.handle->SetSprite(NewSpriteRef(c.index)); // the maker's count becomes the table's
        g_spriteRefs[c.index] = c.handle->ToSprite();
    }
    for (int32_t index = 0; index < kSpriteRefCount; ++index) {
        if (!g_spriteRefs[index] && SpriteExists(index))
            g_spriteRefs[index] = NewSpriteRef(index);
    }
}

void BindObjectConstants()
{
    std::fill(std::begin(g_objects), std::end(g_objects), nullptr);
    for (const ResourceConstant& c : kObjects) {
        if (!ObjectExists(c.index)) {
            Quelm::ttyPrintf(Quelm::PTTY_ERROR,
                             "Object constant %s: object %i is not in the object table; it stays undefined\n", c.name,
                             c.index);
            continue;
        }
        c.handle->SetObject(GetGMLObject(c.index));
    }
    for (int32_t index = 0; index < kObjectTypeCount; ++index) {
        if (!g_objects[index] && ObjectExists(index))
            GetGMLObject(index);
    }
}

void BindRoomConstants()
{
    std::fill(std::begin(g_roomRefs), std::end(g_roomRefs), nullptr);
    for (const ResourceConstant& c : kRooms) {
        c.handle->SetRoom(NewRoomRef(c.index));
        g_roomRefs[c.index] = c.handle->ToRoom();
    }
}

void BindSoundConstants()
{
    for (const ResourceConstant& c : kSounds) {
        GMLVarHandle sound = MakeSoundConstant(c.index);
        *c.handle = sound; // the constant's body shares the record; clearing a sound value never deletes it
    }
}

void BindFontConstants()
{
    for (const ResourceConstant& c : kFonts)
        c.handle->SetFont(NewFontRef(c.index));
}

void ReleaseObjectConstants(bool clearTable)
{
    if (clearTable) {
        // The object types leave the table but are never destroyed: the object manager may still give instance
        // bodies back through them after the teardown. They stay listed here, so none is lost; their proxies go
        // back to the value pool, so a process that starts many worlds does not fill it with retired types.
        static auto* s_retired = new std::vector<GMLObject*>();
        for (GMLObject*& object : g_objects) {
            if (object) {
                object->ReleaseVariables();
                s_retired->push_back(object);
            }
            object = nullptr;
        }
    }
    ReleaseAll(ListOf(kUnboundObjects));
    ReleaseAll(ListOf(kObjects));
}

void ReleaseSpriteConstants(bool clearTable)
{
    if (clearTable) {
        for (GMLSpriteRef*& sprite : g_spriteRefs) {
            if (sprite)
                sprite->Release(); // the table's count; the record goes with the last holder
            sprite = nullptr;
        }
    }
    ReleaseAll(ListOf(kOwnSprites));
    ReleaseAll(ListOf(kSharedSprites));
}

void ReleaseRoomConstants(bool clearTable)
{
    ReleaseAll(ListOf(kRooms));
    if (clearTable) {
        // Room values point at these records without owning them; nothing reads one after the teardown.
        for (GMLResourceRef*& roomRef : g_roomRefs) {
            delete roomRef;
            roomRef = nullptr;
        }
    }
}

void ReleaseSoundConstants()
{
    for (const ResourceConstant& c : kSounds) {
        if (c.handle->GetBody()) // empty after an earlier teardown
            delete c.handle->ToSound();
        c.handle->Release();
    }
}

void ReleaseFontConstants() { ReleaseAll(ListOf(kFonts)); }

} // namespace gml
