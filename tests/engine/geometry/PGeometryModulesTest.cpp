/*
 * Starts and stops the whole engine to see what the geometry modules register and take back. The
 * suite installs the rendering classes and runs the static registrations once, before the first
 * start; the tests then call initializeEngine() themselves. The modifier registry is shared by the
 * tests, so what one adds it must also remove.
 */
#include <gtest/gtest.h>

#include "engine/core/PEngine.h"
#include "engine/core/PStaticRegistrations.h"
#include "engine/core/semantics/PEngineSemantics.h"
#include "engine/geometry/PLODGroup.h"
#include "engine/geometry/PLODLevel.h"
#include "engine/geometry/PTrigger.h"
#include "engine/rendering/PRenderingClasses.h"

using namespace Quelm;
using PDynamicGeometry::PModifier;

namespace {

// The engine with the rendering library's classes and the geometry modules, stopped between tests.
class GeometryModules : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        setWorkerThreadCount(2);
        PRendering::installRenderingClasses();
        runStaticRegistrations();
    }
    // Also runs after a test that has already stopped the engine, so stopping twice has to do no
    // harm.
    void TearDown() override { terminateEngine(); }
};

TEST_F(GeometryModules, StartListsModifiersAndCompletesLevelOfDetailButNotTriggers)
{
    // The second round shows that a start after a stop lists the same modifiers again, with none
    // missing or doubled.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(initializeEngine(), PRESULT_OK);
        EXPECT_EQ(PModifier::count(), 14u);
        EXPECT_EQ(PModifier::first(), PModifier::find("SkinVertexLocal"));
        PArray<void*> values;
        ASSERT_EQ(getTypeDescriptor<PModifier>()->getAllValues(values), PRESULT_OK);
        ASSERT_EQ(values.getCount(), 14u);
        EXPECT_STREQ(static_cast<PModifier*>(values[0])->m_name, "SkinVertexLocal");
        EXPECT_STREQ(static_cast<PModifier*>(values[13])->m_name, "Morph22");
        EXPECT_TRUE(getTypeDescriptor<PLOD::PLODGroup>()->areMembersRegistered());
        EXPECT_TRUE(getTypeDescriptor<PLOD::PLODLevel>()->areMembersRegistered());
        EXPECT_NE(PType::findType("PLODMetricType"), nullptr);
        EXPECT_NE(PType::findType("PModifier"), nullptr);
        if (round == 0) {
            EXPECT_FALSE(getTypeDescriptor<PGameplay::PTrigger>()->areMembersRegistered()) << "joins on first use";
        }
        terminateEngine();
        EXPECT_EQ(PModifier::count(), 0u) << "no built-in modifier stays listed";
        EXPECT_NE(PNamedSemanticValues<PLOD::PLODMetricType>::find("DistanceToNode"), nullptr) << "types stay";
        EXPECT_EQ(PDynamicGeometry::getBuiltInModifiers().size(), 14u);
    }
}

TEST_F(GeometryModules, ModifierNameTakenFailsStartAndLeavesNothingRunning)
{
    // Takes the name of a built-in modifier before the start, so that registering the built-in one
    // fails midway.
    PModifier skin("Skin", nullptr, nullptr, {}, {});
    ASSERT_EQ(PModifier::registerModifier(&skin), PRESULT_OK);
    EXPECT_EQ(initializeEngine(), PRESULT_ALREADY_EXISTS);
    EXPECT_FALSE(isEngineStarted());
    EXPECT_EQ(PModifier::count(), 1u) << "the nine morph modifiers are taken back";
    EXPECT_EQ(PModifier::first(), &skin);
    // The registry holds the address of this local object, so it must leave before the test ends.
    // It also frees the name, which lets the next start succeed.
    PModifier::unregisterModifier(&skin);
    ASSERT_EQ(initializeEngine(), PRESULT_OK);
    EXPECT_EQ(PModifier::count(), 14u);
}

} // namespace
