/*
 * Drives object 137, the mask chooser, in a small headless room and checks its opening state, the
 * view it sets, its keyboard, mouse and pad control, and the checkpoint it writes. BuildChooser
 * sets the globals, lets a test override them through m_beforeCreate, then enters the room so that
 * the create events see the result. Tests then run single step and input passes or whole frames
 * and compare instance slots, globals and the names in m_calls. The choosing and pad scripts are
 * fakes, so a confirm or pad move appears as a logged call, while keyboard moves change the
 * selection slot itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/objects/level_control/MaskChooser.h"
#include "game/scripts/interface/InputLatches.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/files/GMLGameState.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRecords.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitFiles.h"
#include "tests/support/KitPadScripts.h"
#include "tests/support/KitPauseMenus.h"
#include "tests/support/KitSoundLog.h"

namespace {

using namespace gml::res;
using gml::Global;
using Platform::Scancode;
using ChooserLines = std::vector<std::string>;

constexpr int32_t kChooserPlayer = 732; // a plain child of obj_player_parent
constexpr int32_t kChooserSprite = spr_5;
// Equals the row count the create cases expect when global.screen_value_627 is 0; the wrap cases
// of the keys rely on it too, with row 5 as the last.
constexpr int32_t kChooserFrames = 6;
// The view test writes the room centre as 240 and 135, half of this width and height, so a new
// size means new numbers there.
constexpr int32_t kChooserRoomWidth = 480;
constexpr int32_t kChooserRoomHeight = 270;

// A level room (12, or 80 with its music) with the chooser 137 at (0, 0) on a sprite of six sub-images and a
// player stand-in (its persistent flag set) at m_playerX, m_playerY; texts of the 27 names and descriptions and the
// locked caption. Masks 0, 1 and 3 are unlocked. The world is built and the room entered (the creates run); the
// first full frame is the test's. The scripts the chooser calls are fakes recording their names in m_calls; the pad
// scripts answer m_pad.
class ChooserWorld : public kit::HeadlessWorld {
protected:
    // Call it once, after setting m_playerX, m_playerY and m_beforeCreate: the first two go into
    // the room's instance list and the hook runs just before the creates. Changes to globals after
    // it returns reach only later steps and events.
    void BuildChooser(int32_t levelRoom = rm_12)
    {
        kit::FixtureWorld world;
        world.AddSprite({kChooserSprite, "spr_masks", 16, 16, kChooserFrames, 0, 0});
        world.Object(obj_menu_controller_137, -1, 0, kChooserSprite).Object(obj_player_parent);
        world.Object(kChooserPlayer, obj_player_parent);
        // Each text carries its mask's number, so a caption taken from the wrong row fails its
        // comparison. The tests expect the first of the two texts.
        for (int32_t mask = 0; mask < gml::kChooserMasks; ++mask) {
            const std::u16string n = gml::string(gml::GMLVarHandle(mask));
            world.Text(gml::ChooserMaskName(mask), u"NAME " + n, u"NOM " + n);
            world.Text(gml::ChooserMaskDescription(mask), u"ABOUT " + n, u"SUR " + n);
        }
        world.Text(gml::kChooserLockedCaption, u"LOCKED", u"VERROUILLE");
        world.Room(levelRoom, kChooserRoomWidth, kChooserRoomHeight,
                   {{100001, obj_menu_controller_137, 0, 0, 0}, {100002, kChooserPlayer, m_playerX, m_playerY, 0}});
        kit::UsePauseMenus();
        Build(world);
        // Tests change m_pad after this call, between steps, so the fakes must read the member
        // live and not a copy of it.
        kit::InstallPadScriptFakes(*this, m_pad);
        for (const char* name : {"scr_select_mask", "scr_mask_menu_next", "scr_mask_menu_previous"})
            FakeStub(name, [this, name](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
                // Recording is all these do: the selection does not move and global.mask_chosen
                // stays as it was. The pad tests therefore see which script was asked and how
                // often, not what it would have changed.
                m_calls.push_back(name);
                return gml::GMLVarHandle();
            });
        // Besides recording its name, this fake zeroes the latch slots on the calling instance, so
        // a pad test starts with no button or direction counted as held.
        FakeStub("scr_init_input_latches", [this](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto) {
            m_calls.push_back("scr_init_input_latches");
            for (int32_t latch : gml::InputLatchSlots())
                gml::Var(self, latch) = 0;
            return gml::GMLVarHandle();
        });
        Global(gml::kGlobal_gamepad_mode) = 0;
        Global(gml::kGlobal_key_up) = u"W";
        Global(gml::kGlobal_key_down) = u"S";
        // The ConfirmByTheExtraButton case presses pad button 11 to match this number.
        Global(gml::kGlobal_menu_value_600) = 11;
        // The pad cases push the stick to 9000 or -9000, past this threshold in either direction.
        Global(gml::kGlobal_stick_threshold) = 8000;
        Global(gml::kGlobal_mask_number) = 2;
        // This value and the three flags below start as the opposite of what the create test
        // expects (1 becomes 0, 0 becomes 1). A create that left one of them alone would fail.
        Global(gml::kGlobal_mask_chosen) = 1;
        Global(gml::kGlobal_screen_value_627) = 0;
        Global(gml::kGlobal_menu_flag_691) = 1;
        Global(gml::kGlobal_menu_flag_656) = 0;
        Global(gml::kGlobal_screen_flag_648) = 0;
        for (int32_t mask = 0; mask < gml::kChooserMasks; ++mask)
            Global(gml::kGlobal_masks_unlocked).Index(mask) = mask == 0 || mask == 1 || mask == 3 ? 1 : 0;
        // Runs after the defaults so that a test's values win, and before the room pass because
        // the creates read them.
        if (m_beforeCreate)
            m_beforeCreate();
        ChangeRoomPass();
        // Has to follow the room pass, since the player instance exists only from then on. The
        // checkpoint test looks for this 1 again after the save.
        gml::Var(Player(), gml::kSlot_persistent) = 1;
    }

    // Null when no chooser exists. Real and Caption use the result unchecked, so they need the
    // room entered first.
    gml::GMLObjectInstance* Chooser() const
    {
        std::vector<gml::InstanceRecord*> records = InstancesOf(obj_menu_controller_137);
        return records.empty() ? nullptr : records.front()->instance;
    }
    gml::GMLObjectInstance* Player() const { return InstancesOf(kChooserPlayer).front()->instance; }
    double Real(int32_t slot) const { return gml::Var(Chooser(), slot).ToReal(); }
    // Narrows the text one UTF-16 unit at a time, which is exact only for plain ASCII such as
    // "NAME 3".
    std::string Caption(int32_t slot, int32_t row) const
    {
        const std::u16string text = gml::string(gml::Var(Chooser(), slot).Index(row));
        return std::string(text.begin(), text.end());
    }
    // The chooser's step and key events of one frame without its draw and alarm.
    // A key press ends the pad mode in the input pass; a test of the pad mode keeps it.
    void Press(Scancode key)
    {
        const int32_t mode = Global(gml::kGlobal_gamepad_mode).ToInt();
        SetKey(key, true);
        // The key is down for one step and input pass and up for the next, so a second Press of
        // the same key is a new press. Each call therefore spends two steps, which the guard test
        // counts on.
        StepPass();
        InputPass();
        Global(gml::kGlobal_gamepad_mode) = mode;
        SetKey(key, false);
        StepPass();
        InputPass();
        Global(gml::kGlobal_gamepad_mode) = mode;
    }

    kit::PadScriptState m_pad;
    std::vector<std::string> m_calls;
    std::function<void()> m_beforeCreate;
    int32_t m_playerX = 100;
    int32_t m_playerY = 60;
};

class MaskChooser : public ChooserWorld {};

// maskBefore and fewerRows go in; selection and rows are what the create must leave in the
// chooser's slots.
struct ChooserCreateCase {
    const char* name;
    double maskBefore;
    double fewerRows; // global.screen_value_627
    double selection;
    double rows;
};

class ChooserCreate : public MaskChooser, public testing::WithParamInterface<ChooserCreateCase> {};

TEST_P(ChooserCreate, OpensOnTheMaskWornBefore)
{
    const ChooserCreateCase& c = GetParam();
    // Replaces the defaults 2 and 0 that BuildChooser has just set.
    m_beforeCreate = [&c] {
        Global(gml::kGlobal_mask_number) = c.maskBefore;
        Global(gml::kGlobal_screen_value_627) = c.fewerRows;
    };
    BuildChooser();
    EXPECT_EQ(Real(gml::kSlot_menu_selection), c.selection);
    EXPECT_EQ(Real(gml::kSlot_leaderboard_scores), c.rows);
    EXPECT_EQ(Global(gml::kGlobal_mask_number).ToReal(), 0) << "no mask while choosing";
    EXPECT_EQ(Global(gml::kGlobal_mask_chosen).ToReal(), 0);
    EXPECT_TRUE(Global(gml::kGlobal_last_room) == gml::rm_12) << "the room a level restart returns to";
    EXPECT_EQ(Global(gml::kGlobal_menu_flag_656).ToReal(), 1);
    EXPECT_EQ(Global(gml::kGlobal_menu_flag_691).ToReal(), 0);
    EXPECT_EQ(Global(gml::kGlobal_screen_flag_648).ToReal(), 1);
    EXPECT_EQ(Real(gml::kSlot_mode), 1);
    EXPECT_EQ(Real(gml::kSlot_menu_amount_257), 32);
    // Follows the room height: 310 in this room of 270.
    EXPECT_EQ(Real(gml::kSlot_game_value_321), kChooserRoomHeight + 40);
    EXPECT_EQ(Real(gml::kSlot_game_value_459), 8);
    EXPECT_EQ(Real(gml::kSlot_surface_refresh), 1);
    // Locked rows 0..leaderboard_scores inclusive get the locked caption; the descriptions stay.
    for (int32_t row = 0; row < gml::kChooserMasks; ++row) {
        const bool unlocked = row == 0 || row == 1 || row == 3;
        const std::string n = std::to_string(row);
        // With c.rows at 5, rows 2, 4 and 5 read LOCKED, while row 6, just as locked, keeps "NAME
        // 6". With c.rows at 6, row 6 changes as well.
        EXPECT_EQ(Caption(gml::kSlot_menu_array_144, row), !unlocked && row <= c.rows ? "LOCKED" : "NAME " + n) << row;
        EXPECT_EQ(Caption(gml::kSlot_menu_array_191, row), "ABOUT " + n) << row;
    }
}

// The row count is 6 less fewerRows, and the old mask is kept only from 0 up to one below that
// count. With one row fewer, 4 is still the last of rows 0 to 4, but 5 falls outside and opens on
// 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChooserCreate,
    testing::Values(ChooserCreateCase{"TheMaskWornBefore", 2, 0, 2, 6},
                    ChooserCreateCase{"OneRowFewer", 4, 1, 4, 5},
                    // Mended: a number an edited mask.nfo gives that names no row opens on row 0.
                    ChooserCreateCase{"PastTheLastRow", 6, 0, 0, 6},
                    ChooserCreateCase{"TheLastRowOfTheShorterList", 5, 1, 0, 5},
                    ChooserCreateCase{"Negative", -1, 0, 0, 6}),
    [](const testing::TestParamInfo<ChooserCreateCase>& info) { return std::string(info.param.name); });

TEST_F(MaskChooser, TheViewIsCentredAFifthOfTheWayFromThePlayerToTheRoomCentre)
{
    // The player 160 pixels from the room centre at 45 degrees.
    const double diagonal = 80 * std::sqrt(2.0);
    // 80 * sqrt(2) is about 113.14, so rounding puts the player at (353, 22), 113 pixels right of
    // the centre and 113 above it. The distance is then about 159.8, not exactly 160, which is why
    // d is computed again from the rounded position.
    m_playerX = int32_t(std::lround(240 + diagonal));
    m_playerY = int32_t(std::lround(135 - diagonal));
    BuildChooser();
    const double x = m_playerX, y = m_playerY;
    const double d = std::hypot(x - 240, y - 135);
    EXPECT_NEAR(gml::Var(Player(), gml::kSlot_view_offset_distance).ToReal(), d, 1e-9);
    EXPECT_NEAR(gml::Var(Player(), gml::kSlot_view_offset_direction).ToReal(), 45, 0.5);
    const double w = gml::view_wview.ReadIndex(0).ToReal();
    const double h = gml::view_hview.ReadIndex(0).ToReal();
    // Adding half the view's size compares centres, whatever that size is. Here the centre is
    // expected at 353 - 22.6 = 330.4 across and 22 + 22.6 = 44.6 down.
    EXPECT_NEAR(gml::view_xview.ReadIndex(0).ToReal() + w / 2, x + (240 - x) * 0.2, 1e-9);
    EXPECT_NEAR(gml::view_yview.ReadIndex(0).ToReal() + h / 2, y + (135 - y) * 0.2, 1e-9);
    // Twice 45 degrees is 90, where the angle takes nothing off the tilt, so about -0.999 is
    // expected.
    EXPECT_NEAR(gml::view_angle.ReadIndex(0).ToReal(), -d / 160, 0.02) << "tilted by the distance at twice the angle";
}

TEST_F(MaskChooser, Room80StartsItsMusic)
{
    BuildChooser(rm_80);
    EXPECT_EQ(SoundLines(), (std::vector<std::string>{"music gain 1", "music Music/Quintrel.ogg"}));
}

// The keys are pressed one after another, starting on row from. Only the up key can be rebound by
// a case; the down key stays S.
struct ChooserKeyCase {
    const char* name;
    double from;
    int32_t gamepadMode;
    std::u16string up;
    std::vector<Scancode> keys;
    double to;
    ChooserLines calls;
};

class ChooserKeys : public MaskChooser, public testing::WithParamInterface<ChooserKeyCase> {};

TEST_P(ChooserKeys, MoveAndConfirm)
{
    const ChooserKeyCase& c = GetParam();
    BuildChooser();
    Frame(); // the alarm's checkpoint
    // Set directly, so a case can start on any row, even a locked one, without going through the
    // create's choice of row.
    gml::Var(Chooser(), gml::kSlot_menu_selection) = c.from;
    Global(gml::kGlobal_gamepad_mode) = c.gamepadMode;
    Global(gml::kGlobal_key_up) = c.up;
    SoundLog().Take();
    for (Scancode key : c.keys) {
        Press(key);
        // These steps use up the three-step guard that a move starts; without them the next key in
        // the list could be refused.
        StepPass();
        StepPass();
        StepPass();
    }
    EXPECT_EQ(Real(gml::kSlot_menu_selection), c.to);
    // The log is not cleared after the build, so an empty list also shows that the create called
    // no latch script with pad mode off.
    EXPECT_EQ(m_calls, c.calls);
    EXPECT_TRUE(SoundLog().Take().empty()) << "the keyboard moves play no sound";
}

// Rows wrap at both ends: up from 0 gives 5, down from 5 gives 0. In ReboundUpMovesOncePerPress, W
// is the fixed key and the rebound one together; two presses must go 3, 2, 1, whereas two moves
// per press would end on 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChooserKeys,
    testing::Values(ChooserKeyCase{"WAtTheFirstRowGoesToTheLast", 0, 0, u"W", {Scancode::W}, 5, {}},
                    ChooserKeyCase{"SAtTheLastRowGoesToTheFirst", 5, 0, u"W", {Scancode::S}, 0, {}},
                    ChooserKeyCase{"LockedRowsAreVisited", 1, 0, u"W", {Scancode::S}, 2, {}},
                    ChooserKeyCase{"ReboundUpMovesOncePerPress", 3, 0, u"W", {Scancode::W, Scancode::W}, 1, {}},
                    ChooserKeyCase{"ReboundToAnotherKey", 3, 0, u"I", {Scancode::I}, 2, {}},
                    ChooserKeyCase{"EnterChooses", 3, 0, u"W", {Scancode::Return}, 3, {"scr_select_mask"}},
                    ChooserKeyCase{"PadModeIgnoresWAndS", 3, 1, u"W", {Scancode::W, Scancode::S}, 3, {}},
                    ChooserKeyCase{"PadModeIgnoresTheReboundKeys", 3, 1, u"I", {Scancode::I}, 3, {}},
                    ChooserKeyCase{"PadModeIgnoresEnter", 3, 1, u"W", {Scancode::Return}, 3, {}}),
    [](const testing::TestParamInfo<ChooserKeyCase>& info) { return std::string(info.param.name); });

TEST_F(MaskChooser, AClickChoosesThroughEnter)
{
    BuildChooser();
    Devices().mouse.inside = true;
    // Takes the pointer's entry in a pass of its own, so the button is all that changes in the
    // next one.
    InputPass();
    Devices().mouse.left = true;
    InputPass();
    EXPECT_EQ(m_calls, (ChooserLines{"scr_select_mask"}));
}

TEST_F(MaskChooser, TheGuardHoldsForThreeSteps)
{
    BuildChooser();
    Global(gml::kGlobal_key_down) = u"K"; // S is no rebound key here
    gml::Var(Chooser(), gml::kSlot_menu_selection) = 3;
    // After the move to row 4, one step runs here and one at the start of the second Press,
    // leaving one of three. The second Press's closing step ends the guard, so the third moves to
    // 5.
    Press(Scancode::S); // the move, and one step after it
    Press(Scancode::S);
    EXPECT_EQ(Real(gml::kSlot_menu_selection), 4) << "refused with one step of the guard left";
    Press(Scancode::S);
    EXPECT_EQ(Real(gml::kSlot_menu_selection), 5);
}

struct ChooserPadCase {
    const char* name;
    std::vector<std::pair<uint32_t, double>> frames; // buttons and the left stick's y, one step each
    bool chosenWhileHeld;
    ChooserLines calls;
};

class ChooserPad : public MaskChooser, public testing::WithParamInterface<ChooserPadCase> {};

TEST_P(ChooserPad, ActsThroughTheScripts)
{
    const ChooserPadCase& c = GetParam();
    m_beforeCreate = [] { Global(gml::kGlobal_gamepad_mode) = 1; };
    BuildChooser();
    // In pad mode the create itself calls the latch script. The log is checked and then emptied so
    // that the case's list holds only calls made by the steps.
    ASSERT_EQ(m_calls, (ChooserLines{"scr_init_input_latches"}));
    m_calls.clear();
    // An arbitrary mark: a step that returns early for the held confirm leaves it at 5.
    gml::Var(Chooser(), gml::kSlot_wait_timer) = 5;
    Global(gml::kGlobal_mask_chosen) = c.chosenWhileHeld ? 1 : 0;
    for (const auto& [buttons, y] : c.frames) {
        m_pad.buttons = buttons;
        m_pad.leftY = y;
        // Only steps run here, without input passes, so nothing switches pad mode off between the
        // frames.
        StepPass();
    }
    EXPECT_EQ(m_calls, c.calls);
    if (c.chosenWhileHeld) {
        EXPECT_EQ(Real(gml::kSlot_wait_timer), 5) << "a confirm held after the choice freezes the step";
    }
}

const uint32_t kChooserStart = kit::PadButtonMask(5);

// A held input counts once. In UpIsThePrevious two frames at 9000 give one call, and the return to
// 0 lets button 1 give the second. In DownIsTheNext button 2 joins a stick still held down, so no
// second call follows.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChooserPad,
    testing::Values(
        // Kept: the choice is asked on the press and on the release.
        ChooserPadCase{"ConfirmOnPressAndRelease", {{kChooserStart, 0}, {kChooserStart, 0}, {0, 0}}, false,
                       {"scr_select_mask", "scr_select_mask"}},
        ChooserPadCase{"ConfirmByTheExtraButton", {{kit::PadButtonMask(11), 0}, {0, 0}}, false,
                       {"scr_select_mask", "scr_select_mask"}},
        ChooserPadCase{"AHeldConfirmAfterTheChoiceFreezes", {{kChooserStart, 9000}, {kChooserStart, 9000}}, true, {}},
        ChooserPadCase{"UpIsThePrevious", {{0, 9000}, {0, 9000}, {0, 0}, {kit::PadButtonMask(1), 0}}, false,
                       {"scr_mask_menu_previous", "scr_mask_menu_previous"}},
        ChooserPadCase{"DownIsTheNext", {{0, -9000}, {kit::PadButtonMask(2), -9000}}, false, {"scr_mask_menu_next"}}),
    [](const testing::TestParamInfo<ChooserPadCase>& info) { return std::string(info.param.name); });

TEST_F(MaskChooser, OneStepLaterTheCheckpointIsWrittenWithTheChoiceWaiting)
{
    BuildChooser();
    // Shows that the create writes nothing itself, so the file found after the frame comes from
    // that frame.
    EXPECT_FALSE(Files().Get("tempsave.sav").has_value());
    Frame();
    ASSERT_TRUE(Files().Get("tempsave.sav").has_value());
    // Both globals read 0 in the running game but 1 after the load below: the file holds the
    // values they had during the save, not those left afterwards.
    EXPECT_EQ(Global(gml::kGlobal_menu_flag_656).ToReal(), 0);
    EXPECT_EQ(Global(gml::kGlobal_checkpoint_saved).ToReal(), 0);
    EXPECT_EQ(gml::Var(Player(), gml::kSlot_persistent).ToReal(), 1) << "the player's own flag back";
    EXPECT_EQ(Real(gml::kSlot_saved_solid), 1);
    // Moves the game on from the saved moment before loading.
    Frames(3);
    gml::game_load(gml::string(gml::working_directory) + u"\\tempsave.sav");
    Frame();
    EXPECT_EQ(Global(gml::kGlobal_menu_flag_656).ToReal(), 1);
    EXPECT_EQ(Global(gml::kGlobal_checkpoint_saved).ToReal(), 1);
    // The load must bring back exactly one chooser, neither losing it nor adding a second beside
    // the running one.
    EXPECT_EQ(InstancesOf(obj_menu_controller_137).size(), 1u);
}

} // namespace
