/*
 * Links the runtime and the host's room change to the generated program tables by filling hook
 * structures with function pointers. Resource constants are bound and released through one entry
 * per direction, each switching on the resource kind. The two presence queries reach the loaded
 * data through a pointer kept here, so they must be installed before sprite or object constants
 * are bound.
 */
#include "game/tables/ProgramTableHooks.h"

#include "game/tables/EventTables.h"
#include "game/tables/InstanceCreationCode.h"
#include "game/tables/RoomCreationCode.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceRefTables.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "host/shell/data/GMKDataManager.h"
#include "host/world/rooms/CreationCodeHooks.h"

namespace gml {

namespace {

// Kept at file scope because the presence queries are plain function pointers and cannot capture
// it. It is borrowed, so the data manager must outlive every query.
const GMKDataManager* s_data = nullptr;

void BindConstants(GMLConstantKind kind)
{
    switch (kind) {
    case GMLConstantKind::Sprites: BindSpriteConstants(); break;
    case GMLConstantKind::Objects: BindObjectConstants(); break;
    case GMLConstantKind::Rooms: BindRoomConstants(); break;
    case GMLConstantKind::Sounds: BindSoundConstants(); break;
    case GMLConstantKind::Fonts: BindFontConstants(); break;
    }
}

void ReleaseConstants(GMLConstantKind kind, bool clearTable)
{
    // Sounds and fonts have no reference table to empty, so clearTable does not reach them.
    switch (kind) {
    case GMLConstantKind::Sprites: ReleaseSpriteConstants(clearTable); break;
    case GMLConstantKind::Objects: ReleaseObjectConstants(clearTable); break;
    case GMLConstantKind::Rooms: ReleaseRoomConstants(clearTable); break;
    case GMLConstantKind::Sounds: ReleaseSoundConstants(); break;
    case GMLConstantKind::Fonts: ReleaseFontConstants(); break;
    }
}

} // namespace

void InstallProgramTableHooks(const GMKDataManager* data)
{
    s_data = data;
    DataPresence().spriteExists = [](int32_t index) { return s_data->SpriteExists(index); };
    DataPresence().objectExists = [](int32_t index) { return s_data->ObjectExists(index); };
    GMLHostHooks& hooks = HostHooks();
    hooks.getEventHandler = &GetEventHandler;
    hooks.getSpriteRef = &GetSpriteRef;
    hooks.getRoomRef = &GetRoomRef;
    hooks.bindConstants = &BindConstants;
    hooks.releaseConstants = &ReleaseConstants;
}

void InstallCreationCodeHooks()
{
    CreationCodeHooks& hooks = GetCreationCodeHooks();
    hooks.roomCode = &GetRoomCreationCode;
    hooks.instanceCode = &GetInstanceCreationCode;
}

} // namespace gml
