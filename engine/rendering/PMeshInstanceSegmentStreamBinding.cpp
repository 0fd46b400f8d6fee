/*
 * Registers the five fields of a stream binding with reflection: the type, name, name hash and
 * index that pick the shader input, and the input set that helps pick the instance's stream.
 */
#include "engine/rendering/PMeshInstanceSegmentStreamBinding.h"

#include "engine/core/reflection/PContainerReflection.h"

namespace Quelm::PRendering {

void PMeshInstanceSegmentStreamBinding::registerMembers(PClassDescriptor& d)
{
    addMember<&PMeshInstanceSegmentStreamBinding::m_renderDataType>(d, "m_renderDataType", 8);
    addMember<&PMeshInstanceSegmentStreamBinding::m_name>(d, "m_name", 8);
    addMember<&PMeshInstanceSegmentStreamBinding::m_nameHash>(d, "m_nameHash", 8);
    addMember<&PMeshInstanceSegmentStreamBinding::m_index>(d, "m_index", 8);
    addMember<&PMeshInstanceSegmentStreamBinding::m_inputSet>(d, "m_inputSet", 8);
}

} // namespace Quelm::PRendering
