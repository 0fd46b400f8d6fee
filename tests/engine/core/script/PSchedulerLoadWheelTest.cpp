/*
 * Checks how the scheduler spreads periodic scripts over a wheel of 256 counters. Adding a script
 * picks the least loaded phase for its period and raises every slot on that pattern by one;
 * removing it takes the same load off. The tests compare chosen phases and whole snapshots of the
 * wheel, and use addLoad to shape the wheel directly without a script.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <new>
#include <vector>

#include "engine/core/script/PScheduler.h"
#include "engine/core/script/PScript.h"

using namespace Quelm;
using namespace Quelm::PScripting;

namespace {

// One script with one function, scheduled on a null object: the wheel only looks at periods.
class LoadWheel : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* names = PArray<PString>::allocateBlock(1);
        ::new (&names[0]) PString();
        names[0].set("tick");
        m_script.m_functionNames.adoptOwned(names, 1);
    }

    // Repeated calls schedule the same script, function and object again and each gets its own
    // entry, so only the period varies.
    PResult add(uint32_t period) { return m_scheduler.addScript(m_script, &m_object, nullptr, "tick", period); }
    std::array<uint16_t, 256> wheel() const
    {
        std::array<uint16_t, 256> counters{};
        for (uint32_t slot = 0; slot < 256; ++slot)
            counters[slot] = m_scheduler.getFrameCounter(slot);
        return counters;
    }

    PScript m_script;
    PBase m_object;
    // Declared last and so destroyed first, before the script and object its entries were made
    // from.
    PScheduler m_scheduler;
};

struct PeriodSequence {
    const char* name;
    std::vector<uint32_t> periods;
    // The phase expected for the period at the same index, so both lists need the same length.
    std::vector<uint16_t> phases;
};

class LoadWheelSequence : public LoadWheel, public ::testing::WithParamInterface<PeriodSequence> {};

TEST_P(LoadWheelSequence, GivesEachScriptTheLeastLoadedPhase)
{
    const PeriodSequence& sequence = GetParam();
    for (size_t i = 0; i < sequence.periods.size(); ++i) {
        ASSERT_EQ(add(sequence.periods[i]), PRESULT_OK);
        // The newest entry is at the head of the list, so this is the script just added.
        EXPECT_EQ(m_scheduler.getScheduled()->m_phase, sequence.phases[i]) << "script " << i;
    }
}

// With period 4 on phase 0, a period of 2 finds load on the even slots and takes phase 1. Period
// 300 loads slot 0 alone, as its next step lies past the wheel.
INSTANTIATE_TEST_SUITE_P(
    Periods, LoadWheelSequence,
    ::testing::Values(PeriodSequence{"TwoOfPeriod2", {2, 2}, {0, 1}},
                      // The tie after three goes to phase 0: slot 255 lies past the last whole period.
                      PeriodSequence{"FourOfPeriod3", {3, 3, 3, 3}, {0, 1, 2, 0}},
                      PeriodSequence{"Period4ThenPeriod2", {4, 2}, {0, 1}},
                      PeriodSequence{"Period1LeavesTheChoice", {1, 0, 2, 2}, {0, 0, 0, 1}},
                      PeriodSequence{"Period256", {256, 256, 256}, {0, 1, 2}},
                      PeriodSequence{"LongPeriodsTakePhase0", {300, 70000, 2}, {0, 0, 1}}),
    [](const auto& info) { return info.param.name; });

TEST_F(LoadWheel, LoadsThePatternToTheEndButChoosesOverWholePeriods)
{
    for (uint32_t period : {2u, 3u, 50u, 256u, 257u})
        EXPECT_EQ(m_scheduler.findLeastLoadedPhase(period), 0u) << "empty wheel, period " << period;

    ASSERT_EQ(add(3), PRESULT_OK);
    auto counters = wheel();
    // Slots 0, 3, up to 255 make 86, one more than the 85 whole periods that fit.
    EXPECT_EQ(std::count(counters.begin(), counters.end(), 1), 86) << "slots 0 to 255";

    m_scheduler.addLoad(10, 100);
    counters = wheel();
    EXPECT_EQ(counters[10], 1);
    EXPECT_EQ(counters[110], 1);
    // 210 is both 10 + 2 * 100 and 70 * 3.
    EXPECT_EQ(counters[210], 2) << "on both patterns";

    // Period 100 compares slots 0 to 199: a load at 250 does not move the choice off phase 50.
    PScheduler fresh;
    for (uint32_t phase = 0; phase < 100; ++phase)
        if (phase != 50)
            fresh.addLoad(phase, 100);
    fresh.addLoad(250, 1);
    EXPECT_EQ(fresh.findLeastLoadedPhase(100), 50u);

    const auto before = wheel();
    m_scheduler.addLoad(0, 0);
    m_scheduler.addLoad(256, 1);
    m_scheduler.addLoad(1000, 3);
    EXPECT_EQ(wheel(), before) << "step 0 or a start past the wheel";
    EXPECT_EQ(m_scheduler.findLeastLoadedPhase(1), 0u);
    EXPECT_EQ(m_scheduler.findLeastLoadedPhase(257), 0u);
}

TEST_F(LoadWheel, RemovingAScriptRestoresEveryCounter)
{
    // Makes the wheel uneven, so removal has to use the phase each script was actually given.
    ASSERT_EQ(add(3), PRESULT_OK);
    ASSERT_EQ(add(7), PRESULT_OK);
    const auto before = wheel();
    for (uint32_t period : {0u, 1u, 2u, 5u, 100u, 255u, 256u, 300u, 65535u, 70000u}) {
        PScript other;
        auto* names = PArray<PString>::allocateBlock(1);
        ::new (&names[0]) PString();
        names[0].set("tock");
        other.m_functionNames.adoptOwned(names, 1);
        ASSERT_EQ(m_scheduler.addScript(other, &m_object, nullptr, "tock", period), PRESULT_OK);
        ASSERT_EQ(m_scheduler.removeScript(other, m_object, ""), PRESULT_OK);
        EXPECT_EQ(wheel(), before) << "period " << period;
    }
}

TEST_F(LoadWheel, RefusesAScriptThatWouldTakeASlotPast65535)
{
    // A step of 256 touches slot 7 alone, filling its 16-bit counter to the maximum.
    for (uint32_t i = 0; i < 65535; ++i)
        m_scheduler.addLoad(7, 256);
    const auto before = wheel();
    EXPECT_EQ(add(1), PRESULT_INVALID_ARGUMENT) << "slot 7 is full";
    EXPECT_EQ(m_scheduler.getScheduled(), nullptr);
    EXPECT_EQ(wheel(), before);
    // A pattern that misses the full slot is taken.
    ASSERT_EQ(add(2), PRESULT_OK);
    // Phase 0 of period 2 uses even slots and so avoids slot 7.
    EXPECT_EQ(m_scheduler.getScheduled()->m_phase, 0);
}

} // namespace
