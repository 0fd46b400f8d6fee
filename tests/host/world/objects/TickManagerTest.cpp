/*
 * Checks that a TickManager queues additions and removals and applies them at the start of the
 * next Tick, before its members are ticked in order. Each fake tickable adds its letter to a
 * shared string, so one string comparison shows who was ticked, how often and in which order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "host/world/objects/TickManager.h"

namespace {

// Appends its name to a shared log on each tick and runs an optional action.
class NamedTickable final : public gml::ITickable {
public:
    NamedTickable(std::string& log, char name) : m_log(log), m_name(name) {}
    void Tick() override
    {
        m_log += m_name;
        if (onTick)
            onTick();
    }
    std::function<void()> onTick;

private:
    // Held by reference, so the string must outlive the tickable; the tests declare the log first
    // for that reason.
    std::string& m_log;
    char m_name;
};

TEST(TickManagerTest, WithNothingTicksNothing)
{
    TickManager ticks;
    ticks.Tick();
    EXPECT_TRUE(ticks.GetMembers().empty());
}

TEST(TickManagerTest, AppliesRemovalsBeforeAdditionsAtTheNextTick)
{
    std::string log;
    NamedTickable a(log, 'a'), b(log, 'b');
    TickManager ticks;
    ticks.QueueAdd(&a);
    ticks.QueueAdd(&b);
    ticks.QueueAdd(&a);
    EXPECT_TRUE(ticks.GetMembers().empty()) << "queued, not yet applied";
    ticks.Tick();
    EXPECT_EQ(log, "aba") << "queued twice, a member twice, ticked in order";

    ticks.QueueRemove(&a);
    ticks.QueueRemove(&b);
    ticks.QueueAdd(&b);
    ticks.Tick();
    EXPECT_EQ(log, "aba" "b") << "both memberships of a gone at once; b removed then added stays";
}

TEST(TickManagerTest, ATickableThatRemovesItselfIsTickedThisFrameAndNotTheNext)
{
    std::string log;
    NamedTickable a(log, 'a'), b(log, 'b');
    TickManager ticks;
    // Queued while Tick is going through the members, so b still gets its turn in the same frame.
    a.onTick = [&] { ticks.QueueRemove(&a); };
    ticks.QueueAdd(&a);
    ticks.QueueAdd(&b);
    ticks.Tick();
    ticks.Tick();
    EXPECT_EQ(log, "ab" "b");
}

} // namespace
