/*
 * Checks how sprite calls turn into quads: origin, scale, rotation, frame choice, partial sprites
 * and tiling, and how calls behave without a usable sprite. A draw call only adds items to the
 * sprite manager's batch, so the Items helper flushes it before reading the recorded lines. The
 * last tests cover queries, and the life of captured sprites from lookup through deletion to
 * removal at the next frame. Expected positions have y negated against the room's coordinates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/tables/ResourceIndices.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/runtime/values/GMLColour.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLSpriteRef.h"
#include "host/world/rooms/RoomManager.h"
#include "host/world/drawing/SpriteManager.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using namespace gml::res;
using kit::FixtureWorld;
using Lines = std::vector<std::string>;

// A 32 x 32 sprite of four frames with its origin at (4, 6), a plain 32 x 32 one and a 16 x 16 one; a small
// room and a 2,048 x 2,048 one.
FixtureWorld SpriteWorld()
{
    FixtureWorld world;
    world.AddSprite({spr_1, "spr_draw_frames", 32, 32, 4, 4, 6})
        .AddSprite({spr_4, "spr_draw_plain", 32, 32})
        .AddSprite({spr_880, "spr_draw_small", 16, 16});
    world.Room(rm_1, 320, 180).Room(rm_3, 2048, 2048);
    return world;
}

class SpriteDrawingWorldTest : public kit::HeadlessWorld {
protected:
    void SetUp() override
    {
        HeadlessWorld::SetUp();
        Build(SpriteWorld());
        Frame();
        Draws().Take();
    }

    // The items drawn since the last call, each flushed batch's header dropped.
    Lines Items(bool corners = false)
    {
        // Set before the flush, because items are written out at that moment. With corners on, a
        // sprite gives five lines, its item and four corners.
        Draws().SetSpriteCorners(corners);
        World().Sprites().Flush();
        Draws().SetSpriteCorners(false);
        Lines items;
        for (std::string& line : Draws().Take()) {
            // Batch headers are the lines without indentation, so they fall out here.
            if (line.rfind("  ", 0) == 0)
                items.push_back(line);
        }
        return items;
    }

    static gml::GMLSpriteRef* Sprite(int32_t index) { return gml::HostGetSpriteRef(index); }

    gml::GMLColour m_white{1.0, 1.0, 1.0};
};

TEST_F(SpriteDrawingWorldTest, ExtMirrorsAboutTheScaledOriginAndPicksFramesByMagnitude)
{
    // Left edge 100 - 4 * -1 = 104, right edge 104 - 32 = 72; vertically the origin 6 gives 50 - 6
    // = 44 down to 76.
    gml::draw_sprite_ext(Sprite(spr_1), 0, 100.0, 50.0, -1.0, 1.0, 0.0, &m_white, 1.0);
    EXPECT_EQ(Items(), Lines{"  item 104 -44 to 72 -76 z -4 uv 0 0.400000006 to 0.25 0 rgba 1 1 1 1"})
        << "xscale -1 scales the origin too: the quad flips about x = 100";

    // The sign is dropped before the remainder by 4 is taken: -3 gives 3, where a wrapping
    // remainder would give 1. 6 gives 2 and -4 gives 0.
    const std::vector<std::pair<int32_t, int32_t>> frames = {{-3, 3}, {6, 2}, {-4, 0}};
    for (const auto& [sub, frame] : frames) {
        gml::draw_sprite(Sprite(spr_1), sub, 0.0, 0.0);
        gml::draw_sprite(Sprite(spr_1), frame, 0.0, 0.0);
        const Lines items = Items();
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[0], items[1]) << "sub-image " << sub << " draws frame " << frame;
    }
}

TEST_F(SpriteDrawingWorldTest, RotationRunsThroughTheSineTable)
{
    gml::draw_sprite_ext(Sprite(spr_1), 0, 100.0, 50.0, 1.0, 1.0, 370.0, &m_white, 1.0);
    gml::draw_sprite_ext(Sprite(spr_1), 0, 100.0, 50.0, 1.0, 1.0, 10.0, &m_white, 1.0);
    Lines items = Items(true);
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(Lines(items.begin(), items.begin() + 5), Lines(items.begin() + 5, items.end()))
        << "370 degrees is 10 degrees";

    // A quarter turn clockwise on screen: sine T[3072] = -1 and cosine T[0] = 0 exactly, so whole corners.
    gml::draw_sprite_ext(Sprite(spr_1), 0, 100.0, 50.0, 1.0, 1.0, -90.0, &m_white, 1.0);
    items = Items();
    // The top-left corner lies at (-4, -6) from the origin and turns to (6, -4), so it lands on
    // (106, 46); the bottom-right at (28, 26) turns to (-26, 28) and lands on (74, 78).
    EXPECT_EQ(items, Lines{"  item 106 -46 to 74 -78 z -4 uv 0 0.400000006 to 0.25 0 rgba 1 1 1 1"});

    SpriteManager& sprites = World().Sprites();
    // A turn has 4096 entries, and the index is cut to a whole number: 1 degree is 11.4, so 11.
    // -90 degrees is -1024, which the mask turns into 3072, and 405 degrees is 4608, which becomes
    // 512.
    const std::vector<std::pair<float, int32_t>> table = {{-90.0f, 3072}, {45.0f, 512}, {405.0f, 512}, {1.0f, 11}};
    for (const auto& [degrees, index] : table) {
        sprites.SetItemRotation(degrees);
        EXPECT_EQ(sprites.CurrentItem().sine, float(gml::SineTable()[size_t(index)])) << degrees;
        // The cosine is the sine a quarter turn, 1024 entries, further on; the mask brings 3072 +
        // 1024 back to 0.
        EXPECT_EQ(sprites.CurrentItem().cosine, float(gml::SineTable()[size_t((index + 1024) & 4095)])) << degrees;
    }
}

TEST_F(SpriteDrawingWorldTest, GeneralStretchesAPartWithItsOwnCornerOrder)
{
    const gml::GMLColour red{1.0, 0.0, 0.0}, green{0.0, 1.0, 0.0}, blue{0.0, 0.0, 1.0}, grey{0.5, 0.5, 0.5};
    // The left 8 pixels of frame 1 over the whole 32-pixel width times 2, origin (0, 0) despite the sprite's.
    gml::draw_sprite_general(Sprite(spr_1), 1, 0.0, 0.0, 8.0, 32.0, 10.0, 20.0, 2.0, 1.0, 0.0, &red, &green, &blue,
                             &grey, 0.5);
    gml::draw_sprite(Sprite(spr_1), 1, 10.0, 20.0);
    const Lines items = Items(true);
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(items[1], "    corner 10 -20 -4 0.25 0.400000006 1 0 0 0.5") << "c1 top-left";
    EXPECT_EQ(items[2], "    corner 10 -52 -4 0.25 0 0 1 0 0.5") << "c2 bottom-left";
    // Twice 32 pixels reach from 10 to 74. In the texture 8 of 32 pixels are a quarter of a
    // frame's 0.25, so u ends at 0.25 + 0.0625 = 0.3125.
    EXPECT_EQ(items[3], "    corner 74 -20 -4 0.3125 0.400000006 0.5 0.5 0.5 0.5") << "c4 top-right";
    EXPECT_EQ(items[4], "    corner 74 -52 -4 0.3125 0 0 0 1 0.5") << "c3 bottom-right";
    // Here the origin (4, 6) does count: 10 - 4 = 6 and 20 - 6 = 14.
    EXPECT_EQ(items[6], "    corner 6 -14 -4 0.25 0.400000006 1 1 1 1") << "draw_sprite keeps the sprite's origin";
    EXPECT_EQ(items[9], "    corner 38 -46 -4 0.5 0 1 1 1 1") << "and the whole frame";
}

TEST_F(SpriteDrawingWorldTest, TiledStartsOneTileLeftOfTheEdgeAndCoversTheRoom)
{
    // The first room is 320 x 180, times the view scale 364.1 x 204.8: columns up to 364.1 + 32 and rows up to
    // 204.8 + 32, so 14 columns from -22 (13 from 0) and 8 rows.
    gml::draw_sprite_tiled(Sprite(spr_4), 0, 10.0, 0.0);
    Lines items = Items();
    ASSERT_FALSE(items.empty());
    // x 10 is moved back by one tile of 32 to -22, so the strip left of 10 is covered.
    EXPECT_EQ(items.front().substr(0, 20), "  item -22 0 to 10 -");
    EXPECT_EQ(items.size(), 14u * 8u);
    gml::draw_sprite_tiled(Sprite(spr_4), 0, 0.0, 0.0);
    items = Items();
    // An offset of 0 already meets the edge, so no extra column is added.
    EXPECT_EQ(items.front().substr(0, 19), "  item 0 0 to 32 -3");
    EXPECT_EQ(items.size(), 13u * 8u);
    // A negative offset starts within one tile left of the edge.
    gml::draw_sprite_tiled(Sprite(spr_4), 0, -10.0, -40.0);
    items = Items();
    // -40 comes down to -8 within one tile of 32, and is written as 8 because y is negated.
    EXPECT_EQ(items.front().substr(0, 20), "  item -10 8 to 22 -");

    // Tiles of no size would never reach the far edge: nothing, at once.
    gml::draw_sprite_tiled_ext(Sprite(spr_4), 0, 0.0, 0.0, 0.0, 1.0, &m_white, 1.0);
    gml::draw_sprite_tiled_ext(Sprite(spr_4), 0, 0.0, 0.0, 1.0, -1.0, &m_white, 1.0);
    // Nor would tiles of a millionth of a pixel, in any time a frame has.
    gml::draw_sprite_tiled_ext(Sprite(spr_4), 0, 0.0, 0.0, 1e-6, 1e-6, &m_white, 1.0);
    // One flush answers for all three calls: zero width, negative height and tiny tiles.
    EXPECT_TRUE(Items().empty());
    // A scaled tile: 64 x 16 tiles, from -54 for x = 10.
    gml::draw_sprite_tiled_ext(Sprite(spr_4), 0, 10.0, 0.0, 2.0, 0.5, &m_white, 1.0);
    items = Items();
    EXPECT_EQ(items.front().substr(0, 20), "  item -54 0 to 10 -");
    // Columns run from -54 in steps of 64 up to 394, below 364.1 + 64, which makes 8; rows run
    // from 0 in steps of 16 up to 208, below 204.8 + 16, which makes 14.
    EXPECT_EQ(items.size(), 8u * 14u);
}

TEST_F(SpriteDrawingWorldTest, TilingABigRoomFlushesFullBatchesAndDrawsEveryTile)
{
    ASSERT_TRUE(World().Rooms().GotoRoom(uint32_t(rm_3)));
    // The frame carries out the room change; its own lines are then dropped so that the counts
    // below see only tiles.
    Frame();
    Draws().Take();
    // 2,048 x 1.1377778 = 2,330.1: 147 columns of 16 pixels (the last starting at 2,336) and as many rows.
    gml::draw_sprite_tiled(Sprite(spr_880), 0, 0.0, 0.0);
    World().Sprites().Flush();
    int32_t batches = 0, items = 0;
    for (const std::string& line : Draws().Take()) {
        if (line.rfind("sprites ", 0) == 0) {
            ++batches;
            // The last word of a batch header is its number of items.
            EXPECT_LE(std::stoi(line.substr(line.rfind(' ') + 1)), SpriteManager::kBatchCapacity);
        } else if (line.rfind("  item", 0) == 0) {
            ++items;
        }
    }
    EXPECT_EQ(items, 147 * 147);
    // Rounded up: the batches are full except possibly the last, so an early flush would raise the
    // count.
    EXPECT_EQ(batches, (147 * 147 + SpriteManager::kBatchCapacity - 1) / SpriteManager::kBatchCapacity);
}

TEST_F(SpriteDrawingWorldTest, NothingIsDrawnWithoutASprite)
{
    // Two ways to lack a sprite: an index of -1, and a valid constant that this world was never
    // given. Together with the null pointer they must pass through the draw calls without leaving
    // an item.
    gml::GMLSpriteRef none(-1), unknown(spr_866);
    gml::draw_sprite(nullptr, 0, 0.0, 0.0);
    gml::draw_sprite(&none, 0, 0.0, 0.0);
    gml::draw_sprite_blend(&unknown, 0, 0.0, 0.0, &m_white);
    gml::draw_sprite_general(&none, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, &m_white, &m_white, &m_white, &m_white, 1.0);
    gml::draw_sprite_tiled(&unknown, 0, 0.0, 0.0);
    EXPECT_TRUE(Items().empty());
}

TEST_F(SpriteDrawingWorldTest, QueriesAnswerFromTheSpriteEntries)
{
    gml::GMLSpriteRef none(-1), unknown(spr_866);
    EXPECT_FALSE(gml::sprite_exists(nullptr));
    EXPECT_FALSE(gml::sprite_exists(&none));
    EXPECT_FALSE(gml::sprite_exists(&unknown));
    // A missing sprite answers 0 for its size and its number of frames.
    EXPECT_EQ(gml::sprite_get_width(nullptr), 0.0);
    EXPECT_EQ(gml::sprite_get_width(&unknown), 0.0);
    EXPECT_EQ(gml::sprite_get_number(&none), 0);
    EXPECT_EQ(gml::sprite_get_width(Sprite(spr_1)), 32.0);
    EXPECT_EQ(gml::sprite_get_number(Sprite(spr_1)), 4);
    // Asked after the width and the frame count on purpose, as those queries create the entry that
    // this one looks for.
    EXPECT_TRUE(gml::sprite_exists(Sprite(spr_1))) << "its entry was made by the query before";
}

TEST_F(SpriteDrawingWorldTest, AddFindsCapturedSpritesAndDeleteQueuesThemOnce)
{
    SpriteManager& sprites = World().Sprites();
    // Captured sprites get indices from kTableSlots upwards, clear of the resource constants.
    const int32_t captured = sprites.CreateNamedDynamicSprite("capture", 8, 8, 0);
    ASSERT_GE(captured, SpriteManager::kTableSlots);

    // An unknown name gives a record with index -1 rather than null, so the result can be drawn,
    // to no effect, and must still be released.
    gml::GMLSpriteRef* missing = gml::sprite_add(u"never");
    missing->AddRef();
    EXPECT_EQ(missing->GetIndex(), -1);
    gml::draw_sprite(missing, 0, 0.0, 0.0);
    EXPECT_TRUE(Items().empty());
    missing->Release();

    // Two records for one captured sprite, each held by its own reference until the releases
    // below.
    gml::GMLSpriteRef* first = gml::sprite_add(u"capture");
    gml::GMLSpriteRef* second = gml::sprite_add(u"capture");
    first->AddRef();
    second->AddRef();
    EXPECT_EQ(first->GetIndex(), captured);
    EXPECT_TRUE(gml::sprite_exists(first));
    // Deleting sets the record's index to 0 and queues the sprite. The second record names the
    // same sprite and the third call finds index 0, so neither adds to the queue.
    gml::sprite_delete(first);
    gml::sprite_delete(second);
    gml::sprite_delete(first);
    EXPECT_EQ(first->GetIndex(), 0);
    EXPECT_EQ(second->GetIndex(), 0);
    EXPECT_EQ(sprites.GetRemovalQueue(), std::vector<int32_t>{captured}) << "queued once";

    // A table sprite's record is the resource constant's own: left alone, nothing queued.
    gml::sprite_delete(Sprite(spr_1));
    EXPECT_EQ(Sprite(spr_1)->GetIndex(), spr_1);
    EXPECT_EQ(sprites.GetRemovalQueue().size(), 1u);
    first->Release();
    second->Release();
    // Deletion only queues; the sprite goes when this frame starts.
    Frame();
    // A fresh record is needed, since the deleted ones now hold index 0 and no longer name the
    // captured sprite.
    gml::GMLSpriteRef gone(captured);
    EXPECT_FALSE(gml::sprite_exists(&gone)) << "removed at the next frame's start";
}

} // namespace
