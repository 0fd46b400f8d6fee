#include "engine/core/maths/Matrices.h"

#include <cmath>

#include <emmintrin.h>

#include "engine/core/maths/PMatrix4x3.h"

namespace kvo::Vectormath::Scalar::Aos {

Matrix4::Matrix4(const Quelm::PMatrix4x3& packed)
{
    // Each packed row of four holds the x, y, z of columns 1 to 3 and one element of column 0. The columns are
    // made by masks and shuffles and stored whole, so that a reader loading a column gets it from the store.
    const float* p = packed.m_elements;
    const __m128 r0 = _mm_loadu_ps(p);
    const __m128 r1 = _mm_loadu_ps(p + 4);
    const __m128 r2 = _mm_loadu_ps(p + 8);
    const __m128 xyz = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
    const __m128 high = _mm_unpackhi_ps(r0, r1); // r0[2] r1[2] r0[3] r1[3]
    const __m128 last = _mm_unpackhi_ps(r2, _mm_setzero_ps()); // r2[2] 0 r2[3] 0
    _mm_storeu_ps(m_elements, _mm_movehl_ps(last, high)); // r0[3] r1[3] r2[3] 0
    _mm_storeu_ps(m_elements + 4, _mm_and_ps(r0, xyz));
    _mm_storeu_ps(m_elements + 8, _mm_and_ps(r1, xyz));
    _mm_storeu_ps(m_elements + 12, _mm_or_ps(_mm_and_ps(r2, xyz), _mm_set_ps(1.0f, 0.0f, 0.0f, 0.0f)));
}

Vector4 Matrix4::operator*(const Point3& p) const
{
    return *this * Vector4(p.getX(), p.getY(), p.getZ(), 1.0f);
}

Vector4 Matrix4::operator*(const Vector4& v) const
{
    const float* m = m_elements;
    Vector4 result;
    for (int r = 0; r < 4; ++r)
        result.m_elements[r] = m[r] * v[0] + m[4 + r] * v[1] + m[8 + r] * v[2] + m[12 + r] * v[3];
    return result;
}

Matrix4 Matrix4::identity()
{
    return {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
}

Matrix4 Matrix4::multiply(const Matrix4& a, const Matrix4& b)
{
    Matrix4 result;
    for (int c = 0; c < 4; ++c)
        result.setCol(c, a * b.getCol(c));
    return result;
}

Matrix4 Matrix4::multiplyAffine(const Matrix4& a, const Matrix4& b)
{
    Matrix4 result;
    multiplyAffine(a, b, result.m_elements);
    return result;
}

void Matrix4::multiplyAffine(const Matrix4& a, const Matrix4& b, float* __restrict out)
{
    // Column c of the product is a's columns weighted by b's column c, summed in the same order as the
    // matrix-vector product (b's bottom row taken as 0 0 0 1, still multiplied in, so that infinities and the
    // sign of zero come out as they would there); four lanes at a time, without a loop.
    const __m128 a0 = _mm_loadu_ps(a.m_elements);
    const __m128 a1 = _mm_loadu_ps(a.m_elements + 4);
    const __m128 a2 = _mm_loadu_ps(a.m_elements + 8);
    const __m128 a3 = _mm_loadu_ps(a.m_elements + 12);
    const __m128 zeroTerm = _mm_mul_ps(a3, _mm_setzero_ps());
    const __m128 oneTerm = _mm_mul_ps(a3, _mm_set1_ps(1.0f));
    const float* v = b.m_elements;
    const auto column = [&](int c, __m128 last) {
        const __m128 sum = _mm_add_ps(_mm_add_ps(_mm_mul_ps(a0, _mm_set1_ps(v[4 * c])),
                                                 _mm_mul_ps(a1, _mm_set1_ps(v[4 * c + 1]))),
                                      _mm_mul_ps(a2, _mm_set1_ps(v[4 * c + 2])));
        _mm_storeu_ps(out + 4 * c, _mm_add_ps(sum, last));
    };
    column(0, zeroTerm);
    column(1, zeroTerm);
    column(2, zeroTerm);
    column(3, oneTerm);
}

Matrix4 Matrix4::orthographic(float left, float right, float bottom, float top, float zNear, float zFar)
{
    Matrix4 m;
    m.m_elements[0] = 2.0f / (right - left);
    m.m_elements[5] = 2.0f / (top - bottom);
    m.m_elements[10] = 2.0f / (zNear - zFar);
    m.m_elements[12] = -(right + left) / (right - left);
    m.m_elements[13] = -(top + bottom) / (top - bottom);
    m.m_elements[14] = (zNear + zFar) / (zNear - zFar);
    m.m_elements[15] = 1.0f;
    return m;
}

Matrix4 Matrix4::perspective(float fovyRadians, float aspect, float zNear, float zFar)
{
    // The cotangent of half the angle, as the tangent of its complement (pi/2 in single precision).
    const float c = std::tan(1.5707964f - fovyRadians * 0.5f);
    const float r = 1.0f / (zNear - zFar);
    return {{c / aspect, 0, 0, 0}, {0, c, 0, 0}, {0, 0, (zNear + zFar) * r, -1.0f}, {0, 0, 2.0f * zNear * zFar * r, 0}};
}

Transform3 Matrix4::invertAffinePart(const Transform3& t)
{
    const Vector3& c0 = t.m_cols[0];
    const Vector3& c1 = t.m_cols[1];
    const Vector3& c2 = t.m_cols[2];
    // The rows of the inverse are the cofactor vectors over the determinant.
    Vector3 row0 = cross(c1, c2);
    Vector3 row1 = cross(c2, c0);
    Vector3 row2 = cross(c0, c1);
    const float inverseDeterminant = 1.0f / dot(c2, row2);
    row0 = row0 * inverseDeterminant;
    row1 = row1 * inverseDeterminant;
    row2 = row2 * inverseDeterminant;
    Vector3 i0(row0.getX(), row1.getX(), row2.getX());
    Vector3 i1(row0.getY(), row1.getY(), row2.getY());
    Vector3 i2(row0.getZ(), row1.getZ(), row2.getZ());
    const Vector3& p = t.m_cols[3];
    Vector3 translation = -(i0 * p.getX() + i1 * p.getY() + i2 * p.getZ());
    return {i0, i1, i2, translation};
}

Matrix4 Matrix4::fromAffine3x4(const Transform3& t)
{
    auto widen = [](const Vector3& v, float w) { return Vector4(v.getX(), v.getY(), v.getZ(), w); };
    return {widen(t.m_cols[0], 0.0f), widen(t.m_cols[1], 0.0f), widen(t.m_cols[2], 0.0f), widen(t.m_cols[3], 1.0f)};
}

Matrix4 Matrix4::affineInverse(const Matrix4& m)
{
    return fromAffine3x4(invertAffinePart({m.getCol3(0), m.getCol3(1), m.getCol3(2), m.getCol3(3)}));
}

} // namespace kvo::Vectormath::Scalar::Aos
