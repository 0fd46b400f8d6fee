// Needs a display or SDL_VIDEODRIVER=offscreen (which CTest sets).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/PEngineModules.h"
#include "engine/core/objects/PCameraOrthographic.h"
#include "engine/gl/PRenderContextLock.h"
#include "engine/gl/PRenderInterface.h"
#include "engine/gl/PRenderThread.h"
#include "engine/rendering/PRenderTarget.h"
#include "engine/rendering/PRenderer.h"
#include "engine/rendering/PTexture2D.h"
#include "engine/rendering/PUtilitySprite.h"
#include "game/tables/ProgramTableHooks.h"
#include "gml/builtins/drawing/GMLSpriteDrawHooks.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/objects/GMLObject.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/values/GMLPool.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "host/shell/graphics/ClusterManager.h"
#include "host/shell/graphics/EngineStackRenderer.h"
#include "host/shell/graphics/FrameScratch.h"
#include "host/shell/data/GMKDataManager.h"
#include "host/shell/graphics/RenderTargetStack.h"
#include "host/shell/app/ShellHooks.h"
#include "host/world/drawing/BackgroundLayer.h"
#include "host/world/rooms/EngineRoomLayers.h"
#include "host/world/drawing/EngineSpriteBatchRenderer.h"
#include "host/world/objects/ObjectManager.h"
#include "host/world/drawing/SpriteManager.h"
#include "host/world/drawing/SurfaceManager.h"
#include "host/world/drawing/TileLayerRenderer.h"
#include "host/world/objects/WorldHooks.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"
#include "tests/host/shell/DataTestSupport.h"
#include "tests/host/world/gl/OffscreenDrawingSupport.h"
#include "tests/host/world/gl/OffscreenSpriteTest.h"
#include "tools/atlas/AtlasClusterWriter.h"
#include "tools/data/AtlasTableWriter.h"
#include "tools/data/TableWriter.h"

using namespace Quelm;
using namespace Quelm::PRendering;
using kvo::Vectormath::Scalar::Aos::Vector3;
using namespace offscreendrawing;

namespace {

// Backgrounds 0 "bg_sky" (a 16 x 8 image) and 1 "bg_floor" (16 x 16, cut into 8 x 8 tiles); 4 is named by no
// table. The tile atlas holds their frames in table order.
constexpr int32_t kSky = 0;
constexpr int32_t kFloor = 1;
constexpr int32_t kMissingBackground = 4;

// A square tile: side serves as both width and height, and left and top say where in the
// background it is cut. With side 8, a cut at (8, 8) takes the bottom-right quarter of the 16 x 16
// floor.
RoomTile Tile(int32_t x, int32_t y, int32_t background, int32_t left, int32_t top, int32_t side, int32_t depth)
{
    return RoomTile{x, y, background, left, top, side, side, depth};
}

// A window, the render thread, a frame renderer with the host's stack, the archive with the sprite, surface and
// background effects, the tile atlas "AssetScripts/background.qvx", the backgrounds' texture clusters and one
// sprite atlas (sprite 0 is its third entry, spr_door, 6 x 6, origin (3, 3)), and a 64 x 64 target that a camera
// shows as world x 0..64, y -64..0 (GML (0, 0) top-left).
class RoomLayers : public OffscreenSpriteTest {
protected:
    // The running test. The tile layer hook that RoomDrawPass installs is a lambda without
    // captures and reaches the fixture through this pointer.
    static inline RoomLayers* s_test = nullptr;

    // The archive has to be open and the tables read before the managers are made, since these
    // look up their atlases and effects by name. The archive is filled here because
    // openSpriteArchive writes a single sprite atlas and no backgrounds.
    void SetUp() override
    {
        ASSERT_TRUE(s_open);
        s_test = this;
        DataFileTest::SetUp();
        std::string error;
        std::vector<ArchiveSource> entries;
        // Adds one cluster under the name the host asks for, with the archive's prefix and suffix
        // around it: "bg_sky.png" is stored as "GL/bg_sky.png.quelm".
        auto cluster = [&](const std::string& name, const AtlasTool::AtlasSource& source) {
            const std::vector<uint8_t> bytes = AtlasTool::AtlasClusterWriter::Write(source, error);
            ASSERT_FALSE(bytes.empty()) << error;
            entries.push_back({"GL/" + name + ".quelm", Text(bytes)});
        };
        // A frame's colour follows from its place in its cluster. The floor is entry 1 here, so
        // baked tiles have FrameColour(1, 0), but it is the only entry of its own texture cluster
        // below, so a background strip of it has FrameColour(0, 0).
        cluster("AssetScripts/background.qvx", {{{"bg_sky", 1, 16, 8}, {"bg_floor", 1, 16, 16}}});
        cluster("bg_sky.png", {{{"bg_sky", 1, 16, 8}}});
        cluster("bg_floor.png", {{{"bg_floor", 1, 16, 16}}});
        // The door third in its atlas, so that its colour differs from the backgrounds' frames.
        cluster("AssetScripts/Atlas_Test.qvx", {{{"spr_a", 1, 2, 2}, {"spr_b", 1, 2, 2}, {"spr_door", 1, 6, 6}}});
        // The list gives the atlas of each sprite: sprite 0 lies in atlas 0.
        entries.push_back({"GL/tarvock_atlases.bin", Text(WriteAtlasTable({"Atlas_Test"}, {0}))});
        for (const char* effect : {"Sprite", "Surface", "Background"}) {
            const std::string name = std::string("GL/Shaders/") + effect + ".cgfx.quelm";
            entries.push_back({name, fileText(std::string(HOST_EFFECTS_DIR) + "/" + name)});
            ASSERT_FALSE(entries.back().bytes.empty()) << "the build writes " << name;
        }
        OpenArchive(entries);

        std::vector<BackgroundRecord> backgrounds(2);
        const char* names[] = {"bg_sky", "bg_floor"};
        const int32_t tiles[2] = {16, 8};
        for (int32_t i = 0; i < 2; ++i) {
            backgrounds[size_t(i)].index = i;
            std::strcpy(backgrounds[size_t(i)].name, names[i]);
            backgrounds[size_t(i)].tileWidth = backgrounds[size_t(i)].tileHeight = tiles[i];
        }
        // The loop gave the sky a 16 x 16 tile, but its image is only 8 high.
        backgrounds[kSky].tileHeight = 8;
        // Maps a background's number to its record's position, with -1 for none. Number 4,
        // kMissingBackground, keeps its -1, which is what the tests of an unknown background rely
        // on.
        std::vector<int32_t> remap(GMKDataManager::kBackgroundCapacity, -1);
        remap[kSky] = 0;
        remap[kFloor] = 1;
        readTable(WriteTable<BackgroundRecord>(remap, backgrounds), &GMKDataManager::ReadBackgrounds);
        std::vector<SpriteRecord> sprites(1);
        sprites[0].width = sprites[0].height = 6;
        sprites[0].originX = sprites[0].originY = 3;
        std::strcpy(sprites[0].name, "spr_door");
        readTable(WriteTable<SpriteRecord>({0}, sprites), &GMKDataManager::ReadSprites);

        // An ASSERT inside openTarget leaves only openTarget, so the wrapper is needed to stop the
        // set-up here as well.
        ASSERT_NO_FATAL_FAILURE(openTarget(s_storage));
        makeSpriteManager();
        {
            PRenderContextLock hold;
            m_surfaces = std::make_unique<SurfaceManager>(*m_renderer, *m_stack, *m_clusters);
            m_surfaces->SetSpriteManager(m_sprites.get());
        }
        ASSERT_TRUE(m_spriteRenderer->IsReady()) << messages.All();
        ASSERT_TRUE(m_surfaces->GetDrawer().IsReady()) << messages.All();
        // The number turns up in the message about a tile layer that is too large ("of room 7").
        m_room.header.index = 7;
        m_room.header.width = int32_t(kTargetSide);
        m_room.header.height = int32_t(kTargetSide);
    }

    void TearDown() override
    {
        // These objects go after the recorded draws that use them have run, and before the sprite
        // and cluster managers they were built on. The surfaces go last of the three because the
        // tile renderer holds a reference to their manager.
        closeTarget([this] {
            m_layers.clear();
            m_tiles.reset();
            m_surfaces.reset();
        });
        DataFileTest::TearDown();
        s_test = nullptr;
    }

    void readTable(const std::vector<uint8_t>& bytes, bool (GMKDataManager::*read)(FileReader&, const char*))
    {
        // The reader is given a bare pointer, so the bytes are kept for the fixture's lifetime.
        // When the outer vector grows it moves the inner ones, which leaves their buffers where
        // they are.
        m_tables.push_back(bytes);
        FileReader reader;
        reader.OpenBytes(m_tables.back().data(), int32_t(m_tables.back().size()));
        ASSERT_TRUE((m_data.*read)(reader, "table")) << messages.All();
    }

    // Needed before Bake, and before any draw that reaches RoomDrawPass::drawTiles. A failed
    // Initialize is reported with EXPECT because ASSERT works only in functions returning void.
    TileLayerRenderer& makeTiles()
    {
        {
            PRenderContextLock hold;
            m_tiles = std::make_unique<TileLayerRenderer>(*m_renderer, *m_clusters, m_data, *m_surfaces, *m_sprites,
                                                          m_stack.get());
        }
        EXPECT_TRUE(m_tiles->Initialize("AssetScripts/background.qvx")) << messages.All();
        // A room is entered inside a game frame, whose pass type the bake draws in.
        m_renderer->m_sceneRenderPassType = PSceneRenderPassType::find("QV_BlendNormal");
        return *m_tiles;
    }

    // Each layer is held by its own pointer, so a reference returned earlier stays valid when a
    // second layer is added and the vector grows.
    BackgroundLayer& makeLayer()
    {
        {
            PRenderContextLock hold;
            m_layers.push_back(std::make_unique<BackgroundLayer>(*m_renderer, *m_clusters, m_data, m_stack.get()));
        }
        EXPECT_TRUE(m_layers.back()->Initialize()) << messages.All();
        m_layers.back()->SetSpriteManager(m_sprites.get());
        return *m_layers.back();
    }

    // Slot i of the room: a background shown as a strip that repeats across, with a scroll speed.
    void setBackground(int32_t slot, int32_t background, int32_t speed = 0)
    {
        // Begins from a default record, so the flags for repeating down and for stretching are off
        // unless a test sets them afterwards.
        RoomBackground& layer = m_room.backgrounds[slot];
        layer = RoomBackground{};
        layer.visible = 1;
        layer.backgroundIndex = background;
        layer.tiledHorizontally = 1;
        layer.scrollSpeed = speed;
        // The count only grows here: setting slot 1 makes it 2, and setting slot 0 again leaves it
        // at 2.
        m_room.backgroundCount = std::max(m_room.backgroundCount, slot + 1);
    }

    // Opens the 64 x 64 target cleared to opaque dark grey.
    void beginTarget() { OffscreenSpriteTest::beginTarget(0.125f); }

    // Red is in the top byte and alpha in the lowest: 0x20406080 gives {32, 64, 96, 128}.
    static std::vector<int> rgba(uint32_t colour)
    {
        return {int(colour >> 24), int(colour >> 16 & 255), int(colour >> 8 & 255), int(colour & 255)};
    }

    // The table bytes handed to readers by pointer.
    std::vector<std::vector<uint8_t>> m_tables;
    std::unique_ptr<SurfaceManager> m_surfaces;
    std::unique_ptr<TileLayerRenderer> m_tiles;
    std::vector<std::unique_ptr<BackgroundLayer>> m_layers;
    // Tile renderer and layers keep pointers into this record instead of copies, so it must
    // outlive them, and a change made after Setup, such as a new scroll speed, takes effect at
    // once.
    RoomRecord m_room;
};

// The target's clear level as bytes: 0.125 * 255 = 31.875, rounded to 32.
const std::vector<int> kClear{32, 32, 32, 255};
// What a baked surface holds where no tile was drawn.
const std::vector<int> kTransparent{0, 0, 0, 0};

// ---- Tile layers ----

TEST_F(RoomLayers, TilesGroupIntoOneSurfaceLayerPerDepthInTheOrderOfTheirFirstTile)
{
    TileLayerRenderer& tiles = makeTiles();
    // Tiles 1, 3 and 4 share depth 0 although tile 2 at -10 stands between them. Tile 4 names a
    // background without an atlas frame, so the layer at 0 has three tiles but two quads.
    m_room.tiles = {Tile(0, 0, kFloor, 0, 0, 8, 1000000), Tile(8, 0, kFloor, 0, 0, 8, 0),
                    Tile(16, 0, kFloor, 0, 0, 8, -10), Tile(24, 0, kFloor, 8, 8, 8, 0),
                    Tile(32, 0, kMissingBackground, 0, 0, 8, 0)};
    tiles.Bake(&m_room, 64, 48);

    EXPECT_EQ(tiles.GetRoom(), &m_room);
    EXPECT_EQ(tiles.GetLayerDepths(), (std::vector<int32_t>{1000000, 0, -10}));
    EXPECT_EQ(tiles.GetLayerQuadCounts(), (std::vector<int32_t>{1, 2, 1}))
        << "a tile whose background is not in the atlas is left out";
    const std::vector<int32_t>& surfaces = tiles.GetLayerSurfaces();
    ASSERT_EQ(surfaces.size(), 3u);
    // The surfaces take the size passed to Bake, 64 x 48, and not the room's own 64 x 64.
    for (int32_t surface : surfaces) {
        EXPECT_TRUE(m_surfaces->SurfaceExists(surface));
        EXPECT_EQ(m_surfaces->GetSurfaceWidth(surface), 64);
        EXPECT_EQ(m_surfaces->GetSurfaceHeight(surface), 48);
    }
    // The lookup by depth holds indices into the room's tiles, not quads, so tile 4 is found here
    // although nothing is drawn for it.
    std::vector<int32_t> atZero;
    for (auto [it, end] = tiles.GetTilesByDepth().equal_range(0); it != end; ++it)
        atZero.push_back(it->second);
    EXPECT_EQ(atZero, (std::vector<int32_t>{1, 3, 4})) << "equal depths in tile order";

    // Baked: the layer at 0 holds the floor's top-left tile at GML (8, 0) and its inner tile at (24, 0).
    const pngimage::Image layer = finish(*m_surfaces->GetSurfaceTexture(surfaces[1]));
    // A frame's outermost texels have the border colour, which shows where a tile was cut. Surface
    // pixel (8, 0) is the floor's texel (0, 0), on the border; (24, 0) is its texel (8, 8),
    // inside; and (31, 7) is its texel (15, 15), on the border again.
    const std::vector<int> floor = rgba(AtlasTool::AtlasClusterWriter::FrameColour(kFloor, 0));
    const std::vector<int> floorEdge = rgba(AtlasTool::AtlasClusterWriter::BorderColour(kFloor, 0));
    EXPECT_EQ(pixel(layer, 8, 0), floorEdge) << "the background's top-left corner";
    EXPECT_EQ(pixel(layer, 12, 4), floor);
    EXPECT_EQ(pixel(layer, 24, 0), floor) << "cut from inside the background: no border";
    EXPECT_EQ(pixel(layer, 31, 7), floorEdge) << "the background's bottom-right corner";
    EXPECT_EQ(pixel(layer, 0, 0), kTransparent) << "the 1000000 layer's tile is not in this one";
    EXPECT_EQ(pixel(layer, 36, 4), kTransparent) << "the tile without an atlas frame";
}

// One lookup: the room gets one tile for each entry of depths, then depth is searched for.
struct FindCase {
    const char* name;
    std::vector<int32_t> depths;
    int32_t depth;
    int32_t layer; // which layer's surface, -1 none
};

class FindLayerSurfaceTest : public RoomLayers, public testing::WithParamInterface<FindCase> {};

TEST_P(FindLayerSurfaceTest, GivesTheSurfaceOfTheExactOrNearestLayerOnTheDepthsSide)
{
    TileLayerRenderer& tiles = makeTiles();
    // The depths within a case differ, so tile i opens layer i and the expected layer can be given
    // as a position in the list.
    for (size_t i = 0; i < GetParam().depths.size(); ++i)
        m_room.tiles.push_back(Tile(int32_t(i) * 8, 0, kFloor, 0, 0, 8, GetParam().depths[i]));
    tiles.Bake(&m_room, 16, 16);
    // The -1 is taken without indexing, as the list of surfaces is empty when the room has no
    // tiles.
    const int32_t expected = GetParam().layer < 0 ? -1 : tiles.GetLayerSurfaces()[size_t(GetParam().layer)];
    EXPECT_EQ(tiles.FindLayerSurface(GetParam().depth), expected);
}

// The side of zero counts, not distance alone. Among 0 and -50, depth 5 finds nothing although 0
// is only 5 away, while -3 takes the layer at 0. Among 100 and 10, depth 5 takes 10, the nearer of
// the two.
INSTANTIATE_TEST_SUITE_P(
    Surfaces, FindLayerSurfaceTest,
    testing::Values(FindCase{"FiveFindsTen", {100, 10}, 5, 1}, FindCase{"MinusThreeFindsZero", {0, -50}, -3, 0},
                    FindCase{"ExactDepth", {100, 10}, 100, 0}, FindCase{"NoLayerOnThatSide", {0, -50}, 5, -1},
                    FindCase{"NoLayers", {}, -3, -1}),
    [](const testing::TestParamInfo<FindCase>& info) { return std::string(info.param.name); });

TEST_F(RoomLayers, ALayerBeyondTheQuadIndexLimitIsCutWithAMessage)
{
    TileLayerRenderer& tiles = makeTiles();
    // Two tiles over the limit: 16383 + 2 = 16385, the count that the message has to name.
    m_room.tiles.assign(size_t(TileLayerRenderer::kMaxLayerTiles) + 2, Tile(0, 0, kFloor, 0, 0, 8, 3));
    // A tile at another depth shows that the limit applies to each layer by itself: the second
    // layer keeps its one quad.
    m_room.tiles.push_back(Tile(8, 8, kFloor, 0, 0, 8, 4));
    tiles.Bake(&m_room, 16, 16);
    EXPECT_EQ(tiles.GetLayerQuadCounts(), (std::vector<int32_t>{TileLayerRenderer::kMaxLayerTiles, 1}));
    EXPECT_NE(messages.All().find("2 Tile layer 3 of room 7 holds 16385 tiles; only the first 16383 are drawn\n"),
              std::string::npos)
        << messages.All();
    // The layer that was cut is still baked with the tiles that fit, so its colour must be there.
    const pngimage::Image layer = finish(*m_surfaces->GetSurfaceTexture(tiles.GetLayerSurfaces()[0]));
    EXPECT_EQ(pixel(layer, 4, 4), rgba(AtlasTool::AtlasClusterWriter::FrameColour(kFloor, 0)));
}

TEST_F(RoomLayers, ANewBakeQueuesTheOldSurfacesAndNoRoomLeavesNothingToDraw)
{
    TileLayerRenderer& tiles = makeTiles();
    m_room.tiles = {Tile(0, 0, kFloor, 0, 0, 8, 0), Tile(0, 0, kFloor, 0, 0, 8, 5)};
    tiles.Bake(&m_room, 16, 16);
    // Copied, because the second bake empties the renderer's own list and the numbers are needed
    // at the end.
    const std::vector<int32_t> old = tiles.GetLayerSurfaces();
    tiles.Bake(nullptr, 16, 16);
    EXPECT_EQ(tiles.GetRoom(), nullptr);
    EXPECT_TRUE(tiles.GetLayerDepths().empty());
    EXPECT_TRUE(tiles.GetLayerSurfaces().empty());
    EXPECT_EQ(tiles.FindLayerSurface(0), -1);
    beginTarget();
    // The widest range there is, so a layer left over from the first bake would be drawn and
    // counted.
    tiles.DrawLayersInRange(INT32_MAX, INT32_MIN);
    EXPECT_EQ(m_surfaces->GetQuadCounter(), 0) << "nothing baked, nothing drawn";
    m_stack->PopRenderTarget();
    // Dropping a surface only queues it. The check waits until a frame has ended and the removals
    // have been processed twice, and expects nothing about the time between.
    m_surfaces->EndFrame();
    m_surfaces->ProcessRemovals();
    m_surfaces->ProcessRemovals();
    for (int32_t surface : old)
        EXPECT_FALSE(m_surfaces->SurfaceExists(surface)) << "queued by the second bake";
}

TEST_F(RoomLayers, DrawingARangeTakesTheLayersWithinItsBothEndsInLayerOrder)
{
    TileLayerRenderer& tiles = makeTiles();
    m_room.tiles = {Tile(0, 0, kFloor, 0, 0, 8, 10), Tile(0, 0, kFloor, 0, 0, 8, 0),
                    Tile(0, 0, kFloor, 0, 0, 8, -10)};
    tiles.Bake(&m_room, 16, 16);
    beginTarget();
    // The range runs from the high depth down to the low one. Each layer is drawn as one quad of
    // its surface, so taking 10 and 0 and leaving out -10 makes 2.
    tiles.DrawLayersInRange(10, 0);
    EXPECT_EQ(m_surfaces->GetQuadCounter(), 2) << "10 and 0, both ends taken";
    // This range lies wholly below the lowest layer, -10, so the counter, which adds up over the
    // calls, stays at 2.
    tiles.DrawLayersInRange(-11, -20);
    EXPECT_EQ(m_surfaces->GetQuadCounter(), 2);
    m_stack->PopRenderTarget();
    finish(m_texture);
}

// ---- Background layers ----

struct SlotCase {
    const char* name;
    RoomBackground slot;
    int32_t count; // the room's background count
    bool held; // the layer holds the slot's record
    // The texture cluster is in memory. A visible slot with a known background loads it even when
    // its flags keep it from being shown.
    bool loaded;
    // The layer would draw, which needs a loaded texture and a strip that repeats across only,
    // unstretched.
    bool shown;
};

// Sets the fields that decide whether a background is shown; the others keep their defaults.
RoomBackground Slot(int32_t visible, int32_t index, int32_t across, int32_t down, int32_t stretched)
{
    RoomBackground background;
    background.visible = visible;
    background.backgroundIndex = index;
    background.tiledHorizontally = across;
    background.tiledVertically = down;
    background.stretched = stretched;
    return background;
}

class BackgroundSlotTest : public RoomLayers, public testing::WithParamInterface<SlotCase> {};

TEST_P(BackgroundSlotTest, OnlyAStripRepeatingAcrossIsShown)
{
    BackgroundLayer& layer = makeLayer();
    m_room.backgrounds[0] = GetParam().slot;
    m_room.backgroundCount = GetParam().count;
    layer.Setup(&m_room, 0);
    // The record is held for an invisible slot or an unknown background too; only a slot at or
    // past the room's count gives null.
    EXPECT_EQ(layer.GetBackground() != nullptr, GetParam().held);
    EXPECT_EQ(layer.GetTexture() != nullptr, GetParam().loaded);
    // With false the manager reports a cluster that is already loaded and does not load it: the
    // archive holds bg_sky.png in every case, yet null is expected where the layer did not ask for
    // it.
    EXPECT_EQ(m_clusters->GetCluster("bg_sky.png", false) != nullptr, GetParam().loaded);
    EXPECT_EQ(layer.IsShown(), GetParam().shown);
}

// Each case changes one thing from the first, AcrossOnly, so a failure names the condition that
// broke.
INSTANTIATE_TEST_SUITE_P(
    Slots, BackgroundSlotTest,
    testing::Values(SlotCase{"AcrossOnly", Slot(1, kSky, 1, 0, 0), 1, true, true, true},
                    SlotCase{"AcrossAndDown", Slot(1, kSky, 1, 1, 0), 1, true, true, false},
                    SlotCase{"Stretched", Slot(1, kSky, 1, 0, 1), 1, true, true, false},
                    SlotCase{"NotRepeated", Slot(1, kSky, 0, 0, 0), 1, true, true, false},
                    SlotCase{"Invisible", Slot(0, kSky, 1, 0, 0), 1, true, false, false},
                    SlotCase{"NoBackground", Slot(1, -1, 1, 0, 0), 1, true, false, false},
                    SlotCase{"BackgroundNotInTheTable", Slot(1, kMissingBackground, 1, 0, 0), 1, true, false, false},
                    SlotCase{"PastTheRoomsCount", Slot(1, kSky, 1, 0, 0), 0, false, false, false}),
    [](const testing::TestParamInfo<SlotCase>& info) { return std::string(info.param.name); });

TEST_F(RoomLayers, TheStripCoversTheRoomsWidthAndTheTexturesHeightRepeatingAcross)
{
    BackgroundLayer& layer = makeLayer();
    setBackground(0, kSky);
    // Not a multiple of the 16-texel texture, so the last repeat is cut: 40 / 16 = 2.5 repeats.
    m_room.header.width = 40;
    layer.Setup(&m_room, 0);
    ASSERT_TRUE(layer.IsShown());
    const float r = 40.0f / 16.0f;
    // Each vertex is x, y, u, v, in the order bottom left, top left, bottom right, top right.
    // World y points up with the room's top at 0, so the 8-texel strip reaches down to -8, and v
    // is 1 at the top. The values are exact in binary, which allows comparing with EXPECT_EQ.
    const float expected[4][4] = {{0, -8, 0, 0}, {0, 0, 0, 1}, {40, -8, r, 0}, {40, 0, r, 1}};
    for (int v = 0; v < 4; ++v)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(layer.GetVertices()[v][c], expected[v][c]) << "vertex " << v << " value " << c;

    // A null room is how a layer is emptied: it lets go of both the record and the texture
    // cluster.
    layer.Setup(nullptr, 0);
    EXPECT_FALSE(layer.IsShown());
    EXPECT_EQ(layer.GetBackground(), nullptr);
    EXPECT_EQ(m_clusters->GetCluster("bg_sky.png", false), nullptr) << "the texture cluster goes with the room";
}

TEST_F(RoomLayers, ScrollingMovesByTheSpeedInTexelsAndWrapsPastOne)
{
    BackgroundLayer& layer = makeLayer();
    setBackground(0, kSky, 2);
    // A 256-texel texture of its own for this background.
    std::string error;
    const std::vector<uint8_t> wide = AtlasTool::AtlasClusterWriter::Write({{{"bg_sky", 1, 256, 8}}}, error);
    ASSERT_FALSE(wide.empty()) << error;
    // Replaces the whole archive of SetUp. It has to come before Setup, which loads the cluster by
    // the same name and would otherwise get the 16-texel image.
    OpenArchive({{"GL/bg_sky.png.quelm", Text(wide)}});
    layer.Setup(&m_room, 0);
    ASSERT_EQ(layer.GetTexture()->m_width, 256u);

    layer.UpdateScroll();
    EXPECT_EQ(layer.GetUOffset(), -0.0078125f) << "-(1 / 256) x 2";
    // With the call above this makes 128 steps of 1/128. That fraction is exact in binary, so the
    // sum is exactly -1 without rounding.
    for (int frame = 1; frame < 128; ++frame)
        layer.UpdateScroll();
    EXPECT_EQ(layer.GetUOffset(), -1.0f) << "exactly -1 is not yet past it";
    // One more step gives -1.0078125, and adding 1 brings it back to -0.0078125.
    layer.UpdateScroll();
    EXPECT_EQ(layer.GetUOffset(), -0.0078125f) << "past -1 it wraps by one";
    EXPECT_EQ(layer.GetVOffset(), 0.0f);

    // Scrolling the other way wraps past 1.
    m_room.backgrounds[0].scrollSpeed = -128;
    // The speed is read anew on every call, so no Setup is needed. Each step is now +0.5: the
    // offset goes to 0.4921875, then 0.9921875, then 1.4921875, which wraps to 0.4921875.
    for (int frame = 0; frame < 3; ++frame)
        layer.UpdateScroll();
    EXPECT_EQ(layer.GetUOffset(), -0.0078125f + 1.5f - 1.0f);

    // A slot without a loaded texture does not scroll.
    m_room.backgrounds[0].visible = 0;
    layer.Setup(&m_room, 0);
    // Taken after Setup, so the comparison covers UpdateScroll alone, whatever Setup does to the
    // offset.
    const float before = layer.GetUOffset();
    layer.UpdateScroll();
    EXPECT_EQ(layer.GetUOffset(), before);
}

TEST_F(RoomLayers, LayersShowingOneBackgroundShareItsClusterUntilTheLastLetsGo)
{
    BackgroundLayer& first = makeLayer();
    BackgroundLayer& second = makeLayer();
    setBackground(0, kSky);
    setBackground(1, kSky);
    first.Setup(&m_room, 0);
    second.Setup(&m_room, 1);
    EXPECT_EQ(first.GetTextureCluster(), second.GetTextureCluster());
    // The first layer lets go while the second still shows the sky. The cluster has to stay
    // loaded, and stay the same one, until the second is emptied too.
    first.Setup(nullptr, 0);
    ASSERT_NE(m_clusters->GetCluster("bg_sky.png", false), nullptr) << "the second layer still shows it";
    EXPECT_EQ(second.GetTextureCluster(), m_clusters->GetCluster("bg_sky.png", false));
    second.Setup(nullptr, 1);
    EXPECT_EQ(m_clusters->GetCluster("bg_sky.png", false), nullptr);
}

// ---- The room manager's layers ----

TEST_F(RoomLayers, ARoomWithFewerBackgroundsHidesTheSlotsThePreviousRoomShowed)
{
    std::unique_ptr<EngineRoomLayers> layers;
    {
        PRenderContextLock hold;
        layers = std::make_unique<EngineRoomLayers>(*m_renderer, *m_clusters, m_data, *m_surfaces, m_stack.get());
    }
    layers->SetSpriteManager(m_sprites.get());
    layers->InitializeTiles("AssetScripts/background.qvx");
    // The leading :: reaches the program's own RoomLayers; within this test the plain name means
    // the fixture.
    for (int32_t slot = 0; slot < ::RoomLayers::kBackgroundCount; ++slot)
        layers->InitializeBackground(slot);
    // The bake draws in the current pass type, which makeTiles sets in the other tests and has to
    // be set by hand here.
    m_renderer->m_sceneRenderPassType = PSceneRenderPassType::find("QV_BlendNormal");
    setBackground(0, kFloor);
    setBackground(1, kSky);
    m_room.tiles = {Tile(0, 0, kFloor, 0, 0, 8, 10), Tile(8, 0, kFloor, 0, 0, 8, -4)};
    // As the room change does it: the tiles, then the slots below the room's count.
    layers->BakeTiles(&m_room, 16, 16);
    for (int32_t slot = 0; slot < m_room.backgroundCount; ++slot)
        layers->SetupBackground(&m_room, slot);
    EXPECT_TRUE(layers->GetBackground(0).IsShown());
    EXPECT_TRUE(layers->GetBackground(1).IsShown());
    EXPECT_EQ(layers->FindLayerSurface(3), layers->GetTiles()->GetLayerSurfaces()[0]);
    // Depth -1 takes the layer at -4 and not the one at 10, as 3 takes the one at 10.
    EXPECT_EQ(layers->FindLayerSurface(-1), layers->GetTiles()->GetLayerSurfaces()[1]);

    // The copy still has the sky's record in slot 1; only the lower count says that the slot is
    // not in use. Nothing calls SetupBackground for slot 1 below, so the layers have to hide it
    // themselves.
    RoomRecord next = m_room;
    next.backgroundCount = 1;
    next.tiles.clear();
    layers->BakeTiles(&next, 16, 16);
    layers->SetupBackground(&next, 0);
    EXPECT_TRUE(layers->GetBackground(0).IsShown());
    EXPECT_FALSE(layers->GetBackground(1).IsShown()) << "past the new room's count";
    EXPECT_EQ(m_clusters->GetCluster("bg_sky.png", false), nullptr) << "its texture went with it";
    EXPECT_EQ(layers->FindLayerSurface(3), -1) << "the new room has no tiles";

    beginTarget();
    layers->DrawBackgrounds();
    layers->ScrollBackgrounds();
    layers->DrawTileLayersInRange(INT32_MAX, INT32_MIN);
    m_stack->PopRenderTarget();
    const pngimage::Image image = finish(m_texture);
    // Slot 0 is the floor, 16 texels high and repeated across the room's 64, so row 4 lies in the
    // strip and row 20 is below it.
    EXPECT_EQ(pixel(image, 4, 4), rgba(AtlasTool::AtlasClusterWriter::FrameColour(0, 0)))
        << "the floor strip at the top (its texture cluster's only frame)";
    EXPECT_EQ(pixel(image, 4, 20), kClear) << "below the 16-texel strip";
    // Released by hand so that the check after it can see the floor's cluster go, and while the
    // record `next`, which the layers point to, still exists.
    layers.reset();
    EXPECT_EQ(m_clusters->GetCluster("bg_floor.png", false), nullptr) << "the layers let go of their textures";
}

// ---- A room drawn: backgrounds, then the draw pass with a tile layer between two instances ----

class RoomDrawPass : public RoomLayers {
protected:
    // Adds the GML side to the room: pools, two object types that both show the door, and the
    // hooks that connect the object manager, the sprites and the tile layers.
    void SetUp() override
    {
        RoomLayers::SetUp();
        // A failed ASSERT in the base set-up returns only from that function, and going on would
        // use managers that were never made.
        if (HasFatalFailure())
            return;
        gml::CreatePools();
        std::vector<ObjectRecord> objects(2);
        for (int32_t i = 0; i < 2; ++i) {
            objects[size_t(i)].objectIndex = i + 1;
            objects[size_t(i)].spriteIndex = 0;
        }
        // One object above the tile layer at depth 0 and one below it, so that the layer has to be
        // drawn between them.
        objects[0].depth = 10;
        objects[1].depth = -5;
        readTable(WriteObjectsTable(objects), &GMKDataManager::ReadObjects);
        InstallShellHooks(&m_data, nullptr);
        gml::InstallProgramTableHooks(&m_data);
        // No event has a handler, so no GML code runs and the doors in the image come from the
        // default drawing of an instance.
        gml::HostHooks().getEventHandler = [](int32_t, int32_t, int32_t) -> gml::GMLEventHandler { return nullptr; };
        m_objects = std::make_unique<ObjectManager>();
        InstallObjectManagerHooks(m_objects.get());
        SpriteManager::InstallHooks(m_sprites.get());
        // The draw pass calls this with a range of depths. The cast holds because only this class
        // installs the hook, and TearDown removes it before s_test is cleared.
        GetWorldHooks().drawTileLayersInRange = [](int32_t high, int32_t low) {
            static_cast<RoomDrawPass*>(s_test)->drawTiles(high, low);
        };
    }

    // Undoes SetUp before the base class destroys the sprite manager and the tile renderer, so
    // that no hook is left pointing to them.
    void TearDown() override
    {
        m_objects.reset();
        // Taken by reference to the pointer, so that the global slot itself is cleared and the
        // next test finds no deleted object there.
        for (gml::GMLObject*& object : gml::g_objects) {
            delete object;
            object = nullptr;
        }
        // These lists are global and outlive the test, so instances left in them would be seen by
        // the next one.
        gml::g_allInstances.clear();
        gml::g_pendingDestroys.clear();
        SpriteManager::InstallHooks(nullptr);
        // Assigning a fresh set puts every hook back to its default, including those that the
        // install functions filled in.
        gml::HostHooks() = gml::GMLHostHooks();
        GetWorldHooks() = WorldHooks();
        RoomLayers::TearDown();
    }

    // Gives the position of the sprite's origin, not of its corner: with origin (3, 3), a door
    // placed at 17 begins at 14. The object has to be 1 or 2, the ones that SetUp put in the
    // table.
    void place(int32_t object, double x, double y)
    {
        gml::GMLObjectInstance* instance = gml::GetGMLObject(object)->CreateInstance(-1);
        ASSERT_NE(instance, nullptr) << messages.All();
        instance->GetRecord()->SetPosition(x, y);
    }

    // Uses m_tiles, so a test has to call makeTiles before the objects are drawn.
    void drawTiles(int32_t high, int32_t low) { m_tiles->DrawLayersInRange(high, low); }

    std::unique_ptr<ObjectManager> m_objects;
};

TEST_F(RoomDrawPass, TheBakedTileLayerLiesBetweenTheInstancesAboveAndBelowItsDepthAgainstTheGolden)
{
    // The sky strip across the top, scrolled by one frame (two texels); a floor background that repeats down too
    // (loaded, never drawn); a floor of four tiles at depth 0 and a tile layer at -20 that no instance lies above.
    BackgroundLayer& sky = makeLayer();
    BackgroundLayer& hidden = makeLayer();
    setBackground(0, kSky, 2);
    setBackground(1, kFloor);
    m_room.backgrounds[1].tiledVertically = 1;
    sky.Setup(&m_room, 0);
    hidden.Setup(&m_room, 1);
    // Two texels of the 16-texel sky are an offset of -0.125.
    sky.UpdateScroll();
    TileLayerRenderer& tiles = makeTiles();
    // The first four tiles are the quarters of the floor image put back in their places, so
    // together they show it whole over 16..32 in both directions.
    m_room.tiles = {Tile(16, 16, kFloor, 0, 0, 8, 0), Tile(24, 16, kFloor, 8, 0, 8, 0),
                    Tile(16, 24, kFloor, 0, 8, 8, 0), Tile(24, 24, kFloor, 8, 8, 8, 0),
                    Tile(40, 40, kFloor, 0, 0, 8, -20)};
    tiles.Bake(&m_room, int32_t(kTargetSide), int32_t(kTargetSide));
    place(1, 17, 17); // depth 10: the door's 6 x 6 covers 14..20, under the floor
    place(2, 31, 31); // depth -5: covers 28..34, over the floor

    beginTarget();
    // Painter's order: the backgrounds first, then the instances from high depth to low, with the
    // tile layers drawn from inside that pass through the hook.
    sky.Draw();
    hidden.Draw();
    m_objects->Draw();
    // Sprites are gathered in batches, so what is still waiting has to be drawn while the target
    // is on the stack.
    m_sprites->Flush();
    m_stack->PopRenderTarget();
    const pngimage::Image image = finish(m_texture);
    EXPECT_TRUE(messages.Errors().empty()) << messages.All();

    // The door is the third entry of its atlas, hence place 2.
    const std::vector<int> door = rgba(AtlasTool::AtlasClusterWriter::FrameColour(2, 0));
    const std::vector<int> floor = rgba(AtlasTool::AtlasClusterWriter::FrameColour(kFloor, 0));
    // The strip's texture is its own cluster's only frame.
    const std::vector<int> skyInside = rgba(AtlasTool::AtlasClusterWriter::FrameColour(0, 0));
    EXPECT_EQ(pixel(image, 15, 15), door) << "the door outside the floor";
    // Pixel (18, 18) lies in both the first door (14..20) and the floor (16..32). The door's depth
    // 10 is drawn first, then the floor at 0 over it.
    EXPECT_EQ(pixel(image, 18, 18), floor) << "the floor over the instance above its depth";
    EXPECT_EQ(pixel(image, 30, 30), door) << "the instance below the floor's depth over it";
    // The lone tile covers 40..48, but the lowest instance is at -5, and the pass draws tile
    // layers only down to an instance that follows them.
    EXPECT_EQ(pixel(image, 44, 44), kClear) << "no instance lies below -20: that layer is not drawn";
    EXPECT_EQ(pixel(image, 8, 4), skyInside) << "the sky strip";
    EXPECT_EQ(pixel(image, 8, 12), kClear) << "the strip is the texture's height; the floor background is hidden";
    // Compared last. The pixel checks above do not stop the test, so a wrong image still reaches
    // this and is written out for a look. Each channel may differ by up to 2.
    expectGolden("room_layers", image, 2);
}

} // namespace
