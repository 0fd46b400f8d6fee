/*
 * Starts and stops the whole engine and checks that each start is either complete or fully undone.
 * Modules sit in one list ordered by priority and are initialised from its head; the layout
 * converter filler runs after them. If a step fails, the modules already running are terminated
 * and the error is returned. Small test modules with chosen priorities and results are placed in
 * the list to provoke this at either end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/core/reflection/PClassPlaceholder.h"
#include "engine/core/PEngine.h"
#include "engine/core/PEngineModules.h"
#include "engine/core/semantics/PEngineSemantics.h"
#include "engine/core/reflection/PNamespace.h"
#include "engine/core/PStaticRegistrations.h"
#include "tests/engine/core/startup/StartupTestSupport.h"
#include "engine/core/semantics/PTextureFormat.h"
#include "engine/core/threads/PThreadPool.h"
#include "engine/core/threads/PTimer.h"
#include "engine/core/script/PUtilityScripting.h"

using namespace Quelm;

namespace {

// Every test of this program starts from a stopped engine with two worker threads.
class PEngineStartup : public ::testing::Test {
protected:
    // Runs once for each suite, before its first test, and not before every test.
    static void SetUpTestSuite()
    {
        prepareEngine();
    }
    // Stops the engine even when a test ended early on a failed assertion, and removes the filler
    // so that the next test does not start with it.
    void TearDown() override
    {
        terminateEngine();
        setLayoutConverterRegistryFiller(nullptr);
    }
};

// Reads the list in the order in which the modules would be initialised.
std::vector<std::string> moduleNames()
{
    std::vector<std::string> names;
    for (PUtility* module = PUtility::getFirst(); module; module = module->getNext())
        names.emplace_back(module->getName());
    return names;
}

// Observes its own calls; fails its initialise with the given result.
struct PTestModule : PUtility {
    // Constructing the object is enough to put it into the module list, and destroying it takes it
    // out, so its scope decides which starts it takes part in.
    PTestModule(uint32_t priority, PResult result) : PUtility("Test", priority), m_result(result) {}
    PResult initialize() override
    {
        ++m_initialized;
        return m_result;
    }
    PResult terminate() override
    {
        ++m_terminated;
        return PRESULT_OK;
    }
    // Not constant, so that a test can let the same module fail first and succeed later.
    PResult m_result;
    int m_initialized = 0;
    int m_terminated = 0;
};

// What the modules set up, observed from outside.
bool anyModuleStateLeft()
{
    return PScripting::PUtilityScripting::getLibraryCount() != 0 ||
           PRendering::PTextureFormatBase::find("RGBA8") != nullptr ||
           PNamedSemanticValues<PGeometry::PRenderDataType>::count() != 0 ||
           PDynamicGeometry::PModifier::count() != 0 ||
           PSerialization::PUtilitySerialization::isSerializationReady();
}

// Equal priorities place the newest module in front; a different priority overrides that. The test
// modules use 100 and 300 to land on either side of the engine's own.
TEST_F(PEngineStartup, ModulesAreListedLastBuiltFirstAndByPriority)
{
    // The geometry and sprite modules belong to a library above the core, which this program does not link.
    const std::vector<std::string> expected = {"Scripting", "Rendering", "Geometry", "Serialization", "Scene", "Text"};
    EXPECT_EQ(moduleNames(), expected);
    {
        PTestModule early(100, PRESULT_OK);
        PTestModule late(300, PRESULT_OK);
        // Compared by address because both test modules have the same name.
        EXPECT_EQ(PUtility::getFirst(), &early) << "a lower priority goes to the head";
        std::vector<std::string> names = moduleNames();
        ASSERT_EQ(names.size(), 8u);
        EXPECT_EQ(names[1], "Scripting");
        EXPECT_EQ(names[7], "Test") << "a higher priority goes to the end";
    }
    EXPECT_EQ(moduleNames(), expected) << "a destroyed module leaves the list";
}

// The second round shows that a stop leaves nothing behind that would hinder a new start. Within a
// round, the repeated start and the repeated stop must both be harmless.
TEST_F(PEngineStartup, StartsAndStopsTwiceAndRepeatsNothingWhileStarted)
{
    PNamespace* global = PNamespace::GetGlobalNamespace();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(initializeEngine(), PRESULT_OK);
        EXPECT_TRUE(isEngineStarted());
        EXPECT_EQ(initializeEngine(), PRESULT_OK) << "a second start does nothing";
        EXPECT_NE(global->getClassDescriptor("PCameraPerspective"), nullptr);
        EXPECT_NE(global->getClassDescriptor("PBase"), nullptr);
        EXPECT_EQ(global->getState(), PNamespace::INITIALIZED);
        EXPECT_NE(PType::findType("PTimer"), nullptr);
        EXPECT_NE(PType::findType("PMatrix4x3"), nullptr);
        EXPECT_EQ(PThreadPool::getDefault(0)->getThreadCount(), kTestWorkers) << "the pool follows the worker count";
        EXPECT_EQ(PThreadPool::getScratchBytesPerThread(), 0x40000u);
        EXPECT_EQ(PScripting::PUtilityScripting::getLibraryCount(), 3u);
        EXPECT_TRUE(PSerialization::PUtilitySerialization::isSerializationReady());

        double first = PTimer::GetTime();
        EXPECT_GE(first, 0.0);
        // Time is counted anew from each start, so the limit applies in the second round too.
        EXPECT_LT(first, 60.0) << "counted from the engine start";
        double previous = first;
        for (int i = 0; i < 1000; ++i) {
            double now = PTimer::GetTime();
            // Equal readings are accepted, since two calls may fall within one clock tick.
            ASSERT_GE(now, previous) << "GetTime never decreases";
            previous = now;
        }
        ASSERT_NE(getTypeDescriptor<PTimer>()->findFunction("GetTime"), nullptr);

        terminateEngine();
        EXPECT_FALSE(isEngineStarted());
        EXPECT_EQ(global->getClassDescriptor("PCameraPerspective"), nullptr);
        // Asks five modules' worth of visible state at once, so a single module that did not clean
        // up fails the check.
        EXPECT_FALSE(anyModuleStateLeft());
        terminateEngine(); // nothing left to do
    }
}

struct FailureCase {
    const char* m_name;
    uint32_t m_priority; // 100: the head of the list, 300: its end
    int m_othersInitialized;
};

// Inherits the engine handling from the first fixture and takes the position of the failing module
// as its parameter.
class PEngineStartupFailure : public PEngineStartup, public ::testing::WithParamInterface<FailureCase> {};

// A module that fails is not terminated, so it has to clean up after itself in initialize(); the
// modules started before it are terminated for it, and those behind it are never touched.
TEST_P(PEngineStartupFailure, AFailingModuleUndoesTheModulesBeforeIt)
{
    PTestModule failing(GetParam().m_priority, PRESULT_OUT_OF_MEMORY);
    // Priority 400 keeps this module behind the failing one in both cases, 100 and 300.
    PTestModule after(400, PRESULT_OK);
    EXPECT_EQ(initializeEngine(), PRESULT_OUT_OF_MEMORY);
    EXPECT_FALSE(isEngineStarted());
    EXPECT_EQ(failing.m_initialized, 1);
    EXPECT_EQ(failing.m_terminated, 0) << "the failing module undoes its own part";
    EXPECT_EQ(after.m_initialized, 0) << "the modules after it are not initialised";
    EXPECT_FALSE(anyModuleStateLeft()) << "the modules before it are terminated";
    EXPECT_EQ(PNamespace::GetGlobalNamespace()->getClassDescriptor("PCamera"), nullptr);
    // After a failed start the engine counts as stopped, so this call must reach no module.
    terminateEngine();
    EXPECT_EQ(after.m_terminated, 0) << "nothing is running for terminateEngine to stop";

    // The same module now succeeds. Both locals leave the list when the body ends, before TearDown
    // stops the engine.
    failing.m_result = PRESULT_OK;
    ASSERT_EQ(initializeEngine(), PRESULT_OK) << "a later start succeeds";
    EXPECT_EQ(after.m_initialized, 1);
}

// The lambda turns the case name into the test's suffix, so a failure shows whether the first or
// the last place is affected.
INSTANTIATE_TEST_SUITE_P(Places, PEngineStartupFailure,
                         ::testing::Values(FailureCase{"first", 100, 0}, FailureCase{"last", 300, 9}),
                         [](const auto& info) { return std::string(info.param.m_name); });

// Kept outside the test because the filler is a lambda without captures and could not reach a
// local counter.
int g_fills = 0;

// The filler is the last step checked here. Its own error code is returned from the start, and as
// the modules are already running by then, all of them have to be undone.
TEST_F(PEngineStartup, LayoutConvertersAreFilledAtStartAndTheirFailureUndoesTheStart)
{
    g_fills = 0;
    setLayoutConverterRegistryFiller([]() -> PResult {
        ++g_fills;
        EXPECT_TRUE(PSerialization::PUtilitySerialization::isSerializationReady()) << "after the modules";
        return PRESULT_OK;
    });
    ASSERT_EQ(initializeEngine(), PRESULT_OK);
    // Exactly one call per start; the counter is reset at the top of the test because it is
    // global.
    EXPECT_EQ(g_fills, 1);
    terminateEngine();

    // Replaces the first filler, so the next start gets through the modules and fails afterwards.
    setLayoutConverterRegistryFiller([]() -> PResult { return PRESULT_CORRUPT_DATA; });
    EXPECT_EQ(initializeEngine(), PRESULT_CORRUPT_DATA);
    EXPECT_FALSE(isEngineStarted());
    EXPECT_FALSE(anyModuleStateLeft());
}

} // namespace
