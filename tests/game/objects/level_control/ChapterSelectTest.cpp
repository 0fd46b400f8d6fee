#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/objects/front_end/ScreenDressing.h"
#include "game/objects/level_control/ChapterSelect.h"
#include "game/objects/level_control/ChapterTable.h"
#include "game/scripts/interface/InputLatches.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRecords.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitFiles.h"
#include "tests/support/KitPadScripts.h"
#include "tests/support/KitSoundLog.h"

#ifndef OPTIONS_GOLDEN_DIR
#define OPTIONS_GOLDEN_DIR "."
#endif

namespace {

using namespace gml::res;
using gml::Global;
using Platform::Scancode;
using ChapterLines = std::vector<std::string>;

constexpr int32_t kChapterScreen = 176; // obj_chapter_select has no resource constant
constexpr int32_t kChapterLayers = 20;

// The room the fade-out enters, by chapter: (first set, second set), from the chapter table.
const gml::GMLVarHandle* const kChapterGoesTo[gml::kChapterCount][2] = {
    {&gml::rm_18, &gml::rm_12},
    {&gml::rm_18, &gml::rm_24},
    {&gml::rm_18, &gml::rm_25},
    {&gml::rm_18, &gml::rm_26},
    {&gml::rm_18, &gml::rm_37},
    {&gml::rm_18, &gml::rm_38},
    {&gml::rm_18, &gml::rm_69},
    {&gml::rm_18, &gml::rm_71},
    {&gml::rm_18, &gml::rm_103},
    {&gml::rm_18, &gml::rm_104},
    {&gml::rm_18, &gml::rm_105},
    {&gml::rm_18, &gml::rm_75},
    {&gml::rm_116, &gml::rm_116},
    {&gml::rm_18, &gml::rm_109},
    {&gml::rm_18, &gml::rm_149},
    {&gml::rm_18, &gml::rm_18},
    {&gml::rm_156, &gml::rm_151},
    {&gml::rm_156, &gml::rm_137},
    {&gml::rm_156, &gml::rm_138},
    {&gml::rm_156, &gml::rm_134},
    {&gml::rm_18, &gml::rm_65},
    {&gml::rm_18, &gml::rm_148},
};

// The chapter select (176) in room 13 (480 x 270), with rooms 1, 18, 116 and 156 to leave for; the chapters'
// sprites of 20 layers, the rays (61, live), the icons, fonts 2, 27 and 49, sounds 74 to 78 and the texts. The
// chapter scripts and the score scripts are the game's own; the surfaces and latches scripts and the pad scripts
// are fakes (m_pad, m_padLeft, m_padRight). m_progress holds the chapters' progress flags 0..19.
class ChapterScreenWorld : public kit::HeadlessWorld {
protected:
    void BuildScreen()
    {
        kit::FixtureWorld world;
        for (const gml::ChapterRow& row : gml::ChapterRows())
            world.AddSprite({row.sprite->ToInt(), "spr_chapter_" + std::to_string(row.sprite->ToInt()), 16, 16,
                             kChapterLayers, 8, 8});
        world.AddSprite({spr_161, "spr_ray", 82, 256, 4, 0, 0})
            .AddSprite({spr_74, "spr_grain", 128, 64, 1, 0, 0})
            .AddSprite({spr_440, "spr_masks", 12, 12, 27, 6, 6})
            .AddSprite({spr_1307, "spr_no_mask", 12, 12, 1, 6, 6})
            .AddSprite({spr_1088, "spr_letter", 8, 8, 1, 4, 4});
        world.Font(fnt_2, {"fnt_panel", u"", 1, 5, 0, false, {}})
            .Font(fnt_27, {"fnt_grade", u"", 2, 8, 0, false, {}})
            .Font(fnt_49, {"fnt_caption", u"", 2, 10, 0, false, {}});
        world.Object(kChapterScreen).Object(obj_menu_part_61);
        for (int32_t sound : {snd_74, snd_75, snd_76, snd_77, snd_78})
            world.Sound(sound, "snd_" + std::to_string(sound));
        for (int32_t k = 0; k < gml::kChapterCount; ++k) {
            const std::u16string n = gml::string(gml::GMLVarHandle(k));
            world.Text(gml::kChapterTitleText + k, u"TITLE " + n, u"TITRE " + n);
            world.Text(gml::kChapterSubtitleText + k, u"SUB " + n, u"SOUS " + n);
        }
        world.Text(1314, u"LOCKED", u"FERME").Text(1605, u"SCORE", u"SCORE").Text(1606, u"GRADE", u"NOTE");
        world.Text(1607, u"MODE", u"MODE").Text(1568, u"STORY", u"HISTOIRE").Text(1569, u"FREE", u"LIBRE");
        world.Room(rm_13, 480, 270, {{100001, kChapterScreen, 0, 0, 0}});
        for (int32_t room : {rm_1, rm_18, rm_116, rm_156, rm_12})
            world.Room(room, 64, 64);
        Build(world);
        kit::InstallPadScriptFakes(*this, m_pad);
        FakeStub("scr_reset_surfaces", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            m_calls.push_back("scr_reset_surfaces");
            gml::RemakeClearedSurface(Global(gml::kGlobal_view_surface), 480, 270);
            return gml::GMLVarHandle();
        });
        FakeStub("scr_init_input_latches", [this](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto) {
            m_calls.push_back("scr_init_input_latches");
            for (int32_t latch : gml::InputLatchSlots())
                gml::Var(self, latch) = 0;
            return gml::GMLVarHandle();
        });
        FakeStub("scr_pad_menu_left", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            return gml::GMLVarHandle(m_padLeft ? 1 : 0);
        });
        FakeStub("scr_pad_menu_right", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            return gml::GMLVarHandle(m_padRight ? 1 : 0);
        });
        Global(gml::kGlobal_gamepad_mode) = 0;
        Global(gml::kGlobal_key_up) = u"W";
        Global(gml::kGlobal_key_down) = u"S";
        Global(gml::kGlobal_key_left) = u"A";
        Global(gml::kGlobal_key_right) = u"D";
        Global(gml::kGlobal_menu_value_600) = 11;
        Global(gml::kGlobal_screen_value_621) = 12;
        Global(gml::kGlobal_stick_threshold) = 8000;
        Global(gml::kGlobal_music_volume) = 1;
        for (int32_t k = 0; k < 22; ++k) {
            Global(gml::kGlobal_level_progress).Index(k) = k < int32_t(m_progress.size()) ? m_progress[k] : 0;
            Global(gml::kGlobal_screen_array_272).Index(k) = 0;
            Global(gml::kGlobal_level_best_grades).Index(k) = 0;
        }
        for (int32_t k = 0; k < 27; ++k)
            Global(gml::kGlobal_masks_unlocked).Index(k) = 0;
        for (int32_t k = 0; k < 16; ++k)
            Global(gml::kGlobal_ach_eye_for_details_progress).Index(k) = 0;
        if (m_beforeCreate)
            m_beforeCreate();
        ChangeRoomPass();
    }

    gml::GMLObjectInstance* Screen() const { return InstancesOf(kChapterScreen).front()->instance; }
    gml::GMLVarHandle& Slot(int32_t slot) { return gml::Var(Screen(), slot); }
    double Real(int32_t slot) { return Slot(slot).ToReal(); }
    // A key in one frame, let go in the next; then the guard's three steps.
    void Tap(Scancode key)
    {
        SetKey(key, true);
        Frame();
        SetKey(key, false);
        Frames(3);
    }
    void Click()
    {
        Devices().mouse.inside = true;
        InputPass();
        Devices().mouse.left = true;
        InputPass();
        Devices().mouse.left = false;
        InputPass();
    }
    std::vector<std::string> Sounds()
    {
        std::vector<std::string> plays;
        for (const std::string& line : SoundLog().Take())
            if (line.rfind("sound play", 0) == 0 || line.rfind("music", 0) == 0)
                plays.push_back(line);
        return plays;
    }
    static std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

    void TearDown() override
    {
        if (gml::GMLResourceRef* surface = Global(gml::kGlobal_view_surface).ToSurface(); gml::surface_exists(surface))
            gml::surface_free(surface);
        kit::HeadlessWorld::TearDown();
    }

    kit::PadScriptState m_pad;
    bool m_padLeft = false;
    bool m_padRight = false;
    std::vector<double> m_progress = std::vector<double>(20, 1.0);
    std::function<void()> m_beforeCreate;
    std::vector<std::string> m_calls;
};

class ChapterScreen : public ChapterScreenWorld {};

// The rule compares bound room values: a world is built first.
TEST_F(ChapterScreen, TheTableHoldsTwentyTwoChaptersAndTheRuleGivesEveryDestination)
{
    BuildScreen();
    const auto rows = gml::ChapterRows();
    ASSERT_EQ(rows.size(), 22u);
    std::set<const gml::GMLVarHandle*> sprites;
    std::set<std::u16string> tracks;
    std::vector<int32_t> levelRoomDiffers;
    for (size_t k = 0; k < rows.size(); ++k) {
        sprites.insert(rows[k].sprite);
        for (const gml::ChapterColumns& set : rows[k].sets)
            tracks.insert(set.track);
        if (!(*rows[k].sets[0].levelRoom == *rows[k].sets[1].levelRoom))
            levelRoomDiffers.push_back(int32_t(k));
        for (int32_t set : {0, 1}) {
            const gml::GMLVarHandle& target = k == 15 ? gml::rm_18 : *rows[k].sets[1].chapterRoom;
            const gml::GMLVarHandle& room =
                gml::ChapterFadeRoom(*rows[k].sets[set].chapterRoom, set == 1, target, int32_t(k));
            EXPECT_EQ(&room, kChapterGoesTo[k][set]) << "chapter " << k << " set " << set;
        }
    }
    EXPECT_EQ(sprites.size(), 22u);
    EXPECT_EQ(tracks.size(), 13u);
    EXPECT_EQ(levelRoomDiffers, std::vector<int32_t>{13});
    EXPECT_FALSE(rows[16].sets[1].startsMusic) << "the one row that starts no music";
}


// ---- Create ----

struct ChapterCountCase {
    const char* name;
    bool fifteen;
    bool marker;
    double last;
};

class ChapterCount : public ChapterScreen, public testing::WithParamInterface<ChapterCountCase> {};

TEST_P(ChapterCount, WrapsOverTheReachableChapters)
{
    const ChapterCountCase& c = GetParam();
    m_progress[15] = c.fifteen ? 1 : 0;
    m_beforeCreate = [this, &c] {
        if (c.marker)
            Files().Put("exposed.lvl", "");
    };
    BuildScreen();
    EXPECT_EQ(Real(gml::kSlot_menu_text_197), c.last);
    Slot(gml::kSlot_menu_selection) = c.last;
    Tap(Scancode::D);
    EXPECT_EQ(Real(gml::kSlot_menu_selection), 0) << "the last wraps to 0";
    Tap(Scancode::A);
    EXPECT_EQ(Real(gml::kSlot_menu_selection), c.last);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChapterCount,
                         testing::Values(ChapterCountCase{"SixteenChapters", false, true, 15},
                                         ChapterCountCase{"TwentyOneWithChapter15", true, false, 20},
                                         ChapterCountCase{"TwentyTwoWithTheMarker", true, true, 21}),
                         [](const testing::TestParamInfo<ChapterCountCase>& info) { return std::string(info.param.name); });

TEST_F(ChapterScreen, OpensOnTheChapterBeforeTheLastGap)
{
    m_progress = {1, 1, 0, 1, 0, 0};
    BuildScreen();
    EXPECT_EQ(Real(gml::kSlot_menu_selection), 3);
    EXPECT_TRUE(Slot(gml::kSlot_sprite_index) == *gml::ChapterRows()[3].sprite);
    for (int32_t k = 0; k < 22; ++k)
        EXPECT_EQ(Narrow(gml::string(Slot(gml::kSlot_item_texts).Index(k))),
                  (k == 2 || (k >= 4 && k < 20)) ? "LOCKED" : "TITLE " + std::to_string(k))
            << "chapters 20 and 21 are never locked";
    EXPECT_EQ(Global(gml::kGlobal_level_progress).Index(20).ToReal(), 1);
    EXPECT_EQ(Real(gml::kSlot_x), gml::view_wview.ReadIndex(0).ToReal() / 2);
    EXPECT_DOUBLE_EQ(Real(gml::kSlot_y), gml::view_hview.ReadIndex(0).ToReal() * 0.53);
    EXPECT_EQ(InstancesOf(obj_menu_part_61).size(), 10u) << "ten pre-grown rays";
    EXPECT_EQ(Real(gml::kSlot_menu_item_offset), 16);
    EXPECT_EQ(Real(gml::kSlot_facing), 90);
}

// ---- Confirm ----

struct ChapterConfirmCase {
    const char* name;
    bool locked;
    int32_t clicks; // 0: Enter twice
    double lockedAfter;
    ChapterLines sounds;
};

class ChapterConfirm : public ChapterScreen, public testing::WithParamInterface<ChapterConfirmCase> {};

TEST_P(ChapterConfirm, OpensThePanelThenEntersOrRefuses)
{
    const ChapterConfirmCase& c = GetParam();
    if (c.locked)
        m_progress[4] = 0;
    BuildScreen();
    Slot(gml::kSlot_menu_selection) = 4;
    Frame();
    SoundLog().Take();
    Global(gml::kGlobal_level_room) = -1;
    for (int32_t k = 0; k < 2; ++k) {
        if (c.clicks)
            Click();
        else
            Tap(Scancode::Return);
        if (k == 0)
            EXPECT_EQ(Real(gml::kSlot_phase), 1) << "the first confirm opens the panel";
    }
    EXPECT_EQ(Real(gml::kSlot_menu_locked), c.lockedAfter);
    std::vector<std::string> plays;
    for (const std::string& line : Sounds())
        if (line.rfind("sound play", 0) == 0)
            plays.push_back(line);
    EXPECT_EQ(plays, c.sounds);
    EXPECT_EQ(Global(gml::kGlobal_level_room) == gml::rm_37, !c.locked);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChapterConfirm,
    testing::Values(ChapterConfirmCase{"TwoClicksEnter", false, 2, 1, {"sound play 76 snd_76 gain 1", "sound play 76 snd_76 gain 1"}},
                    ChapterConfirmCase{"EnterTwiceEnters", false, 0, 1, {"sound play 76 snd_76 gain 1", "sound play 76 snd_76 gain 1"}},
                    ChapterConfirmCase{"ALockedChapterIsRefused", true, 2, 0,
                                       {"sound play 76 snd_76 gain 1", "sound play 78 snd_78 gain 1"}}),
    [](const testing::TestParamInfo<ChapterConfirmCase>& info) { return std::string(info.param.name); });

TEST_F(ChapterScreen, EscClosesThePanelThenLeavesForTheTitleWithTheMusicUntouched)
{
    BuildScreen();
    Frames(20);
    Slot(gml::kSlot_phase) = 1;
    Tap(Scancode::Escape);
    EXPECT_EQ(Real(gml::kSlot_phase), 0);
    EXPECT_EQ(Real(gml::kSlot_menu_locked), 0);
    SoundLog().Take();
    SetKey(Scancode::Escape, true);
    Frame();
    SetKey(Scancode::Escape, false);
    EXPECT_EQ(Real(gml::kSlot_menu_flag_185), 1);
    EXPECT_EQ(Real(gml::kSlot_menu_locked), 1);
    Frames(37);
    EXPECT_TRUE(gml::room == gml::rm_1);
    EXPECT_TRUE(Sounds().empty()) << "no music change on the way out";
    Frame();
}

// ---- The table through the screen ----

struct ChapterEntryCase {
    const char* name;
    int32_t chapter;
    int32_t set;
    int32_t chapterRoom;
    int32_t room;
    ChapterLines music;
};

class ChapterEntry : public ChapterScreen, public testing::WithParamInterface<ChapterEntryCase> {};

TEST_P(ChapterEntry, SetsTheGlobalsAndEndsInTheRoomOfTheRule)
{
    const ChapterEntryCase& c = GetParam();
    BuildScreen();
    Frames(18);
    Slot(gml::kSlot_menu_selection) = c.chapter;
    Slot(gml::kSlot_phase) = 1;
    Slot(gml::kSlot_menu_toggle) = c.set;
    Click();
    ASSERT_EQ(Real(gml::kSlot_menu_locked), 1);
    const gml::ChapterColumns& columns = gml::ChapterRows()[c.chapter].sets[c.set];
    EXPECT_TRUE(Global(gml::kGlobal_level_room) == *columns.levelRoom);
    EXPECT_EQ(Global(gml::kGlobal_chapter_room).ToInt(), c.chapterRoom);
    EXPECT_EQ(Narrow(gml::string(Global(gml::kGlobal_level_name))), "TITLE " + std::to_string(c.chapter));
    EXPECT_EQ(Narrow(gml::string(Global(gml::kGlobal_level_subtitle))), "SUB " + std::to_string(c.chapter));
    SoundLog().Take();
    std::vector<double> gains;
    for (int32_t k = 0; k < 36; ++k) {
        DrawPass();
        for (const std::string& line : SoundLog().Take())
            if (line.rfind("music gain ", 0) == 0)
                gains.push_back(std::stod(line.substr(11)));
    }
    ASSERT_EQ(gains.size(), 36u) << "the gain follows the fade";
    EXPECT_NEAR(gains.front(), 175.0 / 180, 1e-6);
    EXPECT_EQ(gains.back(), 0);
    DrawPass();
    EXPECT_EQ(Sounds(), c.music);
    Frame();
    EXPECT_EQ(gml::room.ToInt(), c.room);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChapterEntry,
    testing::Values(ChapterEntryCase{"FirstChapterToTheChapterRoom", 0, 0, 14, 18,
                                     {"music stop", "music gain 1", "music gain 1", "music Music/Harbek2.ogg"}},
                    ChapterEntryCase{"WithTheToggleToItsOwnRoom", 0, 1, 12, 12,
                                     {"music stop", "music gain 1", "music gain 1", "music Music/Vandrow.ogg"}},
                    ChapterEntryCase{"Room116IsEnteredDirectly", 12, 0, 116, 116,
                                     {"music stop", "music gain 1", "music gain 1", "music Music/Sopranth.ogg"}},
                    ChapterEntryCase{"TheLaterChaptersToRoom156", 17, 0, 130, 156,
                                     {"music stop", "music gain 1", "music gain 1", "music Music/Tindrel2.ogg"}},
                    ChapterEntryCase{"Chapter15WithTheToggleToRoom18", 15, 1, 123, 18,
                                     {"music stop", "music gain 1", "music gain 1", "music Music/DreskelMain.ogg"}}),
    [](const testing::TestParamInfo<ChapterEntryCase>& info) { return std::string(info.param.name); });

} // namespace
