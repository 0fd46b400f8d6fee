/*
 * Checks the built-in named values: which exist before the engine starts, which the modules add,
 * and which go away when it stops. A list is read from its newest entry, and that order is
 * significant because starting the engine numbers the render passes along it. Light and shadow
 * types also own a mask bit and an index slot, and context switches a share of a keyword total;
 * refused or destroyed values must not disturb those. The last test starts and stops the engine,
 * while the others look at its state at rest.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/PEngine.h"
#include "engine/core/PEngineModules.h"
#include "engine/core/semantics/PEngineSemantics.h"
#include "engine/core/PStaticRegistrations.h"
#include "tests/engine/core/startup/StartupTestSupport.h"
#include "engine/core/base/PUtility.h"

using namespace Quelm;
using namespace Quelm::PRendering;

namespace {

// Follows m_nextValue from the head, so the names come out newest first; an empty list gives an
// empty vector.
template <typename T>
std::vector<std::string> namesOf()
{
    std::vector<std::string> names;
    for (T* at = PNamedSemanticValues<T>::first(); at; at = at->m_nextValue)
        names.emplace_back(at->m_name);
    return names;
}

// Lists grow at the head, so the expected names read in reverse order of registration:
// "RenderText_AlphaBlend" came before the others in this table and "NULL" came last.
TEST(PEngineSemantics, StaticValuesAreListedNewestFirstFromTheStart)
{
    prepareEngine();
    const std::vector<std::string> passes = {
        "NULL", "DeferredRender", "ZPrePass", "ShadowTransparent", "Shadow", "Transparent", "Opaque",
        "RenderText_SoftEdgesAndGlow", "RenderText_SoftEdgesAndShadow", "RenderText_SoftEdgesAndOutline",
        "RenderText_SoftEdges", "RenderText_HardEdges", "RenderText_AlphaTest", "RenderText_AlphaBlend"};
    std::vector<std::string> expected = passes;
    // The host array is in registration order and is therefore appended backwards. Testing i
    // before the decrement lets an unsigned index stop after element 0.
    for (size_t i = std::size(kHostPassTypeNames); i-- > 0;)
        expected.emplace_back(kHostPassTypeNames[i]); // the host's, registered first
    EXPECT_EQ(namesOf<PSceneRenderPassType>(), expected);
    EXPECT_NE(PSceneRenderPassType::find("Opaque"), nullptr);
    EXPECT_EQ(PSceneRenderPassType::find("opaque"), nullptr);
    EXPECT_EQ(PSceneRenderPassType::find(nullptr), nullptr);

    auto text = registerModule<PText::PUtilityText>().getRenderPassTypes();
    ASSERT_EQ(text.size(), 7u);
    // This array runs in registration order, the opposite of the list: its element 0 is the last
    // of the names above.
    EXPECT_STREQ(text[0]->m_name, "RenderText_AlphaBlend");
    EXPECT_STREQ(text[6]->m_name, "RenderText_SoftEdgesAndGlow");

    EXPECT_EQ(namesOf<PLightType>(), (std::vector<std::string>{"SpotLight", "AmbientLight", "DirectionalLight", "PointLight"}));
    // The mask is one bit shifted by the index: index 2 gives 4, and index 3 below gives 8.
    EXPECT_EQ(PLightType::getByIndex(2)->m_mask, 4u);
    EXPECT_EQ(PShadowCasterType::getByIndex(3)->m_mask, 8u);
    EXPECT_STREQ(PShadowCasterType::getByIndex(1)->m_name, "PCFShadowMap");
    // An index past the table is answered with null instead of being read.
    EXPECT_EQ(PLightType::getByIndex(32), nullptr);
    EXPECT_EQ(PContextSwitch::getTotalKeyWords(), 0u) << "the built-in switches come with the renderer";
    EXPECT_EQ(namesOf<PLOD::PLODMetricType>(),
              (std::vector<std::string>{"ScreenSize", "DistanceToBoundBox", "DistanceToNode"}));
    EXPECT_EQ(namesOf<PLOD::PLODBlendType>(), (std::vector<std::string>{"Time", "Distance"}));
    EXPECT_EQ(namesOf<PGameplay::PTriggerType>(), std::vector<std::string>{"UnsetTrigger"});
    EXPECT_EQ(namesOf<PGameplay::PTriggerReceiverType>(), std::vector<std::string>{"UnsetTriggerReceiver"});
    EXPECT_EQ(PNamedSemanticValues<PGeometry::PRenderDataType>::count(), 0u) << "listed by the geometry module";
}

// Tries duplicates by index and by name. The inner block matters: its values are destroyed at the
// closing brace, and the checks after it look at what their destructors left behind.
TEST(PEngineSemantics, ARefusedValueKeepsNoMaskSlotOrCount)
{
    prepareEngine();
    {
        PLightType sameIndex("AreaLight", 1);
        // The name is new, but index 1 belongs to "DirectionalLight", so neither the mask nor the
        // slot changes.
        EXPECT_FALSE(sameIndex.registerValue()) << "slot 1 is taken";
        EXPECT_EQ(sameIndex.m_mask, 0u);
        PLightType sameName("PointLight", 9);
        EXPECT_FALSE(sameName.registerValue());
        // Slot 9 was free, and the duplicate name must be caught before that slot is filled.
        EXPECT_EQ(PLightType::getByIndex(9), nullptr);

        // A switch registers itself in its constructor, unlike the light types above, which need
        // registerValue().
        PContextSwitch extra("EXTRA_LIGHTS", 3);
        EXPECT_EQ(extra.m_keyWordCount, 3u);
        EXPECT_EQ(PContextSwitch::getTotalKeyWords(), 3u);
        PContextSwitch again("EXTRA_LIGHTS", 1);
        // A refused switch keeps a count of 0, so the total stays at 3 now and its destructor has
        // nothing to subtract later.
        EXPECT_EQ(again.m_keyWordCount, 0u) << "a name is registered once";
        EXPECT_EQ(PContextSwitch::find("EXTRA_LIGHTS"), &extra);
        EXPECT_EQ(PContextSwitch::getTotalKeyWords(), 3u);
    }
    EXPECT_EQ(PContextSwitch::getTotalKeyWords(), 0u) << "a destroyed switch takes its words back";
    // sameIndex carried index 1 as well; its destruction must leave the slot to the value that
    // really holds it.
    EXPECT_EQ(PLightType::getByIndex(1)->m_name, std::string("DirectionalLight")) << "a refused value clears nothing";
}

// Runs one full start and stop. In between it checks the render data types, the pass numbers and
// the modifier records, and creates one pass at run time to see it removed again.
TEST(PEngineSemantics, ModulesListRenderDataTypesModifiersAndNumberThePasses)
{
    prepareEngine();
    ASSERT_EQ(initializeEngine(), PRESULT_OK);
    using PGeometry::PRenderDataType;
    EXPECT_EQ(PNamedSemanticValues<PRenderDataType>::count(), 32u);
    // Being built and being listed are separate steps: the type can be fetched directly but not
    // found by name.
    EXPECT_EQ(PNamedSemanticValues<PRenderDataType>::find("VertexIndexWithRestart"), nullptr)
        << "built but never registered";
    EXPECT_NE(PGeometry::getBuiltInRenderDataType("VertexIndexWithRestart"), nullptr);
    PRenderDataType* colour3 = PNamedSemanticValues<PRenderDataType>::find("QV_InstanceColor3");
    ASSERT_NE(colour3, nullptr);
    EXPECT_TRUE(colour3->m_perInstance);
    EXPECT_EQ(PNamedSemanticValues<PRenderDataType>::first(), colour3) << "the last registered heads the list";
    EXPECT_NE(PType::findType("PRenderDataType"), nullptr);

    // Numbers follow the list from its head: "NULL" is 0, "Opaque" is seventh and gets 6, and the
    // 14 core passes end at 13.
    EXPECT_EQ(PSceneRenderPassType::find("NULL")->m_index, 0);
    EXPECT_EQ(PSceneRenderPassType::find("Opaque")->m_index, 6);
    EXPECT_EQ(PSceneRenderPassType::find("RenderText_AlphaBlend")->m_index, 13);
    // The host's passes registered earlier, so they sit behind the core ones and continue at 14;
    // 16 of them bring the total to 30.
    EXPECT_EQ(PSceneRenderPassType::find("QV_BackgroundTiles")->m_index, 14);
    EXPECT_EQ(PSceneRenderPassType::find("QV_OpaquePassCowMask")->m_index, 29);
    EXPECT_EQ(PSceneRenderPassType::getPassTypeCount(), 30u);

    // The geometry library lists the modifiers at start; their records are built here all the same.
    using PDynamicGeometry::PModifier;
    EXPECT_EQ(PModifier::count(), 0u);
    // Searches the built-in array by name because the modifier list itself is empty here; null
    // means no such modifier.
    auto builtIn = [](const char* name) {
        for (PModifier* modifier : PDynamicGeometry::getBuiltInModifiers())
            if (std::strcmp(modifier->getName(), name) == 0)
                return modifier;
        return static_cast<PModifier*>(nullptr);
    };
    ASSERT_EQ(PDynamicGeometry::getBuiltInModifiers().size(), 14u);
    PModifier* morph = builtIn("Morph22");
    ASSERT_NE(morph, nullptr);
    EXPECT_EQ(morph->m_inputDescs.getCount(), 2u);
    ASSERT_EQ(morph->m_outputDescs.getCount(), 1u);
    // The descriptions point at tables that the array does not own and so must not free.
    EXPECT_FALSE(morph->m_inputDescs.isOwned()) << "static tables";
    for (const auto& stream : morph->m_inputDescs)
        EXPECT_EQ(stream.m_format, 1u);
    EXPECT_EQ(morph->m_outputDescs[0].m_format, 1u);
    EXPECT_EQ(builtIn("Morph44")->m_inputDescs[3].m_format, 1u) << "every morph stream has format 1";
    EXPECT_EQ(builtIn("Morph44")->m_inputDescs.getCount(), 4u);
    PModifier* skin = builtIn("Skin");
    ASSERT_NE(skin, nullptr);
    ASSERT_EQ(skin->m_inputDescs.getCount(), 4u);
    EXPECT_EQ(skin->m_outputDescs.getCount(), 2u);
    // Stream types are compared by address, so the modifier has to refer to the very object the
    // geometry code hands out.
    EXPECT_EQ(skin->m_inputDescs[3].m_type, PGeometry::getBuiltInRenderDataType("SkinIndices"));
    EXPECT_EQ(skin->m_inputDescs[3].m_format, 19u);

    // Run-time pass types are numbered by the next start and removed by the rendering module's terminate.
    void* created = getTypeDescriptor<PSceneRenderPassType>()->findValue("Bloom");
    ASSERT_NE(created, nullptr);
    // No pass was called "Bloom", so findValue created it. Such values live until the engine is
    // stopped, and the pointer is not used after that.
    EXPECT_TRUE(static_cast<PSceneRenderPassType*>(created)->m_isDynamic);

    terminateEngine();
    EXPECT_EQ(PNamedSemanticValues<PRenderDataType>::count(), 0u);
    EXPECT_EQ(PModifier::count(), 0u);
    EXPECT_EQ(PSceneRenderPassType::find("Bloom"), nullptr);
    EXPECT_NE(PSceneRenderPassType::find("Opaque"), nullptr) << "built-in passes stay";
}

} // namespace
