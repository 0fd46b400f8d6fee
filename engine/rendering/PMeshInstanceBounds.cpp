/*
 * Registers the box, the world matrix it is relative to and the instance pointer with reflection,
 * so that they can be reached by name.
 */
#include "engine/rendering/PMeshInstanceBounds.h"

#include "engine/core/objects/PWorldMatrix.h"
#include "engine/rendering/PMeshInstance.h"

namespace Quelm::PRendering {

void PMeshInstanceBounds::registerMembers(PClassDescriptor& d)
{
    addMember<&PMeshInstanceBounds::m_meshInstance>(d, "m_meshInstance");
    addMember<&PMeshInstanceBounds::m_worldMatrix>(d, "m_worldMatrix");
    addMember<&PMeshInstanceBounds::m_min>(d, "m_min");
    addMember<&PMeshInstanceBounds::m_size>(d, "m_size");
}

} // namespace Quelm::PRendering
