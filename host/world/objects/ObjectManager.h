#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "gml/runtime/objects/GMLObjectRecord.h"
#include "gml/runtime/values/GMLVarHandle.h"
#include "host/world/objects/DeferredSpriteDraw.h"

struct RoomInstance;

namespace gml {
class GMLObjectInstance;
}

// One InstanceRecord per live GML instance, in two lists of the same records (step order and draw order), the
// ids of instances made at run time, and the sprite draws held back until the draw pass crosses depth -99.
// Main thread only.
class ObjectManager {
public:
    // Instances that arrive without an id count up from here; placed instances keep the room data's ids.
    static constexpr int32_t kLastPlacedId = 120000;
    // The deferred draws wait for the first instance below this depth.
    static constexpr int32_t kDeferredDepth = -99;

    ObjectManager() = default;
    // Destroys every instance of the step list and gives its record back.
    ~ObjectManager();
    ObjectManager(const ObjectManager&) = delete;
    ObjectManager& operator=(const ObjectManager&) = delete;

    // Registers a new instance: a record from the record pool, bound to the instance and its object, at the end
    // of both lists; room -1 is the current room. Null for a null instance, and when every record cell is in use
    // (reported; the instance is refused).
    gml::InstanceRecord* AddInstance(gml::GMLObjectInstance* instance, int32_t room);
    // A placed instance: the object's new instance with the placement's id, at the placement's position and the
    // object's depth. Null for a null placement or when the instance cannot be made.
    gml::InstanceRecord* CreateRoomInstance(int32_t objectIndex, const RoomInstance* placement);
    // The newest record with that id, destroyed ones (until the flush) included; null when none.
    gml::InstanceRecord* FindInstance(int32_t id) const;
    int32_t GetInstanceCount() const { return int32_t(m_stepList.size()); }
    gml::InstanceRecord* GetInstance(int32_t i) const { return m_stepList[size_t(i)]; }
    // Takes the record out of both lists (every occurrence), releases its references and gives the cell back.
    void RemoveInstance(gml::InstanceRecord* record);
    // Takes the records out of both lists (every occurrence) in one pass over each, the others keeping their
    // order, and marks them unlisted: their RemoveInstance then leaves the lists alone. The deferred destroy flush
    // unlists its batch so, before it removes each record.
    void UnlistInstances(gml::InstanceRecord* const* records, size_t count);

    // Leaving a room: every record of that room that is not persistent loses its collision body, its instance
    // leaves the object lists, and the record moves to `stored` (the room's stored list).
    void StoreRoomInstances(int32_t roomIndex, std::vector<gml::InstanceRecord*>& stored);
    // Re-entering a kept room: the stored records come back (body, object lists, both lists); `stored` empties.
    void AdoptRoomInstances(std::vector<gml::InstanceRecord*>& stored);
    // Every record of the room, persistent or not, is destroyed without a destroy event.
    void DestroyRoomInstances(int32_t roomIndex);
    // Every record, whatever room it names, is destroyed the same way.
    void DestroyAllInstances();
    // Frees the recycled bodies of every pooled object type.
    void ClearPooledObjects();

    void QueueDeferredSprite(gml::GMLVarHandle sprite, gml::GMLVarHandle subimage, gml::GMLVarHandle x,
                             gml::GMLVarHandle y, gml::GMLVarHandle xscale, gml::GMLVarHandle yscale,
                             gml::GMLVarHandle rotation, gml::GMLVarHandle colour, gml::GMLVarHandle alpha);
    // Draws the queued sprites in order and empties the queue.
    void DrawDeferredSprites();
    // Drops the queued sprites without drawing them. The frame calls this once its views are drawn: kept, they
    // would pile up every frame in a room without an instance below -99 until the value pools ran out.
    void DropDeferredSprites() { m_deferred.clear(); }
    size_t GetDeferredCount() const { return m_deferred.size(); }

    // A restart is requested, or (with a room manager) a room change is pending.
    bool MustStopPass() const;
    // The step pass (begin step, step, end step, with a flush between them) and the draw pass of one view.
    void Step();
    void Draw();

    int32_t GetLastId() const { return m_lastId; }

private:
    void RebuildDrawList() { m_drawList = m_stepList; }
    void DestroyInstancesOf(int32_t roomIndex, bool everyRoom);
    // Gives a record's cell back to the pool after its references are released.
    static void FreeRecord(gml::InstanceRecord* record);
    // The id index follows every record that enters or leaves the step list (a record's id never changes while
    // it is listed).
    void IndexRecord(gml::InstanceRecord* record);
    void UnindexRecord(const gml::InstanceRecord* record);
    gml::InstanceRecord* ScanForId(int32_t id) const;

    std::vector<gml::InstanceRecord*> m_stepList;
    std::vector<gml::InstanceRecord*> m_drawList;
    std::vector<DeferredSpriteDraw> m_deferred;
    int32_t m_lastId = kLastPlacedId;
    // Listed records by id: ids are looked up many times a frame, and the step list is long. An id listed more
    // than once (or whose record is not known yet) is found by the scan, which keeps the list's order.
    struct IdEntry {
        mutable gml::InstanceRecord* record = nullptr;
        int32_t count = 0;
    };
    std::unordered_map<int32_t, IdEntry> m_byId;
};

// Points the runtime's hooks findInstance, addInstance, removeInstance and markInstanceMoved at the manager
// (null leaves them as they were). The manager must outlive their use.
void InstallObjectManagerHooks(ObjectManager* manager);
// The manager the hooks serve; null before InstallObjectManagerHooks.
ObjectManager* GetObjectManager();

// Queues the record's collision body once for the next collision-grid update.
void MarkInstanceMoved(gml::InstanceRecord* record);
