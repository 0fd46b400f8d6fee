// Collision bodies and the precise tests: sprite data and radius, mask frames, the integer rotated box, box and
// mask overlaps, segments and bounces, on bodies bound to instances of a headless world.
#include <gtest/gtest.h>

#include <cmath>

#include "host/world/collisions/CollisionGeometry.h"
#include "tests/host/world/CollisionTestSupport.h"

namespace worldtest {
namespace {

using gml::InstanceRecord;

constexpr int32_t kBlock = 1;     // object of a 16 x 16 box sprite
constexpr int32_t kWide = 2;      // object of the 32 x 16 sprite with origin (16, 8)
constexpr int32_t kMasked = 3;    // object of sprite 12 (4 frames, with a mask)
constexpr int32_t kSpriteBox = 10;
constexpr int32_t kSpriteWide = 11;
constexpr int32_t kSpriteMasked = 12;
constexpr int32_t kSpriteCorner = 13;

// Each test starts with the same three objects and four sprites; masks are loaded by the tests
// that need them, so until then the bodies collide by box alone.
class CollisionBodyTest : public CollisionWorldTest {
protected:
    void SetUp() override
    {
        CollisionWorldTest::SetUp();
        // Each sprite row gives the index, the left, top, right and bottom bounds, the origin and
        // the frame count. The bounds include their last pixel, so 0 to 15 is 16 pixels wide.
        MakeCollisionWorld({BodyObject(kBlock, kSpriteBox), BodyObject(kWide, kSpriteWide),
                            BodyObject(kMasked, kSpriteMasked)},
                           {{kSpriteBox, 0, 0, 15, 15, 0, 0, 1},
                            {kSpriteWide, 0, 0, 31, 15, 16, 8, 1},
                            {kSpriteMasked, 0, 0, 15, 15, 0, 0, 4},
                            {kSpriteCorner, 0, 0, 15, 15, 0, 0, 1}});
    }

    static CollisionBody& Body(InstanceRecord* record) { return *record->collisionBody; }
};

TEST_F(CollisionBodyTest, RadiusComesFromTheBoxAndTheOrigin)
{
    InstanceRecord* wide = Create(kWide, 100, 100);
    ASSERT_NE(wide->collisionBody, nullptr);
    EXPECT_EQ(Body(wide).m_collisionSprite, kSpriteWide);
    // The box runs 16 left and 15 right of the origin, 8 up and 7 down; the larger of each pair
    // counts, so the radius is sqrt(320), about 17.9.
    EXPECT_DOUBLE_EQ(Body(wide).m_radius, std::sqrt(16.0 * 16.0 + 8.0 * 8.0)) << "dx 16, dy 8 for origin (16, 8)";

    s_entries.at(kSpriteWide).record.originX = 0;
    s_entries.at(kSpriteWide).record.originY = 0;
    // At scale 2 the far side is 31 * 2 = 62 away and the bottom 15, so the radius becomes
    // sqrt(4069), about 63.8.
    SetReal(wide, gml::kSlot_image_xscale, 2.0);
    Body(wide).UpdateSprite();
    EXPECT_DOUBLE_EQ(Body(wide).m_radius, std::sqrt(31.0 * 2 * 31.0 * 2 + 15.0 * 15.0))
        << "dx 31, dy 15 for origin (0, 0), scaled";
}

TEST_F(CollisionBodyTest, AnIndexOutsideTheSpritesKeepsTheSpriteDataUntilTheScaleChanges)
{
    InstanceRecord* wide = Create(kWide, 100, 100);
    const double radius = Body(wide).m_radius;
    // Writing the field directly leaves the record's own reference to the sprite in place, which
    // is why the counts below are 2 and then 1, not 1 and 0.
    wide->spriteIndex = -1;
    Body(wide).UpdateSprite();
    EXPECT_EQ(Body(wide).m_collisionSprite, kSpriteWide);
    EXPECT_EQ(Body(wide).m_radius, radius);
    EXPECT_EQ(References(kSpriteWide), 2) << "the record's reference and the body's";

    // The scale change makes the body work out its sprite data again, and only then does it drop
    // the sprite that index -1 no longer names.
    SetReal(wide, gml::kSlot_image_yscale, 3.0);
    Body(wide).UpdateSprite();
    EXPECT_EQ(Body(wide).m_collisionSprite, -1);
    EXPECT_EQ(Body(wide).m_radius, 0.0);
    EXPECT_EQ(Body(wide).m_boxRight, 31) << "without sprite data the box keeps its values";
    EXPECT_EQ(References(kSpriteWide), 1) << "the body gave its reference back";
}

TEST_F(CollisionBodyTest, MaskFrameFollowsImageIndexUnlessTheMaskIsExplicit)
{
    LoadMasks({{kSpriteMasked, 16, 16, 0, std::vector<std::vector<std::string>>(4, std::vector<std::string>(16))}});
    InstanceRecord* own = Create(kMasked, 0, 0);
    SetReal(own, gml::kSlot_image_index, 5.7);
    Body(own).UpdateMask();
    Body(own).UpdateMask();
    EXPECT_EQ(Body(own).m_mask, Collisions().GetMask(kSpriteMasked));
    EXPECT_EQ(Body(own).m_frame, 1) << "trunc(5.7) mod 4 frames";

    InstanceRecord* explicitMask = Create(kBlock, 0, 0);
    // By the image index the frame would be 3 mod 4 = 3, so the 0 below can only come from the
    // explicit mask.
    explicitMask->maskIndex = kSpriteMasked;
    SetReal(explicitMask, gml::kSlot_image_index, 3.0);
    Body(explicitMask).UpdateMask();
    Body(explicitMask).UpdateMask();
    EXPECT_EQ(Body(explicitMask).m_maskSprite, kSpriteMasked);
    EXPECT_EQ(Body(explicitMask).m_frame, 0) << "an explicit mask_index tests frame 0";

    // The index -1.5 is cut to -1, and -1 % 4 is -1 in C++, so IsSolid has to accept a negative
    // frame and answer false.
    SetReal(own, gml::kSlot_image_index, -1.5);
    Body(own).UpdateMask();
    EXPECT_EQ(Body(own).m_frame, -1) << "the remainder keeps the dividend's sign";
    EXPECT_FALSE(Body(own).m_mask->mask->IsSolid(Body(own).m_frame, 0, 0)) << "and reads no pixel before the bits";
}

// --- the integer rotated box ------------------------------------------------------------------------------------

struct BoundsCase {
    // Becomes the test's name through the lambda below, so it must be unique and made of letters
    // and digits.
    const char* name;
    int32_t left, top, right, bottom;
    double x, y, xscale, yscale, angle;
    // Ordered min x, max x, min y, max y, unlike the left, top, right, bottom of the input.
    IntegerBox expected;
};

class RotatedBoundsTest : public testing::TestWithParam<BoundsCase> {};

TEST_P(RotatedBoundsTest, CoversWholePixels)
{
    const BoundsCase& c = GetParam();
    EXPECT_EQ(collision::ComputeRotatedBounds(c.left, c.top, c.right, c.bottom, c.x, c.y, c.xscale, c.yscale,
                                              c.angle),
              c.expected);
}

// Angles turn counterclockwise on a screen where y grows downwards. At 90 the right end, 31 from
// the origin, goes up to 100 - 31 = 69 and the bottom, 7 away, goes right to 107; at -90 they go
// to y 131 and x 93. Mirroring is not the same as a half turn: with a right bound of 15 it reaches
// 83, where the turn stops at 85.
INSTANTIATE_TEST_SUITE_P(
    Collision, RotatedBoundsTest,
    testing::Values(BoundsCase{"Box16AtZero", 0, 0, 15, 15, 0, 0, 1, 1, 0, {0, 15, 0, 15}},
                    BoundsCase{"Box16AtSixteen", 0, 0, 15, 15, 16, 0, 1, 1, 0, {16, 31, 0, 15}},
                    BoundsCase{"MirroredByNegativeXScale", 0, 0, 15, 0, 100, 0, -1, 1, 0, {83, 100, 0, 0}},
                    BoundsCase{"TurnedNinetyDegrees", 0, 0, 31, 7, 100, 100, 1, 1, 90, {100, 107, 69, 100}},
                    BoundsCase{"TurnedHalfAround", 0, 0, 15, 7, 100, 100, 1, 1, 180, {85, 100, 93, 100}},
                    BoundsCase{"TurnedMinusNinety", 0, 0, 31, 7, 100, 100, 1, 1, -90, {93, 100, 100, 131}}),
    [](const testing::TestParamInfo<BoundsCase>& info) { return info.param.name; });

TEST_F(CollisionBodyTest, TheCornersTurnTheOtherWayFromTheIntegerBox)
{
    // Kept as the game has it: the corners turn like the oriented box, opposite to the integer box.
    s_entries.at(kSpriteWide).record.originX = 0;
    s_entries.at(kSpriteWide).record.originY = 0;
    // The sprite is cut to bounds of 32 x 8 with its origin in the corner, the same box as the 90
    // degree case above, so the numbers can be compared.
    s_entries.at(kSpriteWide).record.boundsBottom = 7;
    InstanceRecord* wide = Create(kWide, 100, 100);
    SetReal(wide, gml::kSlot_image_angle, 90.0);
    Body(wide).UpdateBounds();
    const RotatedCorners& corners = Body(wide).m_corners;
    // For an angle of 90 the corners give the box that ComputeRotatedBounds gives for -90, while
    // RotatedBounds agrees with it for 90.
    EXPECT_EQ((IntegerBox{corners.minX, corners.maxX, corners.minY, corners.maxY}), (IntegerBox{93, 100, 100, 131}));
    EXPECT_EQ(Body(wide).RotatedBounds(), (IntegerBox{100, 107, 69, 100}));
}

// --- body against body ------------------------------------------------------------------------------------------

TEST_F(CollisionBodyTest, SixteenPixelBoxesTouchOnlyWhenTheirPixelsOverlap)
{
    InstanceRecord* a = Create(kBlock, 0, 0);
    InstanceRecord* b = Create(kBlock, 16, 0);
    EXPECT_FALSE(Body(a).Collides(Body(b))) << "A spans 0..15, B 16..31";
    b->SetX(15.0);
    EXPECT_TRUE(Body(a).Collides(Body(b)));
    EXPECT_TRUE(Body(b).Collides(Body(a)));
}

TEST_F(CollisionBodyTest, MasksDecideWithinOverlappingBoxes)
{
    // Sprite 12's mask is solid on its left half only; sprite 13's on its right half only.
    const std::vector<std::string> left(16, "########........");
    const std::vector<std::string> right(16, "........########");
    LoadMasks({{kSpriteMasked, 16, 16, 0, {left, left, left, left}}, {kSpriteCorner, 16, 16, 0, {right}}});
    InstanceRecord* a = Create(kMasked, 0, 0);   // solid 0..7
    InstanceRecord* b = Create(kBlock, 8, 0);    // box 8..23
    b->maskIndex = kSpriteCorner;                // solid 16..23
    Body(a).UpdateMask();
    Body(b).UpdateMask();
    ASSERT_NE(Body(a).m_mask, nullptr);
    ASSERT_NE(Body(b).m_mask, nullptr);
    EXPECT_FALSE(Body(a).Collides(Body(b))) << "the boxes overlap on 8..15, where neither mask is solid";

    // Without an explicit index B falls back to its sprite 10, for which no mask was loaded, so
    // its whole box counts as solid.
    b->maskIndex = -1;
    Body(b).UpdateMask();
    EXPECT_EQ(Body(b).m_mask, nullptr);
    EXPECT_FALSE(Body(a).Collides(Body(b))) << "only A's mask: its empty half decides";
    // B's box now starts at 7, so the shared columns 7..15 include the last solid column of A.
    b->SetX(7.0);
    EXPECT_TRUE(Body(a).Collides(Body(b))) << "column 7 of A's mask is solid";
    EXPECT_TRUE(Body(b).Collides(Body(a)));
}

TEST_F(CollisionBodyTest, IntersectsRectUsesTheBoxAndTheMask)
{
    InstanceRecord* a = Create(kBlock, 10, 10);
    // The block covers 10..25 both ways, so a rectangle starting at 25 shares one pixel and one
    // starting at 26 none.
    EXPECT_TRUE(Body(a).IntersectsRect(25, 25, 40, 40));
    EXPECT_FALSE(Body(a).IntersectsRect(26, 10, 40, 40));
    LoadMasks({{kSpriteBox, 16, 16, 0, {std::vector<std::string>(16, "#...............")}}});
    Body(a).UpdateMask();
    EXPECT_FALSE(Body(a).IntersectsRect(11, 0, 40, 40)) << "only column 0 of the mask is solid";
    EXPECT_TRUE(Body(a).IntersectsRect(10, 25, 10, 25));
}

// --- segments ---------------------------------------------------------------------------------------------------

TEST(SegmentIntersection, ParallelAndEmptySegmentsCrossNothing)
{
    double distance = -1.0, edge = -1.0;
    // Along the edge (0,0)-(10,0): parallel.
    EXPECT_FALSE(collision::SegmentIntersection({-5, 0}, {15, 0}, {0, 0}, {10, 0}, distance, edge));
    // Across it at x 4: 5 along the segment, 0.4 of the way along the edge.
    ASSERT_TRUE(collision::SegmentIntersection({4, -5}, {4, 5}, {0, 0}, {10, 0}, distance, edge));
    EXPECT_DOUBLE_EQ(distance, 5.0);
    EXPECT_DOUBLE_EQ(edge, 0.4);
    EXPECT_FALSE(collision::SegmentIntersection({4, -5}, {4, -1}, {0, 0}, {10, 0}, distance, edge))
        << "ends before the edge";
    EXPECT_FALSE(collision::SegmentIntersection({4, 0}, {4, 0}, {0, 0}, {10, 0}, distance, edge))
        << "a segment of length 0";
}

TEST_F(CollisionBodyTest, ASegmentAlongAnEdgeCrossesOnlyTheNeighbouringEdges)
{
    InstanceRecord* a = Create(kBlock, 0, 0); // corners (0,0) (15,0) (15,15) (0,15)
    // The line meets the left edge at (0,0) and the right edge at (15,0), both at their end
    // points, so end points count as crossings.
    EXPECT_TRUE(Body(a).SegmentHits({-5, 0}, {20, 0})) << "along the top edge, through the two side edges";
    EXPECT_FALSE(Body(a).SegmentHits({2, 0}, {12, 0})) << "along the top edge only: parallel, no crossing";
    EXPECT_FALSE(Body(a).SegmentHits({5, 5}, {5, 5}));
}

// --- bounces ----------------------------------------------------------------------------------------------------

TEST_F(CollisionBodyTest, BounceOffAWallTurnsTheDirectionBack)
{
    InstanceRecord* ball = Mover(kBlock, 10, 0, 3.0, 0.0);
    InstanceRecord* wall = Create(kBlock, 20, 0);
    // The last move, from x 7 to 10, is what the bounce turns back. The ball covers 10..25 and the
    // wall 20..35, so they already overlap.
    SetReal(ball, gml::kSlot_xprevious, 7.0);
    SetReal(ball, gml::kSlot_yprevious, 0.0);
    ASSERT_TRUE(Body(ball).Bounce(Body(wall)));
    EXPECT_DOUBLE_EQ(ball->direction, 180.0);
    EXPECT_EQ(ball->x, 10.0) << "only the direction changes";
    EXPECT_NEAR(ball->hspeed, -3.0, 1e-4) << "the speeds follow the direction";
}

TEST_F(CollisionBodyTest, BounceWithoutALastMoveKeepsTheDirection)
{
    InstanceRecord* ball = Mover(kBlock, 10, 0, 3.0, 45.0);
    InstanceRecord* wall = Create(kBlock, 20, 0);
    // The previous position equals the current one, so there is no last move to turn back. The
    // result is still true, because it reports contact, not a change of direction.
    SetReal(ball, gml::kSlot_xprevious, 10.0);
    SetReal(ball, gml::kSlot_yprevious, 0.0);
    EXPECT_TRUE(Body(ball).Bounce(Body(wall))) << "the boxes do touch";
    EXPECT_EQ(ball->direction, 45.0);

    // This wall covers 200..215, far from the ball's 10..25, so the answer is false.
    InstanceRecord* far = Create(kBlock, 200, 0);
    EXPECT_FALSE(Body(ball).Bounce(Body(far)));
}

} // namespace
} // namespace worldtest
