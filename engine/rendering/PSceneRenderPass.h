#pragma once

#include "engine/core/base/PArray.h"
#include "engine/core/base/PString.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/core/semantics/PSceneRenderPassType.h"
#include "engine/rendering/PContextVariantFoldingTable.h"
#include "engine/rendering/PShader.h"
#include "engine/rendering/PShaderPassInfo.h"

namespace Quelm::PRendering {

// What an effect variant draws for one scene render pass type: one shader per context variant of the effect, in
// the order of the effect's variant keys. The entry points, folding table and platform list are loaded and kept
// with the pass; nothing reads them.
class PSceneRenderPass : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PSceneRenderPass>;
    static void registerMembers(PClassDescriptor& d);

    // The "NULL" pass type (null before it exists), nothing else.
    PSceneRenderPass();
    PSceneRenderPass(const PSceneRenderPass& other) : PBase() { copyFrom(other); }
    PSceneRenderPass& operator=(const PSceneRenderPass& other)
    {
        copyFrom(other);
        return *this;
    }
    // The members' destructors release, in this order, the platform strings, the folding table, the entry points
    // and the shaders, each array only when owned.

    // A deep copy that owns every array; 13 when storage for one could not be allocated, which is then left empty.
    PResult copyFrom(const PSceneRenderPass& other);

    // Null past the shaders.
    const PShader* getShader(uint32_t contextVariant) const
    {
        return contextVariant < m_shaders.getCount() ? &m_shaders[contextVariant] : nullptr;
    }

    PSceneRenderPassType* m_passType;
    PArray<PShader> m_shaders;
    PArray<PShaderPassInfo> m_entryPoints;
    PArray<PContextVariantFoldingTable> m_variantsFoldingTable;
    PArray<PString> m_platforms;
    // True: m_platforms lists the platforms that use the pass; false: those that do not.
    bool m_platformsAreInclude = false;
};

} // namespace Quelm::PRendering
