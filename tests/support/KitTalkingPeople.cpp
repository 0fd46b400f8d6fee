/*
 * Marks the events of a group of objects as unbuilt in a handler table, trying one event list on
 * each object the world's data has. The flag beside it is a function-local static, shared by all
 * callers and kept until someone writes it back; the clearing function does not read it.
 */
#include "tests/support/KitTalkingPeople.h"

#include <cstdint>

#include "game/tables/EventTables.h"
#include "tests/support/KitUnbuiltEvents.h"

namespace kit {

bool& TalkingPeopleLive()
{
    static bool live = false;
    return live;
}

void UseTalkingPeople() { TalkingPeopleLive() = true; }

void TalkingPeopleAsPlaceholders(HandlerTable& handlers, const GMKDataManager& data)
{
    constexpr int32_t kTalkingPeople[] = {389, 391, 390, 758, 759, 823, 413, 225, 746, 747, 748};
    struct TalkingPeopleEvent {
        int32_t kind, subevent;
    };
    constexpr TalkingPeopleEvent kEvents[] = {{gml::eGMLEvent_Create, 0},    {gml::eGMLEvent_Step, 0},
                                              {gml::eGMLEvent_Draw, 0},      {gml::eGMLEvent_Alarm, 0},
                                              {gml::eGMLEvent_KeyPress, 82}, {gml::eGMLEvent_Other, 4}};
    for (int32_t object : kTalkingPeople) {
        if (!data.GetObject(object))
            continue;
        for (const TalkingPeopleEvent& event : kEvents) {
            const gml::GMLEventHandler built = gml::LookUpEvent(gml::g_eventTables, object, event.kind, event.subevent);
            // Both lookups must agree: one asks the global event tables, the other this handler
            // table. An event this table no longer answers with that handler is not touched.
            if (built && handlers.LookUpProgram(object, event.kind, event.subevent) == built)
                SetUnbuilt(handlers, object, event.kind, event.subevent);
        }
    }
}

} // namespace kit
