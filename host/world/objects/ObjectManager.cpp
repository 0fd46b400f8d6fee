#include "host/world/objects/ObjectManager.h"

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <new>
#include <utility>

#include "engine/core/base/PNumbers.h"
#include "engine/core/base/PTTYCallback.h"
#include "gml/builtins/drawing/GMLDrawRoutineHooks.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/objects/GMLAlarm.h"
#include "gml/runtime/objects/GMLObject.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/values/GMLPool.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLSpriteRef.h"
#include "host/shell/data/RoomInstance.h"
#include "host/world/objects/WorldHooks.h"

using gml::InstanceRecord;

namespace {

ObjectManager* s_manager = nullptr;

int32_t currentRoomIndex()
{
    auto hook = GetWorldHooks().currentRoomIndex;
    return hook ? hook() : -1;
}

void releaseBody(InstanceRecord* record)
{
    if (auto hook = GetWorldHooks().releaseBody)
        hook(record);
    record->collisionBody = nullptr;
}

// The order a stable sort gives. The list was in order last frame and new instances are appended, so mostly only
// a short tail is out of order: it is sorted alone and merged in (both steps are stable).
template <class Order>
void restoreOrder(std::vector<InstanceRecord*>& list, Order order)
{
    const auto sortedEnd = std::is_sorted_until(list.begin(), list.end(), order);
    if (sortedEnd == list.end())
        return;
    std::stable_sort(sortedEnd, list.end(), order);
    std::inplace_merge(list.begin(), sortedEnd, list.end(), order);
}

// A pass brings in the record some places ahead of the one it runs, and that record's instance (its own fields
// and the given slots) half as far ahead, when the record has come in: the instances lie 23 KB apart, and each
// first read of one would otherwise wait on memory. The passes that bring in a few lines of each and run few
// handlers look twice as far ahead: their work per instance is short.
constexpr size_t kPrefetchAhead = 4;

// How much of each record and instance a pass brings in: the whole record, and the instance's fields and built-ins
// with the slots (a pass that runs a handler of nearly every instance); the record's first fields, and the
// instance's first fields with the slots (the begin step, which reads the alarms and runs few handlers); or the
// record's first fields alone (the end step, which runs fewer still).
enum class InstanceLines { Whole, First, None };

// With `alarms`, the alarm array of a record half as far ahead as its instance, and the next record's list of
// alarms (each has come in by then): the begin step reads every instance's array and list, which lie apart from
// the body and from each other.
void prefetchAhead(const std::vector<InstanceRecord*>& list, size_t i, std::initializer_list<int32_t> slots,
                   InstanceLines lines, bool alarms = false)
{
    const size_t ahead = lines == InstanceLines::Whole ? kPrefetchAhead : 2 * kPrefetchAhead;
    if (i + ahead < list.size()) {
        const InstanceRecord* next = list[i + ahead];
        const char* record = reinterpret_cast<const char*>(next);
        if (lines == InstanceLines::Whole) {
            // A record need not start on a line: its last byte may lie in one line more.
            for (size_t offset = 0; offset < sizeof(InstanceRecord); offset += 64)
                __builtin_prefetch(record + offset);
            __builtin_prefetch(record + sizeof(InstanceRecord) - 1);
        } else {
            __builtin_prefetch(record);
            __builtin_prefetch(&next->destroyed);
        }
    }
    if (lines != InstanceLines::None && i + ahead / 2 < list.size()) {
        if (const gml::GMLObjectInstance* instance = list[i + ahead / 2]->instance)
            instance->Prefetch(slots, lines == InstanceLines::Whole);
    }
    if (alarms && i + ahead / 4 < list.size()) {
        if (const gml::GMLObjectInstance* instance = list[i + ahead / 4]->instance)
            __builtin_prefetch(instance->GetAlarms());
    }
    if (alarms && i + 1 < list.size()) {
        if (const gml::GMLObjectInstance* instance = list[i + 1]->instance)
            if (const gml::GMLAlarmArray* array = instance->GetAlarms())
                array->PrefetchAlarms();
    }
}

void attachBody(InstanceRecord* record)
{
    if (auto hook = GetWorldHooks().attachBody)
        hook(record);
}

// An instance destroyed but not yet flushed is freed here instead: the flush must not meet it again.
void forgetPendingDestroy(gml::GMLObjectInstance* instance)
{
    gml::ForgetPendingDestroy(instance);
}

// Gives the instance's body back; a destroyed one is already out of the object lists.
void destroyInstance(InstanceRecord* record)
{
    gml::GMLObjectInstance* instance = record->instance;
    if (!instance)
        return;
    forgetPendingDestroy(instance);
    if (gml::GMLObject* object = instance->GetObject())
        object->DestroyInstance(instance);
    else
        gml::GMLObjectInstance::Dispose(instance);
}

template <class Keep>
void removeRecords(std::vector<InstanceRecord*>& list, Keep keep)
{
    list.erase(std::remove_if(list.begin(), list.end(), [&](InstanceRecord* r) { return !keep(r); }), list.end());
}

} // namespace

ObjectManager::~ObjectManager()
{
    for (InstanceRecord* record : m_stepList) {
        // The collision body must not stay bound to a record that goes back to its pool.
        releaseBody(record);
        destroyInstance(record);
        record->ReleaseReferences();
        FreeRecord(record);
    }
    m_stepList.clear();
    m_byId.clear();
    m_drawList.clear();
    m_deferred.clear();
    if (s_manager == this)
        s_manager = nullptr;
}

void ObjectManager::FreeRecord(InstanceRecord* record)
{
    record->~InstanceRecord();
    gml::g_instanceRecordPool->Free(record);
}

InstanceRecord* ObjectManager::AddInstance(gml::GMLObjectInstance* instance, int32_t room)
{
    if (!instance)
        return nullptr;
    const int32_t objectIndex = instance->GetObjectIndex();
    void* cell = gml::TryNewInstanceRecordCell();
    if (!cell) {
        Quelm::ttyPrintf(Quelm::PTTY_ERROR,
                         "GML pool \"%s\" exhausted: the instance of object %i is not created\n",
                         gml::g_instanceRecordPool->GetName(), objectIndex);
        return nullptr;
    }
    InstanceRecord* record = new (cell) InstanceRecord();
    record->Reset();
    instance->AttachRecord(record);
    if (room == -1)
        room = currentRoomIndex();
    // Run-time ids start at 120001, above every id of the room data.
    if (instance->GetId() < 0) {
        m_lastId = Quelm::wrapAdd32(m_lastId, 1);
        instance->SetId(m_lastId);
    }
    const gml::ObjectRecord* object = gml::HostGetObjectRecord(objectIndex);
    record->Bind(object, objectIndex, room, instance);
    m_stepList.push_back(record);
    IndexRecord(record);
    m_drawList.push_back(record);
    if (object && object->collides && (object->spriteIndex >= 0 || object->maskIndex >= 0))
        attachBody(record);
    return record;
}

InstanceRecord* ObjectManager::CreateRoomInstance(int32_t objectIndex, const RoomInstance* placement)
{
    if (!placement)
        return nullptr;
    gml::GMLObject* object = gml::GetGMLObject(objectIndex);
    gml::GMLObjectInstance* instance = object ? object->CreateInstance(placement->id) : nullptr;
    InstanceRecord* record = instance ? instance->GetRecord() : nullptr;
    if (!record)
        return nullptr;
    record->SetPosition(double(placement->x), double(placement->y));
    const gml::ObjectRecord* data = gml::HostGetObjectRecord(objectIndex);
    record->SetDepth(data ? data->depth : 0);
    return record;
}

InstanceRecord* ObjectManager::FindInstance(int32_t id) const
{
    const auto found = m_byId.find(id);
    if (found == m_byId.end())
        return nullptr;
    const IdEntry& entry = found->second;
    if (entry.count == 1 && entry.record && entry.record->id == id)
        return entry.record;
    InstanceRecord* record = ScanForId(id);
    if (entry.count == 1)
        entry.record = record;
    return record;
}

InstanceRecord* ObjectManager::ScanForId(int32_t id) const
{
    // Kept as the game has it: a destroyed record is found until the flush, so its values still resolve.
    for (auto it = m_stepList.rbegin(); it != m_stepList.rend(); ++it) {
        if ((*it)->id == id)
            return *it;
    }
    return nullptr;
}

void ObjectManager::IndexRecord(InstanceRecord* record)
{
    IdEntry& entry = m_byId[record->id];
    entry.record = ++entry.count == 1 ? record : nullptr;
}

void ObjectManager::UnindexRecord(const InstanceRecord* record)
{
    const auto found = m_byId.find(record->id);
    if (found == m_byId.end())
        return;
    // The one left of several is not known here; the next lookup finds it.
    found->second.record = nullptr;
    if (--found->second.count <= 0)
        m_byId.erase(found);
}

void ObjectManager::RemoveInstance(InstanceRecord* record)
{
    if (!record)
        return;
    if (!record->unlisted) {
        std::erase(m_drawList, record);
        for (size_t listed = std::erase(m_stepList, record); listed > 0; --listed)
            UnindexRecord(record);
    }
    // The collision body must not stay bound to a record that goes back to its pool.
    releaseBody(record);
    record->ReleaseReferences();
    FreeRecord(record);
}

void ObjectManager::UnlistInstances(InstanceRecord* const* records, size_t count)
{
    size_t marked = 0;
    for (size_t i = 0; i < count; ++i) {
        if (records[i] && !records[i]->unlisted) {
            records[i]->unlisted = true;
            ++marked;
        }
    }
    if (marked == 0)
        return;
    removeRecords(m_drawList, [](const InstanceRecord* record) { return !record->unlisted; });
    removeRecords(m_stepList, [this](const InstanceRecord* record) {
        if (!record->unlisted)
            return true;
        UnindexRecord(record);
        return false;
    });
}

// --- rooms ------------------------------------------------------------------------------------------------------

void ObjectManager::StoreRoomInstances(int32_t roomIndex, std::vector<InstanceRecord*>& stored)
{
    removeRecords(m_stepList, [&](InstanceRecord* record) {
        if (record->roomIndex != roomIndex || record->persistent != 0)
            return true;
        UnindexRecord(record);
        releaseBody(record);
        if (record->instance && record->instance->GetObject())
            record->instance->GetObject()->UnlinkInstance(record->instance);
        stored.push_back(record);
        return false;
    });
    RebuildDrawList();
}

void ObjectManager::AdoptRoomInstances(std::vector<InstanceRecord*>& stored)
{
    for (InstanceRecord* record : stored) {
        if (record->spriteIndex >= 0 && record->spriteIndex < gml::kSharedSpriteCount)
            attachBody(record);
        if (gml::GMLObject* object = gml::GetGMLObject(record->objectIndex); object && record->instance)
            object->LinkInstance(record->instance);
        m_stepList.push_back(record);
        IndexRecord(record);
        m_drawList.push_back(record);
    }
    stored.clear();
}

void ObjectManager::DestroyRoomInstances(int32_t roomIndex)
{
    DestroyInstancesOf(roomIndex, false);
}

void ObjectManager::DestroyAllInstances()
{
    DestroyInstancesOf(-1, true);
}

void ObjectManager::DestroyInstancesOf(int32_t roomIndex, bool everyRoom)
{
    removeRecords(m_stepList, [&](InstanceRecord* record) {
        if (!everyRoom && record->roomIndex != roomIndex)
            return true;
        UnindexRecord(record);
        releaseBody(record);
        destroyInstance(record);
        record->ReleaseReferences();
        FreeRecord(record);
        return false;
    });
    RebuildDrawList();
}

void ObjectManager::ClearPooledObjects()
{
    for (int32_t objectIndex = 0; objectIndex < gml::kObjectTypeCount; ++objectIndex) {
        const gml::ObjectRecord* record = gml::HostGetObjectRecord(objectIndex);
        if (!record || !record->pooledInstances)
            continue;
        auto* pooled = dynamic_cast<gml::GMLObjectPooled*>(gml::GetGMLObject(objectIndex));
        if (!pooled || pooled->GetRecycledCount() == 0)
            continue;
        Quelm::ttyPrintf(Quelm::PTTY_INFO, "Clearing Pooled Object %i\n", objectIndex);
        pooled->PurgeRecycled();
    }
}

// --- deferred draws ---------------------------------------------------------------------------------------------

void ObjectManager::QueueDeferredSprite(gml::GMLVarHandle sprite, gml::GMLVarHandle subimage, gml::GMLVarHandle x,
                                        gml::GMLVarHandle y, gml::GMLVarHandle xscale, gml::GMLVarHandle yscale,
                                        gml::GMLVarHandle rotation, gml::GMLVarHandle colour,
                                        gml::GMLVarHandle alpha)
{
    m_deferred.push_back({std::move(sprite), std::move(subimage), std::move(x), std::move(y), std::move(xscale),
                          std::move(yscale), std::move(rotation), std::move(colour), std::move(alpha)});
}

void ObjectManager::DrawDeferredSprites()
{
    std::vector<DeferredSpriteDraw> queued;
    queued.swap(m_deferred);
    for (DeferredSpriteDraw& draw : queued) {
        gml::draw_sprite_ext(draw.sprite.ToSprite(), draw.subimage.ToInt(), draw.x.ToReal(), draw.y.ToReal(),
                             draw.xscale.ToReal(), draw.yscale.ToReal(), draw.rotation.ToReal(),
                             draw.colour.ToColour(), draw.alpha.ToReal());
    }
}

// --- passes -----------------------------------------------------------------------------------------------------

bool ObjectManager::MustStopPass() const
{
    if (gml::restart_requested.ToInt() != 0)
        return true;
    auto pending = GetWorldHooks().isRoomChangePending;
    return pending && pending();
}

void ObjectManager::Step()
{
    if (MustStopPass())
        return;
    auto stepOrder = [](const InstanceRecord* a, const InstanceRecord* b) {
        if (a->objectIndex != b->objectIndex)
            return a->objectIndex < b->objectIndex;
        if (a->depth != b->depth)
            return a->depth > b->depth;
        return a->id < b->id;
    };
    restoreOrder(m_stepList, stepOrder);
    // The size is read before every record: an instance made during a loop gets that loop's call too.
    auto run = [this](void (InstanceRecord::*work)(), std::initializer_list<int32_t> slots, InstanceLines lines,
                      bool alarms) {
        for (size_t i = 0; i < m_stepList.size(); ++i) {
            prefetchAhead(m_stepList, i, slots, lines, alarms);
            InstanceRecord* record = m_stepList[i];
            if (record->destroyed)
                continue;
            (record->*work)();
            if (MustStopPass())
                return false;
        }
        return true;
    };
    if (!run(&InstanceRecord::BeginStep, {gml::kSlot_alarm}, InstanceLines::First, true))
        return;
    gml::instance_destroy_flush();
    if (!run(&InstanceRecord::Step, {gml::kSlot_path_index, gml::kSlot_image_speed}, InstanceLines::Whole, false))
        return;
    gml::instance_destroy_flush();
    run(&InstanceRecord::EndStep, {}, InstanceLines::None, false);
}

void ObjectManager::Draw()
{
    if (MustStopPass())
        return;
    auto drawOrder = [](const InstanceRecord* a, const InstanceRecord* b) {
        if (a->depth != b->depth)
            return a->depth > b->depth;
        return a->id < b->id;
    };
    restoreOrder(m_drawList, drawOrder);
    auto drawTiles = GetWorldHooks().drawTileLayersInRange;
    int32_t previous = INT32_MAX;
    for (size_t i = 0; i < m_drawList.size(); ++i) {
        // The slots a sprite draw of the instance reads (its sprite, frame, place, scale, angle, blend and
        // alpha lie in seven lines of the body).
        prefetchAhead(m_drawList, i,
                      {gml::kSlot_sprite_index, gml::kSlot_image_blend, gml::kSlot_image_angle,
                       gml::kSlot_image_yscale, gml::kSlot_image_index, gml::kSlot_x, gml::kSlot_y},
                      InstanceLines::Whole);
        InstanceRecord* record = m_drawList[i];
        if (record->destroyed)
            continue;
        const int32_t depth = record->depth;
        // Kept as the game has it: a layer is drawn only up to the next instance's depth, so layers above the
        // last instance (and all of them in a room without instances) are never drawn.
        if (drawTiles)
            drawTiles(previous, depth);
        // Only a crossing from above -99 draws the held-back sprites: an instance at exactly -99 suppresses it.
        if (depth < kDeferredDepth && previous > kDeferredDepth)
            DrawDeferredSprites();
        previous = depth;
        if (record->visible != 0) {
            record->DrawInstance();
            if (MustStopPass())
                return;
        }
    }
}

// --- hooks ------------------------------------------------------------------------------------------------------

void MarkInstanceMoved(InstanceRecord* record)
{
    if (!record || !record->collisionBody || record->bodyQueued)
        return;
    if (auto queue = GetWorldHooks().queueBodyUpdate)
        queue(record);
    record->bodyQueued = true;
}

ObjectManager* GetObjectManager() { return s_manager; }

void InstallObjectManagerHooks(ObjectManager* manager)
{
    if (!manager)
        return;
    s_manager = manager;
    gml::GMLHostHooks& hooks = gml::HostHooks();
    hooks.findInstance = [](int32_t id) -> gml::GMLObjectInstance* {
        InstanceRecord* record = s_manager ? s_manager->FindInstance(id) : nullptr;
        return record ? record->instance : nullptr;
    };
    hooks.addInstance = [](gml::GMLObjectInstance* instance, int32_t room) {
        return s_manager ? s_manager->AddInstance(instance, room) : nullptr;
    };
    hooks.removeInstance = [](InstanceRecord* record) {
        if (s_manager)
            s_manager->RemoveInstance(record);
    };
    hooks.unlistInstances = [](InstanceRecord* const* records, size_t count) {
        if (s_manager)
            s_manager->UnlistInstances(records, count);
    };
    hooks.markInstanceMoved = &MarkInstanceMoved;
    hooks.runDestroyEvent = [](InstanceRecord* record) { record->RunDestroyEvent(); };
    gml::DrawRoutineHooks().queueDeferredSprite =
        [](gml::GMLVarHandle sprite, gml::GMLVarHandle subimage, gml::GMLVarHandle x, gml::GMLVarHandle y,
           gml::GMLVarHandle xscale, gml::GMLVarHandle yscale, gml::GMLVarHandle rotation, gml::GMLVarHandle colour,
           gml::GMLVarHandle alpha) {
            if (s_manager)
                s_manager->QueueDeferredSprite(std::move(sprite), std::move(subimage), std::move(x), std::move(y),
                                               std::move(xscale), std::move(yscale), std::move(rotation),
                                               std::move(colour), std::move(alpha));
        };
    // Until the sprite manager fills its own hook, the setters' sprite touch goes through the world's seam.
    if (!hooks.touchSprite) {
        hooks.touchSprite = [](int32_t spriteIndex) {
            if (auto get = GetWorldHooks().getSprite)
                get(spriteIndex, false);
        };
    }
}
