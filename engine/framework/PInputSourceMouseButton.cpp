/*
 * Copies the button code out of the semantic at construction, so a later change of
 * m_mouseButtonSemantic leaves m_button as it was; only the pointer is registered.
 */
#include "engine/framework/PInputSourceMouseButton.h"

namespace Quelm::PFramework {

PInputSourceMouseButton::PInputSourceMouseButton(const PInputMouseButtonSemantic* semantic)
    : PInputSource(inputSourceClass<PInputSourceMouseButton>(), "MouseButton"),
      m_button(semantic ? semantic->m_code : 0), m_mouseButtonSemantic(semantic)
{
}

void PInputSourceMouseButton::registerMembers(PClassDescriptor& d)
{
    addMember<&PInputSourceMouseButton::m_mouseButtonSemantic>(d, "m_mouseButtonSemantic");
}

} // namespace Quelm::PFramework
