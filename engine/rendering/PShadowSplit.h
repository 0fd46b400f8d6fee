#pragma once

#include <cstdint>

#include "engine/core/maths/Matrices.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm::PRendering {

class PRenderTargetBase;

// One split of a shadow map: its matrices (the third is the shadow transform shaders receive), the render target
// it is drawn into and its far plane. The trailing words travel with the split.
class PShadowSplit : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PShadowSplit>;
    static void registerMembers(PClassDescriptor& d);

    kvo::Vectormath::Scalar::Aos::Matrix4 m_matrices[3];
    PRenderTargetBase* m_shadowMap = nullptr;
    float m_farPlane = 10.0f;
    uint32_t m_reserved[4] = {};
};

} // namespace Quelm::PRendering
