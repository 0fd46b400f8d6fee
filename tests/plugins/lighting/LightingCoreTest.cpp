/*
 * Tests the core of the plug-in without a real library, clock or thread. The fixture builds a
 * LightingCore on a fake provider, whose symbols lead to functions that write into one shared
 * recorder, and on a clock that moves when a test moves it. Starting and awaiting the thread are
 * callbacks that count, and the tests call ColorThreadTick themselves, so results do not depend on
 * timing. A typical test sets up the fakes, initializes, acts, and then compares the recorded
 * calls and the printed text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "plugins/lighting/LightingCore.h"

using namespace Lighting;

namespace {

// The lighting library as a table of functions over one recorder; the core runs on the test's thread only.
struct FakeLightFx {
    // What the fake Initialize and Release return: 0 is success, other values are failures.
    LightFxResult initializeResult = 0;
    LightFxResult releaseResult = 0;
    // Indexed by device; each value is that device's number of lights.
    std::vector<std::uint32_t> lightsPerDevice;
    // Asking for the description of one of these lights fails, which the core takes as unusable.
    std::vector<LightAddress> failingLights;
    // Names of the calls that change something, in order. The queries for devices, lights and
    // descriptions are not logged, so expected lists stay short.
    std::vector<std::string> calls;
    // Grows together with colors: entry i of both comes from the same SetLightColor call.
    std::vector<LightAddress> colored;
    std::vector<LightFxColor> colors;
    std::vector<std::uint32_t> descriptionSizes;
};
// The library's functions are plain pointers without a context argument, so they find the recorder
// here. The fixture sets it and clears it again.
FakeLightFx* g_fake = nullptr;

LightFxResult fakeInitialize()
{
    g_fake->calls.push_back("Initialize");
    return g_fake->initializeResult;
}
LightFxResult fakeRelease()
{
    g_fake->calls.push_back("Release");
    return g_fake->releaseResult;
}
LightFxResult fakeReset()
{
    g_fake->calls.push_back("Reset");
    return 0;
}
LightFxResult fakeUpdate()
{
    g_fake->calls.push_back("Update");
    return 0;
}
LightFxResult fakeGetNumDevices(std::uint32_t* count)
{
    // The core must pass in a zeroed count, so that a library which leaves it untouched reads as
    // having no devices.
    EXPECT_EQ(*count, 0u) << "the count is cleared before the call";
    *count = std::uint32_t(g_fake->lightsPerDevice.size());
    return 0;
}
LightFxResult fakeGetDeviceDescription(std::uint32_t, char* text, std::uint32_t size, std::uint8_t* type)
{
    // Light descriptions add to the same list, so one check covers the buffer size given for both.
    g_fake->descriptionSizes.push_back(size);
    std::strcpy(text, "device");
    *type = 2;
    return 0;
}
LightFxResult fakeGetNumLights(std::uint32_t device, std::uint32_t* count)
{
    EXPECT_EQ(*count, 0u) << "the count is cleared before the call";
    *count = g_fake->lightsPerDevice.at(device);
    return 0;
}
LightFxResult fakeGetLightDescription(std::uint32_t device, std::uint32_t light, char* text, std::uint32_t size)
{
    g_fake->descriptionSizes.push_back(size);
    // A failing light returns before writing any text, so the core has just the result to go by.
    for (const LightAddress& failing : g_fake->failingLights)
        if (failing == LightAddress{device, light})
            return 1;
    std::strcpy(text, "light");
    return 0;
}
LightFxResult fakeSetLightColor(std::uint32_t device, std::uint32_t light, const LightFxColor* color)
{
    g_fake->calls.push_back("SetLightColor");
    g_fake->colored.push_back({device, light});
    g_fake->colors.push_back(*color);
    return 0;
}
LightFxResult fakeGetLightColor(std::uint32_t, std::uint32_t, LightFxColor*)
{
    // The core may look this function up but is not expected to call it.
    ADD_FAILURE() << "never called";
    return 0;
}

// Counts opens and closes and fails the test when their order is wrong: the library is open
// exactly while opens is greater than closes.
class FakeProvider final : public LightFxProvider {
public:
    bool present = true;
    int opens = 0;
    int closes = 0;
    // A test erases an entry to imitate a library lacking that function; symbol() then returns
    // null for it.
    std::map<std::string, void*> symbols = {
        {"LFX_Initialize", reinterpret_cast<void*>(&fakeInitialize)},
        {"LFX_Release", reinterpret_cast<void*>(&fakeRelease)},
        {"LFX_Reset", reinterpret_cast<void*>(&fakeReset)},
        {"LFX_Update", reinterpret_cast<void*>(&fakeUpdate)},
        {"LFX_GetNumDevices", reinterpret_cast<void*>(&fakeGetNumDevices)},
        {"LFX_GetDeviceDescription", reinterpret_cast<void*>(&fakeGetDeviceDescription)},
        {"LFX_GetNumLights", reinterpret_cast<void*>(&fakeGetNumLights)},
        {"LFX_GetLightDescription", reinterpret_cast<void*>(&fakeGetLightDescription)},
        {"LFX_SetLightColor", reinterpret_cast<void*>(&fakeSetLightColor)},
        {"LFX_GetLightColor", reinterpret_cast<void*>(&fakeGetLightColor)}};

    bool open() override
    {
        // Equal counts mean that nothing is open. A second open without a close in between would
        // lose the first handle.
        EXPECT_EQ(opens, closes) << "opened over an open library";
        if (!present)
            return false;
        // Reached on success only, so a failed attempt needs no matching close.
        ++opens;
        return true;
    }
    void* symbol(const char* name) override
    {
        EXPECT_GT(opens, closes) << "symbol of a closed library";
        const auto it = symbols.find(name);
        return it == symbols.end() ? nullptr : it->second;
    }
    void close() override { ++closes; }
};

// Two independent clocks, which a test may move by different amounts. Neither starts at zero, so a
// core that used raw readings instead of the time since its start would be found out.
class FakeClock final : public LightingClock {
public:
    std::int64_t milliseconds = 5000;
    std::int64_t calendar = 1700000000;
    std::int64_t processMilliseconds() override { return milliseconds; }
    std::int64_t calendarSeconds() override { return calendar; }
};

class LightingCoreTest : public testing::Test {
protected:
    LightingCoreTest() { g_fake = &fake; }
    ~LightingCoreTest() override { g_fake = nullptr; }

    // The callback is where a thread would be started. Here it just counts, so threadStarts tells
    // how often the core asked for one.
    double initialize() { return core.AlienInitialize([this] { ++threadStarts; }); }
    double release() { return core.AlienRelease([this] { ++threadWaits; }); }
    // Empties the output while returning it, so the next check sees only text printed after this
    // one.
    std::string takeOutput() { return std::exchange(output, {}); }
    int count(const std::string& call) const { return int(std::count(fake.calls.begin(), fake.calls.end(), call)); }

    // The fakes and output come before core, which is built on them: members are constructed in
    // this order and destroyed in reverse.
    FakeLightFx fake;
    FakeProvider provider;
    FakeClock clock;
    std::string output;
    LightingCore core{provider, clock, [this](std::string_view text) { output += text; }};
    int threadStarts = 0;
    int threadWaits = 0;
};

// The expected colour for weight w of b: 0 gives a, 1 gives b. The mixing happens in Lab, and
// mixing the RGB channels directly would give other values between the ends.
RgbColor blendAt(double w, HsvColor a, HsvColor b)
{
    const RgbColor rgbA = HsvToRgb(a);
    const RgbColor rgbB = HsvToRgb(b);
    const LabColor labA = RgbToLab(rgbA.red, rgbA.green, rgbA.blue);
    const LabColor labB = RgbToLab(rgbB.red, rgbB.green, rgbB.blue);
    return LabToRgb((1 - w) * labA.L + w * labB.L, (1 - w) * labA.a + w * labB.a, (1 - w) * labA.b + w * labB.b);
}

// The two clock offsets are separate so that a case can show which of them the timer reads.
struct TimingCase {
    std::string name;
    AnimationMode mode;
    std::int64_t calendarSeconds; // after the start
    std::int64_t milliseconds;    // after the start
    double seconds;               // the timer's reading
    double weight;                // of colour B
};

class LightingCoreTiming : public LightingCoreTest, public testing::WithParamInterface<TimingCase> {};

TEST_P(LightingCoreTiming, TickShowsTheBlendOfItsMoment)
{
    const TimingCase& c = GetParam();
    fake.lightsPerDevice = {1};
    ASSERT_EQ(initialize(), 1.0);
    // Pulse is tried with pink and cyan, blink with red and black.
    const HsvColor a = c.mode == AnimationMode::Pulse ? HsvColor{302, 240, 240} : HsvColor{0, 240, 240};
    const HsvColor b = c.mode == AnimationMode::Pulse ? HsvColor{188, 240, 240} : HsvColor{0, 0, 0};
    core.SetColorPair(c.mode, a, b);
    // Moved after the set-up, because the timer starts there; moving the clocks earlier would
    // leave the reading at zero.
    clock.calendar += c.calendarSeconds;
    clock.milliseconds += c.milliseconds;

    // Reading and weight are checked before the colour, so a failure shows which of the stages
    // went wrong.
    EXPECT_DOUBLE_EQ(core.elapsedSeconds(), c.seconds);
    EXPECT_NEAR(LightingCore::weight(c.mode, core.elapsedSeconds()), c.weight, 1e-9);
    core.ColorThreadTick();
    // One light and one tick give exactly one colour.
    ASSERT_EQ(fake.colors.size(), 1u);
    const LightFxColor got = fake.colors[0];
    const RgbColor expected = blendAt(c.weight, a, b);
    // Weights such as sin(pi) are 1e-12 off the ideal: a channel may then land one step lower.
    EXPECT_NEAR(got.red, expected.red, 1);
    EXPECT_NEAR(got.green, expected.green, 1);
    EXPECT_NEAR(got.blue, expected.blue, 1);
    EXPECT_EQ(got.brightness, 255);
}

// Pulse follows 0.5 + 0.5 * sin(t * pi / 2): 1 second gives 1, 3 seconds give 0. Blink counts
// thirds of a second and shows B on odd ones: 0.334 is in third 1, so B, and 0.667 in third 2, so
// A. At 3601 seconds the count is 10803, odd, so B. For the change of clock, 3600 calendar seconds
// with 3600.7 on the process clock read 3600.0, while 3599 with 3599.25 read 3599.25.
INSTANTIATE_TEST_SUITE_P(
    Moments, LightingCoreTiming,
    testing::Values(
        TimingCase{"PulseStartsAtTheMidpoint", AnimationMode::Pulse, 0, 0, 0.0, 0.5},
        TimingCase{"PulseShowsBAtOneSecond", AnimationMode::Pulse, 1, 1000, 1.0, 1.0},
        TimingCase{"PulseMidpointAtTwoSeconds", AnimationMode::Pulse, 2, 2000, 2.0, 0.5},
        TimingCase{"PulseShowsAAtThreeSeconds", AnimationMode::Pulse, 3, 3000, 3.0, 0.0},
        TimingCase{"BlinkShowsAAtTheStart", AnimationMode::Blink, 0, 0, 0.0, 0.0},
        TimingCase{"BlinkShowsAJustBeforeAThird", AnimationMode::Blink, 0, 333, 0.333, 0.0},
        TimingCase{"BlinkShowsBFromAThird", AnimationMode::Blink, 0, 334, 0.334, 1.0},
        TimingCase{"BlinkShowsBJustBeforeTwoThirds", AnimationMode::Blink, 0, 666, 0.666, 1.0},
        TimingCase{"BlinkShowsAAgainAtTwoThirds", AnimationMode::Blink, 0, 667, 0.667, 0.0},
        // From an hour of calendar time on, only whole calendar seconds count, whatever the process clock says.
        TimingCase{"AfterAnHourPulseMidpoint", AnimationMode::Pulse, 3600, 3600700, 3600.0, 0.5},
        TimingCase{"AfterAnHourPulseB", AnimationMode::Pulse, 3601, 3601400, 3601.0, 1.0},
        TimingCase{"AfterAnHourPulseMidpointAgain", AnimationMode::Pulse, 3602, 3602999, 3602.0, 0.5},
        TimingCase{"AfterAnHourPulseA", AnimationMode::Pulse, 3603, 3603500, 3603.0, 0.0},
        TimingCase{"AfterAnHourBlinkA", AnimationMode::Blink, 3600, 3600500, 3600.0, 0.0},
        TimingCase{"AfterAnHourBlinkB", AnimationMode::Blink, 3601, 3601500, 3601.0, 1.0},
        TimingCase{"JustBeforeAnHourTheProcessClockCounts", AnimationMode::Pulse, 3599, 3599250, 3599.25,
                   0.5 + 0.5 * std::sin(3599.25 * 0.5 * 3.14159265359)}),
    [](const testing::TestParamInfo<TimingCase>& info) { return info.param.name; });

TEST_F(LightingCoreTest, TickSetsEachUsableLightInListOrderThenUpdatesOnce)
{
    // Five lights, of which the middle one of device 1 fails, so the gap falls inside a device and
    // the lights after it must still be listed.
    fake.lightsPerDevice = {2, 3};
    fake.failingLights = {{1, 1}};
    ASSERT_EQ(initialize(), 1.0);
    EXPECT_EQ(threadStarts, 1);
    const std::vector<LightAddress> expected = {{0, 0}, {0, 1}, {1, 0}, {1, 2}};
    EXPECT_EQ(core.lights(), expected) << "the light whose description fails is left out";
    // Covers the descriptions of devices and lights alike, the failing one included.
    for (std::uint32_t size : fake.descriptionSizes)
        EXPECT_EQ(size, 255u);

    // Drops the set-up's calls, its own Update among them, so the list below holds the two ticks
    // alone.
    fake.calls.clear();
    core.ColorThreadTick();
    core.ColorThreadTick();
    // Four colours and one update per tick; the update comes last so that the lights change
    // together.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"SetLightColor", "SetLightColor", "SetLightColor",
                                                    "SetLightColor", "Update", "SetLightColor", "SetLightColor",
                                                    "SetLightColor", "SetLightColor", "Update"}));
    const std::vector<LightAddress> twice = {{0, 0}, {0, 1}, {1, 0}, {1, 2}, {0, 0}, {0, 1}, {1, 0}, {1, 2}};
    EXPECT_EQ(fake.colored, twice);
}

TEST_F(LightingCoreTest, SetUpRunsInOrderAndPrintsTheElapsedTime)
{
    fake.lightsPerDevice = {1};
    ASSERT_EQ(initialize(), 1.0);
    // A tick is not part of the set-up: no colour is sent until ColorThreadTick runs.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"Initialize", "Reset", "Update"}));
    EXPECT_EQ(takeOutput(), "Elapsed time [0.00] seconds\n");
    EXPECT_TRUE(core.running());
    EXPECT_EQ(core.mode(), AnimationMode::Pulse);

    // The timer never restarts: a second set-up after a release reads on from the first.
    EXPECT_EQ(release(), 0.0);
    EXPECT_EQ(threadWaits, 1);
    EXPECT_FALSE(core.running());
    EXPECT_EQ(count("Release"), 1);
    // Only the process clock moves. Less than an hour has passed by the calendar, so the reading
    // is 2.50.
    clock.milliseconds += 2500;
    ASSERT_EQ(initialize(), 1.0);
    EXPECT_EQ(takeOutput(), "Elapsed time [2.50] seconds\n");
    // The second set-up lists the lights afresh; adding to the old list would give {0, 0} twice.
    EXPECT_EQ(core.lights(), (std::vector<LightAddress>{{0, 0}})) << "set-up, release, set-up lists each light once";
    EXPECT_EQ(provider.opens, 1) << "the library stays loaded across a release";
}

TEST_F(LightingCoreTest, InitializeWhileRunningChangesNothing)
{
    fake.lightsPerDevice = {1};
    ASSERT_EQ(initialize(), 1.0);
    // A mode and pair unlike those after a set-up, so that a second set-up overwriting them would
    // show.
    core.SetColorPair(AnimationMode::Blink, {60, 240, 240}, {60, 0, 240});
    const LabColor a = core.colorA();
    takeOutput();
    // Cleared, together with the output, so anything found below comes from the second call.
    fake.calls.clear();

    EXPECT_EQ(initialize(), 1.0);
    EXPECT_EQ(threadStarts, 1);
    EXPECT_TRUE(fake.calls.empty());
    EXPECT_EQ(output, "");
    EXPECT_EQ(core.mode(), AnimationMode::Blink) << "the pair and the mode stay";
    EXPECT_EQ(core.colorA().L, a.L);
    EXPECT_EQ(core.colorA().a, a.a);
}

TEST_F(LightingCoreTest, MissingLibraryFailsAndALaterInitializeRetries)
{
    provider.present = false;
    // The provider refuses to open, so the attempt ends before a function is looked up or a thread
    // requested.
    EXPECT_EQ(initialize(), 0.0);
    EXPECT_EQ(takeOutput(), "Failed to load LightFX.dll.\n");
    EXPECT_EQ(threadStarts, 0);
    EXPECT_FALSE(core.running());
    EXPECT_EQ(core.elapsedSeconds(), 0.0) << "the timer starts only with a successful set-up";
    core.ColorThreadTick(); // nothing to call: no library
    EXPECT_TRUE(fake.calls.empty());

    provider.present = true;
    EXPECT_EQ(initialize(), 1.0);
    // 0.00 again, as the failed attempt did not start the timer.
    EXPECT_EQ(takeOutput(), "Elapsed time [0.00] seconds\n");
}

TEST_F(LightingCoreTest, LibraryWithoutACalledFunctionCountsAsMissing)
{
    // The library opens but lacks a function the core calls, so the set-up has to give up and
    // close it.
    provider.symbols.erase("LFX_Update");
    EXPECT_EQ(initialize(), 0.0);
    EXPECT_EQ(takeOutput(), "Failed to load LightFX.dll.\n");
    EXPECT_EQ(provider.closes, 1) << "closed again";
    EXPECT_TRUE(fake.calls.empty()) << "nothing called through a half-resolved table";
    // Releasing after the failed set-up must not reach the library either.
    EXPECT_EQ(release(), 0.0);
    EXPECT_TRUE(fake.calls.empty());
}

TEST_F(LightingCoreTest, GetLightColorMayBeMissing)
{
    // The one function whose absence is tolerated: the core does not call it, as its fake would
    // fail the test if it did.
    provider.symbols.erase("LFX_GetLightColor");
    EXPECT_EQ(initialize(), 1.0);
}

// The result is what the fake Initialize returns, the message what the core prints for it.
struct InitializeFailure {
    std::string name;
    LightFxResult result;
    std::string message;
};

class LightingCoreInitializeFailure : public LightingCoreTest,
                                      public testing::WithParamInterface<InitializeFailure> {};

TEST_P(LightingCoreInitializeFailure, ReportsAndRetriesOnTheLoadedLibrary)
{
    fake.initializeResult = GetParam().result;
    EXPECT_EQ(initialize(), 0.0);
    EXPECT_EQ(takeOutput(), GetParam().message);
    EXPECT_FALSE(core.lightFxInitialized());
    // The set-up stops at the failure: neither Reset nor Update follows.
    EXPECT_EQ(fake.calls, std::vector<std::string>{"Initialize"});

    // The same core tries again, now with success, on the library that is still open.
    fake.initializeResult = 0;
    EXPECT_EQ(initialize(), 1.0);
    EXPECT_EQ(provider.opens, 1) << "the retry reuses the library instead of loading it over the old handle";
    EXPECT_EQ(count("Initialize"), 2);
}

// Result 3 has a message of its own; 1 and 5 share the general one.
INSTANTIATE_TEST_SUITE_P(
    Results, LightingCoreInitializeFailure,
    testing::Values(InitializeFailure{"NoDevice", 3, "There is not AlienFX device available.\n"},
                    InitializeFailure{"OtherError", 5, "There was an error initializing the AlienFX device.\n"},
                    InitializeFailure{"ErrorOne", 1, "There was an error initializing the AlienFX device.\n"}),
    [](const testing::TestParamInfo<InitializeFailure>& info) { return info.param.name; });

TEST_F(LightingCoreTest, FailedReleaseKeepsLightFxSetUp)
{
    fake.lightsPerDevice = {1};
    // Any result other than 0 means that the library did not let go.
    fake.releaseResult = 4;
    ASSERT_EQ(initialize(), 1.0);
    EXPECT_EQ(release(), 0.0);
    // The flag stays set because the library still counts as set up, and this is what makes the
    // next call skip Initialize, Reset and Update.
    EXPECT_TRUE(core.lightFxInitialized());
    fake.calls.clear();
    EXPECT_EQ(initialize(), 1.0) << "skips the set-up and starts the thread again";
    EXPECT_TRUE(fake.calls.empty());
    // The failed release had still ended the running state, or this second start would not have
    // been asked for.
    EXPECT_EQ(threadStarts, 2);
}

TEST_F(LightingCoreTest, UnloadReleasesAndClosesTheLibrary)
{
    fake.lightsPerDevice = {2};
    ASSERT_EQ(initialize(), 1.0);
    // Running is ended before the unload, the order in which a thread could stop before the
    // functions it calls are gone.
    core.stopRunning();
    core.unload();
    EXPECT_EQ(count("Release"), 1);
    EXPECT_EQ(provider.closes, 1);
    // With the list empty and the library closed, a late tick finds nothing to call, as the end of
    // the test checks.
    EXPECT_TRUE(core.lights().empty());
    EXPECT_FALSE(core.lightFxInitialized());
    fake.calls.clear();
    core.ColorThreadTick();
    EXPECT_TRUE(fake.calls.empty()) << "no tick against a closed library";
}

// Choosing a colour pair converts and stores it without opening the library, so it works before a
// set-up. Black as colour B has a lightness of exactly 0, and red as colour A lies above it.
TEST_F(LightingCoreTest, ColourExportsWorkWithoutLightFx)
{
    core.SetColorPair(AnimationMode::Blink, {0, 240, 240}, {0, 0, 0});
    EXPECT_EQ(core.mode(), AnimationMode::Blink);
    EXPECT_EQ(core.colorB().L, 0.0);
    EXPECT_GT(core.colorA().L, 0.0);
    EXPECT_EQ(provider.opens, 0);
}

} // namespace
