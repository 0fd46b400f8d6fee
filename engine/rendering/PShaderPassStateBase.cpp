/*
 * Registers the pass's one state word with reflection, under its member name.
 */
#include "engine/rendering/PShaderPassStateBase.h"

namespace Quelm::PRendering {

void PShaderPassStateBase::registerMembers(PClassDescriptor& d)
{
    addMember<&PShaderPassStateBase::m_importantState>(d, "m_importantState", 0x10);
}

} // namespace Quelm::PRendering
