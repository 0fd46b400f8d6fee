/*
 * Exercises a sprite collection from setup through editing to upload. Sprites are added and
 * changed in CPU storage while the collection is mapped, and unmapping copies the records in use
 * to the next buffer of a ring. Identifiers come from a free list kept in the index map, so many
 * tests look at that map and the storage directly. A GL recorder holds the buffer contents, which
 * lets the tests read back what was uploaded and make a mapping fail on request.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/base/PMemoryBase.h"
#include "engine/core/semantics/PEngineSemantics.h"
#include "engine/rendering/PSpriteCollection.h"
#include "engine/rendering/PTexture2D.h"
#include "engine/rendering/PUtilitySprite.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"
#include "tests/engine/gl/GLRecorder.h"

using namespace Quelm;
using namespace Quelm::PSprite;
using Quelm::PGeometry::PDataBlockGL;

namespace {

class SpriteCollection : public ::testing::Test {
public:
    // Type registration is done once for the whole suite, before the first collection is built.
    // The recorder is a member instead, so each test starts with an empty log.
    static void SetUpTestSuite()
    {
        prepareRenderingClasses();
        registerModule<PUtilitySprite>().initialize();
    }
    SpriteCollection() { m_gl.m_table.m_glMapBufferRange = nullptr; } // the whole-buffer map, which the recorder serves

    // A collection of the capacity, set up and mapped.
    std::unique_ptr<PSpriteCollection> mapped(uint32_t capacity)
    {
        auto collection = std::make_unique<PSpriteCollection>();
        // Uses EXPECT because the fatal ASSERT macros can't be used in a function that returns a
        // value. A failed setup is reported, and the test goes on with the collection as it is.
        EXPECT_EQ(collection->initialize(capacity), PRESULT_OK);
        EXPECT_EQ(collection->map(), PRESULT_OK);
        return collection;
    }

    // The records of the block's current slot.
    std::vector<PSpriteAttributes> uploaded(PSpriteCollection& collection)
    {
        PDataBlockGL& block = collection.m_instanceSegment.m_vertexData[0];
        // The recorder keeps buffer contents by GL name, so the current slot is first resolved to
        // its name. The number of records comes from m_elementCount, which counts uploaded sprites
        // and not the capacity.
        const std::vector<uint8_t>& bytes = m_gl.m_buffers[block.m_buffers[block.m_currentSlot].m_glBuffer];
        std::vector<PSpriteAttributes> records(block.m_elementCount);
        std::memcpy(static_cast<void*>(records.data()), bytes.data(), records.size() * sizeof(PSpriteAttributes));
        return records;
    }

    GLRecorder m_gl;
};

TEST_F(SpriteCollection, AFreshCollectionIsEmptyAndAddsNothing)
{
    PSpriteCollection collection;
    EXPECT_EQ(collection.getMaxSpriteCount(), 0u);
    EXPECT_EQ(collection.getCurrentSpriteCount(), 0u);
    EXPECT_EQ(collection.addSprite(), -1);
    EXPECT_EQ(collection.unmap(), PRESULT_OK) << "unmapped: nothing to upload";
    EXPECT_TRUE(m_gl.m_log.empty());
}

TEST_F(SpriteCollection, SettingUpGivesTheInstanceSegmentOneBlockOfThreeInstanceStreams)
{
    auto collection = mapped(5);
    EXPECT_EQ(collection->getMaxSpriteCount(), 5u);
    ASSERT_EQ(collection->m_instanceSegment.m_vertexData.m_count, 1u);
    PDataBlockGL& block = collection->m_instanceSegment.m_vertexData[0];
    // Three float4 streams of 16 bytes start at offsets 4, 20 and 36 and end at 52. The first four
    // bytes of a record belong to no stream.
    EXPECT_EQ(block.m_stride, 52u);
    EXPECT_EQ(block.m_dataSize, 5u * 52u);
    EXPECT_EQ(block.m_elementCount, 0u) << "room for five, none uploaded";
    ASSERT_EQ(block.m_streams.getCount(), 3u);
    const char* types[3] = {"InstanceTransform0", "InstanceTransform1", "InstanceTransform2"};
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(block.m_streams[i].m_offset, 4u + 16u * i);
        EXPECT_EQ(block.m_streams[i].m_renderDataType, PGeometry::getBuiltInRenderDataType(types[i]));
        EXPECT_EQ(block.m_streams[i].m_type, 3) << "float4";
    }
    // The free list starts at m_nextAvailableSpriteID, and the index map entry of a free
    // identifier names the next free one. The last entry holds the capacity, 5, which marks the
    // end. A slot without a sprite holds 0xFFFFFFFF.
    EXPECT_EQ(collection->m_nextAvailableSpriteID, 0u);
    EXPECT_EQ(collection->m_indexMap[4], 5u) << "the free list ends at the capacity";
    EXPECT_EQ(collection->m_slotToSpriteID[4], 0xFFFFFFFFu);
}

TEST_F(SpriteCollection, SettersWaitForMapAndMapTwiceIsMapOnce)
{
    auto collection = mapped(2);
    ASSERT_EQ(collection->addSprite(), 0);
    EXPECT_EQ(collection->map(), PRESULT_OK);
    EXPECT_EQ(collection->m_sprites, collection->m_spriteStorage.data());
    ASSERT_EQ(collection->unmap(), PRESULT_OK);
    EXPECT_EQ(collection->m_sprites, nullptr);
    // While unmapped, m_sprites is null and there is no record to write to. The setters report an
    // error, and the two forms of addSprite fail in their own ways: one returns -1, the other a
    // result code.
    EXPECT_EQ(collection->setPosition(0, 1.0f, 2.0f), PRESULT_UNKNOWN_ERROR);
    EXPECT_EQ(collection->setDepth(0, 1.0f), PRESULT_UNKNOWN_ERROR);
    EXPECT_EQ(collection->addSprite(), -1);
    uint32_t id = 0;
    EXPECT_EQ(collection->addSprite(id), PRESULT_INVALID_ARGUMENT);
}

TEST_F(SpriteCollection, IdentifiersComeInOrderUntilTheCapacity)
{
    auto collection = mapped(3);
    EXPECT_EQ(collection->addSprite(), 0);
    EXPECT_EQ(collection->addSprite(), 1);
    // Being below the capacity is not enough: an identifier must also have been handed out. Later,
    // 3 and 0xFFFFFFFF fail because they lie outside the three-entry index map.
    EXPECT_EQ(collection->setPosition(2, 1.0f, 1.0f), PRESULT_INVALID_ARGUMENT) << "identifier 2 is not in use yet";
    EXPECT_EQ(collection->addSprite(), 2);
    EXPECT_EQ(collection->addSprite(), -1);
    EXPECT_EQ(collection->getCurrentSpriteCount(), 3u);
    for (uint32_t id : {3u, 0xFFFFFFFFu})
        EXPECT_EQ(collection->setPosition(id, 1.0f, 1.0f), PRESULT_INVALID_ARGUMENT) << "past the index map: " << id;

    EXPECT_EQ(collection->removeAllSprites(), PRESULT_OK);
    EXPECT_EQ(collection->getCurrentSpriteCount(), 0u);
    EXPECT_EQ(collection->addSprite(), 0) << "identifiers are handed out afresh";

    // The short form of addSprite returns a signed number, and 0x80000000 would turn negative. It
    // is refused with -2 before a sprite is added, so the count stays at 1.
    collection->m_nextAvailableSpriteID = 0x80000000u;
    EXPECT_EQ(collection->addSprite(), -2);
    EXPECT_EQ(collection->getCurrentSpriteCount(), 1u);
    collection->m_nextAvailableSpriteID = 7; // a broken free list, past the arrays
    EXPECT_EQ(collection->addSprite(), -1);
    EXPECT_EQ(collection->getCurrentSpriteCount(), 1u);
}

TEST_F(SpriteCollection, ANewSpriteHasTheDefaultRecord)
{
    auto collection = mapped(1);
    // Leaves a stale value in the unused slot, so the check for 0 shows that adding a sprite
    // writes the whole default record and does not rely on the storage being fresh.
    collection->m_spriteStorage[0].m_posX = 9.0f;
    ASSERT_EQ(collection->addSprite(), 0);
    const PSpriteAttributes& record = collection->m_spriteStorage[0];
    EXPECT_EQ(record.m_posX, 0.0f);
    EXPECT_EQ(record.m_cosPhi, 1.0f);
    EXPECT_EQ(record.m_textureSizeY, 1.0f);
    EXPECT_EQ(record.m_spriteSizeX, 100.0f);
    EXPECT_EQ(record.m_depth, -10.0f);
}

TEST_F(SpriteCollection, SettersWriteTheirFields)
{
    auto collection = mapped(1);
    ASSERT_EQ(collection->addSprite(), 0);
    PSpriteAttributes& record = collection->m_spriteStorage[0];
    ASSERT_EQ(collection->setRotation(0, 0.0f), PRESULT_OK);
    EXPECT_EQ(record.m_sinPhi, 0.0f);
    EXPECT_EQ(record.m_cosPhi, 1.0f);
    EXPECT_EQ(record.m_phi, 0.0f);
    ASSERT_EQ(collection->setRotation(0, 1.5f), PRESULT_OK);
    // The comparison is exact, so the setter has to give the double-precision sine rounded to
    // float. A sine computed in single precision could differ in the last bit.
    EXPECT_EQ(record.m_sinPhi, float(std::sin(1.5)));
    EXPECT_EQ(record.m_phi, 1.5f);
    ASSERT_EQ(collection->setSpriteSize(0, 3.0f, 4.0f), PRESULT_OK);
    EXPECT_EQ(record.m_spriteSizeY, 4.0f);
    ASSERT_EQ(collection->setSpriteTextureOriginNormalized(0, 0.5f, 0.25f), PRESULT_OK);
    EXPECT_EQ(record.m_vOrigin, 0.25f);
    ASSERT_EQ(collection->setSpriteTextureSizeNormalized(0, 0.125f, 0.75f), PRESULT_OK);
    EXPECT_EQ(record.m_textureSizeX, 0.125f);

    PSpriteAttributes given;
    given.m_reserved = 0xA5A5A5A5u;
    given.m_phi = 2.0f; // inconsistent with sine and cosine: stored as given
    ASSERT_EQ(collection->setSpriteAttributes(0, given), PRESULT_OK);
    EXPECT_EQ(std::memcmp(&record, &given, sizeof(given)), 0) << "the whole record, reserved word included";
}

TEST_F(SpriteCollection, PixelValuesAreNormalisedByTheAtlasAndNeedOne)
{
    auto collection = mapped(1);
    ASSERT_EQ(collection->addSprite(), 0);
    // Pixel values are divided by the atlas size, so without an atlas there is nothing to divide
    // by and the call is refused.
    EXPECT_EQ(collection->setSpriteTextureSize(0, 64, 32), PRESULT_INSUFFICIENT_INFORMATION);
    EXPECT_EQ(collection->setSpriteTextureOrigin(0, 64, 32), PRESULT_INSUFFICIENT_INFORMATION);
    PRendering::PTexture2D atlas;
    atlas.m_width = 256;
    atlas.m_height = 128;
    collection->m_textureAtlas = &atlas;
    // The width gives 64 / 256 = 0.25 and the height 32 / 128 = 0.25. The origin below gives 128 /
    // 256 = 0.5 and 96 / 128 = 0.75.
    ASSERT_EQ(collection->setSpriteTextureSize(0, 64, 32), PRESULT_OK);
    EXPECT_EQ(collection->m_spriteStorage[0].m_textureSizeX, 0.25f);
    EXPECT_EQ(collection->m_spriteStorage[0].m_textureSizeY, 0.25f);
    ASSERT_EQ(collection->setSpriteTextureOrigin(0, 128, 96), PRESULT_OK);
    EXPECT_EQ(collection->m_spriteStorage[0].m_uOrigin, 0.5f);
    EXPECT_EQ(collection->m_spriteStorage[0].m_vOrigin, 0.75f);
}

TEST_F(SpriteCollection, UnmapUploadsSortedByDepthWhileTheStorageKeepsSlotOrder)
{
    auto collection = mapped(3);
    collection->m_sortByDepth = true;
    const float depths[3] = {3.0f, -1.0f, 2.0f};
    for (float depth : depths) {
        const int32_t id = collection->addSprite();
        ASSERT_GE(id, 0);
        ASSERT_EQ(collection->setDepth(uint32_t(id), depth), PRESULT_OK);
        // The identifier is stored as the x position, so a record can still be recognised once
        // sorting has moved it.
        ASSERT_EQ(collection->setPosition(uint32_t(id), float(id), 0.0f), PRESULT_OK);
    }
    ASSERT_EQ(collection->unmap(), PRESULT_OK);
    // Depths 3, -1 and 2 of identifiers 0, 1 and 2 are uploaded in ascending order as -1, 2 and 3,
    // which puts identifier 0 last.
    std::vector<PSpriteAttributes> records = uploaded(*collection);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].m_depth, -1.0f);
    EXPECT_EQ(records[1].m_depth, 2.0f);
    EXPECT_EQ(records[2].m_depth, 3.0f);
    EXPECT_EQ(records[2].m_posX, 0.0f) << "identifier 0 went last";

    ASSERT_EQ(collection->map(), PRESULT_OK);
    // Identifiers lead to storage slots, so sorting must not move the records in storage. If it
    // did, this call would change the depth of another sprite.
    ASSERT_EQ(collection->setDepth(0, 7.0f), PRESULT_OK);
    EXPECT_EQ(collection->m_spriteStorage[0].m_depth, 7.0f) << "identifier 0 still names the record of depth 3";
    ASSERT_EQ(collection->unmap(), PRESULT_OK);
    EXPECT_EQ(uploaded(*collection)[2].m_depth, 7.0f);
}

TEST_F(SpriteCollection, AFailedUploadStaysMappedAndRetries)
{
    auto collection = mapped(2);
    ASSERT_EQ(collection->addSprite(), 0);
    // Makes mapping of the array buffer target fail. Unmap then keeps m_sprites set, so the edits
    // are not lost and a later unmap can upload them.
    m_gl.m_failMap = {GL_ARRAY_BUFFER};
    EXPECT_EQ(collection->unmap(), PRESULT_UNKNOWN_ERROR);
    EXPECT_NE(collection->m_sprites, nullptr);
    m_gl.m_failMap.clear();
    ASSERT_EQ(collection->unmap(), PRESULT_OK);
    EXPECT_EQ(uploaded(*collection).size(), 1u);
}

TEST_F(SpriteCollection, SetBufferCountResizesTheRingAndRestartsAtSlotZero)
{
    auto collection = mapped(1);
    ASSERT_EQ(collection->setBufferCount(3), PRESULT_OK);
    PDataBlockGL& block = collection->m_instanceSegment.m_vertexData[0];
    EXPECT_EQ(block.m_buffers.getCount(), 3u);
    // An upload moves on to the next slot of the ring, here from 0 to 1. Changing the buffer count
    // afterwards returns to slot 0, which exists in a ring of whatever new size.
    ASSERT_EQ(collection->unmap(), PRESULT_OK);
    EXPECT_EQ(block.m_currentSlot, 1u);
    ASSERT_EQ(collection->setBufferCount(2), PRESULT_OK);
    EXPECT_EQ(block.m_currentSlot, 0u);
}

TEST_F(SpriteCollection, ACollectionNotSetUpRefusesEveryMethod)
{
    // As one read from a cluster: a capacity and an index map, but not the two unregistered arrays.
    PSpriteCollection collection;
    collection.m_maxSpriteCount = 2;
    ASSERT_EQ(collection.m_indexMap.resize(2), PRESULT_OK);
    PSpriteAttributes stray;
    // A non-null m_sprites normally means mapped, so that pointer alone can't tell whether the
    // collection is usable. The methods below must notice the missing arrays first, or they would
    // write through it.
    collection.m_sprites = &stray; // a pointer the cluster carried
    EXPECT_EQ(collection.map(), PRESULT_NOT_INITIALIZED);
    EXPECT_EQ(collection.removeAllSprites(), PRESULT_NOT_INITIALIZED);
    EXPECT_EQ(collection.setPosition(0, 1.0f, 1.0f), PRESULT_NOT_INITIALIZED);
    EXPECT_EQ(collection.setSpriteAttributes(0, stray), PRESULT_NOT_INITIALIZED);
    uint32_t id = 0;
    EXPECT_EQ(collection.addSprite(id), PRESULT_NOT_INITIALIZED);
    EXPECT_EQ(collection.unmap(), PRESULT_NOT_INITIALIZED);
    EXPECT_EQ(collection.setBufferCount(2), PRESULT_NOT_INITIALIZED);

    // Setting up with the capacity already stored creates the missing arrays and drops the stray
    // pointer. The collection then has to be mapped like a new one.
    ASSERT_EQ(collection.initialize(collection.getMaxSpriteCount()), PRESULT_OK);
    EXPECT_EQ(collection.m_sprites, nullptr);
    ASSERT_EQ(collection.map(), PRESULT_OK);
    EXPECT_EQ(collection.addSprite(), 0);
}

TEST_F(SpriteCollection, ASetUpWithoutMemoryLeavesTheCollectionAsItWas)
{
    auto collection = mapped(2);
    ASSERT_EQ(collection->addSprite(), 0);
    // Fails a different allocation in each round. Capacity, sprite count and storage must still be
    // the old ones, so setup may not replace a member until the allocations it needs have
    // succeeded.
    for (int32_t failing = 0; failing < 3; ++failing) {
        SCOPED_TRACE(failing);
        PMemoryBase::injectFailure(failing);
        EXPECT_EQ(collection->initialize(8), PRESULT_OUT_OF_MEMORY);
        PMemoryBase::injectFailure(-1);
        EXPECT_EQ(collection->getMaxSpriteCount(), 2u);
        EXPECT_EQ(collection->getCurrentSpriteCount(), 1u);
        EXPECT_EQ(collection->m_spriteStorage.getCount(), 2u);
    }
}

TEST_F(SpriteCollection, ACopyOwnsItsArraysAndWritesIntoItsOwnStorage)
{
    auto collection = mapped(2);
    ASSERT_EQ(collection->addSprite(), 0);
    // The original is mapped when it is copied, so its m_sprites points into its own storage. The
    // copy has to point into its new storage instead, or setPosition on the copy would move the
    // original's sprite.
    PSpriteCollection copy(*collection);
    EXPECT_NE(copy.m_indexMap.data(), collection->m_indexMap.data());
    EXPECT_EQ(copy.m_sprites, copy.m_spriteStorage.data());
    ASSERT_EQ(copy.setPosition(0, 5.0f, 6.0f), PRESULT_OK);
    EXPECT_EQ(collection->m_spriteStorage[0].m_posX, 0.0f);
    // The copy also takes over the state of the free list: identifier 0 is in use, so 1 comes
    // next.
    EXPECT_EQ(copy.addSprite(), 1);
}

} // namespace
