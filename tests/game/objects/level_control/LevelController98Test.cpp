#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/level_control/LevelController98.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "host/world/rooms/RoomManager.h"
#include "tests/game/objects/level_control/LevelWorld.h"
#include "tests/support/GoldenLines.h"
#include "tests/support/KitSoundLog.h"
#include "tests/support/SourcePaths.h"

namespace leveltest::controller_98_cases {

using gml::Global;

constexpr int32_t kNoSuchInstance = 999999;

std::vector<std::string> RestartMusic(const std::vector<std::string>& lines)
{
    std::vector<std::string> music;
    for (const std::string& line : lines) {
        if (line.rfind("music", 0) == 0)
            music.push_back(line);
    }
    return music;
}

// Room 12 with obj_level_controller_98, room 1 to return to, and the enemies the room waits for as plain records.
class RestartLevel : public LevelWorld {
protected:
    void BuildRestartLevel(bool withPlayer = true)
    {
        m_controllerObject = obj_level_controller_98;
        m_moreRooms = {rm_1};
        m_moreFixture = [](kit::FixtureWorld& world) {
            for (int32_t waited : {obj_enemy_parent, obj_execution_53, obj_enemy_knocked_down})
                world.Object(waited);
        };
        if (withPlayer)
            m_placements.push_back({100100, kPlayerStandIn, 200, 100, 0});
        BuildLevel();
        for (int32_t waited : {obj_enemy_parent, obj_execution_53, obj_enemy_knocked_down})
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                Without(waited, kind);
    }
    int32_t PendingRoom() { return World().Rooms().GetPendingRoom(); }
    // The room the game is leaving for: requested through the room manager or written into room.
    bool Entering(int32_t index) { return PendingRoom() == index || gml::room.ToInt() == index; }
    void Draws(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
            DrawPass();
    }
    std::vector<std::string> DrawLines()
    {
        const size_t before = Draws().Lines().size();
        DrawPass();
        return {Draws().Lines().begin() + std::ptrdiff_t(before), Draws().Lines().end()};
    }
    using LevelWorld::Draws;
};

struct EnterCase {
    const char* name;
    int32_t remaining; // -1: none
    bool shift;
    bool leaves;
};

class RestartLevelEnter : public RestartLevel, public testing::WithParamInterface<EnterCase> {};

// Enter asks for the next room only on a cleared floor. Kept: Shift is read with keyboard_check(16), which never
// reads as held, so Shift does not skip.
TEST_P(RestartLevelEnter, LeavesOnlyWhenCleared)
{
    const EnterCase& c = GetParam();
    BuildRestartLevel();
    if (c.remaining >= 0)
        Make(c.remaining, 50, 50);
    SetKey(Platform::Scancode::LeftShift, c.shift);
    InputPass();
    Press(Platform::Scancode::Return);
    EXPECT_EQ(Slot(gml::kSlot_menu_locked), c.leaves ? 1 : 0);
    EXPECT_EQ(Slot(gml::kSlot_menu_room_151), c.leaves ? 1 : 0);
    Global(gml::kGlobal_level_active) = 0; // as the create left it; the step only ever raises it
    StepPass();
    EXPECT_EQ(GlobalReal(gml::kGlobal_level_active), c.remaining >= 0 ? 0 : 1) << "the step marks a cleared room";
}

INSTANTIATE_TEST_SUITE_P(Cases, RestartLevelEnter,
                         testing::Values(EnterCase{"Cleared", -1, false, true},
                                         EnterCase{"EnemyLeft", obj_enemy_parent, false, false},
                                         EnterCase{"ExecutionLeft", obj_execution_53, false, false},
                                         EnterCase{"KnockedDownLeft", obj_enemy_knocked_down, false, false},
                                         EnterCase{"ShiftDoesNotSkip", obj_enemy_parent, true, false}),
                         [](const testing::TestParamInfo<EnterCase>& info) { return std::string(info.param.name); });

TEST_F(RestartLevel, CreateClearsTheCombosAndTheClearedMark)
{
    BuildRestartLevel();
    Global(gml::kGlobal_combo_count) = 4;
    Global(gml::kGlobal_level_active) = 1;
    gml::obj_level_controller_98_create(m_controller, m_controller);
    EXPECT_EQ(GlobalReal(gml::kGlobal_combo_count), 0);
    EXPECT_EQ(GlobalReal(gml::kGlobal_level_active), 0);
    EXPECT_TRUE(Value(gml::kSlot_target_room) == gml::rm_24);
    EXPECT_EQ(Slot(gml::kSlot_game_counter_142), -32);
}

// The fade runs once per drawn view: 36 draws from covered to clear, then nothing more is drawn over the level.
TEST_F(RestartLevel, FadesInOverThirtySixDraws)
{
    BuildRestartLevel();
    Value(gml::kSlot_slide_progress) = 0;
    Draws(35);
    EXPECT_EQ(Slot(gml::kSlot_slide_progress), 175);
    StepPass();
    EXPECT_EQ(Slot(gml::kSlot_slide_progress), 175) << "the step does not fade";
    Draws(1);
    EXPECT_EQ(Slot(gml::kSlot_slide_progress), 180);
    Draws(1);
    EXPECT_EQ(Slot(gml::kSlot_slide_progress), 180);
}

struct ExitCase {
    const char* name;
    Platform::Scancode first;
    Platform::Scancode second; // None: no second request
    int32_t room;              // the room entered; 12: the room restarted
    std::vector<std::string> musicAtFirstDraw;
    std::vector<std::string> musicAtExit;
};

class RestartLevelExit : public RestartLevel, public testing::WithParamInterface<ExitCase> {};

// A request fades out from 180 over 18 draws; the 19th draw performs the exit, undrawn. A second request during
// the fade changes only which exit runs (the title exit wins over the next room).
TEST_P(RestartLevelExit, PerformsTheExitAfterEighteenDraws)
{
    const ExitCase& c = GetParam();
    BuildRestartLevel();
    Value(gml::kSlot_slide_progress) = 180;
    Press(c.first);
    SoundLog().Take();
    Draws(1);
    EXPECT_EQ(RestartMusic(SoundLog().Take()), c.musicAtFirstDraw);
    Draws(5);
    if (c.second != Platform::Scancode::None)
        Press(c.second);
    Draws(12);
    EXPECT_EQ(Slot(gml::kSlot_slide_progress), 0);
    EXPECT_EQ(Slot(gml::kSlot_menu_locked), 1);
    EXPECT_EQ(PendingRoom(), -1) << "nothing yet";
    EXPECT_TRUE(gml::room == gml::rm_12);
    SoundLog().Take();
    const std::vector<std::string> exitFrame = DrawLines();
    EXPECT_EQ(Slot(gml::kSlot_menu_locked), 0);
    EXPECT_EQ(RestartMusic(SoundLog().Take()), c.musicAtExit);
    EXPECT_TRUE(Entering(c.room));
    for (const std::string& line : exitFrame)
        EXPECT_EQ(line.find("vertex -10 10"), std::string::npos) << "no wash in the exit's draw";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RestartLevelExit,
    testing::Values(
        ExitCase{"RRestartsTheRoom", Platform::Scancode::R, Platform::Scancode::None, rm_12, {}, {}},
        ExitCase{"EscGoesToTheTitle",
                 Platform::Scancode::Escape,
                 Platform::Scancode::None,
                 rm_1,
                 {"music gain 0"},
                 {"music stop", "music gain 0", "music gain 1", "music Music/Kelvadu.ogg"}},
        ExitCase{"EnterGoesOn", Platform::Scancode::Return, Platform::Scancode::None, rm_24, {}, {}},
        ExitCase{"RThenEscGoesToTheTitle",
                 Platform::Scancode::R,
                 Platform::Scancode::Escape,
                 rm_1,
                 {},
                 {"music stop", "music gain 0", "music gain 1", "music Music/Kelvadu.ogg"}},
        ExitCase{"RThenEnterGoesOn", Platform::Scancode::R, Platform::Scancode::Return, rm_24, {}, {}},
        ExitCase{"EscThenEnterStillTheTitle",
                 Platform::Scancode::Escape,
                 Platform::Scancode::Return,
                 rm_1,
                 {"music gain 0"},
                 {"music stop", "music gain 0", "music gain 1", "music Music/Kelvadu.ogg"}}),
    [](const testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

// The mouse aims from the player in every input mode, without Shift's reach, and a lock-on target only turns the
// cursor red.
TEST_F(RestartLevel, AimsWithTheMouseAloneAndIgnoresTheLock)
{
    BuildRestartLevel();
    gml::GMLObjectInstance* target = Make(kPlayerStandIn, 20, 30);
    const int32_t targetId = gml::InstanceIdOf(target);
    Global(gml::kGlobal_lock_target) = targetId;
    Global(gml::kGlobal_gamepad_mode) = 1;
    Value(gml::kSlot_speed_factor) = 7;
    g_levelPointerX = 1280;
    g_levelPointerY = 0;
    SetKey(Platform::Scancode::LeftShift, true);
    InputPass();
    DrawPass();
    EXPECT_DOUBLE_EQ(GlobalReal(gml::kGlobal_hud_value_b), 200 + 240) << "half the view to the right of the player";
    EXPECT_DOUBLE_EQ(GlobalReal(gml::kGlobal_hud_value_a), 100 - 135);
    EXPECT_DOUBLE_EQ(Slot(gml::kSlot_x), 440);
    EXPECT_EQ(Slot(gml::kSlot_speed_factor), 7) << "no reach factor";
    EXPECT_TRUE(Value(gml::kSlot_cursor_colour) == gml::c_red);
    Global(gml::kGlobal_lock_target) = kNoSuchInstance;
    DrawPass();
    EXPECT_TRUE(Value(gml::kSlot_cursor_colour) == gml::c_white);
    EXPECT_EQ(GlobalReal(gml::kGlobal_lock_target), kNoSuchInstance) << "a lost target is not reset";
}

// One frame fading in at 90: cursor style 2 and the cursor at (x, y), the score fake, the wash, the scan lines and
// the vignette.
TEST_F(RestartLevel, OneFrameDrawsInOrder)
{
    BuildRestartLevel();
    g_levelPointerX = 800;
    g_levelPointerY = 300;
    Value(gml::kSlot_cursor_style) = 2;
    Value(gml::kSlot_slide_progress) = 85;
    Global(gml::kGlobal_temp_angle) = 30;
    // Scan lines' offset, vignette rim, vignette radius.
    ScriptRandom({16384, 4096, 24576});
    KIT_EXPECT_GOLDEN(DrawLines(), std::string(OPTIONS_GOLDEN_DIR) + "/level_98_frame.txt");
    EXPECT_EQ(Slot(gml::kSlot_slide_progress), 90);
    EXPECT_EQ(Slot(gml::kSlot_screen_flag_134), 16);
}

} // namespace leveltest::controller_98_cases
