/*
 * Makes a fixed list of events on the set-piece objects count as unbuilt in one handler table, for
 * worlds that hold these objects only as plain records. A static flag, reached by reference
 * through the Live function and set by the Use function, says that a test wants the real handlers.
 * The placeholder function does not read the flag, so the choice is its caller's.
 */
#include "tests/support/KitSetPieces481And530.h"

#include <cstdint>

#include "game/tables/EventTables.h"
#include "tests/support/KitUnbuiltEvents.h"

namespace kit {

bool& SetPieces481And530Live()
{
    static bool live = false;
    return live;
}

void UseSetPieces481And530() { SetPieces481And530Live() = true; }

void SetPieces481And530AsPlaceholders(HandlerTable& handlers, const GMKDataManager& data)
{
    struct SetPieceEvent {
        int32_t object, kind, subevent;
    };
    constexpr SetPieceEvent kEvents[] = {
        {481, gml::eGMLEvent_Create, 0},     {481, gml::eGMLEvent_Step, 0},      {481, gml::eGMLEvent_Draw, 0},
        {481, gml::eGMLEvent_KeyPress, 82},  {495, gml::eGMLEvent_Step, 0},      {491, gml::eGMLEvent_Create, 0},
        {491, gml::eGMLEvent_Draw, 0},       {491, gml::eGMLEvent_Alarm, 0},     {492, gml::eGMLEvent_Create, 0},
        {492, gml::eGMLEvent_Draw, 0},       {492, gml::eGMLEvent_Collision, 67}, {493, gml::eGMLEvent_Create, 0},
        {493, gml::eGMLEvent_Step, 0},       {493, gml::eGMLEvent_Draw, 0},      {493, gml::eGMLEvent_Other, 7},
        {530, gml::eGMLEvent_Create, 0},     {530, gml::eGMLEvent_Step, 0},      {530, gml::eGMLEvent_Alarm, 0},
        {530, gml::eGMLEvent_Collision, 63}, {530, gml::eGMLEvent_Other, 7},     {530, gml::eGMLEvent_KeyPress, 82},
        {531, gml::eGMLEvent_Create, 0},     {532, gml::eGMLEvent_Create, 0}};
    for (const SetPieceEvent& event : kEvents) {
        if (!data.GetObject(event.object))
            continue;
        const gml::GMLEventHandler built =
            gml::LookUpEvent(gml::g_eventTables, event.object, event.kind, event.subevent);
        // An event is cleared only while its program lookup still answers the handler in the event
        // tables. A missing handler or an event already cleared is left alone, so a second call
        // changes nothing.
        if (built && handlers.LookUpProgram(event.object, event.kind, event.subevent) == built)
            SetUnbuilt(handlers, event.object, event.kind, event.subevent);
    }
}

} // namespace kit
