/*
 * Extends the value fixture with fake records, instance registration and counted alarm arrays, so
 * that object types and instances can live and die inside one test. The hooks write to static
 * tables that a test can read back, and an instance registered through addInstance is also found
 * by the base fixture's findInstance. SetUp runs the base first and then adds its hooks; TearDown
 * goes the other way, destroying instances, then object types, then checking the pools, and only
 * then letting the base reset the hooks.
 */
#pragma once

#include <deque>
#include <map>
#include <vector>

#include "GMLTestSupport.h"
#include "gml/runtime/objects/GMLAlarm.h"
#include "gml/runtime/objects/GMLObject.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLObjectRecord.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "gml/runtime/values/GMLSaveStream.h"

namespace gmltest {

// A small world for object types and instances: fake object records (any index not set has the default
// record), a fake object manager that hands out records and ids, and a count of live alarm arrays. Every object type and
// instance made in a test is destroyed afterwards, so the pools come back to where they were.
class GMLWorldTest : public GMLValueTest {
public:
    static inline std::map<int32_t, gml::ObjectRecord> s_records;
    // A deque because emplace_back leaves existing elements where they are: instances and
    // s_movedMarks keep pointers to these records.
    static inline std::deque<gml::InstanceRecord> s_instanceRecords;
    static inline std::map<const gml::InstanceRecord*, int32_t> s_movedMarks;
    static inline std::vector<int32_t> s_touchedSprites;
    static inline int32_t s_nextId = 100000;
    static inline int32_t s_liveAlarmArrays = 0;

    // Creates the record on first use, after which getObjectRecord returns it in place of the
    // shared default.
    static gml::ObjectRecord& Record(int32_t objectIndex) { return s_records[objectIndex]; }
    static int32_t MovedMarks(const gml::InstanceRecord* record)
    {
        auto it = s_movedMarks.find(record);
        return it == s_movedMarks.end() ? 0 : it->second;
    }

protected:
    void SetUp() override
    {
        GMLValueTest::SetUp();
        s_records.clear();
        s_instanceRecords.clear();
        s_movedMarks.clear();
        s_touchedSprites.clear();
        s_nextId = 100000;
        s_liveAlarmArrays = 0;
        gml::GMLHostHooks& hooks = gml::HostHooks();
        hooks.getObjectRecord = [](int32_t index) -> const gml::ObjectRecord* {
            static gml::ObjectRecord s_default;
            auto it = s_records.find(index);
            return it == s_records.end() ? &s_default : &it->second;
        };
        hooks.addInstance = [](gml::GMLObjectInstance* instance, int32_t room) {
            gml::InstanceRecord& record = s_instanceRecords.emplace_back();
            record.instance = instance;
            record.objectIndex = instance->GetObjectIndex();
            record.roomIndex = room;
            instance->AttachRecord(&record);
            // An id already set is kept; otherwise the counter is raised first, so the first one
            // handed out is 100001. This must precede the map entry below, which is keyed by id.
            if (instance->GetId() < 0)
                instance->SetId(++s_nextId);
            s_instances[instance->GetId()] = instance;
            return &record;
        };
        hooks.markInstanceMoved = [](gml::InstanceRecord* record) { ++s_movedMarks[record]; };
        hooks.touchSprite = [](int32_t index) { s_touchedSprites.push_back(index); };
        gml::GMLAlarmLinks& alarms = gml::AlarmLinks();
        // Wraps the real create and destroy functions, so the arrays work as usual while the count
        // follows them.
        alarms.create = [](int32_t id) {
            ++s_liveAlarmArrays;
            return gml::CreateAlarmArray(id);
        };
        alarms.destroy = [](gml::GMLAlarmArray* a) {
            --s_liveAlarmArrays;
            gml::DestroyAlarmArray(a);
        };
        m_bodiesBefore = gml::g_instancePool->GetUsedCount();
        m_handlesBefore = gml::g_varHandlePool->GetUsedCount();
    }

    void TearDown() override
    {
        for (gml::GMLObject* object : gml::g_objects) {
            if (!object)
                continue;
            // Loops over a copy, since destroying an instance may change the object's own list.
            for (gml::GMLObjectInstance* instance : gml::GMLInstanceList(object->GetInstances())) {
                // The list can hold instances of another object type; those are left for their own
                // type's turn.
                if (instance->GetObject() == object)
                    object->DestroyInstance(instance);
            }
        }
        for (gml::GMLObjectInstance* instance : m_detached)
            gml::GMLObjectInstance::Dispose(instance);
        m_detached.clear();
        // Taken by reference so that the global slot itself becomes null and the next test finds
        // no stale pointer.
        for (gml::GMLObject*& object : gml::g_objects) {
            delete object;
            object = nullptr;
        }
        EXPECT_TRUE(gml::g_allInstances.empty());
        // Keeps leftovers of a failed test from failing the following ones.
        gml::g_allInstances.clear();
        EXPECT_EQ(gml::g_instancePool->GetUsedCount(), m_bodiesBefore) << "every instance body goes back";
        EXPECT_EQ(gml::g_varHandlePool->GetUsedCount(), m_handlesBefore) << "every variable handle goes back";
        EXPECT_EQ(s_liveAlarmArrays, 0) << "every alarm array is deleted with its instance";
        // Reset only after the instances are gone, because their alarm arrays have to pass through
        // the counting destroy above.
        gml::AlarmLinks() = gml::GMLAlarmLinks();
        GMLValueTest::TearDown();
    }

    // Instances read from streams belong to no object type's list: the test disposes of them.
    gml::GMLObjectInstance* Detached(gml::GMLObjectInstance* instance)
    {
        m_detached.push_back(instance);
        return instance;
    }

    // Each pointer may be added only once, as TearDown disposes of every entry.
    std::vector<gml::GMLObjectInstance*> m_detached;

private:
    // Counts instance bodies; the base has a private member of the same name for value bodies.
    int32_t m_bodiesBefore = 0;
    int32_t m_handlesBefore = 0;
};

} // namespace gmltest
