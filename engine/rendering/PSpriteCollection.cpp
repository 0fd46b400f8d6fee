/*
 * Keeps a limited number of sprites in CPU storage and draws them as instances of one quad. The
 * order of calls is initialize, map, addSprite and the setters, unmap, draw: map points m_sprites
 * at the storage, the setters write through it, and unmap copies the records into the instance
 * block that draw hands to the renderer. Sprites are addressed by ID; m_indexMap turns an ID into
 * a slot, while its unused entries chain the free IDs. The slots in use are those below
 * m_currentSpriteCount, without gaps.
 */
#include "engine/rendering/PSpriteCollection.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/core/reflection/PCallerTemplates.h"
#include "engine/core/reflection/PContainerReflection.h"
#include "engine/core/semantics/PEngineSemantics.h"
#include "engine/rendering/PMaterial.h"
#include "engine/rendering/PMeshInstance.h"
#include "engine/rendering/PRenderer.h"
#include "engine/rendering/PTexture2D.h"

namespace Quelm::PSprite {

namespace {

using PGeometry::PDataBlockGL;

// Stands in m_slotToSpriteID for a slot without a sprite. It cannot be mistaken for an ID, since
// IDs stay below the capacity.
constexpr uint32_t kFreeSlot = 0xFFFFFFFFu;
constexpr uint8_t kTypeFloat4 = 3;
// Indexed together with kStreamOffsets, so the order of the names must follow the order of the
// offsets.
constexpr const char* kInstanceStreamTypes[3] = {"InstanceTransform0", "InstanceTransform1", "InstanceTransform2"};

// Smaller depth first; equal depths, and depths that do not compare because one is NaN, are equal.
int compareDepth(const void* a, const void* b)
{
    // Copying the float out of the raw bytes makes no demand on their alignment. Depth -10 against
    // -5 gives -1, so the sprite at -10 comes first.
    float depthA;
    float depthB;
    std::memcpy(&depthA, static_cast<const uint8_t*>(a) + offsetof(PSpriteAttributes, m_depth), sizeof(float));
    std::memcpy(&depthB, static_cast<const uint8_t*>(b) + offsetof(PSpriteAttributes, m_depth), sizeof(float));
    if (depthA < depthB)
        return -1;
    if (depthB < depthA)
        return 1;
    return 0;
}

// The instance block's layout: capacity records of three float4 streams over position and rotation, texture
// rectangle, and size, depth and angle.
PResult layOutInstanceBlock(PDataBlockGL& block, uint32_t capacity)
{
    if (PResult result = block.setLayout(PSpriteCollection::kRecordStride, capacity, 3))
        return result;
    for (uint32_t i = 0; i < 3; ++i) {
        PGeometry::PVertexStream& stream = block.m_streams[i];
        stream.m_offset = PSpriteCollection::kStreamOffsets[i];
        stream.m_renderDataType = PGeometry::getBuiltInRenderDataType(kInstanceStreamTypes[i]);
        stream.m_type = kTypeFloat4;
    }
    return PRESULT_OK;
}

void releaseBlockBuffers(PDataBlockGL& block)
{
    if (block.areBuffersCreated() && !block.usesSharedBuffer())
        block.releaseBuffers();
}

// An emptied array no longer matches a non-zero m_maxSpriteCount, so after a failed copy isSetUp
// reports false and the methods that test it refuse to work.
template <typename T>
void assignOrEmpty(PArray<T>& target, const PArray<T>& source)
{
    if (target.assign(source) != PRESULT_OK)
        target.freeStorage();
}

} // namespace

PSpriteCollection& PSpriteCollection::operator=(const PSpriteCollection& other)
{
    // Without this test a self-assignment would release the GL buffers still in use.
    if (this == &other)
        return *this;
    m_quadMeshInstance = other.m_quadMeshInstance;
    m_sortByDepth = other.m_sortByDepth;
    m_quadMaterialSet = other.m_quadMaterialSet;
    m_maxSpriteCount = other.m_maxSpriteCount;
    m_currentSpriteCount = other.m_currentSpriteCount;
    // Must come before the segment is overwritten, because the buffer names needed for the release
    // are lost with the old blocks.
    for (PDataBlockGL& block : m_instanceSegment.m_vertexData)
        releaseBlockBuffers(block);
    m_instanceSegment = other.m_instanceSegment;
    // The copy's blocks make GL buffers of their own: two owners of one buffer would delete it twice.
    for (PDataBlockGL& block : m_instanceSegment.m_vertexData)
        if (!block.usesSharedBuffer()) {
            for (uint32_t i = 0; i < block.m_buffers.getCount(); ++i)
                block.m_buffers[i].m_glBuffer = 0;
            block.m_bufferFlags &= ~PGeometry::kDataBlockBuffersCreated;
        }
    m_textureAtlas = other.m_textureAtlas;
    m_samplerState = other.m_samplerState;
    m_material = other.m_material;
    m_nextAvailableSpriteID = other.m_nextAvailableSpriteID;
    assignOrEmpty(m_indexMap, other.m_indexMap);
    assignOrEmpty(m_slotToSpriteID, other.m_slotToSpriteID);
    assignOrEmpty(m_spriteStorage, other.m_spriteStorage);
    // A mapped copy writes into its own storage, never into the source's.
    m_sprites = other.m_sprites ? m_spriteStorage.data() : nullptr;
    return *this;
}

PSpriteCollection::~PSpriteCollection()
{
    for (PDataBlockGL& block : m_instanceSegment.m_vertexData)
        releaseBlockBuffers(block);
}

// One array of the wrong length is enough to fail. A capacity of 0 with empty arrays counts as set
// up; addSprite then refuses because 0 sprites already fill it.
bool PSpriteCollection::isSetUp() const
{
    return m_indexMap.getCount() == m_maxSpriteCount && m_slotToSpriteID.getCount() == m_maxSpriteCount &&
           m_spriteStorage.getCount() == m_maxSpriteCount;
}

// Gets all memory first and changes the collection only afterwards, so running out of memory
// leaves the previous sprites and block as they were. A success drops all sprites and the mapping:
// call map before adding any.
PResult PSpriteCollection::initialize(uint32_t capacity)
{
    // The instance block first: reused when the segment has exactly one of its own, else a new one.
    PGeometry::PMeshSegment& segment = m_instanceSegment;
    const bool reuse = segment.m_vertexData.m_count == 1 && !segment.m_vertexData[0].usesSharedBuffer();
    PDataBlockGL* newBlock = nullptr;
    if (!reuse) {
        newBlock = PArray<PDataBlockGL>::allocateBlock(1);
        if (!newBlock)
            return PRESULT_OUT_OF_MEMORY;
        ::new (static_cast<void*>(newBlock)) PDataBlockGL();
        if (PResult result = layOutInstanceBlock(*newBlock, capacity)) {
            newBlock->~PDataBlockGL();
            PMemoryBase::free(newBlock);
            return result;
        }
    }

    uint32_t* indexMap = capacity ? PArray<uint32_t>::allocateBlock(capacity) : nullptr;
    uint32_t* slots = capacity ? PArray<uint32_t>::allocateBlock(capacity) : nullptr;
    PSpriteAttributes* storage = capacity ? PArray<PSpriteAttributes>::allocateBlock(capacity) : nullptr;
    // With capacity 0 the three pointers are null on purpose, and no failure is reported.
    if (capacity && (!indexMap || !slots || !storage)) {
        PMemoryBase::free(indexMap);
        PMemoryBase::free(slots);
        PMemoryBase::free(storage);
        if (newBlock) {
            newBlock->~PDataBlockGL();
            PMemoryBase::free(newBlock);
        }
        return PRESULT_OUT_OF_MEMORY;
    }

    if (reuse) {
        if (PResult result = layOutInstanceBlock(segment.m_vertexData[0], capacity)) {
            PMemoryBase::free(indexMap);
            PMemoryBase::free(slots);
            PMemoryBase::free(storage);
            return result;
        }
    } else {
        for (PDataBlockGL& block : segment.m_vertexData)
            releaseBlockBuffers(block);
        segment.m_vertexData.setStorage(newBlock, 1);
    }
    PArray<PSpriteAttributes>::constructElements(storage, capacity);
    m_indexMap.adoptOwned(indexMap, capacity);
    m_slotToSpriteID.adoptOwned(slots, capacity);
    m_spriteStorage.adoptOwned(storage, capacity);
    // removeAllSprites checks isSetUp and fills the index arrays up to this capacity, so the
    // arrays and this count must be in place before it runs.
    m_maxSpriteCount = capacity;
    m_sprites = nullptr;
    // Room for capacity records, none uploaded yet: a draw before the first unmap shows nothing.
    segment.m_vertexData[0].m_elementCount = 0;
    return removeAllSprites();
}

PResult PSpriteCollection::draw(PRendering::PRenderer& renderer)
{
    if (!isSetUp() || m_instanceSegment.m_vertexData.getCount() == 0)
        return PRESULT_NOT_INITIALIZED;
    // With nothing uploaded the renderer would find no instances and draw the quad once as a plain mesh.
    if (m_instanceSegment.m_vertexData[0].m_elementCount == 0)
        return PRESULT_OK;
    return renderer.renderMeshInstance(m_quadMeshInstance, &m_quadMaterialSet, &m_instanceSegment);
}

// The setters of a single sprite come through here to turn an ID into a mapped record. record is
// written only on success. The first failing test decides the result: not set up, not mapped, then
// a bad ID.
PResult PSpriteCollection::findRecord(uint32_t id, PSpriteAttributes*& record)
{
    if (!isSetUp())
        return PRESULT_NOT_INITIALIZED;
    if (!m_sprites)
        return PRESULT_UNKNOWN_ERROR;
    if (id >= m_indexMap.getCount())
        return PRESULT_INVALID_ARGUMENT;
    const uint32_t slot = m_indexMap[id];
    // Also turns away IDs not handed out: a free entry holds the next free ID, not a slot. With
    // capacity 4 and two sprites m_indexMap is {0, 1, 3, 4}; ID 2 gives 3, which is not below 2.
    if (slot >= m_currentSpriteCount)
        return PRESULT_INVALID_ARGUMENT;
    record = &m_sprites[slot];
    return PRESULT_OK;
}

// Changes the CPU record only; like the other sprite setters it shows on screen after the next
// successful unmap.
PResult PSpriteCollection::setPosition(uint32_t id, float x, float y)
{
    PSpriteAttributes* record = nullptr;
    if (PResult result = findRecord(id, record))
        return result;
    record->m_posX = x;
    record->m_posY = y;
    return PRESULT_OK;
}

// The angle is in radians. Sine and cosine are stored with it and must agree with it; writing
// m_phi alone would leave the old rotation in them.
PResult PSpriteCollection::setRotation(uint32_t id, float angle)
{
    PSpriteAttributes* record = nullptr;
    if (PResult result = findRecord(id, record))
        return result;
    record->m_sinPhi = float(std::sin(double(angle)));
    record->m_cosPhi = float(std::cos(double(angle)));
    record->m_phi = angle;
    return PRESULT_OK;
}

PResult PSpriteCollection::setSpriteSize(uint32_t id, float x, float y)
{
    PSpriteAttributes* record = nullptr;
    if (PResult result = findRecord(id, record))
        return result;
    record->m_spriteSizeX = x;
    record->m_spriteSizeY = y;
    return PRESULT_OK;
}

PResult PSpriteCollection::setDepth(uint32_t id, float depth)
{
    PSpriteAttributes* record = nullptr;
    if (PResult result = findRecord(id, record))
        return result;
    record->m_depth = depth;
    return PRESULT_OK;
}

// Takes texels and stores a fraction of the atlas: 64 texels of a 256 wide atlas give 0.25. The
// fraction is not worked out again when m_textureAtlas changes later.
PResult PSpriteCollection::setSpriteTextureSize(uint32_t id, uint32_t width, uint32_t height)
{
    PSpriteAttributes* record = nullptr;
    if (PResult result = findRecord(id, record))
        return result;
    if (!m_textureAtlas)
        return PRESULT_INSUFFICIENT_INFORMATION;
    record->m_textureSizeX = float(width) / float(m_textureAtlas->m_width);
    record->m_textureSizeY = float(height) / float(m_textureAtlas->m_height);
    return PRESULT_OK;
}

PResult PSpriteCollection::setSpriteTextureOrigin(uint32_t id, uint32_t u, uint32_t v)
{
    PSpriteAttributes* record = nullptr;
    if (PResult result = findRecord(id, record))
        return result;
    if (!m_textureAtlas)
        return PRESULT_INSUFFICIENT_INFORMATION;
    record->m_uOrigin = float(u) / float(m_textureAtlas->m_width);
    record->m_vOrigin = float(v) / float(m_textureAtlas->m_height);
    return PRESULT_OK;
}

PResult PSpriteCollection::setSpriteTextureSizeNormalized(uint32_t id, float x, float y)
{
    PSpriteAttributes* record = nullptr;
    if (PResult result = findRecord(id, record))
        return result;
    record->m_textureSizeX = x;
    record->m_textureSizeY = y;
    return PRESULT_OK;
}

PResult PSpriteCollection::setSpriteTextureOriginNormalized(uint32_t id, float u, float v)
{
    PSpriteAttributes* record = nullptr;
    if (PResult result = findRecord(id, record))
        return result;
    record->m_uOrigin = u;
    record->m_vOrigin = v;
    return PRESULT_OK;
}

// Replaces all 52 bytes, m_reserved included. Nothing is derived: the caller must supply a sine
// and cosine that fit m_phi.
PResult PSpriteCollection::setSpriteAttributes(uint32_t id, PSpriteAttributes& attributes)
{
    PSpriteAttributes* record = nullptr;
    if (PResult result = findRecord(id, record))
        return result;
    std::memcpy(static_cast<void*>(record), &attributes, sizeof(PSpriteAttributes));
    return PRESULT_OK;
}

PResult PSpriteCollection::setBufferCount(uint32_t count)
{
    if (m_instanceSegment.m_vertexData.getCount() == 0)
        return PRESULT_NOT_INITIALIZED;
    PDataBlockGL& block = m_instanceSegment.m_vertexData[0];
    const PResult result = block.setBufferCount(count);
    // The old slot number could lie beyond a smaller ring, so counting restarts at 0; after a
    // failure the slot stays.
    if (result == PRESULT_OK)
        block.m_currentSlot = 0;
    return result;
}

// Uploads the live records to the next slot of the instance block and ends the mapping. Until all
// steps have succeeded m_sprites stays set and m_elementCount unchanged, so the caller can try
// again. Without a mapping it does nothing and reports success.
PResult PSpriteCollection::unmap()
{
    if (!m_sprites)
        return PRESULT_OK;
    if (!isSetUp() || m_instanceSegment.m_vertexData.getCount() == 0)
        return PRESULT_NOT_INITIALIZED;
    PDataBlockGL& block = m_instanceSegment.m_vertexData[0];
    PDataBlockGL::PMapping mapping;
    if (PResult result = block.mapNextSlot(mapping))
        return result;
    const size_t bytes = size_t(m_currentSpriteCount) * kRecordStride;
    if (bytes > mapping.m_size) {
        // A block smaller than the sprites (changed after the set-up): nothing is written past it.
        block.unmapBuffer(PGeometry::PBufferRingGL::nextSlot(block));
        block.m_mapState = 0;
        return PRESULT_INVALID_ARGUMENT;
    }
    std::memcpy(mapping.m_data, m_sprites, bytes);
    // Sorts the uploaded copy, not m_sprites: moving the records there would break the slots held
    // in m_indexMap. qsort promises no order among equal depths.
    if (m_sortByDepth && m_currentSpriteCount > 1)
        std::qsort(mapping.m_data, m_currentSpriteCount, kRecordStride, &compareDepth);
    if (PResult result = block.unmapNextSlot(mapping))
        return result;
    m_sprites = nullptr;
    block.m_elementCount = m_currentSpriteCount;
    return PRESULT_OK;
}

// Keeps an existing mapping and does not clear the records, so sprites from before the last unmap
// can be changed in place.
PResult PSpriteCollection::map()
{
    if (!isSetUp())
        return PRESULT_NOT_INITIALIZED;
    if (!m_sprites)
        m_sprites = m_spriteStorage.data();
    return PRESULT_OK;
}

// Works with or without a mapping. m_elementCount stays, so draw goes on showing the last upload
// until the next successful unmap.
PResult PSpriteCollection::removeAllSprites()
{
    if (!isSetUp())
        return PRESULT_NOT_INITIALIZED;
    m_nextAvailableSpriteID = 0;
    m_currentSpriteCount = 0;
    for (uint32_t i = 0; i < m_maxSpriteCount; ++i) {
        // Chains the free IDs: with capacity 4 the entries become 1, 2, 3, 4, and the last, equal
        // to the capacity, ends the chain.
        m_indexMap[i] = i + 1;
        m_slotToSpriteID[i] = kFreeSlot;
    }
    return PRESULT_OK;
}

// Takes the first free ID and the first unused slot. After removeAllSprites the first call gives
// ID 0 in slot 0 and moves m_nextAvailableSpriteID to 1. id is written only on success.
PResult PSpriteCollection::addSprite(uint32_t& id)
{
    if (!isSetUp())
        return PRESULT_NOT_INITIALIZED;
    if (m_currentSpriteCount >= m_maxSpriteCount || !m_sprites)
        return PRESULT_INVALID_ARGUMENT;
    const uint32_t next = m_nextAvailableSpriteID;
    if (next >= m_maxSpriteCount)
        return PRESULT_INVALID_ARGUMENT; // a broken free list
    const uint32_t slot = m_currentSpriteCount;
    // The link must be read before the next line, which reuses the same entry for the slot number.
    m_nextAvailableSpriteID = m_indexMap[next];
    m_indexMap[next] = slot;
    m_slotToSpriteID[slot] = next;
    m_currentSpriteCount = slot + 1;

    PSpriteAttributes& record = m_sprites[slot];
    const uint32_t reserved = record.m_reserved; // undefined for a new sprite: what was there stays
    ::new (static_cast<void*>(&record)) PSpriteAttributes();
    record.m_reserved = reserved;
    id = next;
    return PRESULT_OK;
}

// Returns the ID or a negative number: -2 when the next ID would not fit in int32_t, -1 for any
// failure of the other overload.
int32_t PSpriteCollection::addSprite()
{
    if (m_nextAvailableSpriteID > 0x7FFFFFFFu)
        return -2;
    uint32_t id = 0;
    if (addSprite(id) != PRESULT_OK)
        return -1;
    return int32_t(id);
}

void PSpriteCollection::registerMembers(PClassDescriptor& d)
{
    using C = PSpriteCollection;
    // PSpriteAnimationInfo registers the same array type under the same name; keep the two alike.
    // m_sortByDepth, m_samplerState, m_slotToSpriteID and m_spriteStorage are left out of the
    // registration.
    registerClass<PArray<uint32_t>>("PArray<PUInt32>");
    addMember<&C::m_quadMeshInstance>(d, "m_quadMeshInstance", 8);
    addMember<&C::m_quadMaterialSet>(d, "m_quadMaterialSet", 8);
    addMember<&C::m_maxSpriteCount>(d, "m_maxSpriteCount", 8);
    addMember<&C::m_currentSpriteCount>(d, "m_currentSpriteCount", 8);
    addMember<&C::m_instanceSegment>(d, "m_instanceSegment", 8);
    addMember<&C::m_textureAtlas>(d, "m_textureAtlas", 8);
    addMember<&C::m_sprites>(d, "m_sprites", 8);
    addMember<&C::m_material>(d, "m_material", 8);
    addMember<&C::m_indexMap>(d, "m_indexMap", 8);
    addMember<&C::m_nextAvailableSpriteID>(d, "m_nextAvailableSpriteID", 8);
    addMethod<&C::setPosition>(d, "setPosition");
    addMethod<&C::setRotation>(d, "setRotation");
    addMethod<&C::setSpriteSize>(d, "setSpriteSize");
    addMethod<&C::setDepth>(d, "setDepth");
    addMethod<&C::setSpriteTextureSize>(d, "setSpriteTextureSize");
    addMethod<&C::setSpriteTextureOrigin>(d, "setSpriteTextureOrigin");
    addMethod<&C::setSpriteTextureSizeNormalized>(d, "setSpriteTextureSizeNormalized");
    addMethod<&C::setSpriteTextureOriginNormalized>(d, "setSpriteTextureOriginNormalized");
    addMethod<&C::setSpriteAttributes>(d, "setSpriteAttributes");
    addMethod<&C::getMaxSpriteCount>(d, "getMaxSpriteCount");
    addMethod<&C::getCurrentSpriteCount>(d, "getCurrentSpriteCount");
    addMethod<&C::setBufferCount>(d, "setBufferCount");
    addMethod<&C::unmap>(d, "unmap");
    addMethod<&C::map>(d, "map");
    addMethod<&C::removeAllSprites>(d, "removeAllSprites");
    // The cast picks the overload without a parameter; the name alone would be ambiguous.
    addMethod<static_cast<int32_t (C::*)()>(&C::addSprite)>(d, "addSprite");
}

} // namespace Quelm::PSprite
