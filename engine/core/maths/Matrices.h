#pragma once

#include "engine/core/maths/Vectors.h"

namespace Quelm {
class PMatrix4x3;
}

namespace kvo::Vectormath::Scalar::Aos {

// Three columns of three floats, each padded like a Vector3: element 4c + r is row r of column c.
class Matrix3 {
public:
    Matrix3() = default;
    Matrix3(const Vector3& c0, const Vector3& c1, const Vector3& c2) {
        setCol(0, c0);
        setCol(1, c1);
        setCol(2, c2);
    }

    Vector3 getCol(int c) const { return {m_elements[4 * c], m_elements[4 * c + 1], m_elements[4 * c + 2]}; }
    void setCol(int c, const Vector3& v)
    {
        for (int r = 0; r < 4; ++r)
            m_elements[4 * c + r] = v.m_elements[r];
    }

    float m_elements[12] = {};
};

// An affine transform as its 3x3 part (three columns) and its translation: the working form of the affine inverse.
class Transform3 {
public:
    Transform3() = default;
    Transform3(const Vector3& c0, const Vector3& c1, const Vector3& c2, const Vector3& t) : m_cols{c0, c1, c2, t} {}

    Vector3 m_cols[4];
};

// Column-major 4x4 matrix: element 4c + r is row r of column c; column 3 holds the translation. Points and vectors
// are columns multiplied on the right (M * p).
class Matrix4 {
public:
    Matrix4() = default;
    Matrix4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
    {
        setCol(0, c0);
        setCol(1, c1);
        setCol(2, c2);
        setCol(3, c3);
    }
    // Widens the packed affine form; the last row becomes (0, 0, 0, 1).
    explicit Matrix4(const Quelm::PMatrix4x3& packed);

    float get(int row, int col) const { return m_elements[4 * col + row]; }
    Vector4 getCol(int c) const { return {m_elements[4 * c], m_elements[4 * c + 1], m_elements[4 * c + 2], m_elements[4 * c + 3]}; }
    Vector3 getCol3(int c) const { return {m_elements[4 * c], m_elements[4 * c + 1], m_elements[4 * c + 2]}; }
    Vector3 getTranslation() const { return getCol3(3); }
    void setCol(int c, const Vector4& v)
    {
        for (int r = 0; r < 4; ++r)
            m_elements[4 * c + r] = v.m_elements[r];
    }

    // The point with w = 1.
    Vector4 operator*(const Point3& p) const;
    Vector4 operator*(const Vector4& v) const;
    Matrix4 operator*(const Matrix4& b) const { return multiply(*this, b); }

    static Matrix4 identity();
    // The full product a * b, column by column.
    static Matrix4 multiply(const Matrix4& a, const Matrix4& b);
    // a * b with b's last row taken as (0, 0, 0, 1).
    static Matrix4 multiplyAffine(const Matrix4& a, const Matrix4& b);
    // The same product written as 16 floats to out, which must not overlap a or b: a caller that wants it in a
    // buffer stores it there once instead of copying a temporary.
    static void multiplyAffine(const Matrix4& a, const Matrix4& b, float* out);
    // OpenGL clip space: the near plane maps to z = -1, the far plane to z = +1.
    static Matrix4 orthographic(float left, float right, float bottom, float top, float zNear, float zFar);
    static Matrix4 perspective(float fovyRadians, float aspect, float zNear, float zFar);
    // The inverse by cofactors; a singular 3x3 part is not caught and gives non-finite elements.
    static Transform3 invertAffinePart(const Transform3& t);
    static Matrix4 fromAffine3x4(const Transform3& t);
    // Inverse of the 3x3 part and translation; the last row is ignored and comes back as (0, 0, 0, 1).
    static Matrix4 affineInverse(const Matrix4& m);

    float m_elements[16] = {};
};

static_assert(sizeof(Matrix3) == 48 && alignof(Matrix3) == 4);
static_assert(sizeof(Transform3) == 64);
static_assert(sizeof(Matrix4) == 64 && alignof(Matrix4) == 4);

} // namespace kvo::Vectormath::Scalar::Aos
