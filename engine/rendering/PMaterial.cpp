/*
 * Picks the pass a material draws with, by exchanging the requested pass type if it is the
 * remapped one and then asking the effect variant.
 */
#include "engine/rendering/PMaterial.h"

#include "engine/core/semantics/PSceneRenderPassType.h"
#include "engine/rendering/PEffectVariant.h"
#include "engine/rendering/PParameterBuffer.h"

namespace Quelm::PRendering {

const PSceneRenderPass* PMaterial::resolveSceneRenderPass(const PSceneRenderPassType* passType) const
{
    if (!m_effectVariant)
        return nullptr;
    // The exchange happens once and is not chained. If the variant has no pass for m_remapTo, the
    // original type is not tried instead.
    return m_effectVariant->resolveSceneRenderPass(passType == m_remapFrom ? m_remapTo : passType);
}

void PMaterial::registerMembers(PClassDescriptor& d)
{
    using C = PMaterial;
    addMember<&C::m_effectVariant>(d, "m_effectVariant");
    addMember<&C::m_parameterBuffer>(d, "m_parameterBuffer");
    addMember<&C::m_remapFrom>(d, "m_remapFrom");
    addMember<&C::m_remapTo>(d, "m_remapTo");
}

} // namespace Quelm::PRendering
