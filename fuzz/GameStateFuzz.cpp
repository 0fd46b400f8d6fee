// Feeds arbitrary bytes to the whole-game state reader in a headless world. A state it refuses must leave the
// world exactly as it was (its whole saved state, the pools, the surfaces); one it accepts must save again into a
// form that loads and saves to the same bytes, and must leave no copy of an instance behind. Each input starts
// from the same world.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "fuzz/QuietTTY.h"
#include "fuzz/StateRoundTrip.h"
#include "gml/runtime/values/GMLPool.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "host/world/objects/ObjectManager.h"
#include "tools/rooms/GameStateWorld.h"

namespace {

[[noreturn]] void fault(const char* what)
{
    std::fprintf(stderr, "game state fuzz: %s\n", what);
    std::abort();
}

struct Snapshot {
    std::vector<uint8_t> state;
    int32_t bodies = 0;
    int32_t records = 0;
    int32_t values = 0;
    int32_t handles = 0;
    size_t surfaces = 0;

    explicit Snapshot(GameStateWorld& world)
        : state(world.Save()), bodies(gml::g_instancePool->GetUsedCount()),
          records(gml::g_instanceRecordPool->GetUsedCount()), values(gml::g_varBodyPool->GetUsedCount()),
          handles(gml::g_varHandlePool->GetUsedCount()), surfaces(world.GetSurfaceCount())
    {
    }

    bool operator==(const Snapshot&) const = default;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QuietTTY s_quiet;
    static bool s_installed = (Quelm::setTTYCallback(&s_quiet), true);
    (void)s_installed;
    static GameStateWorld* s_world = new GameStateWorld();
    // The world each input starts from: room 7 kept with its instance, room 4 current, two globals, one of them
    // the current room's first instance.
    static const std::vector<uint8_t> s_start = [] {
        s_world->Rooms().Enter(RoomsStateWorld::kPersistentRoom);
        s_world->Rooms().Enter(RoomsStateWorld::kPlainRoom);
        *gml::g_globalTable.Get(1) = 5;
        *gml::g_globalTable.Get(2) = s_world->Rooms().Objects().GetInstance(0)->instance;
        return s_world->Save();
    }();
    if (size > (2u << 20))
        return 0;
    checkStateRoundTrip<Snapshot>(*s_world, s_start, data, size, &fault, [] {
        // Every live body belongs to a record of the world: the reader's copies are gone.
        if (gml::g_instancePool->GetUsedCount() != gml::g_instanceRecordPool->GetUsedCount())
            fault("an accepted state left instance bodies outside the world");
    });
    return 0;
}
