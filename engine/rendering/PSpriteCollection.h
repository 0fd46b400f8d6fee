#pragma once

#include <cstdint>

#include "engine/core/base/PArray.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/rendering/PMaterialSet.h"
#include "engine/rendering/PMeshSegment.h"
#include "engine/rendering/PSamplerState.h"
#include "engine/rendering/PSpriteAttributes.h"

namespace Quelm::PRendering {
class PMaterial;
class PMeshInstance;
class PTexture2D;
class PRenderer;
} // namespace Quelm::PRendering

namespace Quelm::PSprite {

// A fixed number of sprites addressed by stable identifiers. While mapped, records are added and edited in a CPU
// copy kept in slot order; unmapping uploads them in one block (sorted by depth when asked) into the instance
// segment's vertex block, so that one instanced draw of the unit quad shows every sprite. Identifiers are handed
// out from a free list through the index map and only removeAllSprites gives them back.
class PSpriteCollection : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PSpriteCollection>;
    static void registerMembers(PClassDescriptor& d);

    // Bytes of one uploaded record and the offsets of its three instance streams.
    static constexpr uint32_t kRecordStride = sizeof(PSpriteAttributes);
    static constexpr uint32_t kStreamOffsets[3] = {4, 20, 36};

    PSpriteCollection() = default;
    PSpriteCollection(const PSpriteCollection& other) : PBase() { *this = other; }
    // Every field; the three arrays get owned copies (left empty when that copy fails).
    PSpriteCollection& operator=(const PSpriteCollection& other);
    // Frees the arrays it owns; the objects it points at belong to others. The instance block's GL buffers are
    // released with it.
    ~PSpriteCollection();

    // Set-up: room for capacity sprites in the three arrays, the instance segment's one block of 52-byte records
    // with its three per-instance streams, and the free list. 13 without memory, the collection as it was; the
    // code of a block whose GL buffers cannot be released passes through.
    PResult initialize(uint32_t capacity);
    // One instanced draw of the quad instance with the collection's material set, one instance per uploaded sprite;
    // nothing drawn and 0 while none is uploaded, 21 before the set-up, else the renderer's code.
    PResult draw(PRendering::PRenderer& renderer);

    // Script methods. The nine that take an identifier: 9 while unmapped, 5 for an identifier whose slot is not
    // in use or lies outside the arrays, 21 for a collection that was never set up.
    PResult setPosition(uint32_t id, float x, float y);
    PResult setRotation(uint32_t id, float angle);
    PResult setSpriteSize(uint32_t id, float x, float y);
    PResult setDepth(uint32_t id, float depth);
    // Pixel values over the atlas texture's size; 7 without an atlas texture.
    PResult setSpriteTextureSize(uint32_t id, uint32_t width, uint32_t height);
    PResult setSpriteTextureOrigin(uint32_t id, uint32_t u, uint32_t v);
    PResult setSpriteTextureSizeNormalized(uint32_t id, float x, float y);
    PResult setSpriteTextureOriginNormalized(uint32_t id, float u, float v);
    // The whole record, reserved word included.
    PResult setSpriteAttributes(uint32_t id, PSpriteAttributes& attributes);
    uint32_t getMaxSpriteCount() const { return m_maxSpriteCount; }
    uint32_t getCurrentSpriteCount() const { return m_currentSpriteCount; }
    // The instance block's ring slots; its current slot becomes 0 on success. 21 before the set-up.
    PResult setBufferCount(uint32_t count);
    // Uploads the records into the next ring slot and unmaps; 0 and nothing uploaded while unmapped. A failed
    // map or unmap passes its code through and leaves the collection mapped.
    PResult unmap();
    PResult map();
    // Empties the collection: identifiers are handed out from 0 again. 21 before the set-up.
    PResult removeAllSprites();
    // The new identifier; -1 when the addition fails, -2 when the free list's head is out of an int's range.
    int32_t addSprite();

    // The work of the script addSprite: 5 when full or unmapped, 21 before the set-up.
    PResult addSprite(uint32_t& id);

    PRendering::PMeshInstance* m_quadMeshInstance = nullptr;
    bool m_sortByDepth = false;
    PGeometry::PMaterialSet m_quadMaterialSet;
    uint32_t m_maxSpriteCount = 0;
    uint32_t m_currentSpriteCount = 0;
    PGeometry::PMeshSegment m_instanceSegment;
    PRendering::PTexture2D* m_textureAtlas = nullptr;
    PRendering::PSamplerState m_samplerState;
    PSpriteAttributes* m_sprites = nullptr; // the storage while mapped, else null
    PRendering::PMaterial* m_material = nullptr;
    uint32_t m_nextAvailableSpriteID = 0;
    PArray<uint32_t> m_indexMap;       // identifier to slot; for a free identifier, the next free one
    PArray<uint32_t> m_slotToSpriteID; // 0xFFFFFFFF for a free slot
    PArray<PSpriteAttributes> m_spriteStorage;

private:
    // True when the three arrays hold the capacity (a collection read from a cluster lacks two of them).
    bool isSetUp() const;
    // The record of id while mapped, or the code of why not.
    PResult findRecord(uint32_t id, PSpriteAttributes*& record);
};

} // namespace Quelm::PSprite
