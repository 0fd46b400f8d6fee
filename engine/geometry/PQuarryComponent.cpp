/*
 * Builds the component under its own class descriptor and reflects both matrices, the current one
 * by pointer and the previous by value.
 */
#include "engine/geometry/PQuarryComponent.h"

namespace Quelm::PGameplay {

PQuarryComponent::PQuarryComponent() : PComponent(getTypeDescriptor<PQuarryComponent>()) {}

void PQuarryComponent::registerMembers(PClassDescriptor& d)
{
    addMember<&PQuarryComponent::m_localToWorldMatrix>(d, "m_localToWorldMatrix");
    addMember<&PQuarryComponent::m_previousLocalToWorldMatrix>(d, "m_previousLocalToWorldMatrix");
}

} // namespace Quelm::PGameplay
