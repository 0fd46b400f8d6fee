/*
 * Checks what starting, restarting and stopping the simulation leave in the global table, the
 * built-in globals, the constants and the value pools. The fixture replaces the host hooks with
 * fixed answers, and its bind, release and clear hooks append to a shared log that the tests
 * compare as a sequence. A test starts the simulation, reads globals through the table and
 * compares them with expected kinds and values, and the fixture then empties the table and the
 * current room so that the next test begins unstarted. Teardown and the pool's thread check end
 * the process, so those two run in a child process and are judged by its exit.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/gml/runtime/GMLTestSupport.h"
#include "gml/runtime/objects/GMLSimulation.h"

namespace {

using namespace gml;
using gmltest::Expected;
using gmltest::Int;
using gmltest::Real;
using gmltest::Str;

// The application and the program tables behind the game start: a 1280 x 720 window rendered at scale 1.5
// into 1280 x 720, rooms ordered with room 7 first, and a log of what was bound and released.
class GMLSimulationTest : public gmltest::GMLValueTest {
public:
    // Static because the hooks are lambdas without captures and cannot reach a fixture object.
    // SetUp empties it, so a test sees only the calls of its own run.
    static inline std::vector<std::string> s_calls;
    // Read by its hook at the moment of the call, so a test can change the setting between a start
    // and a later ResetGlobals.
    static inline uint8_t s_triggerSwap = 0;

    // Hands out the same object for an index each time, which lets tests compare rooms by pointer.
    // The index is not checked and must be 0 to 7.
    static GMLResourceRef* RoomRef(int32_t index)
    {
        static GMLResourceRef rooms[] = {GMLResourceRef(0), GMLResourceRef(1), GMLResourceRef(2), GMLResourceRef(3),
                                         GMLResourceRef(4), GMLResourceRef(5), GMLResourceRef(6), GMLResourceRef(7)};
        return &rooms[index];
    }
    // Indexes the names by the numeric value of the kind, so the list must stay in the order of
    // the enum's values. A mismatch would show up as wrong entries in the logged sequences.
    static std::string KindName(GMLConstantKind kind)
    {
        static const char* kNames[] = {"sprites", "objects", "rooms", "sounds", "fonts"};
        return kNames[int(kind)];
    }

protected:
    void SetUp() override
    {
        GMLValueTest::SetUp();
        s_calls.clear();
        s_triggerSwap = 0;
        GMLHostHooks& hooks = HostHooks();
        hooks.getRoomRef = &RoomRef;
        // Position 0 gives room 7 and any other position gives room 2, so finding room 7 after a
        // start shows that position 0 was asked for.
        hooks.getRoomInOrder = [](int32_t position) { return position == 0 ? 7 : 2; };
        hooks.getRenderScale = [] { return 1.5f; };
        hooks.getWindowWidth = [] { return 1280; };
        hooks.getWindowHeight = [] { return 720; };
        hooks.getInternalWidth = [] { return 1280; };
        hooks.getInternalHeight = [] { return 720; };
        hooks.getTriggerSwap = [] { return s_triggerSwap; };
        hooks.isLanguageNotEnglish = [] { return true; };
        hooks.bindConstants = [](GMLConstantKind kind) { s_calls.push_back("bind " + KindName(kind)); };
        // The flag becomes part of the logged text, so the comparison in the teardown test covers
        // both the order of the releases and which of them ask for zeroing.
        hooks.releaseConstants = [](GMLConstantKind kind, bool zero) {
            s_calls.push_back("release " + KindName(kind) + (zero ? " zeroed" : ""));
        };
        hooks.clearStatisticMap = [] { s_calls.push_back("clear statistics"); };
    }

    void TearDown() override
    {
        // Back to the state before the entry point, so the pools count what they did before the test.
        g_globalTable.Reset();
        // The built-in room variable outlives a test. Leaving room 7 in it would break the
        // creation-value test, which expects a null room without starting anything.
        room->SetRoom(nullptr);
        g_simulationStarted = 0;
        GMLValueTest::TearDown();
    }

    // Get returns a pointer to a handle, so the first star reaches the handle and the second the
    // value behind it. The index must lie inside the table and the table must not be released,
    // because Get gives null otherwise.
    static IGMLVar& Global(int32_t index) { return **g_globalTable.Get(index); }
};

// One global index with the kind and value it must hold after a start. An index without a row is
// expected to be undefined, apart from the two temp arrays, so a new start value needs a row here.
struct StartRow {
    int32_t global;
    Expected value;
};

// Every start value, with the fake application above.
const StartRow kStartValues[] = {
    {kGlobal_key_up, Str(u"W")}, {kGlobal_key_down, Str(u"S")}, {kGlobal_key_left, Str(u"A")},
    {kGlobal_key_right, Str(u"D")}, {kGlobal_key_restart, Str(u"R")},
    {kGlobal_display_scale, Real(1.5)}, {kGlobal_screen_value_762, Real(1280)}, {kGlobal_screen_value_763, Real(720)},
    {kGlobal_screen_width, Real(1280)}, {kGlobal_screen_height, Real(720)},
    {kGlobal_platform_services, Int(1)}, {kGlobal_game_value_781, Real(0.125)}, {kGlobal_lock_target, Int(-1)},
    {kGlobal_gamepad_mode, Int(1)}, {kGlobal_menu_value_600, Int(11)}, {kGlobal_screen_value_621, Int(12)},
    {kGlobal_pad_button_restart, Int(11)}, {kGlobal_menu_value_657, Int(5)}, {kGlobal_pad_button_pickup, Int(11)},
    {kGlobal_stick_threshold, Int(22500)}, {kGlobal_stick_dead_zone, Int(22500)},
    {kGlobal_screen_value_665, Int(11)}, {kGlobal_screen_value_627, Int(1)}, {kGlobal_game_flag_617, Int(0)},
    {kGlobal_pad_shoulder_layout, Int(0)}, {kGlobal_screen_flag_759, Int(0)}, {kGlobal_game_flag_777, Int(0)},
    {kGlobal_screen_flag_687, Int(0)}, {kGlobal_game_flag_782, Int(1)},
};

// Runs the same check twice, once after a start and once after the table was dirtied and reset, so
// a restart must give exactly the state of a first start.
TEST_F(GMLSimulationTest, StartValuesAfterTheStartAndAgainAfterARestart)
{
    auto check = [](const char* when) {
        // The two temp globals hold arrays and are checked separately below, so they are entered
        // up front to keep the sweep over the remaining slots from expecting them to be undefined.
        std::set<int32_t> listed = {kGlobal_temp_x, kGlobal_temp_y};
        for (const StartRow& row : kStartValues) {
            SCOPED_TRACE(std::string(when) + ", global " + std::to_string(row.global));
            gmltest::ExpectValue(Global(row.global), row.value);
            listed.insert(row.global);
        }
        for (int32_t temp : {kGlobal_temp_x, kGlobal_temp_y}) {
            ASSERT_EQ(Global(temp).GetType(), eGMLVarType_Array) << when;
            GMLVarHandle first = Global(temp).Index(0);
            EXPECT_EQ(first.GetType(), eGMLVarType_Undefined) << when << ": an array of one undefined element";
        }
        // Covers the slots without a row, which catches a start that writes more than the table
        // above lists.
        for (int32_t i = 0; i < GMLGlobalTable::kSize; ++i) {
            if (!listed.count(i)) {
                EXPECT_EQ(Global(i).GetType(), eGMLVarType_Undefined) << when << ", global " << i;
            }
        }
    };

    StartSimulation();
    check("after the start");

    // Dirties a start value with another kind, an array beyond its first element, and global 100
    // with a string, so the second check has something to find if the reset misses it.
    Global(kGlobal_key_up).AssignInt(3);
    Global(kGlobal_temp_x).Index(4)->AssignInt(9);
    Global(100).AssignString(u"kept until the restart");
    // ResetGlobals assigns into whatever the slots already hold, as the next test shows, so the
    // table is emptied first. Without this step old kinds and unlisted values would survive the
    // restart.
    g_globalTable.Reset();
    ResetGlobals();
    SCOPED_TRACE("after a restart");
    check("after a restart");
    EXPECT_EQ(Global(kGlobal_temp_x).Index(1).GetType(), eGMLVarType_Undefined);
}

// Calls ResetGlobals without emptying the table first, so each start value meets an older value
// and follows the assignment rules. For example, int 1 stored over real 2.5 gives real 1.0, while
// real 1.5 replaces the string.
TEST_F(GMLSimulationTest, StartValuesGoThroughTheValuesOwnAssignment)
{
    StartSimulation();
    Global(kGlobal_platform_services).AssignReal(2.5);
    Global(kGlobal_display_scale).AssignString(u"big");
    s_triggerSwap = 7;
    ResetGlobals();
    {
        SCOPED_TRACE("an int stored into a real stays a real");
        gmltest::ExpectValue(Global(kGlobal_platform_services), Real(1.0));
    }
    gmltest::ExpectValue(Global(kGlobal_display_scale), Real(1.5));
    {
        SCOPED_TRACE("any trigger-swap setting but 0 gives 1");
        gmltest::ExpectValue(Global(kGlobal_screen_flag_759), Int(1));
    }
}

TEST_F(GMLSimulationTest, TheStartClearsRequestsBindsConstantsAndEntersTheFirstRoom)
{
    // The requests, the last key and the room get values that differ from the expected ones, so
    // the checks below can pass only if the start itself wrote them. Room 3 is one that the room
    // order hook never returns.
    restart_requested->AssignInt(1);
    end_requested->AssignInt(1);
    keyboard_lastkey->AssignInt(65);
    working_directory->AssignString(u"C:\\old");
    room->SetRoom(RoomRef(3)); // the room of a previous run

    StartSimulation();
    EXPECT_EQ(s_calls, (std::vector<std::string>{"bind sprites", "bind objects", "bind rooms", "bind sounds",
                                                 "bind fonts"}));
    EXPECT_EQ(restart_requested.ToInt(), 0);
    EXPECT_EQ(end_requested.ToInt(), 0);
    EXPECT_EQ(keyboard_lastkey.ToInt(), 0);
    EXPECT_EQ(*working_directory.ToString(), u"");
    ASSERT_EQ(room.GetType(), eGMLVarType_Room);
    EXPECT_EQ(room.ToRoom(), RoomRef(7)) << "the room at position 0 of the room order";
    EXPECT_EQ(g_simulationStarted, 1);
    EXPECT_FALSE(g_poolsClaimed.load()) << "the pools are free again once the start is over";
    EXPECT_TRUE(is_language_not_english());
}

// Does not start the simulation, because these values must exist from creation. It therefore
// depends on earlier tests in the same process leaving these variables as they were.
TEST_F(GMLSimulationTest, BuiltInGlobalsAndColourConstantsHoldTheirCreationValues)
{
    for (GMLVarHandle* number : {&room_width, &room_height, &mouse_x, &mouse_y, &room_persistent, &current_time})
        gmltest::ExpectValue(**number, Int(0));
    for (GMLVarHandle* array : {&view_xview, &view_yview, &view_wview, &view_hview, &view_hport, &view_wport,
                                &view_xport, &view_yport, &view_angle, &aux_pointer_x, &aux_pointer_y,
                                &aux_pointer_active}) {
        ASSERT_EQ(array->GetType(), eGMLVarType_Array);
        EXPECT_EQ(array->ToInt(), 0) << "empty, and a read does not grow it";
    }
    EXPECT_EQ(load_requested_file.GetType(), eGMLVarType_Undefined);
    EXPECT_EQ(room.GetType(), eGMLVarType_Room);
    EXPECT_EQ(room.ToRoom(), nullptr);

    // The packed form holds red in the low byte, then green, then blue. Orange, 0x40A0FF, is thus
    // red 255, green 160 and blue 64.
    struct Colour {
        GMLVarHandle* constant;
        int32_t packed;
    } colours[] = {
        {&c_aqua, 0xFFFF00}, {&c_black, 0x000000}, {&c_blue, 0xFF0000}, {&c_dkgray, 0x404040},
        {&c_fuchsia, 0xFF00FF}, {&c_gray, 0x808080}, {&c_green, 0x008000}, {&c_lime, 0x00FF00},
        {&c_ltgray, 0xC0C0C0}, {&c_maroon, 0x000080}, {&c_navy, 0x800000}, {&c_olive, 0x008080},
        {&c_orange, 0x40A0FF}, {&c_purple, 0x800080}, {&c_red, 0x0000FF}, {&c_silver, 0xC0C0C0},
        {&c_teal, 0x808000}, {&c_white, 0xFFFFFF}, {&c_yellow, 0x00FFFF},
    };
    for (const Colour& c : colours) {
        ASSERT_EQ(c.constant->GetType(), eGMLVarType_Colour);
        EXPECT_EQ(c.constant->ToColour()->ToPacked(), c.packed) << std::hex << c.packed;
    }
}

// Valid indices run from 0 to kSize - 1. The last one is checked too, so a bound that is one too
// small fails as well.
TEST_F(GMLSimulationTest, GlobalsOutsideTheTableHaveNoHandle)
{
    EXPECT_EQ(g_globalTable.Get(-1), nullptr);
    EXPECT_EQ(g_globalTable.Get(GMLGlobalTable::kSize), nullptr);
    EXPECT_NE(g_globalTable.Get(GMLGlobalTable::kSize - 1), nullptr);
}

// The teardown runs in a child process, which then exits through the static destructors: a handle freed twice
// there (into a deleted pool) crashes the child instead of exiting with 0.
TEST_F(GMLSimulationTest, TeardownThenStaticDestructionFreesNothingTwice)
{
    // This style runs the test binary again for the child instead of only forking, so the child
    // goes through SetUp itself and begins with an empty log.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto run = [] {
        // A failed expectation inside the child would not reach the parent's results, so problems
        // are reported through stderr and exit code 3. _Exit skips the static destructors, so a
        // crash in them cannot hide that code.
        auto fail = [](const char* what) {
            std::fprintf(stderr, "%s\n", what);
            std::_Exit(3);
        };
        StartSimulation();
        StopSimulation();
        // The release order differs from the bind order, with objects before sprites, and fonts
        // are the one kind released without zeroing. The statistics are cleared last.
        const std::vector<std::string> expected = {
            "bind sprites", "bind objects", "bind rooms", "bind sounds", "bind fonts",
            "release objects zeroed", "release sprites zeroed", "release rooms zeroed", "release sounds zeroed",
            "release fonts", "clear statistics"};
        if (s_calls != expected)
            fail("constants released in the wrong order");
        if (!g_globalTable.IsReleased() || g_globalTable.Get(0))
            fail("the global table is not empty");
        // Both the share count and the body must be gone, since a handle still holding a body
        // would try to give it back to a deleted pool during static destruction.
        for (GMLVarHandle* h : {&c_aqua, &c_yellow, &room, &working_directory, &aux_pointer_active, &current_time}) {
            if (h->GetShareCount() != 0 || h->GetBody())
                fail("a constant or built-in global still holds its value");
        }
        if (g_refCountPool || g_varBodyPool || g_varHandlePool)
            fail("a value pool survived the teardown");
        if (!g_instancePool || !g_instanceRecordPool)
            fail("the instance pools must outlive the teardown");
        c_red.Release(); // releasing again does nothing
        // Unlike _Exit, this runs the static destructors, which is the part of the shutdown under
        // test.
        std::exit(0);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}

// Uses no fixture, so it creates the pools itself before the child makes any handle.
TEST(GMLPoolClaimDeathTest, AnotherThreadTouchingThePoolsDuringTheStartStops)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    CreatePools();
    auto run = [] {
        GMLPoolClaim claim;
        GMLVarHandle own(1); // the claiming thread may
        // Joining makes the child wait for the other thread's access. An unjoined thread object
        // would end the process when destroyed, and the child would then die for the wrong reason.
        std::thread([] { GMLVarHandle other(2); }).join();
    };
    EXPECT_DEATH(run(), "touched by another thread");
}

} // namespace
