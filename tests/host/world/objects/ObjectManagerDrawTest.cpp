/*
 * Checks the draw pass: the order of instances, the tile layers drawn between them, the sprites
 * held back in a deferred queue, and the default drawing of an instance without a draw event.
 * RecordDrawing is called before Draw, after which sprite draws are found in draws and tile layer
 * ranges in tileRanges. Most of the expectations turn on depth, because the pass goes from the
 * deepest instance to the shallowest and compares each depth with the one before it.
 */
#include "tests/host/world/WorldTestSupport.h"
#include "gml/runtime/values/GMLColour.h"
#include "gml/runtime/values/GMLSpriteRef.h"

using namespace worldtest;

namespace {

class DrawPassTest : public WorldTest {
protected:
    // One deferred draw of sprite `sprite`, white, at (x, 0).
    void QueueDeferred(int32_t sprite, double x)
    {
        // The handle is local to this helper, while the queued entry is drawn or dropped after the
        // helper has returned.
        gml::GMLVarHandle spriteValue(gml::eGMLVarType_Sprite);
        spriteValue->SetSprite(gml::SpriteRefForIndex(sprite));
        Manager().QueueDeferredSprite(spriteValue, 0, x, 0.0, 1.0, 1.0, 0.0, gml::GMLColour(255, 255, 255), 1.0);
    }

    // An invisible instance of object 1 at depth d (visible ones would draw their sprites too).
    gml::InstanceRecord* At(int32_t depth)
    {
        gml::InstanceRecord* record = Create(1);
        record->SetDepth(depth);
        gml::GMLVar hidden(0);
        record->instance->SetBuiltin(gml::kSlot_visible, hidden);
        return record;
    }
};

struct DeferredCase {
    const char* name;
    std::vector<int32_t> depths;
    bool drawn;
};

class DeferredDrawTest : public DrawPassTest, public testing::WithParamInterface<DeferredCase> {};

TEST_P(DeferredDrawTest, DrawsTheHeldBackSpritesOnlyWhenThePassCrossesBelowMinus99)
{
    MakeWorld({Object(1)});
    RecordDrawing();
    for (int32_t depth : GetParam().depths)
        At(depth);
    // Two different sprites, so that the recorded draws also show the order in which the queue is
    // emptied.
    QueueDeferred(3, 1.0);
    QueueDeferred(4, 2.0);

    Manager().Draw();

    if (GetParam().drawn) {
        ASSERT_EQ(draws.size(), 2u);
        EXPECT_EQ(draws[0].spriteIndex, 3) << "in queue order";
        EXPECT_EQ(draws[1].spriteIndex, 4);
        EXPECT_EQ(Manager().GetDeferredCount(), 0u);
    } else {
        EXPECT_TRUE(draws.empty());
        EXPECT_EQ(Manager().GetDeferredCount(), 2u) << "the queue waits for a later pass";
        Manager().DropDeferredSprites();
        EXPECT_EQ(Manager().GetDeferredCount(), 0u) << "the frame drops what no view drew";
    }
}

// The queue is drawn when the previous depth is above -99 and the current one below it. From -98
// to -100 that holds, and a lone -100 counts as coming from far above. With -99 then -100 the
// first instance is not below -99 and the second no longer comes from above it, so the queue
// stays.
INSTANTIATE_TEST_SUITE_P(
    Deferred, DeferredDrawTest,
    testing::Values(DeferredCase{"FromMinus98ToMinus100", {-98, -100}, true},
                    DeferredCase{"StartingBelowMinus99", {-100}, true},
                    DeferredCase{"AllAtMinus99OrAbove", {-98, -99, 0}, false},
                    DeferredCase{"AnInstanceAtExactlyMinus99HidesTheCrossing", {-99, -100}, false},
                    DeferredCase{"NoInstances", {}, false}),
    [](const testing::TestParamInfo<DeferredCase>& info) { return std::string(info.param.name); });

TEST_F(DrawPassTest, DrawsTileLayersBetweenInstancesFromTheDeepestUp)
{
    MakeWorld({Object(1)});
    RecordDrawing();
    // Creation order is 5, 10, -3, 5, so the ranges expected below also show that the pass sorts
    // by depth.
    gml::InstanceRecord* middle = At(5);
    At(10);
    At(-3);
    gml::InstanceRecord* twin = At(5);
    (void)middle;
    (void)twin;

    Manager().Draw();

    // The first range starts at INT32_MAX, which stands before the first instance, so layers
    // deeper than 10 are drawn too. The second instance at depth 5 yields {5, 5}. Nothing is drawn
    // for layers above the last depth, -3.
    EXPECT_EQ(tileRanges, (std::vector<std::pair<int32_t, int32_t>>{{INT32_MAX, 10}, {10, 5}, {5, 5}, {5, -3}}))
        << "each instance draws the layers in [its depth, the previous depth], again for equal depths";
}

TEST_F(DrawPassTest, ARoomWithoutInstancesDrawsNoTileLayers)
{
    MakeWorld({Object(1)});
    RecordDrawing();
    Manager().Draw();
    EXPECT_TRUE(tileRanges.empty());
}

TEST_F(DrawPassTest, ARestartRequestedDrawsNothing)
{
    MakeWorld({Object(1)});
    RecordDrawing();
    // This instance would give one tile range in a normal pass, so the empty list shows that the
    // pass did not run.
    At(0);
    gml::restart_requested = 1;
    Manager().Draw();
    EXPECT_TRUE(tileRanges.empty());
}

TEST_F(DrawPassTest, WithoutADrawEventTheSpriteIsDrawnFromTheRecord)
{
    ObjectRecord object = Object(1);
    object.spriteIndex = 9;
    MakeWorld({object, Object(2)});
    RecordDrawing();
    InstallSprites({{9, 4}});
    Handle(2, gml::eGMLEvent_Draw, 0);
    gml::InstanceRecord* plain = Create(1, 12.5, 20.0);
    // The fraction checks that the frame is cut, not rounded: 2.75 gives subimage 2 of the
    // sprite's 4 frames. The other values, such as 12.5 and 0.25, are exact in a float, so plain
    // equality works.
    gml::GMLVar frame(2.75);
    plain->instance->SetBuiltin(gml::kSlot_image_index, frame);
    gml::GMLVar scale(-1.0);
    plain->instance->SetBuiltin(gml::kSlot_image_xscale, scale);
    gml::GMLVar angle(30.0);
    plain->instance->SetBuiltin(gml::kSlot_image_angle, angle);
    gml::GMLVar alpha(0.25);
    plain->instance->SetBuiltin(gml::kSlot_image_alpha, alpha);
    *plain->instance->GetVariable(gml::kSlot_image_blend) = gml::GMLVarHandle(gml::GMLColour(255, 0, 0));
    Create(2);

    Manager().Draw();

    ASSERT_EQ(draws.size(), 1u) << "the instance with a draw event runs it instead";
    const gml::GMLSpriteDraw& item = draws[0];
    EXPECT_EQ(item.spriteIndex, 9);
    EXPECT_EQ(item.subimage, 2) << "image_index truncated";
    EXPECT_EQ(item.x, 12.5f);
    EXPECT_EQ(item.y, 20.0f);
    EXPECT_EQ(item.xscale, -1.0f);
    EXPECT_EQ(item.yscale, 1.0f);
    EXPECT_EQ(item.rotation, 30.0f);
    // The colour channels arrive scaled from 0..255 to 0..1, so 255 becomes 1.0.
    EXPECT_EQ(item.red, 1.0f);
    EXPECT_EQ(item.green, 0.0f);
    EXPECT_EQ(item.alpha, 0.25f);
    EXPECT_EQ(CallsOf(gml::eGMLEvent_Draw).size(), 1u);
}

} // namespace
