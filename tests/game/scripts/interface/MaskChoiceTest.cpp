#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/scripts/interface/MaskChoice.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/extensions/GMLExtensionHooks.h"
#include "gml/builtins/extensions/GMLExternalStubs.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRecords.h"
#include "tests/game/scripts/game_flow/FlowWorld.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitFiles.h"
#include "tests/support/KitSoundLog.h"

namespace mask_choice_test {
namespace {

namespace maskchoicetest {

using namespace gml::res;
using gml::Global;
using gml::GMLObjectInstance;
using Lines = std::vector<std::string>;

std::string Played(int32_t id) { return "sound play " + std::to_string(id) + " snd_" + std::to_string(id) + " gain 1"; }

std::vector<std::u16string> s_statusTexts;

// The mask choice screen (object 137), two players and the level controller as plain instances in a level room;
// the choice sounds; the status text ("%LEVEL_NAME%: %MASK_NAME%") and the mask names ("T<id>", mask 7 "Rabbit").
// Every mask is unlocked unless a test locks one; the status texts handed on are kept.
class MaskChoiceWorld : public kit::HeadlessWorld {
protected:
    static constexpr int32_t kActors[] = {obj_menu_controller_137, obj_player_parent, obj_level_controller};
    static constexpr int32_t kRabbit = 7;

    void SetUp() override
    {
        HeadlessWorld::SetUp();
        kit::FixtureWorld world;
        for (int32_t object : kActors)
            world.Object(object);
        for (int32_t sound : {snd_74, snd_75, snd_76, snd_78})
            world.Sound(sound, "snd_" + std::to_string(sound));
        world.Text(1863, u"%LEVEL_NAME%: %MASK_NAME%", u"%MASK_NAME% - %LEVEL_NAME%");
        for (int32_t id = 1217; id <= 1242; ++id)
            world.Text(id, flowtest::FixtureText(id), flowtest::FixtureText(id));
        world.Text(1217 + kRabbit, u"Rabbit", u"Hase").Text(1883, u"T1883", u"T1883");
        world.Room(rm_3, 320, 180);
        Build(world);
        for (int32_t object : kActors) {
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                On(object, kind, 0);
        }
        Without(obj_player_parent, gml::eGMLEvent_Alarm, 0);
        Frame();
        SoundLog().Take();
        s_statusTexts.clear();
        gml::ExtensionHooks().setStatusText = [](const std::u16string& text) { s_statusTexts.push_back(text); };
        for (int32_t mask = 0; mask < gml::kMaskCount; ++mask)
            Global(gml::kGlobal_masks_unlocked).Index(mask) = 1;
        Global(gml::kGlobal_level_name) = u"DOWNTOWN";
        Global(gml::kGlobal_mask_number) = 0;
        FakeStub("scr_apply_ammo_bonus", [this](GMLObjectInstance*, GMLObjectInstance*, auto) {
            ++bonuses;
            return gml::GMLVarHandle();
        });
        controller = Make(obj_level_controller);
        gml::Var(controller, gml::kSlot_ammo_bonus_applied) = 0;
        players = {Make(obj_player_parent), Make(obj_player_parent)};
        screen = OpenScreen();
    }

    GMLObjectInstance* Make(int32_t object)
    {
        gml::InstanceRecord* record = Create(object, 10, 20);
        EXPECT_NE(record, nullptr) << "object " << object;
        return record ? record->instance : nullptr;
    }
    // The screen as its create event leaves it: in choice, mask 0 highlighted, one entry per mask.
    GMLObjectInstance* OpenScreen()
    {
        GMLObjectInstance* made = Make(obj_menu_controller_137);
        gml::Var(made, gml::kSlot_mode) = 1;
        gml::Var(made, gml::kSlot_menu_selection) = 0;
        gml::Var(made, gml::kSlot_leaderboard_scores) = gml::kMaskCount;
        return made;
    }
    void Choose(int32_t mask)
    {
        gml::Var(screen, gml::kSlot_menu_selection) = mask;
        gml::scr_select_mask(screen, screen);
    }
    static double Real(GMLObjectInstance* instance, int32_t slot) { return gml::Var(instance, slot).ToReal(); }

    GMLObjectInstance* controller = nullptr;
    GMLObjectInstance* screen = nullptr;
    std::vector<GMLObjectInstance*> players;
    int32_t bonuses = 0;
};

// Checker: one sprite per mask, no two masks alike.
TEST(MaskSpriteTable, HoldsOneSpritePerMask)
{
    ASSERT_EQ(gml::MaskSprites().size(), 27u);
    std::set<const gml::GMLVarHandle*> sprites(gml::MaskSprites().begin(), gml::MaskSprites().end());
    EXPECT_EQ(sprites.size(), 27u);
    EXPECT_EQ(gml::MaskSprites()[0], &gml::spr_275);
    EXPECT_EQ(gml::MaskSprites()[7], &gml::spr_404);
    EXPECT_EQ(gml::MaskSprites()[26], &gml::spr_1484);
}

// Mask 7: the players put it on, it is worn, and "mask.nfo" holds exactly "7" where an older "26" was; the next
// commit of the save image carries it.
TEST_F(MaskChoiceWorld, AChoiceDressesThePlayersAndRewritesTheMaskFile)
{
    Files().Put("mask.nfo", "26");
    Choose(kRabbit);
    EXPECT_EQ(Real(screen, gml::kSlot_mode), 0);
    EXPECT_EQ(SoundLog().Take(), Lines{Played(76)});
    for (GMLObjectInstance* player : players) {
        EXPECT_TRUE(gml::Var(player, gml::kSlot_sprite_index) == gml::spr_269);
        EXPECT_TRUE(gml::Var(player, gml::kSlot_setpiece_sprite_149) == gml::spr_404);
        EXPECT_EQ(Real(player, gml::kSlot_delay_timer), 30);
        EXPECT_EQ(Real(player, gml::kSlot_image_index), 0);
        EXPECT_EQ(Real(player, gml::kSlot_image_speed), 0.15);
        EXPECT_EQ(Real(player, gml::kSlot_worn_mask), kRabbit);
    }
    EXPECT_EQ(Global(gml::kGlobal_mask_number).ToReal(), kRabbit);
    EXPECT_EQ(Files().Get("mask.nfo"), "7") << "replaced whole, no line end";
    EXPECT_EQ(bonuses, 0);
    gml::save_data_commit();
    EXPECT_EQ(Files().LastWrittenFiles().at("mask.nfo"), "7");
}

struct LockedCase {
    const char* name;
    double mode;
    bool sound;
};

class LockedMask : public MaskChoiceWorld, public testing::WithParamInterface<LockedCase> {};

// A locked mask changes nothing; its refusal sounds only while the choice is open.
TEST_P(LockedMask, IsRefused)
{
    Files().Put("mask.nfo", "3");
    Global(gml::kGlobal_mask_number) = 3;
    Global(gml::kGlobal_masks_unlocked).Index(kRabbit) = 0;
    gml::Var(screen, gml::kSlot_mode) = GetParam().mode;
    Choose(kRabbit);
    EXPECT_EQ(SoundLog().Take(), GetParam().sound ? Lines{Played(78)} : Lines{});
    EXPECT_EQ(Real(screen, gml::kSlot_mode), GetParam().mode);
    EXPECT_EQ(Global(gml::kGlobal_mask_number).ToInt(), 3);
    EXPECT_FALSE(gml::Var(players[0], gml::kSlot_sprite_index) == gml::spr_269);
    EXPECT_EQ(Files().Get("mask.nfo"), "3");
    EXPECT_TRUE(s_statusTexts.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, LockedMask,
                         testing::Values(LockedCase{"WhileChoosing", 1, true}, LockedCase{"AfterTheChoice", 0, false}),
                         [](const testing::TestParamInfo<LockedCase>& info) { return std::string(info.param.name); });

// Once chosen, a further confirmation does nothing.
TEST_F(MaskChoiceWorld, OnlyTheFirstChoiceCounts)
{
    Choose(kRabbit);
    SoundLog().Take();
    Choose(3);
    EXPECT_EQ(Global(gml::kGlobal_mask_number).ToInt(), kRabbit);
    EXPECT_EQ(Files().Get("mask.nfo"), "7");
    EXPECT_TRUE(SoundLog().Take().empty());
    EXPECT_EQ(s_statusTexts.size(), 1u);
}

// Mask 10's bonus once per level, even when the level is reloaded and the mask chosen again.
TEST_F(MaskChoiceWorld, TheAmmunitionBonusOfMask10ComesOncePerLevel)
{
    Choose(10);
    EXPECT_EQ(bonuses, 1);
    EXPECT_EQ(Real(controller, gml::kSlot_ammo_bonus_applied), 1);
    screen = OpenScreen();
    Choose(10);
    EXPECT_EQ(bonuses, 1);
    EXPECT_EQ(Files().Get("mask.nfo"), "10");
}

// The level name goes in first, so its own "%MASK_NAME%" is filled too; the mask name in upper case.
TEST_F(MaskChoiceWorld, TheStatusTextNamesTheLevelAndTheMask)
{
    Global(gml::kGlobal_level_name) = u"ZOO %MASK_NAME%";
    Choose(kRabbit);
    EXPECT_EQ(s_statusTexts, std::vector<std::u16string>{u"ZOO RABBIT: RABBIT"});
}

struct StepCase {
    const char* name;
    bool next;
    int32_t from;
    int32_t entries;
    int32_t to;
};

class MaskMenuSteps : public MaskChoiceWorld, public testing::WithParamInterface<StepCase> {};

TEST_P(MaskMenuSteps, MoveAndWrapByTheEntryCount)
{
    const StepCase& c = GetParam();
    gml::Var(screen, gml::kSlot_menu_selection) = c.from;
    gml::Var(screen, gml::kSlot_leaderboard_scores) = c.entries;
    (c.next ? gml::scr_mask_menu_next : gml::scr_mask_menu_previous)(screen, screen);
    EXPECT_EQ(Real(screen, gml::kSlot_menu_selection), c.to);
    EXPECT_EQ(SoundLog().Take(), Lines{Played(c.next ? 75 : 74)});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MaskMenuSteps,
    testing::Values(StepCase{"NextSteps", true, 5, 27, 6}, StepCase{"NextWrapsAfterTheLast", true, 26, 27, 0},
                    StepCase{"NextWrapsByAShorterCount", true, 2, 3, 0},
                    StepCase{"PreviousSteps", false, 5, 27, 4},
                    StepCase{"PreviousWrapsToTheLast", false, 0, 27, 26},
                    StepCase{"PreviousWrapsByAShorterCount", false, 0, 3, 2}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// After the choice the highlight stays, without a sound; a locked mask may be highlighted.
TEST_F(MaskChoiceWorld, MovesStopWithTheChoiceAndPassLockedMasks)
{
    Global(gml::kGlobal_masks_unlocked).Index(1) = 0;
    gml::scr_mask_menu_next(screen, screen);
    EXPECT_EQ(Real(screen, gml::kSlot_menu_selection), 1);
    gml::Var(screen, gml::kSlot_mode) = 0;
    gml::scr_mask_menu_next(screen, screen);
    gml::scr_mask_menu_previous(screen, screen);
    EXPECT_EQ(Real(screen, gml::kSlot_menu_selection), 1);
    EXPECT_EQ(SoundLog().Take(), Lines{Played(75)});
}

} // namespace maskchoicetest

} // namespace
} // namespace mask_choice_test
