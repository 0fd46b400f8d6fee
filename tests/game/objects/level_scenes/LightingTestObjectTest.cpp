#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/objects/level_scenes/screens/LightingTest.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/extensions/GMLExtensionHooks.h"
#include "gml/builtins/extensions/GMLLighting.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLRecords.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/SourcePaths.h"

namespace {

namespace lightingtest {

// Object 836 has no resource constant (rooms place it).
constexpr int32_t obj_lighting_test = 836;

const char* const kLightingScripts[] = {"scr_lighting_init", "scr_lighting_rotate_yellow",
                                        "scr_lighting_death_blink", "scr_lighting_rotate_pink",
                                        "scr_lighting_release"};

bool g_lightingSetting = false;

// A room of 320 x 180 with the test object placed by the test. With fakes the lighting scripts record their calls
// in m_calls; without, the real scripts reach the bridge, which loads the counting plug-in of the extension tests
// while the settings' lighting flag (m_setting) is on.
class LightingTestWorld : public kit::HeadlessWorld {
protected:
    void BuildRoom(bool fakeScripts)
    {
        kit::FixtureWorld world;
        world.Object(obj_lighting_test);
        world.Room(gml::res::rm_1, 320, 180);
        Build(world);
        Frame();
        g_lightingSetting = m_setting;
        gml::ExtensionHooks().getAlienware = [] { return g_lightingSetting; };
        gml::SetLightingPluginFolder(LIGHTING_TEST_PLUGIN_DIR);
        gml::Global(gml::kGlobal_lighting_enabled) = 1;
        if (!fakeScripts)
            return;
        for (const char* name : kLightingScripts)
            FakeStub(name, [this, name](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
                m_calls.push_back(name);
                return gml::GMLVarHandle();
            });
    }

    void TearDown() override
    {
        gml::EndLightingRun();
        gml::SetLightingPluginFolder("");
        gml::ExtensionHooks().getAlienware = nullptr;
        kit::HeadlessWorld::TearDown();
    }

    // The key pressed in one frame and let go in the next.
    void Press(Platform::Scancode key)
    {
        SetKey(key, true);
        Frame();
        SetKey(key, false);
        Frame();
    }

    // The counting plug-in's calls of an export (0 initialize, 1 release, 2 pink, 3 yellow, 4 blink); -1 while it
    // is not loaded.
    static int PluginCalls(int which)
    {
        const std::string path = std::string(LIGHTING_TEST_PLUGIN_DIR) + "/" + gml::kLightingPluginFile;
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (!handle)
            return -1;
        auto calls = reinterpret_cast<int (*)(int)>(dlsym(handle, "TestPluginCalls"));
        const int count = calls ? calls(which) : -1;
        dlclose(handle);
        return count;
    }

    bool m_setting = true;
    std::vector<std::string> m_calls;
};

enum PluginExport { kInitialize, kRelease, kPink, kYellow, kBlink };

TEST_F(LightingTestWorld, CreationStartsThePluginThenThePulseAndEachKeyRunsItsScript)
{
    BuildRoom(true);
    ASSERT_NE(Create(obj_lighting_test), nullptr);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"scr_lighting_init", "scr_lighting_rotate_yellow"}));

    struct KeyCase {
        Platform::Scancode key;
        const char* script;
    };
    const KeyCase keys[] = {{Platform::Scancode::Y, "scr_lighting_rotate_yellow"},
                            {Platform::Scancode::R, "scr_lighting_death_blink"},
                            {Platform::Scancode::P, "scr_lighting_rotate_pink"},
                            {Platform::Scancode::A, "scr_lighting_release"},
                            {Platform::Scancode::B, nullptr},
                            {Platform::Scancode::Space, nullptr}};
    for (const KeyCase& c : keys) {
        m_calls.clear();
        Press(c.key);
        EXPECT_EQ(m_calls, c.script ? std::vector<std::string>{c.script} : std::vector<std::string>{})
            << "key " << int32_t(c.key) << ": one press, one script (nothing for keys the object has not)";
    }
}

// The real scripts: with the settings' lighting flag off nothing is loaded whatever the object does.
TEST_F(LightingTestWorld, WithTheLightingSettingOffThePluginIsNeverLoaded)
{
    m_setting = false;
    BuildRoom(false);
    ASSERT_NE(Create(obj_lighting_test), nullptr);
    for (Platform::Scancode key :
         {Platform::Scancode::Y, Platform::Scancode::R, Platform::Scancode::P, Platform::Scancode::A}) {
        Press(key);
        EXPECT_FALSE(gml::IsLightingPluginLoaded()) << "after key " << int32_t(key);
    }
    EXPECT_EQ(PluginCalls(kInitialize), -1);
}

// The real scripts with the plug-in: the effects follow the keys while global.lighting_enabled is 1; at 0 the
// three effects reach nothing, while A still releases and a new object still initialises.
TEST_F(LightingTestWorld, TheEffectsNeedTheEnabledGlobalButReleaseAndInitialiseDoNot)
{
    BuildRoom(false);
    gml::InstanceRecord* object = Create(obj_lighting_test);
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(gml::IsLightingPluginLoaded());
    EXPECT_EQ(PluginCalls(kInitialize), 1);
    EXPECT_EQ(PluginCalls(kYellow), 1);
    Press(Platform::Scancode::Y);
    Press(Platform::Scancode::R);
    Press(Platform::Scancode::P);
    EXPECT_EQ(PluginCalls(kYellow), 2);
    EXPECT_EQ(PluginCalls(kBlink), 1);
    EXPECT_EQ(PluginCalls(kPink), 1);

    gml::Global(gml::kGlobal_lighting_enabled) = 0;
    Press(Platform::Scancode::Y);
    Press(Platform::Scancode::R);
    Press(Platform::Scancode::P);
    EXPECT_EQ(PluginCalls(kYellow), 2) << "the flag at 0 stops the pulse";
    EXPECT_EQ(PluginCalls(kBlink), 1);
    EXPECT_EQ(PluginCalls(kPink), 1);
    Press(Platform::Scancode::A);
    EXPECT_FALSE(gml::IsLightingPluginLoaded()) << "release does not ask the flag";

    // After the release the effects do nothing until a new object initialises the plug-in again.
    gml::Global(gml::kGlobal_lighting_enabled) = 1;
    Press(Platform::Scancode::P);
    EXPECT_FALSE(gml::IsLightingPluginLoaded());
    gml::Global(gml::kGlobal_lighting_enabled) = 0;
    ASSERT_NE(Create(obj_lighting_test), nullptr);
    EXPECT_TRUE(gml::IsLightingPluginLoaded()) << "the create initialises whatever the flag";
    EXPECT_EQ(PluginCalls(kYellow), 0) << "a fresh load; its pulse is gated by the flag";
}

} // namespace lightingtest

} // namespace
