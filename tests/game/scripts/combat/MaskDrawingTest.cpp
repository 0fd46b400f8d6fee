#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "game/scripts/combat/MaskDrawing.h"
#include "game/scripts/combat/MaskOffsets.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "tests/game/scripts/combat/CombatWorld.h"
#include "tests/support/SourcePaths.h"

namespace {

using namespace gml::res;

// Where the character stands: small numbers, so that the log's floats hold a millionth of a pixel.
constexpr double kX = 4.0;
constexpr double kY = 12.0;

// One sprite item of the draw log: the centre of its rectangle in room pixels (the mask's origin is its centre),
// whether it is drawn upside down (for an unturned item) and its colour.
struct DrawnItem {
    double x = 0;
    double y = 0;
    bool flipped = false;
    float rgba[4] = {};
};

std::vector<DrawnItem> SpriteItems(const std::vector<std::string>& lines)
{
    std::vector<DrawnItem> items;
    for (const std::string& line : lines) {
        if (line.rfind("  item ", 0) != 0)
            continue;
        // "  item x1 y1 to x2 y2 z .. uv u1 v1 to u2 v2 rgba r g b a", the log's y pointing up.
        std::istringstream in(line);
        std::string word;
        double x1, y1, x2, y2, skip;
        DrawnItem item;
        in >> word >> x1 >> y1 >> word >> x2 >> y2 >> word >> skip >> word >> skip >> skip >> word >> skip >> skip >>
            word >> item.rgba[0] >> item.rgba[1] >> item.rgba[2] >> item.rgba[3];
        item.x = (x1 + x2) / 2;
        item.y = -(y1 + y2) / 2;
        item.flipped = y1 < y2;
        items.push_back(item);
    }
    return items;
}

enum class Form { Turned, Unturned };

struct DrawnMaskCase {
    const char* name;
    Form form;
    double flag; // a real: any non-zero one is true
    const gml::GMLVarHandle* offsets; // the sprite whose rows fill the arrays
    double imageIndex;
    double facing;
    double imageAngle;
    int32_t swingSide;
    double dx; // where the mask lands, from (x, y)
    double dy;
    bool flipped;
    double facingAfter;
};

std::string MaskCaseName(const testing::TestParamInfo<DrawnMaskCase>& info) { return info.param.name; }

class MaskDrawing : public combattest::CombatWorld, public testing::WithParamInterface<DrawnMaskCase> {
protected:
    // The player at (kX, kY) with its arrays filled for the sprite, drawing itself through the script.
    gml::GMLObjectInstance* DrawPlayer(const DrawnMaskCase& c)
    {
        BuildWorld();
        gml::GMLObjectInstance* self = Make(obj_player, kX, kY);
        gml::scr_set_mask_offsets(self, self, *c.offsets);
        gml::Var(self, gml::kSlot_sprite_index) = gml::spr_1; // image_index holds a frame of a sprite only
        gml::Var(self, gml::kSlot_image_index) = c.imageIndex;
        gml::Var(self, gml::kSlot_facing) = c.facing;
        gml::Var(self, gml::kSlot_image_angle) = c.imageAngle;
        gml::Var(self, gml::kSlot_player_flag_84) = c.swingSide;
        gml::Var(self, gml::kSlot_image_blend) = gml::c_red;
        gml::Var(self, gml::kSlot_image_alpha) = 0.5;
        gml::Global(gml::kGlobal_mask_number) = 2;
        On(obj_player, gml::eGMLEvent_Draw, 0, [c](gml::GMLObjectInstance* me, gml::GMLObjectInstance* other) {
            if (c.form == Form::Turned)
                gml::scr_draw_mask(me, other, gml::GMLVarHandle(c.flag));
            else
                gml::scr_draw_mask_unrotated(me, other, gml::GMLVarHandle(c.flag));
        });
        Draws().Take();
        DrawPass();
        return self;
    }
};

TEST_P(MaskDrawing, DrawsTheShadowThenTheMaskAtTheTurnedOffset)
{
    const DrawnMaskCase& c = GetParam();
    gml::GMLObjectInstance* self = DrawPlayer(c);
    const std::vector<DrawnItem> items = SpriteItems(Draws().Lines());
    ASSERT_EQ(items.size(), 2u) << testing::PrintToString(Draws().Lines());
    const DrawnItem& shadow = items[0];
    const DrawnItem& mask = items[1];
    EXPECT_NEAR(mask.x, kX + c.dx, 1e-6);
    EXPECT_NEAR(mask.y, kY + c.dy, 1e-6);
    EXPECT_NEAR(shadow.x, mask.x + 1, 1e-6) << "the shadow lies one pixel right";
    EXPECT_NEAR(shadow.y, mask.y + 1, 1e-6) << "and one pixel down";
    EXPECT_EQ(std::vector<float>(shadow.rgba, shadow.rgba + 4), (std::vector<float>{0, 0, 0, 0.25f}));
    EXPECT_EQ(std::vector<float>(mask.rgba, mask.rgba + 4), (std::vector<float>{1, 0, 0, 0.5f}));
    if (c.facingAfter == 0) {
        EXPECT_EQ(shadow.flipped, c.flipped);
        EXPECT_EQ(mask.flipped, c.flipped);
    }
    EXPECT_EQ(gml::Var(self, gml::kSlot_facing).ToReal(), c.facingAfter);
    EXPECT_EQ(gml::Var(self, gml::kSlot_player_flag_84).ToInt(), c.flag ? 1 : c.swingSide);
    EXPECT_NEAR(gml::Var(self, gml::kSlot_mask_offset_dx).ToReal(), c.dx, 1e-6);
    EXPECT_NEAR(gml::Var(self, gml::kSlot_mask_offset_dy).ToReal(), c.dy, 1e-6);
}

// Both passes turned by image_angle, taken into facing by the flag; the mask is frame global.mask_number. The
// corners show the turn.
TEST_F(MaskDrawing, TheFlagTurnsBothPassesByImageAngle)
{
    Draws().SetSpriteCorners(true);
    DrawPlayer({"", Form::Turned, 1, &gml::spr_1141, 0, 0, 135, -1, 0, 0, false, 0});
    KIT_EXPECT_GOLDEN(Draws().Lines(), std::string(COMBAT_GOLDEN_DIR) + "/mask_flag_turned_135.txt");
}

// A frame past the filled entries reads 0 and 0, and the reads grow both arrays up to it.
TEST_F(MaskDrawing, AFramePastTheFilledEntriesDrawsAtThePositionAndGrowsTheArrays)
{
    gml::GMLObjectInstance* self = DrawPlayer({"", Form::Turned, 0, &gml::spr_803, 20.5, 0, 0, 1, 0, 0, false, 0});
    const std::vector<DrawnItem> items = SpriteItems(Draws().Lines());
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].x, kX);
    EXPECT_EQ(items[1].y, kY);
    for (int32_t slot : {gml::kSlot_mask_offset_x, gml::kSlot_mask_offset_y}) {
        gml::GMLVarHandle& array = gml::Var(self, slot);
        ASSERT_EQ(array.GetType(), gml::eGMLVarType_Array);
        EXPECT_EQ(static_cast<gml::GMLVar*>(array.GetBody())->ArrayPayload()->size(), 21u) << "slot " << slot;
    }
}

constexpr Form kTurned = Form::Turned;
constexpr Form kUnturned = Form::Unturned;

// Frame 0 of sprite 381 (default rows): no offset; sprite 1141: along 10; sprite 139: sideways 1; sprite 801:
// along 19.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaskDrawing,
    testing::Values(DrawnMaskCase{"NoOffset", kTurned, 0, &gml::spr_381, 0, 0, 0, 1, 0, 0, false, 0},
                    DrawnMaskCase{"NonZeroRealFlagTakesImageAngle", kTurned, 0.5, &gml::spr_381, 0, 0, 45, 1, 0, 0, false, 45},
                    DrawnMaskCase{"Along10AtFacing0", kTurned, 0, &gml::spr_1141, 0.9, 0, 0, 1, 10, 0, false, 0},
                    DrawnMaskCase{"Along10AtFacing90", kTurned, 0, &gml::spr_1141, 0, 90, 0, 1, 0, -10, false, 90},
                    DrawnMaskCase{"SidewaysAtSwingSide1", kTurned, 0, &gml::spr_139, 0, 0, 0, 1, 0, 1, false, 0},
                    DrawnMaskCase{"SwingSideMinus1Mirrors", kTurned, 0, &gml::spr_139, 0, 0, 0, -1, 0, -1, true, 0},
                    DrawnMaskCase{"FlagTakesImageAngle", kTurned, 1, &gml::spr_1141, 0, 0, 135, -1, -7.0710678, -7.0710678,
                             false, 135},
                    DrawnMaskCase{"PastTheFilledFramesNoOffset", kTurned, 0, &gml::spr_1141, 90.5, 0, 0, 1, 0, 0, false, 0},
                    DrawnMaskCase{"UnturnedKeepsTheScreenOffset", kUnturned, 0, &gml::spr_801, 0, -90, 0, 1, 19, 0, false,
                             -90},
                    DrawnMaskCase{"TurnedAtFacingMinus90", kTurned, 0, &gml::spr_801, 0, -90, 0, 1, 0, 19, false, -90}),
    MaskCaseName);

} // namespace
