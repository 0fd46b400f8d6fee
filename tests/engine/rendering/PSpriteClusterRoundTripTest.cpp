/*
 * Writes a prepared scene of sprite, font and node objects to a cluster file in memory, loads it
 * into an empty cluster and compares the loaded objects with what the scene had set. The whole
 * path runs twice, once for each setting of the writer's byte order flag. Expected values come
 * from SpriteClusterScene, so a change there has to be matched here. Loaded objects are found by
 * type, and their order within a type matters for the nodes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/PEngineModules.h"
#include "engine/core/cluster/PBinaryLoadCluster.h"
#include "engine/core/io/PStreamMemory.h"
#include "engine/rendering/PUtilitySprite.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"
#include "tests/engine/rendering/SpriteClusterScene.h"
#include "tests/tools/cluster/ClusterLoadTestSupport.h"

using namespace Quelm;
using namespace Quelm::PSprite;
using Quelm::PScene::PNode;
using Quelm::PText::PBitmapFont;

namespace {

class SpriteClusterRoundTrip : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        prepareRenderingClasses();
        PSerialization::PUtilitySerialization().initialize();
        // The modules start here, before the test body builds its scene, because the scene's
        // objects need them running.
        registerModule<PUtilitySprite>().initialize();
        registerModule<PText::PUtilityText>().initialize();
        registerModule<PScene::PUtilityScene>().initialize();
    }
};

TEST_F(SpriteClusterRoundTrip, SpritesAtlasesFontsAndNodesLoadBack)
{
    SpriteClusterScene scene;
    ASSERT_TRUE(scene.m_complete);
    // Both passes write the same scene object, so writing must leave it unchanged. The trace names
    // the pass in which a check failed.
    for (bool otherByteOrder : {false, true}) {
        SCOPED_TRACE(otherByteOrder);
        ClusterTool::ClusterWriter writer;
        scene.addTo(writer);
        // Declared before the cluster and so destroyed after it: the memory reader lends out these
        // bytes, and loaded objects may still refer to them.
        const std::vector<uint8_t> file = writer.write({otherByteOrder});
        ASSERT_FALSE(file.empty()) << writer.getError();

        PCluster cluster;
        PSerialization::PStreamReaderMemory reader(file.data(), uint32_t(file.size()));
        ASSERT_EQ(PSerialization::PBinary::loadCluster(reader, cluster), PRESULT_OK);
        const auto collections = objectsOf<PSpriteCollection>(cluster);
        const auto attributes = objectsOf<PSpriteAttributes>(cluster);
        const auto atlases = objectsOf<PTextureAtlasInfo>(cluster);
        const auto animations = objectsOf<PSpriteAnimationInfo>(cluster);
        const auto fonts = objectsOf<PBitmapFont>(cluster);
        const auto nodes = objectsOf<PNode>(cluster);
        // The counts are asserted first because the code below indexes these vectors without
        // further checks.
        ASSERT_EQ(collections.size(), 1u);
        ASSERT_EQ(attributes.size(), 1u);
        ASSERT_EQ(atlases.size(), 1u);
        ASSERT_EQ(animations.size(), 1u);
        ASSERT_EQ(fonts.size(), 1u);
        ASSERT_EQ(nodes.size(), 3u);

        PSpriteCollection& c = *collections[0];
        EXPECT_EQ(c.getMaxSpriteCount(), 3u);
        ASSERT_EQ(c.m_indexMap.getCount(), 3u);
        EXPECT_EQ(c.m_indexMap[2], 2u);
        EXPECT_EQ(c.m_slotToSpriteID.getCount(), 0u) << "not a cluster member";
        EXPECT_EQ(c.map(), PRESULT_NOT_INITIALIZED) << "a loaded collection is not set up";
        EXPECT_EQ(attributes[0]->m_posX, 12.5f);
        EXPECT_EQ(attributes[0]->m_depth, 4.0f);
        // The scene never sets this member, so the constructor's default of 1 has to survive the
        // trip too.
        EXPECT_EQ(attributes[0]->m_cosPhi, 1.0f);

        PTextureAtlasInfo& atlas = *atlases[0];
        ASSERT_EQ(atlas.m_subTextures.getCount(), 2u);
        EXPECT_STREQ(atlas.m_subTextures[1].m_name.c_str(), "walk");
        EXPECT_EQ(atlas.m_subTextures[1].m_uOrigin, 0.5f);
        PSpriteAnimationInfo& animation = *animations[0];
        EXPECT_STREQ(animation.m_name.c_str(), "walkCycle");
        // In the scene this pointer held the address of the scene's own atlas. After loading it
        // must lead to the atlas in the same cluster.
        EXPECT_EQ(animation.m_textureAtlasInfo, &atlas);
        ASSERT_EQ(animation.getSubTextureCount(), 3u);
        EXPECT_EQ(animation.m_subTextureIDs[0], 1u);
        ASSERT_EQ(animation.addSubTextureID(4), PRESULT_OK) << "cluster storage is copied, never freed";
        EXPECT_EQ(animation.getSubTextureCount(), 4u);

        PBitmapFont& font = *fonts[0];
        EXPECT_EQ(font.m_fontSize, 24u);
        EXPECT_TRUE(font.m_isSDF);
        EXPECT_EQ(font.m_lineSpacing, 30.0f);
        ASSERT_EQ(font.m_characterInfo.getCount(), 2u);
        // The scene fills in only glyph 1, so that is the one compared.
        EXPECT_EQ(font.m_characterInfo[1].m_characterCode, 'A');
        EXPECT_EQ(font.m_characterInfo[1].m_uv[1], 0.75f);
        EXPECT_EQ(font.m_characterInfo[1].m_advance[0], 11.0f);
        EXPECT_TRUE(font.m_characterInfo[1].m_rotated);
        ASSERT_EQ(font.m_kerningInfo.getCount(), 3u);
        // A negative value shows that the sign survives in both byte orders.
        EXPECT_EQ(font.m_kerningInfo[2], -3);

        // The scene adds root, first and second in that order, giving nodes 0, 1 and 2. A new
        // child goes to the front of the list, so the root's first child is nodes[2], followed by
        // nodes[1], which ends the chain.
        PNode& root = *nodes[0];
        EXPECT_STREQ(root.getName().c_str(), "root");
        EXPECT_EQ(root.getFirstChild(), nodes[2]);
        EXPECT_EQ(nodes[2]->getNextSibling(), nodes[1]);
        EXPECT_EQ(nodes[1]->getNextSibling(), nullptr);
        EXPECT_EQ(nodes[1]->getParent(), &root);
        EXPECT_EQ(nodes[2]->getLocalMatrix().m_elements[12], 5.0f);
        // Element 15 was never set by the scene, so this is the matrix's default, next to the 5
        // stored in element 12.
        EXPECT_EQ(nodes[2]->getLocalMatrix().m_elements[15], 1.0f);
    }
}

} // namespace
