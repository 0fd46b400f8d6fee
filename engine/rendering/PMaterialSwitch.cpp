/*
 * Copies a switch's name and value as separate texts and registers both; m_reserved is copied but
 * not registered.
 */
#include "engine/rendering/PMaterialSwitch.h"

#include "engine/core/reflection/PContainerReflection.h"

namespace Quelm::PRendering {

PMaterialSwitch& PMaterialSwitch::operator=(const PMaterialSwitch& other)
{
    if (this == &other)
        return *this;
    m_reserved = other.m_reserved;
    // A failed copy clears the text, so the previous name cannot stay beside the new value.
    if (m_name.set(other.m_name.c_str()) != PRESULT_OK)
        m_name.set(nullptr);
    if (m_value.set(other.m_value.c_str()) != PRESULT_OK)
        m_value.set(nullptr);
    return *this;
}

void PMaterialSwitch::registerMembers(PClassDescriptor& d)
{
    addMember<&PMaterialSwitch::m_name>(d, "m_name");
    addMember<&PMaterialSwitch::m_value>(d, "m_value");
}

} // namespace Quelm::PRendering
