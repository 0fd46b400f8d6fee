#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "host/world/rooms/LoadedRoom.h"
#include "host/world/rooms/RoomLayers.h"
#include "host/world/rooms/RoomServices.h"

class GMKDataManager;
class MemoryStreamReader;
class MemoryStreamWriter;
class ObjectManager;

// The world's current room: which room is current and which is requested next, the eight views, the room's
// backgrounds and tile layers (through RoomLayers), and the persistent rooms kept while the player is elsewhere,
// each in one of ten state slots. Once per frame, before anything is drawn, the frame asks it to perform a pending
// room change. Main thread only.
class RoomManager {
public:
    static constexpr int32_t kRoomCount = 176;
    static constexpr int32_t kSlotCount = 10;
    static constexpr int32_t kViewCount = 8;
    // The room visited on top of another: while it is current, the clusters of the room left stay loaded.
    static constexpr int32_t kOverlayRoom = 68;
    static constexpr const char* kTileAssetScript = "AssetScripts/background.qvx";

    RoomManager(const GMKDataManager& data, ObjectManager& objects, RoomServices& services,
                std::unique_ptr<RoomLayers> layers);
    // The layers first, then every room still alive (the current one and the kept ones).
    ~RoomManager();
    RoomManager(const RoomManager&) = delete;
    RoomManager& operator=(const RoomManager&) = delete;

    // The tile-layer renderer with the tile atlas, then the eight background layers; stops before a layer once
    // the application quits.
    void Initialize();

    // Requests: accepted when the room exists (GotoRoom: index at most 175 and in the data tables; a refused
    // request leaves the pending room as it was).
    bool GotoRoom(uint32_t roomIndex);
    // The room after the current one in the room order (wrapping; an unlisted room leads to the first). Nothing
    // without a current room or with an empty order.
    void GotoNextRoom();
    void RestartRoom();
    bool IsRoomChangePending() const;
    int32_t GetPendingRoom() const { return m_pendingRoom; }
    // The data tables' room order's length.
    int32_t GetRoomOrderCount() const;

    // Performs a pending change; true when the room changed. A room that cannot be made (no data, no free state
    // slot) is not entered: the request is dropped with a message and the `room` global names the current room.
    bool ChangeRoom();
    // Makes a room current (null: none) and sets the room's globals, grid, layers and views.
    void SetRoom(LoadedRoom* room);

    // The views: the viewport and camera of view i (0..7) from the view arrays.
    void SetView(int32_t view);
    int32_t GetCurrentView() const { return m_currentView; }
    // d3d_set_projection_ortho marks the view overridden; the instance's draw then ends the override.
    void SetProjectionOverride() { m_projectionOverride = true; }
    bool HasProjectionOverride() const { return m_projectionOverride; }
    void EndProjectionOverride();

    void DrawRoom();
    void DrawTileLayersInRange(int32_t high, int32_t low);
    int32_t GetTileLayerSurface(int32_t depth);
    void ScrollBackgrounds();

    // The game restart: rumble off, the current room's and kept rooms' instances destroyed, the kept rooms
    // released, and the first room of the order requested.
    void ResetRooms();

    // Rooms and their slots. CreateRoom gives null (with a message) for a room the tables lack or when all ten
    // slots are in use.
    LoadedRoom* CreateRoom(int32_t roomIndex);
    void ReleaseRoom(LoadedRoom* room);
    void ReleaseOtherRooms();
    int32_t FindFreeSlot() const;
    int32_t GetUsedSlotCount() const;
    // Slots whose bytes exist: a slot's bytes are made (zeroed) when a room first takes it and kept for reuse.
    int32_t GetMadeSlotCount() const;

    // The rooms state of the whole-game state: the current room's index, an entry per kept or current room,
    // the end marker. False when it does not fit the writer's stream or a room's state does not fit its slot.
    bool SaveState(MemoryStreamWriter& out) const;
    // Checks the whole rooms state first; only then releases the rooms of now and makes the saved ones, entering
    // the saved current room without room events. A state saved without a current room (index -1) leaves none
    // current: the next room change enters the room the `room` global names. A damaged state leaves the world as it
    // was and gives false.
    bool LoadState(MemoryStreamReader& in);
    // LoadState without its check, for a caller that has just made CheckState on the same bytes (the whole-game
    // state checks every section before it replaces any): a check reads every instance and value of the state.
    bool LoadCheckedState(MemoryStreamReader& in);
    // The check LoadState makes first, on its own: reads the rooms state at the reader's position into scratch rooms
    // and lets go of them; the reader does not move. False (with a message) for a damaged state.
    bool CheckState(MemoryStreamReader& in) const;

    // Clusters and atlases that the new room lists and the old one does not (old -1: all of the new room's).
    void LoadRoomClusters(int32_t oldRoom, int32_t newRoom);
    // Clusters and atlases that the old room lists and the new one does not (new -1: all of the old room's).
    void UnloadRoomClusters(int32_t oldRoom, int32_t newRoom);
    int32_t GetReturnRoom() const { return m_returnRoom; }

    LoadedRoom* GetCurrentRoom() const { return m_currentRoom; }
    int32_t GetCurrentRoomIndex() const { return m_currentRoom ? m_currentRoom->GetRoomIndex() : -1; }
    LoadedRoom* GetKeptRoom(int32_t roomIndex) const;
    RoomLayers& GetLayers() { return *m_layers; }

    // The creation code the change runs; by default what the creation-code hooks held when the manager was made.
    void SetCreationCode(LoadedRoom::RoomCodeLookup roomCode, LoadedRoom::InstanceCodeLookup instanceCode)
    {
        m_roomCode = roomCode;
        m_instanceCode = instanceCode;
    }

private:
    void MovePersistentInstances(const LoadedRoom* from, const LoadedRoom* to);
    // The room the change enters: the kept one, restored from its bytes, or a new one.
    LoadedRoom* TakeRoomToEnter(int32_t roomIndex);
    void DropRequest();
    void FreeSlotOf(const LoadedRoom* room);
    // A room over the first free slot; null when none is free.
    LoadedRoom* MakeRoomInSlot(int32_t roomIndex);

    const GMKDataManager& m_data;
    ObjectManager& m_objects;
    RoomServices& m_services;
    std::unique_ptr<RoomLayers> m_layers;
    std::array<LoadedRoom*, kRoomCount> m_keptRooms{};
    LoadedRoom* m_currentRoom = nullptr;
    int32_t m_pendingRoom = -1;
    // The room last refused while no room was entered: the `room` global asks for it again every frame, and it is
    // tried (and named) once until another room is asked for.
    int32_t m_refusedRoom = -1;
    bool m_projectionOverride = false;
    int32_t m_currentView = 0;
    int32_t m_returnRoom = -1;
    // The ten slots' bytes, each made zeroed on its first use (a world that never leaves its first room pays for
    // one), and zeroed again when its room lets go of it; the room each serves (null: free).
    std::array<std::unique_ptr<uint8_t[]>, kSlotCount> m_slotBytes;
    std::array<LoadedRoom*, kSlotCount> m_slotRooms{};
    // The scratch slot of CheckState, made on its first check and kept.
    mutable std::unique_ptr<uint8_t[]> m_checkSlot;
    LoadedRoom::RoomCodeLookup m_roomCode;
    LoadedRoom::InstanceCodeLookup m_instanceCode;
};

// The rooms in which the game cannot be paused: the application leaves the cursor free there.
bool IsUnpausableRoom(int32_t roomIndex);

// Points the world hooks isRoomChangePending, currentRoomIndex, drawTileLayersInRange and endProjectionOverride,
// and the room built-ins' requests (room_goto, room_goto_next, room_restart, room_set_persistent), at the manager
// (null clears them). The manager must outlive their use.
void InstallRoomManagerHooks(RoomManager* manager);
