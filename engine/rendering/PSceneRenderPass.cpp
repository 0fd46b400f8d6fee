/*
 * Deep-copies a scene render pass and describes its members to the reflection system. The shaders
 * go through their own copyFrom, since each holds arrays itself, while the other three arrays are
 * copied as whole owned blocks. All four copies are tried, and the caller gets the first failure.
 */
#include "engine/rendering/PSceneRenderPass.h"

#include <new>

#include "engine/core/reflection/PContainerReflection.h"
#include "engine/rendering/PShaderArrayCopy.h"

namespace Quelm::PRendering {

PSceneRenderPass::PSceneRenderPass() : m_passType(PSceneRenderPassType::find("NULL")) {}

PResult PSceneRenderPass::copyFrom(const PSceneRenderPass& other)
{
    if (this == &other)
        return PRESULT_OK;
    m_passType = other.m_passType;
    m_platformsAreInclude = other.m_platformsAreInclude;
    PResult result = copyObjectsOneByOne(m_shaders, other.m_shaders);
    // The braced list is built before the loop body runs, so all three copies have been made, left
    // to right, when the first result is looked at. A failure in one array thus leaves the later
    // ones still copied.
    for (PResult copied : {copyArrayOwned(m_entryPoints, other.m_entryPoints),
                           copyArrayOwned(m_variantsFoldingTable, other.m_variantsFoldingTable),
                           copyArrayOwned(m_platforms, other.m_platforms)})
        if (result == PRESULT_OK)
            result = copied;
    return result;
}

void PSceneRenderPass::registerMembers(PClassDescriptor& d)
{
    registerClass<PArray<PShader>>("PArray<PShader>");
    registerClass<PArray<PShaderPassInfo>>("PArray<PShaderPassInfo>");
    registerClass<PArray<PContextVariantFoldingTable>>("PArray<PContextVariantFoldingTable>");
    using C = PSceneRenderPass;
    addMember<&C::m_passType>(d, "m_passType");
    addMember<&C::m_shaders>(d, "m_shaders");
    addMember<&C::m_entryPoints>(d, "m_entryPoints");
    addMember<&C::m_variantsFoldingTable>(d, "m_variantsFoldingTable");
    addMember<&C::m_platforms>(d, "m_platforms");
    addMember<&C::m_platformsAreInclude>(d, "m_platformsAreInclude");
}

} // namespace Quelm::PRendering
