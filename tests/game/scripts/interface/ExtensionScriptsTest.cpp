/*
 * Drives the video capture and keyboard lighting scripts directly and checks what they leave in
 * globals, the message log and a plug-in built for the tests. The fixture builds a world, answers
 * the lighting setting through a hook and points the bridge at the plug-in's folder, so both must
 * be in place before the init script runs. What reached the plug-in is read from counters inside
 * the library itself. Those counters live only as long as the library stays loaded, so a count
 * also tells whether it was loaded anew.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "game/scripts/interface/ExtensionScripts.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/extensions/GMLExtensionHooks.h"
#include "gml/builtins/extensions/GMLLighting.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"
#include "tests/support/FixtureWorld.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/SourcePaths.h"

namespace {

namespace extensiontest {

using gml::GMLVarHandle;
using gml::Global;

// Passed to TestPluginCalls as plain ints, so the order here is a numbering shared with the
// plug-in: kPink has to stay 2, for example.
enum Export { kInitialize, kRelease, kPink, kYellow, kBlink };

// Kept outside the fixture because the hook's lambda captures nothing; the lambda reads it at each
// call, so BuildWorld can change the answer at any time.
bool g_alienware = false;

// A world with the settings' lighting flag on or off (the kit's world has no settings of its own), the bridge
// loading the tests' counting plug-in.
class ExtensionWorld : public kit::HeadlessWorld {
protected:
    void BuildWorld(bool alienware = true)
    {
        kit::FixtureWorld world;
        world.Room(gml::res::rm_1, 320, 180);
        Build(world);
        Frame();
        g_alienware = alienware;
        gml::ExtensionHooks().getAlienware = [] { return g_alienware; };
        gml::SetLightingPluginFolder(LIGHTING_TEST_PLUGIN_DIR);
    }

    void TearDown() override
    {
        // The run is ended while the folder and the hook are still set, and before the world goes,
        // so that a plug-in loaded by one test is not carried into the next.
        gml::EndLightingRun();
        gml::SetLightingPluginFolder("");
        gml::ExtensionHooks().getAlienware = nullptr;
        kit::HeadlessWorld::TearDown();
    }

    // The counting plug-in's calls of an export; -1 while it is not loaded.
    static int Calls(Export which)
    {
        const std::string path = std::string(LIGHTING_TEST_PLUGIN_DIR) + "/" + gml::kLightingPluginFile;
        // RTLD_NOLOAD returns a handle only for a library that is already resident, so asking for
        // a count can never load the plug-in by itself.
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (!handle)
            return -1;
        auto calls = reinterpret_cast<int (*)(int)>(dlsym(handle, "TestPluginCalls"));
        const int count = calls ? calls(which) : -1;
        // A successful dlopen adds a reference even with RTLD_NOLOAD. Without this dlclose the
        // library would stay mapped after the release script, and the count of 1 after a second
        // init would become 2.
        dlclose(handle);
        return count;
    }

    int64_t MessagesWith(const std::string& text) const
    {
        return std::count_if(Messages().begin(), Messages().end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
};

// The capture scripts give int 1 and write their built-in's line once; the definitions leave 749-751 undefined.
TEST_F(ExtensionWorld, CaptureWritesItsLinesAndGivesOne)
{
    BuildWorld();
    // A filler of 7 in all eight makes a later undefined value proof that the script wrote it, and
    // a remaining 7 proof that it did not.
    for (int32_t global = 749; global <= 756; ++global)
        Global(global) = 7;
    gml::scr_vcapture_define_functions(nullptr, nullptr);
    for (int32_t global = 749; global <= 751; ++global)
        EXPECT_EQ(Global(global).GetType(), gml::eGMLVarType_Undefined) << global;
    EXPECT_EQ(Global(752).ToInt(), 7) << "the lighting's globals are not the capture's";

    const GMLVarHandle begun =
        gml::scr_vcapture_begin(nullptr, nullptr, GMLVarHandle(), GMLVarHandle(u"capture/take_1.avi"), GMLVarHandle(50));
    // The type is checked apart from the value, as ToInt alone would not tell an int 1 from a real
    // 1.
    EXPECT_EQ(begun.GetType(), gml::eGMLVarType_Int);
    EXPECT_EQ(begun.ToInt(), 1);
    EXPECT_EQ(MessagesWith("ext_vcapture_begin"), 1);
    EXPECT_EQ(gml::scr_vcapture_frame(nullptr, nullptr).ToInt(), 1);
    EXPECT_EQ(gml::scr_vcapture_save(nullptr, nullptr).ToInt(), 1);
    EXPECT_EQ(MessagesWith("ext_vcapture_frame"), 1);
    EXPECT_EQ(MessagesWith("ext_vcapture_save"), 1);
}

// Init defines the five (undefined) and loads the plug-in; release twice ends it once; init loads it anew.
TEST_F(ExtensionWorld, LightingInitReleaseAndInitAgain)
{
    BuildWorld();
    for (int32_t global = 752; global <= 756; ++global)
        Global(global) = 7;
    gml::scr_lighting_init(nullptr, nullptr);
    for (int32_t global = 752; global <= 756; ++global)
        EXPECT_EQ(Global(global).GetType(), gml::eGMLVarType_Undefined) << global;
    EXPECT_EQ(Calls(kInitialize), 1);

    gml::scr_lighting_release(nullptr, nullptr);
    EXPECT_FALSE(gml::IsLightingPluginLoaded());
    gml::scr_lighting_release(nullptr, nullptr);
    EXPECT_FALSE(gml::IsLightingPluginLoaded());

    // With the flag at 1 the effect is allowed to act, so only the missing plug-in can be what
    // stops it.
    Global(gml::kGlobal_lighting_enabled) = 1;
    gml::scr_lighting_rotate_pink(nullptr, nullptr);
    EXPECT_EQ(Calls(kPink), -1) << "released: nothing to call";
    gml::scr_lighting_init(nullptr, nullptr);
    EXPECT_TRUE(gml::IsLightingPluginLoaded());
    EXPECT_EQ(Calls(kInitialize), 1) << "a fresh load";
}

// With the settings' lighting off the definitions are still written and nothing is loaded.
TEST_F(ExtensionWorld, LightingOffLoadsNothing)
{
    BuildWorld(false);
    // One of the five lighting globals is enough here to show that the definitions ran.
    Global(756) = 7;
    gml::scr_lighting_init(nullptr, nullptr);
    EXPECT_EQ(Global(756).GetType(), gml::eGMLVarType_Undefined);
    EXPECT_FALSE(gml::IsLightingPluginLoaded());
}

struct FlagCase {
    const char* name;
    // A function rather than a value, so that the handle is made inside the running test and not
    // while the parameter table is built.
    GMLVarHandle (*flag)();
    bool acts;
};

class LightingEffects : public ExtensionWorld, public testing::WithParamInterface<FlagCase> {};

// The three effects reach the plug-in only while global.lighting_enabled equals 1 by value.
TEST_P(LightingEffects, ActOnlyWhileTheFlagIsOne)
{
    BuildWorld();
    gml::scr_lighting_init(nullptr, nullptr);
    Global(gml::kGlobal_lighting_enabled) = GetParam().flag();
    gml::scr_lighting_rotate_pink(nullptr, nullptr);
    gml::scr_lighting_rotate_yellow(nullptr, nullptr);
    gml::scr_lighting_death_blink(nullptr, nullptr);
    // The refused cases expect 0 and not -1: the plug-in is loaded and was simply not called.
    const int expected = GetParam().acts ? 1 : 0;
    EXPECT_EQ(Calls(kPink), expected);
    EXPECT_EQ(Calls(kYellow), expected);
    EXPECT_EQ(Calls(kBlink), expected);
}

// Two rules out a test for mere truth, and RealOne shows that int and real compare by value.
INSTANTIATE_TEST_SUITE_P(Flags, LightingEffects,
                         testing::Values(FlagCase{"Zero", [] { return GMLVarHandle(0); }, false},
                                         FlagCase{"Two", [] { return GMLVarHandle(2); }, false},
                                         FlagCase{"Undefined", [] { return GMLVarHandle(); }, false},
                                         FlagCase{"One", [] { return GMLVarHandle(1); }, true},
                                         FlagCase{"RealOne", [] { return GMLVarHandle(1.0); }, true}),
                         [](const testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.name); });

} // namespace extensiontest

} // namespace
