#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/base/PTTYCallback.h"
#include "engine/core/threads/PThread.h"
#include "host/shell/system/CMasterTTYCallback.h"
#include "host/shell/system/CrashHandler.h"

// The crashing functions have external linkage: the test program exports its symbols, as the game does, so the
// trace can name them.
// The null store is the point here: the undefined-behaviour checker must let it reach the hardware.
__attribute__((noinline, no_sanitize("undefined"))) void crashTestNullWrite()
{
    volatile int* volatile target = nullptr;
    *target = 1;
}

#pragma GCC diagnostic ignored "-Winfinite-recursion"
__attribute__((noinline)) int crashTestRecurse(int depth)
{
    volatile char pad[512];
    pad[0] = char(depth);
    return crashTestRecurse(depth + 1) + pad[0]; // not a tail call
}

void crashTestOverflow() { crashTestRecurse(0); }

__attribute__((noinline)) void crashTestThrow() { throw std::runtime_error("uncaught"); }

// On a thread of its own: no frame catches, so the exception ends the process where it was thrown.
uint32_t crashTestThrowEntry(void*)
{
    crashTestThrow();
    return 0;
}

void crashTestThrowOnEngineThread()
{
    Quelm::PThreadAttributes attributes(&crashTestThrowEntry);
    Quelm::PThread thread;
    thread.create(attributes);
    thread.join(nullptr);
}

uint32_t crashTestOverflowEntry(void*)
{
    crashTestRecurse(0);
    return 0;
}

void crashTestOverflowOnEngineThread()
{
    Quelm::PThreadAttributes attributes(&crashTestOverflowEntry);
    Quelm::PThread thread;
    thread.create(attributes);
    thread.join(nullptr);
}

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

struct CrashCase {
    const char* name;
    void (*crash)();
    int signal;
    const char* faultingFunction;
    const char* standardError; // a regex the child's standard error matches
};

class CrashLog : public testing::TestWithParam<CrashCase> {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("tarvock_crash_" + std::to_string(::getpid()) + "_" + GetParam().name);
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
};

// In the child: the log lands in the working folder, and the signal's course after the log is the default one
// (not a sanitizer's report), so the child ends by it.
void crashInFolder(const fs::path& folder, void (*crash)())
{
    if (chdir(folder.c_str()) != 0)
        std::_Exit(2);
    for (int signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT})
        std::signal(signal, SIG_DFL);
    InstallCrashHandler();
    crash();
    std::_Exit(3);
}

TEST_P(CrashLog, WritesTheTraceAndEndsByTheSignal)
{
    const CrashCase& c = GetParam();
    EXPECT_EXIT(crashInFolder(folder, c.crash), testing::KilledBySignal(c.signal), c.standardError);

    const std::string log = readAll(folder / "Crash.log");
    EXPECT_EQ(log.rfind("\n<<<<<<<<<<<<<<< UNHANDLED EXCEPTION OCCURED >>>>>>>>>>>>>\n", 0), 0u) << log;
    // The first frame line is the faulting one: "<cs>:<16 hex digits> <module>, <symbol>...".
    std::istringstream lines(log.substr(log.find(">>>\n") + 4));
    std::string line;
    std::getline(lines, line);
    EXPECT_TRUE(testing::internal::RE::PartialMatch(line, testing::internal::RE("^[0-9A-F]{4}:[0-9A-F]{16} ")))
        << line;
    EXPECT_NE(log.find(c.faultingFunction), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(
    Crashes, CrashLog,
    testing::Values(CrashCase{"NullWrite", &crashTestNullWrite, SIGSEGV, "crashTestNullWrite", ""},
                    CrashCase{"StackOverflow", &crashTestOverflow, SIGSEGV, "crashTestRecurse",
                              "EXCEPTION_STACK_OVERFLOW occurred"},
                    CrashCase{"StackOverflowOnEngineThread", &crashTestOverflowOnEngineThread, SIGSEGV,
                              "crashTestRecurse", "EXCEPTION_STACK_OVERFLOW occurred"},
                    CrashCase{"UncaughtException", &crashTestThrowOnEngineThread, SIGABRT, "crashTestThrow", "uncaught"}),
    [](const testing::TestParamInfo<CrashCase>& info) { return std::string(info.param.name); });

// The per-user folder of these tests: a folder of their own, the previous setting restored after.
class DebugLog : public testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("tarvock_debuglog_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        const char* before = std::getenv("TARVOCK_USER_DIR");
        hadSetting = before != nullptr;
        saved = before ? before : "";
        setenv("TARVOCK_USER_DIR", folder.c_str(), 1);
        previous = Quelm::setTTYCallback(&callback);
    }
    void TearDown() override
    {
        Quelm::setTTYCallback(previous);
        if (hadSetting)
            setenv("TARVOCK_USER_DIR", saved.c_str(), 1);
        else
            unsetenv("TARVOCK_USER_DIR");
        fs::remove_all(folder);
    }

    fs::path folder;
    bool hadSetting = false;
    std::string saved;
    CMasterTTYCallback callback;
    Quelm::PTTYCallback* previous = nullptr;
};

TEST_F(DebugLog, HoldsTheLatestMessageOnly)
{
    Quelm::ttyPrintf(Quelm::PTTY_INFO, "Loading Room %i\n", 3);
    Quelm::ttyPrintf(Quelm::PTTY_ERROR, "Unloading cluster %s\n", "rooms");
    EXPECT_EQ(readAll(folder / "debug.log"), "Unloading cluster rooms\n");
}

// The file stays open between messages only while its path still names it: removed, moved aside or in another
// folder, the next message makes it again where the setting says.
TEST_F(DebugLog, FollowsTheFileAtItsPath)
{
    Quelm::ttyPrintf(Quelm::PTTY_ERROR, "first\n");
    fs::remove(folder / "debug.log");
    Quelm::ttyPrintf(Quelm::PTTY_ERROR, "second\n");
    EXPECT_EQ(readAll(folder / "debug.log"), "second\n");

    fs::rename(folder / "debug.log", folder / "aside.log");
    Quelm::ttyPrintf(Quelm::PTTY_ERROR, "third\n");
    EXPECT_EQ(readAll(folder / "debug.log"), "third\n");
    EXPECT_EQ(readAll(folder / "aside.log"), "second\n");

    fs::remove_all(folder);
    Quelm::ttyPrintf(Quelm::PTTY_ERROR, "fourth\n");
    EXPECT_EQ(readAll(folder / "debug.log"), "fourth\n");

    setenv("TARVOCK_USER_DIR", (folder / "other").c_str(), 1);
    Quelm::ttyPrintf(Quelm::PTTY_ERROR, "fifth\n");
    EXPECT_EQ(readAll(folder / "other" / "debug.log"), "fifth\n");
    EXPECT_EQ(readAll(folder / "debug.log"), "fourth\n");
}

// The file is written over in place: whatever stood there before, it ends holding the last message alone.
struct DebugLogCase {
    const char* name;
    const char* left; // the file's content before the messages (null: no file)
    std::vector<std::string> messages;
    const char* expected;
};

void PrintTo(const DebugLogCase& row, std::ostream* out) { *out << row.name; }

class DebugLogReplace : public DebugLog, public testing::WithParamInterface<DebugLogCase> {};

TEST_P(DebugLogReplace, HoldsTheLastMessageWhole)
{
    const DebugLogCase& row = GetParam();
    if (row.left) {
        fs::create_directories(folder);
        std::ofstream(folder / "debug.log", std::ios::binary) << row.left;
    }
    for (const std::string& message : row.messages)
        Quelm::ttyPrintf(Quelm::PTTY_ERROR, "%s", message.c_str());
    EXPECT_EQ(readAll(folder / "debug.log"), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Replace, DebugLogReplace,
    testing::Values(DebugLogCase{"ShorterAfterLonger", nullptr, {"Unloading cluster rooms\n", "Room 3\n"}, "Room 3\n"},
                    DebugLogCase{"SameLength", nullptr, {"object 78\n", "object 85\n", "object 78\n"}, "object 78\n"},
                    DebugLogCase{"EmptyAfterText", nullptr, {"Loading Room 3\n", ""}, ""},
                    DebugLogCase{"OverAnEarlierRunsLongerText", "an earlier run's last message, a long one\n",
                                 {"short\n"}, "short\n"}),
    [](const testing::TestParamInfo<DebugLogCase>& info) { return std::string(info.param.name); });

} // namespace
