/*
 * Checks that formatted output reaches the one installed callback and what is installed after a
 * callback dies. A recorder stores each message; setTTYCallback hands back the callback it
 * replaces, which the tests reinstall so that later tests start from the same state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/base/PTTYCallback.h"

using namespace Quelm;

namespace {

struct Recorder : PTTYCallback {
    std::vector<std::pair<int32_t, std::string>> messages;
    void print(int32_t level, const char* text) override { messages.emplace_back(level, text); }
};

PTTYCallback* installed() { return *getTTYCallback(); }

} // namespace

TEST(TTY, LongOutputIsCutToTheBufferLessTerminator)
{
    Recorder recorder;
    PTTYCallback* previous = setTTYCallback(&recorder);
    // Must be longer than kTTYBufferSize, or nothing would be cut and the size check would fail.
    std::string wide(20000, 'x');
    ttyPrintf(PTTY_WARNING, "%s", wide.c_str());
    setTTYCallback(previous);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].first, PTTY_WARNING);
    EXPECT_EQ(recorder.messages[0].second.size(), size_t(kTTYBufferSize - 1));
}

TEST(TTY, DestroyingTheInstalledCallbackFallsBackToTheDefaultNotThePreviousOne)
{
    PTTYCallback* defaultCallback = installed();
    Recorder a;
    {
        // The inner scope destroys b while it is installed and a is still alive, so a fallback to
        // a would be possible and would show.
        Recorder b;
        EXPECT_EQ(setTTYCallback(&a), defaultCallback);
        EXPECT_EQ(setTTYCallback(&b), &a) << "second install returns the first";
    }
    EXPECT_EQ(installed(), defaultCallback) << "destroying B reinstalls the default, not A";
}

TEST(TTY, DestroyingACallbackThatIsNotInstalledChangesNothing)
{
    Recorder a;
    PTTYCallback* previous = setTTYCallback(&a);
    {
        Recorder other;
    }
    EXPECT_EQ(installed(), &a);
    ttyPrintf(PTTY_INFO, "value %d\n", 42);
    ASSERT_EQ(a.messages.size(), 1u);
    EXPECT_EQ(a.messages[0].second, "value 42\n");
    setTTYCallback(previous);
}

TEST(TTY, DefaultCallbackWritesToStderrAndFatalOnlyWritesWithoutADebugger)
{
    // Capturing stderr works here because no recorder is installed, so the default callback gets
    // both messages.
    testing::internal::CaptureStderr();
    ttyPrintf(PTTY_INFO, "hello %s\n", "log");
    ttyPrintf(PTTY_FATAL, "fatal\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "hello log\nfatal\n");
}
