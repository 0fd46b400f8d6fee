/*
 * Checks defaults, copying, resizing, ownership and reflection of the geometry classes and of the
 * arrays inside them. Many tests follow one pattern: give an element a value that differs from its
 * default, resize, copy or replace the array, then see whether the value and the storage address
 * are what they should be. Allocation failures are injected to see what state an object keeps when
 * memory runs out. The fixture prepares the classes for the suite and resets the injection after
 * each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/PEngineModules.h"
#include "engine/core/base/PMemoryBase.h"
#include "engine/core/reflection/PClassDataMember.h"
#include "engine/core/semantics/PEngineSemantics.h"
#include "engine/rendering/PDataBlockBase.h"
#include "engine/rendering/PMaterialSet.h"
#include "engine/rendering/PMesh.h"
#include "engine/rendering/PShape.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"

using namespace Quelm;
using namespace Quelm::PGeometry;

namespace {

class GeometryClasses : public ::testing::Test {
public:
    static void SetUpTestSuite() { prepareRenderingClasses(); }
    // Resetting here and not in the tests also covers a test that leaves early through a failed
    // ASSERT. A failure still pending would otherwise hit an allocation in a later test.
    void TearDown() override { PMemoryBase::injectFailure(-1); }
};

// The names of a class's registered data members, in registration order.
std::vector<std::string> memberNames(const PClassDescriptor& descriptor)
{
    std::vector<std::string> names;
    for (const PClassMember* member = descriptor.getDataMembers().first(); member;
         member = descriptor.getDataMembers().next(member))
        names.push_back(member->m_name);
    return names;
}

// Expects a record nobody has filled in. The text in which is added to each message, as several
// tests share this check.
void expectDefaultStream(const PVertexStream& stream, const char* which)
{
    EXPECT_EQ(stream.m_offset, 0u) << which;
    EXPECT_EQ(stream.m_renderDataType, nullptr) << which;
    EXPECT_EQ(stream.m_type, 52) << which << ": no type";
    EXPECT_EQ(stream.m_streamSet, 255) << which << ": no set number";
}

TEST_F(GeometryClasses, RenderDataTypesAreListedBackwardsWithoutTheRestartIndex)
{
    // Initialized and terminated within the test, so that it can count both the filled list and
    // the emptied one.
    PUtilityGeometry geometry;
    ASSERT_EQ(geometry.initialize(), PRESULT_OK);
    using Values = PNamedSemanticValues<PRenderDataType>;
    std::vector<std::string> names;
    // A newly registered value becomes the head of the list, so following m_nextValue gives the
    // reverse of the registration order.
    for (PRenderDataType* value = Values::first(); value; value = value->m_nextValue)
        names.push_back(value->m_name);
    ASSERT_EQ(names.size(), 32u);
    EXPECT_EQ(names.front(), "QV_InstanceColor3") << "the last registered heads the list";
    EXPECT_EQ(names.back(), "ScreenVertex");
    EXPECT_EQ(std::find(names.begin(), names.end(), "VertexIndexWithRestart"), names.end());
    // As the list runs backwards, ST standing before LightMapST means that it was registered after
    // it.
    EXPECT_LT(std::find(names.begin(), names.end(), "ST"), std::find(names.begin(), names.end(), "LightMapST"));

    EXPECT_EQ(Values::find("vertex"), nullptr) << "names are case-sensitive";
    EXPECT_EQ(Values::find("Vertex"), getBuiltInRenderDataType("Vertex"));
    // This value and the nameless one are locals. Being refused matters beyond the result code: a
    // list that had taken them in would point at dead objects once the test returns.
    PRenderDataType duplicate("Vertex", false);
    EXPECT_EQ(registerRenderDataType(&duplicate), PRESULT_ALREADY_EXISTS);
    PRenderDataType nameless(nullptr, false);
    EXPECT_EQ(registerRenderDataType(&nameless), PRESULT_INSUFFICIENT_DATA);
    EXPECT_EQ(Values::count(), 32u) << "refused values leave the list as it was";

    geometry.terminate();
    EXPECT_EQ(Values::count(), 0u);
}

// One resize from m_from to m_to records. m_reallocates says whether data() must change; for a
// resize to nothing it is true because the pointer becomes null, not because new storage appears.
struct StreamResizeCase {
    const char* m_name;
    uint32_t m_from;
    uint32_t m_to;
    bool m_reallocates;
};

class StreamResize : public GeometryClasses, public ::testing::WithParamInterface<StreamResizeCase> {};

TEST_P(StreamResize, KeepsLeadingRecordsAndDefaultsTheRest)
{
    const StreamResizeCase& c = GetParam();
    PArray<PVertexStream> streams;
    ASSERT_EQ(streams.resize(c.m_from), PRESULT_OK);
    // The offset 12, the type ST and the set 0 all differ from the defaults 0, null and 255, so a
    // kept record cannot be mistaken for a freshly defaulted one.
    if (c.m_from)
        streams[0] = {{}, 12, getBuiltInRenderDataType("ST"), 1, 0};
    const PVertexStream* before = streams.data();
    ASSERT_EQ(streams.resize(c.m_to), PRESULT_OK);
    ASSERT_EQ(streams.getCount(), c.m_to);
    EXPECT_EQ(streams.data() != before, c.m_reallocates);
    if (c.m_to == 0) {
        EXPECT_EQ(streams.data(), nullptr);
    }
    if (c.m_from && c.m_to) {
        EXPECT_EQ(streams[0].m_offset, 12u);
        EXPECT_EQ(streams[0].m_renderDataType, getBuiltInRenderDataType("ST"));
        EXPECT_EQ(streams[0].m_streamSet, 0);
    }
    // Covers just the records that were added: indices 1 and 2 when growing from one to three,
    // none when the array keeps its length or shrinks.
    for (uint32_t i = c.m_from; i < c.m_to; ++i)
        expectDefaultStream(streams[i], "a new stream");
}

INSTANTIATE_TEST_SUITE_P(Lengths, StreamResize,
                         ::testing::Values(StreamResizeCase{"SameLength", 2, 2, false},
                                           StreamResizeCase{"ToNothing", 2, 0, true},
                                           StreamResizeCase{"OneToThree", 1, 3, true}),
                         [](const auto& info) { return std::string(info.param.m_name); });

TEST_F(GeometryClasses, SetLayoutStoresStrideAndCountAlsoWhenTheStreamsCannotGrow)
{
    PDataBlockBase block;
    ASSERT_EQ(block.setLayout(16, 10, 2), PRESULT_OK);
    EXPECT_EQ(block.m_stride, 16u);
    EXPECT_EQ(block.m_elementCount, 10u);
    ASSERT_EQ(block.m_streams.getCount(), 2u);
    expectDefaultStream(block.m_streams[1], "stream 1");

    // Marks the old record: a fresh stream would have offset 0, so the 8 read at the end proves
    // that the array was kept.
    block.m_streams[0].m_offset = 8;
    // Makes the next allocation fail, which is the one needed to go from two streams to three.
    PMemoryBase::injectFailure(0);
    // After this failure the block is a mixture: stride 36 and four elements from the new layout,
    // two streams from the old one. A caller has to look at the result before using them together.
    EXPECT_EQ(block.setLayout(36, 4, 3), PRESULT_OUT_OF_MEMORY);
    EXPECT_EQ(block.m_stride, 36u) << "stored although the streams could not grow";
    EXPECT_EQ(block.m_elementCount, 4u);
    ASSERT_EQ(block.m_streams.getCount(), 2u) << "the old streams stay";
    EXPECT_EQ(block.m_streams[0].m_offset, 8u);
}

TEST_F(GeometryClasses, ExternalStreamsAreUsedButNeverFreed)
{
    // Declared outside the inner scope, so the records outlive the block that borrows them and can
    // still be written after it is gone.
    PVertexStream streams[2];
    {
        PDataBlockBase block;
        ASSERT_EQ(block.setLayout(16, 1, 1), PRESULT_OK);
        EXPECT_EQ(block.setExternalStreams(streams, -1), PRESULT_INVALID_ARGUMENT);
        EXPECT_EQ(block.m_streams.getCount(), 1u) << "a refused count changes nothing";
        // Replaces the one stream the block owned by the caller's two. The array uses the caller's
        // address directly, so no records are copied.
        ASSERT_EQ(block.setExternalStreams(streams, 2), PRESULT_OK);
        EXPECT_EQ(block.m_streams.getCount(), 2u);
        EXPECT_EQ(block.m_streams.data(), streams);
        EXPECT_FALSE(block.m_streams.isOwned());
    } // freeing the caller's records here would be caught by the sanitizer build
    streams[1].m_offset = 4;
    EXPECT_EQ(streams[1].m_offset, 4u);
}

TEST_F(GeometryClasses, DefaultSegmentHasNoGeometryAndAnUnsetPrimitive)
{
    PMeshSegment segment;
    EXPECT_EQ(segment.m_materialIndex, 0u);
    EXPECT_EQ(segment.m_matrixIndex, -1);
    EXPECT_EQ(segment.m_skinBones.getCount(), 0u);
    EXPECT_EQ(segment.m_primitiveType, 6);
    EXPECT_EQ(segment.m_vertexData.getCount(), 0u);
    EXPECT_EQ(segment.m_indexData.m_type, 52);
    EXPECT_FALSE(segment.m_indexData.areBuffersCreated());
    // A count of 1 therefore does not mean that a buffer exists; areBuffersCreated tells that.
    EXPECT_EQ(segment.m_indexData.m_buffers.getCount(), 1u) << "one ring slot held in place";
}

TEST_F(GeometryClasses, GrowingSegmentsCopiesTheFirstDeeply)
{
    PArray<PMeshSegment> segments;
    ASSERT_EQ(segments.resize(1), PRESULT_OK);
    segments[0].m_primitiveType = 2;
    ASSERT_EQ(segments[0].m_skinBones.resize(2), PRESULT_OK);
    segments[0].m_skinBones[1].m_skeletonMatrixIndex = 7;
    ASSERT_EQ(segments[0].m_vertexData.resize(1), PRESULT_OK);
    ASSERT_EQ(segments[0].m_vertexData[0].setLayout(8, 4, 1), PRESULT_OK);
    // Both old addresses are kept for comparison only. The resize below releases what they point
    // to, so they must not be read through afterwards.
    const PSkinBoneRemap* oldBones = segments[0].m_skinBones.data();
    const PVertexStream* oldStreams = segments[0].m_vertexData[0].m_streams.data();

    // Growing moves the first segment to new storage while the old one is destroyed. Its nested
    // arrays have to be copied too: if only their pointers were taken over, the new segment would
    // refer to storage that the old one has freed.
    ASSERT_EQ(segments.resize(2), PRESULT_OK);
    EXPECT_EQ(segments[0].m_primitiveType, 2);
    ASSERT_EQ(segments[0].m_skinBones.getCount(), 2u);
    EXPECT_NE(segments[0].m_skinBones.data(), oldBones) << "skin bones in new storage";
    EXPECT_EQ(segments[0].m_skinBones[1].m_skeletonMatrixIndex, 7);
    ASSERT_EQ(segments[0].m_vertexData.getCount(), 1u);
    // Stride 8 times 4 elements, as setLayout was given above, makes 32 bytes.
    EXPECT_EQ(segments[0].m_vertexData[0].m_dataSize, 32u);
    EXPECT_NE(segments[0].m_vertexData[0].m_streams.data(), oldStreams) << "streams in new storage";
    EXPECT_EQ(segments[1].m_primitiveType, 6) << "the new segment is a default one";
    EXPECT_EQ(segments[1].m_vertexData.getCount(), 0u);

    const PMeshSegment* kept = segments.data();
    EXPECT_EQ(segments.resize(2), PRESULT_OK);
    EXPECT_EQ(segments.data(), kept) << "the same length of an owned array changes nothing";
}

TEST_F(GeometryClasses, SetStorageDestroysOnlyOwnedSegmentsItReplaces)
{
    PArray<PMeshSegment> segments;
    ASSERT_EQ(segments.resize(1), PRESULT_OK);
    ASSERT_EQ(segments[0].m_skinBones.resize(3), PRESULT_OK);
    PMeshSegment* current = segments.data();
    // Hands the array the storage it already has, still as owner. Destroying the old elements
    // first would wipe out the segment being kept, and its three skin bones with it.
    segments.setStorage(current, 1);
    EXPECT_EQ(segments[0].m_skinBones.getCount(), 3u) << "the current storage is not destroyed";

    // Lent segments are never destroyed by the array, whatever replaces them.
    PMeshSegment lent[2];
    ASSERT_EQ(lent[1].m_skinBones.resize(1), PRESULT_OK);
    // The flag shares the count argument and marks the storage as borrowed; getCount returns 2
    // without it. The segment the array owned until now is replaced here.
    segments.setStorage(lent, 2 | kArrayNotOwned);
    EXPECT_EQ(segments.getCount(), 2u);
    segments.setStorage(nullptr, 0);
    // Still readable because dropping the lent storage left its elements alone. They are destroyed
    // as ordinary locals when the test ends.
    EXPECT_EQ(lent[1].m_skinBones.getCount(), 1u);
}

TEST_F(GeometryClasses, SegmentArrayCopyWithoutMemoryIsEmpty)
{
    PArray<PMeshSegment> source, copy;
    ASSERT_EQ(source.resize(2), PRESULT_OK);
    ASSERT_EQ(copy.resize(1), PRESULT_OK);
    // Injected only after both arrays are filled, so that the failing allocation is the one inside
    // assign.
    PMemoryBase::injectFailure(0);
    EXPECT_EQ(copy.assign(source), PRESULT_OUT_OF_MEMORY);
    // The one segment copy held before is gone as well. This differs from setLayout, where the old
    // streams stay after a failure.
    EXPECT_EQ(copy.getCount(), 0u);
    EXPECT_EQ(copy.data(), nullptr) << "never a count without storage";
}

TEST_F(GeometryClasses, ClearEmptiesEveryMemberAndLeavesTheMeshUsable)
{
    PRendering::PMaterial material;
    PMesh mesh;
    ASSERT_EQ(mesh.m_meshSegments.resize(2), PRESULT_OK);
    ASSERT_EQ(mesh.m_skeletonMatrices.resize(1), PRESULT_OK);
    ASSERT_EQ(mesh.m_skeletonBounds.resize(1), PRESULT_OK);
    ASSERT_EQ(mesh.m_defaultPose.resize(3), PRESULT_OK);
    ASSERT_EQ(mesh.m_matrixNames.allocateElements(3), PRESULT_OK);
    ASSERT_EQ(mesh.m_matrixNames[2].set("hand"), PRESULT_OK);
    ASSERT_EQ(mesh.m_matrixParents.resize(3), PRESULT_OK);
    PRendering::PMaterial* one = &material;
    // Copies the pointer, not the material: the set goes on referring to the local object above.
    mesh.m_defaultMaterials.m_materials.setStorage(mesh.m_defaultMaterials.m_materials.allocateCopy(1, &one), 1);

    PMesh copy;
    // Made before clear, so the later look at the copy shows whether the two meshes share
    // anything.
    copy = mesh;
    EXPECT_EQ(copy.m_meshSegments.getCount(), 2u);
    EXPECT_STREQ(copy.m_matrixNames[2].c_str(), "hand");
    EXPECT_NE(copy.m_matrixNames.data(), mesh.m_matrixNames.data());

    mesh.clear();
    EXPECT_EQ(mesh.m_meshSegments.getCount(), 0u);
    EXPECT_EQ(mesh.m_skeletonMatrices.getCount(), 0u);
    EXPECT_EQ(mesh.m_skeletonBounds.getCount(), 0u);
    EXPECT_EQ(mesh.m_defaultPose.getCount(), 0u);
    EXPECT_EQ(mesh.m_matrixNames.getCount(), 0u);
    EXPECT_EQ(mesh.m_matrixParents.getCount(), 0u);
    EXPECT_EQ(mesh.m_defaultMaterials.m_materials.getCount(), 0u);
    mesh.clear(); // an empty mesh: nothing to do
    ASSERT_EQ(mesh.m_meshSegments.resize(1), PRESULT_OK) << "the mesh can be filled again";
    EXPECT_EQ(copy.m_defaultMaterials.m_materials[0], &material) << "the copy keeps its own members";
}

TEST_F(GeometryClasses, ReflectionListsMembersInRegistrationOrder)
{
    // Whole lists are compared, so a member that is added, removed, renamed or registered in
    // another place fails here.
    EXPECT_EQ(memberNames(*getTypeDescriptor<PMesh>()),
              (std::vector<std::string>{"m_meshSegments", "m_skeletonMatrices", "m_skeletonBounds", "m_defaultPose",
                                        "m_matrixNames", "m_matrixParents", "m_defaultMaterials"}));
    EXPECT_EQ(memberNames(*getTypeDescriptor<PVertexStream>()),
              (std::vector<std::string>{"m_type", "m_offset", "m_renderDataType", "m_streamSet"}));
    EXPECT_EQ(memberNames(*getTypeDescriptor<PDataBlockBase>()),
              (std::vector<std::string>{"m_memoryType", "m_stride", "m_elementCount", "m_streams"}));
    EXPECT_EQ(memberNames(*getTypeDescriptor<PMeshSegmentBase>()),
              (std::vector<std::string>{"m_materialIndex", "m_matrixIndex", "m_skinBones", "m_primitiveType"}));
    // A descriptor lists what is registered for its own class. PMeshSegment has all six members,
    // yet four are found under PMeshSegmentBase and two here.
    EXPECT_EQ(memberNames(*getTypeDescriptor<PMeshSegmentGL>()),
              (std::vector<std::string>{"m_vertexData", "m_indexData"}));
    EXPECT_EQ(memberNames(*getTypeDescriptor<PShape>()),
              (std::vector<std::string>{"m_indices", "m_indexFormat", "m_indexCount", "m_vertexData",
                                        "m_vertexFormat", "m_vertexCount"}));
    EXPECT_EQ(memberNames(*getTypeDescriptor<PSkeletonJointBounds>()),
              (std::vector<std::string>{"m_min", "m_size", "m_hierarchyMatrixIndex", "m_pad"}));
    // 0x12 consists of the two bits 0x10 and 0x02. Masking first requires both and lets the other
    // flags be anything.
    EXPECT_EQ(getTypeDescriptor<PVertexStream>()->findDataMember("m_renderDataType")->m_flags & 0x12, 0x12u);
}

TEST_F(GeometryClasses, OneMaterialSetCopySurvivesItsSource)
{
    PRendering::PMaterial material;
    // On the heap, so that it can be deleted while the copy lives on.
    PMaterialSet* first = new PMaterialSet;
    PRendering::PMaterial* one = &material;
    first->m_materials.setStorage(first->m_materials.allocateCopy(1, &one), 1);
    // With one pointer the storage lies inside the set object itself. A copy that took over the
    // storage address would point into the deleted set, so the pointer must be copied into the new
    // object.
    PMaterialSet copy(*first);
    delete first; // a single pointer lives in place: nothing to free
    ASSERT_EQ(copy.m_materials.getCount(), 1u);
    EXPECT_EQ(copy.m_materials[0], &material);
}

TEST_F(GeometryClasses, DefaultShapeHasNoDataAndNoFormats)
{
    PShape shape;
    // The same number that a default vertex stream has for no type.
    EXPECT_EQ(shape.m_vertexFormat, 52);
    EXPECT_EQ(shape.m_indexFormat, 52);
    EXPECT_EQ(shape.m_indexCount, 0u);
    EXPECT_EQ(shape.m_vertexCount, 0u);
    EXPECT_EQ(shape.m_indices.data(), nullptr);
    EXPECT_EQ(shape.m_vertexData.data(), nullptr);
}

} // namespace
