/*
 * Puts a test's handlers in front of the program's event tables by holding the global event lookup
 * hook while a table exists. Set, SetNone and SetInherited fill its lists, and LookUp consults
 * them and the program's tables while walking from an object up its parents. The hook hands back
 * plain function pointers, so a test's entry is reached through a slot function whose number is
 * the entry's index; RunSlot then records the call and runs the handler. The static functions find
 * the table through one file-wide pointer.
 */
#include "tests/support/HandlerTable.h"
#include "tests/support/KitUnbuiltEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <utility>

#include "game/tables/EventTables.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "host/shell/data/GMKDataManager.h"

namespace kit {

namespace {

HandlerTable* s_table = nullptr;
// The events SetUnbuilt hid, of s_table's life.
std::vector<std::array<int32_t, 3>> s_unbuilt;

bool Unbuilt(int32_t object, int32_t kind, int32_t subevent)
{
    // The subevent is not compared for create and draw, as in FindEntry: hiding (5, create, 0)
    // also covers a query for (5, create, 3).
    const bool anySubevent = kind == gml::eGMLEvent_Create || kind == gml::eGMLEvent_Draw;
    return std::any_of(s_unbuilt.begin(), s_unbuilt.end(), [&](const std::array<int32_t, 3>& event) {
        return event[0] == object && event[1] == kind && (anySubevent || event[2] == subevent);
    });
}

// Deeper chains than this are a cycle in a broken fixture.
constexpr int32_t kMaxParentSteps = 16;

} // namespace

std::ostream& operator<<(std::ostream& out, const HandlerCall& call)
{
    return out << "object " << call.object << " event (" << call.kind << ", " << call.subevent << ") self "
               << call.self << " other " << call.other;
}

// The lookup hands out plain function pointers: one per slot, each running its entry.
struct HandlerSlots {
    template <size_t... Slots>
    static constexpr std::array<gml::GMLEventHandler, sizeof...(Slots)> Make(std::index_sequence<Slots...>)
    {
        return {&HandlerTable::Run<int(Slots)>...};
    }
};

template <int Slot> void HandlerTable::Run(gml::GMLObjectInstance* self, gml::GMLObjectInstance* other)
{
    s_table->RunSlot(Slot, self, other);
}

HandlerTable::HandlerTable(const GMKDataManager& data, const gml::EventTables* program)
    : m_data(data), m_program(program ? *program : gml::g_eventTables)
{
    m_previous = gml::HostHooks().getEventHandler;
    gml::HostHooks().getEventHandler = &LookUp;
    s_table = this;
    s_unbuilt.clear();
}

HandlerTable::~HandlerTable()
{
    gml::HostHooks().getEventHandler = m_previous;
    s_table = nullptr;
    s_unbuilt.clear();
}

void HandlerTable::Set(int32_t object, int32_t kind, int32_t subevent, Handler handler)
{
    // Entries are overwritten in place or appended, not erased or reordered, so an index, and with
    // it a slot function already handed out, keeps naming the same event.
    for (Entry& entry : m_entries) {
        if (entry.object == object && entry.kind == kind && entry.subevent == subevent) {
            entry.handler = std::move(handler);
            entry.none = false;
            return;
        }
    }
    ASSERT_LT(m_entries.size(), size_t(kSlotCount)) << "more handlers than the table has slots";
    m_entries.push_back({object, kind, subevent, std::move(handler)});
}

void HandlerTable::SetNone(int32_t object, int32_t kind, int32_t subevent)
{
    Set(object, kind, subevent);
    const int32_t entry = FindEntry(object, kind, subevent);
    // Set adds nothing when the table is full, so there may be no entry to mark.
    if (entry >= 0)
        m_entries[size_t(entry)].none = true;
}

void HandlerTable::SetInherited(int32_t object, int32_t kind, int32_t subevent)
{
    m_inherited.push_back({object, kind, subevent});
}

std::vector<HandlerCall> HandlerTable::CallsOf(int32_t kind) const
{
    std::vector<HandlerCall> calls;
    for (const HandlerCall& call : m_calls) {
        if (kind < 0 || call.kind == kind)
            calls.push_back(call);
    }
    return calls;
}

void HandlerTable::RunSlot(int32_t slot, gml::GMLObjectInstance* self, gml::GMLObjectInstance* other)
{
    // Copied: the handler may install others, which can move the entries.
    const Entry entry = m_entries[size_t(slot)];
    // Recorded before the handler runs, so that calls it sets off are listed after it.
    m_calls.push_back({entry.object, entry.kind, entry.subevent, gml::InstanceIdOf(self), gml::InstanceIdOf(other)});
    if (entry.handler)
        entry.handler(self, other);
}

int32_t HandlerTable::FindEntry(int32_t object, int32_t kind, int32_t subevent) const
{
    const bool anySubevent = kind == gml::eGMLEvent_Create || kind == gml::eGMLEvent_Draw;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& entry = m_entries[i];
        if (entry.object == object && entry.kind == kind && (anySubevent || entry.subevent == subevent))
            return int32_t(i);
    }
    return -1;
}

gml::GMLEventHandler HandlerTable::LookUpProgram(int32_t object, int32_t kind, int32_t subevent) const
{
    return Unbuilt(object, kind, subevent) ? nullptr : gml::LookUpEvent(m_program, object, kind, subevent);
}

void SetUnbuilt(HandlerTable& table, int32_t object, int32_t kind, int32_t subevent)
{
    // SetNone hides the event from LookUp; the list entry below also makes LookUpProgram answer
    // null, which SetNone alone does not.
    table.SetNone(object, kind, subevent);
    s_unbuilt.push_back({object, kind, subevent});
}

gml::GMLEventHandler HandlerTable::LookUp(int32_t object, int32_t kind, int32_t subevent)
{
    static constexpr auto kSlots = HandlerSlots::Make(std::make_index_sequence<kSlotCount>());
    if (!s_table)
        return nullptr;
    const HandlerTable& table = *s_table;
    // The walk ends at an object without a parent or without a record (both give -1), or after
    // kMaxParentSteps objects.
    for (int32_t o = object, steps = 0; o >= 0 && steps < kMaxParentSteps; ++steps) {
        const int32_t entry = table.FindEntry(o, kind, subevent);
        if (entry >= 0)
            return table.m_entries[size_t(entry)].none ? nullptr : kSlots[size_t(entry)];
        const ObjectRecord* record = table.m_data.GetObject(o);
        const int32_t parent = record ? record->parentIndex : -1;
        const bool inherited = std::find(table.m_inherited.begin(), table.m_inherited.end(),
                                         std::array<int32_t, 3>{o, kind, subevent}) != table.m_inherited.end();
        // The program's tables settle inheritance: an answer the parent gives too is the parent's, and a test's
        // override of the parent's entry must reach it.
        // (The tables themselves: an unbuilt parent's entry is a none entry, which the walk meets there.)
        const gml::GMLEventHandler own = inherited ? nullptr : gml::LookUpEvent(table.m_program, o, kind, subevent);
        if (own) {
            // If object 10 and its parent 5 both answer f, the walk goes on to 5, where a test's
            // entry would win. Without one, 5 returns f itself when it has no parent or its parent
            // answers differently.
            if (parent < 0 || gml::LookUpEvent(table.m_program, parent, kind, subevent) != own)
                return own;
        }
        o = parent;
    }
    return nullptr;
}

} // namespace kit
