// The collision pass over 1,000 moving bodies in a 2048 x 2048 room, against the floor it replaces: testing the
// same bodies all against all with CollisionBody::Collides (499,500 tests). Every body is a 16 x 16 box whose
// object has collision events with its own object, so the pass gathers candidates from the grid cells each body
// sweeps and runs the swept test against each; no handler is installed, so no event does any work. The pass
// bench includes the grid update that the frame's queries make before it, and wraps the few bodies that leave
// the room back in. Goal: the pass costs less than the all-against-all tests.
//
// Run: bash tools/build.sh release bench_collisions && taskset -c 2 build-release/bench/bench_collisions

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "game/tables/ProgramTableHooks.h"
#include "gml/runtime/GMLHostHooks.h"
#include "gml/runtime/GMLObject.h"
#include "gml/runtime/GMLObjectInstance.h"
#include "gml/runtime/GMLPool.h"
#include "gml/runtime/GMLRuntimeLinks.h"
#include "gml/runtime/GMLSimulation.h"
#include "host/shell/FileReader.h"
#include "host/shell/GMKDataManager.h"
#include "host/shell/ShellHooks.h"
#include "host/world/CollisionManager.h"
#include "host/world/ObjectManager.h"
#include "host/world/SpriteEntry.h"
#include "host/world/WorldHooks.h"
#include "tools/data/CollisionEventsWriter.h"
#include "tools/data/TableWriter.h"

namespace {

constexpr int32_t kBodies = 1000;
constexpr double kRoom = 2048.0;
constexpr int32_t kObject = 1;
constexpr int32_t kSprite = 0;

SpriteRecord g_spriteRecord;
SpriteEntry* g_sprite = nullptr;

struct World {
    GMKDataManager data;
    std::vector<uint8_t> objectBytes;
    std::unique_ptr<ObjectManager> objects;
    std::unique_ptr<CollisionManager> collisions;
    std::vector<gml::InstanceRecord*> records;

    World()
    {
        gml::CreatePools();
        ObjectRecord object;
        object.objectIndex = kObject;
        object.spriteIndex = kSprite;
        object.collides = 1;
        std::vector<int32_t> remap(GMKDataManager::kObjectCapacity, -1);
        remap[kObject] = 0;
        objectBytes = WriteTable(remap, std::vector<ObjectRecord>{object});
        FileReader reader;
        reader.OpenBytes(objectBytes.data(), int32_t(objectBytes.size()));
        data.ReadObjects(reader, "objects");
        InstallShellHooks(&data, nullptr);
        gml::InstallProgramTableHooks(&data);
        gml::HostHooks().getEventHandler = [](int32_t, int32_t, int32_t) -> gml::GMLEventHandler { return nullptr; };

        g_spriteRecord.boundsRight = 15;
        g_spriteRecord.boundsBottom = 15;
        g_spriteRecord.imageCount = 1;
        g_sprite = new SpriteEntry();
        g_sprite->m_spriteIndex = kSprite;
        g_sprite->m_record = &g_spriteRecord;
        WorldHooks& hooks = GetWorldHooks();
        hooks.getSprite = [](int32_t index, bool) { return index == kSprite ? g_sprite : nullptr; };
        hooks.releaseSprite = [](int32_t) {};
        hooks.spriteIndexOf = [](const SpriteEntry* entry) { return entry->m_spriteIndex; };
        hooks.spriteFrameCount = [](const SpriteEntry*) { return 1; };

        objects = std::make_unique<ObjectManager>();
        InstallObjectManagerHooks(objects.get());
        collisions = std::make_unique<CollisionManager>(data);
        CollisionManager::InstallHooks(collisions.get());
        collisions->ResizeGrid(kRoom, kRoom, 64.0, 64.0);
        const std::vector<uint8_t> events = WriteCollisionEvents({{kObject, {kObject}}});
        FileReader eventReader;
        eventReader.OpenBytes(events.data(), int32_t(events.size()));
        collisions->ReadCollisionEvents(eventReader, "events");

        gml::room_width = kRoom;
        gml::room_height = kRoom;
        std::mt19937 random(1000);
        std::uniform_real_distribution<double> place(0.0, kRoom - 16.0);
        std::uniform_real_distribution<double> turn(0.0, 360.0);
        for (int32_t i = 0; i < kBodies; ++i) {
            gml::GMLObjectInstance* instance = gml::GetGMLObject(kObject)->CreateInstance(-1);
            gml::InstanceRecord* record = instance->GetRecord();
            record->SetPosition(place(random), place(random));
            record->SetDirection(turn(random));
            record->SetSpeed(2.0);
            records.push_back(record);
        }
        collisions->UpdateGrid();
    }
};

World& GetWorld()
{
    static World* s_world = new World();
    return *s_world;
}

void BM_CollisionPass(benchmark::State& state)
{
    World& world = GetWorld();
    for (auto _ : state) {
        world.collisions->UpdateGrid();
        world.collisions->ProcessCollisions();
        for (gml::InstanceRecord* record : world.records) {
            if (record->x < 0.0 || record->x >= kRoom)
                record->SetX(record->x < 0.0 ? record->x + kRoom : record->x - kRoom);
            if (record->y < 0.0 || record->y >= kRoom)
                record->SetY(record->y < 0.0 ? record->y + kRoom : record->y - kRoom);
        }
    }
    state.SetItemsProcessed(state.iterations() * kBodies);
}
BENCHMARK(BM_CollisionPass);

void BM_AllAgainstAll(benchmark::State& state)
{
    World& world = GetWorld();
    std::vector<CollisionBody*> bodies;
    for (gml::InstanceRecord* record : world.records)
        bodies.push_back(record->collisionBody);
    for (auto _ : state) {
        int32_t touching = 0;
        for (size_t i = 0; i < bodies.size(); ++i) {
            for (size_t j = i + 1; j < bodies.size(); ++j)
                touching += bodies[i]->Collides(*bodies[j]) ? 1 : 0;
        }
        benchmark::DoNotOptimize(touching);
    }
    state.SetItemsProcessed(state.iterations() * kBodies);
}
BENCHMARK(BM_AllAgainstAll);

} // namespace
