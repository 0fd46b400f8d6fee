/*
 * Builds a two-key source, storing each key's code beside its semantic: Key_D and Key_A give 30
 * and 27.
 */
#include "engine/framework/PInputSourceKey.h"

namespace Quelm::PFramework {

// Either key may be null by itself; its code is then 0, the same as for "Empty".
PInputSourceKey::PInputSourceKey(const PInputKeySemantic* positive, const PInputKeySemantic* negative)
    : PInputSource(inputSourceClass<PInputSourceKey>(), "Key"), m_positiveKey(positive ? positive->m_code : 0),
      m_negativeKey(negative ? negative->m_code : 0), m_positiveKeySemantic(positive), m_negativeKeySemantic(negative)
{
}

void PInputSourceKey::registerMembers(PClassDescriptor& d)
{
    addMember<&PInputSourceKey::m_positiveKeySemantic>(d, "m_positiveKeySemantic");
    addMember<&PInputSourceKey::m_negativeKeySemantic>(d, "m_negativeKeySemantic");
}

} // namespace Quelm::PFramework
