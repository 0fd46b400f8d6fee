/*
 * Keeps the flag by which a test asks for live set-piece decor, and hides the decor objects' built
 * events in a handler table when the caller wants placeholders. It walks a fixed list of objects
 * against a fixed list of events. The flag is not read here.
 */
#include "tests/support/KitSetPieceDecor.h"

#include <cstdint>

#include "game/tables/EventTables.h"
#include "tests/support/KitUnbuiltEvents.h"

namespace kit {

bool& SetPieceDecorLive()
{
    static bool live = false;
    return live;
}

void UseSetPieceDecor() { SetPieceDecorLive() = true; }

void SetPieceDecorAsPlaceholders(HandlerTable& handlers, const GMKDataManager& data)
{
    constexpr int32_t kSetPieceDecor[] = {223, 268, 287, 288, 289, 634, 635, 636, 637, 663, 664, 667, 670,
                                          355, 535, 536, 537, 369, 370, 371, 372, 376, 538, 760, 583, 584,
                                          829, 862, 843, 844, 845, 463, 468, 498, 499, 500, 501};
    struct SetPieceDecorEvent {
        int32_t kind, subevent;
    };
    constexpr SetPieceDecorEvent kEvents[] = {
        {gml::eGMLEvent_Create, 0}, {gml::eGMLEvent_Step, 0},  {gml::eGMLEvent_Draw, 0},  {gml::eGMLEvent_Alarm, 0},
        {gml::eGMLEvent_Alarm, 1},  {gml::eGMLEvent_Other, 4}, {gml::eGMLEvent_Other, 5}, {gml::eGMLEvent_Other, 7}};
    for (int32_t object : kSetPieceDecor) {
        // Objects the world lacks are passed over, as a hidden event takes up a slot in the
        // handler table.
        if (!data.GetObject(object))
            continue;
        for (const SetPieceDecorEvent& event : kEvents) {
            const gml::GMLEventHandler built = gml::LookUpEvent(gml::g_eventTables, object, event.kind, event.subevent);
            // Hides an event only while the table still answers with the built handler, so a
            // handler that a test put in its place stays.
            if (built && handlers.LookUpProgram(object, event.kind, event.subevent) == built)
                SetUnbuilt(handlers, object, event.kind, event.subevent);
        }
    }
}

} // namespace kit
