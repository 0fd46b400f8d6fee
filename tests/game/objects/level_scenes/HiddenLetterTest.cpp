/*
 * Tests obj_scene_638, a hidden letter: whether it stays in its room and how it is drawn.
 * BuildRoom makes the world, strips the player objects of their events, writes the sixteen
 * progress flags and runs the first frame, so a test calls it before touching a letter. The
 * removal tests then look at which letters are left; the reveal tests set a mask number, place a
 * player if needed, and read position, subimage and facing after a draw pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/level_scenes/scenes/HiddenLetter.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLRecords.h"
#include "tests/game/objects/level_scenes/LetterGameWorld.h"

namespace hiddenlettertest {

using namespace gml::res;
using gml::Global;

constexpr int32_t kLetterSprite = spr_12; // 16 x 16, 4 frames

// A room of 320 x 240 with one hidden letter placed at (100, 100) (no creation code: its number reads 0), and
// the player family (obj_player under obj_player_parent) as records without events, made by the tests.
class HiddenLetterWorld : public kit::HeadlessWorld {
protected:
    // Expects at least sixteen entries in found, as the copy below reads indices 0 to 15; without
    // an argument no letter counts as found.
    void BuildRoom(std::vector<int32_t> found = std::vector<int32_t>(16, 0))
    {
        kit::FixtureWorld world;
        world.AddSprite({kLetterSprite, "spr_letter", 16, 16, 4, 8, 8});
        world.Object(obj_scene_638, -1, 0, kLetterSprite);
        world.Object(obj_player_parent, -1, 0, -1);
        world.Object(obj_player, obj_player_parent, 0, -1);
        world.Room(rm_1, 320, 240, {{100001, obj_scene_638, 100, 100}});
        Build(world);
        for (int32_t object : {obj_player_parent, obj_player}) {
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                On(object, kind, 0);
            // These kinds can have programs under many subevents, so 0 to 255 are tried and just
            // the ones that exist are taken away.
            for (int32_t kind : {gml::eGMLEvent_Alarm, gml::eGMLEvent_Keyboard, gml::eGMLEvent_Mouse,
                                 gml::eGMLEvent_Other, gml::eGMLEvent_KeyPress, gml::eGMLEvent_KeyRelease,
                                 gml::eGMLEvent_Collision})
                for (int32_t subevent = 0; subevent < 256; ++subevent)
                    if (Handlers().LookUpProgram(object, kind, subevent))
                        Without(object, kind, subevent);
        }
        // Written after Build and before the first frame, so that the room start already sees the
        // flags.
        for (int32_t k = 0; k < 16; ++k)
            Global(gml::kGlobal_ach_eye_for_details_progress).Index(k) = found[size_t(k)];
        Global(gml::kGlobal_mask_number) = 0;
        Frame();
    }
    std::vector<gml::GMLObjectInstance*> Letters() const
    {
        std::vector<gml::GMLObjectInstance*> letters;
        for (gml::InstanceRecord* record : InstancesOf(obj_scene_638))
            letters.push_back(record->instance);
        return letters;
    }
};

// A letter found before is gone once the room has started; one not yet found stays, its bob at phase 0.
TEST_F(HiddenLetterWorld, AFoundLetterIsGoneAtRoomStart)
{
    BuildRoom(lettergametest::FoundLetters({0}));
    EXPECT_TRUE(Letters().empty());
}

// The letter's number reads 0, so flags set at the next index and at the last one must leave it
// alone.
TEST_F(HiddenLetterWorld, ALetterNotFoundStays)
{
    BuildRoom(lettergametest::FoundLetters({1, 15}));
    ASSERT_EQ(Letters().size(), 1u);
    EXPECT_EQ(gml::Var(Letters().front(), gml::kSlot_facing).ToReal(), 0);
}

struct HiddenLetterNumberCase {
    const char* name;
    double number;
    std::vector<int32_t> found;
    bool removed;
};

class HiddenLetterNumber : public HiddenLetterWorld, public testing::WithParamInterface<HiddenLetterNumberCase> {};

// The create, run on a letter whose creation code gave it its number: the flag of that number decides.
TEST_P(HiddenLetterNumber, ItsOwnFlagRemovesIt)
{
    const HiddenLetterNumberCase& c = GetParam();
    BuildRoom();
    gml::GMLObjectInstance* letter = Letters().front();
    gml::Var(letter, gml::kSlot_screen_text_123) = c.number;
    for (int32_t k = 0; k < 16; ++k)
        Global(gml::kGlobal_ach_eye_for_details_progress).Index(k) = c.found[size_t(k)];
    // The room's own create ran with number 0, so it is run again by hand once number and flags
    // are in place. The frame lets a removal take effect; from then on the letter pointer may be
    // stale, and only Letters() is asked.
    gml::obj_scene_638_create(letter, letter);
    Frame();
    EXPECT_EQ(Letters().empty(), c.removed);
}

// Number 5 with flags 4 and 6 set catches an index off by one, 15 is the top of the range, and -1
// with all sixteen flags set must match none of them.
INSTANTIATE_TEST_SUITE_P(
    Cases, HiddenLetterNumber,
    testing::Values(HiddenLetterNumberCase{"Found", 5, lettergametest::FoundLetters({5}), true},
                    HiddenLetterNumberCase{"AnotherFound", 5, lettergametest::FoundLetters({4, 6}), false},
                    HiddenLetterNumberCase{"TheLast", 15, lettergametest::FoundLetters({15}), true},
                    HiddenLetterNumberCase{"NegativeNamesNoFlag", -1, std::vector<int32_t>(16, 1), false}),
    [](const testing::TestParamInfo<HiddenLetterNumberCase>& info) { return std::string(info.param.name); });

// ---- revealing -------------------------------------------------------------------------------------------------

struct HiddenLetterRevealCase {
    const char* name;
    bool player;
    double distance; // of the player, to the right
    int32_t mask;
    bool revealed;
};

class HiddenLetterReveal : public HiddenLetterWorld, public testing::WithParamInterface<HiddenLetterRevealCase> {};

// Revealed: its own frame, lower by |lengthdir_x(1.5, facing)|, facing +4 a draw. Hidden: frame 0 in place,
// facing kept.
TEST_P(HiddenLetterReveal, DrawnHiddenOrBobbing)
{
    const HiddenLetterRevealCase& c = GetParam();
    BuildRoom();
    gml::GMLObjectInstance* letter = Letters().front();
    gml::Var(letter, gml::kSlot_image_index) = 3;
    gml::Var(letter, gml::kSlot_facing) = 30;
    if (c.player)
        Create(obj_player, 100 + c.distance, 100);
    Global(gml::kGlobal_mask_number) = c.mask;
    lettergametest::LetterGameSprites sprites;
    DrawPass();
    const std::vector<lettergametest::LetterGameSprites::Item> drawn = sprites.Of(kLetterSprite);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].draw.subimage, c.revealed ? 3 : 0);
    EXPECT_EQ(drawn[0].draw.x, 100.0f);
    // For facing 30 the drop is 1.5 * cos 30, about 1.299. At 34, the facing left after the draw,
    // it would be about 1.244, so the position must come from the value before the increase.
    EXPECT_EQ(drawn[0].draw.y, float(c.revealed ? 100 + std::abs(gml::lengthdir_x(1.5, 30)) : 100));
    EXPECT_EQ(gml::Var(letter, gml::kSlot_facing).ToReal(), c.revealed ? 34 : 30);
}

// The limit is strict: 31.9 reveals and 32 does not. Mask 1 lifts the limit, mask 2 does not, and
// even mask 1 needs a player to exist.
INSTANTIATE_TEST_SUITE_P(
    Cases, HiddenLetterReveal,
    testing::Values(HiddenLetterRevealCase{"Far", true, 100, 0, false},
                    HiddenLetterRevealCase{"AtExactly32", true, 32, 0, false},
                    HiddenLetterRevealCase{"At31Point9", true, 31.9, 0, true},
                    HiddenLetterRevealCase{"MaskOneAtAnyDistance", true, 200, 1, true},
                    HiddenLetterRevealCase{"AnotherMaskFar", true, 200, 2, false},
                    HiddenLetterRevealCase{"MaskOneWithoutAPlayer", false, 0, 1, false}),
    [](const testing::TestParamInfo<HiddenLetterRevealCase>& info) { return std::string(info.param.name); });

// The bob repeats every 45 draws: |cos| has a period of 180 degrees.
TEST_F(HiddenLetterWorld, TheBobRepeatsEveryFortyFiveDraws)
{
    BuildRoom();
    Global(gml::kGlobal_mask_number) = 1;
    // At (10, 10) the player is about 127 away, beyond the limit of 32, so it is mask 1 that keeps
    // the letter revealed.
    Create(obj_player, 10, 10);
    lettergametest::LetterGameSprites sprites;
    // At 4 degrees a draw, draw 22 has facing 88 and a drop of about 0.05, and draw 45 has facing
    // 180, where the absolute value turns -1.5 into 1.5. Reaching index 45 takes 46 draws.
    for (int32_t draw = 0; draw < 46; ++draw)
        DrawPass();
    const std::vector<lettergametest::LetterGameSprites::Item> drawn = sprites.Of(kLetterSprite);
    ASSERT_EQ(drawn.size(), 46u);
    EXPECT_EQ(drawn[0].draw.y, 101.5f) << "facing 0: the lowest";
    EXPECT_EQ(drawn[45].draw.y, drawn[0].draw.y);
    EXPECT_LT(drawn[22].draw.y, 100.1f) << "near facing 90 it is almost level";
}

} // namespace hiddenlettertest
