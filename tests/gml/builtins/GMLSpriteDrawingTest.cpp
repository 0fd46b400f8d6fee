/*
 * Checks what draw_sprite_ext hands to the sprite manager. The fixture's drawSprite hook stores
 * each item in s_drawn, so a test sees the narrowed values, or an empty list when nothing may be
 * drawn. The answer is 0 both with and without the hook.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gml/builtins/drawing/GMLSpriteDrawHooks.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/runtime/values/GMLColour.h"
#include "gml/runtime/values/GMLSpriteRef.h"

namespace {

std::vector<gml::GMLSpriteDraw> s_drawn;

class SpriteDrawingTest : public testing::Test {
protected:
    void SetUp() override
    {
        s_drawn.clear();
        gml::SpriteDrawHooks().drawSprite = [](const gml::GMLSpriteDraw& item) { s_drawn.push_back(item); };
    }
    void TearDown() override { gml::SpriteDrawHooks() = gml::GMLSpriteDrawHooks(); }
};

TEST_F(SpriteDrawingTest, HandsOneItemWithItsRealsNarrowedToTheSpriteManager)
{
    gml::GMLSpriteRef sprite(12);
    const gml::GMLColour colour(0.5, 0.25, 1.0);

    EXPECT_EQ(gml::draw_sprite_ext(&sprite, -3, 0.1, 2.5, -1.0, 2.0, 370.0, &colour, 0.75), 0);

    ASSERT_EQ(s_drawn.size(), 1u);
    const gml::GMLSpriteDraw& item = s_drawn[0];
    EXPECT_EQ(item.spriteIndex, 12);
    EXPECT_EQ(item.subimage, -3) << "the frame is the sprite manager's |sub| modulo its frame count";
    // The double 0.1 narrowed once equals 0.1f exactly, so no tolerance is needed.
    EXPECT_EQ(item.x, 0.1f);
    EXPECT_EQ(item.y, 2.5f);
    EXPECT_EQ(item.xscale, -1.0f);
    EXPECT_EQ(item.yscale, 2.0f);
    // The angle is passed on as given, not reduced to 10.
    EXPECT_EQ(item.rotation, 370.0f);
    EXPECT_EQ(item.red, 0.5f);
    EXPECT_EQ(item.green, 0.25f);
    EXPECT_EQ(item.blue, 1.0f);
    EXPECT_EQ(item.alpha, 0.75f);
}

TEST_F(SpriteDrawingTest, DrawsNothingForANullSpriteANegativeIndexOrANullColour)
{
    gml::GMLSpriteRef none(-1);
    gml::GMLSpriteRef sprite(3);
    const gml::GMLColour white(1.0, 1.0, 1.0);

    // Each call has a single bad argument, so each of the three checks is tested alone.
    gml::draw_sprite_ext(nullptr, 0, 0.0, 0.0, 1.0, 1.0, 0.0, &white, 1.0);
    gml::draw_sprite_ext(&none, 0, 0.0, 0.0, 1.0, 1.0, 0.0, &white, 1.0);
    gml::draw_sprite_ext(&sprite, 0, 0.0, 0.0, 1.0, 1.0, 0.0, nullptr, 1.0);

    EXPECT_TRUE(s_drawn.empty());
}

TEST_F(SpriteDrawingTest, WithoutASpriteManagerNothingIsDrawn)
{
    // Unsets the hook that SetUp installed; the valid sprite and colour leave its absence as the
    // only reason not to draw.
    gml::SpriteDrawHooks() = gml::GMLSpriteDrawHooks();
    gml::GMLSpriteRef sprite(3);
    const gml::GMLColour white(1.0, 1.0, 1.0);
    EXPECT_EQ(gml::draw_sprite_ext(&sprite, 0, 0.0, 0.0, 1.0, 1.0, 0.0, &white, 1.0), 0);
    EXPECT_TRUE(s_drawn.empty());
}

} // namespace
