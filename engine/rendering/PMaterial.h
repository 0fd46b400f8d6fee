#pragma once

#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm::PRendering {

class PEffectVariant;
class PParameterBuffer;
class PSceneRenderPass;
class PSceneRenderPassType;

// An effect variant with the values of its tweakable parameters, optionally drawing one pass type with the pass
// of another. Owns nothing: variant and buffer are objects of their clusters.
class PMaterial : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PMaterial>;
    static void registerMembers(PClassDescriptor& d);

    PMaterial() = default;
    PMaterial(PEffectVariant* effectVariant, PParameterBuffer* parameterBuffer)
        : m_effectVariant(effectVariant), m_parameterBuffer(parameterBuffer)
    {
    }

    // The variant's pass that draws pass type t (null t included) after the remapping; null: no drawing in t.
    const PSceneRenderPass* resolveSceneRenderPass(const PSceneRenderPassType* passType) const;

    PEffectVariant* m_effectVariant = nullptr;
    PParameterBuffer* m_parameterBuffer = nullptr;
    PSceneRenderPassType* m_remapFrom = nullptr;
    PSceneRenderPassType* m_remapTo = nullptr;
};

} // namespace Quelm::PRendering
