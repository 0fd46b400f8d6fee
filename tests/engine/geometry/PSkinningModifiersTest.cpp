/*
 * Checks skinning in two halves. The vertex functions get a fixed palette of four matrices, and
 * their positions, normals and tangents are compared with values worked out by hand, across vertex
 * counts and at the end of the output buffers. The palette functions get a small draw record, and
 * the matrices they build from its node matrices, skeleton matrices and bone list are compared
 * with products made here. They are called once with null for the byte count and again with a
 * buffer of that size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/maths/Matrices.h"
#include "engine/geometry/PSkinningModifiers.h"
#include "engine/rendering/PMesh.h"
#include "engine/rendering/PMeshDrawRecord.h"
#include "engine/rendering/PMeshInstance.h"

using namespace Quelm;
using namespace Quelm::PDynamicGeometry;
using kvo::Vectormath::Scalar::Aos::Matrix4;
using kvo::Vectormath::Scalar::Aos::Vector3;
using kvo::Vectormath::Scalar::Aos::Vector4;

namespace {

Matrix4 translation(float x, float y, float z)
{
    Matrix4 m = Matrix4::identity();
    m.setCol(3, Vector4(x, y, z, 1));
    return m;
}

// P0 moves by +x, P1 by +2y, P2 scales by 2, P3 turns a quarter about z and lifts by 5 z.
struct alignas(16) Palette {
    Palette()
    {
        // Column 0 is where x goes and column 1 where y goes: (1, 2, 3) turns to (-2, 1, 3) and
        // lifts to (-2, 1, 8), the result OneBoneIsAPlainTransform expects.
        Matrix4 turn = Matrix4::identity();
        turn.setCol(0, Vector4(0, 1, 0, 0));
        turn.setCol(1, Vector4(-1, 0, 0, 0));
        turn.setCol(3, Vector4(0, 0, 5, 1));
        Matrix4 scale = Matrix4::identity();
        for (int c = 0; c < 3; ++c)
            scale.m_elements[5 * c] = 2;
        const Matrix4 all[4] = {translation(1, 0, 0), translation(0, 2, 0), scale, turn};
        // Matrix i occupies floats 16 * i to 16 * i + 15, the layout the skinning functions index
        // by bone.
        for (int i = 0; i < 4; ++i)
            std::memcpy(m_floats + 16 * i, all[i].m_elements, 64);
    }
    float m_floats[64];
};

// Weights are used as given, without normalising: {1, 1, 0, 0} with bone 0 twice turns the origin
// into (2, 0, 0). Normals ignore the weights and take the matrix of m_indices[0], even when its
// weight is 0.
struct SkinCase {
    const char* m_name;
    float m_weights[4];
    uint8_t m_indices[4];
    float m_position[3];
    float m_normal[3];
    float m_expectedPosition[3];
    float m_expectedNormal[3];
};

class SkinningCode : public ::testing::TestWithParam<SkinCase> {};

TEST_P(SkinningCode, BlendsPositionsAndMovesDirectionsByTheFirstBone)
{
    const SkinCase& c = GetParam();
    Palette palette;
    // The tangent follows the normal's rule; the four-bone vertex then passes through every path at once.
    float tangent[3] = {c.m_normal[1], c.m_normal[2], c.m_normal[0]};
    float position[3], normal[3], outTangent[3];
    {
        // Streams go by position: the vertex attributes, then the weights, then the bone indices.
        const void* in[3] = {c.m_position, c.m_weights, c.m_indices};
        void* out[1] = {position};
        skinPositions(palette.m_floats, 1, const_cast<void* const*>(in), out, nullptr);
    }
    for (int k = 0; k < 3; ++k)
        EXPECT_FLOAT_EQ(position[k], c.m_expectedPosition[k]) << k;
    {
        const void* in[5] = {c.m_position, c.m_normal, tangent, c.m_weights, c.m_indices};
        void* out[3] = {position, normal, outTangent};
        skinPositionsNormalsTangents(palette.m_floats, 1, const_cast<void* const*>(in), out, nullptr);
    }
    for (int k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(position[k], c.m_expectedPosition[k]) << k;
        EXPECT_FLOAT_EQ(normal[k], c.m_expectedNormal[k]) << k;
    }
    Matrix4 first;
    std::memcpy(first.m_elements, palette.m_floats + 16 * c.m_indices[0], 64);
    // With w = 0 the translation in column 3 drops out, as a direction needs.
    const Vector4 t = first * Vector4(tangent[0], tangent[1], tangent[2], 0);
    EXPECT_FLOAT_EQ(outTangent[0], t.getX());
    EXPECT_FLOAT_EQ(outTangent[1], t.getY());
    EXPECT_FLOAT_EQ(outTangent[2], t.getZ());
}

// FourBonesAllCount by hand: (2, 0, 0) becomes (3, 0, 0), (2, 2, 0), (4, 0, 0) and (0, 2, 5) under
// the four matrices, and a quarter of their sum is (2.25, 1, 1.25).
INSTANTIATE_TEST_SUITE_P(
    Cases, SkinningCode,
    ::testing::Values(
        SkinCase{"OneBoneIsAPlainTransform", {1, 0, 0, 0}, {3, 0, 0, 0}, {1, 2, 3}, {1, 0, 0}, {-2, 1, 8}, {0, 1, 0}},
        SkinCase{"HalvesAverageThePositionTheNormalFollowsBoneZero", {0.5f, 0.5f, 0, 0}, {0, 1, 0, 0}, {1, 1, 1},
                 {0, 0, 1}, {1.5f, 2, 1}, {0, 0, 1}},
        SkinCase{"WeightsSummingToTwoDoubleTheTranslation", {1, 1, 0, 0}, {0, 0, 2, 2}, {0, 0, 0}, {0, 1, 0}, {2, 0, 0},
                 {0, 1, 0}},
        SkinCase{"FourBonesAllCount", {0.25f, 0.25f, 0.25f, 0.25f}, {0, 1, 2, 3}, {2, 0, 0}, {1, 0, 0},
                 {0.25f * 3 + 0.25f * 2 + 0.25f * 4 + 0, 0.25f * 2 + 0.25f * 2, 0.25f * 5}, {1, 0, 0}},
        SkinCase{"ZeroWeightsGiveTheOrigin", {0, 0, 0, 0}, {3, 2, 1, 0}, {7, 8, 9}, {0, 0, 1}, {0, 0, 0}, {0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.m_name); });

TEST(SkinningCodeRuns, EveryCountGivesTheSamePerVertexResultAndWritesOnlyItsElements)
{
    Palette palette;
    std::vector<float> positions, normals, weights;
    std::vector<uint8_t> indices;
    for (int i = 0; i < 8; ++i) {
        positions.insert(positions.end(), {float(i), 1.5f * i, -0.5f * i});
        normals.insert(normals.end(), {0, 1, float(i)});
        weights.insert(weights.end(), {0.5f, 0.25f, 0.125f, 0.125f});
        // The first index walks through the palette, so neighbouring vertices move their normals
        // by different matrices, and a result taken from the wrong vertex shows.
        indices.insert(indices.end(), {uint8_t(i % 4), uint8_t((i + 1) % 4), uint8_t((i + 2) % 4), uint8_t(3)});
    }
    // Positions fill floats 0 to 23 and normals 24 to 47; these one-vertex results are the
    // reference for the longer runs.
    std::vector<float> single(6 * 8);
    for (int i = 0; i < 8; ++i) {
        const void* in[4] = {&positions[3 * i], &normals[3 * i], &weights[4 * i], &indices[4 * i]};
        void* out[2] = {&single[3 * i], &single[24 + 3 * i]};
        skinPositionsNormals(palette.m_floats, 1, const_cast<void* const*>(in), out, nullptr);
    }
    // One vertex, whole multiples of four, and four with one left over.
    for (uint32_t count : {1u, 4u, 5u, 8u}) {
        SCOPED_TRACE(count);
        // The 99s mark the space past the run: storing four floats for the last vertex's three
        // would overwrite p[3 * count].
        std::vector<float> p(3 * count + 4, 99.0f), n(3 * count + 4, 99.0f);
        const void* in[4] = {positions.data(), normals.data(), weights.data(), indices.data()};
        void* out[2] = {p.data(), n.data()};
        skinPositionsNormals(palette.m_floats, count, const_cast<void* const*>(in), out, nullptr);
        for (uint32_t k = 0; k < 3 * count; ++k) {
            EXPECT_FLOAT_EQ(p[k], single[k]) << k;
            EXPECT_FLOAT_EQ(n[k], single[24 + k]) << k;
        }
        EXPECT_EQ(p[3 * count], 99.0f) << "exactly 12 bytes per element";
        EXPECT_EQ(n[3 * count], 99.0f);
    }
    const void* in[3] = {nullptr, nullptr, nullptr};
    skinPositions(palette.m_floats, 0, const_cast<void* const*>(in), nullptr, nullptr); // a count of 0 reads nothing
}

// A mesh of three joints and two skeleton matrices, drawn with node matrices behind the instance's world matrix.
struct SkinnedDraw {
    // The record and context point at members of this same object, so a SkinnedDraw must stay
    // where it was built: a copy would still point into the original.
    SkinnedDraw() : m_instance(&m_mesh)
    {
        (void)m_mesh.m_defaultPose.resize(3);
        (void)m_mesh.m_skeletonMatrices.resize(2);
        m_mesh.m_skeletonMatrices[0] = PMatrix4(translation(0, 0, -1));
        m_mesh.m_skeletonMatrices[1] = PMatrix4(translation(-3, 0, 0));
        m_nodes[0] = translation(10, 20, 30); // the instance's world matrix
        m_nodes[1] = translation(1, 0, 0);
        m_nodes[2] = translation(0, 1, 0);
        m_nodes[3] = translation(0, 0, 1);
        m_record.m_meshInstance = &m_instance;
        // The world matrix sits right before the node matrices, so hierarchy index 0 is
        // m_nodes[1]. The local palette test depends on that place, as it changes the world matrix
        // only there.
        m_record.m_nodeMatrices = m_nodes + 1;
        m_record.m_meshSegment = &m_segment;
        m_context.m_renderContext = &m_record;
    }
    void bones(std::initializer_list<std::pair<uint16_t, uint16_t>> list)
    {
        (void)m_segment.m_skinBones.resize(uint32_t(list.size()));
        uint32_t i = 0;
        for (auto [hierarchy, skeleton] : list) {
            m_segment.m_skinBones[i].m_hierarchyMatrixIndex = hierarchy;
            m_segment.m_skinBones[i++].m_skeletonMatrixIndex = skeleton;
        }
    }
    std::vector<Matrix4> palette(bool local)
    {
        const uint32_t bytes = (local ? computeLocalSkinMatrices : computeSkinMatrices)(nullptr, &m_context);
        std::vector<Matrix4> out(bytes / 64);
        EXPECT_EQ((local ? computeLocalSkinMatrices : computeSkinMatrices)(out.data(), &m_context), bytes);
        return out;
    }

    PGeometry::PMesh m_mesh;
    PRendering::PMeshInstance m_instance;
    PGeometry::PMeshSegment m_segment;
    Matrix4 m_nodes[4];
    PRendering::PMeshDrawRecord m_record;
    PModifierNetworkContext m_context{nullptr, nullptr, nullptr, 0};
};

void expectMatrix(const Matrix4& actual, const Matrix4& expected)
{
    for (int e = 0; e < 16; ++e)
        EXPECT_FLOAT_EQ(actual.m_elements[e], expected.m_elements[e]) << e;
}

TEST(SkinningPalettes, HierarchyTimesSkeletonWithIdentityForIndicesPastTheirMatrices)
{
    SkinnedDraw draw;
    draw.bones({{2, 1}, {0, 0}, {3, 0}, {1, 2}});
    EXPECT_EQ(computeSkinMatrices(nullptr, &draw.m_context), 4u * 64);
    const std::vector<Matrix4> palette = draw.palette(false);
    ASSERT_EQ(palette.size(), 4u);
    // Hierarchy index 2 is m_nodes[3], which gives a translation by (-3, 0, 1) in all.
    expectMatrix(palette[0], translation(0, 0, 1) * translation(-3, 0, 0));
    expectMatrix(palette[1], translation(1, 0, 0) * translation(0, 0, -1));
    expectMatrix(palette[2], Matrix4::identity()); // joint 3 of 3
    expectMatrix(palette[3], Matrix4::identity()); // skeleton matrix 2 of 2
}

TEST(SkinningPalettes, LocalSpaceTakesTheInstanceWorldMatrixOut)
{
    SkinnedDraw draw;
    draw.bones({{2, 1}, {1, 0}});
    const std::vector<Matrix4> world = draw.palette(false);
    const std::vector<Matrix4> local = draw.palette(true);
    ASSERT_EQ(local.size(), 2u);
    // The world matrix moves by (10, 20, 30), so bone 0 goes from (-3, 0, 1) to (-13, -20, -29).
    for (int i = 0; i < 2; ++i)
        expectMatrix(local[i], Matrix4::affineInverse(draw.m_nodes[0]) * world[i]);
    // The node matrices stay as they were, so the world palette from above still holds and the
    // local one must now equal it.
    draw.m_nodes[0] = Matrix4::identity();
    const std::vector<Matrix4> same = draw.palette(true);
    for (int i = 0; i < 2; ++i)
        expectMatrix(same[i], world[i]);
}

TEST(SkinningPalettes, NoBonesOrNoSegmentGiveAnEmptyPalette)
{
    SkinnedDraw draw;
    float untouched = 42;
    EXPECT_EQ(computeSkinMatrices(&untouched, &draw.m_context), 0u);
    EXPECT_EQ(untouched, 42);
    draw.m_record.m_meshSegment = nullptr;
    // The bone list is filled here so that the zero comes from the missing segment and not from an
    // empty list.
    draw.bones({{0, 0}});
    EXPECT_EQ(computeLocalSkinMatrices(nullptr, &draw.m_context), 0u);
}

} // namespace
