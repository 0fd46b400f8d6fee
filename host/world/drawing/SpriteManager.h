#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/cluster/PCluster.h"
#include "host/world/drawing/SpriteBatchItem.h"
#include "host/world/drawing/SpriteEntry.h"

class ClusterManager;
class FrameScratch;
class GMKDataManager;
class SpriteBatchRenderer;
namespace gml {
struct GMLSpriteDraw;
}

// The game's sprites as textured quads: atlas clusters loaded and unloaded by reference count, one cached entry
// per sprite in use, dynamic sprites with textures of their own, and the batch of quads drawn as one triangle
// list whenever the texture changes or other drawing needs the screen. Main thread only, after construction.
class SpriteManager {
public:
    static constexpr int32_t kTableSlots = 1508;
    static constexpr int32_t kSlotCount = 1540;
    static constexpr int32_t kBatchCapacity = 2048;
    static constexpr int32_t kSegmentCount = 4096;
    static constexpr size_t kAtlasNameSize = 88;

    struct AtlasEntry {
        char name[kAtlasNameSize] = {};
        Quelm::PCluster* cluster = nullptr;
        Quelm::PRendering::PTexture2D* texture = nullptr;
        int32_t referenceCount = 0;
        // Found missing (or without its texture) once: not looked for again, so that the cluster's message and
        // the sprite manager's own (with the quit) come once each.
        bool missing = false;
        bool missingReported = false;
    };

    SpriteManager(ClusterManager& clusters, const GMKDataManager& data, SpriteBatchRenderer& renderer,
                  FrameScratch& scratch);
    SpriteManager(const SpriteManager&) = delete;
    SpriteManager& operator=(const SpriteManager&) = delete;
    // Unloads every loaded atlas cluster.
    ~SpriteManager();

    // The atlas table "GL/<fileName>"; loads no cluster. A damaged table leaves no atlases (with a message).
    void LoadAtlases(const char* fileName);
    // The same from bytes; false (and no atlases) when they are no whole table.
    bool ReadAtlasTable(const uint8_t* bytes, size_t size, std::string* damage = nullptr);

    // Asked when an atlas cannot be had: the application quits with the message.
    void SetQuitFunction(std::function<void(const char* message)> quit) { m_quit = std::move(quit); }

    SpriteEntry* GetSprite(int32_t spriteIndex, bool addReference);
    void ReleaseSprite(int32_t spriteIndex);
    bool IsSpriteLoaded(int32_t spriteIndex) const;
    void AcquireAtlas(const char* atlasName);
    void ReleaseAtlas(const char* atlasName);
    void ReleaseUnusedSprites();
    int32_t FindAtlas(const char* atlasName) const;
    int32_t GetAtlasCount() const { return int32_t(m_atlases.size()); }
    const AtlasEntry& GetAtlas(int32_t index) const { return m_atlases[size_t(index)]; }

    int32_t AddDynamicSprite(int32_t width, int32_t height, int32_t flag);
    int32_t CreateNamedDynamicSprite(const char* name, int32_t width, int32_t height, int32_t flag);
    int32_t FindDynamicSprite(const char* name) const;
    // Null for a slot without an entry.
    Quelm::PRendering::PTexture2D* GetSpriteTexture(int32_t slot) const;
    // Dynamic indices (1508..1539) only, each once.
    void QueueRemoveSprite(int32_t index);
    void QueueRemoveAllDynamicSprites();
    void RemoveDynamicSprite(int32_t index);
    void ProcessRemovals();
    const std::vector<int32_t>& GetRemovalQueue() const { return m_removals; }

    // The item at the current count; false (nothing begun) for a null entry or one without a texture.
    bool BeginItem(SpriteEntry* entry);
    void SetItemPosition(float x, float y);
    void SetItemFrame(const SpriteEntry* entry, int32_t frame);
    void SetItemPart(const SpriteEntry* entry, int32_t frame, float left, float top, float width, float height);
    // Sine and cosine from the shared sine table: fmod(degrees, 360) in floats, to radians as a float, the
    // table index truncated and masked to 4095.
    void SetItemRotation(float degrees);
    void SetItemColour(float red, float green, float blue, float alpha);
    // RGBA each: c1 top-left, c2 bottom-left, c3 bottom-right, c4 top-right.
    void SetItemCornerColours(const float c1[4], const float c2[4], const float c3[4], const float c4[4]);
    SpriteBatchItem& CurrentItem() { return m_items[size_t(m_itemCount)]; }
    // The item takes the current draw depth and the batch count advances.
    void CommitItem();
    void Flush();
    void ResetFrame();
    float GetCurrentZ() const { return m_zStack.back(); }
    int32_t GetItemCount() const { return m_itemCount; }

    // One draw_sprite_ext item: the entry of the index, frame |sub| modulo the frame count, scaled size and
    // origin, rotation and one colour on all corners. Nothing without an entry.
    void DrawSprite(const gml::GMLSpriteDraw& draw);

    // The shared quad index list, holding at least quadCount quads (4k, 4k+1, 4k+2, 4k+2, 4k+1, 4k+3).
    const uint16_t* GetQuadIndices(int32_t quadCount);

    // The index of an animation frame: |frame| modulo the count; 0 for an animation of no frames.
    static uint32_t AnimationFrameIndex(int32_t frame, uint32_t frameCount);
    // The frame's sub-texture of an entry as SetItemFrame picks it; null when there is none.
    static const Quelm::PSprite::PSubTextureInfo* FrameSubTexture(const SpriteEntry* entry, int32_t frame);
    // The number of frames of an entry: its animation's, 1 with a single frame, else 0.
    static int32_t FrameCount(const SpriteEntry* entry);

    // Fills the sprite drawing hooks and the world's sprite hooks with this manager; null empties them.
    static void InstallHooks(SpriteManager* manager);

private:
    void loadAtlasTexture(int32_t atlas);
    void releaseSlot(int32_t slot, int32_t spriteIndex);
    void reportLack(int32_t spriteIndex, const SpriteRecord* record);
    void reportPartPastFrame(const SpriteEntry* entry, int32_t frame, const std::array<float, 4>& part,
                             float frameWidth, float frameHeight);
    void findSpriteFrames(SpriteEntry& entry, int32_t atlas, const char* spriteName);
    int32_t slotOf(int32_t spriteIndex) const;
    std::string clusterName(int32_t atlas) const;
    void quit(const std::string& message);

    ClusterManager& m_clusters;
    const GMKDataManager& m_data;
    SpriteBatchRenderer& m_renderer;
    FrameScratch& m_scratch;
    std::function<void(const char*)> m_quit;

    std::vector<int32_t> m_spriteAtlas;
    std::vector<AtlasEntry> m_atlases;
    std::unique_ptr<SpriteEntry> m_slots[kSlotCount];
    std::vector<float> m_zStack{-4.0f};
    Quelm::PCluster m_container; // the dynamic sprites' textures
    std::map<std::string, int32_t> m_dynamicNames;
    std::vector<int32_t> m_removals;
    std::map<std::string, int32_t> m_atlasNames;
    std::vector<SpriteBatchItem> m_items;
    int32_t m_itemCount = 0;
    int32_t m_batchCounter = 0;
    int32_t m_poolHalf = 0;
    bool m_poolExhaustedReported = false;
    // The sprites that draw nothing and were named, once each.
    std::vector<bool> m_lackReported = std::vector<bool>(size_t(kTableSlots));
    // The sprites drawn by a part past their frames and named, once each.
    std::vector<bool> m_partReported = std::vector<bool>(size_t(kSlotCount));
    Quelm::PRendering::PTexture2D* m_currentTexture = nullptr;
    std::vector<uint16_t> m_quadIndices;
};
