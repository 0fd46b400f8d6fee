// Feeds arbitrary bytes to the collision event reader and the collision mask reader; the first byte picks the
// reader. Whatever they keep must answer every look-up inside its arrays: each mask found has frames, rows that
// hold its width and exactly the bits its header promises.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/core/base/PTTYCallback.h"
#include "fuzz/QuietTTY.h"
#include "host/shell/files/FileReader.h"
#include "host/shell/data/GMKDataManager.h"
#include "host/world/collisions/CollisionManager.h"
#include "host/world/collisions/CollisionMaskTable.h"
#include "tools/data/CollisionTableSeeds.h"

namespace {

[[noreturn]] void fault(const char* what)
{
    std::fprintf(stderr, "collision table fuzz: %s\n", what);
    std::abort();
}

void checkMasks(const CollisionMaskTable& table)
{
    volatile int32_t sink = 0;
    for (int32_t sprite = -2; sprite < 1510; ++sprite) {
        const CollisionMaskEntry* entry = table.Find(sprite);
        if (!entry)
            continue;
        if ((sprite < 0 || sprite >= 1508) || !entry->valid || !entry->mask)
            fault("a sprite outside the table or an empty entry is found");
        const CollisionMask& mask = *entry->mask;
        if (mask.spriteIndex != sprite || mask.frameCount <= 0 || mask.width < 0 || mask.height < 0 ||
            int64_t(mask.bytesPerRow) * 8 < mask.width ||
            int64_t(mask.bits.size()) != int64_t(mask.frameCount) * mask.height * mask.bytesPerRow)
            fault("a mask found does not hold what its header says");
        // The far corners of the first and last frames, and one step past each edge.
        for (int32_t frame : {-1, 0, mask.frameCount - 1, mask.frameCount}) {
            for (int32_t u : {-1, 0, mask.width - 1, mask.width}) {
                for (int32_t v : {-1, 0, mask.height - 1, mask.height})
                    sink = sink + mask.IsSolid(frame, u, v);
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QuietTTY s_quiet;
    static bool s_installed = (Quelm::setTTYCallback(&s_quiet), true);
    (void)s_installed;
    if (size < 1 || size > 0x100000)
        return 0;
    const auto kind = CollisionTableKind(data[0] % uint8_t(CollisionTableKind::Count));
    FileReader reader;
    reader.OpenBytes(data + 1, int32_t(size - 1));
    if (kind == CollisionTableKind::Masks) {
        static CollisionMaskTable s_table;
        s_table.Read(reader, "fuzz");
        checkMasks(s_table);
        return 0;
    }
    static const GMKDataManager s_data;
    static CollisionManager* s_manager = new CollisionManager(s_data);
    s_manager->ReadCollisionEvents(reader, "fuzz");
    volatile int64_t sink = 0;
    for (int32_t object = -2; object < 878; ++object) {
        for (int32_t other : s_manager->GetEventList(object))
            sink = sink + other;
    }
    return 0;
}
