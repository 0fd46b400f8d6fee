/*
 * Checks the scripts that open the pause from a level room and the ones that drive the pause
 * menu's list. PauseWorld builds the rooms, objects and sounds, and its tests call the opening
 * scripts on a level controller. PauseMenu adds a menu instance in a known state, on which the
 * move, select and back scripts then run. The scripts change instance slots and globals during the
 * call, while a room change is checked only after a further Frame. Sounds are compared through a
 * shared log that Take empties, so the order of actions and Take calls matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/scripts/interface/PauseScripts.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/world/GMLRooms.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRecords.h"
#include "gml/runtime/values/GMLSpriteRef.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitSoundLog.h"

namespace pause_scripts_test {
namespace {

namespace pausetest {

using namespace gml::res;
using gml::Global;
using gml::GMLObjectInstance;
using Lines = std::vector<std::string>;

// The log line of one playback at gain 1: 74 gives "sound play 74 snd_74 gain 1". The name part
// has to match the "snd_" names that SetUp registers.
std::string Played(int32_t id) { return "sound play " + std::to_string(id) + " snd_" + std::to_string(id) + " gain 1"; }

// A level room (room 3) with the level controller, players and an enemy as plain actors, the pause room 68 with
// the pause menu as a plain instance, room 1, and the menu sounds.
class PauseWorld : public kit::HeadlessWorld {
protected:
    // SetUp walks this list twice, once to add the objects to the world and once for their events,
    // so an object added here gets both.
    static constexpr int32_t kActors[] = {obj_level_controller, obj_player_parent, obj_enemy_parent, obj_pause_menu};

    void SetUp() override
    {
        HeadlessWorld::SetUp();
        kit::FixtureWorld world;
        for (int32_t object : kActors)
            world.Object(object);
        for (int32_t sound : {snd_74, snd_76, snd_77})
            world.Sound(sound, "snd_" + std::to_string(sound));
        world.Room(rm_3, 320, 180).Room(rm_68, 320, 180).Room(rm_1, 320, 180);
        Build(world);
        for (int32_t object : kActors) {
            for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
                On(object, kind, 0);
        }
        Without(obj_player_parent, gml::eGMLEvent_Alarm, 0);
        Without(obj_enemy_parent, gml::eGMLEvent_Alarm, 0);
        for (int32_t other : {4, 7})
            Without(obj_enemy_parent, gml::eGMLEvent_Other, other);
        // One frame runs before a test makes its instances, and the log is then emptied, so a
        // later Take returns only what the test itself caused.
        Frame();
        SoundLog().Take();
    }
    void TearDown() override
    {
        // The captured frame goes as the pause menu would let it go.
        if (gml::GMLSpriteRef* capture = Global(gml::kGlobal_pause_background).ToSprite())
            gml::sprite_delete(capture);
        // The base goes down last, so the captured sprite is deleted while the world is still up.
        HeadlessWorld::TearDown();
    }

    // Reports a failed creation with EXPECT, because ASSERT cannot be used in a function that
    // returns a value; the caller then gets null. Every instance lands on the same spot, (10, 20).
    GMLObjectInstance* Make(int32_t object)
    {
        gml::InstanceRecord* record = Create(object, 10, 20);
        EXPECT_NE(record, nullptr) << "object " << object;
        return record ? record->instance : nullptr;
    }
    // The slots are written after the creation, so these values win over anything set while the
    // instance was made. The pair 0 and 180 is the one that opens the pause.
    GMLObjectInstance* Controller(double locked, double slide)
    {
        GMLObjectInstance* controller = Make(obj_level_controller);
        gml::Var(controller, gml::kSlot_menu_locked) = locked;
        gml::Var(controller, gml::kSlot_slide_progress) = slide;
        return controller;
    }
    static double Real(GMLObjectInstance* instance, int32_t slot) { return gml::Var(instance, slot).ToReal(); }
};

using OpenScript = void (*)(GMLObjectInstance*, GMLObjectInstance*);

// The two numbers go into the controller's slots before the call; the last field decides every
// expectation of the test, both for an opening and for a refusal.
struct OpenCase {
    const char* name;
    OpenScript open;
    double locked;
    double slide;
    bool opens;
};

class PauseOpening : public PauseWorld, public testing::WithParamInterface<OpenCase> {};

// Only an idle controller whose slide-in is complete opens the pause; both names run one body.
TEST_P(PauseOpening, OpensOnlyWhenIdleAndSlidIn)
{
    const OpenCase& c = GetParam();
    GMLObjectInstance* controller = Controller(c.locked, c.slide);
    GMLObjectInstance* player = Make(obj_player_parent);
    // Starts at 1 so that an opening shows as a change to 0, and a refusal as no change.
    gml::Var(player, gml::kSlot_persistent) = 1;
    // A value that is no level room: the comparison with room 3 below can only hold if the script
    // wrote the global.
    Global(gml::kGlobal_room_before_pause) = -1;
    c.open(controller, controller);
    EXPECT_EQ(Real(player, gml::kSlot_persistent), c.opens ? 0 : 1);
    // Read before the next frame, while the level room is still the current one and the flag
    // therefore speaks of that room.
    EXPECT_EQ(gml::room_persistent.ToInt(), c.opens ? 1 : 0);
    EXPECT_EQ(Global(gml::kGlobal_room_before_pause) == gml::rm_3, c.opens);
    // The room change takes effect here; after a refusal the same frame must leave room 3 current.
    Frame();
    EXPECT_EQ(gml::room.ToInt(), c.opens ? rm_68 : rm_3);
    EXPECT_TRUE(SoundLog().Take().empty());
}

// The slide has to be exactly 180: 179.9 is refused as too early, but 181 is refused as well, so
// this is an equality and not a lower limit. A locked controller is refused even at 180.
INSTANTIATE_TEST_SUITE_P(
    Cases, PauseOpening,
    testing::Values(OpenCase{"Opens", gml::scr_open_pause_menu, 0, 180, true},
                    OpenCase{"AltOpens", gml::scr_open_pause_menu_alt, 0, 180, true},
                    OpenCase{"LockedDuringTheRestartFade", gml::scr_open_pause_menu, 1, 180, false},
                    OpenCase{"SlideAlmostComplete", gml::scr_open_pause_menu, 0, 179.9, false},
                    OpenCase{"AltSlideAlmostComplete", gml::scr_open_pause_menu_alt, 0, 179.9, false},
                    OpenCase{"SlidePastTheEnd", gml::scr_open_pause_menu, 0, 181, false}),
    [](const testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

// The players stay behind in the level room, which is kept whole while the pause room shows the captured frame,
// and the remembered room brings all of it back.
TEST_F(PauseWorld, TheLevelRoomIsKeptWholeAndTheCaptureIsADynamicSprite)
{
    GMLObjectInstance* controller = Controller(0, 180);
    // Two players, both persistent, so the test shows that the opening clears the flag on each of
    // them and not just on the first.
    std::vector<GMLObjectInstance*> players{Make(obj_player_parent), Make(obj_player_parent)};
    for (GMLObjectInstance* player : players)
        gml::Var(player, gml::kSlot_persistent) = 1;
    GMLObjectInstance* enemy = Make(obj_enemy_parent);
    // A recognisable value: finding 12 again after the return proves that the enemy's state was
    // kept and not made anew.
    gml::Var(enemy, gml::kSlot_ammo) = 12;

    gml::scr_open_pause_menu(controller, controller);
    gml::GMLSpriteRef* capture = Global(gml::kGlobal_pause_background).ToSprite();
    // Stops the test here on null, since the lines below read the sprite's index.
    ASSERT_NE(capture, nullptr) << "global.pause_background holds a sprite";
    EXPECT_TRUE(gml::sprite_exists(capture));
    // Adding a sprite under the same file name yields the index of the capture, which shows the
    // name it was registered under. The test owns this second reference and frees it itself; the
    // one in the global is left to TearDown.
    const std::unique_ptr<gml::GMLSpriteRef> named(gml::sprite_add(u"\\pause.bmp"));
    EXPECT_EQ(named->GetIndex(), capture->GetIndex()) << "registered under working_directory + \"\\pause.bmp\"";
    EXPECT_GE(capture->GetIndex(), 1508) << "a dynamic sprite";
    for (GMLObjectInstance* player : players)
        EXPECT_EQ(Real(player, gml::kSlot_persistent), 0);

    Frame();
    ASSERT_EQ(gml::room.ToInt(), rm_68);
    EXPECT_TRUE(InstancesOf(obj_player_parent).empty()) << "no player followed into the pause room";
    // Made in the pause room only so that the end of the test can show it does not come along into
    // the level room.
    Make(obj_pause_menu);

    // The test performs the return itself by assigning the remembered room; no menu script takes
    // part.
    gml::room = Global(gml::kGlobal_room_before_pause);
    Frame();
    ASSERT_EQ(gml::room.ToInt(), rm_3);
    EXPECT_EQ(InstancesOf(obj_player_parent).size(), 2u);
    // An ASSERT, because the next line takes element 0 of the same result.
    ASSERT_EQ(InstancesOf(obj_enemy_parent).size(), 1u);
    EXPECT_EQ(gml::Var(InstancesOf(obj_enemy_parent)[0]->instance, gml::kSlot_ammo).ToInt(), 12);
    EXPECT_EQ(InstancesOf(obj_level_controller).size(), 1u);
    EXPECT_TRUE(InstancesOf(obj_pause_menu).empty());
}

// Without a player the persistence step is left out; the pause still opens.
TEST_F(PauseWorld, WithoutPlayersThePauseStillOpens)
{
    GMLObjectInstance* controller = Controller(0, 180);
    gml::scr_open_pause_menu(controller, controller);
    EXPECT_TRUE(Global(gml::kGlobal_room_before_pause) == gml::rm_3);
    Frame();
    EXPECT_EQ(gml::room.ToInt(), rm_68);
}

// A player that is not persistent is left as it is (the first player decides for all).
TEST_F(PauseWorld, TheFirstPlayerDecidesThePersistenceOfAll)
{
    GMLObjectInstance* controller = Controller(0, 180);
    GMLObjectInstance* first = Make(obj_player_parent);
    GMLObjectInstance* second = Make(obj_player_parent);
    // The flags differ on purpose. If each player were judged by its own flag, the second would
    // drop to 0; it stays 1 because the first one's 0 skips the step for both.
    gml::Var(first, gml::kSlot_persistent) = 0;
    gml::Var(second, gml::kSlot_persistent) = 1;
    gml::scr_open_pause_menu(controller, controller);
    EXPECT_EQ(Real(second, gml::kSlot_persistent), 1);
}

// ---- the pause menu's list ------------------------------------------------------------------------------------

class PauseMenu : public PauseWorld {
protected:
    // Starts from a menu that accepts input: in the list (mode 1), on item 0, unlocked and fully
    // faded in (amount 1). With saved_solid 0 and room 3 as the last room no item is skipped, and
    // the resume request is cleared so that a 1 must come from a script.
    void SetUp() override
    {
        PauseWorld::SetUp();
        menu = Make(obj_pause_menu);
        Set(1, 0, 0, 0, 1);
        gml::Var(menu, gml::kSlot_saved_solid) = 0;
        Global(gml::kGlobal_last_room) = gml::rm_3;
        Global(gml::kGlobal_pause_resume) = 0;
    }
    // The arguments are five plain doubles, so a swapped pair still compiles; SelectCase keeps its
    // starting values in the same order. Mode 1 is the list, 0 is leaving and 2 follows the choice
    // of the puzzle.
    void Set(double mode, double selection, double phase, double locked, double amount)
    {
        gml::Var(menu, gml::kSlot_mode) = mode;
        gml::Var(menu, gml::kSlot_menu_selection) = selection;
        gml::Var(menu, gml::kSlot_phase) = phase;
        gml::Var(menu, gml::kSlot_menu_locked) = locked;
        gml::Var(menu, gml::kSlot_menu_amount_257) = amount;
    }
    // Hides the two-argument Real of PauseWorld within the menu tests, which is why the call
    // inside names the base class.
    double Real(int32_t slot) const { return PauseWorld::Real(menu, slot); }

    // Filled by SetUp for each test; the fixture does not delete it.
    GMLObjectInstance* menu = nullptr;
};

// The list has items 0 to 3. The first flag takes item 1 out of the moves, the second takes out
// item 2.
struct MoveCase {
    const char* name;
    bool up;
    int32_t from;
    bool puzzleUnavailable; // saved_solid 1
    bool inRoom1Level;      // global.last_room is room 1
    int32_t to;
};

class PauseMoves : public PauseMenu, public testing::WithParamInterface<MoveCase> {};

// Overrides the selection and both skip conditions from SetUp, then makes a single move in the
// case's direction.
TEST_P(PauseMoves, WrapSkipAndSoundOnce)
{
    const MoveCase& c = GetParam();
    gml::Var(menu, gml::kSlot_menu_selection) = c.from;
    gml::Var(menu, gml::kSlot_saved_solid) = c.puzzleUnavailable ? 1 : 0;
    Global(gml::kGlobal_last_room) = c.inRoom1Level ? gml::rm_1 : gml::rm_3;
    (c.up ? gml::scr_pause_menu_up : gml::scr_pause_menu_down)(menu, menu);
    EXPECT_EQ(Real(gml::kSlot_menu_selection), c.to);
    // Exactly one line is expected, even when the move passes over two items.
    EXPECT_EQ(SoundLog().Take(), Lines{Played(74)});
}

// Skipping goes on until an allowed item is met: from 3 upwards with both flags, 2 and 1 are
// passed over and 0 is reached. Wrapping joins in the same way, but from 0 upwards item 3 is met
// at once, so the flags change nothing there.
INSTANTIATE_TEST_SUITE_P(
    Cases, PauseMoves,
    testing::Values(MoveCase{"UpSteps", true, 2, false, false, 1},
                    MoveCase{"UpWrapsFrom0To3", true, 0, false, false, 3},
                    MoveCase{"DownSteps", false, 1, false, false, 2},
                    MoveCase{"DownWrapsFrom3To0", false, 3, false, false, 0},
                    MoveCase{"DownSkipsThePuzzle", false, 0, true, false, 2},
                    MoveCase{"DownSkipsTheRestart", false, 1, false, true, 3},
                    MoveCase{"DownOverBothReaches3", false, 0, true, true, 3},
                    MoveCase{"UpSkipsTheRestart", true, 3, false, true, 1},
                    MoveCase{"UpSkipsThePuzzle", true, 2, true, false, 0},
                    MoveCase{"UpOverBothReaches0", true, 3, true, true, 0},
                    MoveCase{"UpWrapsOverBothTo3", true, 0, true, true, 3},
                    MoveCase{"DownWrapsOverBothTo0", false, 3, true, true, 0}),
    [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

// While the menu leaves (mode 0) or quits (menu_locked 1) the moves do nothing, not even the sound.
TEST_F(PauseMenu, MovesAreIgnoredWhileLeavingOrQuitting)
{
    for (const auto& [mode, locked] : {std::pair{0.0, 0.0}, std::pair{1.0, 1.0}, std::pair{2.0, 1.0}}) {
        Set(mode, 1, 0, locked, 1);
        gml::scr_pause_menu_up(menu, menu);
        gml::scr_pause_menu_down(menu, menu);
        EXPECT_EQ(Real(gml::kSlot_menu_selection), 1) << "mode " << mode << " locked " << locked;
    }
    // An up and a down that both worked would cancel out and leave 1 again, so the silent log is
    // what shows that neither of them ran.
    EXPECT_TRUE(SoundLog().Take().empty());
}

// Holds the state before the call and the expected one after it. The selection has no expected
// value of its own because a confirmation must leave it as it was.
struct SelectCase {
    const char* name;
    double mode, selection, phase, locked, amount; // before
    double modeAfter, phaseAfter, lockedAfter;
    bool resume;
    bool sound;
};

class PauseSelect : public PauseMenu, public testing::WithParamInterface<SelectCase> {};

TEST_P(PauseSelect, ConfirmsTheHighlightedItem)
{
    const SelectCase& c = GetParam();
    Set(c.mode, c.selection, c.phase, c.locked, c.amount);
    gml::scr_pause_menu_select(menu, menu);
    EXPECT_EQ(Real(gml::kSlot_mode), c.modeAfter);
    EXPECT_EQ(Real(gml::kSlot_phase), c.phaseAfter);
    EXPECT_EQ(Real(gml::kSlot_menu_locked), c.lockedAfter);
    EXPECT_EQ(Real(gml::kSlot_menu_selection), c.selection);
    // SetUp cleared this global, so 1 here means that the confirmation itself asked to resume.
    EXPECT_EQ(Global(gml::kGlobal_pause_resume).ToInt(), c.resume ? 1 : 0);
    EXPECT_EQ(SoundLog().Take(), c.sound ? Lines{Played(76)} : Lines{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PauseSelect,
    testing::Values(
        // mode, selection, phase, locked, amount -> mode, phase, locked, resume, sound
        SelectCase{"ResumeDuringTheFadeInOnlyAsks", 1, 0, 0, 0, 0.95, 1, 0, 0, true, true},
        SelectCase{"ResumeOnceAppearedLeaves", 1, 0, 0, 0, 1, 0, 0, 0, true, true},
        SelectCase{"ResumeWhileQuittingOnlySounds", 1, 0, 0, 1, 1, 1, 0, 1, false, true},
        SelectCase{"PuzzleStarts", 1, 1, 0, 0, 1, 2, 1, 0, false, true},
        SelectCase{"QuitLocks", 1, 3, 0, 0, 1, 1, 0, 1, false, true},
        SelectCase{"QuitOutsideTheListOnlySounds", 2, 3, 0, 0, 1, 2, 0, 0, false, true},
        SelectCase{"AfterThePuzzleNothingAndNoSound", 2, 0, 1, 0, 1, 2, 1, 0, false, false}),
    [](const testing::TestParamInfo<SelectCase>& info) { return std::string(info.param.name); });

// A confirmation during the fade-in keeps the menu; a second one after it leaves.
TEST_F(PauseMenu, ResumeAgainAfterTheFadeInLeaves)
{
    Set(1, 0, 0, 0, 0.5);
    gml::scr_pause_menu_select(menu, menu);
    EXPECT_EQ(Real(gml::kSlot_mode), 1);
    // Stands in for the end of the fade-in; the request made by the first confirmation is still
    // set at this point.
    gml::Var(menu, gml::kSlot_menu_amount_257) = 1;
    gml::scr_pause_menu_select(menu, menu);
    EXPECT_EQ(Real(gml::kSlot_mode), 0);
    // The extra parentheses keep the comma between the two elements from splitting the macro's
    // arguments.
    EXPECT_EQ(SoundLog().Take(), (Lines{Played(76), Played(76)}));
}

// Item 2 restarts the level through the built-in, which runs the game's own reset of the level's statistics.
TEST_F(PauseMenu, RestartRunsTheLevelRestartWithTheRealReset)
{
    // Not zero beforehand, so the 0 after the call proves that the reset ran. It is read before
    // the next frame, hence the reset happens within the select call.
    Global(gml::kGlobal_score) = 500;
    Set(1, 2, 0, 0, 1);
    gml::scr_pause_menu_select(menu, menu);
    EXPECT_EQ(Global(gml::kGlobal_score).ToInt(), 0) << "scr_reset_level_stats ran";
    EXPECT_EQ(Real(gml::kSlot_mode), 1);
    // Compares just the last line, so anything logged earlier during the restart does not matter.
    EXPECT_EQ(SoundLog().Lines().back(), Played(76));
    Frame();
    EXPECT_EQ(gml::room.ToInt(), rm_3) << "the level's room is entered again";
}

struct BackCase {
    const char* name;
    double phase, amount;
    double modeAfter;
    bool resume;
};

class PauseBack : public PauseMenu, public testing::WithParamInterface<BackCase> {};

// Starts on item 2 to show that going back acts the same without item 0 highlighted, and that it
// does not move the selection.
TEST_P(PauseBack, AsksToResumeAndAlwaysSounds)
{
    const BackCase& c = GetParam();
    Set(1, 2, c.phase, 0, c.amount);
    gml::scr_pause_menu_back(menu, menu);
    EXPECT_EQ(Real(gml::kSlot_mode), c.modeAfter);
    EXPECT_EQ(Global(gml::kGlobal_pause_resume).ToInt(), c.resume ? 1 : 0);
    EXPECT_EQ(Real(gml::kSlot_menu_selection), 2);
    EXPECT_EQ(SoundLog().Take(), Lines{Played(77)});
}

// The amount separates asking from leaving, as it does for a confirmation of item 0. With phase 1
// no request is made, yet the sound still plays, unlike a confirmation in that phase.
INSTANTIATE_TEST_SUITE_P(Cases, PauseBack,
                         testing::Values(BackCase{"DuringTheFadeInOnlyAsks", 0, 0.5, 1, true},
                                         BackCase{"OnceAppearedLeaves", 0, 1, 0, true},
                                         BackCase{"AfterThePuzzleOnlySounds", 1, 1, 1, false}),
                         [](const testing::TestParamInfo<BackCase>& info) { return std::string(info.param.name); });

} // namespace pausetest

} // namespace
} // namespace pause_scripts_test
