/*
 * Runs a real room manager over the headless world and turns what it asks for into lines of text.
 * A test derives from RoomWorldTest, makes the world and its tables, records the events it wants,
 * calls MakeRooms, then changes rooms and compares the log. Services, layers, event handlers,
 * creation code and engine messages write to that one log, so its order is the order of the calls.
 * TwoRoomTest packs this set-up for a small fixed pair of rooms, and the free functions filter or
 * search the lines.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "WorldTestSupport.h"
#include "host/world/rooms/RoomManager.h"

namespace worldtest {

// A headless world with a room manager: room services and layers that write what they are asked into one log,
// beside the events of the instances (recorded by object), the creation code and the room messages. The log
// shows the exact order of a room change.
class RoomWorldTest : public WorldTest {
public:
    // The recorders and the creation code lambdas hold no pointer to the test, so they reach its
    // log through this. It is set from SetUp to the end of TearDown, for one test at a time.
    static inline RoomWorldTest* s_rooms = nullptr;

    std::vector<std::string> log;
    // Cluster names the recording cluster manager holds.
    std::vector<std::string> loadedClusters;

    RoomManager& Rooms() { return *m_rooms; }

protected:
    class RecordingServices : public RoomServices {
    public:
        bool IsClusterLoaded(const char* name) override
        {
            auto& held = s_rooms->loadedClusters;
            return std::find(held.begin(), held.end(), name) != held.end();
        }
        void LoadCluster(const char* name) override
        {
            // Each request is logged, but a name is listed once, so loading Shared twice gives two
            // log lines and one entry, which a single unload removes.
            s_rooms->Log(std::string("load ") + name);
            if (!IsClusterLoaded(name))
                s_rooms->loadedClusters.push_back(name);
        }
        void UnloadCluster(const char* name) override
        {
            s_rooms->Log(std::string("unload ") + name);
            auto& held = s_rooms->loadedClusters;
            held.erase(std::find(held.begin(), held.end(), name));
        }
        void AcquireAtlas(const char* name) override { s_rooms->Log(std::string("atlas ") + name); }
        void ReleaseAtlas(const char* name) override { s_rooms->Log(std::string("release atlas ") + name); }
        void ReleaseUnusedSprites() override { s_rooms->Log("release unused sprites"); }
        void QueueRemoveAllDynamicSprites() override { s_rooms->Log("remove dynamic sprites"); }
        void ResizeCollisionGrid(double width, double height, double cellWidth, double cellHeight) override
        {
            s_rooms->Log("grid " + std::to_string(int(width)) + "x" + std::to_string(int(height)) + " cells " +
                         std::to_string(int(cellWidth)) + "x" + std::to_string(int(cellHeight)));
        }
        void SetRumble(int32_t pad, float left, float right) override
        {
            s_rooms->Log("rumble " + std::to_string(pad) + " " + std::to_string(int(left)) + " " +
                         std::to_string(int(right)));
        }
        int32_t GetInternalWidth() override { return internalWidth; }
        int32_t GetInternalHeight() override { return internalHeight; }
        void ApplyView(const ViewSetup& view) override { views.push_back(view); }
        void PopViewport() override { s_rooms->Log("pop viewport"); }
        // Counts down on each call and answers true when the count is 0: with quitAfter 2 the
        // calls give false, false, true, then false again. The default of -1 is already past 0, so
        // it does not ask to quit.
        bool IsQuitting() override { return quitAfter-- == 0; }

        int32_t internalWidth = 1200;
        int32_t internalHeight = 675;
        int32_t quitAfter = -1;
        std::vector<ViewSetup> views;
    };

    class RecordingLayers : public RoomLayers {
    public:
        void InitializeTiles(const char* name) override { s_rooms->Log(std::string("tiles ") + name); }
        void InitializeBackground(int32_t layer) override
        {
            s_rooms->Log("background layer " + std::to_string(layer));
        }
        void BakeTiles(const RoomRecord* room, int32_t width, int32_t height) override
        {
            s_rooms->Log("bake " + (room ? std::to_string(room->header.index) : std::string("none")) + " " +
                         std::to_string(width) + "x" + std::to_string(height));
        }
        void SetupBackground(const RoomRecord* room, int32_t slot) override
        {
            s_rooms->Log("background " + std::to_string(slot) + " of " +
                         (room ? std::to_string(room->header.index) : std::string("none")));
        }
        void DrawBackgrounds() override { s_rooms->Log("draw backgrounds"); }
        void ScrollBackgrounds() override { s_rooms->Log("scroll backgrounds"); }
        void DrawTileLayersInRange(int32_t high, int32_t low) override
        {
            s_rooms->Log("tiles " + std::to_string(high) + ".." + std::to_string(low));
        }
        // Not logged; the doubled depth gives each depth its own answer, so a test can tell which
        // depth was asked for: depth 50 gives 100.
        int32_t FindLayerSurface(int32_t depth) override { return depth * 2; }
    };

    void SetUp() override
    {
        WorldTest::SetUp();
        s_rooms = this;
    }

    void TearDown() override
    {
        // The hooks let go of the room manager before it is destroyed, and it goes before
        // WorldTest::TearDown destroys the object manager it was built over and checks that the
        // pools are empty.
        InstallRoomManagerHooks(nullptr);
        m_rooms.reset();
        gml::room = 0;
        gml::room_persistent = 0;
        // These globals outlive a test, so views set by one room change would otherwise be seen by
        // the next test.
        for (gml::GMLVarHandle* array : {&gml::view_xview, &gml::view_yview, &gml::view_wview, &gml::view_hview,
                                         &gml::view_xport, &gml::view_yport, &gml::view_wport, &gml::view_hport,
                                         &gml::view_angle})
            *array = 0;
        WorldTest::TearDown();
        s_rooms = nullptr;
    }

    void print(int32_t level, const char* text) override
    {
        WorldTest::print(level, text);
        std::string line(text);
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        Log(line);
    }

    void Log(std::string line) { log.push_back(std::move(line)); }

    // A room of the rooms table: its size, persistence and placements (id, object) at (16, 32); one view.
    static RoomSource Room(int32_t index, bool persistent, std::vector<std::pair<int32_t, int32_t>> placements = {})
    {
        RoomSource room;
        room.header.index = index;
        room.header.width = 640;
        room.header.height = 360;
        room.header.persistent = persistent ? 1 : 0;
        // The view covers the whole 640 x 360 room and its port is the 1200 x 675 of the default
        // internal size, a scale of 1.875 both ways.
        RoomView& view = room.header.views[0];
        view.visible = 1;
        view.wview = 640;
        view.hview = 360;
        view.wport = 1200;
        view.hport = 675;
        for (auto [id, object] : placements)
            room.instances.push_back({id, object, 16, 32, 0});
        return room;
    }

    // The rooms table over these rooms (remapped by index) with the given order.
    static RoomsTableSource Rooms(std::vector<RoomSource> rooms, std::vector<int32_t> order)
    {
        RoomsTableSource table;
        table.remap.assign(RoomManager::kRoomCount, -1);
        for (size_t i = 0; i < rooms.size(); ++i)
            table.remap[size_t(rooms[i].header.index)] = int32_t(i);
        table.order = std::move(order);
        table.rooms = std::move(rooms);
        return table;
    }

    // Records the create, room start, room end and animation end events of the object as "create <id>" ...
    void RecordEvents(int32_t object)
    {
        // The inner lambda keeps the pointer, not a copy of the text, so what must be a string
        // literal or live as long as the handlers.
        auto logged = [this](const char* what) {
            return [this, what](gml::GMLObjectInstance* self, gml::GMLObjectInstance*) {
                Log(std::string(what) + " " + std::to_string(gml::InstanceIdOf(self)));
            };
        };
        Handle(object, gml::eGMLEvent_Create, 0, logged("create"));
        Handle(object, gml::eGMLEvent_Other, 4, logged("start"));
        Handle(object, gml::eGMLEvent_Other, 5, logged("end"));
        Handle(object, gml::eGMLEvent_Other, 7, logged("animation end"));
    }

    // The room manager over the world, with creation code for every room ("room code <room>") and every placed
    // instance ("instance code <id>"). The `room` global names `first`.
    RoomManager& MakeRooms(int32_t first)
    {
        m_rooms = std::make_unique<RoomManager>(Data(), Manager(), services, std::make_unique<RecordingLayers>());
        // Both lookups ignore their arguments and return the same handler each time. The room
        // number is read when the code runs, so the line shows which room was current at that
        // moment.
        m_rooms->SetCreationCode(
            [](int32_t) -> gml::GMLEventHandler {
                return [](gml::GMLObjectInstance*, gml::GMLObjectInstance*) {
                    s_rooms->Log("room code " + std::to_string(s_rooms->Rooms().GetCurrentRoomIndex()));
                };
            },
            [](int32_t, int32_t) -> gml::GMLEventHandler {
                return [](gml::GMLObjectInstance* self, gml::GMLObjectInstance*) {
                    s_rooms->Log("instance code " + std::to_string(gml::InstanceIdOf(self)));
                };
            });
        InstallRoomManagerHooks(m_rooms.get());
        SetRoomGlobal(first);
        return *m_rooms;
    }

    static void SetRoomGlobal(int32_t room) { gml::room.SetRoom(gml::HostGetRoomRef(room)); }

    // The ids of the object manager's records, in order.
    std::vector<int32_t> LiveIds()
    {
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < Manager().GetInstanceCount(); ++i)
            ids.push_back(Manager().GetInstance(i)->id);
        return ids;
    }

    // The log since the last call.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    RecordingServices services;

private:
    std::unique_ptr<RoomManager> m_rooms;
};

// The lines that start with one of the prefixes, in order.
inline std::vector<std::string> Only(const std::vector<std::string>& lines, std::vector<std::string> prefixes)
{
    std::vector<std::string> kept;
    for (const std::string& line : lines) {
        for (const std::string& prefix : prefixes) {
            // rfind from position 0 matches only at the start of the line. The break keeps a line
            // once even when several prefixes fit; a prefix such as "tiles " takes both the tile
            // set-up and the tile-layer draw lines.
            if (line.rfind(prefix, 0) == 0) {
                kept.push_back(line);
                break;
            }
        }
    }
    return kept;
}

inline bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

constexpr int32_t kRoomA = 5;
constexpr int32_t kRoomB = 6;
constexpr int32_t kUnlisted = 9;
constexpr int32_t kPlain = 1;
constexpr int32_t kOther = 2;
constexpr int32_t kPersistent = 3;

// Two rooms A (5) and B (6) in the order [A, B], and an unlisted room 9; object 3 is persistent.
class TwoRoomTest : public RoomWorldTest {
protected:
    void MakeTwoRooms(bool persistentA = false, std::vector<std::pair<int32_t, int32_t>> extraInA = {},
                      std::vector<RoomSource> moreRooms = {})
    {
        // Object 3 differs from the others only in this flag, which must be set before MakeWorld
        // writes the records into the objects table.
        ObjectRecord persistent = Object(kPersistent);
        persistent.persistent = 1;
        MakeWorld({Object(kPlain), Object(kOther), persistent});
        std::vector<std::pair<int32_t, int32_t>> placedA = {{100001, kPlain}, {100002, kPlain}};
        placedA.insert(placedA.end(), extraInA.begin(), extraInA.end());
        RoomSource a = Room(kRoomA, persistentA, placedA);
        a.backgrounds.resize(2);
        std::vector<RoomSource> rooms = {a, Room(kRoomB, false, {{100011, kOther}}), Room(kUnlisted, false)};
        rooms.insert(rooms.end(), moreRooms.begin(), moreRooms.end());
        // Room 9 and moreRooms are in the table but not in the order. A and B share one cluster
        // name and also have names of their own, so a change between them involves names that
        // stay, go and arrive.
        ReadRoomTables(Rooms(rooms, {kRoomA, kRoomB}),
                       {{kRoomA, {"Shared", "OnlyA"}}, {kRoomB, {"Shared", "OnlyB", "AssetScripts/bAtlas.qvx"}}});
        RecordEvents(kPlain);
        RecordEvents(kOther);
        RecordEvents(kPersistent);
        MakeRooms(kRoomA);
    }

    void Enter(int32_t room)
    {
        // A failed ASSERT leaves only this helper, so the calling test goes on after it unless it
        // checks HasFatalFailure.
        ASSERT_TRUE(Rooms().GotoRoom(uint32_t(room)));
        ASSERT_TRUE(Rooms().ChangeRoom());
        ASSERT_EQ(Rooms().GetCurrentRoomIndex(), room);
    }
};

} // namespace worldtest
