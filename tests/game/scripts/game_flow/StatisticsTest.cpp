/*
 * Checks the scripts for achievements, statistics and platform updates against a real achievement
 * table. BuildGateWorld fills the table, connects it to the bridge and sets the global that
 * switches the platform services. With the switch off the scripts request nothing and the value
 * scripts give undefined; with it on, their effects show in the table, its printed lines, the
 * progress file and the logged messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scripts/game_flow/Statistics.h"
#include "game/tables/GameGlobals.h"
#include "gml/builtins/bridges/GMLAchievements.h"
#include "gml/runtime/values/GMLOperators.h"
#include "host/shell/saves/CAchievement.h"
#include "tests/game/scripts/game_flow/FlowWorld.h"
#include "tests/support/KitFiles.h"

namespace {

using gml::GMLVarHandle;
using gml::Global;

// The five counted achievements and two plain ones.
constexpr const char* kTable = "[ACH_LET_IN_SOME_FRESH_AIR]\n[ACH_DOGLOVER]\n[ACH_KARMA]\n[ACH_1989]\n"
                               "[ACH_60_TO_CAR]\n[ACH_THE_END]\n[ACH_CAT_FIGHT]\n";

// The gate over the real bridge: the host's achievement table and the world's text-file slots, as the program
// connects them.
class PlatformGate : public flowtest::FlowWorld {
protected:
    // Has to run first in each test, as it also makes m_self. The switch is a parameter, and so
    // the same setup serves both sides of the gate.
    void BuildGateWorld(bool servicesOn)
    {
        BuildWorld();
        // Keeps the setup's printed lines out of the test log. The capture must end before
        // UnlocksDuring starts its own, because googletest allows one at a time.
        testing::internal::CaptureStdout();
        m_table.ParseDefinitions(kTable);
        BindAchievementHooks(m_table);
        gml::InitAchievementStatMap();
        testing::internal::GetCapturedStdout();
        BindAchievementFileHooks(&Files().Slots());
        Global(gml::kGlobal_platform_services) = servicesOn ? 1 : 0;
        m_self = Make(gml::res::obj_enemy_28);
    }
    void TearDown() override
    {
        // The hooks point at this world's file slots, so they are released before the base class
        // takes the world down.
        BindAchievementFileHooks(nullptr);
        flowtest::FlowWorld::TearDown();
    }

    // The unlocks the table printed while the call ran.
    template <class F>
    int32_t UnlocksDuring(F call)
    {
        testing::internal::CaptureStdout();
        call();
        const std::string printed = testing::internal::GetCapturedStdout();
        int32_t count = 0;
        // Each search starts one character after the last hit, so several unlocks in one call are
        // all counted.
        for (size_t at = printed.find("Unlocking"); at != std::string::npos; at = printed.find("Unlocking", at + 1))
            ++count;
        return count;
    }
    // The result of Find is used without a check, so the id must be one that kTable defines.
    int32_t Progress(const char* id) const { return m_table.Find(id)->progress; }
    // Counts over all messages so far; a caller that wants the runs of one call takes the
    // difference before and after it.
    int32_t CallbackRuns() const
    {
        int32_t runs = 0;
        for (const std::string& line : Messages())
            runs += line.find("ext_SteamRunCallbacks") != std::string::npos ? 1 : 0;
        return runs;
    }

    // The bound hooks work on this object, so tests read unlocks and progress straight from it.
    CAchievement m_table;
    gml::GMLObjectInstance* m_self = nullptr;
};

TEST_F(PlatformGate, OffRequestsNothingAndTheValueScriptsGiveUndefined)
{
    BuildGateWorld(false);
    // Starts as 7, so an undefined value afterwards must come from the script.
    GMLVarHandle unlocked(7);
    EXPECT_EQ(UnlocksDuring([&] {
                  unlocked = gml::scr_unlock_achievement(m_self, m_self, GMLVarHandle(u"ACH_THE_END"));
              }),
              0);
    EXPECT_FALSE(m_table.IsUnlocked("ACH_THE_END"));
    EXPECT_EQ(unlocked.GetType(), gml::eGMLVarType_Undefined);
    gml::scr_add_stat(m_self, m_self, GMLVarHandle(u"Dogs"), GMLVarHandle(1));
    EXPECT_EQ(Progress("ACH_DOGLOVER"), 0);
    gml::scr_store_achievement_progress(m_self, m_self);
    EXPECT_FALSE(Files().Get("achProgress.dat").has_value()) << "no progress file";
    EXPECT_EQ(gml::scr_steam_init(m_self, m_self).GetType(), gml::eGMLVarType_Undefined);
    gml::scr_steam_update(m_self, m_self);
    EXPECT_EQ(CallbackRuns(), 0);
    // The update timer was never set, so an update with the services off leaves it alone.
    EXPECT_EQ(Global(gml::kGlobal_platform_update_timer).GetType(), gml::eGMLVarType_Undefined);
}

// The second request still returns 1 but prints no further unlock, so the result does not tell a
// new unlock from an old one.
TEST_F(PlatformGate, OnUnlocksARepeatedRequestOnce)
{
    BuildGateWorld(true);
    std::vector<GMLVarHandle> results;
    EXPECT_EQ(UnlocksDuring([&] {
                  results.push_back(gml::scr_unlock_achievement(m_self, m_self, GMLVarHandle(u"ACH_CAT_FIGHT")));
                  results.push_back(gml::scr_unlock_achievement(m_self, m_self, GMLVarHandle(u"ACH_CAT_FIGHT")));
              }),
              1);
    EXPECT_TRUE(m_table.IsUnlocked("ACH_CAT_FIGHT"));
    for (const GMLVarHandle& result : results) {
        EXPECT_EQ(result.GetType(), gml::eGMLVarType_Int) << "the request's result, also when already unlocked";
        EXPECT_EQ(result.ToInt(), 1);
    }
    EXPECT_FALSE(m_table.IsUnlocked("ACH_THE_END"));
    const GMLVarHandle init = gml::scr_steam_init(m_self, m_self);
    EXPECT_EQ(init.GetType(), gml::eGMLVarType_Int);
    EXPECT_EQ(init.ToInt(), 1);
}

TEST_F(PlatformGate, StatisticsCountTruncatedAndEveryAddWritesTheProgressFile)
{
    BuildGateWorld(true);
    gml::scr_add_stat(m_self, m_self, GMLVarHandle(u"Dogs"), GMLVarHandle(1.9));
    EXPECT_EQ(Progress("ACH_DOGLOVER"), 1) << "1.9 counts 1";
    gml::scr_add_stat(m_self, m_self, GMLVarHandle(u"Kills"), GMLVarHandle(-2.5));
    EXPECT_EQ(Progress("ACH_1989"), -2) << "-2.5 truncates toward zero";
    ASSERT_TRUE(Files().Get("achProgress.dat").has_value());

    // Emptied to show that the next add writes the file anew, although its statistic is unknown.
    Files().Put("achProgress.dat", "");
    gml::scr_add_stat(m_self, m_self, GMLVarHandle(u"Cats"), GMLVarHandle(1));
    // The file holds pairs of lines, index and progress, for the five counted achievements. Index
    // 1 has the 1 from Dogs and index 3 the -2 from Kills.
    EXPECT_EQ(Files().Get("achProgress.dat"), std::optional<std::string>("0\n0\n1\n1\n2\n0\n3\n-2\n4\n0\n"))
        << "an unknown statistic counts nothing and still writes the file";
}

TEST_F(PlatformGate, TheCallbackRunsAtTheFirstUpdateAfterTheDefinitionsThenEvery61st)
{
    BuildGateWorld(false);
    // The world starts with the services off; defining the functions turns them on and sets the
    // timer to 0, from which the first update runs the callback.
    gml::scr_steam_define_functions(m_self, m_self);
    EXPECT_TRUE(Global(gml::kGlobal_platform_services) == 1);
    EXPECT_TRUE(Global(gml::kGlobal_platform_update_timer) == 0);
    std::vector<int32_t> runsAt;
    // Runs are expected at 1, 1 + 61 = 62 and 62 + 61 = 123. The next would come at 184, so 130
    // calls show the interval twice.
    for (int32_t call = 1; call <= 130; ++call) {
        const int32_t before = CallbackRuns();
        gml::scr_steam_update(m_self, m_self);
        if (CallbackRuns() > before)
            runsAt.push_back(call);
    }
    EXPECT_EQ(runsAt, (std::vector<int32_t>{1, 62, 123}));
    EXPECT_EQ(gml::PlatformFunctionRows().size(), 15u);
}

// Both forms return self even when other is null, and the second ignores its argument.
TEST_F(PlatformGate, SelfIdGivesSelf)
{
    BuildGateWorld(false);
    EXPECT_EQ(gml::scr_self_id(m_self, nullptr).ToInstance(), m_self);
    EXPECT_EQ(gml::scr_self_id_one_argument(m_self, nullptr, GMLVarHandle(3)).ToInstance(), m_self);
}

} // namespace
