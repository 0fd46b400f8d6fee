/*
 * Runs the room changes: GotoRoom, GotoNextRoom and RestartRoom only store an index in
 * m_pendingRoom, and ChangeRoom later ends and saves the old room, makes the new one current
 * through SetRoom and runs its start events. A room object lives in a slot of m_slotRooms, while
 * m_currentRoom and m_keptRooms point at the same object, so ReleaseRoom clears all three before
 * it deletes. Clusters follow the difference between the name lists of the two rooms. A saved
 * rooms state is read through once by CheckState before LoadCheckedState replaces anything. GML
 * reaches the manager through the hooks installed at the end.
 */
#include "host/world/rooms/RoomManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/base/PNumbers.h"
#include "engine/core/base/PTTYCallback.h"
#include "gml/builtins/drawing/GMLDrawRoutineHooks.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/world/GMLRoomHooks.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/objects/GMLObjectRecord.h"
#include "gml/runtime/values/GMLRecords.h"
#include "gml/runtime/values/GMLSaveStream.h"
#include "gml/runtime/values/GMLScratchRead.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "host/shell/data/GMKDataManager.h"
#include "host/shell/files/MemoryStreamReader.h"
#include "host/shell/files/MemoryStreamWriter.h"
#include "host/shell/data/RoomRecord.h"
#include "host/world/objects/ObjectManager.h"
#include "host/world/objects/WorldHooks.h"
#include "host/world/rooms/CreationCodeHooks.h"

namespace {

// The hook lambdas capture nothing and find the manager through this pointer when they are called.
// InstallRoomManagerHooks is its only writer.
RoomManager* s_roomManager = nullptr;

// The rooms after whose entry every kept room, the pooled bodies and the dynamic sprites are dropped. Room 68
// is not among them, though it is unpausable: it is visited on top of another room.
constexpr int32_t kFreshStartRooms[] = {1, 18, 30, 67, 76, 79, 93, 97, 125, 126, 129, 158, 159, 169, 171};
// The fresh-start rooms plus kOverlayRoom (68). The two lists are separate, so a room added to one
// does not join the other.
constexpr int32_t kUnpausableRooms[] = {1, 18, 30, 67, 68, 76, 79, 93, 97, 125, 126, 129, 158, 159, 169, 171};

constexpr const char* kAtlasPrefix = "AssetScripts";
// Twelve letters and the slash: 12 + 1 = 13. It must change together with kAtlasPrefix.
constexpr size_t kAtlasFolderLength = 13; // "AssetScripts/"
constexpr size_t kAtlasExtensionLength = 4; // ".qvx"

// The room index the `room` global names: its room's, or a number taken as an index.
int32_t roomGlobalIndex()
{
    // A null reference means that the global holds no room reference, for example after GML
    // assigned it a plain number; the number itself is then the index.
    if (gml::GMLResourceRef* ref = gml::room.ToRoom())
        return ref->GetIndex();
    return gml::room.ToInt();
}

std::string clusterName(const std::array<char, RoomRecord::kClusterNameBytes>& field)
{
    // The length is bounded by the field, because a name that fills the whole array has no
    // terminating zero.
    return std::string(field.data(), strnlen(field.data(), field.size()));
}

// The names of `names` that `others` does not hold, each name of `names` cancelling at most one equal name of
// `others` (exact, case-sensitive).
std::vector<std::string> namesLacking(const RoomRecord* room, const RoomRecord* others)
{
    // A difference that counts duplicates. With {A, A, B} against {A, C}, the first A cancels the
    // one A of the pool, the second A finds it used up, and B has no partner, so the result is {A,
    // B} in the order of the room's own list. A null `room` gives nothing, a null `others` gives
    // every name.
    std::vector<std::string> result;
    if (!room)
        return result;
    std::vector<std::string> pool;
    if (others) {
        for (const auto& field : others->clusterNames)
            pool.push_back(clusterName(field));
    }
    std::vector<bool> cancelled(pool.size(), false);
    for (const auto& field : room->clusterNames) {
        const std::string name = clusterName(field);
        bool matched = false;
        for (size_t i = 0; i < pool.size() && !matched; ++i) {
            // A pool entry is marked rather than erased, so the indices of `cancelled` and `pool`
            // stay in step.
            if (!cancelled[i] && pool[i] == name) {
                cancelled[i] = true;
                matched = true;
            }
        }
        if (!matched)
            result.push_back(name);
    }
    return result;
}

bool isAtlasName(const std::string& name) { return name.find(kAtlasPrefix) != std::string::npos; }

// "AssetScripts/<atlas>.qvx" -> "<atlas>"; empty when the name is too short to hold one.
std::string atlasName(const std::string& name)
{
    // 13 + 4 = 17 characters is exactly "AssetScripts/.qvx", which leaves nothing between folder
    // and extension. The callers skip an empty result.
    if (name.size() <= kAtlasFolderLength + kAtlasExtensionLength)
        return std::string();
    // "AssetScripts/background.qvx" has 27 characters: from position 13, 27 - 13 - 4 = 10 of them
    // are taken, which gives "background". The cut goes by length alone and does not look at the
    // extension.
    return name.substr(kAtlasFolderLength, name.size() - kAtlasFolderLength - kAtlasExtensionLength);
}

} // namespace

bool IsUnpausableRoom(int32_t roomIndex)
{
    return std::find(std::begin(kUnpausableRooms), std::end(kUnpausableRooms), roomIndex) !=
           std::end(kUnpausableRooms);
}

// The data tables, the object manager and the services are held by reference and must outlive the
// manager's use of them; the layers are owned.
RoomManager::RoomManager(const GMKDataManager& data, ObjectManager& objects, RoomServices& services,
                         std::unique_ptr<RoomLayers> layers)
    : m_data(data), m_objects(objects), m_services(services), m_layers(std::move(layers)),
      m_roomCode(GetCreationCodeHooks().roomCode), m_instanceCode(GetCreationCodeHooks().instanceCode)
{
}

RoomManager::~RoomManager()
{
    // Another manager may have been installed since; its hooks must then stay.
    if (s_roomManager == this)
        InstallRoomManagerHooks(nullptr);
    m_layers.reset();
    // If the current room is also a kept one, ReleaseRoom clears its entry in m_keptRooms too, so
    // the loop below does not delete it a second time.
    ReleaseRoom(m_currentRoom);
    // Kept rooms hold only bytes and stored records; they go with the manager.
    for (LoadedRoom* room : m_keptRooms)
        ReleaseRoom(room);
    // What is left here is neither current nor kept, such as a room from CreateRoom that was not
    // entered. Only its slot still points to it.
    for (LoadedRoom*& room : m_slotRooms) {
        delete room;
        room = nullptr;
    }
}

void RoomManager::Initialize()
{
    m_layers->InitializeTiles(kTileAssetScript);
    for (int32_t layer = 0; layer < RoomLayers::kBackgroundCount; ++layer) {
        if (m_services.IsQuitting())
            return;
        m_layers->InitializeBackground(layer);
    }
}

// --- requests ---------------------------------------------------------------------------------------------------

bool RoomManager::GotoRoom(uint32_t roomIndex)
{
    if (roomIndex >= uint32_t(kRoomCount) || m_data.GetRoomSlot(int32_t(roomIndex)) == -1)
        return false;
    // A later request replaces an earlier one. Nothing else changes until ChangeRoom reads the
    // index.
    m_pendingRoom = int32_t(roomIndex);
    return true;
}

void RoomManager::GotoNextRoom()
{
    const int32_t count = m_data.GetRoomOrderCount();
    if (!m_currentRoom || count <= 0)
        return;
    const int32_t position = m_data.FindRoomOrderPosition(m_currentRoom->GetRoomIndex());
    // With three rooms in the order, position 2 gives (2 + 1) % 3 = 0, the first again. A position
    // of -1 also gives 0, which is how an unlisted room leads to the first.
    m_pendingRoom = m_data.GetRoomInOrder((position + 1) % count);
}

int32_t RoomManager::GetRoomOrderCount() const { return m_data.GetRoomOrderCount(); }

void RoomManager::RestartRoom()
{
    // The pending index then equals the current one, which ChangeRoom takes as a request like any
    // other; TakeRoomToEnter tells the restart apart.
    if (m_currentRoom)
        m_pendingRoom = m_currentRoom->GetRoomIndex();
}

bool RoomManager::IsRoomChangePending() const
{
    // GML that assigns `room` touches no field of the manager, so the global is compared as well.
    // While no room is current the answer is true.
    return m_pendingRoom != -1 || !m_currentRoom || roomGlobalIndex() != m_currentRoom->GetRoomIndex();
}

// --- the room change --------------------------------------------------------------------------------------------

LoadedRoom* RoomManager::TakeRoomToEnter(int32_t roomIndex)
{
    // GotoRoom has checked its index, but one taken from the `room` global can be any number and
    // would index m_keptRooms out of range.
    if (roomIndex < 0 || roomIndex >= kRoomCount) {
        Quelm::ttyPrintf(Quelm::PTTY_ERROR, "Room %i does not exist\n", roomIndex);
        return nullptr;
    }
    if (LoadedRoom* kept = m_keptRooms[size_t(roomIndex)]) {
        if (kept == m_currentRoom) {
            // A restart: a persistent room reads its instances back once it has saved them; one that stopped
            // being persistent is made afresh and released as it is left.
            if (kept->IsPersistent())
                return kept;
            return CreateRoom(roomIndex);
        }
        // A kept room that is not current has its instances only as bytes in its slot; they are
        // read back before the old room is touched.
        if (kept->LoadInstances())
            return kept;
        Quelm::ttyPrintf(Quelm::PTTY_ERROR, "The kept state of room %i is damaged: the room is made afresh\n",
                         roomIndex);
        // Released before the new object is made, so its slot is free for that object and
        // m_keptRooms no longer names it.
        ReleaseRoom(kept);
    }
    // A restart of a room that is not kept also comes here. The old and the new object then share
    // one index and each holds a slot until ChangeRoom releases the old one, so a restart needs a
    // second free slot.
    return CreateRoom(roomIndex);
}

void RoomManager::DropRequest()
{
    Quelm::ttyPrintf(Quelm::PTTY_ERROR, "Room %i cannot be entered: the request is dropped\n", m_pendingRoom);
    m_pendingRoom = -1;
    // Otherwise the `room` global would ask for it again every frame.
    if (m_currentRoom)
        gml::room.SetRoom(gml::HostGetRoomRef(m_currentRoom->GetRoomIndex()));
}

void RoomManager::MovePersistentInstances(const LoadedRoom* from, const LoadedRoom* to)
{
    const int32_t fromIndex = from->GetRoomIndex();
    for (int32_t i = 0; i < m_objects.GetInstanceCount(); ++i) {
        gml::InstanceRecord* record = m_objects.GetInstance(i);
        // Only the room index of the record changes. In a restart both indices are equal, so the
        // instances stay where they are.
        if (record->roomIndex == fromIndex && !record->destroyed && record->persistent != 0)
            record->SetRoom(to->GetRoomIndex());
    }
}

bool RoomManager::ChangeRoom()
{
    if (m_currentRoom) {
        // GML can assign room_persistent directly, so the flag is copied to the room here, before
        // TakeRoomToEnter and the saving below decide by it.
        const bool persistent = gml::room_persistent.ToBool();
        if (persistent != m_currentRoom->IsPersistent())
            m_currentRoom->SetPersistent(persistent);
    }
    // Assigning `room` in GML requests a change.
    if (m_pendingRoom == -1) {
        if (!m_currentRoom)
            m_pendingRoom = roomGlobalIndex();
        else if (m_currentRoom->GetRoomIndex() != roomGlobalIndex())
            m_pendingRoom = gml::room.ToInt();
    }
    if (m_pendingRoom == -1)
        return false;

    // Copied, because an event run below can store a new request in m_pendingRoom while this
    // change still needs its own target.
    const int32_t target = m_pendingRoom;
    if (!m_currentRoom && target == m_refusedRoom) {
        m_pendingRoom = -1;
        return false;
    }
    // The next room is obtained before any room end event runs or anything is saved, so a refusal
    // leaves the current room playing on undisturbed.
    LoadedRoom* next = TakeRoomToEnter(target);
    if (!next) {
        if (!m_currentRoom)
            m_refusedRoom = target;
        DropRequest();
        return false;
    }
    m_refusedRoom = -1;
    LoadedRoom* old = m_currentRoom;
    // Kept as a number because `old` may be deleted before the cluster steps at the end. -1 stands
    // for no old room, for which UnloadRoomClusters does nothing.
    const int32_t oldIndex = old ? old->GetRoomIndex() : -1;

    if (old) {
        old->RunRoomEnd(m_objects);
        // After the room end events and before the instances are stored, so that destructions
        // those events asked for are settled before the stored list is filled.
        gml::instance_destroy_flush();
        m_objects.StoreRoomInstances(oldIndex, old->GetStoredList());
        if (old->IsPersistent()) {
            const bool instancesSaved = old->SaveInstances();
            const bool viewsSaved = old->SaveViewState(true);
            if (instancesSaved && viewsSaved) {
                // An older kept object of the same room (a persistent room restarted on its first visit) would
                // keep its slot for good once this one replaces it.
                LoadedRoom* earlier = m_keptRooms[size_t(oldIndex)];
                // The older object can also be the very room being entered, since TakeRoomToEnter
                // may hand out a kept object of the old room's index. Releasing it here would
                // leave `next` pointing at freed memory.
                if (earlier && earlier != old && earlier != next)
                    ReleaseRoom(earlier);
                m_keptRooms[size_t(oldIndex)] = old;
            } else {
                Quelm::ttyPrintf(Quelm::PTTY_ERROR, "Room %i cannot be kept: it is released\n", oldIndex);
                // Without the flag the room goes the way of any room that is not persistent: it is
                // released near the end of the change. If it is itself the room being restarted,
                // it is filled from its record instead. The change goes on in both cases.
                old->SetPersistent(false);
            }
        }
        // Restarting a persistent room enters the same object: it was saved just above and now
        // reads those bytes back, so it continues from its saved state rather than from the room
        // record.
        if (next == old && old->IsPersistent() && !old->LoadInstances())
            old->SetFresh(true); // its own bytes failed: it is filled from its data again
        // This must come before DestroyRoomInstances(oldIndex) below, or the persistent instances
        // would still name the old room and go with it.
        MovePersistentInstances(old, next);

        if (oldIndex == kOverlayRoom) {
            // Example: room 40 led to room 68, which now leads to room 50. What 40 lists and 68
            // does not is unloaded, 40 is forgotten, and then what 50 lists and 68 does not is
            // loaded. Had 68 led back to 40, nothing would be loaded, since the clusters of 40
            // were never let go.
            if (m_returnRoom != -1 && target != m_returnRoom) {
                UnloadRoomClusters(m_returnRoom, kOverlayRoom);
                m_returnRoom = -1;
            }
            if (target != m_returnRoom)
                LoadRoomClusters(kOverlayRoom, target);
        } else {
            LoadRoomClusters(oldIndex, target);
        }
    }

    // Before the creation code and the start events, which thereby find the `room` global, the
    // room size and the view arrays of the new room.
    SetRoom(next);
    // A room restored from its saved state skips this block: its instances are already back, and
    // making them from the record again would double them.
    if (!next->IsPersistent() || next->IsFresh()) {
        Quelm::ttyPrintf(Quelm::PTTY_INFO, "Loading Room %i\n", next->GetRoomIndex());
        // Cleared only after SetRoom, which reads the flag to leave out the stored instances and
        // saved views of a fresh room.
        next->SetFresh(false);
        if (const RoomRecord* record = m_data.GetRoom(target))
            next->CreateInstances(*record, m_objects, m_instanceCode);
        // The first room of a run gets the animation end event (other event 7) before its creation code.
        if (!old)
            next->RunAnimationEndAll(m_objects);
        next->RunCreationCode(m_roomCode);
        Quelm::ttyPrintf(Quelm::PTTY_INFO, "Loaded Room %i\n", next->GetRoomIndex());
    } else if (!old) {
        next->RunAnimationEndAll(m_objects);
    }
    // Runs for new and restored rooms alike. m_pendingRoom still holds the target at this point,
    // so a restart asked for by these events looks the same as the finished request and is cleared
    // with it.
    next->RunRoomStart(m_objects);

    // A change requested during the start events (to another room) stays pending for the next frame.
    if (m_pendingRoom == GetCurrentRoomIndex())
        m_pendingRoom = -1;

    // A persistent old room is in m_keptRooms by now and keeps its slot; any other is let go here.
    if (old && old != next && !old->IsPersistent()) {
        if (oldIndex != GetCurrentRoomIndex())
            m_objects.DestroyRoomInstances(oldIndex);
        ReleaseRoom(old);
    }

    const int32_t current = GetCurrentRoomIndex();
    // This follows the handling of the old room, so a persistent room that was left just now is
    // dropped with the other kept ones.
    if (std::find(std::begin(kFreshStartRooms), std::end(kFreshStartRooms), current) != std::end(kFreshStartRooms)) {
        ReleaseOtherRooms();
        m_objects.ClearPooledObjects();
        m_services.QueueRemoveAllDynamicSprites();
    }

    // Going from room 40 to room 68 notes 40 and unloads nothing. Otherwise the names that only
    // the old room lists are unloaded, after the new room's were loaded, so a cluster that both
    // rooms list stays loaded throughout.
    if (target == kOverlayRoom) {
        m_returnRoom = oldIndex;
    } else if (!(oldIndex == kOverlayRoom && target == m_returnRoom)) {
        UnloadRoomClusters(oldIndex, target);
        m_services.ReleaseUnusedSprites();
    }
    return true;
}

void RoomManager::SetRoom(LoadedRoom* room)
{
    m_currentRoom = room;
    const RoomRecord* record = room ? m_data.GetRoom(room->GetRoomIndex()) : nullptr;
    // The layers and the room size are blanked, while the `room` global and the view arrays keep
    // their values. A room without a record is still the current one.
    if (!room || !record) {
        if (room)
            Quelm::ttyPrintf(Quelm::PTTY_ERROR, "Room %i has no data\n", room->GetRoomIndex());
        m_layers->BakeTiles(nullptr, 0, 0);
        for (int32_t slot = 0; slot < RoomLayers::kBackgroundCount; ++slot)
            m_layers->SetupBackground(nullptr, slot);
        gml::room_width = 0;
        gml::room_height = 0;
        return;
    }
    m_services.SetRumble(0, 0.0f, 0.0f);
    Quelm::ttyPrintf(Quelm::PTTY_INFO, "Setting room %i\n", room->GetRoomIndex());
    const RoomHeader& header = record->header;
    gml::room_width = header.width;
    gml::room_height = header.height;
    // IsRoomChangePending and ChangeRoom compare this global with the current room; left at the
    // old value, it would ask for the old room again.
    gml::room.SetRoom(gml::HostGetRoomRef(room->GetRoomIndex()));
    // ChangeRoom copies this global back to the room at the start of the next change, so the value
    // of the room just left must not linger.
    gml::room_persistent = int32_t(room->IsPersistent() ? 1 : 0);
    gml::view_angle = 0; // the whole value, not its elements
    m_services.ResizeCollisionGrid(double(header.width), double(header.height), 64.0, 64.0);
    m_layers->BakeTiles(record, header.width, header.height);
    // The record's count is capped so that the loop stays within the eight layers.
    const int32_t backgrounds = std::min(record->backgroundCount, int32_t(RoomLayers::kBackgroundCount));
    for (int32_t slot = 0; slot < backgrounds; ++slot)
        m_layers->SetupBackground(record, slot);
    for (int32_t i = 0; i < kViewCount; ++i) {
        const RoomView& view = header.views[i];
        gml::view_hview.Index(i) = view.hview;
        gml::view_wview.Index(i) = view.wview;
        gml::view_xview.Index(i) = view.xview;
        gml::view_yview.Index(i) = view.yview;
        gml::view_wport.Index(i) = view.wport;
        gml::view_hport.Index(i) = view.hport;
        gml::view_xport.Index(i) = view.xport;
        gml::view_yport.Index(i) = view.yport;
    }
    if (room->IsPersistent() && !room->IsFresh()) {
        // The bodies read for instance values outside the room stay the room's: they go when it is left or
        // released.
        m_objects.AdoptRoomInstances(room->GetStoredList());
        room->RestoreViewState(); // the saved arrays overwrite the ones just set, all but view_wview
    }
}

// --- views and layers -------------------------------------------------------------------------------------------

void RoomManager::SetView(int32_t view)
{
    if (view < 0 || view >= kViewCount)
        return;
    // The view rectangle is taken as whole numbers, while the ports below stay fractional until
    // after scaling.
    const int32_t xview = gml::view_xview.ReadIndex(view).ToInt();
    const int32_t yview = gml::view_yview.ReadIndex(view).ToInt();
    const int32_t wview = gml::view_wview.ReadIndex(view).ToInt();
    const int32_t hview = gml::view_hview.ReadIndex(view).ToInt();
    // 1365.33... = 1.1377777777777778 x 1200: the ports are laid out for that width.
    const double scale = 1365.3333333333333 / double(m_services.GetInternalWidth());
    const double x = gml::view_xport.ReadIndex(view).ToReal() / scale;
    const double w = gml::view_wport.ReadIndex(view).ToReal() / scale;
    const double h = gml::view_hport.ReadIndex(view).ToReal() / scale;
    const double top = gml::view_yport.ReadIndex(view).ToReal() / scale;
    // view_yport counts down from the top, the viewport up from the bottom. For hport 400 and
    // yport 0 at 1200 x 675, h is 351.5625 and y is 675 - 351.5625 = 323.4375, cut to 323.
    const int32_t y = Quelm::truncateToInt32(double(m_services.GetInternalHeight()) - h - top);
    const double angle = gml::view_angle.ReadIndex(view).ToReal();

    RoomServices::ViewSetup setup;
    // Adding a half before the cut rounds values from zero up to the nearest pixel. In the example
    // above the height 351.5625 becomes 352, and 323 + 352 fills the 675 rows exactly.
    setup.viewportX = Quelm::truncateToInt32(x + 0.5);
    setup.viewportY = Quelm::truncateToInt32(double(y) + 0.5);
    setup.viewportWidth = Quelm::truncateToInt32(w + 0.5);
    setup.viewportHeight = Quelm::truncateToInt32(h + 0.5);
    // A view of 640 x 480 gives a half height of 240 and an aspect of 1.333.
    setup.halfHeight = double(hview) / 2.0;
    setup.aspect = double(wview) / double(hview);
    // fmod keeps the sign, so -450 degrees becomes -90 before the conversion to radians.
    setup.angleRadians = std::fmod(angle, 360.0) * 0.017453292519943295;
    setup.positionX = double(xview) + double(wview) / 2.0;
    // The camera stands at the centre of the view, with y pointing up where room coordinates point
    // down: yview 100 and hview 480 give -240 - 100 = -340.
    setup.positionY = -(double(hview) / 2.0) - double(yview);
    m_services.ApplyView(setup);
    m_projectionOverride = false;
    // Remembered so that EndProjectionOverride can apply the same view again.
    m_currentView = view;
}

void RoomManager::EndProjectionOverride()
{
    if (!m_projectionOverride)
        return;
    m_services.PopViewport();
    // SetView also clears the override flag. m_currentView is always a valid index, since it
    // starts at 0 and is set only after the range check, so the call does not return early.
    SetView(m_currentView);
}

void RoomManager::DrawRoom() { m_layers->DrawBackgrounds(); }

void RoomManager::DrawTileLayersInRange(int32_t high, int32_t low)
{
    if (m_currentRoom)
        m_layers->DrawTileLayersInRange(high, low);
}

int32_t RoomManager::GetTileLayerSurface(int32_t depth) { return m_layers->FindLayerSurface(depth); }

void RoomManager::ScrollBackgrounds() { m_layers->ScrollBackgrounds(); }

void RoomManager::ResetRooms()
{
    m_services.SetRumble(0, 0.0f, 0.0f);
    if (m_currentRoom)
        m_objects.DestroyRoomInstances(m_currentRoom->GetRoomIndex());
    for (int32_t index = 0; index < kRoomCount; ++index) {
        LoadedRoom* kept = m_keptRooms[size_t(index)];
        // The current room object stays: ChangeRoom still needs it as the room being left when it
        // performs the request made below.
        if (!kept || kept == m_currentRoom)
            continue;
        m_objects.DestroyRoomInstances(index);
        ReleaseRoom(kept);
    }
    m_pendingRoom = m_data.GetRoomInOrder(0);
    // The first room is tried again even if it was the one refused before.
    m_refusedRoom = -1;
}

// --- rooms and slots --------------------------------------------------------------------------------------------

int32_t RoomManager::FindFreeSlot() const
{
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        if (!m_slotRooms[size_t(slot)])
            return slot;
    }
    return -1;
}

int32_t RoomManager::GetUsedSlotCount() const
{
    return int32_t(std::count_if(m_slotRooms.begin(), m_slotRooms.end(), [](LoadedRoom* r) { return r; }));
}

int32_t RoomManager::GetMadeSlotCount() const
{
    return int32_t(std::count_if(m_slotBytes.begin(), m_slotBytes.end(),
                                 [](const std::unique_ptr<uint8_t[]>& bytes) { return bytes != nullptr; }));
}

LoadedRoom* RoomManager::MakeRoomInSlot(int32_t roomIndex)
{
    const int32_t slot = FindFreeSlot();
    if (slot < 0)
        return nullptr;
    std::unique_ptr<uint8_t[]>& bytes = m_slotBytes[size_t(slot)];
    // Not done again when the slot is reused; FreeSlotOf has zeroed the bytes, so the next room
    // starts on the same blank state as the first.
    if (!bytes)
        bytes = std::make_unique<uint8_t[]>(size_t(LoadedRoom::kSlotSize));
    // The room is handed a raw pointer, while the bytes belong to m_slotBytes and outlast it. The
    // index is not checked here; CreateRoom and CheckState do that.
    auto* room = new LoadedRoom(roomIndex, bytes.get(), LoadedRoom::kSlotSize);
    m_slotRooms[size_t(slot)] = room;
    return room;
}

LoadedRoom* RoomManager::CreateRoom(int32_t roomIndex)
{
    Quelm::ttyPrintf(Quelm::PTTY_INFO, "Creating room %i\n", roomIndex);
    const RoomRecord* record = roomIndex >= 0 && roomIndex < kRoomCount ? m_data.GetRoom(roomIndex) : nullptr;
    if (!record) {
        Quelm::ttyPrintf(Quelm::PTTY_ERROR, "Room %i is not in the room table\n", roomIndex);
        return nullptr;
    }
    LoadedRoom* room = MakeRoomInSlot(roomIndex);
    if (!room) {
        Quelm::ttyPrintf(Quelm::PTTY_ERROR, "Room %i cannot be made: all %i room state slots are in use\n",
                         roomIndex, kSlotCount);
        return nullptr;
    }
    room->SetPersistent(record->header.persistent != 0);
    // The new room is neither current nor kept, so the caller must enter it or pass it to
    // ReleaseRoom, or its slot stays taken.
    return room;
}

void RoomManager::FreeSlotOf(const LoadedRoom* room)
{
    // Each room frees its own slot: two objects of one room index (a restart) each hold one.
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        // A null `room` would match every free slot, including slots whose bytes were not made
        // yet. It may be passed only while no slot is free.
        if (m_slotRooms[size_t(slot)] != room)
            continue;
        m_slotRooms[size_t(slot)] = nullptr;
        std::memset(m_slotBytes[size_t(slot)].get(), 0, LoadedRoom::kSlotSize);
    }
}

void RoomManager::ReleaseRoom(LoadedRoom* room)
{
    if (!room)
        return;
    const int32_t index = room->GetRoomIndex();
    Quelm::ttyPrintf(Quelm::PTTY_INFO, "Releasing room %i\n", index);
    // Compared by pointer, not by index: another object of the same room may be the kept one and
    // must keep its entry.
    if (index >= 0 && index < kRoomCount && m_keptRooms[size_t(index)] == room)
        m_keptRooms[size_t(index)] = nullptr;
    if (m_currentRoom == room)
        m_currentRoom = nullptr;
    // The live instances are not touched here; a caller that wants them gone calls
    // DestroyRoomInstances itself. Pointers to the room held elsewhere are dead after this.
    FreeSlotOf(room);
    delete room;
}

void RoomManager::ReleaseOtherRooms()
{
    for (int32_t index = 0; index < kRoomCount; ++index) {
        LoadedRoom* kept = m_keptRooms[size_t(index)];
        if (!kept || kept == m_currentRoom)
            continue;
        // An older object of the current room's index must not take the current room's instances with it.
        if (index != GetCurrentRoomIndex())
            m_objects.DestroyRoomInstances(index);
        ReleaseRoom(kept);
    }
}

LoadedRoom* RoomManager::GetKeptRoom(int32_t roomIndex) const
{
    return roomIndex >= 0 && roomIndex < kRoomCount ? m_keptRooms[size_t(roomIndex)] : nullptr;
}

// --- clusters ---------------------------------------------------------------------------------------------------

void RoomManager::LoadRoomClusters(int32_t oldRoom, int32_t newRoom)
{
    if (newRoom == -1)
        return;
    const RoomRecord* old = oldRoom == -1 ? nullptr : m_data.GetRoom(oldRoom);
    // If the old room lists {A, B} and the new one {B, C}, only C is loaded here, and
    // UnloadRoomClusters for the same pair drops only A.
    for (const std::string& name : namesLacking(m_data.GetRoom(newRoom), old)) {
        if (!isAtlasName(name)) {
            m_services.LoadCluster(name.c_str());
            continue;
        }
        const std::string atlas = atlasName(name);
        if (!atlas.empty())
            m_services.AcquireAtlas(atlas.c_str());
    }
}

void RoomManager::UnloadRoomClusters(int32_t oldRoom, int32_t newRoom)
{
    if (oldRoom == -1)
        return;
    const RoomRecord* next = newRoom == -1 ? nullptr : m_data.GetRoom(newRoom);
    for (const std::string& name : namesLacking(m_data.GetRoom(oldRoom), next)) {
        // Asked with the full listed name for atlases too, before folder and extension are cut
        // off.
        if (!m_services.IsClusterLoaded(name.c_str()))
            continue;
        if (!isAtlasName(name)) {
            m_services.UnloadCluster(name.c_str());
            continue;
        }
        const std::string atlas = atlasName(name);
        if (!atlas.empty())
            m_services.ReleaseAtlas(atlas.c_str());
    }
}

// --- rooms state ------------------------------------------------------------------------------------------------

bool RoomManager::SaveState(MemoryStreamWriter& out) const
{
    out.WriteInt32(GetCurrentRoomIndex());
    for (int32_t index = 0; index < kRoomCount; ++index) {
        // The current object goes before a kept one of the same index, so each index is written at
        // most once; CheckState refuses a state with two entries for one room.
        LoadedRoom* room = index == GetCurrentRoomIndex() ? m_currentRoom : m_keptRooms[size_t(index)];
        if (!room)
            continue;
        out.WriteInt32(index);
        if (!room->Serialise(out, room == m_currentRoom, m_objects))
            return false;
    }
    // An entry begins with its index, so the marker stands where the next index would, and the
    // reader tells them apart by value.
    out.WriteUInt32(gml::kSaveEndMarker);
    return !out.Failed();
}

bool RoomManager::CheckState(MemoryStreamReader& in) const
{
    // Scratch reads: a surface value in the state makes no surface here.
    gml::GMLScratchRead scratchRead;
    // Read through a view of the same bytes: the caller's reader stays where it is.
    const MemoryStream* source = in.GetStream();
    if (!source || in.Failed())
        return false;
    MemoryStream bytes(source->GetData() + source->GetPosition(), in.GetRemaining(), false);
    MemoryStreamReader check(&bytes);
    auto damaged = [](const char* why, int32_t room) {
        Quelm::ttyPrintf(Quelm::PTTY_ERROR, "The saved rooms state is damaged: %s (room %i)\n", why, room);
        return false;
    };
    const int32_t current = check.ReadInt32();
    if (check.Failed())
        return damaged("it ends before its current room", -1);
    std::array<bool, kRoomCount> seen{};
    int32_t entries = 0;
    bool currentSeen = false;
    // One slot's scratch for every check: a load checks each room's entry in it before anything changes.
    if (!m_checkSlot)
        m_checkSlot = std::make_unique<uint8_t[]>(size_t(LoadedRoom::kSlotSize));
    uint8_t* const scratch = m_checkSlot.get();
    for (;;) {
        // One word is either the end marker or the index of the next entry, so it is compared with
        // the marker before it is taken as an index.
        const uint32_t word = check.ReadUInt32();
        if (check.Failed())
            return damaged("it ends before its end marker", -1);
        if (word == gml::kSaveEndMarker)
            break;
        const int32_t index = int32_t(word);
        if (index < 0 || index >= kRoomCount)
            return damaged("an entry names no room index", index);
        if (!m_data.GetRoom(index))
            return damaged("an entry names a room the tables lack", index);
        // LoadCheckedState would otherwise put the second object over the first in m_keptRooms and
        // lose the pointer to it.
        if (seen[size_t(index)])
            return damaged("a room has two entries", index);
        seen[size_t(index)] = true;
        // The tenth entry passes and the eleventh fails, because LoadCheckedState needs a slot for
        // each entry.
        if (++entries > kSlotCount)
            return damaged("it holds more rooms than there are state slots", index);
        // The probe is not entered in any slot and ends with this pass of the loop, so one scratch
        // block serves all entries in turn.
        LoadedRoom probe(index, scratch, LoadedRoom::kSlotSize);
        if (!probe.Deserialise(check))
            return damaged("a room's entry is damaged", index);
        if (!probe.CheckViewState())
            return damaged("a room's view arrays are damaged", index);
        currentSeen = currentSeen || index == current;
    }
    // -1: no room was current when the state was saved (before the first room was entered); none is restored.
    if (current != -1 && !currentSeen)
        return damaged("its current room has no entry", current);
    return true;
}

bool RoomManager::LoadState(MemoryStreamReader& in)
{
    if (!CheckState(in)) {
        // The check read through its own reader, so the caller's would otherwise show no failure.
        in.Fail();
        return false;
    }
    return LoadCheckedState(in);
}

bool RoomManager::LoadCheckedState(MemoryStreamReader& in)
{
    m_services.SetRumble(0, 0.0f, 0.0f);
    // The rooms of now go first, because the saved ones need their slots.
    for (int32_t index = 0; index < kRoomCount; ++index) {
        LoadedRoom* kept = m_keptRooms[size_t(index)];
        if (!kept || kept == m_currentRoom)
            continue;
        if (index != GetCurrentRoomIndex())
            m_objects.DestroyRoomInstances(index);
        ReleaseRoom(kept);
    }
    if (LoadedRoom* current = m_currentRoom) {
        gml::instance_destroy_flush();
        // The current room's entry holds every live instance, whatever room its record names (one made before
        // the first room, or read so from a save): all of them are replaced, or a load would add a copy.
        m_objects.DestroyAllInstances();
        ReleaseRoom(current);
    }

    const int32_t currentIndex = in.ReadInt32();
    LoadedRoom* enter = nullptr;
    bool ok = true;
    for (;;) {
        const uint32_t word = in.ReadUInt32();
        if (in.Failed() || word == gml::kSaveEndMarker)
            break;
        const int32_t index = int32_t(word);
        // Not CreateRoom: whether the room is persistent comes from the saved entry here, not from
        // the room record.
        LoadedRoom* room = MakeRoomInSlot(index);
        if (!room || !room->Deserialise(in)) {
            // The check has read these very bytes; only a pool run dry since can fail here.
            Quelm::ttyPrintf(Quelm::PTTY_ERROR, "Room %i of the saved rooms state cannot be made\n", index);
            FreeSlotOf(room);
            delete room;
            ok = false;
            break;
        }
        // A persistent current room is kept as well as entered. One that is not persistent is held
        // only by `enter` and its slot.
        if (room->IsPersistent())
            m_keptRooms[size_t(index)] = room;
        if (index == currentIndex) {
            // Its stored list must be filled before SetRoom adopts it. The other kept rooms stay
            // as bytes until TakeRoomToEnter reads them.
            room->LoadInstances();
            enter = room;
        } else if (!room->IsPersistent()) {
            ReleaseRoom(room); // neither kept nor entered: nothing would ever release it
        }
    }
    if (!ok) {
        for (LoadedRoom* room : m_keptRooms)
            ReleaseRoom(room);
        if (enter && !enter->IsPersistent())
            ReleaseRoom(enter);
        return false;
    }
    if (enter) {
        // SetRoom restores only a room that is persistent and not fresh. The saved flags are held
        // here and put back afterwards, since later changes decide by them whether the room is
        // kept.
        const bool persistent = enter->IsPersistent();
        const bool fresh = enter->IsFresh();
        // Entered as a kept room, so SetRoom adopts its instances and restores its views; no room event runs.
        enter->SetPersistent(true);
        enter->SetFresh(false);
        SetRoom(enter);
        enter->SetPersistent(persistent);
        enter->SetFresh(fresh);
        // Else the next change would take the forced flag for the room's own and keep a room that is not
        // persistent.
        gml::room_persistent = int32_t(persistent ? 1 : 0);
    }
    return true;
}

// --- hooks ------------------------------------------------------------------------------------------------------

namespace {

// The room built-ins' requests, through the installed manager.
void installRoomRequestHooks(RoomManager* manager)
{
    gml::GMLRoomHooks& builtins = gml::RoomHooks();
    if (!manager) {
        builtins.gotoRoom = nullptr;
        builtins.gotoNextRoom = nullptr;
        builtins.restartRoom = nullptr;
        builtins.setRoomPersistent = nullptr;
        builtins.releaseOtherRooms = nullptr;
        return;
    }
    // A negative index reaches the manager as a huge one, which it refuses.
    builtins.gotoRoom = [](int32_t roomIndex) { return s_roomManager->GotoRoom(uint32_t(roomIndex)); };
    builtins.gotoNextRoom = [] {
        // Only a request made here is the result: without a current room or an order nothing is requested.
        if (!s_roomManager->GetCurrentRoom() || s_roomManager->GetRoomOrderCount() <= 0)
            return 0;
        // The checks above make sure that this stores a request, so the index returned is the new
        // one and not one left from an earlier request.
        s_roomManager->GotoNextRoom();
        return s_roomManager->GetPendingRoom();
    };
    builtins.restartRoom = [] { s_roomManager->RestartRoom(); };
    builtins.setRoomPersistent = [](uint8_t flag) {
        if (LoadedRoom* current = s_roomManager->GetCurrentRoom())
            current->SetPersistentFlag(flag);
    };
    builtins.releaseOtherRooms = [] { s_roomManager->ReleaseOtherRooms(); };
}

} // namespace

void InstallRoomManagerHooks(RoomManager* manager)
{
    // Set before the hooks, which read it at each call. Installing a second manager therefore
    // redirects all of them at once.
    s_roomManager = manager;
    WorldHooks& hooks = GetWorldHooks();
    if (!manager) {
        hooks.isRoomChangePending = nullptr;
        hooks.currentRoomIndex = nullptr;
        hooks.drawTileLayersInRange = nullptr;
        hooks.endProjectionOverride = nullptr;
        gml::DrawRoutineHooks().layerSurface = nullptr;
        installRoomRequestHooks(nullptr);
        return;
    }
    installRoomRequestHooks(manager);
    hooks.isRoomChangePending = [] { return s_roomManager->IsRoomChangePending(); };
    hooks.currentRoomIndex = [] { return s_roomManager->GetCurrentRoomIndex(); };
    hooks.drawTileLayersInRange = [](int32_t high, int32_t low) { s_roomManager->DrawTileLayersInRange(high, low); };
    hooks.endProjectionOverride = [] { s_roomManager->EndProjectionOverride(); };
    gml::DrawRoutineHooks().layerSurface = [](int32_t depth) { return s_roomManager->GetTileLayerSurface(depth); };
}
