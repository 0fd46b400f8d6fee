#include <gtest/gtest.h>

#include <dlfcn.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "gml/builtins/extensions/GMLExtensionHooks.h"
#include "gml/builtins/extensions/GMLLighting.h"
#include "platform/DynamicLibrary.h"
#include "platform/lightfx/LightFxRecorder.h"

namespace {

enum Export { kInitialize, kRelease, kPink, kYellow, kBlink };

bool g_alienware = false;

// What a test loads is unloaded at its end (the end of a run), so it is gone for the next.
class LightingBridge : public testing::Test {
protected:
    void SetUp() override
    {
        g_alienware = true;
        gml::ExtensionHooks().getAlienware = [] { return g_alienware; };
    }
    void TearDown() override
    {
        gml::EndLightingRun();
        gml::ExtensionHooks() = gml::GMLExtensionHooks();
        gml::SetLightingPluginFolder("");
    }

    static std::string Folder(const char* kind) { return Platform::programFolder() + "/" + kind; }
    static std::string PluginIn(const std::string& folder) { return folder + "/" + gml::kLightingPluginFile; }

    // Whether the process holds the library of that path, asked without loading it.
    static bool IsLoaded(const std::string& path)
    {
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (handle)
            dlclose(handle);
        return handle != nullptr;
    }

    // The counting plug-in's calls of an export; -1 when it is not loaded.
    static int Calls(const std::string& folder, Export which)
    {
        void* handle = dlopen(PluginIn(folder).c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (!handle)
            return -1;
        auto calls = reinterpret_cast<int (*)(int)>(dlsym(handle, "TestPluginCalls"));
        const int count = calls ? calls(which) : -1;
        dlclose(handle);
        return count;
    }
};

// With the lighting flag clear nothing is loaded, not even by initialise, and every operation answers 0.
TEST_F(LightingBridge, WithTheFlagClearThePlugInIsNeverLoaded)
{
    g_alienware = false;
    const std::string folder = Folder("counting");
    gml::SetLightingPluginFolder(folder);
    for (double (*operation)() : {gml::lighting_initialize, gml::lighting_rotate_pink, gml::lighting_rotate_yellow,
                                  gml::lighting_death_blink, gml::lighting_release})
        EXPECT_EQ(operation(), 0.0);
    EXPECT_FALSE(gml::IsLightingPluginLoaded());
    EXPECT_FALSE(IsLoaded(PluginIn(folder)));
    EXPECT_FALSE(IsLoaded(PluginIn(Platform::programFolder())));

    // No hooks at all (no settings) counts as clear.
    gml::ExtensionHooks().getAlienware = nullptr;
    EXPECT_EQ(gml::lighting_initialize(), 0.0);
    EXPECT_FALSE(IsLoaded(PluginIn(folder)));
}

// The whole path through the counting plug-in: rotate before initialise does nothing, each operation reaches its
// export once and gives its result, release unloads, a second release does nothing, and initialising again loads
// the plug-in anew.
TEST_F(LightingBridge, OperationsReachTheirExportsBetweenInitialiseAndRelease)
{
    const std::string folder = Folder("counting");
    gml::SetLightingPluginFolder(folder);
    EXPECT_EQ(gml::lighting_rotate_pink(), 0.0);
    EXPECT_EQ(gml::lighting_release(), 0.0);
    EXPECT_FALSE(IsLoaded(PluginIn(folder))) << "rotate and release before initialise load nothing";

    EXPECT_EQ(gml::lighting_initialize(), 1.0);
    ASSERT_TRUE(IsLoaded(PluginIn(folder)));
    EXPECT_EQ(gml::lighting_rotate_pink(), 2.0);
    EXPECT_EQ(Calls(folder, kPink), 1);
    EXPECT_EQ(gml::lighting_rotate_yellow(), 3.0);
    EXPECT_EQ(gml::lighting_death_blink(), 4.0);
    EXPECT_EQ(Calls(folder, kYellow), 1);
    EXPECT_EQ(Calls(folder, kBlink), 1);
    EXPECT_EQ(Calls(folder, kInitialize), 1);

    // The flag is read on every call.
    g_alienware = false;
    EXPECT_EQ(gml::lighting_rotate_pink(), 0.0);
    EXPECT_EQ(Calls(folder, kPink), 1);
    g_alienware = true;

    EXPECT_EQ(gml::lighting_release(), 0.0);
    EXPECT_FALSE(gml::IsLightingPluginLoaded());
    EXPECT_FALSE(IsLoaded(PluginIn(folder)));
    EXPECT_EQ(gml::lighting_release(), 0.0) << "a second release";
    EXPECT_EQ(gml::lighting_rotate_pink(), 0.0);

    EXPECT_EQ(gml::lighting_initialize(), 1.0);
    EXPECT_EQ(Calls(folder, kInitialize), 1) << "loaded anew, its counters fresh";
    EXPECT_EQ(gml::lighting_release(), 0.0);
}

// A plug-in without DeathBlink and AlienRelease serves the other calls; release leaves it loaded (a colour thread
// of its own could still run in it) and the bridge keeps serving it.
TEST_F(LightingBridge, APlugInWithoutReleaseOrBlinkServesTheRestAndStaysLoaded)
{
    const std::string folder = Folder("partial");
    gml::SetLightingPluginFolder(folder);
    EXPECT_EQ(gml::lighting_initialize(), 1.0);
    EXPECT_EQ(gml::lighting_death_blink(), 0.0);
    EXPECT_EQ(gml::lighting_rotate_pink(), 2.0);
    EXPECT_EQ(gml::lighting_rotate_yellow(), 3.0);
    EXPECT_EQ(gml::lighting_release(), 0.0);
    EXPECT_TRUE(gml::IsLightingPluginLoaded());
    EXPECT_TRUE(IsLoaded(PluginIn(folder)));
    EXPECT_EQ(gml::lighting_rotate_pink(), 2.0);
    EXPECT_EQ(Calls(folder, kPink), 2);
}

// At exit a plug-in still loaded gets AlienRelease and is unloaded; one without AlienRelease stays loaded.
TEST_F(LightingBridge, AtExitAPlugInStillLoadedIsReleasedThenUnloaded)
{
    gml::ReleaseLightingPluginAtExit(); // nothing loaded: nothing to do

    const std::string folder = Folder("counting");
    gml::SetLightingPluginFolder(folder);
    ASSERT_EQ(gml::lighting_initialize(), 1.0);
    // A hold of the test's own keeps the library mapped once the bridge lets go, so its counters can be read.
    void* held = dlopen(PluginIn(folder).c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(held, nullptr);
    gml::ReleaseLightingPluginAtExit();
    EXPECT_FALSE(gml::IsLightingPluginLoaded());
    EXPECT_EQ(Calls(folder, kRelease), 1);
    dlclose(held);
    EXPECT_FALSE(IsLoaded(PluginIn(folder))) << "the bridge's own hold is gone";

    const std::string partial = Folder("partial");
    gml::SetLightingPluginFolder(partial);
    ASSERT_EQ(gml::lighting_initialize(), 1.0);
    gml::ReleaseLightingPluginAtExit();
    EXPECT_TRUE(gml::IsLightingPluginLoaded()) << "its colour thread could still run in it";
    EXPECT_TRUE(IsLoaded(PluginIn(partial)));
}

// A folder without the plug-in: every operation does nothing, and a relative folder is never searched.
TEST_F(LightingBridge, AMissingPlugInDoesNothing)
{
    for (const std::string& folder : {Folder("nowhere"), std::string("counting")}) {
        SCOPED_TRACE(folder);
        gml::SetLightingPluginFolder(folder);
        EXPECT_EQ(gml::lighting_initialize(), 0.0);
        EXPECT_EQ(gml::lighting_rotate_yellow(), 0.0);
        EXPECT_EQ(gml::lighting_release(), 0.0);
        EXPECT_FALSE(gml::IsLightingPluginLoaded());
    }
}

// The real plug-in, from the program's own folder, with our recording LightFX beside it: initialise succeeds, and
// after rotate-yellow the colour thread sets the yellow pair (red and green at their top, where pink has neither).
TEST_F(LightingBridge, TheRealPlugInFromTheProgramFolderTurnsTheLightsYellow)
{
    const std::string lightFxPath = Platform::programFolder() + "/libLightFX.so";
    void* lightFx = dlopen(lightFxPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lightFx, nullptr) << dlerror();
    const std::uint32_t lights[] = {1};
    reinterpret_cast<LightFxRecorderSetDevicesFunction>(dlsym(lightFx, "LightFxRecorder_SetDevices"))(1, lights);
    auto callCount = reinterpret_cast<LightFxRecorderCallCountFunction>(dlsym(lightFx, "LightFxRecorder_CallCount"));
    auto getCall = reinterpret_cast<LightFxRecorderGetCallFunction>(dlsym(lightFx, "LightFxRecorder_GetCall"));
    ASSERT_TRUE(callCount && getCall);

    testing::internal::CaptureStdout();
    const double initialized = gml::lighting_initialize();
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(initialized, 1.0);
    EXPECT_TRUE(IsLoaded(PluginIn(Platform::programFolder())));
    EXPECT_EQ(gml::lighting_rotate_yellow(), 0.0);
    const std::uint32_t mark = callCount();

    // Colours set after the first update that follows the rotation.
    std::vector<LightFxColor> colours;
    bool updated = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (std::uint32_t next = mark; colours.size() < 3 && std::chrono::steady_clock::now() < deadline;) {
        LightFxCall call{};
        if (!getCall(next, &call)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        ++next;
        if (call.kind == kLightFxCallUpdate)
            updated = true;
        else if (updated && call.kind == kLightFxCallSetLightColor)
            colours.push_back(call.color);
    }
    testing::internal::CaptureStdout();
    EXPECT_EQ(gml::lighting_release(), 0.0);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(colours.size(), 3u) << "the colour thread ticks";
    for (const LightFxColor& colour : colours) {
        EXPECT_GE(colour.red, 239);
        EXPECT_GE(colour.green, 239);
    }
    LightFxCall last{};
    ASSERT_TRUE(getCall(callCount() - 1, &last));
    EXPECT_EQ(last.kind, kLightFxCallRelease);
    EXPECT_FALSE(gml::IsLightingPluginLoaded());
    dlclose(lightFx);
}

} // namespace
