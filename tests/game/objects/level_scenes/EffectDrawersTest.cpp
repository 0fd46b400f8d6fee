#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/level_scenes/effects/EffectDrawers.h"
#include "gml/builtins/drawing/GMLGlowTable.h"
#include "gml/builtins/drawing/GMLPartGlow.h"
#include "tests/game/objects/level_scenes/GoreEffectsWorld.h"

// Inside the fixture's namespace, so that nothing of it reaches the files batched after this one.
namespace goreeffectstest {
namespace {

TEST(EffectDrawersLookup, TheTablesNameTheHandlers)
{
    ExpectGoreEffectsRows({
        {obj_effect_drawer_874, kGoreEffectsCreate, 0, nullptr},
        {obj_effect_drawer_874, kGoreEffectsStep, 0, &gml::obj_effect_drawer_874_step},
        {obj_effect_drawer_874, kGoreEffectsDraw, 0, &gml::obj_effect_drawer_874_draw},
        {obj_set_piece_drawer_872, kGoreEffectsCreate, 0, nullptr},
        {obj_set_piece_drawer_872, kGoreEffectsStep, 0, nullptr},
        {obj_set_piece_drawer_872, kGoreEffectsDraw, 0, &gml::obj_set_piece_drawer_872_draw},
    });
}

class EffectDrawers : public GoreEffectsWorld {
protected:
    void SetUp() override
    {
        GoreEffectsWorld::SetUp();
        gml::GlowTable() = gml::GMLGlowTable();
    }
    static std::vector<std::string> SpriteLines(const std::vector<std::string>& lines)
    {
        std::vector<std::string> sprites;
        for (const std::string& line : lines)
            if (line.rfind("sprite ", 0) == 0)
                sprites.push_back(line);
        return sprites;
    }
};

// With no hit piece and no set-piece part, the drawers draw nothing and take no random draw.
TEST_F(EffectDrawers, WithoutTheirFamiliesNothingIsDrawn)
{
    Ready();
    Make(obj_effect_drawer_874, 0, 0);
    Make(obj_set_piece_drawer_872, 0, 0);
    GoreEffectsDrawCapture capture;
    Frames(3);
    EXPECT_EQ(SpriteLines(capture.lines), std::vector<std::string>{});
}

// The effect drawer's step fades the hit pieces and bakes the stopped ones (shadow, then sprite) into the decal
// surface, destroying them; its draw shows the rest with their shadow at (1, 1).
TEST_F(EffectDrawers, TheHitPiecesAreBakedWhenStoppedAndDrawnMeanwhile)
{
    Ready();
    gml::GMLObjectInstance* moving = Make(obj_effect_36, 40, 8);
    Slot(moving, gml::kSlot_speed) = 2;
    Slot(moving, gml::kSlot_direction) = 0;
    gml::GMLObjectInstance* stopped = Make(obj_effect_36, 24, 8);
    Slot(stopped, gml::kSlot_image_blend) = gml::c_white;
    Make(obj_effect_drawer_874, 0, 0);
    // The pieces' own draw is empty: the drawer shows them.
    On(obj_effect_36, kGoreEffectsDraw, 0);
    GoreEffectsDrawCapture capture;
    StepPass();
    EXPECT_EQ(Count(obj_effect_36), 1u);
    EXPECT_EQ(Rgb(moving), "255 255 255") << "at its start speed";
    const std::string decal = std::to_string(gml::Global(gml::kGlobal_decal_surface).ToSurface()->GetIndex());
    EXPECT_EQ(capture.lines, (std::vector<std::string>{
                                 "target " + decal,
                                 "sprite 5 frame 0 at (25, 9) scale (1, 1) angle 0 colour 0 0 0 alpha 0.5",
                                 "sprite 5 frame 0 at (24, 8) scale (1, 1) angle 0 colour 192 192 192 alpha 1",
                                 "reset",
                             }));
    capture.lines.clear();
    DrawPass();
    const double x = Real(moving, gml::kSlot_x);
    EXPECT_EQ(SpriteLines(capture.lines),
              (std::vector<std::string>{
                  "sprite 5 frame 0 at (" + Number(x + 1) + ", 9) scale (1, 1) angle 0 colour 0 0 0 alpha 0.5",
                  "sprite 5 frame 0 at (" + Number(x) + ", 8) scale (1, 1) angle 0 colour 255 255 255 alpha 1",
              }));
}

// The set-piece drawer hands every part to the glow routine: something of the part's own sprite is drawn, with two
// random draws per part.
TEST_F(EffectDrawers, TheSetPieceDrawerDrawsEveryPart)
{
    Ready();
    Make(obj_set_piece_part_498, 40, 8);
    Make(obj_set_piece_drawer_872, 0, 0);
    ScriptRandom({0, 0});
    GoreEffectsDrawCapture capture;
    DrawPass();
    EXPECT_EQ(GetRandomLeftCount(), 0);
    ASSERT_FALSE(SpriteLines(capture.lines).empty());
    EXPECT_EQ(SpriteLines(capture.lines)[0].rfind("sprite 1244 ", 0), 0u) << SpriteLines(capture.lines)[0];
}

} // namespace
} // namespace goreeffectstest
