// Feeds arbitrary bytes to the sprite manager's atlas-table reader. A table it accepts holds no more atlases and
// sprite entries than the bytes carry, every atlas name ends inside its 88-byte record and is found again by
// name (a later duplicate wins); one it refuses leaves no atlases behind.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/base/PTTYCallback.h"
#include "fuzz/QuietTTY.h"
#include "host/shell/graphics/ClusterManager.h"
#include "host/shell/graphics/FrameScratch.h"
#include "host/shell/data/GMKDataManager.h"
#include "host/world/drawing/SpriteBatchRenderer.h"
#include "host/world/drawing/SpriteManager.h"

namespace {

[[noreturn]] void fault(const char* what)
{
    std::fprintf(stderr, "atlas table fuzz: %s\n", what);
    std::abort();
}

// Nothing is drawn here.
class NoRenderer : public SpriteBatchRenderer {
public:
    void BindTexture(Quelm::PRendering::PTexture2D*) override {}
    void DrawBatch(int32_t, const void*, uint32_t, const uint16_t*, uint32_t) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QuietTTY quiet;
    Quelm::setTTYCallback(&quiet);
    static ClusterManager clusters;
    static GMKDataManager tables;
    static NoRenderer renderer;
    static FrameScratch scratch(4096);
    static SpriteManager manager(clusters, tables, renderer, scratch);
    if (size > 1 << 20)
        return 0;
    if (!manager.ReadAtlasTable(data, size)) {
        if (manager.GetAtlasCount() != 0 || manager.FindAtlas("") != -1)
            fault("a refused table left atlases");
        return 0;
    }
    const int32_t count = manager.GetAtlasCount();
    if (size < 8 || size_t(count) > (size - 8) / SpriteManager::kAtlasNameSize)
        fault("more atlases than the bytes hold");
    for (int32_t i = 0; i < count; ++i) {
        const SpriteManager::AtlasEntry& atlas = manager.GetAtlas(i);
        const size_t length = strnlen(atlas.name, SpriteManager::kAtlasNameSize);
        if (length >= SpriteManager::kAtlasNameSize)
            fault("an atlas name runs past its record");
        const int32_t found = manager.FindAtlas(atlas.name);
        if (found < i || found >= count || std::strcmp(manager.GetAtlas(found).name, atlas.name) != 0)
            fault("an atlas is not found again by its name");
        if (atlas.cluster || atlas.texture || atlas.referenceCount != 0)
            fault("reading the table loaded an atlas");
    }
    // Sprites without a record in the (empty) sprite table give no entry, whatever the atlas index says.
    for (int32_t sprite : {-1, 0, 1, 1507, 1508, 1539, 1540})
        if (manager.GetSprite(sprite, false))
            fault("a sprite without a record gave an entry");
    return 0;
}
