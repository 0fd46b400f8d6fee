/*
 * Provides the small value types that the matrix code takes its columns, points and translations
 * from. Arithmetic is kept to Vector3 and the free functions on it; subtracting two Point3 gives a
 * Vector3, so positions and directions stay apart in the type system. Default construction gives
 * all zeros, and each setter returns its own object so that calls can be chained.
 */
#pragma once

#include <cmath>

namespace kvo::Vectormath::Scalar::Aos {

// The engine's vector types: plain 32-bit floats, four per vector. Vector3 and Point3 carry a fourth float that
// only pads them to 16 bytes; reflection sees every type as one float array `m_elements` at offset 0.

class Vector3 {
public:
    Vector3() = default;
    // The padding is set to 0 here. The operators and cross build their results through this
    // constructor, so a computed vector has zero padding whatever its operands carried.
    Vector3(float x, float y, float z) : m_elements{x, y, z, 0.0f} {}

    float getX() const { return m_elements[0]; }
    float getY() const { return m_elements[1]; }
    float getZ() const { return m_elements[2]; }
    Vector3& setX(float x) { m_elements[0] = x; return *this; }
    Vector3& setY(float y) { m_elements[1] = y; return *this; }
    Vector3& setZ(float z) { m_elements[2] = z; return *this; }
    // Unchecked: i must be 0 to 3, and 3 reads the padding.
    float operator[](int i) const { return m_elements[i]; }

    Vector3 operator+(const Vector3& o) const { return {getX() + o.getX(), getY() + o.getY(), getZ() + o.getZ()}; }
    Vector3 operator-(const Vector3& o) const { return {getX() - o.getX(), getY() - o.getY(), getZ() - o.getZ()}; }
    Vector3 operator-() const { return {-getX(), -getY(), -getZ()}; }
    Vector3 operator*(float s) const { return {getX() * s, getY() * s, getZ() * s}; }

    float m_elements[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

inline float dot(const Vector3& a, const Vector3& b) { return a.getX() * b.getX() + a.getY() * b.getY() + a.getZ() * b.getZ(); }

inline Vector3 cross(const Vector3& a, const Vector3& b)
{
    // The order of the operands matters, as swapping them flips the sign: (1, 0, 0) with (0, 1, 0)
    // gives (0, 0, 1). Matrix4::invertAffinePart relies on this order for its cofactor rows.
    return {a.getY() * b.getZ() - a.getZ() * b.getY(), a.getZ() * b.getX() - a.getX() * b.getZ(),
            a.getX() * b.getY() - a.getY() * b.getX()};
}

// No check for length 0: the result is then not finite, which callers rely on being visible rather than hidden.
inline Vector3 normalize(const Vector3& v) { return v * (1.0f / std::sqrt(dot(v, v))); }

class Point3 {
public:
    Point3() = default;
    Point3(float x, float y, float z) : m_elements{x, y, z, 0.0f} {}

    float getX() const { return m_elements[0]; }
    float getY() const { return m_elements[1]; }
    float getZ() const { return m_elements[2]; }
    Point3& setX(float x) { m_elements[0] = x; return *this; }
    Point3& setY(float y) { m_elements[1] = y; return *this; }
    Point3& setZ(float z) { m_elements[2] = z; return *this; }

    // Points from o to this point: (5, 2, 0) - (1, 2, 0) gives (4, 0, 0).
    Vector3 operator-(const Point3& o) const { return {getX() - o.getX(), getY() - o.getY(), getZ() - o.getZ()}; }

    float m_elements[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

// Here the fourth float is data, not padding: in a matrix product w = 1 applies the translation
// column and w = 0 leaves it out.
class Vector4 {
public:
    Vector4() = default;
    Vector4(float x, float y, float z, float w) : m_elements{x, y, z, w} {}

    float getX() const { return m_elements[0]; }
    float getY() const { return m_elements[1]; }
    float getZ() const { return m_elements[2]; }
    float getW() const { return m_elements[3]; }
    Vector4& setX(float x) { m_elements[0] = x; return *this; }
    Vector4& setY(float y) { m_elements[1] = y; return *this; }
    Vector4& setZ(float z) { m_elements[2] = z; return *this; }
    Vector4& setW(float w) { m_elements[3] = w; return *this; }
    float operator[](int i) const { return m_elements[i]; }

    float m_elements[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

// Storage only, with w last. The default is all zeros, not the identity rotation (0, 0, 0, 1), so
// code that wants no rotation has to set w.
class Quat {
public:
    Quat() = default;
    Quat(float x, float y, float z, float w) : m_elements{x, y, z, w} {}

    float getX() const { return m_elements[0]; }
    float getY() const { return m_elements[1]; }
    float getZ() const { return m_elements[2]; }
    float getW() const { return m_elements[3]; }
    Quat& setX(float x) { m_elements[0] = x; return *this; }
    Quat& setY(float y) { m_elements[1] = y; return *this; }
    Quat& setZ(float z) { m_elements[2] = z; return *this; }
    Quat& setW(float w) { m_elements[3] = w; return *this; }

    float m_elements[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

// Alignment 4 means a vector may start at any float address, so SIMD code needs unaligned loads
// and stores.
static_assert(sizeof(Vector3) == 16 && alignof(Vector3) == 4);
static_assert(sizeof(Point3) == 16 && alignof(Point3) == 4);
static_assert(sizeof(Vector4) == 16 && alignof(Vector4) == 4);
static_assert(sizeof(Quat) == 16 && alignof(Quat) == 4);

} // namespace kvo::Vectormath::Scalar::Aos
