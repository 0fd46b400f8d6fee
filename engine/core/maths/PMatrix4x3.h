#pragma once

#include "engine/core/maths/Matrices.h"

namespace Quelm {

// An affine 4x4 matrix without its last row, packed as three groups of four floats: in group g the first three are
// x, y, z of column g + 1 and the fourth is component g of column 0. So the translation is elements 8, 9, 10.
class PMatrix4x3 {
public:
    PMatrix4x3() = default;
    // Packs the matrix, dropping its last row.
    explicit PMatrix4x3(const kvo::Vectormath::Scalar::Aos::Matrix4& m);

    static PMatrix4x3 identity();
    // Stores the translation column; column 0 (elements 3, 7, 11) stays as it is.
    PMatrix4x3& setTranslation(const kvo::Vectormath::Scalar::Aos::Vector3& translation);

    float m_elements[12] = {};
};

static_assert(sizeof(PMatrix4x3) == 48 && alignof(PMatrix4x3) == 4);

} // namespace Quelm
