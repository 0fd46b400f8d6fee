/*
 * These tests run real threads through create, join and destroy and compare what the thread sees
 * of itself with what its attributes asked for. The thread function parks on an event until create
 * has returned, then stores its name and nice value in a struct on the test's stack. The test must
 * join before it reads that struct or lets it go out of scope. A separate test forces one creation
 * to fail and then reuses the same thread object.
 */
#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "engine/core/threads/PEvent.h"
#include "engine/core/threads/PThread.h"

using namespace Quelm;

namespace {

struct Observed {
    PEvent created; // set once create has returned, so the name is in place
    std::string name;
    int nice = 0;
};

uint32_t observe(void* argument)
{
    Observed* observed = static_cast<Observed*>(argument);
    observed->created.wait();
    char name[32] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    observed->name = name;
    // Linux keeps a nice value per thread, so the thread's own id is passed to read this thread's
    // value.
    observed->nice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    return 0xC0DE1234u;
}

struct NameCase {
    const char* label;
    const char* name;
    const char* shown;
};

class PThreadName : public testing::TestWithParam<NameCase> {};

} // namespace

TEST_P(PThreadName, IsCutToWhatLinuxShowsAndTheExitCodeComesBackThroughJoin)
{
    Observed observed;
    ASSERT_EQ(observed.created.create(PEVENT_AUTO_RESET), PRESULT_OK);
    PThreadAttributes attributes(&observe);
    attributes.m_argument = &observed;
    attributes.m_name = GetParam().name;
    attributes.m_priority = PTHREAD_PRIORITY_BELOW_NORMAL;
    errno = 0;
    int callerNice = getpriority(PRIO_PROCESS, 0);

    PThread thread;
    ASSERT_EQ(thread.create(attributes), PRESULT_OK);
    EXPECT_TRUE(thread.isRunning());
    // The thread cannot finish before this call, so the isRunning check above does not race with
    // its exit.
    observed.created.set();
    uint32_t exitCode = 0;
    ASSERT_EQ(thread.join(&exitCode), PRESULT_OK);
    EXPECT_EQ(exitCode, 0xC0DE1234u);
    EXPECT_EQ(observed.name, GetParam().shown);
    EXPECT_EQ(observed.nice, callerNice + 1) << "below normal is one nice step down";
    EXPECT_EQ(thread.destroy(), PRESULT_OK);
    EXPECT_FALSE(thread.isRunning());
    EXPECT_EQ(thread.join(nullptr), PRESULT_UNKNOWN_ERROR) << "nothing left to join";
}

// Linux keeps 15 characters and a NUL, so "QuelmEngineWorkerThread3" is shown as
// "QuelmEngineWork".
INSTANTIATE_TEST_SUITE_P(Cases, PThreadName,
    testing::Values(NameCase{"Short", "Loader", "Loader"},
        NameCase{"Fifteen", "ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO"},
        NameCase{"Long", "QuelmEngineWorkerThread3", "QuelmEngineWork"},
        NameCase{"NullGivesDefault", nullptr, "QuelmEngineThre"}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.label); });

TEST(PThread, DefaultsOfTheAttributes)
{
    PThreadAttributes attributes(&observe);
    EXPECT_EQ(attributes.m_stackSize, 0x10000u);
    EXPECT_EQ(attributes.m_argument, nullptr);
    EXPECT_EQ(attributes.m_priority, PTHREAD_PRIORITY_NORMAL);
    EXPECT_STREQ(attributes.m_name, "QuelmEngineThread");
    EXPECT_EQ(attributes.m_flag, 1);
}

TEST(PThread, FailedCreationReportsNineAndLeavesNothingRunning)
{
    // Zero lets no creation through first: the very next create fails.
    PThread::injectCreateFailure(0);
    PThread thread;
    PThreadAttributes attributes([](void*) -> uint32_t { return 0; });
    EXPECT_EQ(thread.create(attributes), PRESULT_UNKNOWN_ERROR);
    EXPECT_FALSE(thread.isRunning());
    EXPECT_EQ(thread.join(nullptr), PRESULT_UNKNOWN_ERROR);
    ASSERT_EQ(thread.create(attributes), PRESULT_OK) << "the injected failure is used up";
    EXPECT_EQ(thread.join(nullptr), PRESULT_OK);
}
