#pragma once

#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/core/maths/PMatrix4.h"
#include "engine/core/maths/PMatrix4x3.h"

namespace Quelm {

// The world transform that cameras, scene nodes, lights and level-of-detail groups point to: an affine transform
// in the packed 4x3 form.
class PWorldMatrix : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PWorldMatrix>;
    static void registerMembers(PClassDescriptor& d);

    PWorldMatrix() : m_matrix(PMatrix4x3::identity()) {}

    PMatrix4x3& getMatrix() { return m_matrix; }
    void setMatrix(const PMatrix4& matrix);
    // Turns this transform, in place, so that its -Z axis points at the target's position and its Y axis stays as
    // close as it can to the old one. A target at the own position or a Y axis along the view direction gives a
    // non-finite matrix: nothing is checked.
    void lookAtWorldMatrix(const PWorldMatrix& target);

    PMatrix4x3 m_matrix;
};

} // namespace Quelm
