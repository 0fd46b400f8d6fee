// Making and destroying instances through the built-ins against the runtime and manager calls beneath them.
//
// Paired benchmarks over 1,000 instances of one object (no collisions, no sprite) per iteration: instance_create
// with a create handler that writes one variable, instance_destroy of each, then instance_destroy_flush; against
// GMLObject::CreateInstance (which adds the record through the object manager), then unlinking, FreeInstance and
// ObjectManager::RemoveInstance of each. Goal: the built-ins cost at most 2x the bare calls. Run with
// --benchmark_repetitions=5 and compare the medians.
//
// Run: bash tools/build.sh release bench_instance_lifecycle && taskset -c 2 build-release/bench/bench_instance_lifecycle

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "game/tables/ProgramTableHooks.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/objects/GMLObject.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLObjectRecord.h"
#include "gml/runtime/values/GMLPool.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "host/shell/files/FileReader.h"
#include "host/shell/data/GMKDataManager.h"
#include "host/shell/app/ShellHooks.h"
#include "host/world/objects/ObjectManager.h"
#include "tools/data/TableWriter.h"

namespace {

constexpr int32_t kInstances = 1000;
constexpr int32_t kObject = 1;
constexpr int32_t kCountSlot = 200;

void CreateHandler(gml::GMLObjectInstance* self, gml::GMLObjectInstance*) { *self->GetVariable(kCountSlot) = 1; }

struct World {
    GMKDataManager data;
    std::vector<uint8_t> objectBytes;
    std::unique_ptr<ObjectManager> objects;

    World()
    {
        gml::CreatePools();
        ObjectRecord object;
        object.objectIndex = kObject;
        objectBytes = WriteObjectsTable({object});
        FileReader reader;
        reader.OpenBytes(objectBytes.data(), int32_t(objectBytes.size()));
        data.ReadObjects(reader, "objects");
        InstallShellHooks(&data, nullptr);
        gml::InstallProgramTableHooks(&data);
        gml::HostHooks().getEventHandler = [](int32_t, int32_t kind, int32_t) -> gml::GMLEventHandler {
            return kind == gml::eGMLEvent_Create ? &CreateHandler : nullptr;
        };
        objects = std::make_unique<ObjectManager>();
        InstallObjectManagerHooks(objects.get());
    }
};

World& GetWorld()
{
    static World* s_world = new World();
    return *s_world;
}

void BM_BuiltinsCreateDestroyFlush(benchmark::State& state)
{
    GetWorld();
    gml::GMLObject* object = gml::GetGMLObject(kObject);
    std::vector<gml::GMLVarHandle> made(kInstances);
    for (auto _ : state) {
        for (int32_t i = 0; i < kInstances; ++i)
            gml::instance_create(made[size_t(i)], double(i), 0.0, object);
        for (const gml::GMLVarHandle& value : made)
            gml::instance_destroy(value);
        gml::instance_destroy_flush();
    }
    state.SetItemsProcessed(state.iterations() * kInstances);
}
BENCHMARK(BM_BuiltinsCreateDestroyFlush);

void BM_BareCreateFree(benchmark::State& state)
{
    World& world = GetWorld();
    gml::GMLObject* object = gml::GetGMLObject(kObject);
    std::vector<gml::GMLObjectInstance*> made(kInstances);
    for (auto _ : state) {
        for (int32_t i = 0; i < kInstances; ++i)
            made[size_t(i)] = object->CreateInstance(-1);
        for (gml::GMLObjectInstance* instance : made) {
            gml::InstanceRecord* record = instance->GetRecord();
            object->UnlinkInstance(instance);
            object->FreeInstance(instance);
            world.objects->RemoveInstance(record);
        }
    }
    state.SetItemsProcessed(state.iterations() * kInstances);
}
BENCHMARK(BM_BareCreateFree);

} // namespace
