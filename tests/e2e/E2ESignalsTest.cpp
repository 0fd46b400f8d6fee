// Runs ended from outside. SIGTERM or SIGINT while a command script waits in a command that runs frames of its own
// (WaitRoom for a room that never comes: 100,000 frames at the game's pace) ends the game program after its
// orderly shut-down, with the shell's code for the signal; and a run that outlives its bound is killed together
// with whatever it started.

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "E2ERun.h"

namespace TarvockE2E {
namespace {

namespace fs = std::filesystem;

// Only a hang passes it: the sanitized program shuts down in a few seconds even on a loaded machine.
constexpr std::chrono::seconds kEndBound{60};

struct SignalCase {
    const char* name;
    int signal;
};

class E2ESignal : public testing::TestWithParam<SignalCase> {};

TEST_P(E2ESignal, EndsAWaitForARoom)
{
    const int signal = GetParam().signal;
    E2ERun run;
    // The game in an empty working folder plays game frames without any room.
    run.signalAfterLine("Framerate:waiting:", signal, kEndBound);
    const E2EResult result =
        run.run(TARVOCK_E2E_GAME, {}, "Framerate(waiting)\nWaitRoom(999)\nQuit()\n", E2ERun::kHungRun,
                {kDiscardDrawing});
    ASSERT_TRUE(result.signalled) << result.output();
    ASSERT_FALSE(result.timedOut) << "the program went on after the signal; its output:\n" << result.output();
    EXPECT_EQ(result.exitCode, 128 + signal) << result.output();
    EXPECT_NE(std::find(result.lines.begin(), result.lines.end(), "Quit on signal " + std::to_string(signal)),
              result.lines.end())
        << result.output();
    // Ended from outside, not a wait that failed.
    EXPECT_EQ(std::find_if(result.lines.begin(), result.lines.end(),
                           [](const std::string& line) { return line.rfind("The run failed:", 0) == 0; }),
              result.lines.end())
        << result.output();
}

INSTANTIATE_TEST_SUITE_P(Signals, E2ESignal,
                         testing::Values(SignalCase{"Terminate", SIGTERM}, SignalCase{"Interrupt", SIGINT}),
                         [](const testing::TestParamInfo<SignalCase>& info) { return info.param.name; });

// Whether the process is gone: no longer there, or dead and waiting for its parent to collect it.
bool processEnded(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string fields;
    if (!std::getline(stat, fields))
        return true;
    const size_t nameEnd = fields.rfind(')');
    return nameEnd != std::string::npos && fields.compare(nameEnd, 3, ") Z") == 0;
}

TEST(E2ERunner, KillsAHungRunWithWhatItStarted)
{
    E2ERun run;
    const E2EResult result =
        run.run("/bin/sh", {"-c", "sleep 600 & echo $! > sleeper; wait"}, "", std::chrono::seconds(5));
    EXPECT_TRUE(result.timedOut);
    std::ifstream sleeperFile(result.workFolder / "sleeper");
    pid_t sleeper = 0;
    ASSERT_TRUE(sleeperFile >> sleeper) << "the shell did not start its child";
    // The kill is sent before the run returns; the child's end is the kernel's to finish.
    for (int i = 0; i < 1000 && !processEnded(sleeper); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(processEnded(sleeper)) << "the hung run's child " << sleeper << " still runs";
    if (!processEnded(sleeper))
        kill(sleeper, SIGKILL);
}

} // namespace
} // namespace TarvockE2E
