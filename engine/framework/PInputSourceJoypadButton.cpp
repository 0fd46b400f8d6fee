/*
 * Builds a two-button source from registered button values; names that share a code give equal
 * codes, so Button_A and Button_Cross both store 12.
 */
#include "engine/framework/PInputSourceJoypadButton.h"

namespace Quelm::PFramework {

// Each side is checked separately, so either may be null while the other still works.
PInputSourceJoypadButton::PInputSourceJoypadButton(
    const PInputJoypadButtonSemantic* positive, const PInputJoypadButtonSemantic* negative)
    : PInputSource(inputSourceClass<PInputSourceJoypadButton>(), "JoypadButton"),
      m_positiveButton(positive ? positive->m_code : 0), m_negativeButton(negative ? negative->m_code : 0),
      m_positiveButtonSemantic(positive), m_negativeButtonSemantic(negative)
{
}

void PInputSourceJoypadButton::registerMembers(PClassDescriptor& d)
{
    addMember<&PInputSourceJoypadButton::m_positiveButtonSemantic>(d, "m_positiveButtonSemantic");
    addMember<&PInputSourceJoypadButton::m_negativeButtonSemantic>(d, "m_negativeButtonSemantic");
}

} // namespace Quelm::PFramework
