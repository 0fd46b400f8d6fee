/*
 * Builds a stick axis source, copying the code out of the axis value: YAxis_0 gives m_axis 2.
 */
#include "engine/framework/PInputSourceJoypadAxis.h"

namespace Quelm::PFramework {

PInputSourceJoypadAxis::PInputSourceJoypadAxis(const PInputAxisSemantic* semantic)
    : PInputSource(inputSourceClass<PInputSourceJoypadAxis>(), "JoypadAxis"), m_axis(semantic ? semantic->m_code : 0),
      m_joypadAxisSemantic(semantic)
{
}

void PInputSourceJoypadAxis::registerMembers(PClassDescriptor& d)
{
    // Only the semantic is listed; m_axis is set by the constructor.
    addMember<&PInputSourceJoypadAxis::m_joypadAxisSemantic>(d, "m_joypadAxisSemantic");
}

} // namespace Quelm::PFramework
