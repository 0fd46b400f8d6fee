#pragma once

#include <cfloat>
#include <cstdint>

#include "engine/core/base/PArray.h"
#include "engine/core/base/PSharray.h"
#include "engine/core/maths/Vectors.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/core/semantics/PEngineSemantics.h"
#include "engine/geometry/PLODLevel.h"

namespace Quelm {
class PWorldMatrix;
}

namespace Quelm::PLOD {

// The levels of detail of one object with its bounds, blend range and the metric and blend it is meant for.
// Nothing here picks a level: the renderer reads a level's blend record and the group's shader level.
class PLODGroup : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PLODGroup>;
    static void registerMembers(PClassDescriptor& d);
    using Vector3 = kvo::Vectormath::Scalar::Aos::Vector3;

    PLODGroup();
    // Copies own their levels, each with its own arrays.
    PLODGroup(const PLODGroup& other) : PLODGroup() { *this = other; }
    PLODGroup& operator=(const PLODGroup& other);

    uint32_t getShaderLODLevel() const { return contextWords[0]; }
    // The matrix of the first mesh instance of the first level that has one; null without any.
    PWorldMatrix* getLocalToWorldMatrix();

    Vector3 m_minBounds{FLT_MAX, FLT_MAX, FLT_MAX}; // an empty box until set
    Vector3 m_maxBounds{-FLT_MAX, -FLT_MAX, -FLT_MAX};
    // One word per evaluation context, held in the storage word: the shader level of detail.
    PSharray<uint32_t> contextWords;
    float m_blendRange = 1.0f;
    float m_shaderLODLevelDistance = 1000.0f;
    uint32_t auxWord = 0;
    PLODMetricType* m_lodMetricType;
    PLODBlendType* m_lodBlendType;
    PArray<PLODLevel> m_levels;
    bool auxFlag = true;
};

} // namespace Quelm::PLOD
