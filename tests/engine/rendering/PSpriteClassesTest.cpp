/*
 * Checks the sprite records as plain objects: the values they are built with, where the attribute
 * record's members lie, and how their arrays and names behave when grown or copied. The fixture
 * registers the classes once for the whole suite, and each test then builds its own objects on the
 * stack. The array and copy tests compare addresses as well as contents, which tells a real copy
 * from a shared block. One test makes an allocation fail through a setting in PMemoryBase that
 * outlasts the test body, so the fixture resets it after each test.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/base/PMemoryBase.h"
#include "engine/rendering/PSpriteAnimationInfo.h"
#include "engine/rendering/PSpriteAttributes.h"
#include "engine/rendering/PSubTextureInfo.h"
#include "engine/rendering/PTextureAtlasInfo.h"
#include "engine/rendering/PUtilitySprite.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"

using namespace Quelm;
using namespace Quelm::PSprite;

namespace {

class SpriteClasses : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        prepareRenderingClasses();
        registerModule<PUtilitySprite>().initialize();
    }
    // Runs even when an ASSERT leaves a test early, so an armed allocation failure cannot reach
    // the next test.
    void TearDown() override { PMemoryBase::injectFailure(-1); }
};

TEST_F(SpriteClasses, DefaultsShowTheWholeTexture)
{
    PSpriteAttributes attributes;
    EXPECT_EQ(attributes.m_posX, 0.0f);
    EXPECT_EQ(attributes.m_posY, 0.0f);
    EXPECT_EQ(attributes.m_sinPhi, 0.0f);
    EXPECT_EQ(attributes.m_cosPhi, 1.0f);
    EXPECT_EQ(attributes.m_uOrigin, 0.0f);
    EXPECT_EQ(attributes.m_vOrigin, 0.0f);
    EXPECT_EQ(attributes.m_textureSizeX, 1.0f);
    EXPECT_EQ(attributes.m_textureSizeY, 1.0f);
    EXPECT_EQ(attributes.m_spriteSizeX, 100.0f);
    EXPECT_EQ(attributes.m_spriteSizeY, 100.0f);
    EXPECT_EQ(attributes.m_depth, -10.0f);
    EXPECT_EQ(attributes.m_phi, 0.0f);

    PSubTextureInfo sub;
    // An unnamed record returns null, not an empty string. EXPECT_STREQ takes two nulls as equal
    // but would fail on null against "".
    EXPECT_STREQ(sub.m_name.c_str(), nullptr);
    EXPECT_EQ(sub.m_uOrigin, 0.0f);
    EXPECT_EQ(sub.m_vOrigin, 0.0f);
    EXPECT_EQ(sub.m_textureSizeX, 1.0f);
    EXPECT_EQ(sub.m_textureSizeY, 1.0f);

    PTextureAtlasInfo atlas;
    EXPECT_EQ(atlas.m_texture, nullptr);
    EXPECT_EQ(atlas.m_subTextures.getCount(), 0u);
    PSpriteAnimationInfo animation;
    EXPECT_EQ(animation.getSubTextureCount(), 0u);
    EXPECT_EQ(animation.m_textureAtlasInfo, nullptr);
}

TEST_F(SpriteClasses, TheAttributeMembersLieAtTheirUploadedBytes)
{
    const PClassDescriptor* d = getTypeDescriptor<PSpriteAttributes>();
    EXPECT_EQ(d->getSize(), 52u);
    // The offsets must run 4, 8, 12 and so on up to 48, in list order, and the last member then
    // ends at 48 + 4 = 52, the full size. Reordering members or adding one breaks the match.
    uint32_t expected = 4;
    uint32_t count = 0;
    for (const PClassMember* member = d->getDataMembers().first(); member; member = d->getDataMembers().next(member)) {
        const auto& data = *static_cast<const PClassDataMember*>(member);
        EXPECT_EQ(data.m_offset, expected) << data.m_name;
        EXPECT_EQ(data.m_flags & 0xFFu, 0u) << data.m_name;
        expected += 4;
        ++count;
    }
    EXPECT_EQ(count, 12u);
}

TEST_F(SpriteClasses, AddSubTextureIdAppendsAndKeepsDuplicates)
{
    PSpriteAnimationInfo animation;
    for (uint32_t id : {7u, 7u, 2u})
        ASSERT_EQ(animation.addSubTextureID(id), PRESULT_OK);
    ASSERT_EQ(animation.getSubTextureCount(), 3u);
    EXPECT_EQ(animation.m_subTextureIDs[0], 7u);
    EXPECT_EQ(animation.m_subTextureIDs[1], 7u);
    EXPECT_EQ(animation.m_subTextureIDs[2], 2u);

    // With 0 the very next allocation fails. Going from 3 to 4 entries must therefore allocate; an
    // array that kept spare room would return PRESULT_OK here.
    PMemoryBase::injectFailure(0);
    EXPECT_EQ(animation.addSubTextureID(9), PRESULT_OUT_OF_MEMORY);
    PMemoryBase::injectFailure(-1);
    EXPECT_EQ(animation.getSubTextureCount(), 3u) << "unchanged without memory";
    EXPECT_EQ(animation.m_subTextureIDs[2], 2u);
}

TEST_F(SpriteClasses, AddSubTextureIdCopiesExternalStorageIntoAnOwnedBlock)
{
    uint32_t external[2] = {4, 5};
    PSpriteAnimationInfo animation;
    // The array only borrows this stack block, so the append has to bring 4 and 5 into memory of
    // its own before it adds 6.
    animation.m_subTextureIDs.setExternal(external, 2);
    ASSERT_EQ(animation.addSubTextureID(6), PRESULT_OK);
    EXPECT_TRUE(animation.m_subTextureIDs.isOwned());
    EXPECT_NE(animation.m_subTextureIDs.data(), external);
    ASSERT_EQ(animation.getSubTextureCount(), 3u);
    EXPECT_EQ(animation.m_subTextureIDs[2], 6u);
    EXPECT_EQ(external[0], 4u);
    EXPECT_EQ(external[1], 5u);
}

TEST_F(SpriteClasses, ResizingSubTexturesKeepsTheFirstAndAddsDefaults)
{
    PTextureAtlasInfo atlas;
    ASSERT_EQ(atlas.m_subTextures.resize(2), PRESULT_OK);
    atlas.m_subTextures[0].m_name.set("idle");
    atlas.m_subTextures[1].m_uOrigin = 0.5f;
    // Kept for its address alone: the resize may release this text, so it must not be read
    // afterwards.
    const char* idleText = atlas.m_subTextures[0].m_name.c_str();
    ASSERT_EQ(atlas.m_subTextures.resize(4), PRESULT_OK);
    ASSERT_EQ(atlas.m_subTextures.getCount(), 4u);
    EXPECT_STREQ(atlas.m_subTextures[0].m_name.c_str(), "idle");
    EXPECT_NE(atlas.m_subTextures[0].m_name.c_str(), idleText) << "names are copied";
    EXPECT_EQ(atlas.m_subTextures[1].m_uOrigin, 0.5f);
    // Entry 3 exists only through the growth from 2 to 4. Its 1.0 shows that new entries get the
    // constructor's defaults and are not merely zeroed.
    EXPECT_EQ(atlas.m_subTextures[3].m_textureSizeX, 1.0f);
    PSubTextureInfo* block = atlas.m_subTextures.data();
    ASSERT_EQ(atlas.m_subTextures.resize(4), PRESULT_OK);
    EXPECT_EQ(atlas.m_subTextures.data(), block) << "the same count changes nothing";
}

TEST_F(SpriteClasses, CopiesOwnTheirNamesAndArrays)
{
    PTextureAtlasInfo atlas;
    ASSERT_EQ(atlas.m_subTextures.resize(1), PRESULT_OK);
    atlas.m_subTextures[0].m_name.set("walk");
    PSpriteAnimationInfo animation;
    animation.setName("run");
    animation.m_textureAtlasInfo = &atlas;
    ASSERT_EQ(animation.addSubTextureID(0), PRESULT_OK);

    PTextureAtlasInfo atlasCopy(atlas);
    PSpriteAnimationInfo animationCopy(animation);
    EXPECT_NE(atlasCopy.m_subTextures.data(), atlas.m_subTextures.data());
    EXPECT_STREQ(atlasCopy.m_subTextures[0].m_name.c_str(), "walk");
    // This compares the two pointers, while the STREQ below compares the text.
    EXPECT_NE(animationCopy.m_name.c_str(), animation.m_name.c_str());
    EXPECT_STREQ(animationCopy.m_name.c_str(), "run");
    // The atlas is a plain reference: the copied animation still points to the original atlas, not
    // to atlasCopy.
    EXPECT_EQ(animationCopy.m_textureAtlasInfo, &atlas);
    EXPECT_NE(animationCopy.m_subTextureIDs.data(), animation.m_subTextureIDs.data());
}

} // namespace
