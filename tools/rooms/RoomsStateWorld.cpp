/*
 * Builds a small game in memory and lets a caller enter its rooms, save the rooms state to bytes
 * and load it back. The constructor writes object and room tables to bytes, reads them back into
 * the data manager, installs the hooks, makes the object and room managers on top, and enters the
 * plain room. Save and Load then run the room manager's own state code over memory streams. The
 * hooks and the surface table belong to the whole process, and some hooks point into this object,
 * so two worlds must not live at once.
 */
#include "tools/rooms/RoomsStateWorld.h"

#include "game/tables/ProgramTableHooks.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/objects/GMLObject.h"
#include "gml/runtime/values/GMLPool.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "host/shell/files/FileReader.h"
#include "host/shell/files/MemoryStreamReader.h"
#include "host/shell/files/MemoryStreamWriter.h"
#include "host/shell/app/ShellHooks.h"
#include "tools/data/TableWriter.h"

namespace {

// Allocated once and never destroyed, so a hook that runs late, even during static destruction,
// still finds the table. A surface's id is its position here.
std::vector<std::pair<int32_t, int32_t>>& surfaces()
{
    static auto* s_surfaces = new std::vector<std::pair<int32_t, int32_t>>();
    return *s_surfaces;
}

// 4 << 20 is 4194304 bytes, the largest state one Save can hold.
constexpr int32_t kStateCapacity = 4 << 20;

template <class Read> void readTable(const std::vector<uint8_t>& bytes, Read read)
{
    FileReader reader;
    // The constructor passes a temporary table; it lives until readTable returns, so the bytes
    // outlast the reader.
    reader.OpenBytes(bytes.data(), int32_t(bytes.size()));
    read(reader);
}

RoomSource room(int32_t index, bool persistent, std::vector<RoomInstance> placements = {})
{
    RoomSource source;
    source.header.index = index;
    source.header.width = 640;
    source.header.height = 360;
    source.header.persistent = persistent ? 1 : 0;
    RoomView& view = source.header.views[0];
    view.visible = 1;
    view.wview = 640;
    view.hview = 360;
    // The 640 by 360 view goes to a 1200 by 675 port, a scale of 1.875 both ways.
    view.wport = 1200;
    view.hport = 675;
    source.instances = std::move(placements);
    return source;
}

} // namespace

RoomsStateWorld::RoomsStateWorld()
{
    gml::CreatePools();
    std::vector<ObjectRecord> objects(3);
    objects[0].objectIndex = 1;
    objects[1].objectIndex = 2;
    objects[1].persistent = 1;
    objects[2].objectIndex = 3;
    objects[2].parentIndex = 1;
    readTable(WriteObjectsTable(objects), [this](FileReader& file) { m_data.ReadObjects(file, "objects"); });

    RoomsTableSource rooms;
    // Only these three rooms are in the order; the empty room and the spare ones are in the table
    // but must be entered by index.
    rooms.order = {kPlainRoom, kPersistentRoom, kEmptyPersistentRoom};
    rooms.rooms.push_back(room(kPlainRoom, false,
                               {{100001, 1, 16, 32, 0}, {100002, 1, 48, 32, 0}, {100003, 3, 80, 64, 0},
                                {100004, 2, 96, 96, 0}}));
    rooms.rooms.push_back(room(kPersistentRoom, true, {{100010, 1, 8, 8, 0}}));
    rooms.rooms.push_back(room(kEmptyPersistentRoom, true));
    rooms.rooms.push_back(room(kEmptyRoom, false));
    for (int32_t i = 0; i < kSpareRoomCount; ++i)
        rooms.rooms.push_back(room(kFirstSpareRoom + i, true));
    // Maps a room index to its position in the table, with -1 for no room. Rooms 4, 7, 8 and 9
    // take positions 0 to 3, so the first spare room, 20, maps to 4.
    rooms.remap.assign(RoomManager::kRoomCount, -1);
    for (size_t i = 0; i < rooms.rooms.size(); ++i)
        rooms.remap[size_t(rooms.rooms[i].header.index)] = int32_t(i);
    readTable(WriteRoomsTable(rooms), [this](FileReader& file) { m_data.ReadRooms(file, "rooms"); });

    // Surfaces as sizes in a table, for values that hold one (a stored instance's variables may).
    gml::GMLHostHooks& hooks = gml::HostHooks();
    hooks.createSurface = [](int32_t width, int32_t height) {
        surfaces().emplace_back(width, height);
        // The id is the new last position: the first surface gets 0. The size hooks use at(),
        // which throws on an id that was never given out.
        return int32_t(surfaces().size()) - 1;
    };
    hooks.getSurfaceWidth = [](int32_t id) { return surfaces().at(size_t(id)).first; };
    hooks.getSurfaceHeight = [](int32_t id) { return surfaces().at(size_t(id)).second; };
    // A released surface value frees its surface; the table keeps every size, so a later save still reads it.
    hooks.queueRemoveSurface = [](int32_t) {};

    InstallShellHooks(&m_data, nullptr);
    gml::InstallProgramTableHooks(&m_data);
    gml::HostHooks().getEventHandler = [](int32_t, int32_t, int32_t) -> gml::GMLEventHandler { return nullptr; };
    m_objects = std::make_unique<ObjectManager>();
    InstallObjectManagerHooks(m_objects.get());
    m_rooms = std::make_unique<RoomManager>(m_data, *m_objects, m_services, std::make_unique<NullRoomLayers>());
    m_rooms->SetCreationCode(nullptr, nullptr);
    InstallRoomManagerHooks(m_rooms.get());
    gml::room.SetRoom(gml::HostGetRoomRef(kPlainRoom));
    m_rooms->ChangeRoom();
}

RoomsStateWorld::~RoomsStateWorld()
{
    // Taken down in reverse order: the room hook goes first so it can't lead to a dead manager,
    // then the rooms, then the object manager they were built on.
    InstallRoomManagerHooks(nullptr);
    m_rooms.reset();
    m_objects.reset();
    gml::HostHooks().createSurface = nullptr;
    gml::HostHooks().getSurfaceWidth = nullptr;
    gml::HostHooks().getSurfaceHeight = nullptr;
    gml::HostHooks().queueRemoveSurface = nullptr;
}

// Counts over the whole process, since neither a released surface nor a destroyed world shrinks
// the table.
size_t RoomsStateWorld::GetSurfaceCount() { return surfaces().size(); }

bool RoomsStateWorld::Enter(int32_t roomIndex)
{
    // ChangeRoom runs only when GotoRoom takes the request. A negative index becomes a very large
    // unsigned one, -1 turning into 4294967295.
    return m_rooms->GotoRoom(uint32_t(roomIndex)) && m_rooms->ChangeRoom();
}

void RoomsStateWorld::Restart()
{
    m_rooms->ResetRooms();
    m_rooms->ChangeRoom();
}

std::vector<uint8_t> RoomsStateWorld::Save()
{
    // Made on the first save and reused after that, so the cost of allocating and zeroing it is
    // paid once.
    if (!m_saveBuffer)
        m_saveBuffer = std::make_unique<uint8_t[]>(size_t(kStateCapacity));
    MemoryStream stream(m_saveBuffer.get(), kStateCapacity, false);
    MemoryStreamWriter out(&stream);
    if (!m_rooms->SaveState(out))
        return {};
    // Copies only what was written, up to the writer's position; an empty result means that the
    // save failed.
    return std::vector<uint8_t>(stream.GetData(), stream.GetData() + out.GetPosition());
}

bool RoomsStateWorld::Load(const uint8_t* bytes, size_t size)
{
    // The stream takes a non-const pointer, though only a reader is put on it here. The size must
    // fit an int32_t.
    MemoryStream stream(const_cast<uint8_t*>(bytes), int32_t(size), false);
    MemoryStreamReader in(&stream);
    return m_rooms->LoadState(in);
}
