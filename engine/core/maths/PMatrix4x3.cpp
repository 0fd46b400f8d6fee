/*
 * Converts a column-major 4x4 matrix into the twelve-float packed form and overwrites the packed
 * translation in place.
 */
#include "engine/core/maths/PMatrix4x3.h"

namespace Quelm {

using kvo::Vectormath::Scalar::Aos::Matrix4;
using kvo::Vectormath::Scalar::Aos::Vector3;

PMatrix4x3::PMatrix4x3(const Matrix4& m)
{
    const float* e = m.m_elements;
    float* p = m_elements;
    // For a translation of (5, 6, 7), e[12] to e[14] land in p[8] to p[10]; the last row, e[3],
    // e[7], e[11] and e[15], is not read.
    p[0] = e[4], p[1] = e[5], p[2] = e[6], p[3] = e[0];
    p[4] = e[8], p[5] = e[9], p[6] = e[10], p[7] = e[1];
    p[8] = e[12], p[9] = e[13], p[10] = e[14], p[11] = e[2];
}

PMatrix4x3 PMatrix4x3::identity() { return PMatrix4x3(Matrix4::identity()); }

PMatrix4x3& PMatrix4x3::setTranslation(const Vector3& translation)
{
    m_elements[8] = translation.getX();
    m_elements[9] = translation.getY();
    m_elements[10] = translation.getZ();
    return *this;
}

} // namespace Quelm
