// Feeds arbitrary bytes to the readers of saved values and instances. The first byte picks the reader: 0 a
// value, 1 an instance, 2 a value read over an alarm array; the rest is the stream. A read that fails must take
// back everything it made and leave the value it read into as it was; one that succeeds must write a form that
// reads back, and that form must write the same bytes again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/base/PTTYCallback.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/objects/GMLObject.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLObjectRecord.h"
#include "gml/runtime/values/GMLPool.h"
#include "gml/runtime/values/GMLRecords.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "gml/runtime/values/GMLSaveStream.h"
#include "gml/runtime/values/GMLSpriteRef.h"
#include "gml/runtime/values/GMLVarHandle.h"

using namespace gml;

namespace {

[[noreturn]] void fault(const char* what)
{
    std::fprintf(stderr, "saved-form fuzz: %s\n", what);
    std::abort();
}

// The host's tables, as small fakes. Rooms and surfaces live for one input.
std::map<int32_t, std::unique_ptr<GMLResourceRef>> g_rooms;
std::map<int32_t, std::pair<int32_t, int32_t>> g_surfaces;
int32_t g_nextSurface = 0;

// Alarm arrays: the owner id and the (index, countdown) entries, in the alarms' saved form.
struct FakeAlarms {
    int32_t owner = -1;
    std::map<int32_t, int32_t> countdowns;
};
std::set<FakeAlarms*> g_alarms;

GMLSpriteRef* sharedSprite(int32_t index)
{
    static auto* table = new std::map<int32_t, GMLSpriteRef*>();
    GMLSpriteRef*& ref = (*table)[index];
    if (!ref) {
        ref = new GMLSpriteRef(index);
        ref->AddRef();
    }
    return ref;
}

// The readers' messages on rejected streams would drown the fuzzer's own output.
class Silent : public Quelm::PTTYCallback {
public:
    void print(int32_t, const char*) override {}
};

void installWorld()
{
    static Silent s_silent;
    Quelm::setTTYCallback(&s_silent);
    CreatePools();
    GMLHostHooks& hooks = HostHooks();
    hooks.findInstance = [](int32_t) -> GMLObjectInstance* { return nullptr; };
    hooks.getSpriteRef = &sharedSprite;
    hooks.getRoomRef = [](int32_t index) {
        auto& ref = g_rooms[index];
        if (!ref)
            ref = std::make_unique<GMLResourceRef>(index);
        return ref.get();
    };
    hooks.getObjectRecord = [](int32_t) -> const ObjectRecord* {
        static ObjectRecord record;
        return &record;
    };
    hooks.touchSprite = [](int32_t) {};
    hooks.markInstanceMoved = [](InstanceRecord*) {};
    hooks.createSurface = [](int32_t width, int32_t height) {
        g_surfaces[g_nextSurface] = {width, height};
        return g_nextSurface++;
    };
    hooks.getSurfaceWidth = [](int32_t id) { return g_surfaces.at(id).first; };
    hooks.getSurfaceHeight = [](int32_t id) { return g_surfaces.at(id).second; };
    hooks.queueRemoveSurface = [](int32_t id) { g_surfaces.erase(id); };

    GMLAlarmLinks& alarms = AlarmLinks();
    alarms.create = [](int32_t owner) {
        auto* a = new FakeAlarms{owner, {}};
        g_alarms.insert(a);
        return reinterpret_cast<GMLAlarmArray*>(a);
    };
    alarms.destroy = [](GMLAlarmArray* array) {
        auto* a = reinterpret_cast<FakeAlarms*>(array);
        if (!g_alarms.erase(a))
            fault("an alarm array deleted twice");
        delete a;
    };
    alarms.setInstanceId = [](GMLAlarmArray* array, int32_t id) { reinterpret_cast<FakeAlarms*>(array)->owner = id; };
    alarms.serialise = [](GMLAlarmArray* array, GMLSaveWriter& out) {
        auto* a = reinterpret_cast<FakeAlarms*>(array);
        out.WriteInt32(a->owner);
        for (auto [index, countdown] : a->countdowns) {
            out.WriteInt32(index);
            out.WriteInt32(countdown);
        }
        out.WriteUInt32(kSaveEndMarker);
    };
    alarms.deserialise = [](GMLAlarmArray* array, GMLSaveReader& in) {
        auto* a = reinterpret_cast<FakeAlarms*>(array);
        a->owner = in.ReadInt32();
        for (uint32_t index = in.ReadUInt32(); !in.Failed() && index != kSaveEndMarker; index = in.ReadUInt32()) {
            if (index >= 12) {
                in.Fail("an alarm index outside 0 to 11");
                return;
            }
            a->countdowns[int32_t(index)] = in.ReadInt32();
        }
    };

    // Object types are made on first use and live for the process: make them all now, so the pool counts
    // before and after an input compare what the input made.
    for (int32_t index = 0; index < kObjectTypeCount; ++index)
        GetGMLObject(index);
}

struct PoolCounts {
    int32_t counts, bodies, handles, instances;
    bool operator==(const PoolCounts&) const = default;
};

PoolCounts poolCounts()
{
    return {g_refCountPool->GetUsedCount(), g_varBodyPool->GetUsedCount(), g_varHandlePool->GetUsedCount(),
            g_instancePool->GetUsedCount()};
}

enum Mode : uint8_t { kValue, kInstance, kOverAlarms, kModeCount };

// Reads one stream in the given mode. On success returns the bytes it writes back and, in `made`, every
// instance body the read produced (the caller disposes of them); on failure returns false.
bool readAndWrite(Mode mode, const uint8_t* data, size_t size, std::vector<uint8_t>& written,
    std::vector<GMLObjectInstance*>& made)
{
    GMLSaveReader in(data, size);
    GMLSaveWriter out;
    switch (mode) {
    case kInstance: {
        GMLObjectInstance* instance = GMLObjectInstance::CreateUninitialised();
        if (!instance)
            fault("no instance body for the fuzz input");
        if (!instance->Deserialise(in)) {
            if (!in.Failed())
                fault("an instance read failed without failing its stream");
            GMLObjectInstance::Dispose(instance);
            return false;
        }
        instance->Serialise(out);
        made.push_back(instance);
        break;
    }
    case kValue:
    case kOverAlarms: {
        GMLAlarmArray* own = mode == kOverAlarms ? NewAlarmArray(-1) : nullptr;
        GMLVarHandle value = own ? GMLVarHandle(own) : GMLVarHandle(u"old");
        value->Deserialise(in);
        if (!in.Failed())
            value->Serialise(out);
        else if (own ? value.ToAlarmArray() != own : *value.ToString() != u"old")
            fault("a failed read changed the value it read into");
        if (own)
            DeleteAlarmArray(own);
        break;
    }
    default: break;
    }
    if (in.Failed())
        return false;
    made.insert(made.end(), in.GetCreatedInstances().begin(), in.GetCreatedInstances().end());
    written = out.GetBytes();
    return true;
}

void disposeAll(std::vector<GMLObjectInstance*>& made)
{
    for (GMLObjectInstance* instance : made)
        GMLObjectInstance::Dispose(instance);
    made.clear();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool s_installed = (installWorld(), true);
    (void)s_installed;
    if (size == 0)
        return 0;
    Mode mode = Mode(data[0] % kModeCount);
    PoolCounts before = poolCounts();

    std::vector<uint8_t> first;
    std::vector<GMLObjectInstance*> made;
    if (readAndWrite(mode, data + 1, size - 1, first, made)) {
        disposeAll(made);
        // What the game writes it must read back. The first writing may differ from the input (a slot saved as
        // undefined is not written, so it reads back as its object's default), but from then on the form
        // must be stable.
        std::vector<uint8_t> second;
        std::vector<uint8_t> third;
        if (!readAndWrite(mode, first.data(), first.size(), second, made))
            fault("a written form does not read back");
        disposeAll(made);
        if (!readAndWrite(mode, second.data(), second.size(), third, made))
            fault("a written form does not read back");
        disposeAll(made);
        if (third != second)
            fault("a written form reads back to different bytes");
    }
    if (poolCounts() != before)
        fault("a read left cells taken in the pools");
    // Values never own an alarm array: one read as a lone value (not into an instance's own) belongs to nobody
    // once the value is gone. The game's saves hold alarm arrays only in instances.
    for (FakeAlarms* a : g_alarms)
        delete a;
    g_alarms.clear();
    g_rooms.clear();
    return 0;
}
