#pragma once

#include <cstdint>
#include <vector>

#include "gml/runtime/values/GMLEvents.h"
#include "host/shell/files/MemoryStream.h"

class MemoryStreamReader;
class MemoryStreamWriter;
class ObjectManager;
struct RoomRecord;

namespace gml {
class GMLObjectInstance;
struct InstanceRecord;
}

// The room manager's object for one entered room: its persistence, the instances that are out of the object
// manager while the room is not current, and the two byte images (view arrays, instances) in the room's state
// slot that let a persistent room be left and re-entered as it was. The slot belongs to the room manager.
class LoadedRoom {
public:
    // The slot: view state in the first 1024 bytes, instance state in the rest.
    static constexpr int32_t kSlotSize = 262144;
    static constexpr int32_t kViewStateSize = 1024;
    static constexpr int32_t kInstanceStateSize = kSlotSize - kViewStateSize;
    // At most this many placed instances are made for one room; the rest are refused.
    static constexpr int32_t kMaxPlacements = 1024;

    using RoomCodeLookup = gml::GMLEventHandler (*)(int32_t roomIndex);
    using InstanceCodeLookup = gml::GMLEventHandler (*)(int32_t roomIndex, int32_t id);

    LoadedRoom(int32_t roomIndex, uint8_t* slot, int32_t slotSize);
    // Destroys every stored record without a destroy event.
    ~LoadedRoom();
    LoadedRoom(const LoadedRoom&) = delete;
    LoadedRoom& operator=(const LoadedRoom&) = delete;

    int32_t GetRoomIndex() const { return m_roomIndex; }
    bool IsPersistent() const { return m_persistent != 0; }
    void SetPersistent(bool persistent) { m_persistent = persistent ? 1 : 0; }
    // The flag as room_set_persistent writes it: any byte, persistent when not 0.
    void SetPersistentFlag(uint8_t flag) { m_persistent = flag; }
    uint8_t GetPersistentFlag() const { return m_persistent; }
    bool IsFresh() const { return m_fresh != 0; }
    void SetFresh(bool fresh) { m_fresh = fresh ? 1 : 0; }
    std::vector<gml::InstanceRecord*>& GetStoredList() { return m_stored; }
    const MemoryStream& GetViewState() const { return m_viewState; }
    const MemoryStream& GetInstanceState() const { return m_instanceState; }

    // Fills the room from its data: every placement becomes an instance first, then each runs its instance
    // creation code, then each gets its create event, all in placement order.
    void CreateInstances(const RoomRecord& room, ObjectManager& objects, InstanceCodeLookup instanceCode);
    // The room's creation code with self and other null, when it has one.
    void RunCreationCode(RoomCodeLookup roomCode) const;
    // Room start, room end and animation end to every live instance of the room, in the object manager's order;
    // an instance made by one of the events is reached too.
    void RunRoomStart(ObjectManager& objects) const;
    void RunRoomEnd(ObjectManager& objects) const;
    void RunAnimationEndAll(ObjectManager& objects) const;

    // The view arrays (when current) or the saved view bytes into the view-state stream. False, and the stream
    // left empty, when they do not fit its 1024 bytes.
    bool SaveViewState(bool isCurrent);
    bool WriteViewState(MemoryStreamWriter& out, bool isCurrent) const;
    // The saved view arrays replace the globals (view_wview is not among them); the bodies read for instance values
    // in them are let go, so those values read as no instance. False when the saved bytes are damaged; the arrays
    // read before the damage stay.
    bool RestoreViewState() const;
    // The saved view bytes hold the eight arrays whole and nothing else; reads them into scratch values and lets go
    // of them.
    bool CheckViewState() const;
    // The stored records into the instance-state stream, then destroyed. False, and the state left empty, when
    // they do not fit (the records are destroyed all the same).
    bool SaveInstances();
    // Replaces the stored records by the ones the reader holds (int32 count, then the records). False when the
    // form is damaged: nothing is stored then.
    bool ReadInstances(MemoryStreamReader& in);
    bool LoadInstances();
    // The instance bodies the stored records' values were read with (an instance value whose instance is not
    // among the records) stay the room's after the records are adopted into the world, and are freed when it
    // stores its instances again or goes. A whole-game load hands them to its relinker, which points the values at
    // the restored instances and frees them.
    void HandOverNestedInstances() { m_nested.clear(); }

    // The room's entry of the rooms state (see RoomManager::SaveState). The current room writes the view arrays
    // and the object manager's live records; a kept room its saved bytes.
    bool Serialise(MemoryStreamWriter& out, bool isCurrent, const ObjectManager& objects) const;
    // Reads an entry (after its room index) into this room: flags, view bytes, instances, which become the
    // room's instance state. False when the entry is damaged or does not fit the slot.
    bool Deserialise(MemoryStreamReader& in);

    // Destroys one record that is in no list of the object manager: body, instance, references, pool cell.
    static void DestroyRecord(gml::InstanceRecord* record);

private:
    void DestroyStored();
    void RunForRoom(ObjectManager& objects, void (gml::InstanceRecord::*event)()) const;

    uint8_t m_persistent = 0;
    uint8_t m_fresh = 1;
    int32_t m_roomIndex;
    std::vector<gml::InstanceRecord*> m_stored;
    // Bodies the reader made for instance values inside the stored records; they go with those records.
    std::vector<gml::GMLObjectInstance*> m_nested;
    MemoryStream m_viewState;
    MemoryStream m_instanceState;
};
