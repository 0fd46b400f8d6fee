/*
 * Sets up what all sources share; the type semantic is looked up once, at construction, so a
 * source built before registration starts with a null one.
 */
#include "engine/framework/PInputSource.h"

namespace Quelm::PFramework {

PInputSource::PInputSource(PClassDescriptor* kind, const char* typeName)
    : m_class(kind), m_typeSemantic(findInputType(typeName))
{
}

void PInputSource::registerMembers(PClassDescriptor& d)
{
    addMember<&PInputSource::m_typeSemantic>(d, "m_typeSemantic");
    addMember<&PInputSource::m_id>(d, "m_id");
    addMember<&PInputSource::m_invert>(d, "m_invert");
    addMember<&PInputSource::m_scale>(d, "m_scale");
}

} // namespace Quelm::PFramework
