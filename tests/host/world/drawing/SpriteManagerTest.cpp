/*
 * Checks the path of a sprite draw from the depth and name helpers, through batching, to the
 * vertices that a recording renderer receives. An item is begun for an entry, given its position
 * and frame, and committed; a flush turns the committed items into one batch, and a frame reset
 * moves on to the other half of the segment pool. One fixture builds its entries by hand, so
 * batching and dynamic sprites need no atlas file. The fixture derived from it adds an archive and
 * tables, so that the same manager loads atlases, counts references to them and unloads them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/PEngineModules.h"
#include "engine/core/cluster/PUtilitySerialization.h"
#include "engine/gl/PClusterPlatformLoaderGL.h"
#include "engine/rendering/PSpriteAnimationInfo.h"
#include "engine/rendering/PTextureAtlasInfo.h"
#include "gml/builtins/drawing/GMLSpriteDrawHooks.h"
#include "host/shell/graphics/ClusterManager.h"
#include "host/shell/graphics/FrameScratch.h"
#include "host/shell/data/GMKDataManager.h"
#include "host/shell/graphics/HostPassTypes.h"
#include "host/world/drawing/SpriteManager.h"
#include "host/world/drawing/SpriteVertices.h"
#include "host/world/objects/WorldHooks.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"
#include "tests/host/world/HostEngineTestSupport.h"
#include "tests/engine/gl/GLRecorder.h"
#include "tests/host/shell/DataTestSupport.h"
#include "tests/host/world/SpriteTestSupport.h"
#include "tools/atlas/AtlasClusterWriter.h"
#include "tools/data/AtlasTableWriter.h"
#include "tools/data/TableWriter.h"

using namespace Quelm;
using namespace Quelm::PRendering;
using namespace Quelm::PSprite;

namespace {

// ---- Pure helpers ----

struct DepthCase {
    int32_t depth;
    float z;
};

class DepthToZTable : public ::testing::TestWithParam<DepthCase> {};

TEST_P(DepthToZTable, GivesTheLayerZ)
{
    const float z = DepthToZ(GetParam().depth);
    EXPECT_EQ(z, GetParam().z);
    // EXPECT_EQ takes 0.0 and -0.0 as equal, so the sign bit is compared on its own. Without this,
    // a result of 0.0 would pass for the rows that expect -0.0.
    EXPECT_EQ(std::signbit(z), std::signbit(GetParam().z)) << "the sign of zero too";
}

// Depths fall into bands. From -101 to 100 the rows fit z = -150 - depth, so -101 gives -49 and
// 100 gives -250; from 1000 to 1010 they fit z = -300 - (depth - 1000), so 1005 gives -305. A
// depth just outside these bands, such as -102, 101 or 1011, gives -0.0.
INSTANTIATE_TEST_SUITE_P(Depths, DepthToZTable,
                         ::testing::Values(DepthCase{-100000, -1.25f}, DepthCase{-10001, -1.5f},
                                           DepthCase{-10000, -2.0f}, DepthCase{-1000, -3.0f},
                                           DepthCase{-101, -49.0f}, DepthCase{0, -150.0f}, DepthCase{100, -250.0f},
                                           DepthCase{101, -0.0f}, DepthCase{1000, -300.0f},
                                           DepthCase{1005, -305.0f}, DepthCase{1010, -310.0f},
                                           DepthCase{1011, -0.0f}, DepthCase{10000, -350.0f},
                                           DepthCase{9999999, -399.0f}, DepthCase{100000, -0.0f},
                                           DepthCase{200000, -398.0f}, DepthCase{-102, -0.0f}),
                         [](const auto& info) {
                             const int32_t d = info.param.depth;
                             // GoogleTest takes only letters, digits and underscores in a test
                             // name, so the sign becomes a word: -101 is named minus101. Negating
                             // as int64_t keeps even the lowest int32_t from overflowing.
                             return (d < 0 ? "minus" : "") + std::to_string(d < 0 ? -int64_t(d) : d);
                         });

struct NameCase {
    const char* label;
    const char* name;
    // Size of the output buffer as told to the call, terminator included. It must not exceed the
    // 64 bytes that the test sets aside.
    size_t length;
    const char* sprite;
};

class SubTextureSpriteNameTable : public ::testing::TestWithParam<NameCase> {};

TEST_P(SubTextureSpriteNameTable, CutsFolderAndFrameNumber)
{
    char out[64];
    // A nonzero fill means that the terminator EXPECT_STREQ relies on has to come from the call,
    // even when the result is empty.
    std::memset(out, 'z', sizeof out);
    SubTextureSpriteName(GetParam().name, GetParam().length, out);
    EXPECT_STREQ(out, GetParam().sprite);
}

// Only the last underscore starts the frame number, so spr_door_12 gives spr_door and not spr.
// With a buffer of 5 the result is the four characters spr_ and the terminator.
INSTANTIATE_TEST_SUITE_P(
    Names, SubTextureSpriteNameTable,
    ::testing::Values(NameCase{"InSpritesFolder", "Sprites/spr_door_0", 64, "spr_door"},
                      NameCase{"DotSlashAndTwoDigits", "./Sprites/spr_door_12", 64, "spr_door"},
                      NameCase{"NoFolder", "/spr_wall_3", 64, "spr_wall"},
                      NameCase{"NoUnderscoreKeepsAll", "Sprites/door", 64, "door"},
                      NameCase{"ShortAfterFolder", "Sprites", 64, ""},
                      NameCase{"CutToTheBuffer", "Sprites/spr_door_0", 5, "spr_"}),
    [](const auto& info) { return std::string(info.param.label); });

// A vertex is nine floats: x, y, z, u, v and four colour components, so one item fills 36. Before
// the turn the top edge lies at originY = 1 and the bottom edge at 1 - 4 = -3. The first corner
// (-2, 1) turns to (-1, -2) and, moved by (10, -20), lands on (9, -22). Its v is 0.5 + 0.25 =
// 0.75, while the corner below it takes 0.5.
TEST(BuildSpriteVertices, RotatedColouredItemGivesTheCornersInOrder)
{
    SpriteBatchItem item;
    // Each corner has a colour of its own, so two swapped corners show in the colours as well as
    // in the positions.
    const float colours[4][4] = {{1, 0, 0, 1}, {0, 1, 0, 0.5f}, {0, 0, 1, 0.25f}, {1, 1, 1, 0}};
    std::memcpy(item.colours, colours, sizeof colours);
    item.originX = 2;
    item.originY = 1;
    item.x = 10;
    item.y = -20;
    item.sine = 1; // a quarter turn
    item.cosine = 0;
    item.u = 0.25f;
    item.v = 0.5f;
    item.uSize = 0.125f;
    item.vSize = 0.25f;
    item.width = 8;
    item.height = 4;
    item.z = -4;
    float out[36];
    BuildSpriteVertices(&item, 1, out);
    // Local corners (-2, 1), (-2, -3), (6, 1), (6, -3) turned by 90 degrees: (x, y) -> (-y, x).
    const float expected[36] = {
        9,  -22, -4, 0.25f,  0.75f, 1, 0, 0, 1,     13, -22, -4, 0.25f,  0.5f, 0, 1, 0, 0.5f,
        9,  -14, -4, 0.375f, 0.75f, 0, 0, 1, 0.25f, 13, -14, -4, 0.375f, 0.5f, 1, 1, 1, 0};
    for (int i = 0; i < 36; ++i)
        EXPECT_FLOAT_EQ(out[i], expected[i]) << "float " << i << " (vertex " << i / 9 << ")";
}

// ---- The batch and dynamic sprites, on entries made by hand ----

class SpriteBatchTest : public hosttest::DataFileTest {
protected:
    // GoogleTest calls this once for each suite, and the derived fixtures inherit it, so
    // PrepareHostEngine is called several times in a process that runs them all.
    static void SetUpTestSuite() { hosttest::PrepareHostEngine(); }

    void SetUp() override
    {
        DataFileTest::SetUp();
        for (PTexture2D*& texture : m_textures) {
            texture = makeObject<PTexture2D>(m_objects);
            texture->m_width = 64;
            texture->m_height = 32;
        }
        ASSERT_EQ(m_atlas.m_subTextures.resize(4), PRESULT_OK);
        // The frames get the left edges 0, 0.25, 0.5 and 0.75, so a test can tell from an item's u
        // which frame was chosen.
        for (uint32_t i = 0; i < 4; ++i)
            m_atlas.m_subTextures[i].m_uOrigin = 0.25f * float(i);
        m_animation.m_textureAtlasInfo = &m_atlas;
        for (uint32_t id : {0u, 1u, 2u, 3u})
            ASSERT_EQ(m_animation.addSubTextureID(id), PRESULT_OK);
        // The entries share one record and one rectangle and differ only in texture, so a flush
        // between two of them can be put down to the texture.
        for (int i = 0; i < 3; ++i) {
            m_entries[i].m_texture = m_textures[i];
            m_entries[i].m_record = &m_record;
            m_entries[i].m_subTexture = &m_atlas.m_subTextures[0];
        }
        m_record.originX = 3;
        m_record.originY = 5;
    }

    // Takes one item through its whole course: beginning it settles the texture and may flush, the
    // setters change the current item, and committing adds it to the batch. A failed ASSERT in
    // here leaves this helper only, not the test that called it.
    void Draw(SpriteEntry& entry, int32_t frame = 0)
    {
        ASSERT_TRUE(manager.BeginItem(&entry));
        manager.SetItemPosition(1, 2);
        manager.SetItemFrame(&entry, frame);
        manager.CommitItem();
    }

    PCluster m_objects;
    PTexture2D* m_textures[3] = {};
    PTextureAtlasInfo m_atlas;
    PSpriteAnimationInfo m_animation;
    SpriteRecord m_record;
    SpriteEntry m_entries[3];
    ClusterManager clusters;
    GMKDataManager data;
    RecordingSpriteRenderer renderer;
    FrameScratch scratch;
    // Holds on to the four members above, so it has to stay declared after them: members are
    // destroyed in reverse order, and the manager must go first.
    SpriteManager manager{clusters, data, renderer, scratch};
};

// Only neighbouring items with the same texture share a batch, so a, a, c, a gives three. The
// first holds two items, 2 * 4 = 8 vertices and 2 * 6 = 12 indices. Joining the last a to the
// first two would change what is drawn over what.
TEST_F(SpriteBatchTest, TextureChangesFlushAndTheFirstItemOfAFrameBindsAgain)
{
    SpriteEntry& a = m_entries[0];
    SpriteEntry& c = m_entries[1];
    Draw(a);
    Draw(a); // B, same atlas
    Draw(c);
    Draw(a); // D
    manager.Flush();
    ASSERT_EQ(renderer.m_batches.size(), 3u);
    EXPECT_EQ(renderer.m_batches[0].vertexCount, 8u);
    EXPECT_EQ(renderer.m_batches[0].indexCount, 12u);
    EXPECT_EQ(renderer.m_batches[0].texture, m_textures[0]);
    EXPECT_EQ(renderer.m_batches[1].texture, m_textures[1]);
    EXPECT_EQ(renderer.m_batches[2].vertexCount, 4u);
    EXPECT_EQ(renderer.m_batches[2].texture, m_textures[0]);
    // Each flushed batch takes the next segment, so no two batches of this frame share one.
    EXPECT_EQ((std::vector<int32_t>{renderer.m_batches[0].segment, renderer.m_batches[1].segment,
                                    renderer.m_batches[2].segment}),
              (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(renderer.m_binds.size(), 3u);
    // A sprite is two triangles that share the edge between corners 1 and 2. The corners come as
    // top left, bottom left, top right, bottom right.
    EXPECT_EQ(renderer.m_lastIndices, (std::vector<uint16_t>{0, 1, 2, 2, 1, 3}));

    manager.Flush();
    EXPECT_EQ(renderer.m_batches.size(), 3u) << "an empty batch draws nothing";
    Draw(a);
    manager.Flush();
    EXPECT_EQ(renderer.m_binds.size(), 3u) << "the binding survives flushes";

    // The reset forgets the bound texture, so the same texture is bound again although no other
    // came between, and the count goes from 3 to 4.
    manager.ResetFrame();
    Draw(a);
    manager.Flush();
    EXPECT_EQ(renderer.m_binds.size(), 4u) << "the first item of a frame binds its texture again";
    EXPECT_EQ(renderer.m_batches.back().segment, 2048) << "the other half of the pool";
    // Draw sets no z, so the item takes the one the manager holds. Float 2 is the z of the first
    // vertex.
    EXPECT_FLOAT_EQ(renderer.m_batches.back().vertices[2], -4.0f) << "the current z";
}

// The sign is dropped before the remainder is taken, so -3 gives frame 3; counting backwards from
// frame 0 would give 1 instead. Past the end, 5 gives 1 and 4 gives 0.
TEST_F(SpriteBatchTest, FramesOfAFourFrameAnimationWrapByMagnitude)
{
    SpriteEntry& entry = m_entries[0];
    entry.m_animation = &m_animation;
    for (auto [frame, shown] : {std::pair{-3, 3}, {5, 1}, {0, 0}, {4, 0}}) {
        ASSERT_TRUE(manager.BeginItem(&entry));
        manager.SetItemFrame(&entry, frame);
        EXPECT_FLOAT_EQ(manager.CurrentItem().u, 0.25f * float(shown)) << "frame " << frame;
    }
    // Without frames there is no remainder to take, so the item has to stay as it is. The 0.5 is
    // none of the values the loop left behind last, so a change would show.
    PSpriteAnimationInfo empty;
    empty.m_textureAtlasInfo = &m_atlas;
    entry.m_animation = &empty;
    manager.CurrentItem().u = 0.5f;
    manager.SetItemFrame(&entry, 3);
    EXPECT_FLOAT_EQ(manager.CurrentItem().u, 0.5f) << "no frames: the rectangle stays";
    EXPECT_EQ(SpriteManager::FrameCount(&entry), 0);
    // Nothing is checked afterwards: the call only has to return when the entry is null.
    manager.SetItemFrame(nullptr, 1);
}

// A full batch is not flushed by its last item but by the next one to begin. After capacity + 1
// draws one batch is out and one item waits.
TEST_F(SpriteBatchTest, FullBatchFlushesAndAnExhaustedPoolDrawsNoMoreThisFrame)
{
    for (int i = 0; i < SpriteManager::kBatchCapacity + 1; ++i)
        Draw(m_entries[0]);
    ASSERT_EQ(renderer.m_batches.size(), 1u) << "beginning the item after a full batch flushes";
    EXPECT_EQ(renderer.m_batches[0].vertexCount, 4u * SpriteManager::kBatchCapacity);
    EXPECT_EQ(manager.GetItemCount(), 1);

    // This frame uses the half of the pool that starts at 2048, one segment for each flush. The
    // last one is 2048 + 2047 = 4095, which makes 2048 batches; the three flushes after that are
    // refused, and their items are dropped, as the final count of 0 shows.
    manager.ResetFrame();
    renderer.m_batches.clear();
    for (int i = 0; i < SpriteManager::kBatchCapacity + 3; ++i) {
        Draw(m_entries[0]);
        manager.Flush();
    }
    EXPECT_EQ(renderer.m_batches.size(), size_t(SpriteManager::kBatchCapacity));
    EXPECT_EQ(renderer.m_batches.back().segment, 2048 + 2047);
    int reports = 0;
    for (const std::string& line : messages.lines)
        reports += line.find("Sprite batches") != std::string::npos;
    EXPECT_EQ(reports, 1) << "one message per frame";
    EXPECT_EQ(manager.GetItemCount(), 0);
}

// A vertex is 9 * 4 = 36 bytes, so two items need 2 * 4 * 36 = 288 bytes, while one needs 144 and
// fits into 256. The refused batch must be emptied too: if its items stayed, the next flush would
// ask for three items and be refused again.
TEST_F(SpriteBatchTest, ARefusedScratchRequestSkipsTheBatch)
{
    FrameScratch small(256);
    SpriteManager tight(clusters, data, renderer, small);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(tight.BeginItem(&m_entries[0]));
        tight.CommitItem();
    }
    tight.Flush(); // 288 bytes of vertices do not fit
    EXPECT_TRUE(renderer.m_batches.empty());
    EXPECT_EQ(tight.GetItemCount(), 0);
    ASSERT_TRUE(tight.BeginItem(&m_entries[0]));
    tight.CommitItem();
    tight.Flush();
    small.EndFrame();
    EXPECT_EQ(renderer.m_batches.size(), 1u);
}

// A false result tells the caller that there is no item to fill or commit, and it has to come
// before any texture is bound.
TEST_F(SpriteBatchTest, EntriesWithoutTextureBeginNothing)
{
    SpriteEntry bare;
    EXPECT_FALSE(manager.BeginItem(&bare));
    EXPECT_FALSE(manager.BeginItem(nullptr));
    EXPECT_TRUE(renderer.m_binds.empty());
}

// Dynamic sprites take the 32 indices from 1508 to 1539. Creating a name again takes a new slot
// and leaves the old sprite in place until the removals are processed, since items of this frame
// may still need its texture. Removing the old sprite must not take the name from the new one.
TEST_F(SpriteBatchTest, NamedDynamicSpriteIsReplacedAndTheOldOneRemovedNextFrame)
{
    const int32_t first = manager.CreateNamedDynamicSprite("shot", 16, 8, 1);
    const int32_t second = manager.CreateNamedDynamicSprite("shot", 16, 8, 1);
    EXPECT_EQ(first, 1508);
    EXPECT_EQ(second, 1509);
    EXPECT_EQ(manager.FindDynamicSprite("shot"), second);
    EXPECT_TRUE(manager.IsSpriteLoaded(first)) << "still drawable in this frame";
    ASSERT_NE(manager.GetSpriteTexture(second), nullptr);
    EXPECT_EQ(manager.GetSpriteTexture(second)->m_width, 16u);
    // Asked for with false, the entry gains no reference, so the count checked below is the one
    // that creation left.
    const SpriteEntry* entry = manager.GetSprite(second, false);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->m_referenceCount, 2);
    EXPECT_STREQ(entry->m_record->name, "DYNAMICSPRITE");
    EXPECT_EQ(entry->m_record->dynamicFlag, 1);

    manager.ProcessRemovals();
    EXPECT_FALSE(manager.IsSpriteLoaded(first));
    EXPECT_EQ(manager.FindDynamicSprite("shot"), second) << "the name stays with the second";
    EXPECT_TRUE(manager.IsSpriteLoaded(second));
    // The search starts from the lowest slot: 1508 is taken before 1510, which has not been used
    // yet.
    EXPECT_EQ(manager.AddDynamicSprite(4, 4, 0), first) << "the freed slot is taken again";
}

TEST_F(SpriteBatchTest, RemovalQueueHoldsEachDynamicIndexOnce)
{
    for (int i = 0; i < 32; ++i)
        ASSERT_EQ(manager.AddDynamicSprite(2, 2, 0), 1508 + i);
    EXPECT_EQ(manager.AddDynamicSprite(2, 2, 0), -1) << "all 32 in use";
    manager.QueueRemoveSprite(1510);
    manager.QueueRemoveSprite(1510);
    manager.QueueRemoveSprite(3); // a table sprite is the cache's own
    manager.QueueRemoveSprite(1540);
    // One of the four requests is kept: the second 1510 is a repeat, 3 is not dynamic, and 1540 is
    // one past the last slot.
    EXPECT_EQ(manager.GetRemovalQueue(), (std::vector<int32_t>{1510}));
    manager.ProcessRemovals();
    manager.QueueRemoveSprite(1512);
    // Slot 1510 is empty by now, so 31 sprites are queued. Had the 1512 from before been kept, it
    // would stand at the front in place of 1508.
    manager.QueueRemoveAllDynamicSprites();
    EXPECT_EQ(manager.GetRemovalQueue().size(), 31u) << "what was queued before is forgotten";
    EXPECT_EQ(manager.GetRemovalQueue().front(), 1508);
    manager.ProcessRemovals();
    for (int32_t i = 1508; i < 1540; ++i)
        EXPECT_FALSE(manager.IsSpriteLoaded(i));
    manager.ReleaseSprite(1511); // no entry: nothing
}

// The hook turns the game's downward y into an upward one by negating it, so y = 50 becomes -50.
// The scales go into the item's size, 10 * 2 and 6 * 3.
TEST_F(SpriteBatchTest, DrawSpriteHookFillsAScaledRotatedItem)
{
    const int32_t index = manager.AddDynamicSprite(10, 6, 0);
    SpriteManager::InstallHooks(&manager);
    ASSERT_NE(gml::SpriteDrawHooks().drawSprite, nullptr);
    gml::GMLSpriteDraw draw;
    draw.spriteIndex = index;
    draw.x = 100;
    draw.y = 50;
    draw.xscale = 2;
    draw.yscale = 3;
    draw.rotation = 90;
    draw.alpha = 0.5f;
    gml::SpriteDrawHooks().drawSprite(draw);
    draw.spriteIndex = -4;
    gml::SpriteDrawHooks().drawSprite(draw); // no entry: nothing
    EXPECT_EQ(manager.GetItemCount(), 1);
    manager.Flush();
    ASSERT_EQ(renderer.m_batches.size(), 1u);
    // With nine floats a vertex, 18 and 19 are the x and y of the third one, and 8 is the alpha of
    // the first. The position is compared with a tolerance because the cosine of 90 degrees need
    // not come out as exactly 0.
    const std::vector<float>& v = renderer.m_batches[0].vertices;
    // Size 20 x 18 at (100, -50), origin (0, 0), a quarter turn: the top-right corner (20, 0) lies at (100, -30).
    EXPECT_NEAR(v[18], 100.0f, 1e-4f);
    EXPECT_NEAR(v[19], -30.0f, 1e-4f);
    EXPECT_FLOAT_EQ(v[8], 0.5f);
    // InstallHooks fills the world hooks as well as the draw hooks. A dynamic sprite has no
    // animation, yet counts as one frame.
    EXPECT_EQ(GetWorldHooks().spriteIndexOf(manager.GetSprite(index, false)), index);
    EXPECT_EQ(GetWorldHooks().spriteFrameCount(manager.GetSprite(index, false)), 1);
    // The hooks are global and outlive the test, while the manager is destroyed with the fixture,
    // so they are taken out before the test ends.
    SpriteManager::InstallHooks(nullptr);
    EXPECT_EQ(gml::SpriteDrawHooks().drawSprite, nullptr);
}

// ---- Atlases from the archive ----

class SpriteAtlasTest : public SpriteBatchTest {
protected:
    void SetUp() override
    {
        SpriteBatchTest::SetUp();
        std::string error;
        // Each row is a name, a frame count and a frame size: spr_walk has four frames of 8 x 4,
        // spr_door has one of 6 x 6.
        const std::vector<uint8_t> hero =
            AtlasTool::AtlasClusterWriter::Write({{{"spr_walk", 4, 8, 4}, {"spr_door", 1, 6, 6}}}, error);
        ASSERT_FALSE(hero.empty()) << error;
        OpenArchive({{"GL/AssetScripts/Atlas_Hero.qvx.quelm", Text(hero)}});
        // Keeps the message and returns instead of ending the program, so the manager's own code
        // after the quit call runs as well and can be checked.
        manager.SetQuitFunction([this](const char* message) { quitMessage = message; });
        // Sprites 0 spr_walk and 1 spr_door in the hero atlas, 2 in a missing atlas, 3 in none.
        const char* names[] = {"spr_walk", "spr_door", "spr_lost", "spr_none"};
        std::vector<SpriteRecord> records(4);
        for (int i = 0; i < 4; ++i) {
            records[size_t(i)].index = i;
            records[size_t(i)].width = 8;
            records[size_t(i)].height = 4;
            std::strcpy(records[size_t(i)].name, names[i]);
        }
        const std::vector<uint8_t> sprites = WriteTable<SpriteRecord>({0, 1, 2, 3}, records);
        FileReader reader;
        reader.OpenBytes(sprites.data(), int32_t(sprites.size()));
        ASSERT_TRUE(data.ReadSprites(reader, "sprites"));
        // The second list holds one atlas index for each sprite, in sprite order. The 7 lies past
        // the two atlases, yet the table is accepted and sprite 3 is treated as having no atlas.
        const std::vector<uint8_t> table = WriteAtlasTable({"Atlas_Hero", "Atlas_Lost"}, {0, 0, 1, 7});
        ASSERT_TRUE(manager.ReadAtlasTable(table.data(), table.size()));
    }
    GLRecorder m_gl;
    std::string quitMessage;
};

// Asking with true adds a reference that ReleaseSprite gives back; asking with false adds none.
// ReleaseUnusedSprites drops the sprites that only the cache still holds, and an atlas is unloaded
// once nothing refers to it.
TEST_F(SpriteAtlasTest, SpritesFindTheirFramesAndAnUnusedAtlasIsUnloadedAtARoomChange)
{
    EXPECT_EQ(manager.FindAtlas("Atlas_Hero"), 0);
    EXPECT_EQ(manager.FindAtlas("Atlas_Nobody"), -1);
    SpriteEntry* walk = manager.GetSprite(0, true);
    ASSERT_NE(walk, nullptr) << messages.All() << quitMessage;
    ASSERT_NE(walk->m_animation, nullptr);
    EXPECT_EQ(SpriteManager::FrameCount(walk), 4);
    EXPECT_NE(walk->m_texture, nullptr);
    const SpriteEntry* door = manager.GetSprite(1, false);
    ASSERT_NE(door, nullptr);
    // A single frame needs no animation: the entry points straight at its rectangle, whose name
    // keeps the folder and the frame number.
    EXPECT_EQ(door->m_animation, nullptr);
    ASSERT_NE(door->m_subTexture, nullptr);
    EXPECT_STREQ(door->m_subTexture->m_name.c_str(), "Sprites/spr_door_0");
    // One reference for each loaded sprite of the atlas, however many frames the sprite has.
    EXPECT_EQ(manager.GetAtlas(0).referenceCount, 2);

    manager.ReleaseSprite(0); // back to the cache's own reference
    // Drops the entries behind walk and door, so neither pointer may be used below this call.
    manager.ReleaseUnusedSprites();
    EXPECT_FALSE(manager.IsSpriteLoaded(0));
    EXPECT_EQ(manager.GetAtlas(0).cluster, nullptr) << "nothing references the atlas";
    EXPECT_EQ(clusters.GetCluster("AssetScripts/Atlas_Hero.qvx", false), nullptr);

    const int32_t reads = archive.GetFileReads();
    ASSERT_NE(manager.GetSprite(1, false), nullptr) << "a later draw loads it again";
    EXPECT_NE(manager.GetAtlas(0).texture, nullptr);
    EXPECT_EQ(archive.GetFileReads(), reads + 1);

    // Holds the atlas by name without any sprite, so it stays although the next call finds sprite
    // 1 unused.
    manager.AcquireAtlas("Atlas_Hero"); // the room holds it
    manager.ReleaseUnusedSprites();
    EXPECT_NE(manager.GetAtlas(0).cluster, nullptr);
    EXPECT_TRUE(quitMessage.empty());
}

// Since the quit function returns here, GetSprite has to end with null and leave no entry for
// sprite 2. A sprite without an atlas does get an entry, with a null texture, and it is BeginItem
// that turns it down.
TEST_F(SpriteAtlasTest, AMissingAtlasQuitsAndOutOfRangeIndicesReadNothing)
{
    EXPECT_EQ(manager.GetSprite(2, false), nullptr);
    EXPECT_NE(quitMessage.find("Atlas_Lost"), std::string::npos) << quitMessage;
    EXPECT_FALSE(manager.IsSpriteLoaded(2));

    SpriteEntry* none = manager.GetSprite(3, false); // atlas index 7 of 2
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->m_texture, nullptr);
    EXPECT_FALSE(manager.BeginItem(none));
    EXPECT_EQ(manager.GetSprite(-1, false), nullptr);
    EXPECT_EQ(manager.GetSprite(1540, false), nullptr);
    EXPECT_EQ(manager.GetSprite(1520, false), nullptr) << "an empty dynamic slot";
    EXPECT_FALSE(manager.IsSpriteLoaded(-5));
}

// A sprite without an atlas, and one the data lacks, draw nothing and are named once, through room changes too.
TEST_F(SpriteAtlasTest, ASpriteThatDrawsNothingIsNamedOnce)
{
    // The release at the end of each round drops the entries, so a mark kept in the entry would be
    // lost and the message would come three times. What has been named must be remembered outside
    // them.
    for (int round = 0; round < 3; ++round) {
        SpriteEntry* none = manager.GetSprite(3, false);
        ASSERT_NE(none, nullptr);
        EXPECT_FALSE(manager.BeginItem(none));
        SpriteEntry* absent = manager.GetSprite(5, false);
        // Both answers are accepted for an index the data lacks: null, or an entry that begins no
        // item.
        if (absent) {
            EXPECT_FALSE(manager.BeginItem(absent));
        }
        manager.ReleaseUnusedSprites();
    }
    const std::string errors = messages.Errors();
    const auto count = [&](const std::string& text) {
        size_t n = 0;
        for (size_t at = errors.find(text); at != std::string::npos; at = errors.find(text, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("Sprite spr_none (3) has no atlas"), 1u) << errors;
    EXPECT_EQ(count("Sprite 5 is not in the data"), 1u) << errors;
    EXPECT_EQ(count("spr_walk"), 0u) << "a sprite that draws is not named";
    manager.GetSprite(0, false);
    EXPECT_EQ(messages.Errors().find("spr_walk"), std::string::npos) << messages.Errors();
}

// A part within its frame draws quietly; one that reaches past the frame on any side (into what lies beside it in
// the atlas) is still drawn as asked, and named once with the frame's size, whichever frames it is drawn from.
struct PartCase {
    const char* label;
    float left, top, width, height;
    bool named;
};
// GoogleTest finds this function through its argument type and prints the label for a failed case,
// not the bytes of the struct.
void PrintTo(const PartCase& c, std::ostream* out) { *out << c.label; }

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second testing::Test
// beside the one the fixture already has.
class SpritePartOfItsFrame : public SpriteAtlasTest, public ::testing::WithParamInterface<PartCase> {};

TEST_P(SpritePartOfItsFrame, IsNamedOnceWhenItReachesPastTheFrame)
{
    const PartCase& c = GetParam();
    SpriteEntry* walk = manager.GetSprite(0, false);
    ASSERT_TRUE(walk && walk->m_texture);
    const float textureWidth = float(walk->m_texture->m_width);
    for (int32_t frame : {0, 3, 1}) {
        ASSERT_TRUE(manager.BeginItem(walk));
        manager.SetItemPart(walk, frame, c.left, c.top, c.width, c.height);
        // The width is taken relative to the whole texture and is not clamped: held to the frame,
        // a width of 82 would give no more than 8 / textureWidth.
        EXPECT_FLOAT_EQ(manager.CurrentItem().uSize, c.width / textureWidth) << "drawn as asked";
        manager.CommitItem();
    }
    const std::string errors = messages.Errors();
    size_t named = 0;
    for (size_t at = errors.find("Sprite spr_walk (0): the part"); at != std::string::npos;
         at = errors.find("Sprite spr_walk (0): the part", at + 1))
        ++named;
    EXPECT_EQ(named, c.named ? 1u : 0u) << errors;
    if (c.named) {
        EXPECT_NE(errors.find("reaches past its 8 x 4 frame"), std::string::npos) << errors;
    }
}

// On each axis the start may not lie below 0, nor start + size beyond the frame, with a little
// slack: 8.25 of 8 still passes, while 1 + 8 = 9 across and 2 + 3 = 5 down are named.
INSTANTIATE_TEST_SUITE_P(
    Parts, SpritePartOfItsFrame,
    ::testing::Values(PartCase{"WholeFrame", 0, 0, 8, 4, false}, PartCase{"Inside", 2, 1, 5, 2, false},
                      PartCase{"WithinRounding", 0, 0, 8.25f, 4.25f, false},
                      PartCase{"PastTheRightEdge", 1, 0, 8, 4, true}, PartCase{"PastTheBottom", 0, 2, 8, 3, true},
                      PartCase{"LeftOfTheFrame", -1, 0, 4, 4, true}, PartCase{"AboveTheFrame", 0, -2, 4, 2, true},
                      PartCase{"WiderAndTaller", 0, 0, 82, 256, true}),
    [](const auto& info) { return std::string(info.param.label); });

// The table starts with an int32 count of atlases and 88 bytes for each name. The sizes stop
// before and within the count, after one of the two names, three bytes past the names, and one
// byte short of the end.
TEST_F(SpriteAtlasTest, AtlasTableReaderRefusesTruncatedForms)
{
    const std::vector<uint8_t> table = WriteAtlasTable({"A", "B"}, {0, 1, -1});
    for (size_t size : {size_t(0), size_t(3), size_t(4 + 88), size_t(4 + 176 + 3), table.size() - 1})
        EXPECT_FALSE(manager.ReadAtlasTable(table.data(), size)) << size;
    // SetUp had read a table with two atlases, so the 0 shows that a failed read also clears what
    // was there before.
    EXPECT_EQ(manager.GetAtlasCount(), 0);
    std::vector<uint8_t> unterminated = table;
    // Fills the whole first name and leaves no terminator. The reader has to end it in the last of
    // its 88 bytes, which leaves 87 characters.
    std::memset(&unterminated[4], 'n', 88);
    ASSERT_TRUE(manager.ReadAtlasTable(unterminated.data(), unterminated.size()));
    EXPECT_EQ(std::strlen(manager.GetAtlas(0).name), 87u);
    std::vector<uint8_t> negative = table;
    // Four bytes of 0xff make the count -1, which has to be refused before any size is worked out
    // from it.
    negative[0] = 0xff, negative[1] = 0xff, negative[2] = 0xff, negative[3] = 0xff;
    EXPECT_FALSE(manager.ReadAtlasTable(negative.data(), negative.size()));
}

// A table that reads whole may still tell of damage: what it holds is kept, and the damage is said.
TEST_F(SpriteAtlasTest, AtlasTableReaderNamesDamageItCanTell)
{
    std::vector<uint8_t> trailing = WriteAtlasTable({"A", "B"}, {0, 1, -1});
    trailing.resize(trailing.size() + 3);
    // An atlas index is in order from -1, which stands for no atlas, up to the count minus 1. With
    // two atlases, 2 is the first index past the end, and -2 is the first below the range.
    const struct Row {
        const char* name;
        std::vector<uint8_t> table;
        std::string damage;
    } rows[] = {
        {"whole", WriteAtlasTable({"A", "B"}, {0, 1, -1}), ""},
        {"sprite past the atlases", WriteAtlasTable({"A", "B"}, {0, 2, -1}), "sprite 1 names atlas 2 of 2"},
        {"sprite below -1", WriteAtlasTable({"A"}, {-2}), "sprite 0 names atlas -2 of 1"},
        {"bytes after the sprites", trailing, "3 bytes follow its last sprite"},
    };
    for (const Row& row : rows) {
        // Starts out with a text, so the empty string expected for a whole table has to be written
        // by the reader.
        std::string damage = "unset";
        EXPECT_TRUE(manager.ReadAtlasTable(row.table.data(), row.table.size(), &damage)) << row.name;
        EXPECT_EQ(damage, row.damage) << row.name;
        EXPECT_GT(manager.GetAtlasCount(), 0) << row.name;
    }
}

} // namespace
