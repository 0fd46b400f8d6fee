/*
 * Checks LOD groups and their levels: default values, the search for a world matrix, lookup of
 * semantic types by name, resizing through reflection, and copying. The tests size the arrays
 * through their reflected members: arrayMember finds the member by name, and fillLevel uses it to
 * give a level its mesh-instance entries. The rendering classes are prepared once, before the
 * first test asks for a descriptor. Injected allocation failure is state outside the fixture, so
 * it is reset after each test.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <string>

#include "engine/core/base/PMemoryBase.h"
#include "engine/core/objects/PWorldMatrix.h"
#include "engine/core/reflection/PClassDataMemberArray.h"
#include "engine/geometry/PLODGroup.h"
#include "engine/geometry/PLODLevel.h"
#include "engine/rendering/PMeshInstance.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"

using namespace Quelm;
using namespace Quelm::PLOD;
using Quelm::PRendering::PMeshInstance;

namespace {

class LODGroups : public ::testing::Test {
public:
    static void SetUpTestSuite() { prepareRenderingClasses(); }
    // The resize test ends with a failure still requested; -1 switches the injection off so that
    // it cannot reach the next test.
    void TearDown() override { PMemoryBase::injectFailure(-1); }

    // Gives a level `count` mesh-instance entries, the last one `last`.
    static void fillLevel(PLODLevel& level, uint32_t count, PMeshInstance* last)
    {
        // count must be at least 1, since the entry at count - 1 is written. A failed ASSERT here
        // leaves only this helper; the calling test goes on.
        PClassDataMemberArray* member = arrayMember<PLODLevel>("m_meshInstances");
        ASSERT_EQ(member->resize(reflectedFromObject(&level), count), PRESULT_OK);
        level.m_meshInstances[count - 1] = last;
    }

    // Compares names with case and gives null when none matches. The callers use the result
    // unchecked and the cast is not verified, so name must be that of an existing array member of
    // T.
    template <typename T>
    static PClassDataMemberArray* arrayMember(const char* name)
    {
        PClassDescriptor* descriptor = getTypeDescriptor<T>();
        // Has to come before the walk, which sees only members that are already registered.
        descriptor->ensureMembersRegistered();
        const auto& members = descriptor->getDataMembers();
        for (const PClassMember* member = members.first(); member; member = members.next(member))
            if (std::strcmp(member->m_name, name) == 0)
                return static_cast<PClassDataMemberArray*>(const_cast<PClassMember*>(member));
        return nullptr;
    }
};

TEST_F(LODGroups, NewObjectsHoldTheirDefaults)
{
    PLODGroup group;
    EXPECT_STREQ(group.m_lodMetricType->getName(), "DistanceToBoundBox");
    EXPECT_STREQ(group.m_lodBlendType->getName(), "Time");
    EXPECT_EQ(group.m_blendRange, 1.0f);
    EXPECT_EQ(group.m_shaderLODLevelDistance, 1000.0f);
    EXPECT_EQ(group.m_levels.getCount(), 0u);
    // The minimum starts above the maximum, so the first point that extends the box would replace
    // both.
    EXPECT_EQ(group.m_minBounds.getX(), FLT_MAX);
    EXPECT_EQ(group.m_maxBounds.getZ(), -FLT_MAX) << "an empty box";
    EXPECT_TRUE(group.auxFlag);
    EXPECT_EQ(group.auxWord, 0u);

    PLODLevel level;
    EXPECT_EQ(level.m_minimumThreshold, 0.0f);
    EXPECT_EQ(level.m_maximumThreshold, 10000.0f);
    EXPECT_EQ(level.m_meshInstances.getCount(), 0u);
}

TEST_F(LODGroups, LocalToWorldMatrixIsTheFirstMeshInstancesOne)
{
    PLODGroup group;
    EXPECT_EQ(group.getLocalToWorldMatrix(), nullptr) << "no levels";

    PWorldMatrix matrix;
    PMeshInstance instance(nullptr);
    instance.m_localToWorldMatrix = &matrix;
    ASSERT_EQ(arrayMember<PLODGroup>("m_levels")->resize(reflectedFromObject(&group), 2), PRESULT_OK);
    EXPECT_EQ(group.getLocalToWorldMatrix(), nullptr) << "levels without instances";
    // Level 0 stays empty and level 1 becomes {null, &instance}, so the search has to pass an
    // empty level and then a null entry before it reaches the matrix.
    fillLevel(group.m_levels[1], 2, &instance);
    EXPECT_EQ(group.m_levels[1].m_meshInstances[0], nullptr);
    EXPECT_EQ(group.getLocalToWorldMatrix(), &matrix) << "past the empty level and the null entry";
}

TEST_F(LODGroups, SemanticTypesFindExactNamesOnly)
{
    ASSERT_NE(PNamedSemanticValues<PLODMetricType>::find("DistanceToNode"), nullptr);
    EXPECT_EQ(PNamedSemanticValues<PLODMetricType>::find("distancetonode"), nullptr);

    PArray<void*> values;
    ASSERT_EQ(getTypeDescriptor<PLODBlendType>()->getAllValues(values), PRESULT_OK);
    ASSERT_EQ(values.getCount(), 2u);
    EXPECT_STREQ(static_cast<PLODBlendType*>(values[0])->getName(), "Time");
    EXPECT_STREQ(static_cast<PLODBlendType*>(values[1])->getName(), "Distance");

    for (const char* name : {"Distance", "ScreenSize", "Nothing"}) {
        // The slot starts out non-null, so a null afterwards proves that the failed lookup cleared
        // it. The length passed includes the terminating zero: 9 for "Distance".
        void* slot = reinterpret_cast<void*>(1);
        const PResult result = getTypeDescriptor<PLODBlendType>()->referenceFromBytes(
            &slot, reinterpret_cast<const uint8_t*>(name), uint32_t(std::strlen(name) + 1), nullptr);
        const bool known = std::strcmp(name, "Distance") == 0;
        EXPECT_EQ(result, known ? PRESULT_OK : PRESULT_NOT_FOUND) << name;
        EXPECT_EQ(slot == nullptr, !known) << name;
    }
}

TEST_F(LODGroups, ResizingLevelsKeepsTheFirstWithTheirArrays)
{
    PMeshInstance instance(nullptr);
    PLODGroup group;
    PClassDataMemberArray* levels = arrayMember<PLODGroup>("m_levels");
    PBase* object = reflectedFromObject(&group);
    ASSERT_EQ(levels->resize(object, 1), PRESULT_OK);
    fillLevel(group.m_levels[0], 3, &instance);
    // Differs from the default of 10000, so a level that was rebuilt instead of kept would show.
    group.m_levels[0].m_maximumThreshold = 50.0f;

    const PLODLevel* before = group.m_levels.data();
    EXPECT_EQ(levels->resize(object, 1), PRESULT_OK);
    EXPECT_EQ(group.m_levels.data(), before) << "the same count changes nothing";

    // Growing from 1 to 3 has to carry level 0 over with its threshold of 50 and its three
    // entries, while the new levels get the defaults.
    ASSERT_EQ(levels->resize(object, 3), PRESULT_OK);
    ASSERT_EQ(group.m_levels.getCount(), 3u);
    EXPECT_EQ(group.m_levels[0].m_maximumThreshold, 50.0f);
    ASSERT_EQ(group.m_levels[0].m_meshInstances.getCount(), 3u);
    EXPECT_EQ(group.m_levels[0].m_meshInstances[2], &instance);
    EXPECT_EQ(group.m_levels[2].m_maximumThreshold, 10000.0f);
    EXPECT_EQ(group.m_levels[2].getContextRecord(0)->m_state, 4);

    before = group.m_levels.data();
    // With 0 the very next allocation fails. The resize must then leave the old array in place
    // with its count of 3, so it may not give up the old storage before it has the new one.
    PMemoryBase::injectFailure(0);
    EXPECT_EQ(levels->resize(object, 5), PRESULT_OUT_OF_MEMORY);
    EXPECT_EQ(group.m_levels.data(), before);
    EXPECT_EQ(group.m_levels.getCount(), 3u);
}

TEST_F(LODGroups, CopiesOwnEveryArray)
{
    PMeshInstance first(nullptr);
    PMeshInstance second(nullptr);
    PLODGroup group;
    // Values other than the defaults of 1.0 and "Time", so a copy that was merely constructed
    // afresh would fail.
    group.m_blendRange = 3.0f;
    group.m_lodBlendType = PNamedSemanticValues<PLODBlendType>::find("Distance");
    ASSERT_EQ(arrayMember<PLODGroup>("m_levels")->resize(reflectedFromObject(&group), 2), PRESULT_OK);
    fillLevel(group.m_levels[0], 2, &second);
    group.m_levels[0].m_meshInstances[0] = &first;
    fillLevel(group.m_levels[1], 1, &first);
    group.m_levels[1].m_lodGroup = &group;

    PLODGroup copy(group);
    EXPECT_EQ(copy.m_blendRange, 3.0f);
    EXPECT_STREQ(copy.m_lodBlendType->getName(), "Distance");
    EXPECT_EQ(copy.getShaderLODLevel(), 0u);
    ASSERT_EQ(copy.m_levels.getCount(), 2u);
    EXPECT_NE(copy.m_levels.data(), group.m_levels.data());
    const PLODLevel& level = copy.m_levels[0];
    ASSERT_EQ(level.m_meshInstances.getCount(), 2u);
    // The array storage is separate, but the entries are the same pointers: copying a group does
    // not copy its mesh instances.
    EXPECT_NE(level.m_meshInstances.storage(), group.m_levels[0].m_meshInstances.storage());
    EXPECT_EQ(level.m_meshInstances[0], &first);
    EXPECT_EQ(level.m_meshInstances[1], &second);
    EXPECT_EQ(copy.m_levels[1].m_meshInstances[0], &first);
    // The back pointer is copied as it stands, so a level inside copy still names group.
    EXPECT_EQ(copy.m_levels[1].m_lodGroup, &group) << "a level does not own its group";
    EXPECT_EQ(copy.getLocalToWorldMatrix(), group.getLocalToWorldMatrix());
}

} // namespace
