#include "host/world/rooms/LoadedRoom.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/core/base/PTTYCallback.h"
#include "gml/runtime/objects/GMLObject.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLObjectRecord.h"
#include "gml/runtime/values/GMLPool.h"
#include "gml/runtime/values/GMLSaveStream.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "host/shell/files/MemoryStreamReader.h"
#include "host/shell/files/MemoryStreamWriter.h"
#include "host/shell/data/RoomRecord.h"
#include "host/world/objects/ObjectManager.h"
#include "host/world/objects/WorldHooks.h"

using gml::InstanceRecord;

namespace {

// The view arrays of the view state, in their saved order. view_wview is not among them: a restored room takes
// it from its room data.
gml::GMLVarHandle* const kSavedViewArrays[] = {&gml::view_angle, &gml::view_hport, &gml::view_hview,
                                               &gml::view_wport, &gml::view_xport, &gml::view_xview,
                                               &gml::view_yport, &gml::view_yview};

// The bytes a writer collected, appended to the stream; false (nothing written) when they do not fit.
bool writeBytes(MemoryStreamWriter& out, const gml::GMLSaveWriter& bytes)
{
    return out.Write(bytes.GetBytes().data(), bytes.GetBytes().size());
}

// The writer a room's instance records are collected in before they go to its slot, kept for the process: a room
// of a few hundred instances takes a block of a quarter MiB, which the C library would otherwise get from the
// system and give back on every save and load. Main thread only, one room at a time.
gml::GMLSaveWriter& instanceWriter()
{
    static auto* s_writer = new gml::GMLSaveWriter();
    s_writer->Clear();
    return *s_writer;
}

} // namespace

LoadedRoom::LoadedRoom(int32_t roomIndex, uint8_t* slot, int32_t slotSize)
    : m_roomIndex(roomIndex), m_viewState(slot, kViewStateSize, false),
      m_instanceState(slot + kViewStateSize, slotSize - kViewStateSize, false)
{
}

LoadedRoom::~LoadedRoom() { DestroyStored(); }

void LoadedRoom::DestroyRecord(InstanceRecord* record)
{
    if (auto releaseBody = GetWorldHooks().releaseBody)
        releaseBody(record);
    record->collisionBody = nullptr;
    if (gml::GMLObjectInstance* instance = record->instance) {
        gml::ForgetPendingDestroy(instance);
        if (gml::GMLObject* object = instance->GetObject())
            object->DestroyInstance(instance);
        else
            gml::GMLObjectInstance::Dispose(instance);
    }
    record->ReleaseReferences();
    record->~InstanceRecord();
    gml::g_instanceRecordPool->Free(record);
}

void LoadedRoom::DestroyStored()
{
    for (InstanceRecord* record : m_stored)
        DestroyRecord(record);
    m_stored.clear();
    for (gml::GMLObjectInstance* instance : m_nested)
        gml::GMLObjectInstance::Dispose(instance);
    m_nested.clear();
}

// --- filling and events -----------------------------------------------------------------------------------------

void LoadedRoom::CreateInstances(const RoomRecord& room, ObjectManager& objects, InstanceCodeLookup instanceCode)
{
    m_roomIndex = room.header.index;
    m_persistent = room.header.persistent != 0 ? 1 : 0;
    size_t count = room.instances.size();
    if (count > size_t(kMaxPlacements)) {
        // The state slot and the record pool are sized for this many; the rest would overrun them.
        Quelm::ttyPrintf(Quelm::PTTY_ERROR, "Room %i places %zu instances: only the first %i are made\n",
                         m_roomIndex, count, kMaxPlacements);
        count = size_t(kMaxPlacements);
    }
    std::vector<InstanceRecord*> made;
    made.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const RoomInstance& placement = room.instances[i];
        if (InstanceRecord* record = objects.CreateRoomInstance(placement.objectIndex, &placement))
            made.push_back(record);
    }
    // Every placed instance exists before any creation code runs, and every creation code has run before the
    // first create event.
    for (InstanceRecord* record : made) {
        gml::GMLEventHandler code = instanceCode ? instanceCode(m_roomIndex, record->id) : nullptr;
        if (code && record->instance)
            code(record->instance, record->instance);
    }
    for (InstanceRecord* record : made)
        record->RunCreateEvent();
}

void LoadedRoom::RunCreationCode(RoomCodeLookup roomCode) const
{
    if (gml::GMLEventHandler code = roomCode ? roomCode(m_roomIndex) : nullptr)
        code(nullptr, nullptr);
}

void LoadedRoom::RunForRoom(ObjectManager& objects, void (InstanceRecord::*event)()) const
{
    // The count is read before every record: an instance an event makes gets the event too.
    for (int32_t i = 0; i < objects.GetInstanceCount(); ++i) {
        InstanceRecord* record = objects.GetInstance(i);
        if (record->roomIndex == m_roomIndex && !record->destroyed)
            (record->*event)();
    }
}

void LoadedRoom::RunRoomStart(ObjectManager& objects) const { RunForRoom(objects, &InstanceRecord::RunRoomStartEvent); }

void LoadedRoom::RunRoomEnd(ObjectManager& objects) const { RunForRoom(objects, &InstanceRecord::RunRoomEndEvent); }

void LoadedRoom::RunAnimationEndAll(ObjectManager& objects) const
{
    RunForRoom(objects, &InstanceRecord::RunAnimationEndEvent);
}

// --- view state -------------------------------------------------------------------------------------------------

bool LoadedRoom::SaveViewState(bool isCurrent)
{
    // A kept room's saved bytes are read from the slot they are rewritten into: copy them out first.
    std::vector<uint8_t> saved;
    if (!isCurrent)
        saved.assign(m_viewState.GetData(), m_viewState.GetData() + m_viewState.GetSize());
    m_viewState.Rewind(kViewStateSize);
    MemoryStreamWriter out(&m_viewState);
    bool written = isCurrent ? WriteViewState(out, true) : out.Write(saved.data(), saved.size());
    if (!written) {
        Quelm::ttyPrintf(Quelm::PTTY_ERROR, "The view state of room %i does not fit its %i bytes\n", m_roomIndex,
                         kViewStateSize);
        m_viewState.Rewind(0);
        return false;
    }
    out.Finish();
    return true;
}

bool LoadedRoom::WriteViewState(MemoryStreamWriter& out, bool isCurrent) const
{
    if (!isCurrent)
        return out.Write(m_viewState.GetData(), size_t(m_viewState.GetSize()));
    for (gml::GMLVarHandle* array : kSavedViewArrays) {
        if (!out.WriteValue(*array))
            return false;
    }
    return true;
}

bool LoadedRoom::RestoreViewState() const
{
    MemoryStream bytes(m_viewState.GetData(), m_viewState.GetSize(), false);
    MemoryStreamReader in(&bytes);
    std::vector<gml::GMLObjectInstance*> created;
    bool whole = true;
    for (size_t i = 0; i < std::size(kSavedViewArrays) && whole; ++i)
        whole = in.ReadValue(*kSavedViewArrays[i], created);
    // A body made for an instance value of the arrays is no instance of the world: each entry would take one more
    // from the pool. The values that named it read as no instance once it goes.
    for (gml::GMLObjectInstance* instance : created)
        gml::GMLObjectInstance::Dispose(instance);
    if (!whole)
        Quelm::ttyPrintf(Quelm::PTTY_ERROR, "The saved view state of room %i is damaged\n", m_roomIndex);
    return whole;
}

bool LoadedRoom::CheckViewState() const
{
    MemoryStream bytes(m_viewState.GetData(), m_viewState.GetSize(), false);
    MemoryStreamReader in(&bytes);
    std::vector<gml::GMLObjectInstance*> created;
    bool whole = true;
    for (size_t i = 0; i < std::size(kSavedViewArrays) && whole; ++i) {
        gml::GMLVarHandle value;
        whole = in.ReadValue(value, created);
    }
    for (gml::GMLObjectInstance* instance : created)
        gml::GMLObjectInstance::Dispose(instance);
    // The block's length counts exactly its eight records: bytes left over mean a length or a record is damaged.
    return whole && in.GetRemaining() == 0;
}

// --- instance state ---------------------------------------------------------------------------------------------

bool LoadedRoom::SaveInstances()
{
    gml::GMLSaveWriter& bytes = instanceWriter();
    bytes.WriteInt32(int32_t(m_stored.size()));
    for (const InstanceRecord* record : m_stored)
        record->Serialise(bytes);
    DestroyStored();
    m_instanceState.Rewind(kInstanceStateSize);
    MemoryStreamWriter out(&m_instanceState);
    if (!writeBytes(out, bytes)) {
        Quelm::ttyPrintf(Quelm::PTTY_ERROR, "The instances of room %i take %zu bytes, more than their %i\n",
                         m_roomIndex, bytes.GetBytes().size(), kInstanceStateSize);
        m_instanceState.Rewind(0);
        return false;
    }
    out.Finish();
    return true;
}

bool LoadedRoom::ReadInstances(MemoryStreamReader& in)
{
    const int32_t count = in.ReadInt32();
    DestroyStored();
    if (in.Failed())
        return false;
    if (count <= 0)
        return true;
    const MemoryStream& stream = *in.GetStream();
    gml::GMLSaveReader records(stream.GetData() + stream.GetPosition(), size_t(in.GetRemaining()));
    for (int32_t i = 0; i < count; ++i) {
        void* cell = gml::TryNewInstanceRecordCell();
        if (!cell) {
            records.Fail("no free instance record for a stored instance");
            break;
        }
        auto* record = new (cell) InstanceRecord();
        record->Reset();
        if (!record->Deserialise(records)) {
            record->~InstanceRecord();
            gml::g_instanceRecordPool->Free(record);
            break;
        }
        m_stored.push_back(record);
    }
    if (records.Failed()) {
        DestroyStored(); // before the reader disposes of the bodies it made for them
        in.Fail();
        return false;
    }
    m_nested.insert(m_nested.end(), records.GetCreatedInstances().begin(), records.GetCreatedInstances().end());
    return in.Skip(records.GetPosition());
}

bool LoadedRoom::LoadInstances()
{
    MemoryStream bytes(m_instanceState.GetData(), m_instanceState.GetSize(), false);
    MemoryStreamReader in(&bytes);
    return ReadInstances(in);
}

// --- rooms state entry ------------------------------------------------------------------------------------------

bool LoadedRoom::Serialise(MemoryStreamWriter& out, bool isCurrent, const ObjectManager& objects) const
{
    out.WriteInt32(m_roomIndex);
    out.Write(&m_persistent, 1);
    out.Write(&m_fresh, 1);
    const int32_t lengthAt = out.GetPosition();
    out.WriteInt32(0); // the view-state length, filled in below
    const int32_t viewStart = out.GetPosition();
    WriteViewState(out, isCurrent);
    const int32_t length = out.GetPosition() - viewStart;
    if (length > kViewStateSize) {
        Quelm::ttyPrintf(Quelm::PTTY_ERROR, "The view state of room %i does not fit its %i bytes\n", m_roomIndex,
                         kViewStateSize);
        return false;
    }
    const uint8_t lengthBytes[4] = {uint8_t(length), uint8_t(length >> 8), uint8_t(length >> 16),
                                    uint8_t(length >> 24)};
    out.WriteAt(lengthAt, lengthBytes, 4);
    if (isCurrent) {
        gml::GMLSaveWriter& bytes = instanceWriter();
        int32_t live = 0;
        for (int32_t i = 0; i < objects.GetInstanceCount(); ++i)
            live += objects.GetInstance(i)->destroyed ? 0 : 1;
        bytes.WriteInt32(live);
        for (int32_t i = 0; i < objects.GetInstanceCount(); ++i) {
            if (!objects.GetInstance(i)->destroyed)
                objects.GetInstance(i)->Serialise(bytes);
        }
        if (bytes.GetBytes().size() > size_t(kInstanceStateSize)) {
            Quelm::ttyPrintf(Quelm::PTTY_ERROR, "The instances of room %i take %zu bytes, more than their %i\n",
                             m_roomIndex, bytes.GetBytes().size(), kInstanceStateSize);
            return false;
        }
        writeBytes(out, bytes);
    } else if (m_persistent) {
        out.Write(m_instanceState.GetData(), size_t(m_instanceState.GetSize()));
    }
    return !out.Failed();
}

bool LoadedRoom::Deserialise(MemoryStreamReader& in)
{
    const int32_t index = in.ReadInt32();
    uint8_t flags[2] = {};
    in.Read(flags, 2);
    const int32_t length = in.ReadInt32();
    if (in.Failed())
        return false;
    if (index != m_roomIndex) {
        Quelm::ttyPrintf(Quelm::PTTY_ERROR, "The saved entry of room %i names room %i\n", m_roomIndex, index);
        in.Fail();
        return false;
    }
    if (length < 0 || length > kViewStateSize || length > in.GetRemaining()) {
        Quelm::ttyPrintf(Quelm::PTTY_ERROR, "The saved view state of room %i has a length of %i bytes\n",
                         m_roomIndex, length);
        in.Fail();
        return false;
    }
    m_persistent = flags[0] != 0 ? 1 : 0;
    m_fresh = flags[1] != 0 ? 1 : 0;
    m_viewState.Rewind(length);
    in.Read(m_viewState.GetData(), size_t(length));
    return ReadInstances(in) && SaveInstances();
}
