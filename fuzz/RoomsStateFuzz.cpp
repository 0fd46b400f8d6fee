// Feeds arbitrary bytes to the room manager's rooms-state reader in a headless world. A state it refuses must
// leave the world exactly as it was (current room, kept rooms, instances, slots, pools); one it accepts must save
// again into a form that loads and saves to the same bytes. Each input starts from the same world.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "fuzz/QuietTTY.h"
#include "fuzz/StateRoundTrip.h"
#include "gml/runtime/values/GMLPool.h"
#include "tools/rooms/RoomsStateWorld.h"

namespace {

[[noreturn]] void fault(const char* what)
{
    std::fprintf(stderr, "rooms state fuzz: %s\n", what);
    std::abort();
}

struct Snapshot {
    LoadedRoom* current = nullptr;
    std::vector<LoadedRoom*> kept;
    std::vector<int32_t> ids;
    int32_t slots = 0;
    int32_t bodies = 0;
    int32_t records = 0;

    explicit Snapshot(RoomsStateWorld& world)
        : current(world.Rooms().GetCurrentRoom()), slots(world.Rooms().GetUsedSlotCount()),
          bodies(gml::g_instancePool->GetUsedCount()), records(gml::g_instanceRecordPool->GetUsedCount())
    {
        for (int32_t room = 0; room < RoomManager::kRoomCount; ++room)
            kept.push_back(world.Rooms().GetKeptRoom(room));
        for (int32_t i = 0; i < world.Objects().GetInstanceCount(); ++i)
            ids.push_back(world.Objects().GetInstance(i)->id);
    }

    bool operator==(const Snapshot&) const = default;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QuietTTY s_quiet;
    static bool s_installed = (Quelm::setTTYCallback(&s_quiet), true);
    (void)s_installed;
    static RoomsStateWorld* s_world = new RoomsStateWorld();
    // The world each input starts from: room 7 kept with its instance, room 4 current.
    static const std::vector<uint8_t> s_start = [] {
        s_world->Enter(RoomsStateWorld::kPersistentRoom);
        s_world->Enter(RoomsStateWorld::kPlainRoom);
        return s_world->Save();
    }();
    if (size > (1u << 20))
        return 0;
    checkStateRoundTrip<Snapshot>(*s_world, s_start, data, size, &fault, [] {});
    return 0;
}
