/*
 * Checks matrix packing, projections, affine inverses and products against values worked out by
 * hand, then the reflection data of the same value types. The expected matrices are written as
 * readable rows and pass through one helper into the column-major storage, so a mix-up of rows and
 * columns shows as a wrong element. Projections are also judged by the depth they give after the
 * divide by w. The reflection test needs the static registrations to have run before it looks
 * types up by name.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/reflection/PBasicTypes.h"
#include "engine/core/reflection/PClassDataMemberArray.h"
#include "engine/core/reflection/PMathTypeDescriptors.h"
#include "engine/core/maths/PMatrix4x3.h"
#include "engine/core/PStaticRegistrations.h"

using namespace Quelm;
using namespace kvo::Vectormath::Scalar::Aos;

namespace {

// Element (r, c) is stored at 4 * c + r, so row 0, column 3, the x translation, lands in element
// 12. Tests can then list a matrix the way it is written on paper.
Matrix4 fromRows(const float rows[4][4])
{
    Matrix4 m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m.m_elements[4 * c + r] = rows[r][c];
    return m;
}

// Compares element by element and names the index on failure. A tolerance of 0 demands equal
// values, and a NaN fails at any tolerance.
void expectNear(const Matrix4& actual, const Matrix4& expected, float tolerance, const char* what)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual.m_elements[i], expected.m_elements[i], tolerance) << what << ": element " << i;
}

// Clip-space z after the divide by w.
float depthOf(const Matrix4& projection, const Point3& p)
{
    // The divide matters for perspective, where w is -z; for an orthographic matrix w stays 1 and
    // changes nothing.
    Vector4 clip = projection * p;
    return clip.getZ() / clip.getW();
}

} // namespace

TEST(Vectormath, PackedAffineMatrixRoundTripsExactlyAndPacksColumnZeroIntoTheFourthFloats)
{
    // Every element distinct, so a swapped slot shows.
    const float rows[4][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {0, 0, 0, 1}};
    Matrix4 m = fromRows(rows);
    PMatrix4x3 packed(m);
    // Columns 1, 2 and 3 fill the first three floats of each group of four, and column 0 (1, 5, 9)
    // is spread over slots 3, 7 and 11.
    const float expected[12] = {2, 6, 10, 1, 3, 7, 11, 5, 4, 8, 12, 9};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(packed.m_elements[i], expected[i]) << "packed element " << i;
    // The packed form has no room for the last row, so unpacking has to supply 0 0 0 1. The round
    // trip is exact because the source matrix ends in that row.
    Matrix4 back(packed);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(back.m_elements[i], m.m_elements[i]) << "element " << i;

    // Translation occupies slots 8 to 10. Slot 11 right behind it belongs to column 0, so a
    // four-float store here would destroy the 9 checked below.
    packed.setTranslation(Vector3(-1, -2, -3));
    EXPECT_EQ(packed.m_elements[8], -1.0f);
    EXPECT_EQ(packed.m_elements[10], -3.0f);
    EXPECT_EQ(packed.m_elements[3], 1.0f) << "column 0 stays";
    EXPECT_EQ(packed.m_elements[7], 5.0f);
    EXPECT_EQ(packed.m_elements[11], 9.0f);
}

TEST(Vectormath, OrthographicMapsTheClipPlanesToMinusOneAndOne)
{
    // The view looks down -Z, so the planes lie at z = -near and z = -far. Depth is (2z + n + f) /
    // (n - f): at z = -0.1 that is 9999.9 / -9999.9 = -1.
    Matrix4 p = Matrix4::orthographic(-1, 1, -1, 1, 0.1f, 10000.0f);
    EXPECT_FLOAT_EQ(depthOf(p, Point3(0, 0, -0.1f)), -1.0f) << "near plane";
    EXPECT_FLOAT_EQ(depthOf(p, Point3(0, 0, -10000.0f)), 1.0f) << "far plane";

    // l, r, b, t = 0, 640, 360, 0 (a y-down screen): x' = 2x/640 - 1, y' = -2y/360 + 1.
    Matrix4 screen = Matrix4::orthographic(0, 640, 360, 0, -1, 1);
    // With near -1 and far 1 the depth scale is 2 / (n - f) = -1 and the depth offset (n + f) / (n
    // - f) is 0.
    const float rows[4][4] = {{2.0f / 640, 0, 0, -1}, {0, -2.0f / 360, 0, 1}, {0, 0, -1, 0}, {0, 0, 0, 1}};
    expectNear(screen, fromRows(rows), 1e-7f, "screen projection");
}

TEST(Vectormath, PerspectiveUsesTheCotangentOfHalfTheFieldOfView)
{
    // 90 degrees, aspect 2, near 1, far 3: c = 1, (n + f) / (n - f) = -2, 2nf / (n - f) = -3.
    Matrix4 p = Matrix4::perspective(1.5707964f, 2.0f, 1.0f, 3.0f);
    const float rows[4][4] = {{0.5f, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -2, -3}, {0, 0, -1, 0}};
    expectNear(p, fromRows(rows), 1e-6f, "perspective");
    // At z = -1 clip z is 2 - 3 = -1 and w is 1, giving -1. At z = -3 clip z is 6 - 3 = 3 and w is
    // 3, giving 1.
    EXPECT_NEAR(depthOf(p, Point3(0, 0, -1)), -1.0f, 1e-6f);
    EXPECT_NEAR(depthOf(p, Point3(0, 0, -3)), 1.0f, 1e-6f);
}

TEST(Vectormath, AffineInverseUndoesScaleRotationAndTranslation)
{
    // Rotation by 90 degrees about Z, scale 2 along x, translation (3, 4, 5): p' = (-y, 2x, z) + t.
    const float rows[4][4] = {{0, -1, 0, 3}, {2, 0, 0, 4}, {0, 0, 1, 5}, {9, 9, 9, 9}};
    Matrix4 inverse = Matrix4::affineInverse(fromRows(rows));
    // By hand: x = (y' - 4) / 2, y = -(x' - 3), z = z' - 5.
    const float expected[4][4] = {{0, 0.5f, 0, -2}, {-1, 0, 0, 3}, {0, 0, 1, -5}, {0, 0, 0, 1}};
    // The translation column follows from the hand solution: x = y'/2 - 2, y = -x' + 3, z = z' -
    // 5.
    expectNear(inverse, fromRows(expected), 1e-6f, "inverse (the last row is ignored and comes back 0 0 0 1)");

    const float identityRows[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    // A full 4x4 product reads the last row, so the nines that the inverse ignored must first be
    // replaced, in elements 3, 7, 11 and 15.
    Matrix4 m = fromRows(rows);
    m.m_elements[3] = 0.0f; // the last row made affine for the product check
    m.m_elements[7] = 0.0f;
    m.m_elements[11] = 0.0f;
    m.m_elements[15] = 1.0f;
    expectNear(Matrix4::multiply(inverse, m), fromRows(identityRows), 1e-6f, "inverse * m");
}

TEST(Vectormath, AffineInverseOfAZeroScaleIsNotFiniteAndDoesNotFail)
{
    Matrix4 m = Matrix4::identity();
    // Element 5 is the y scale. With it at zero the determinant is zero, and dividing by it yields
    // infinities or NaNs; the test does not fix which elements they land in.
    m.m_elements[5] = 0.0f;
    Matrix4 inverse = Matrix4::affineInverse(m);
    bool anyNonFinite = false;
    for (float e : inverse.m_elements)
        anyNonFinite |= !std::isfinite(e);
    EXPECT_TRUE(anyNonFinite);
}

TEST(Vectormath, MultiplyAffineTreatsTheRightLastRowAsZeroZeroZeroOne)
{
    Matrix4 a = Matrix4::perspective(1.0f, 1.5f, 0.5f, 100.0f);
    Matrix4 b = Matrix4::identity();
    b.setCol(3, {7, 8, 9, 1});
    Matrix4 polluted = b;
    // A full product would add 42 times column 3 of a to column 0 of the result. That column of a
    // perspective matrix is not zero, so honouring the stray value would show, and the tolerance
    // of 0 hides nothing.
    polluted.m_elements[3] = 42.0f; // last row, column 0
    expectNear(Matrix4::multiplyAffine(a, polluted), Matrix4::multiply(a, b), 0.0f, "affine product");
}

TEST(Vectormath, ValueTypesAreReflectedWithOneFloatArray)
{
    runStaticRegistrations();
    struct Row {
        PClassDescriptor* descriptor;
        const char* name;
        uint32_t size;
        uint32_t count;
    };
    // Size equals four bytes times the float count, padding included: Vector3 has four floats, and
    // Matrix3 has twelve, not nine.
    const Row rows[] = {
        {getTypeDescriptor<Vector3>(), "Vector3", 16, 4},     {getTypeDescriptor<Point3>(), "Point3", 16, 4},
        {getTypeDescriptor<Vector4>(), "Vector4", 16, 4},     {getTypeDescriptor<Quat>(), "Quat", 16, 4},
        {getTypeDescriptor<Matrix3>(), "Matrix3", 48, 12},    {getTypeDescriptor<Matrix4>(), "Matrix4", 64, 16},
        {getTypeDescriptor<PMatrix4>(), "PMatrix4", 64, 16},  {getTypeDescriptor<PMatrix4x3>(), "PMatrix4x3", 48, 12},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_STREQ(row.descriptor->getName(), row.name);
        EXPECT_EQ(row.descriptor->getSize(), row.size);
        EXPECT_EQ(row.descriptor->getAlignment(), 4u);
        EXPECT_EQ(row.descriptor->getParent(), nullptr);
        EXPECT_EQ(PType::findType(row.name), row.descriptor);
        PClassDataMember* member = row.descriptor->findDataMember("m_elements");
        // Stops the test on a missing member, because the following lines dereference the pointer.
        ASSERT_NE(member, nullptr);
        EXPECT_EQ(member->m_offset, 0u);
        EXPECT_EQ(member->m_type, getTypeDescriptor<float>());
        ASSERT_NE(member->asArrayMember(), nullptr);
        // The count belongs to the type, so it is available without an object and null can be
        // passed.
        EXPECT_EQ(member->asArrayMember()->getCount(nullptr), row.count);
    }
    EXPECT_EQ(getTypeDescriptor<Vector3>(), rows[0].descriptor) << "built once";
}
