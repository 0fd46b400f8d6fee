/*
 * Takes chosen events of a fixed list of objects out of a handler table, so that those objects
 * stand in a world as plain records. Each listed object that the loaded data has is tried against
 * the same list of events, and the matches go to SetUnbuilt. The flag that UseBosses sets is only
 * kept here: BossesAsPlaceholders does not read it, so its caller decides by it.
 */
#include "tests/support/KitBosses.h"

#include <cstdint>

#include "game/tables/EventTables.h"
#include "tests/support/KitUnbuiltEvents.h"

namespace kit {

bool& BossesLive()
{
    static bool live = false;
    return live;
}

void UseBosses() { BossesLive() = true; }

void BossesAsPlaceholders(HandlerTable& handlers, const GMKDataManager& data)
{
    // One object a line; other boss issues add their objects here (and event kinds they need at the end below).
    constexpr int32_t kBosses[] = {
        298,
        299,
        92,
        93,
        592,
        593,
        595,
        835,
        183,
        184,
        185,
        186,
        187,
        188,
        232,
        193,
        655,
    };
    struct BossEvent {
        int32_t kind, subevent;
    };
    constexpr BossEvent kEvents[] = {
        {gml::eGMLEvent_Create, 0},     {gml::eGMLEvent_Step, 0},       {gml::eGMLEvent_Draw, 0},
        {gml::eGMLEvent_Alarm, 0},      {gml::eGMLEvent_Alarm, 1},      {gml::eGMLEvent_Alarm, 2},
        {gml::eGMLEvent_KeyPress, 82},  {gml::eGMLEvent_Other, 4},      {gml::eGMLEvent_Other, 5},
        {gml::eGMLEvent_Other, 7},      {gml::eGMLEvent_Collision, 8},  {gml::eGMLEvent_Collision, 29},
        {gml::eGMLEvent_Destroy, 0},    {gml::eGMLEvent_Collision, 63}, {gml::eGMLEvent_Collision, 594},
        {gml::eGMLEvent_Collision, 9},  {gml::eGMLEvent_Collision, 31}, {gml::eGMLEvent_Collision, 173},
        {gml::eGMLEvent_Mouse, 53}};
    for (int32_t object : kBosses) {
        if (!data.GetObject(object))
            continue;
        for (const BossEvent& event : kEvents) {
            const gml::GMLEventHandler built = gml::LookUpEvent(gml::g_eventTables, object, event.kind, event.subevent);
            // Only an entry that is still the event table's own handler is replaced. An event the
            // object does not have gives a null handler and is passed over, and a different
            // program already in the table stays.
            if (built && handlers.LookUpProgram(object, event.kind, event.subevent) == built)
                SetUnbuilt(handlers, object, event.kind, event.subevent);
        }
    }
}

} // namespace kit
