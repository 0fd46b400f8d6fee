#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "gml/runtime/values/GMLEvents.h"

class GMKDataManager;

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

// A test's event handlers in place of the program's tables, behind the event lookup hook: per (object, kind,
// subevent) a function; an object without one falls back to its parent's (the objects table's parents), the
// create (0) and draw (8) kinds ignore the subevent, as the program's lookup does. Every call is recorded, with
// the object whose handler ran. One table at a time.
class HandlerTable {
public:
    using Handler = std::function<void(gml::GMLObjectInstance* self, gml::GMLObjectInstance* other)>;
    static constexpr int32_t kSlotCount = 96;

    explicit HandlerTable(const GMKDataManager& data);
    // Gives the lookup hook back to what it was.
    ~HandlerTable();
    HandlerTable(const HandlerTable&) = delete;
    HandlerTable& operator=(const HandlerTable&) = delete;

    // Installs (or replaces) the handler of the event; an empty handler only records its calls.
    void Set(int32_t object, int32_t kind, int32_t subevent, Handler handler = {});
    const std::vector<HandlerCall>& Calls() const { return m_calls; }
    // The calls of one kind (-1: all) so far.
    std::vector<HandlerCall> CallsOf(int32_t kind) const;
    void ClearCalls() { m_calls.clear(); }

    static gml::GMLEventHandler LookUp(int32_t object, int32_t kind, int32_t subevent);

private:
    struct Entry {
        int32_t object;
        int32_t kind;
        int32_t subevent;
        Handler handler;
    };
    template <int Slot> static void Run(gml::GMLObjectInstance* self, gml::GMLObjectInstance* other);
    void RunSlot(int32_t slot, gml::GMLObjectInstance* self, gml::GMLObjectInstance* other);
    friend struct HandlerSlots;

    const GMKDataManager& m_data;
    std::vector<Entry> m_entries;
    std::vector<HandlerCall> m_calls;
    gml::GMLEventHandler (*m_previous)(int32_t, int32_t, int32_t) = nullptr;
};

} // namespace kit
