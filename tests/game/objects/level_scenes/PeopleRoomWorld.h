#pragma once

#include <cstdint>
#include <vector>

#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLEvents.h"
#include "tests/support/HeadlessWorld.h"

namespace peopleroomtest {

// What the worlds of the people who talk in a plain room share: the records of what they meet kept without
// events, and the handles their tests read through.
class PeopleRoomWorld : public kit::HeadlessWorld {
protected:
    // Each object a plain record: no create, step, draw, room start, room end, animation end or alarm 0 to 2.
    void WithoutEvents(const std::vector<int32_t>& plain)
    {
        for (int32_t object : plain) {
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                Without(object, kind);
            for (int32_t other : {4, 5, 7})
                Without(object, gml::eGMLEvent_Other, other);
            for (int32_t alarm : {0, 1, 2})
                Without(object, gml::eGMLEvent_Alarm, alarm);
        }
    }

    gml::GMLObjectInstance* Make(int32_t object, double x, double y)
    {
        gml::InstanceRecord* record = Create(object, x, y);
        EXPECT_NE(record, nullptr) << "object " << object;
        return record ? record->instance : nullptr;
    }
    static gml::GMLVarHandle& Slot(gml::GMLObjectInstance* instance, int32_t slot)
    {
        return *instance->GetVariable(slot);
    }
    static double Real(gml::GMLObjectInstance* instance, int32_t slot) { return Slot(instance, slot).ToReal(); }
    size_t Count(int32_t object) const { return InstancesOf(object).size(); }
    // Every dialogue box is closed.
    void CloseBox()
    {
        for (gml::InstanceRecord* box : InstancesOf(gml::res::obj_dialogue_box))
            gml::instance_destroy(gml::GMLVarHandle(box->instance));
        gml::instance_destroy_flush();
    }
};

} // namespace peopleroomtest
