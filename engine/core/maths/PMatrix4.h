#pragma once

#include "engine/core/maths/Matrices.h"

namespace Quelm {

// Storage form of a 4x4 matrix: sixteen floats in the order of Matrix4 (column-major).
class PMatrix4 {
public:
    PMatrix4() = default;
    explicit PMatrix4(const kvo::Vectormath::Scalar::Aos::Matrix4& m)
    {
        for (int i = 0; i < 16; ++i)
            m_elements[i] = m.m_elements[i];
    }
    kvo::Vectormath::Scalar::Aos::Matrix4 toMatrix4() const
    {
        kvo::Vectormath::Scalar::Aos::Matrix4 m;
        for (int i = 0; i < 16; ++i)
            m.m_elements[i] = m_elements[i];
        return m;
    }

    float m_elements[16] = {};
};

static_assert(sizeof(PMatrix4) == 64 && alignof(PMatrix4) == 4);

} // namespace Quelm
