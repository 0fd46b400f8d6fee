/*
 * Drives the chapter select screen in a headless world and checks what it leaves behind in its
 * slots, the globals, the sound log and the draw log. The fixture's BuildScreen makes the
 * resources, fakes the surface, latch and pad scripts, fills the globals and enters the room; each
 * test then presses keys, clicks or sets the pad flags. What the screen should meet at its
 * creation goes into m_progress or m_beforeCreate, so both must be set before BuildScreen. Timing
 * matters in nearly all tests: steps move the guard, the layer stack and the panel, draws move the
 * fades, and the helpers differ in which of these passes they run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "game/objects/front_end/dressing/ScreenDressing.h"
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
#include "tests/support/GoldenLines.h"
#include "tests/support/KitSoundLog.h"
#include "tests/support/SourcePaths.h"

#ifndef OPTIONS_GOLDEN_DIR
// Without a directory from the build, the golden files are looked up relative to the directory the
// tests run in.
#define OPTIONS_GOLDEN_DIR "."
#endif

namespace {

using namespace gml::res;
using gml::Global;
using Platform::Scancode;
using ChapterLines = std::vector<std::string>;

constexpr int32_t kChapterScreen = 176; // obj_chapter_select has no resource constant
// The chapters' sprites share this layer count, and the expectations lean on it: the layer target
// may be raised while it is below 20, and the grey of a locked stack falls by one twentieth per
// layer.
constexpr int32_t kChapterLayers = 20;

// Indexed by chapter. The numbers serve twice: BuildScreen creates sprites under them, and the
// first test compares them with the handles in the game's table, so a changed row shows up as a
// mismatch.
const int32_t kChapterSprites[gml::kChapterCount] = {362,  354,  355,  357,  1334, 358,  1339, 356,
                                                     359,  1338, 1333, 361,  1332, 1337, 1331, 1341,
                                                     1335, 1330, 1336, 1340, 1472, 1179};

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

// The chapter table as written down for the screen: per chapter and column set the level room, the chapter room
// and the track's name.
struct ChapterEntryCells {
    // The number expected in the level room global once the chapter is confirmed.
    int32_t levelRoom;
    // The number expected in the chapter room global. In the second set it is also the room that
    // the fade-out enters, except for chapter 15, which goes to room 18.
    int32_t chapterRoom;
    // The bare name, since it is met in two forms: with ".mp3" after the working directory in the
    // music slot, and as "Music/<name>.ogg" in the sound log.
    const char* track;
};

// Indexed by chapter, then by the toggle's value: 0 takes the first set and 1 the second. Chapter
// 13 is the one row whose two level rooms differ, 113 against 109. The rows hold 13 different
// tracks between them.
const ChapterEntryCells kChapterCells[gml::kChapterCount][2] = {
    {{12, 14, "Harbek2"}, {12, 12, "Vandrow"}},        {{24, 16, "Brasko"}, {24, 24, "Vandrow"}},
    {{25, 19, "Tarvock"}, {25, 25, "Vandrow"}},        {{26, 21, "Pellinor"}, {26, 26, "Vandrow"}},
    {{37, 51, "Harbek2"}, {37, 37, "Vandrow"}},        {{38, 31, "Brasko"}, {38, 38, "Vandrow"}},
    {{69, 118, "Tarvock"}, {69, 69, "Vandrow"}},       {{71, 66, "Pellinor"}, {71, 71, "Vandrow"}},
    {{103, 33, "Nolbrask"}, {103, 103, "Vandrow"}},    {{104, 141, "Brasko"}, {104, 104, "Vandrow"}},
    {{105, 59, "Tarvock"}, {105, 105, "Vandrow"}},     {{75, 45, "Pellinor"}, {75, 75, "Vandrow"}},
    {{111, 116, "Sopranth"}, {111, 116, "Sopranth"}},  {{113, 52, "Fostrel"}, {109, 109, "Vandrow"}},
    {{149, 144, "Drusaley"}, {149, 149, "Vandrow"}},   {{18, 123, "DreskelMain"}, {18, 123, "DreskelMain"}},
    {{146, 3, "Fensolt"}, {146, 151, "Fensolt"}},      {{137, 130, "Tindrel2"}, {137, 137, "Wembrit"}},
    {{138, 132, "Fostrel"}, {138, 138, "Wembrit"}},    {{134, 145, "Drusaley"}, {134, 134, "Wembrit"}},
    {{174, 65, "Nolbrask"}, {174, 65, "Nolbrask"}},    {{173, 148, "Fensolt"}, {173, 148, "Fensolt"}},
};

// The chapter select (176) in room 13 (480 x 270), with rooms 1, 18, 116 and 156 to leave for; the chapters'
// sprites of 20 layers, the rays (61, live), the icons, fonts 2, 27 and 49, sounds 74 to 78 and the texts. The
// chapter scripts and the score scripts are the game's own; the surfaces and latches scripts and the pad scripts
// are fakes (m_pad, m_padLeft, m_padRight). m_progress holds the chapters' progress flags 0..19.
class ChapterScreenWorld : public kit::HeadlessWorld {
protected:
    // The order counts: resources first, then Build, then the fakes and globals, then the test's
    // own hook, and last the room change that brings the screen into being. A global set by a test
    // after this call comes too late for whatever the screen works out at its creation, such as
    // the selected chapter.
    void BuildScreen()
    {
        kit::FixtureWorld world;
        // By number: the table's sprite handles are bound only once the world is built.
        for (int32_t sprite : kChapterSprites)
            world.AddSprite({sprite, "spr_chapter_" + std::to_string(sprite), 16, 16, kChapterLayers, 8, 8});
        // The icons get sizes of their own, 12 x 12, 10 x 10 and 8 x 8, so that the panel tests
        // can tell them apart in the draw log by width and height alone.
        world.AddSprite({spr_161, "spr_ray", 82, 256, 4, 0, 0})
            .AddSprite({spr_74, "spr_grain", 128, 64, 1, 0, 0})
            .AddSprite({spr_440, "spr_masks", 12, 12, 27, 6, 6})
            .AddSprite({spr_1307, "spr_no_mask", 10, 10, 1, 5, 5})
            .AddSprite({spr_1088, "spr_letter", 8, 8, 1, 4, 4});
        world.Font(fnt_2, {"fnt_panel", u"", 1, 5, 0, false, {}})
            .Font(fnt_27, {"fnt_grade", u"", 2, 8, 0, false, {}})
            .Font(fnt_49, {"fnt_caption", u"", 2, 10, 0, false, {}});
        world.Object(kChapterScreen).Object(obj_menu_part_61);
        for (int32_t sound : {snd_74, snd_75, snd_76, snd_77, snd_78})
            world.Sound(sound, "snd_" + std::to_string(sound));
        // Each title and subtitle ends in its chapter's number, so a test can name the expected
        // text without a table: chapter 3 gives "TITLE 3" and "SUB 3". The text numbers run on
        // from the two base constants in chapter order.
        for (int32_t k = 0; k < gml::kChapterCount; ++k) {
            const std::u16string n = gml::string(gml::GMLVarHandle(k));
            world.Text(gml::kChapterTitleText + k, u"TITLE " + n, u"TITRE " + n);
            world.Text(gml::kChapterSubtitleText + k, u"SUB " + n, u"SOUS " + n);
        }
        world.Text(1314, u"LOCKED", u"FERME").Text(1605, u"SCORE", u"SCORE").Text(1606, u"GRADE", u"NOTE");
        world.Text(1607, u"MODE", u"MODE").Text(1568, u"STORY", u"HISTOIRE").Text(1569, u"FREE", u"LIBRE");
        world.Room(rm_13, 480, 270, {{100001, kChapterScreen, 0, 0, 0}});
        // A set, because rooms come up twice: 116 is listed here and is also chapter 12's chapter
        // room. The first column set needs no rooms from the table, as its fade-outs end in 18,
        // 116 or 156 only.
        std::set<int32_t> rooms{rm_1, rm_18, rm_116, rm_156};
        for (const auto& cells : kChapterCells)
            rooms.insert(cells[1].chapterRoom);
        for (int32_t room : rooms)
            world.Room(room, 64, 64);
        Build(world);
        kit::InstallPadScriptFakes(*this, m_pad);
        // Stands in for the script by remaking the view surface at the current view's size, which
        // gives the step a surface to paint the layer stack on.
        FakeStub("scr_reset_surfaces", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            m_calls.push_back("scr_reset_surfaces");
            gml::RemakeClearedSurface(Global(gml::kGlobal_view_surface), gml::view_wview.ReadIndex(0).ToReal(),
                                      gml::view_hview.ReadIndex(0).ToReal());
            return gml::GMLVarHandle();
        });
        // Zeroes the latches on the calling instance, so a key or pad press after the screen opens
        // counts as a new one.
        FakeStub("scr_init_input_latches", [this](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto) {
            m_calls.push_back("scr_init_input_latches");
            for (int32_t latch : gml::InputLatchSlots())
                gml::Var(self, latch) = 0;
            return gml::GMLVarHandle();
        });
        // Reports the held state, not the press: the answer stays 1 for as long as the test leaves
        // the flag up. Turning that into single moves is left to the screen's latches.
        FakeStub("scr_pad_menu_left", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            return gml::GMLVarHandle(m_padLeft ? 1 : 0);
        });
        FakeStub("scr_pad_menu_right", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            return gml::GMLVarHandle(m_padRight ? 1 : 0);
        });
        // Keyboard mode is the default. The pad tests switch to mode 1 in m_beforeCreate, which
        // works because the hook runs after this line.
        Global(gml::kGlobal_gamepad_mode) = 0;
        // The bindings equal the keys that have events of their own, so a press of W, S, A or D
        // reaches the screen by two routes. The key tests rely on this to prove that the guard
        // stops the second one.
        Global(gml::kGlobal_key_up) = u"W";
        Global(gml::kGlobal_key_down) = u"S";
        Global(gml::kGlobal_key_left) = u"A";
        Global(gml::kGlobal_key_right) = u"D";
        Global(gml::kGlobal_menu_value_600) = 11;
        Global(gml::kGlobal_screen_value_621) = 12;
        Global(gml::kGlobal_stick_threshold) = 8000;
        // Chapters past the end of m_progress get 0. With the default 20 flags that concerns 20
        // and 21, and a shorter list such as {1, 1, 0, 1, 0, 0} locks 4 to 19 without spelling
        // them out.
        for (int32_t k = 0; k < 22; ++k) {
            Global(gml::kGlobal_level_progress).Index(k) = k < int32_t(m_progress.size()) ? m_progress[k] : 0;
            Global(gml::kGlobal_screen_array_272).Index(k) = 0;
            Global(gml::kGlobal_level_best_grades).Index(k) = 0;
        }
        for (int32_t k = 0; k < 27; ++k)
            Global(gml::kGlobal_masks_unlocked).Index(k) = 0;
        for (int32_t k = 0; k < 16; ++k)
            Global(gml::kGlobal_ach_eye_for_details_progress).Index(k) = 0;
        // Runs last before the screen exists, so a test can override any global set above or put a
        // file in place.
        if (m_beforeCreate)
            m_beforeCreate();
        ChangeRoomPass();
    }

    // Needs a living screen: front() has nothing to return before BuildScreen or once the room has
    // been left.
    gml::GMLObjectInstance* Screen() const { return InstancesOf(kChapterScreen).front()->instance; }
    // Returns a reference, so tests write slots through it as well as read them.
    gml::GMLVarHandle& Slot(int32_t slot) { return gml::Var(Screen(), slot); }
    double Real(int32_t slot) { return Slot(slot).ToReal(); }
    // A key in one frame, let go in the next; then the guard's three steps.
    void Tap(Scancode key)
    {
        // Whole frames include the draw, so a tap also moves a running fade on by four draws.
        // Where the fade must stay still, PressKey is the one to use.
        SetKey(key, true);
        Frame();
        SetKey(key, false);
        Frames(3);
    }
    // The key down through one step and one input pass, then let go. A key press ends the pad mode in the input
    // pass; the mode is kept, so that a pad-mode test sees the keys in pad mode.
    void PressKey(Scancode key)
    {
        // The step comes before the input pass, so the key's own event fires here, while the
        // step's rebound check does not meet the press until the next step. Tests that look at
        // that second arrival therefore call Steps afterwards.
        const int32_t mode = Global(gml::kGlobal_gamepad_mode).ToInt();
        SetKey(key, true);
        StepPass();
        InputPass();
        Global(gml::kGlobal_gamepad_mode) = mode;
        SetKey(key, false);
    }
    // Steps and input passes without a draw (the fades stay put), the pad mode kept.
    void Steps(int32_t count)
    {
        // Saved once and put back after each input pass, so that no pass in the loop, the last
        // included, leaves the tests in another mode.
        const int32_t mode = Global(gml::kGlobal_gamepad_mode).ToInt();
        for (int32_t k = 0; k < count; ++k) {
            StepPass();
            InputPass();
            Global(gml::kGlobal_gamepad_mode) = mode;
        }
    }
    // Opens on chapter `chapter` with the panel open or closed; the sound log emptied.
    void ShowChapter(int32_t chapter, bool panel)
    {
        // Writes the slots directly instead of moving there, so nothing that goes with a chapter
        // change happens: the layer target, the stack's height, its angle and the guard keep their
        // values. That is why the key cases start at chapter 3 with 16 layers wanted.
        Slot(gml::kSlot_menu_selection) = chapter;
        Slot(gml::kSlot_sprite_index) = *gml::ChapterRows()[size_t(chapter)].sprite;
        Slot(gml::kSlot_phase) = panel ? 1 : 0;
        SoundLog().Take();
    }
    // The first input pass has the mouse inside with the button up, which makes the next one a
    // fresh press; the last lets go so that a second click counts again. No step or draw runs, so
    // guard and fades stand still.
    void Click()
    {
        Devices().mouse.inside = true;
        InputPass();
        Devices().mouse.left = true;
        InputPass();
        Devices().mouse.left = false;
        InputPass();
    }
    // Empties the log as it reads, so a second call returns only what was played since. Lines that
    // start with neither "sound play" nor "music" are dropped for good.
    std::vector<std::string> Sounds()
    {
        std::vector<std::string> plays;
        for (const std::string& line : SoundLog().Take())
            if (line.rfind("sound play", 0) == 0 || line.rfind("music", 0) == 0)
                plays.push_back(line);
        return plays;
    }
    // Cuts each 16-bit unit down to one char, which is exact only for ASCII. The fixture's texts
    // keep to that.
    static std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

    void TearDown() override
    {
        // The surface is kept in a global, not owned by the fixture, so it is freed here while the
        // world that holds it still stands.
        if (gml::GMLResourceRef* surface = Global(gml::kGlobal_view_surface).ToSurface(); gml::surface_exists(surface))
            gml::surface_free(surface);
        kit::HeadlessWorld::TearDown();
    }

    kit::PadScriptState m_pad;
    // Held state of the pad's left direction. It must be let go and a step run before it can count
    // as a new press.
    bool m_padLeft = false;
    bool m_padRight = false;
    // One flag per chapter, 1 for open and 0 for locked. The default opens chapters 0 to 19. Read
    // by BuildScreen only, so later changes have no effect.
    std::vector<double> m_progress = std::vector<double>(20, 1.0);
    std::function<void()> m_beforeCreate;
    std::vector<std::string> m_calls;
};

class ChapterScreen : public ChapterScreenWorld {};

// The rule compares bound room values: a world is built first.
TEST_F(ChapterScreen, TheTableHoldsTwentyTwoChaptersAndTheRuleGivesEveryDestination)
{
    // The room handles hold their numbers only after this, and the rule as well as the level room
    // comparison below work on those numbers.
    BuildScreen();
    const auto rows = gml::ChapterRows();
    ASSERT_EQ(rows.size(), 22u);
    std::set<const gml::GMLVarHandle*> sprites;
    std::set<std::u16string> tracks;
    std::vector<int32_t> levelRoomDiffers;
    for (size_t k = 0; k < rows.size(); ++k) {
        sprites.insert(rows[k].sprite);
        EXPECT_EQ(rows[k].sprite->ToInt(), kChapterSprites[k]) << "chapter " << k;
        for (const gml::ChapterColumns& set : rows[k].sets)
            tracks.insert(set.track);
        if (!(*rows[k].sets[0].levelRoom == *rows[k].sets[1].levelRoom))
            levelRoomDiffers.push_back(int32_t(k));
        for (int32_t set : {0, 1}) {
            // The target room that a confirm would have stored for the second set: its own chapter
            // room, or room 18 for chapter 15. It is passed for the first set too, where the flag
            // before it is false.
            const gml::GMLVarHandle& target = k == 15 ? gml::rm_18 : *rows[k].sets[1].chapterRoom;
            const gml::GMLVarHandle& room =
                gml::ChapterFadeRoom(*rows[k].sets[set].chapterRoom, set == 1, target, int32_t(k));
            // Compares addresses, not room numbers, so the rule must return a reference to the
            // very handle and not to a copy of it.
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
    // Whether chapter 15 is open. It decides if the chapters after it can be reached at all.
    bool fifteen;
    // Whether the file exposed.lvl exists. It adds chapter 21, but only together with an open
    // chapter 15: alone it still leaves 15 as the last.
    bool marker;
    // Index of the last chapter that can be reached, not the count: sixteen chapters give 15.
    double last;
};

class ChapterCount : public ChapterScreen, public testing::WithParamInterface<ChapterCountCase> {};

TEST_P(ChapterCount, WrapsOverTheReachableChapters)
{
    const ChapterCountCase& c = GetParam();
    m_progress[15] = c.fifteen ? 1 : 0;
    // The file has to be there before the screen is created, since the last index is checked
    // straight after BuildScreen. Capturing c by reference is fine because the parameter outlives
    // the call.
    m_beforeCreate = [this, &c] {
        if (c.marker)
            Files().Put("exposed.lvl", "");
    };
    BuildScreen();
    EXPECT_EQ(Real(gml::kSlot_menu_text_197), c.last);
    Slot(gml::kSlot_menu_selection) = c.last;
    // Tap runs the guard down as well, so the A that follows is not swallowed. With a last index
    // of 15 the pair goes 15, 0, 15.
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
    // Open are 0, 1 and 3. The screen must pass over the gap at 2 and settle on 3, behind which
    // all chapters up to 19 are locked.
    m_progress = {1, 1, 0, 1, 0, 0};
    BuildScreen();
    EXPECT_EQ(Real(gml::kSlot_menu_selection), 3);
    EXPECT_TRUE(Slot(gml::kSlot_sprite_index) == *gml::ChapterRows()[3].sprite);
    for (int32_t k = 0; k < 22; ++k)
        EXPECT_EQ(Narrow(gml::string(Slot(gml::kSlot_item_texts).Index(k))),
                  (k == 2 || (k >= 4 && k < 20)) ? "LOCKED" : "TITLE " + std::to_string(k))
            << "chapters 20 and 21 are never locked";
    // BuildScreen stored 0 here, as m_progress has only six entries, so the 1 was written by the
    // screen itself.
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
    // Expected value of the slot that marks the screen as leaving: 1 once a chapter is entered, 0
    // after a refusal. It does not say whether the chapter is locked.
    double lockedAfter;
    // Sound 76 goes with both opening the panel and entering, 78 with a refusal. A locked
    // chapter's panel still opens, so its first sound is 76 as well.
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
    // A value that no chapter uses. If the global is 37 at the end the confirm wrote it, and after
    // a refusal it must not be.
    Global(gml::kGlobal_level_room) = -1;
    for (int32_t k = 0; k < 2; ++k) {
        if (c.clicks)
            Click();
        else
            Tap(Scancode::Return);
        if (k == 0) {
            EXPECT_EQ(Real(gml::kSlot_phase), 1) << "the first confirm opens the panel";
        }
    }
    EXPECT_EQ(Real(gml::kSlot_menu_locked), c.lockedAfter);
    // Taps run whole frames, in which the fade-out may already log music lines. Only the sound
    // effects are compared here.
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
    // Two frames more than the 18 draws of the fade-in, so the fade-out below starts from its full
    // 180.
    Frames(20);
    Slot(gml::kSlot_phase) = 1;
    Tap(Scancode::Escape);
    EXPECT_EQ(Real(gml::kSlot_phase), 0);
    EXPECT_EQ(Real(gml::kSlot_menu_locked), 0);
    SoundLog().Take();
    SetKey(Scancode::Escape, true);
    Frame();
    SetKey(Scancode::Escape, false);
    // Esc sets two slots: this one picks room 1 as the destination, the other starts the fade-out.
    // A confirmed chapter leaves for its own room instead.
    EXPECT_EQ(Real(gml::kSlot_menu_flag_185), 1);
    EXPECT_EQ(Real(gml::kSlot_menu_locked), 1);
    // The fade takes 36 draws down to 0 and one more to name the next room. The frame with Esc
    // held has already run, so 37 frames are enough.
    Frames(37);
    EXPECT_TRUE(gml::room == gml::rm_1);
    EXPECT_TRUE(Sounds().empty()) << "no music change on the way out";
    Frame();
}

// ---- Keys ----

struct ChapterKeyCase {
    const char* name;
    Scancode key;
    bool panel;
    // After the first press, then after a second one once the guard has run out.
    double selection, offset, toggle;
    // Whether the stack's angle has jumped back to 180, which marks a real chapter change as
    // opposed to a layer or toggle key.
    bool slides;
    ChapterLines sounds;
    // A second press tells apart what a single one cannot: W stops at 24, S stops at 8, the
    // chapter moves on again and the toggle falls back to 0.
    double selectionAgain, offsetAgain, toggleAgain;
};

class ChapterKeys : public ChapterScreen, public testing::WithParamInterface<ChapterKeyCase> {};

// Chapter 3 of sprites of 20 layers, 16 layers wanted; the bindings are W, S, A and D, so each of those keys also
// comes back through the step's rebound check, which the guard stops.
TEST_P(ChapterKeys, ActOnceThenAgainAfterTheGuard)
{
    const ChapterKeyCase& c = GetParam();
    BuildScreen();
    ShowChapter(3, c.panel);
    PressKey(c.key);
    EXPECT_EQ(Real(gml::kSlot_wait_timer), 3);
    // Must be read before any step runs, because each step turns the angle on by half a degree and
    // 180 would be gone.
    EXPECT_EQ(Real(gml::kSlot_menu_slide) == 180, c.slides) << "the angle restarts at a chapter change";
    // Three steps use up the guard of 3. During them the step's own check meets the press again,
    // and a leak would show as a second move, say chapter 5 in place of 4.
    Steps(3);
    EXPECT_EQ(Real(gml::kSlot_menu_selection), c.selection);
    EXPECT_EQ(Real(gml::kSlot_menu_item_offset), c.offset);
    EXPECT_EQ(Real(gml::kSlot_menu_toggle), c.toggle);
    EXPECT_TRUE(Slot(gml::kSlot_sprite_index) == *gml::ChapterRows()[size_t(c.selection)].sprite);
    EXPECT_EQ(Sounds(), c.sounds);
    PressKey(c.key);
    Steps(3);
    EXPECT_EQ(Real(gml::kSlot_menu_selection), c.selectionAgain);
    EXPECT_EQ(Real(gml::kSlot_menu_item_offset), c.offsetAgain);
    EXPECT_EQ(Real(gml::kSlot_menu_toggle), c.toggleAgain);
}

// Sound 74 belongs to a move to the next chapter and 75 to the previous one. The pad test uses the
// same lines.
const ChapterLines kNextSound{"sound play 74 snd_74 gain 1"};
const ChapterLines kPreviousSound{"sound play 75 snd_75 gain 1"};

INSTANTIATE_TEST_SUITE_P(
    Cases, ChapterKeys,
    testing::Values(
        // 16 < 20 layers: 24; 24 is not below 20, so it stays (7 above the frames at most).
        ChapterKeyCase{"WRaisesTheLayerTarget", Scancode::W, false, 3, 24, 0, false, {}, 3, 24, 0},
        ChapterKeyCase{"UpPerformsW", Scancode::Up, false, 3, 24, 0, false, {}, 3, 24, 0},
        ChapterKeyCase{"SLowersItNeverBelowEight", Scancode::S, false, 3, 8, 0, false, {}, 3, 8, 0},
        ChapterKeyCase{"DownPerformsS", Scancode::Down, false, 3, 8, 0, false, {}, 3, 8, 0},
        ChapterKeyCase{"DShowsTheNextChapter", Scancode::D, false, 4, 8, 0, true, kNextSound, 5, 8, 0},
        ChapterKeyCase{"RightPerformsD", Scancode::Right, false, 4, 8, 0, true, kNextSound, 5, 8, 0},
        ChapterKeyCase{"AShowsThePreviousChapter", Scancode::A, false, 2, 8, 0, true, kPreviousSound, 1, 8, 0},
        ChapterKeyCase{"LeftPerformsA", Scancode::Left, false, 2, 8, 0, true, kPreviousSound, 1, 8, 0},
        ChapterKeyCase{"DFlipsTheToggleSilentlyWithThePanelOpen", Scancode::D, true, 3, 16, 1, false, {}, 3, 16, 0},
        ChapterKeyCase{"AFlipsItToo", Scancode::A, true, 3, 16, 1, false, {}, 3, 16, 0},
        ChapterKeyCase{"RightFlipsItToo", Scancode::Right, true, 3, 16, 1, false, {}, 3, 16, 0}),
    [](const testing::TestParamInfo<ChapterKeyCase>& info) { return std::string(info.param.name); });

TEST_F(ChapterScreen, KeysMoveToChapterZeroAndEightWithSixteenLayers)
{
    BuildScreen();
    // From 7, D lands on 8. The moves in the key cases, to chapters 1, 2, 4 and 5, set the target
    // to 8, so finding 16 here and at chapter 0 shows the exception.
    ShowChapter(7, false);
    PressKey(Scancode::D);
    Steps(3);
    EXPECT_EQ(Real(gml::kSlot_menu_item_offset), 16);
    ShowChapter(1, false);
    PressKey(Scancode::A);
    // Checked right after the input pass, since the next step already adds a quarter layer.
    EXPECT_EQ(Real(gml::kSlot_page_changed), 0) << "the new stack starts empty";
    Steps(3);
    EXPECT_EQ(Real(gml::kSlot_menu_selection), 0);
    EXPECT_EQ(Real(gml::kSlot_menu_item_offset), 16);
}

// The three states in which the move keys must be dead: gamepad mode 1, the leaving slot at 1, and
// a guard above zero.
enum class ChapterKeyBlock { PadMode, Leaving, GuardRunning };

struct ChapterKeyBlockCase {
    const char* name;
    ChapterKeyBlock block;
};

class ChapterKeysIgnored : public ChapterScreen, public testing::WithParamInterface<ChapterKeyBlockCase> {};

// Each key, and its second arrival through the rebound check, does nothing.
TEST_P(ChapterKeysIgnored, EveryMoveKeyDoesNothing)
{
    const ChapterKeyBlockCase& c = GetParam();
    if (c.block == ChapterKeyBlock::PadMode)
        m_beforeCreate = [] { Global(gml::kGlobal_gamepad_mode) = 1; };
    BuildScreen();
    ShowChapter(3, false);
    if (c.block == ChapterKeyBlock::Leaving)
        Slot(gml::kSlot_menu_locked) = 1;
    for (Scancode key : {Scancode::W, Scancode::S, Scancode::D, Scancode::A, Scancode::Up, Scancode::Down,
                         Scancode::Right, Scancode::Left}) {
        // Set anew for each key. One key takes two steps, so eight keys take 16 and would outlast
        // a single guard of 10; like this it never falls below 8.
        if (c.block == ChapterKeyBlock::GuardRunning)
            Slot(gml::kSlot_wait_timer) = 10;
        PressKey(key);
        Steps(1);
        EXPECT_EQ(Real(gml::kSlot_menu_selection), 3) << int32_t(key);
        EXPECT_EQ(Real(gml::kSlot_menu_item_offset), 16) << int32_t(key);
        // An angle of 180 would betray a chapter change even if the selection had come back to 3.
        EXPECT_NE(Real(gml::kSlot_menu_slide), 180) << int32_t(key);
    }
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(Global(gml::kGlobal_gamepad_mode).ToInt(), c.block == ChapterKeyBlock::PadMode ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChapterKeysIgnored,
                         testing::Values(ChapterKeyBlockCase{"InPadMode", ChapterKeyBlock::PadMode},
                                         ChapterKeyBlockCase{"WhileLeaving", ChapterKeyBlock::Leaving},
                                         ChapterKeyBlockCase{"WhileTheGuardRuns", ChapterKeyBlock::GuardRunning}),
                         [](const testing::TestParamInfo<ChapterKeyBlockCase>& info) { return std::string(info.param.name); });

TEST_F(ChapterScreen, TheNextPressWithinThreeStepsIsIgnoredTheOneAfterActs)
{
    BuildScreen();
    ShowChapter(3, false);
    PressKey(Scancode::D); // guard 3
    Steps(1);              // 2
    PressKey(Scancode::D); // the step makes it 1: ignored
    EXPECT_EQ(Real(gml::kSlot_menu_selection), 4);
    Steps(1); // the guard has run out when the step's rebound check sees the press of the frame before
    EXPECT_EQ(Real(gml::kSlot_menu_selection), 5);
}

TEST_F(ChapterScreen, ReboundKeysPerformTheirMoves)
{
    BuildScreen();
    // Changed while the screen is already open, so the moves below work only if the bindings are
    // read when a key is checked and not kept from the screen's creation.
    Global(gml::kGlobal_key_right) = u"L";
    Global(gml::kGlobal_key_up) = u"I";
    ShowChapter(3, false);
    PressKey(Scancode::L);
    EXPECT_EQ(Real(gml::kSlot_menu_selection), 3) << "L has no event of its own";
    Steps(1);
    EXPECT_EQ(Real(gml::kSlot_menu_selection), 4) << "the step performs D";
    Steps(3);
    PressKey(Scancode::I);
    Steps(1);
    EXPECT_EQ(Real(gml::kSlot_menu_item_offset), 16) << "chapter 4 wants 8: I performs W once, 8 + 8";
}

// The pad acts on presses through its own latches, with sound, without the guard and in any panel state.
TEST_F(ChapterScreen, ThePadMovesOnEachPressWithoutTheGuard)
{
    m_beforeCreate = [] { Global(gml::kGlobal_gamepad_mode) = 1; };
    BuildScreen();
    ShowChapter(3, false);
    // The direction stays held for three steps, and the latch turns that into one move, from 3 to
    // 4.
    m_padRight = true;
    Steps(3);
    EXPECT_EQ(Real(gml::kSlot_menu_selection), 4) << "held: once";
    m_padRight = false;
    // One step with the direction released clears the latch. Without it the next press would look
    // like the old one still held.
    Steps(1);
    m_padRight = true;
    Steps(1);
    EXPECT_EQ(Real(gml::kSlot_menu_selection), 5) << "two steps after the last move";
    m_padRight = false;
    Slot(gml::kSlot_phase) = 1;
    m_padLeft = true;
    Steps(1);
    EXPECT_EQ(Real(gml::kSlot_menu_toggle), 1);
    // Two moves to the right and one to the left. The last sound comes from flipping the toggle
    // with the panel open, where the keyboard keys are silent.
    EXPECT_EQ(Sounds(), (ChapterLines{kNextSound[0], kNextSound[0], kPreviousSound[0]}));
}

// ---- The table through the screen ----

struct ChapterEntryCase {
    int32_t chapter;
    int32_t set;
};

class ChapterEntry : public ChapterScreen, public testing::WithParamInterface<ChapterEntryCase> {};

// Every cell of the table through the confirm and the fade-out: the globals, the track, the gain during the fade,
// the music at its end and the room entered.
TEST_P(ChapterEntry, SetsTheGlobalsAndEndsInTheRoomOfTheRule)
{
    const ChapterEntryCase& c = GetParam();
    const ChapterEntryCells& cells = kChapterCells[c.chapter][c.set];
    // Chapter 16's second set names a track but does not start it: the flag stays 0 and the music
    // only stops at the end of the fade.
    const bool silent = c.chapter == 16 && c.set == 1;
    BuildScreen();
    // 18 draws at 10 each bring the fade to 180, so the gains below start from full.
    Frames(18);
    Slot(gml::kSlot_menu_selection) = c.chapter;
    Slot(gml::kSlot_phase) = 1;
    Slot(gml::kSlot_menu_toggle) = c.set;
    // Shows which confirms write this slot: the first set leaves the -1 alone, the second stores a
    // room.
    Slot(gml::kSlot_chapter_target_room) = -1;
    // A click runs input passes only, so no draw has moved the fade before the 36 that are counted
    // below.
    Click();
    ASSERT_EQ(Real(gml::kSlot_menu_locked), 1);
    EXPECT_EQ(Global(gml::kGlobal_level_room).ToInt(), cells.levelRoom);
    EXPECT_EQ(Global(gml::kGlobal_chapter_room).ToInt(), cells.chapterRoom);
    EXPECT_EQ(Narrow(gml::string(Global(gml::kGlobal_level_name))), "TITLE " + std::to_string(c.chapter));
    EXPECT_EQ(Narrow(gml::string(Global(gml::kGlobal_level_subtitle))), "SUB " + std::to_string(c.chapter));
    EXPECT_EQ(Narrow(gml::string(Slot(gml::kSlot_music_file))),
              Narrow(gml::string(gml::working_directory)) + "\\" + cells.track + ".mp3");
    EXPECT_EQ(Real(gml::kSlot_menu_flag_168), silent ? 0 : 1);
    const int32_t target = c.set == 0 ? -1 : c.chapter == 15 ? 18 : cells.chapterRoom;
    EXPECT_EQ(Slot(gml::kSlot_chapter_target_room).ToInt(), target);
    SoundLog().Take();
    std::vector<double> gains;
    for (int32_t k = 0; k < 36; ++k) {
        DrawPass();
        for (const std::string& line : SoundLog().Take())
            if (line.rfind("music gain ", 0) == 0)
                gains.push_back(std::stod(line.substr(11)));
    }
    ASSERT_EQ(gains.size(), 36u) << "the gain follows the fade";
    // Each draw takes 5 off the fade and the gain is the fade over 180: the first gives 175 / 180,
    // about 0.972, and the 36th gives 0.
    EXPECT_NEAR(gains.front(), 175.0 / 180, 1e-6);
    EXPECT_EQ(gains.back(), 0);
    DrawPass();
    // The 37th draw stops the old music at gain 0 and puts the gain back to 1, in this order,
    // before a new track starts. Otherwise the new track would begin silent.
    ChapterLines music{"music stop", "music gain 1"};
    if (!silent) { // starting a track sets its gain too
        music.push_back("music gain 1");
        music.push_back(std::string("music Music/") + cells.track + ".ogg");
    }
    EXPECT_EQ(Sounds(), music);
    // The draw only names the next room; this frame lets the change take place.
    Frame();
    EXPECT_EQ(gml::room.ToInt(), kChapterGoesTo[c.chapter][c.set]->ToInt());
}

// Makes 44 cases, both sets of each of the 22 chapters, named like "Chapter13Set1" so that a
// failure points at its table cell.
std::vector<ChapterEntryCase> EveryChapterCell()
{
    std::vector<ChapterEntryCase> cells;
    for (int32_t chapter = 0; chapter < gml::kChapterCount; ++chapter)
        for (int32_t set : {0, 1})
            cells.push_back({chapter, set});
    return cells;
}

INSTANTIATE_TEST_SUITE_P(Cells, ChapterEntry, testing::ValuesIn(EveryChapterCell()),
                         [](const testing::TestParamInfo<ChapterEntryCase>& info) {
                             return "Chapter" + std::to_string(info.param.chapter) + "Set" +
                                    std::to_string(info.param.set);
                         });

// ---- Drawing ----

// A sprite item of the draw log: its corners and its colour.
struct ChapterItem {
    double x1, y1, x2, y2;
    double r, g, b;
    // Taken as absolute values, so the corners may come in either order.
    double Width() const { return std::abs(x2 - x1); }
    double Height() const { return std::abs(y2 - y1); }
};

std::vector<ChapterItem> ChapterItems(const std::vector<std::string>& lines)
{
    std::vector<ChapterItem> items;
    for (const std::string& line : lines) {
        if (line.rfind("  item ", 0) != 0)
            continue;
        ChapterItem item{};
        // Skips the seven characters of "  item " including its indent. The token between the two
        // corners is read into a throwaway word, since the numbers after it could not be read
        // otherwise.
        std::istringstream in(line.substr(7));
        std::string word;
        in >> item.x1 >> item.y1 >> word >> item.x2 >> item.y2;
        std::istringstream colour(line.substr(line.find(" rgba ") + 6));
        colour >> item.r >> item.g >> item.b;
        items.push_back(item);
    }
    return items;
}

size_t CountItems(const std::vector<ChapterItem>& items, double width, double height)
{
    // Compares the drawn size with a small tolerance, which works as an identity check because the
    // fixture's icons differ in size. An icon drawn scaled would not be counted.
    return size_t(std::count_if(items.begin(), items.end(), [&](const ChapterItem& item) {
        return std::abs(item.Width() - width) < 1e-3 && std::abs(item.Height() - height) < 1e-3;
    }));
}

// The x of the first text run holding `text`.
double TextX(const std::vector<std::string>& lines, const std::string& text)
{
    // The quotes are part of the search, so "TITLE 1" does not match a run of "TITLE 12".
    for (const std::string& line : lines)
        if (line.rfind("text ", 0) == 0 && line.find("\"" + text + "\"") != std::string::npos) {
            std::istringstream rest(line.substr(line.find(" at ") + 4));
            double x = 0;
            rest >> x;
            return x;
        }
    // Not a number when the text is missing, which fails any nearness check instead of passing for
    // a real position.
    return std::nan("");
}

size_t CountTexts(const std::vector<std::string>& lines, const std::string& text)
{
    // Counts runs, not different texts: a caption drawn in several copies counts once per copy.
    return size_t(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.rfind("text ", 0) == 0 && line.find("\"" + text + "\"") != std::string::npos;
    }));
}

// Only the stack's layers are sprites on the surface that the step paints.
TEST_F(ChapterScreen, TheStackGrowsAQuarterLayerPerStepFromAChapterChange)
{
    BuildScreen();
    ShowChapter(3, false);
    PressKey(Scancode::D);
    EXPECT_EQ(Real(gml::kSlot_page_changed), 0);
    // Eight steps at a quarter each make 2 full layers. The log is then emptied so that only the
    // ninth step's painting is counted.
    Steps(8);
    Draws().Take();
    Steps(1);
    EXPECT_EQ(Real(gml::kSlot_page_changed), 2.25);
    EXPECT_EQ(ChapterItems(Draws().Take()).size(), 3u) << "2.25 draws three layers";
    // Half a degree per step since the press: nine steps give 184.5.
    EXPECT_EQ(Real(gml::kSlot_menu_slide), 180 + 9 * 0.5);
    // With the nine before, 32 steps: 32 x 0.25 is exactly the 8 layers that chapter 4 wants.
    Steps(23);
    EXPECT_EQ(Real(gml::kSlot_page_changed), 8) << "8 layers in 32 steps";
    Slot(gml::kSlot_menu_item_offset) = 0;
    Steps(1);
    EXPECT_EQ(Real(gml::kSlot_page_changed), 7.75) << "and shrinks the same way";
}

TEST_F(ChapterScreen, ALockedStackRunsFromDarkGreyToBlack)
{
    m_progress[3] = 0;
    BuildScreen();
    ShowChapter(3, false);
    // Skips the 64 steps of growing, so a single step paints all 16 layers.
    Slot(gml::kSlot_page_changed) = 16; // at its target of 16 layers
    Draws().Take();
    Steps(1);
    const std::vector<ChapterItem> layers = ChapterItems(Draws().Take());
    ASSERT_EQ(layers.size(), 16u);
    EXPECT_NEAR(layers[0].r, 64 / 255.0, 1e-6) << "c_dkgray";
    for (size_t k = 0; k < layers.size(); ++k) {
        // Layer k keeps 1 - k / 20 of the dark grey: the first has 64 / 255, the 16th (k = 15) a
        // quarter of it, 16 / 255. It divides by the sprite's 20 layers, not the 16 drawn, so the
        // top is not quite black. The tolerance leaves room for colours rounded to whole steps.
        EXPECT_NEAR(layers[k].r, 64 / 255.0 * (1 - double(k) / kChapterLayers), 1.5 / 255) << k;
        EXPECT_EQ(layers[k].r, layers[k].g);
        EXPECT_EQ(layers[k].g, layers[k].b);
    }
    // ShowChapter leaves the stack's height alone, so chapter 2 is painted at full height too.
    ShowChapter(2, false);
    Draws().Take();
    Steps(1);
    const std::vector<ChapterItem> open = ChapterItems(Draws().Take());
    ASSERT_FALSE(open.empty());
    EXPECT_GT(open.back().r + open.back().g + open.back().b, open.front().r + open.front().g + open.front().b)
        << "an open chapter's stack lightens upwards";
}

TEST_F(ChapterScreen, ThePanelSlidesFrom550To233In12StepsAndBack)
{
    BuildScreen();
    ShowChapter(3, true);
    std::vector<double> xs;
    for (int32_t k = 0; k < 13; ++k) {
        Draws().Take();
        Steps(1);
        xs.push_back(TextX(Draws().Take(), "SCORE"));
    }
    // Each step moves the offset by -8, and the text shifts by 3.3 for each unit: 550 - 26.4 =
    // 523.6 after one step, 550 - 96 x 3.3 = 233.2 after twelve. The thirteenth must not go
    // further.
    EXPECT_NEAR(xs.front(), 550 - 8 * 3.3, 1e-4);
    EXPECT_NEAR(xs[11], 233.2, 1e-4);
    EXPECT_NEAR(xs[12], 233.2, 1e-4) << "open at -96";
    Slot(gml::kSlot_phase) = 0;
    Steps(11);
    Draws().Take();
    Steps(1);
    // On the twelfth step back the offset is 0 again and the panel is not drawn at all, so its
    // text is missing instead of standing at 550.
    EXPECT_EQ(CountTexts(Draws().Take(), "SCORE"), 0u) << "closed after 12 steps";
    EXPECT_EQ(Real(gml::kSlot_step_x), 0);
}

struct ChapterPanelCase {
    int32_t chapter;
    bool toggle;      // the toggle line
    size_t letters;   // collectible icons (8 x 8)
    size_t noMask;    // sprite 1307 (10 x 10)
};

class ChapterPanel : public ChapterScreen, public testing::WithParamInterface<ChapterPanelCase> {};

TEST_P(ChapterPanel, ShowsTheToggleAndTheIconsThatTheChapterHas)
{
    const ChapterPanelCase& c = GetParam();
    BuildScreen();
    Frames(20);
    ShowChapter(c.chapter, true);
    // Twelve frames slide the panel fully out before the one frame that is examined.
    Frames(12);
    Draws().Take();
    Frame();
    const std::vector<std::string> lines = Draws().Take();
    EXPECT_EQ(CountTexts(lines, "MODE"), c.toggle ? 1u : 0u);
    EXPECT_EQ(CountTexts(lines, "STORY"), c.toggle ? 1u : 0u);
    const std::vector<ChapterItem> items = ChapterItems(lines);
    EXPECT_EQ(CountItems(items, 8, 8), c.letters);
    EXPECT_EQ(CountItems(items, 10, 10), c.noMask);
    // The two mask icons exclude each other: a chapter shows either its mask or the icon for
    // having none.
    EXPECT_EQ(CountItems(items, 12, 12), c.noMask ? 0u : 1u) << "the mask icon";
}

INSTANTIATE_TEST_SUITE_P(Cases, ChapterPanel,
                         testing::Values(ChapterPanelCase{0, true, 1, 0}, ChapterPanelCase{11, true, 1, 0},
                                         ChapterPanelCase{12, false, 1, 1}, ChapterPanelCase{15, true, 1, 1},
                                         ChapterPanelCase{16, true, 0, 0}, ChapterPanelCase{18, true, 0, 1},
                                         ChapterPanelCase{19, true, 0, 1}, ChapterPanelCase{20, false, 0, 1},
                                         ChapterPanelCase{21, false, 0, 1}),
                         [](const testing::TestParamInfo<ChapterPanelCase>& info) {
                             return "Chapter" + std::to_string(info.param.chapter);
                         });

TEST_F(ChapterScreen, TheOptionInForceIsWhite)
{
    BuildScreen();
    ShowChapter(3, true);
    Steps(12);
    for (int32_t toggle : {0, 1}) {
        Slot(gml::kSlot_menu_toggle) = toggle;
        Draws().Take();
        Steps(1);
        const std::vector<std::string> lines = Draws().Take();
        // STORY is lit at toggle 1 and FREE at 0, so STORY stands for the second column set of the
        // table and FREE for the first.
        for (const auto& [text, inForce] : {std::pair<std::string, bool>{"STORY", toggle == 1}, {"FREE", toggle == 0}})
            for (const std::string& line : lines)
                if (line.find("\"" + text + "\"") != std::string::npos) {
                    EXPECT_EQ(line.find("rgba 1 1 1 1") != std::string::npos, inForce) << line;
                }
    }
}

struct ChapterCaptionCase {
    double facing;
    // Copies of the subtitle, the upper caption. The number below is for the title, the lower one.
    size_t upper;
    size_t lower;
};

class ChapterCaptions : public ChapterScreen, public testing::WithParamInterface<ChapterCaptionCase> {};

TEST_P(ChapterCaptions, SwellInOppositePhaseFromOneToTwentyTwoCopies)
{
    const ChapterCaptionCase& c = GetParam();
    BuildScreen();
    ShowChapter(3, false);
    // Facing 0 gives 15 + 7 = 22 copies above and -8, raised to 1, below. Facing 8 is an angle of
    // 120 degrees: -0.5 becomes 1 above, and 14.5 below gives 15 copies.
    Slot(gml::kSlot_facing) = c.facing;
    Draws().Take();
    Steps(1);
    const std::vector<std::string> lines = Draws().Take();
    EXPECT_EQ(CountTexts(lines, "SUB 3"), c.upper);
    EXPECT_EQ(CountTexts(lines, "TITLE 3"), c.lower);
}

// Copies: 15 cos(facing x 15) + 7 clamped to [1, 22], the lower caption half a cycle behind.
INSTANTIATE_TEST_SUITE_P(Cases, ChapterCaptions,
                         testing::Values(ChapterCaptionCase{0, 22, 1}, ChapterCaptionCase{12, 1, 22},
                                         ChapterCaptionCase{8, 1, 15}, ChapterCaptionCase{4, 15, 1}));

TEST_F(ChapterScreen, FadesInIn18DrawsAndOutIn36)
{
    BuildScreen();
    for (int32_t k = 0; k < 17; ++k)
        DrawPass();
    // The fade-in adds 10 per draw, twice the pace of the fade-out: 17 draws make 170, the 18th
    // reaches 180, and there it stays.
    EXPECT_EQ(Real(gml::kSlot_pulse_angle), 170);
    DrawPass();
    EXPECT_EQ(Real(gml::kSlot_pulse_angle), 180);
    DrawPass();
    EXPECT_EQ(Real(gml::kSlot_pulse_angle), 180);
    // Setting both slots by hand does what Esc does with the panel closed, without the frame that
    // a key would need.
    Slot(gml::kSlot_menu_locked) = 1;
    Slot(gml::kSlot_menu_flag_185) = 1;
    for (int32_t k = 0; k < 36; ++k)
        DrawPass();
    EXPECT_EQ(Real(gml::kSlot_pulse_angle), 0);
    EXPECT_FALSE(gml::room == gml::rm_1);
    DrawPass();
    EXPECT_TRUE(gml::room == gml::rm_1) << "the 37th draw ends the fade";
}

TEST_F(ChapterScreen, AConfirmDuringTheFadeInTurnsItBackFromWhereItIs)
{
    BuildScreen();
    for (int32_t k = 0; k < 6; ++k)
        DrawPass();
    ASSERT_EQ(Real(gml::kSlot_pulse_angle), 60);
    ShowChapter(3, true);
    Click();
    ASSERT_EQ(Real(gml::kSlot_menu_locked), 1);
    // The fade turns round at 60 instead of finishing first: 60 / 5 is 12 draws, and the 13th ends
    // it with the music stop.
    for (int32_t k = 0; k < 12; ++k)
        DrawPass();
    EXPECT_EQ(Real(gml::kSlot_pulse_angle), 0);
    SoundLog().Take();
    DrawPass();
    EXPECT_EQ(SoundLog().Take().front(), "music stop") << "12 draws from 60";
}

// ---- Golden frames ----

TEST_F(ChapterScreen, GoldenFrameWithThePanelClosed)
{
    BuildScreen();
    Frames(20);
    ShowChapter(3, false);
    // Fixes the captions' phase: 100 x 15 is 1500 degrees, the same as 60, so the subtitle is
    // drawn 15 times and the title once.
    Slot(gml::kSlot_facing) = 100;
    Draws().Take();
    // Random numbers are given in advance, because the frame must come out the same on each run to
    // be compared with a file.
    ScriptRandom({16384, 8192, 4096});
    // One step and one draw without an input pass, so that the log holds exactly one painted stack
    // and one drawn screen.
    StepPass();
    DrawPass();
    KIT_EXPECT_GOLDEN(Draws().Lines(), std::string(OPTIONS_GOLDEN_DIR) + "/chapter_closed.txt");
}

TEST_F(ChapterScreen, GoldenFrameWithThePanelOpen)
{
    BuildScreen();
    // BuildScreen zeroes these arrays, so the score, grade and mask have to be written after it.
    Global(gml::kGlobal_screen_array_272).Index(5) = 48200;
    Global(gml::kGlobal_level_best_grades).Index(5) = 3;
    Global(gml::kGlobal_masks_unlocked).Index(6) = 1; // chapter 5's mask
    Frames(20);
    ShowChapter(5, true);
    // Shows the second option as the one in force, the opposite of what the closed frame leaves in
    // this slot.
    Slot(gml::kSlot_menu_toggle) = 1;
    Frames(12);
    Slot(gml::kSlot_facing) = 100;
    Draws().Take();
    ScriptRandom({0, 32767, 100});
    StepPass();
    DrawPass();
    KIT_EXPECT_GOLDEN(Draws().Lines(), std::string(OPTIONS_GOLDEN_DIR) + "/chapter_open.txt");
}

} // namespace
