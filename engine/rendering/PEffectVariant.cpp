/*
 * Creates materials for a variant inside a cluster, finds parameters and passes by linear search,
 * and builds the table that takes a pass type's index straight to a pass. The table's entries
 * point into the variant's own m_sceneRenderPasses, so that array has to stay where it is once the
 * table is built. resolveSceneRenderPass in the header reads the table first and turns to the
 * linear search when the slot is null or the index lies beyond the table. The table's length is
 * the number of pass types at the time of the build.
 */
#include "engine/rendering/PEffectVariant.h"

#include <cstring>

#include "engine/core/cluster/PCluster.h"
#include "engine/core/reflection/PContainerReflection.h"
#include "engine/core/reflection/PInstanceList.h"
#include "engine/core/semantics/PSceneRenderPassType.h"
#include "engine/rendering/PEffect.h"
#include "engine/rendering/PMaterial.h"
#include "engine/rendering/PParameterBuffer.h"

namespace Quelm::PRendering {

PEffectVariant::~PEffectVariant()
{
    m_untweakableShaderParameterDefinitions.freeStorage();
    m_tweakableShaderParameterDefinitions.freeStorage();
    // The lookup holds pointers into the pass array, so it goes before the passes do.
    m_sceneRenderPassLookup.freeStorage();
    m_sceneRenderPasses.freeStorage();
    m_switches.freeStorage();
}

PMaterial* PEffectVariant::createMaterial(PCluster* cluster)
{
    if (!cluster)
        return nullptr;
    // Zero means no tweakable parameters; the material still gets a buffer object, with no bytes
    // behind it.
    const uint32_t size = m_tweakableParameterBufferSize;
    // A size that does not even cover the header cannot describe a buffer.
    if (size != 0 && size < PParameterBuffer::kHeaderSize)
        return nullptr;
    // The class size already covers the header, so only the rest is requested: a size of
    // kHeaderSize + 48 asks for 48 extra bytes.
    const uint32_t extraBytes = size ? size - PParameterBuffer::kHeaderSize : 0;
    PClassDescriptor* bufferClass = getTypeDescriptor<PParameterBuffer>();
    PInstanceList* bufferList = cluster->allocateInstanceListFor(1, bufferClass, extraBytes);
    PBase* bufferObject = bufferList ? bufferList->getObject(0) : nullptr;
    if (!bufferObject)
        return nullptr;
    // The list hands out the reflected PBase pointer; clearing and construction both need the
    // start of the object.
    uint8_t* bufferStart = bufferClass->startFromReflected(bufferObject);
    // Clearing must come before the constructor, which would otherwise have its fields wiped. It
    // spans the extra bytes too, so parameters start at zero.
    std::memset(bufferStart, 0, size ? size : sizeof(PParameterBuffer));
    auto* buffer = ::new (bufferStart) PParameterBuffer(this);

    PClassDescriptor* materialClass = getTypeDescriptor<PMaterial>();
    PInstanceList* materialList = cluster->allocateInstanceListFor(1, materialClass, 0);
    PBase* materialObject = materialList ? materialList->getObject(0) : nullptr;
    // The buffer already lives in the cluster at this point and no material will refer to it, so
    // it is destroyed here.
    if (!materialObject) {
        cluster->destroyObject(reflectedFromObject(buffer));
        return nullptr;
    }
    return ::new (materialClass->startFromReflected(materialObject)) PMaterial(this, buffer);
}

const PShaderParameterDefinition* PEffectVariant::findParameter(const char* name) const
{
    if (!name)
        return nullptr;
    // A name present in both arrays gives the tweakable definition. Definitions without a name are
    // passed over, since strcmp must not get null. The result points into the variant's array and
    // lasts no longer than that storage.
    for (const auto* definitions : {&m_tweakableShaderParameterDefinitions, &m_untweakableShaderParameterDefinitions})
        for (const PShaderParameterDefinition& definition : *definitions)
            if (definition.m_name.c_str() && std::strcmp(definition.m_name.c_str(), name) == 0)
                return &definition;
    return nullptr;
}

// A null type matches a pass that has no type. Such passes get no slot in the lookup, so this
// search is how they are found.
const PSceneRenderPass* PEffectVariant::findSceneRenderPass(const PSceneRenderPassType* passType) const
{
    for (const PSceneRenderPass& pass : m_sceneRenderPasses)
        if (pass.m_passType == passType)
            return &pass;
    return nullptr;
}

PResult PEffectVariant::buildSceneRenderPassLookups(PInstanceList* instances)
{
    if (!instances)
        return PRESULT_NULL_POINTER;
    // An empty list is a success with nothing to build; only a null list is an error.
    if (!instances->getStorage() || instances->getCapacity() == 0)
        return PRESULT_OK;
    // The loader does not carve per-instance extra storage yet: each variant then owns its slots.
    return buildSceneRenderPassLookups(objectFromReflected<PEffectVariant>(instances->m_firstObject),
                                       instances->getCapacity(), nullptr);
}

PResult PEffectVariant::buildSceneRenderPassLookups(PEffectVariant* first, uint32_t count, PSceneRenderPass** extraBlock)
{
    // Slots are addressed by m_index, so the numbering has to hold still from before the count is
    // read.
    PSceneRenderPassType::markLookupsBuilt();
    const uint32_t slots = PSceneRenderPassType::getPassTypeCount();
    for (uint32_t v = 0; v < count; ++v) {
        PEffectVariant& variant = first[v];
        PArray<PSceneRenderPass*>& lookup = variant.m_sceneRenderPassLookup;
        // With no pass types the lookup is empty and resolveSceneRenderPass uses the linear
        // search.
        if (slots == 0) {
            lookup.setExternal(nullptr, 0);
            continue;
        }
        if (extraBlock) {
            // With 5 pass types, variant 2 gets slots 10 to 14 of the block. The widening to
            // size_t keeps the product from wrapping at 32 bits.
            lookup.setExternal(extraBlock + size_t(v) * slots, slots);
        } else if (PSceneRenderPass** owned = PArray<PSceneRenderPass*>::allocateBlock(slots)) {
            lookup.adoptOwned(owned, slots);
        } else {
            // Variants before this one keep their filled lookups; this one and those after it are
            // left as they were.
            return PRESULT_OUT_OF_MEMORY;
        }
        // Slots are cleared first because a type the variant has no pass for must read as null.
        for (uint32_t s = 0; s < slots; ++s)
            lookup[s] = nullptr;
        // A later pass of the same type wins; a pass without a type or index has no slot.
        for (PSceneRenderPass& pass : variant.m_sceneRenderPasses)
            if (pass.m_passType && pass.m_passType->m_index >= 0 && uint32_t(pass.m_passType->m_index) < slots)
                lookup[uint32_t(pass.m_passType->m_index)] = &pass;
    }
    return PRESULT_OK;
}

void PEffectVariant::setLookupSlotCount(uint32_t passTypeCount)
{
    // With 8-byte pointers, 5 pass types make 40 extra bytes per instance.
    getTypeDescriptor<PEffectVariant>()->setExtraStorage(passTypeCount * uint32_t(sizeof(PSceneRenderPass*)),
                                                         uint32_t(alignof(PSceneRenderPass*)));
}

void PEffectVariant::registerMembers(PClassDescriptor& d)
{
    registerClass<PArray<PMaterialSwitch>>("PArray<PMaterialSwitch>");
    registerClass<PArray<PSceneRenderPass>>("PArray<PSceneRenderPass>");
    registerClass<PArray<PSceneRenderPass*>>("PArray<PSceneRenderPass *>");
    registerClass<PArray<PShaderParameterDefinition>>("PArray<PShaderParameterDefinition>");
    using C = PEffectVariant;
    addMember<&C::m_effect>(d, "m_effect");
    addMember<&C::m_switches>(d, "m_switches");
    addMember<&C::m_sceneRenderPasses>(d, "m_sceneRenderPasses");
    addMember<&C::m_sceneRenderPassLookup>(d, "m_sceneRenderPassLookup");
    addMember<&C::m_largestShaderPassCount>(d, "m_largestShaderPassCount");
    addMember<&C::m_tweakableShaderParameterDefinitions>(d, "m_tweakableShaderParameterDefinitions");
    addMember<&C::m_untweakableShaderParameterDefinitions>(d, "m_untweakableShaderParameterDefinitions");
    addMember<&C::m_tweakableParameterBufferSize>(d, "m_tweakableParameterBufferSize");
    addMember<&C::m_untweakableParameterBufferSize>(d, "m_untweakableParameterBufferSize");
}

} // namespace Quelm::PRendering
