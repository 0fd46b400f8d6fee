/*
 * Drives the built plug-in from outside, as a shared library reached through dlopen and dlsym. The
 * fixture gives each test a temporary folder with a copy of the plug-in, and a test may add a
 * recording light library next to it. Calls go in through the exports, and the tests compare
 * return values, captured standard output and the recorder's call list. The recorder must be
 * configured before the AlienInitialize that is meant to find it. Two tests go another way: one
 * reads the symbol table with a tool, one runs a child program to its exit.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/lightfx/LightFxRecorder.h"

// POSIX leaves this declaration to the program; posix_spawn gets it so the child inherits the
// environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Export = double (*)();

// Compared as a set, so the order is free, but an additional or missing export fails the first
// test.
const char* const kExports[] = {"AlienInitialize", "AlienRelease", "AlienRotatePink", "AlienRotateYellow",
                                "DeathBlink"};

// Standard output of the calls made while it lives, through a temporary file behind descriptor 1.
class StdoutCapture {
public:
    StdoutCapture()
    {
        // Text buffered before the capture must leave now, or it would be flushed into the
        // temporary file and counted as the export's output.
        std::fflush(stdout);
        // This duplicate is the only way back to the real standard output once descriptor 1 is
        // replaced.
        m_saved = dup(STDOUT_FILENO);
        m_file = std::tmpfile();
        dup2(fileno(m_file), STDOUT_FILENO);
    }
    ~StdoutCapture() { finish(); }
    // Puts descriptor 1 back and returns the text. A second call, such as the destructor's, finds
    // m_file null and returns the same text again.
    std::string finish()
    {
        if (!m_file)
            return m_text;
        // Flush before switching back, otherwise the tail of the captured text would reach the
        // real output.
        std::fflush(stdout);
        dup2(m_saved, STDOUT_FILENO);
        close(m_saved);
        // Descriptor 1 shared its offset with the file, which therefore stands at the end of the
        // text.
        std::rewind(m_file);
        char buffer[4096];
        size_t read;
        while ((read = std::fread(buffer, 1, sizeof buffer, m_file)) > 0)
            m_text.append(buffer, read);
        std::fclose(m_file);
        m_file = nullptr;
        return m_text;
    }

private:
    int m_saved = -1;
    std::FILE* m_file = nullptr;
    std::string m_text;
};

// A temporary folder holding a copy of the built plug-in and, when a test adds it, of our recording LightFX.
class AlienInZelboLibrary : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/alien-in-zelbo-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = pattern;
        fs::copy_file(TARVOCK_PLUGIN_PATH, m_folder / "libAlienInZelbo.so");
    }

    // The plug-in goes first because it may still call the recorder while it unloads.
    // unloadPlugin() clears the handle, so a plug-in already closed is skipped here.
    void TearDown() override
    {
        if (m_plugin) {
            EXPECT_EQ(dlclose(m_plugin), 0);
        }
        if (m_lightFx)
            dlclose(m_lightFx);
        std::error_code ignored;
        // With an error_code the removal reports failure instead of throwing, so a leftover folder
        // does not fail the test.
        fs::remove_all(m_folder, ignored);
    }

    // Copies the recorder in and opens it first, so the plug-in later opens the same instance.
    void addLightFx(std::vector<std::uint32_t> lightsPerDevice, LightFxResult initializeResult = 0)
    {
        fs::copy_file(TARVOCK_LIGHTFX_PATH, m_folder / "libLightFX.so");
        // RTLD_LOCAL keeps the recorder's symbols out of the global scope, so the plug-in has to
        // open the library itself to reach them.
        m_lightFx = dlopen((m_folder / "libLightFX.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_lightFx, nullptr) << dlerror();
        m_setDevices = recorder<LightFxRecorderSetDevicesFunction>("LightFxRecorder_SetDevices");
        m_callCount = recorder<LightFxRecorderCallCountFunction>("LightFxRecorder_CallCount");
        m_getCall = recorder<LightFxRecorderGetCallFunction>("LightFxRecorder_GetCall");
        // The index is the device and the value its number of lights: {2, 1} means lights 0 and 1
        // on device 0 and light 0 on device 1.
        m_setDevices(std::uint32_t(lightsPerDevice.size()), lightsPerDevice.data());
        recorder<LightFxRecorderSetResultsFunction>("LightFxRecorder_SetResults")(initializeResult, 0);
    }

    void loadPlugin()
    {
        m_plugin = dlopen((m_folder / "libAlienInZelbo.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_plugin, nullptr) << dlerror();
    }

    void unloadPlugin()
    {
        ASSERT_EQ(dlclose(m_plugin), 0);
        m_plugin = nullptr;
    }

    // Calls an export; what it wrote to standard output goes to output.
    double call(const char* name, std::string* output = nullptr)
    {
        const auto function = reinterpret_cast<Export>(dlsym(m_plugin, name));
        // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a
        // function returning double. The tests expect 0.0 or 1.0, so -1.0 cannot pass for a
        // result.
        EXPECT_NE(function, nullptr) << name;
        if (!function)
            return -1.0;
        StdoutCapture capture;
        const double result = function();
        // Finished before returning, so that failure messages printed by the caller reach the real
        // output.
        const std::string text = capture.finish();
        if (output)
            *output = text;
        return result;
    }

    // Asks for entries 0, 1, 2 and so on until the recorder has none at that index. Needs
    // addLightFx() first, which sets m_getCall.
    std::vector<LightFxCall> calls()
    {
        std::vector<LightFxCall> all;
        LightFxCall call{};
        for (std::uint32_t i = 0; m_getCall(i, &call); ++i)
            all.push_back(call);
        return all;
    }

    // Includes the update made by the set-up itself, so a count of 3 means two ticks.
    size_t updates()
    {
        const auto all = calls();
        return size_t(std::count_if(all.begin(), all.end(),
                                    [](const LightFxCall& c) { return c.kind == kLightFxCallUpdate; }));
    }

    // Polls until the condition holds (the colour thread ticks every 50 ms) or ten seconds pass.
    static bool waitFor(const std::function<bool()>& condition)
    {
        // The steady clock keeps the limit at ten seconds even if the system time is changed
        // meanwhile.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    // Looks the name up in the recorder's handle, so addLightFx() must have opened it. A missing
    // name records a failure and gives null.
    template <typename Function>
    Function recorder(const char* name)
    {
        const auto function = reinterpret_cast<Function>(dlsym(m_lightFx, name));
        EXPECT_NE(function, nullptr) << name;
        return function;
    }

    fs::path m_folder;
    void* m_plugin = nullptr;
    void* m_lightFx = nullptr;
    // These three stay null until addLightFx() runs; calls() and updates() depend on them.
    LightFxRecorderSetDevicesFunction m_setDevices = nullptr;
    LightFxRecorderCallCountFunction m_callCount = nullptr;
    LightFxRecorderGetCallFunction m_getCall = nullptr;
};

TEST_F(AlienInZelboLibrary, ExportsOnlyTheFiveFunctions)
{
    // -D lists the dynamic symbols and --defined-only drops those the plug-in merely imports.
    const std::string command = std::string(TARVOCK_NM) + " -D --defined-only " + TARVOCK_PLUGIN_PATH;
    std::FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string listing;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe))
        listing += buffer;
    // pclose waits for the tool and gives its exit status, so a failed run is not mistaken for an
    // empty listing.
    ASSERT_EQ(pclose(pipe), 0) << command;

    std::set<std::string> names;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string address, type, name;
        // A defined symbol has three fields: "0000000000001139 T DeathBlink" leaves DeathBlink in
        // name.
        fields >> address >> type >> name;
        names.insert(name);
    }
    EXPECT_EQ(names, std::set<std::string>(std::begin(kExports), std::end(kExports))) << listing;

    loadPlugin();
    for (const char* name : kExports)
        EXPECT_NE(dlsym(m_plugin, name), nullptr) << name;
}

TEST_F(AlienInZelboLibrary, WithoutLightFxInitializeFailsAndALaterOneRetries)
{
    loadPlugin();
    std::string output;
    EXPECT_EQ(call("AlienInitialize", &output), 0.0);
    EXPECT_EQ(output, "Failed to load LightFX.dll.\n");
    for (const char* name : {"AlienRotatePink", "AlienRotateYellow", "DeathBlink", "AlienRelease"}) {
        EXPECT_EQ(call(name, &output), 0.0) << name;
        EXPECT_EQ(output, "") << name;
    }

    // The library arrives while the plug-in is already loaded, so success here shows that each
    // attempt looks for it again.
    addLightFx({1});
    EXPECT_EQ(call("AlienInitialize", &output), 1.0);
    // Real time passes here, so any reading from 0.00 to 0.99 is accepted.
    EXPECT_TRUE(std::regex_match(output, std::regex(R"(Elapsed time \[0\.\d\d\] seconds\n)"))) << output;
    EXPECT_EQ(call("AlienRelease"), 0.0);
}

struct FailureCase {
    std::string name;
    LightFxResult result;
    std::string message;
};

class AlienInZelboLibraryFailure : public AlienInZelboLibrary, public testing::WithParamInterface<FailureCase> {};

TEST_P(AlienInZelboLibraryFailure, InitializePrintsTheMessage)
{
    // The result must be set before the call below, which is the one that receives it.
    addLightFx({1}, GetParam().result);
    loadPlugin();
    std::string output;
    EXPECT_EQ(call("AlienInitialize", &output), 0.0);
    EXPECT_EQ(output, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Results, AlienInZelboLibraryFailure,
    testing::Values(FailureCase{"NoDevice", 3, "There is not AlienFX device available.\n"},
                    FailureCase{"Error", 5, "There was an error initializing the AlienFX device.\n"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST_F(AlienInZelboLibrary, ColourThreadTicksUntilRelease)
{
    // Three lights on two devices make a tick four calls long: three colours and one update.
    addLightFx({2, 1});
    loadPlugin();
    std::string output;
    ASSERT_EQ(call("AlienInitialize", &output), 1.0);
    EXPECT_TRUE(std::regex_match(output, std::regex(R"(Elapsed time \[0\.\d\d\] seconds\n)"))) << output;
    EXPECT_EQ(call("AlienInitialize", &output), 1.0) << "already running";
    EXPECT_EQ(output, "");
    EXPECT_EQ(call("AlienRotateYellow"), 0.0);
    // Counted from the colour change, not from the set-up: on a busy machine the thread may have ticked three times
    // before it, and the release would then come before any yellow tick.
    const size_t updatesAtYellow = updates();
    ASSERT_TRUE(waitFor([&] { return updates() >= updatesAtYellow + 3; })) << "the colour thread ticks";

    EXPECT_EQ(call("AlienRelease"), 0.0);
    const std::vector<LightFxCall> afterRelease = calls();
    // Longer than two 50 ms ticks, so a thread still running would have added calls by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    EXPECT_EQ(m_callCount(), afterRelease.size()) << "no tick after the release";
    ASSERT_FALSE(afterRelease.empty());
    EXPECT_EQ(afterRelease.back().kind, kLightFxCallRelease);

    // After the set-up's update: ticks of three colour calls in list order and one update.
    const auto firstTick = std::find_if(afterRelease.begin(), afterRelease.end(), [](const LightFxCall& c) {
                               // The first update belongs to the set-up; one past it starts the
                               // first tick.
                               return c.kind == kLightFxCallUpdate;
                           }) + 1;
    // The last entry is the release checked above, so it is left out of the ticks.
    const std::vector<LightFxCall> ticks(firstTick, afterRelease.end() - 1);
    // Three ticks of four calls were awaited after the colour change. A remainder by 4 would mean
    // that the release cut into a tick.
    ASSERT_GE(ticks.size(), 12u);
    ASSERT_EQ(ticks.size() % 4, 0u);
    const std::uint32_t order[3][2] = {{0, 0}, {0, 1}, {1, 0}};
    for (size_t i = 0; i < ticks.size(); ++i) {
        const LightFxCall& c = ticks[i];
        if (i % 4 == 3) {
            EXPECT_EQ(c.kind, kLightFxCallUpdate) << i;
            continue;
        }
        ASSERT_EQ(c.kind, kLightFxCallSetLightColor) << i;
        EXPECT_EQ(c.device, order[i % 4][0]) << i;
        EXPECT_EQ(c.light, order[i % 4][1]) << i;
        EXPECT_EQ(c.color.brightness, 255) << i;
    }
    // The last tick blends yellow (240, 240, 14) and white (240, 240, 240).
    const LightFxColor last = ticks[ticks.size() - 2].color;
    // The moment of the last tick is unknown, so these are lower bounds: the smaller channel of
    // the two colours, less one step for truncation.
    EXPECT_GE(last.red, 239);
    EXPECT_GE(last.green, 239);
    EXPECT_GE(last.blue, 13);
}

TEST_F(AlienInZelboLibrary, UnloadWithTheLightsOnJoinsAndReleases)
{
    addLightFx({1});
    loadPlugin();
    ASSERT_EQ(call("AlienInitialize"), 1.0);
    EXPECT_EQ(call("DeathBlink"), 0.0);
    ASSERT_TRUE(waitFor([&] { return updates() >= 3; }));

    // No AlienRelease before this: the unload itself has to stop the thread and release the
    // lights.
    unloadPlugin();
    // The recorder can still be asked because the test holds its own handle to it.
    const std::uint32_t count = m_callCount();
    std::vector<LightFxCall> all = calls();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back().kind, kLightFxCallRelease);
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    EXPECT_EQ(m_callCount(), count) << "the colour thread ended with the unload";
}

TEST_F(AlienInZelboLibrary, ProgramLeavingMainWithTheLightsOnExits)
{
    // Copied without addLightFx(), as the library is to be opened in the child and not in this
    // process.
    fs::copy_file(TARVOCK_LIGHTFX_PATH, m_folder / "libLightFX.so");
    const std::string folder = m_folder.string();
    char* argv[] = {const_cast<char*>(TARVOCK_EXIT_CHILD_PATH), const_cast<char*>(folder.c_str()), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, TARVOCK_EXIT_CHILD_PATH, nullptr, nullptr, argv, environ), 0);

    int status = 0;
    // With WNOHANG waitpid returns 0 while the child runs and its id once it has ended, which
    // makes it fit for polling.
    const bool ended = waitFor([&] { return waitpid(child, &status, WNOHANG) == child; });
    if (!ended) {
        // A hanging child is killed and reaped, so it does not outlive the test.
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    ASSERT_TRUE(ended) << "the program hangs at exit";
    // Death by a signal fails here; the exit code below has a meaning only after a normal exit.
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
