#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <array>
#include <vector>

#include "gml/runtime/values/GMLEvents.h"

class GMKDataManager;
namespace gml {
struct EventTables;
} // namespace gml

namespace kit {

// One handler call: the event, and the ids of self and other.
struct HandlerCall {
    int32_t object;
    int32_t kind;
    int32_t subevent;
    int32_t self;
    int32_t other;
    bool operator==(const HandlerCall&) const = default;
};

std::ostream& operator<<(std::ostream& out, const HandlerCall& call);

// A test's event handlers over the program's event tables, behind the event lookup hook. The program's tables
// and dispatcher rows answer as in the game, so a built object's handlers run; a test's handler, per (object,
// kind, subevent), overrides that one entry for the test's duration and serves objects that are not built yet.
// The lookup walks the object and its parents (the objects table's parents): at each object the test's entry
// wins, then the program's answer, unless that answer is the parent's too (inherited), in which case the walk
// goes on so that an override further up is found. Create (0) and draw (8) ignore the subevent, as the
// program's lookup does. Every call of a test's handler is recorded, with the object whose handler ran. One
// table at a time.
class HandlerTable {
public:
    using Handler = std::function<void(gml::GMLObjectInstance* self, gml::GMLObjectInstance* other)>;
    static constexpr int32_t kSlotCount = 1024;

    // Over the program's tables, or over others in their form (a test's stand-in for objects not built yet).
    explicit HandlerTable(const GMKDataManager& data, const gml::EventTables* program = nullptr);
    // Gives the lookup hook back to what it was.
    ~HandlerTable();
    HandlerTable(const HandlerTable&) = delete;
    HandlerTable& operator=(const HandlerTable&) = delete;

    // Installs (or replaces) the handler of the event; an empty handler only records its calls.
    void Set(int32_t object, int32_t kind, int32_t subevent, Handler handler = {});
    // The event of the object (and of its descendants that inherit it) has no handler, as before the object was
    // built: the program's entry is hidden and nothing is recorded. A later Set of the event replaces this.
    void SetNone(int32_t object, int32_t kind, int32_t subevent);
    // The object's own program entry for the event is passed over, so it answers as its parent does: for worlds
    // whose parent chain stands in for objects built since.
    void SetInherited(int32_t object, int32_t kind, int32_t subevent);
    const std::vector<HandlerCall>& Calls() const { return m_calls; }
    // The calls of one kind (-1: all) so far.
    std::vector<HandlerCall> CallsOf(int32_t kind) const;
    void ClearCalls() { m_calls.clear(); }

    static gml::GMLEventHandler LookUp(int32_t object, int32_t kind, int32_t subevent);
    // What the program's tables alone answer.
    gml::GMLEventHandler LookUpProgram(int32_t object, int32_t kind, int32_t subevent) const;

private:
    struct Entry {
        int32_t object;
        int32_t kind;
        int32_t subevent;
        Handler handler;
        bool none = false;
    };
    template <int Slot> static void Run(gml::GMLObjectInstance* self, gml::GMLObjectInstance* other);
    void RunSlot(int32_t slot, gml::GMLObjectInstance* self, gml::GMLObjectInstance* other);
    // The test's own entry of exactly this object, or -1.
    int32_t FindEntry(int32_t object, int32_t kind, int32_t subevent) const;
    friend struct HandlerSlots;

    const GMKDataManager& m_data;
    const gml::EventTables& m_program;
    std::vector<Entry> m_entries;
    std::vector<std::array<int32_t, 3>> m_inherited;
    std::vector<HandlerCall> m_calls;
    gml::GMLEventHandler (*m_previous)(int32_t, int32_t, int32_t) = nullptr;
};

} // namespace kit
