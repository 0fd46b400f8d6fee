/*
 * Exercises three floor displays that show a mask on a pedestal, from their event-table rows to
 * what they draw. Create turns the display's own entry in the unlocked-masks global into a taken
 * flag, and draw then picks between a bare pedestal, a resting mask and a floating one from that
 * flag, the worn mask number and the player's distance. The facing slot carries the phase of the
 * float from one draw to the next. Because create reads the global, a test that unlocks a mask
 * must do so before it makes the display.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/set_pieces/MaskDisplays.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "tests/game/objects/set_pieces/SetPieceDecorWorld.h"

namespace setpiecedecortest {
namespace mask_displays_test {
namespace {

TEST(MaskDisplaysLookup, TheTablesNameTheHandlers)
{
    // Index i in both arrays belongs to object obj_follower_535 + i, so the loop relies on the
    // three object numbers being consecutive and on this order.
    const gml::GMLEventHandler creates[] = {&gml::obj_follower_535_create, &gml::obj_follower_536_create,
                                            &gml::obj_follower_537_create};
    const gml::GMLEventHandler draws[] = {&gml::obj_follower_535_draw, &gml::obj_follower_536_draw,
                                          &gml::obj_follower_537_draw};
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, obj_follower_535 + i, gml::eGMLEvent_Create, 0), creates[i]);
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, obj_follower_535 + i, gml::eGMLEvent_Draw, 0), draws[i]);
    }
}

// The three rows: mask entries 24, 23, 21 and glows 1501 to 1503.
TEST(MaskDisplayRows, ThreeDisplays)
{
    // Asserted rather than expected, so that a shorter table ends the test before rows 0 and 2 are
    // indexed.
    ASSERT_EQ(gml::MaskDisplayRows().size(), 3u);
    EXPECT_EQ(gml::MaskDisplayRows()[0].maskEntry, 24);
    EXPECT_EQ(gml::MaskDisplayRows()[2].maskEntry, 21);
}

struct DisplayCreateCase {
    const char* name;
    int32_t object;
    int32_t unlockedEntry; // -1: none
    // Expected setpiece_flag_225 after create: 1 when the display's own entry is unlocked,
    // otherwise 0.
    int32_t taken;
};

class MaskDisplayCreate : public SetPieceDecorWorld, public testing::WithParamInterface<DisplayCreateCase> {};

// Each display reads its own entry only: another display's unlocked mask leaves it untaken.
TEST_P(MaskDisplayCreate, ReadsItsOwnEntry)
{
    const DisplayCreateCase& c = GetParam();
    BuildDecor();
    // The entry has to be written before Make, since create reads it there and then. With -1
    // nothing is unlocked.
    if (c.unlockedEntry >= 0)
        gml::Global(gml::kGlobal_masks_unlocked).Index(c.unlockedEntry) = 1;
    gml::GMLObjectInstance* display = Make(c.object, 64, 48);
    EXPECT_EQ(Real(display, gml::kSlot_setpiece_flag_225), c.taken);
    EXPECT_EQ(Real(display, gml::kSlot_facing), 0);
    EXPECT_EQ(Real(display, gml::kSlot_image_speed), 0);
}

// Display535OtherEntry unlocks 23, which belongs to 536, so 535 must still come out as 0.
INSTANTIATE_TEST_SUITE_P(Entries, MaskDisplayCreate,
                         testing::Values(DisplayCreateCase{"Display535Unlocked", obj_follower_535, 24, 1},
                                         DisplayCreateCase{"Display536Unlocked", obj_follower_536, 23, 1},
                                         DisplayCreateCase{"Display537Unlocked", obj_follower_537, 21, 1},
                                         DisplayCreateCase{"Display535OtherEntry", obj_follower_535, 23, 0},
                                         DisplayCreateCase{"Display537Locked", obj_follower_537, -1, 0}),
                         DecorCaseName<DisplayCreateCase>);

// Frame 0 of sprite 1244 is the pedestal and frame 1 the mask, so a taken display is this line
// alone.
constexpr const char* kPedestal = "sprite 1244 frame 0 at (64, 48) angle 0 colour 255 255 255 alpha 1";
constexpr const char* kResting = "sprite 1244 frame 1 at (64, 48) angle 0 colour 255 255 255 alpha 1";
// Floating at facing 0: the shadow at rest, the mask 1.5 px up, the glow at alpha 0.2.
constexpr const char* kShadow = "sprite 1244 frame 1 at (64, 48) angle 0 colour 0 0 0 alpha 0.5";
// At phase 0 the height is 1.5 * cos 0 = 1.5, hence 48 - 1.5 = 46.5. The shadow keeps y 48 while
// mask and glow rise together.
constexpr const char* kLifted = "sprite 1244 frame 1 at (64, 46.5) angle 0 colour 255 255 255 alpha 1";

struct DisplayDrawCase {
    const char* name;
    int32_t object;
    bool player;
    double playerX; // the display stands at (64, 48); the player on its row
    int32_t maskNumber;
    int32_t taken;
    // Expected lines in drawing order; the vectors are compared whole, so a swapped shadow and
    // mask would fail.
    std::vector<std::string> lines;
};

class MaskDisplayDraw : public SetPieceDecorWorld, public testing::WithParamInterface<DisplayDrawCase> {};

TEST_P(MaskDisplayDraw, ShowsWhatTheStateCalls)
{
    const DisplayDrawCase& c = GetParam();
    BuildDecor();
    gml::Global(gml::kGlobal_mask_number) = c.maskNumber;
    gml::GMLObjectInstance* display = Make(c.object, 64, 48);
    // Overwrites what create stored, so each case picks the taken state directly, without the
    // unlocked-masks global.
    Slot(display, gml::kSlot_setpiece_flag_225) = c.taken;
    if (c.player)
        Make(obj_player_parent, c.playerX, 48);
    SetPieceDecorCapture capture;
    DrawPass();
    std::vector<std::string> lines;
    // The filter keys on x 64 alone, so a case must not put its player at x 64 or the player's
    // lines would be mixed in.
    for (const std::string& line : capture.lines)
        if (line.find("at (64, ") != std::string::npos) // the display's own lines, not the player's
            lines.push_back(line);
    EXPECT_EQ(lines, c.lines);
}

// Two cases bracket the reach: 88 - 64 = 24 rests and 87.5 - 64 = 23.5 floats, so the distance
// must be below 24. Mask number 1 lifts that limit (300 is 236 px away) but still needs a player
// to exist, and a taken display shows its pedestal whatever the other two say.
INSTANTIATE_TEST_SUITE_P(
    States, MaskDisplayDraw,
    testing::Values(
        DisplayDrawCase{"NoPlayerResting", obj_follower_535, false, 0, 0, 0, {kPedestal, kResting}},
        DisplayDrawCase{"NoPlayerMaskOneStillRests", obj_follower_535, false, 0, 1, 0, {kPedestal, kResting}},
        DisplayDrawCase{"NoPlayerTaken", obj_follower_535, false, 0, 0, 1, {kPedestal}},
        DisplayDrawCase{"PlayerAtTwentyFourRests", obj_follower_536, true, 88, 0, 0, {kPedestal, kResting}},
        DisplayDrawCase{"PlayerWithinFloats",
                        obj_follower_536,
                        true,
                        87.5,
                        0,
                        0,
                        {kPedestal, kShadow, kLifted,
                         "sprite 1502 frame 1 at (64, 46.5) angle 0 colour 255 255 255 alpha 0.2"}},
        DisplayDrawCase{"MaskOneFloatsFarAway",
                        obj_follower_537,
                        true,
                        300,
                        1,
                        0,
                        {kPedestal, kShadow, kLifted,
                         "sprite 1503 frame 1 at (64, 46.5) angle 0 colour 255 255 255 alpha 0.2"}},
        DisplayDrawCase{"TakenNearShowsThePedestal", obj_follower_535, true, 70, 1, 1, {kPedestal}}),
    DecorCaseName<DisplayDrawCase>);

class MaskDisplays : public SetPieceDecorWorld {};

// A display unlocked at creation never shows its mask, not even with the player beside it.
TEST_F(MaskDisplays, AnUnlockedMaskIsNeverShown)
{
    BuildDecor();
    gml::Global(gml::kGlobal_masks_unlocked).Index(24) = 1;
    Make(obj_follower_535, 64, 48);
    Make(obj_player_parent, 300, 200);
    SetPieceDecorCapture capture;
    Frame();
    gml::GMLObjectInstance* player = First(obj_player_parent);
    // Two pixels from the display, well within the 24 that would make an untaken mask float.
    Slot(player, gml::kSlot_x) = 66;
    Slot(player, gml::kSlot_y) = 48;
    Frame();
    // x 64 leaves out the player, who stands at 66, and y up to 48 takes in a resting mask as well
    // as a lifted one.
    for (const gml::GMLSpriteDraw& sprite : capture.sprites)
        if (sprite.x == 64 && sprite.y <= 48.0f) {
            EXPECT_EQ(sprite.subimage, 0) << "only the pedestal";
        }
}

// The float advances 4 degrees a draw while floating only, and resumes where it stopped on the next approach.
TEST_F(MaskDisplays, TheFloatResumesWhereItStopped)
{
    BuildDecor();
    gml::Global(gml::kGlobal_mask_number) = 0;
    gml::GMLObjectInstance* display = Make(obj_follower_535, 64, 48);
    gml::GMLObjectInstance* player = Make(obj_player_parent, 70, 48);
    for (int32_t draw = 0; draw < 3; ++draw)
        DrawPass();
    // Three draws of 4 degrees, with the player 6 px away.
    EXPECT_EQ(Real(display, gml::kSlot_facing), 12);
    // Now 136 px away, and mask number 0 gives no other reason to float.
    Slot(player, gml::kSlot_x) = 200;
    DrawPass();
    DrawPass();
    EXPECT_EQ(Real(display, gml::kSlot_facing), 12) << "resting: the phase stays";
    Slot(player, gml::kSlot_x) = 70;
    DrawPass();
    // 12 + 4: neither restarted at 4 nor carried on through the two resting draws, which would
    // give 24.
    EXPECT_EQ(Real(display, gml::kSlot_facing), 16);
}

// The glow's alpha runs from 0.2 (phase 0) down to 0 (phase 180), where the mask is 1.5 px up again (the height
// is |1.5 cos|, repeating every 45 draws).
TEST_F(MaskDisplays, TheGlowFadesBetweenZeroAndAFifth)
{
    BuildDecor();
    // Mask number 1 keeps the display floating although the player is 136 px away.
    gml::Global(gml::kGlobal_mask_number) = 1;
    gml::GMLObjectInstance* display = Make(obj_follower_535, 64, 48);
    Make(obj_player_parent, 200, 48);
    // Sets the phase directly instead of drawing 45 times. Draw uses the phase before advancing
    // it, so this pass shows exactly 180.
    Slot(display, gml::kSlot_facing) = 180;
    SetPieceDecorCapture capture;
    DrawPass();
    std::vector<gml::GMLSpriteDraw> glows;
    for (const gml::GMLSpriteDraw& sprite : capture.sprites)
        if (sprite.spriteIndex == spr_1501)
            glows.push_back(sprite);
    ASSERT_EQ(glows.size(), 1u);
    // The alpha comes out of a cosine, so a tiny rounding remainder is allowed.
    EXPECT_NEAR(glows[0].alpha, 0, 1e-6);
    // cos 180 is -1; without the absolute value the mask would sink to 49.5 instead of rising to
    // 46.5.
    EXPECT_EQ(glows[0].y, 46.5f);
}

} // namespace
} // namespace mask_displays_test
} // namespace setpiecedecortest
