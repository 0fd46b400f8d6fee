/*
 * Ties a member's name to its lifetime: copied on construction and freed on destruction under the
 * owning flag, otherwise only borrowed, so the caller's text must outlive the member.
 */
#include "engine/core/reflection/PClassMember.h"

#include <cstring>

namespace Quelm {

PClassMember::PClassMember(PClassDescriptor* owner, const char* name, uint32_t flags)
    : m_classDescriptor(owner), m_name(name), m_flags(flags)
{
    if ((flags & PMEMBER_OWNS_NAME) && name) {
        size_t length = std::strlen(name) + 1;
        // The length counts the terminator: "abc" takes 4 bytes.
        char* copy = static_cast<char*>(allocate(length, 1));
        if (copy)
            std::memcpy(copy, name, length);
        m_name = copy;
    }
}

PClassMember::~PClassMember()
{
    if (m_flags & PMEMBER_OWNS_NAME)
        free(const_cast<char*>(m_name));
    m_name = nullptr;
}

} // namespace Quelm
