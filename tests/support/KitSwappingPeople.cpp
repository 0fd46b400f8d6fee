/*
 * Crosses a list of objects with a list of events and makes the built pairs count as unbuilt in a
 * handler table. A test asks for the real handlers by setting the static flag first; the function
 * that clears them does not read it, so its caller must.
 */
#include "tests/support/KitSwappingPeople.h"

#include <cstdint>

#include "game/tables/EventTables.h"
#include "tests/support/KitUnbuiltEvents.h"

namespace kit {

bool& SwappingPeopleLive()
{
    static bool live = false;
    return live;
}

void UseSwappingPeople() { SwappingPeopleLive() = true; }

void SwappingPeopleAsPlaceholders(HandlerTable& handlers, const GMKDataManager& data)
{
    constexpr int32_t kSwappingPeople[] = {677, 728, 729, 731, 732, 739, 698, 653};
    struct SwappingPeopleEvent {
        int32_t kind, subevent;
    };
    constexpr SwappingPeopleEvent kEvents[] = {{gml::eGMLEvent_Create, 0},
                                               {gml::eGMLEvent_Step, 0},
                                               {gml::eGMLEvent_Draw, 0},
                                               {gml::eGMLEvent_Alarm, 0},
                                               {gml::eGMLEvent_Other, 4}};
    for (int32_t object : kSwappingPeople) {
        if (!data.GetObject(object))
            continue;
        // The same five events are tried on each object, at most 8 x 5 = 40 pairs; a pair with no
        // built handler fails the null check below.
        for (const SwappingPeopleEvent& event : kEvents) {
            const gml::GMLEventHandler built = gml::LookUpEvent(gml::g_eventTables, object, event.kind, event.subevent);
            if (built && handlers.LookUpProgram(object, event.kind, event.subevent) == built)
                SetUnbuilt(handlers, object, event.kind, event.subevent);
        }
    }
}

} // namespace kit
