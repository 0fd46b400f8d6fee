#include "host/world/rooms/GameStateFile.h"

#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

#include "engine/core/base/PTTYCallback.h"
#include "gml/builtins/files/GMLGameStateHooks.h"
#include "gml/builtins/files/GMLInstanceRelinker.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/values/GMLSaveStream.h"
#include "gml/runtime/values/GMLScratchRead.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "host/shell/files/MemoryStream.h"
#include "host/shell/files/MemoryStreamReader.h"
#include "host/shell/files/MemoryStreamWriter.h"
#include "host/shell/files/VirtualFile.h"
#include "host/shell/files/VirtualFileStore.h"
#include "host/world/rooms/RoomManager.h"
#include "host/world/rooms/LoadedRoom.h"

namespace {

// The built-in globals of the state file, in their saved order.
gml::GMLVarHandle* const kBuiltinGlobals[] = {
    &gml::room_width, &gml::room_height, &gml::view_xview, &gml::view_yview, &gml::view_wview,
    &gml::view_hview, &gml::view_hport, &gml::view_wport, &gml::view_xport, &gml::view_yport,
    &gml::working_directory, &gml::room, &gml::room_persistent, &gml::restart_requested, &gml::end_requested};
constexpr int32_t kBuiltinGlobalCount = 15;
static_assert(std::size(kBuiltinGlobals) == kBuiltinGlobalCount);

// The state buffer: static, so a 2 MiB state never goes through the heap.
alignas(16) uint8_t g_stateBuffer[GameStateFile::kStateCapacity];

RoomManager* g_hookRooms = nullptr;

bool refuse(const char* section, size_t offset, const char* why)
{
    Quelm::ttyPrintf(Quelm::PTTY_ERROR, "The game state file is damaged in %s at byte %zu: %s; nothing is loaded\n",
                     section, offset, why);
    return false;
}

// Reads the globals and the built-in globals into scratch values, each let go at once; false (with the message)
// at the first damage.
bool checkValues(gml::GMLSaveReader& in)
{
    for (;;) {
        const uint32_t word = in.ReadUInt32();
        if (in.Failed())
            return refuse("its globals", in.GetPosition(), "it ends before their end marker");
        if (word == gml::kSaveEndMarker)
            break;
        if (word >= uint32_t(gml::GMLGlobalTable::kSize))
            return refuse("its globals", in.GetPosition() - 4, "a global index outside 0 to 784");
        const size_t at = in.GetPosition();
        gml::GMLVarHandle scratch;
        scratch->Deserialise(in);
        if (in.Failed())
            return refuse("its globals", at, "a value is damaged");
    }
    for (int32_t i = 0; i < kBuiltinGlobalCount; ++i) {
        const size_t at = in.GetPosition();
        gml::GMLVarHandle scratch;
        scratch->Deserialise(in);
        if (in.Failed())
            return refuse("its built-in globals", at, "a value is damaged");
    }
    return true;
}

} // namespace

bool GameStateFile::Write(MemoryStreamWriter& out) const
{
    // The globals and the built-in globals in one saved stream: an instance met twice is written in full once.
    gml::GMLSaveWriter values;
    gml::g_globalTable.Serialise(values);
    for (gml::GMLVarHandle* builtin : kBuiltinGlobals)
        (*builtin)->Serialise(values);
    if (!out.Write(values.GetBytes().data(), values.GetBytes().size()))
        return false;
    return m_rooms.SaveState(out) && !out.Failed();
}

bool GameStateFile::Save(std::string_view name) const
{
    std::memset(g_stateBuffer, 0, sizeof g_stateBuffer);
    MemoryStream stream(g_stateBuffer, kStateCapacity, false);
    MemoryStreamWriter out(&stream);
    if (!Write(out)) {
        Quelm::ttyPrintf(Quelm::PTTY_ERROR,
                         "game_save: the game state does not fit its %i bytes; \"%.*s\" keeps what it held\n",
                         kStateCapacity, int(name.size()), name.data());
        return false;
    }
    VirtualFileStore* store = GetVirtualFileStore();
    VirtualFile* file = store ? store->Create(name) : nullptr;
    const size_t size = size_t(out.GetPosition());
    if (!file || !file->Reserve(size)) {
        Quelm::ttyPrintf(Quelm::PTTY_ERROR, "game_save: \"%.*s\" cannot be written\n", int(name.size()),
                         name.data());
        return false;
    }
    std::memcpy(file->GetData() + file->GetPosition(), g_stateBuffer, size);
    file->Advance(int32_t(size));
    file->Rewind();
    return true;
}

bool GameStateFile::Check(const uint8_t* data, size_t size, size_t& roomsAt) const
{
    gml::GMLScratchRead scratchRead;
    gml::GMLSaveReader in(data, size);
    const bool valuesWhole = checkValues(in);
    // The scratch values are gone; the bodies read for their instances go too, also when a global index was
    // refused after them (a failed reader gives back its own).
    if (!in.Failed()) {
        for (gml::GMLObjectInstance* instance : in.GetCreatedInstances())
            gml::GMLObjectInstance::Dispose(instance);
    }
    if (!valuesWhole)
        return false;
    roomsAt = in.GetPosition();
    MemoryStream bytes(const_cast<uint8_t*>(data) + roomsAt, int32_t(size - roomsAt), false);
    MemoryStreamReader rooms(&bytes);
    if (!m_rooms.CheckState(rooms))
        return refuse("its rooms", roomsAt, "the rooms state is damaged");
    return true;
}

bool GameStateFile::Read(const uint8_t* data, size_t size)
{
    // The memory streams count in int32; the checkpoint is far smaller.
    if (size > size_t(INT32_MAX))
        return refuse("its globals", 0, "it is larger than any state");
    size_t checkedRoomsAt = 0;
    if (!Check(data, size, checkedRoomsAt))
        return false;

    std::vector<gml::GMLObjectInstance*> copies;
    gml::GMLSaveReader in(data, size);
    gml::g_globalTable.Deserialise(in);
    for (gml::GMLVarHandle* builtin : kBuiltinGlobals)
        (*builtin)->Deserialise(in);
    if (in.Failed()) // checked above: only pools run dry since could fail here
        return refuse("its globals", in.GetPosition(), "it could not be read again");
    const size_t roomsAt = in.GetPosition();
    MemoryStream bytes(const_cast<uint8_t*>(data) + roomsAt, int32_t(size - roomsAt), false);
    MemoryStreamReader rooms(&bytes);
    // The rooms were checked where the globals ended then; read elsewhere, they are checked again.
    const bool roomsRead =
        roomsAt == checkedRoomsAt ? m_rooms.LoadCheckedState(rooms) : m_rooms.LoadState(rooms);
    // Mended: the bodies read for instance values are copies outside the world; values are pointed at the
    // restored instances and the copies freed (the values in the globals' copies among them), the entered room's
    // own copies too.
    if (LoadedRoom* entered = m_rooms.GetCurrentRoom())
        entered->HandOverNestedInstances();
    gml::GMLInstanceRelinker::RelinkAll();
    return roomsRead;
}

bool GameStateFile::Load(std::string_view name)
{
    VirtualFileStore* store = GetVirtualFileStore();
    VirtualFile* file = store ? store->OpenForRead(name) : nullptr;
    if (!file) {
        Quelm::ttyPrintf(Quelm::PTTY_INFO, "game_load: no file \"%.*s\"; nothing is loaded\n", int(name.size()),
                         name.data());
        return false;
    }
    if (name == VirtualFileStore::kCheckpointName)
        return Read(file->GetData(), size_t(file->GetSize()));
    // Any other file is read from a copy of its own.
    const std::vector<uint8_t> copy(file->GetData(), file->GetData() + file->GetSize());
    return Read(copy.data(), copy.size());
}

void InstallGameStateHooks(RoomManager* rooms)
{
    g_hookRooms = rooms;
    gml::GMLGameStateHooks& hooks = gml::GameStateHooks();
    if (!rooms) {
        hooks = gml::GMLGameStateHooks();
        return;
    }
    hooks.saveState = [](std::string_view name) { return GameStateFile(*g_hookRooms).Save(name); };
    hooks.loadState = [](std::string_view name) { return GameStateFile(*g_hookRooms).Load(name); };
}
