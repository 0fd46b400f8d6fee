/*
 * Runs the key scripts of the chapter-select and options menus in a headless world and checks the
 * slots they write, the sounds they log and the preview instances they make or destroy.
 * MenuKeysWorld builds one room from fixture resources and switches the menus' and previews' own
 * events off. A fixture for each menu then creates one instance and fills in by hand the slots the
 * scripts read. Tests pass that instance as both script arguments and read the outcome back from
 * its slots, so the scripts under test are what changes the menu state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scripts/interface/ChapterSelectKeys.h"
#include "game/scripts/interface/OptionsMenuKeys.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLEvents.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitSoundLog.h"

namespace chapter_select_and_options_test {
namespace {

using Lines = std::vector<std::string>;

// Neither menu object has a resource constant (no code names it): their indices as the object list gives them.
constexpr int32_t kChapterSelect = 176;
constexpr int32_t kOptionsMenu = 198;
// Chapter pictures: sprite 1 + k for chapter k, with 20 sub-images.
constexpr int32_t kPictureFrames = 20;
// Chapters run from 0 to 9, so their sprites are 1 to 10.
constexpr int32_t kChapters = 10;

// Builds the exact log line of one sound: Played(74) gives "sound play 74 snd_74 gain 1". It
// relies on SetUp naming the sounds "snd_" plus their index.
std::string Played(int32_t id) { return "sound play " + std::to_string(id) + " snd_" + std::to_string(id) + " gain 1"; }

// The two menus and the preview objects as plain instances (their events off), the menu sounds, the chapter
// pictures, and the two preview texts, which differ by language.
class MenuKeysWorld : public kit::HeadlessWorld {
protected:
    // The options tests count and create previews through this list, so a preview object left out
    // of it would go unnoticed.
    static constexpr int32_t kPreviews[] = {66, 7, 29, 22};

    void SetUp() override
    {
        HeadlessWorld::SetUp();
        kit::FixtureWorld world;
        world.Object(kChapterSelect).Object(kOptionsMenu);
        for (int32_t preview : kPreviews)
            world.Object(preview, -1, 0, preview == 7 ? 1 : -1); // the debris piece needs frames to show frame 4
        for (int32_t k = 0; k < kChapters; ++k)
            world.AddSprite({1 + k, "spr_chapter_" + std::to_string(k), 8, 8, kPictureFrames, 0, 0});
        // 74 sounds for next, 75 for previous and 77 for back, in both menus.
        for (int32_t sound : {74, 75, 77})
            world.Sound(sound, "snd_" + std::to_string(sound));
        // The first text of each pair is the one the scripts match in these tests; the second
        // stands for the other language.
        world.Text(1412, u"Figure", u"Figur").Text(1414, u"Debris", u"Trümmer");
        world.Room(gml::res::rm_13, 480, 270);
        Build(world);
        // With these events off, no create or step code can overwrite the slots a fixture sets,
        // and running a frame does not move the menus on.
        for (int32_t object : {kChapterSelect, kOptionsMenu, 66, 7, 29, 22}) {
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                Without(object, kind);
        }
        // Let the first frame pass and drop whatever sounded during it, so that a test compares
        // only the sounds of its own calls.
        Frame();
        SoundLog().Take();
    }

    double Real(gml::GMLObjectInstance* instance, int32_t slot) { return gml::Var(instance, slot).ToReal(); }
};

class ChapterSelect : public MenuKeysWorld {
protected:
    void SetUp() override
    {
        MenuKeysWorld::SetUp();
        self = Create(kChapterSelect, 0, 0)->instance;
        // The scripts take the picture of the new chapter from this array; entry k holds sprite 1
        // + k.
        for (int32_t k = 0; k < kChapters; ++k)
            gml::Var(self, gml::kSlot_item_sprites).Index(k) = 1 + k;
        Show(0, kChapters - 1);
    }
    // Puts the menu into a known state: the given chapter shown, the view closed (phase 0),
    // nothing locked, and last as the highest chapter the steps may reach.
    void Show(int32_t chapter, int32_t last)
    {
        gml::Var(self, gml::kSlot_menu_selection) = chapter;
        // Despite its name this slot holds a number here: the chapter at which next wraps to 0 and
        // to which previous wraps from 0.
        gml::Var(self, gml::kSlot_menu_text_197) = last;
        gml::Var(self, gml::kSlot_sprite_index) = 1 + chapter;
        gml::Var(self, gml::kSlot_menu_item_offset) = 8;
        gml::Var(self, gml::kSlot_phase) = 0;
        gml::Var(self, gml::kSlot_menu_toggle) = 0;
        gml::Var(self, gml::kSlot_menu_locked) = 0;
    }
    using MenuKeysWorld::Real;
    int32_t Sprite() { return gml::Var(self, gml::kSlot_sprite_index).ToInt(); }
    // Reads a slot of the menu itself. This overload would hide the two-argument one of the base
    // class without the using-declaration above.
    double Real(int32_t slot) { return MenuKeysWorld::Real(self, slot); }

    gml::GMLObjectInstance* self = nullptr;
};

// One key press: from chapter "from", with "last" as the highest one, the menu must land on "to"
// with the given item offset.
struct ChapterStep {
    const char* name;
    bool next;
    int32_t from;
    int32_t last;
    int32_t to;
    int32_t offset;
};

class ChapterSteps : public ChapterSelect, public testing::WithParamInterface<ChapterStep> {};

TEST_P(ChapterSteps, MoveWrapAndResetTheOffset)
{
    const ChapterStep& step = GetParam();
    Show(step.from, step.last);
    // The three start values differ from every expected result, so a slot the script failed to
    // reset would show.
    gml::Var(self, gml::kSlot_menu_item_offset) = 40;
    gml::Var(self, gml::kSlot_page_changed) = 1;
    gml::Var(self, gml::kSlot_menu_slide) = 3;
    (step.next ? gml::scr_chapter_select_next : gml::scr_chapter_select_previous)(self, self);
    EXPECT_EQ(Real(gml::kSlot_menu_selection), step.to);
    EXPECT_EQ(Real(gml::kSlot_menu_item_offset), step.offset);
    EXPECT_EQ(Sprite(), 1 + step.to);
    EXPECT_EQ(Real(gml::kSlot_page_changed), 0);
    EXPECT_EQ(Real(gml::kSlot_menu_slide), 180);
    EXPECT_EQ(SoundLog().Take(), Lines{Played(step.next ? 74 : 75)});
}

// Arriving at chapter 0 or 8 gives offset 16, while arriving at 2, 3 or 9 gives 8. From 5 with
// last 4, next goes to 0 and not to 6, so the wrap must also catch a selection already beyond the
// last chapter, not just one equal to it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChapterSteps,
    testing::Values(ChapterStep{"NextStepsUp", true, 2, 9, 3, 8}, ChapterStep{"NextToEight", true, 7, 9, 8, 16},
                    ChapterStep{"NextWrapsToZero", true, 9, 9, 0, 16},
                    ChapterStep{"NextPastALowerLastWraps", true, 5, 4, 0, 16},
                    ChapterStep{"PreviousStepsDown", false, 3, 9, 2, 8},
                    ChapterStep{"PreviousToZero", false, 1, 9, 0, 16},
                    ChapterStep{"PreviousWrapsToLast", false, 0, 9, 9, 8},
                    ChapterStep{"PreviousWrapsToLastEight", false, 0, 8, 8, 16}),
    [](const testing::TestParamInfo<ChapterStep>& info) { return std::string(info.param.name); });

TEST_F(ChapterSelect, InsideTheOpenViewNextAndPreviousOnlyFlipTheToggle)
{
    Show(4, 9);
    // Phase 1 means the view of the chapter is open, where both keys flip one toggle between 0 and
    // 1 but still make their own sounds.
    gml::Var(self, gml::kSlot_phase) = 1;
    gml::scr_chapter_select_next(self, self);
    EXPECT_EQ(Real(gml::kSlot_menu_toggle), 1);
    gml::scr_chapter_select_previous(self, self);
    EXPECT_EQ(Real(gml::kSlot_menu_toggle), 0);
    gml::Var(self, gml::kSlot_menu_toggle) = 2; // any true value goes back to 0
    gml::scr_chapter_select_next(self, self);
    EXPECT_EQ(Real(gml::kSlot_menu_toggle), 0);
    EXPECT_EQ(Real(gml::kSlot_menu_selection), 4);
    EXPECT_EQ(Real(gml::kSlot_menu_item_offset), 8);
    EXPECT_EQ(SoundLog().Take(), (Lines{Played(74), Played(75), Played(74)}));
}

TEST_F(ChapterSelect, WhileLockedOnlyBackActsAndItAlwaysSounds)
{
    Show(4, 9);
    gml::Var(self, gml::kSlot_menu_item_offset) = 16;
    gml::Var(self, gml::kSlot_menu_locked) = 1;
    gml::scr_chapter_select_next(self, self);
    gml::scr_chapter_select_previous(self, self);
    gml::scr_chapter_select_offset_down(self, self);
    gml::scr_chapter_select_offset_up(self, self);
    EXPECT_EQ(Real(gml::kSlot_menu_selection), 4);
    EXPECT_EQ(Real(gml::kSlot_menu_item_offset), 16);
    // Next and previous undo each other (4, 5, 4), so the silence is what shows that neither step
    // ran.
    EXPECT_TRUE(SoundLog().Take().empty());
    gml::scr_chapter_select_back(self, self);
    EXPECT_EQ(Real(gml::kSlot_menu_flag_185), 1);
    EXPECT_EQ(SoundLog().Take(), Lines{Played(77)});
}

TEST_F(ChapterSelect, BackClosesTheOpenViewFirstThenLeaves)
{
    // Back works in two stages: with the view open it only returns phase to 0 and leaves the menu
    // unlocked; pressed again, it raises flag 185 to leave and sets the lock.
    gml::Var(self, gml::kSlot_phase) = 1;
    gml::scr_chapter_select_back(self, self);
    EXPECT_EQ(Real(gml::kSlot_phase), 0);
    EXPECT_EQ(Real(gml::kSlot_menu_locked), 0);
    EXPECT_TRUE(gml::Var(self, gml::kSlot_menu_flag_185).ToReal() == 0);
    gml::scr_chapter_select_back(self, self);
    EXPECT_EQ(Real(gml::kSlot_menu_flag_185), 1);
    EXPECT_EQ(Real(gml::kSlot_menu_locked), 1);
    EXPECT_EQ(SoundLog().Take(), (Lines{Played(77), Played(77)}));
}

TEST_F(ChapterSelect, OffsetStopsAtEightBelowAndMayPassTheSubImageCountAbove)
{
    // The offset moves in steps of 8: 24 becomes 16, then 8, and the third call finds it at its
    // lower limit.
    gml::Var(self, gml::kSlot_menu_item_offset) = 24;
    for (int32_t k = 0; k < 3; ++k)
        gml::scr_chapter_select_offset_down(self, self);
    EXPECT_EQ(Real(gml::kSlot_menu_item_offset), 8);
    gml::Var(self, gml::kSlot_menu_item_offset) = 16;
    for (int32_t k = 0; k < 3; ++k)
        gml::scr_chapter_select_offset_up(self, self);
    EXPECT_EQ(Real(gml::kSlot_menu_item_offset), 24) << "16 < 20 rises once; 24 is not below the 20 sub-images";
    EXPECT_TRUE(SoundLog().Take().empty());
}

class OptionsMenu : public MenuKeysWorld {
protected:
    void SetUp() override
    {
        MenuKeysWorld::SetUp();
        // The position matters: the previews are placed relative to the menu, and the tests below
        // expect coordinates derived from 100, 50.
        self = Create(kOptionsMenu, 100, 50)->instance;
        // There are 17 options but only 10 sprites, so the sprites repeat: option 16 gets 1 + 16 %
        // 10 = 7. The text "Option" matches neither preview text.
        for (int32_t k = 0; k <= 16; ++k) {
            gml::Var(self, gml::kSlot_portrait_sprite).Index(k) = 1 + k % kChapters;
            gml::Var(self, gml::kSlot_option_texts).Index(k) = u"Option";
        }
        // Options 3 and 5 carry the preview texts. The scripts recognise them by text, as the
        // language test below shows.
        gml::Var(self, gml::kSlot_option_texts).Index(3) = u"Figure";
        gml::Var(self, gml::kSlot_option_texts).Index(5) = u"Debris";
        gml::Var(self, gml::kSlot_menu_selection) = 0;
        gml::Var(self, gml::kSlot_menu_locked) = 0;
    }
    // Counts the instances of all four preview objects together, so a total of 1 also proves that
    // no other kind was made.
    size_t Previews()
    {
        size_t count = 0;
        for (int32_t preview : kPreviews)
            count += InstancesOf(preview).size();
        return count;
    }
    void MakeEveryPreview()
    {
        for (int32_t preview : kPreviews)
            Create(preview, 0, 0);
    }
    using MenuKeysWorld::Real;
    int32_t Sprite() { return gml::Var(self, gml::kSlot_sprite_index).ToInt(); }
    double Real(int32_t slot) { return MenuKeysWorld::Real(self, slot); }

    gml::GMLObjectInstance* self = nullptr;
};

TEST_F(OptionsMenu, OptionsWrapBetweenSixteenAndZeroWithTheirSprite)
{
    // From 0 previous wraps to 16, next wraps back to 0 and then reaches 1. None of these options
    // has a preview text, so no preview may appear.
    gml::scr_options_menu_previous(self, self);
    EXPECT_EQ(Real(gml::kSlot_menu_selection), 16);
    EXPECT_EQ(Sprite(), 1 + 16 % kChapters);
    gml::scr_options_menu_next(self, self);
    EXPECT_EQ(Real(gml::kSlot_menu_selection), 0);
    gml::scr_options_menu_next(self, self);
    EXPECT_EQ(Real(gml::kSlot_menu_selection), 1);
    EXPECT_EQ(Sprite(), 2);
    EXPECT_EQ(SoundLog().Take(), (Lines{Played(75), Played(74), Played(74)}));
    EXPECT_EQ(Previews(), 0u);
}

TEST_F(OptionsMenu, TheFigureOptionMakesAnInvisibleTurnedFigure)
{
    // Start one below option 3, so that a single next lands on the figure text.
    gml::Var(self, gml::kSlot_menu_selection) = 2;
    gml::scr_options_menu_next(self, self);
    ASSERT_EQ(InstancesOf(66).size(), 1u);
    gml::GMLObjectInstance* figure = InstancesOf(66)[0]->instance;
    EXPECT_EQ(gml::Var(self, gml::kSlot_new_instance).ToReal(), figure->GetId());
    // The figure stands 32 to the right of the menu: 100 + 32 = 132, at the same height.
    EXPECT_EQ(Real(figure, gml::kSlot_x), 132);
    EXPECT_EQ(Real(figure, gml::kSlot_y), 50);
    EXPECT_EQ(Real(figure, gml::kSlot_image_angle), -90);
    EXPECT_EQ(Real(figure, gml::kSlot_wander_direction), 0);
    EXPECT_EQ(Real(figure, gml::kSlot_visible), 0);
    EXPECT_EQ(Previews(), 1u);
}

TEST_F(OptionsMenu, TheDebrisOptionMakesAnInvisibleDebrisPieceOnFrameFour)
{
    // Start one above option 5, so that previous lands on the debris text and the preview is
    // tested in this direction too.
    gml::Var(self, gml::kSlot_menu_selection) = 6;
    gml::scr_options_menu_previous(self, self);
    ASSERT_EQ(InstancesOf(7).size(), 1u);
    gml::GMLObjectInstance* debris = InstancesOf(7)[0]->instance;
    // The debris piece is placed 16 right and 16 down from the menu: 116 and 66.
    EXPECT_EQ(Real(debris, gml::kSlot_x), 116);
    EXPECT_EQ(Real(debris, gml::kSlot_y), 66);
    EXPECT_EQ(Real(debris, gml::kSlot_image_index), 4);
    EXPECT_EQ(Real(debris, gml::kSlot_wander_direction), 0);
    EXPECT_EQ(Real(debris, gml::kSlot_visible), 0);
    EXPECT_EQ(Previews(), 1u);
}

TEST_F(OptionsMenu, MovingRebuildsThePreviewAndATextOfAnotherLanguageMakesNone)
{
    gml::Var(self, gml::kSlot_menu_selection) = 2;
    gml::scr_options_menu_next(self, self);
    gml::scr_options_menu_previous(self, self);
    gml::scr_options_menu_next(self, self);
    EXPECT_EQ(InstancesOf(66).size(), 1u) << "the old figure went before the new one came";
    // The label is now the other language's text. It no longer equals the current one, so
    // returning to option 3 destroys the old figure without making a new one.
    gml::Var(self, gml::kSlot_option_texts).Index(3) = u"Figur";
    gml::scr_options_menu_previous(self, self);
    gml::scr_options_menu_next(self, self);
    EXPECT_EQ(Previews(), 0u);
}

TEST_F(OptionsMenu, MovingWhileLockedDestroysEveryPreviewAndDoesNothingElse)
{
    // Two of each make eight previews, so destroying just one instance per object would not be
    // enough. The old previews must go even though the lock then stops the move.
    MakeEveryPreview();
    MakeEveryPreview();
    gml::Var(self, gml::kSlot_menu_locked) = 1;
    gml::scr_options_menu_next(self, self);
    EXPECT_EQ(Previews(), 0u);
    EXPECT_EQ(Real(gml::kSlot_menu_selection), 0);
    MakeEveryPreview();
    gml::scr_options_menu_previous(self, self);
    EXPECT_EQ(Previews(), 0u);
    EXPECT_TRUE(SoundLog().Take().empty());
}

TEST_F(OptionsMenu, BackAsksToLeaveAndLocks)
{
    // A single press both raises flag 185 and locks the menu; the options menu has no open view to
    // close first here.
    gml::scr_options_menu_back(self, self);
    EXPECT_EQ(Real(gml::kSlot_menu_flag_185), 1);
    EXPECT_EQ(Real(gml::kSlot_menu_locked), 1);
    EXPECT_EQ(SoundLog().Take(), Lines{Played(77)});
}

} // namespace
} // namespace chapter_select_and_options_test
