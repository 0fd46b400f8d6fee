/*
 * Sets up, copies and registers a group of detail levels. The default metric and blend are looked
 * up by name at construction, and the context storage starts as one word holding level 0. The copy
 * constructor builds that default state first and then assigns, so operator= can count on a
 * constructed target.
 */
#include "engine/geometry/PLODGroup.h"

#include "engine/core/objects/PWorldMatrix.h"
#include "engine/core/reflection/PCallerTemplates.h"
#include "engine/core/reflection/PContainerReflection.h"
#include "engine/core/reflection/PMathTypeDescriptors.h"
#include "engine/rendering/PMeshInstance.h"

namespace Quelm::PLOD {

PLODGroup::PLODGroup()
    : m_lodMetricType(PNamedSemanticValues<PLODMetricType>::find("DistanceToBoundBox")),
      m_lodBlendType(PNamedSemanticValues<PLODBlendType>::find("Time"))
{
    const uint32_t level = 0;
    contextWords.setExternal(&level, 1); // one word, held in place
}

PLODGroup& PLODGroup::operator=(const PLODGroup& other)
{
    if (this == &other)
        return *this;
    m_minBounds = other.m_minBounds;
    m_maxBounds = other.m_maxBounds;
    const uint32_t words = other.contextWords.getCount();
    uint32_t* storage = contextWords.allocateCopy(words, other.contextWords.storage());
    // Without storage the count becomes 0, so it does not claim words that are not there.
    contextWords.setStorage(storage, storage ? words : 0);
    m_blendRange = other.m_blendRange;
    m_shaderLODLevelDistance = other.m_shaderLODLevelDistance;
    auxWord = other.auxWord;
    m_lodMetricType = other.m_lodMetricType;
    m_lodBlendType = other.m_lodBlendType;
    m_levels.assign(other.m_levels);
    auxFlag = other.auxFlag;
    return *this;
}

PWorldMatrix* PLODGroup::getLocalToWorldMatrix()
{
    for (PLODLevel& level : m_levels)
        for (uint32_t i = 0; i < level.m_meshInstances.getCount(); ++i)
            if (PRendering::PMeshInstance* instance = level.m_meshInstances[i])
                return instance->m_localToWorldMatrix;
    return nullptr;
}

void PLODGroup::registerMembers(PClassDescriptor& d)
{
    registerClass<PArray<PLODLevel>>("PArray<PLODLevel>");
    // Reflection covers less than operator= copies: contextWords, auxWord and auxFlag are not
    // registered, so a new field needs a decision in both places.
    addMember<&PLODGroup::m_levels>(d, "m_levels");
    addMember<&PLODGroup::m_minBounds>(d, "m_minBounds");
    addMember<&PLODGroup::m_maxBounds>(d, "m_maxBounds");
    addMember<&PLODGroup::m_blendRange>(d, "m_blendRange");
    addMember<&PLODGroup::m_shaderLODLevelDistance>(d, "m_shaderLODLevelDistance");
    addMember<&PLODGroup::m_lodMetricType>(d, "m_lodMetricType");
    addMember<&PLODGroup::m_lodBlendType>(d, "m_lodBlendType");
    addMethod<&PLODGroup::getLocalToWorldMatrix>(d, "getLocalToWorldMatrix");
}

} // namespace Quelm::PLOD
