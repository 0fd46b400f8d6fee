/*
 * Keeps scene pass types in a shared list, newest first, and gives each linked type a dense index.
 * Lookup by name, creation by name and numbering all walk that list; once variant lookups are
 * marked built, renumbering is refused.
 */
#include "engine/core/semantics/PSceneRenderPassType.h"

namespace Quelm::PRendering {

using PassTypes = PNamedSemanticValues<PSceneRenderPassType>;

PSceneRenderPassType::PSceneRenderPassType(const char* name, int32_t isDynamic)
    : PNamedSemanticValue(name), m_isDynamic(isDynamic)
{
    // An unnamed or duplicate type stays out of the list, so numbering passes it by.
    if (name)
        PassTypes::add(this);
}

void PSceneRenderPassType::unlink() { PassTypes::remove(this); }

PSceneRenderPassType* PSceneRenderPassType::find(const char* name) { return PassTypes::find(name); }

PSceneRenderPassType* PSceneRenderPassType::findNoCase(const char* name) { return PassTypes::findNoCase(name); }

PSceneRenderPassType* PSceneRenderPassType::FindOrCreateDynamic(const char* name)
{
    return PNamedSemanticDynamic<PSceneRenderPassType>::FindOrCreateDynamic(name);
}

void PSceneRenderPassType::resetIndices()
{
    for (PSceneRenderPassType* at = PassTypes::first(); at; at = at->m_nextValue)
        at->m_index = -1;
}

PResult PSceneRenderPassType::assignIndices()
{
    if (s_lookupsBuilt)
        return PRESULT_ALREADY_EXISTS;
    resetIndices();
    int32_t index = 0;
    // Registering A, then B, numbers B 0 and A 1. A type created afterwards keeps -1 until the
    // next numbering.
    for (PSceneRenderPassType* at = PassTypes::first(); at; at = at->m_nextValue)
        at->m_index = index++;
    s_passTypeCount = uint32_t(index);
    if (s_indicesAssignedHook)
        s_indicesAssignedHook(s_passTypeCount);
    return PRESULT_OK;
}

void PSceneRenderPassType::removeDynamicTypes() { PNamedSemanticDynamic<PSceneRenderPassType>::removeDynamicValues(); }

} // namespace Quelm::PRendering
