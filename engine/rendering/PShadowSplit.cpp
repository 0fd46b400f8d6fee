/*
 * Registers a split's far plane alone; matrices, target and m_reserved stay unregistered.
 */
#include "engine/rendering/PShadowSplit.h"

namespace Quelm::PRendering {

void PShadowSplit::registerMembers(PClassDescriptor& d)
{
    addMember<&PShadowSplit::m_farPlane>(d, "m_farPlane", PMEMBER_TOOL_10);
}

} // namespace Quelm::PRendering
