#pragma once

#include <cstdint>

#include "engine/core/reflection/PBase.h"
#include "engine/core/base/PMemoryBase.h"
#include "engine/core/base/PSimpleDoubleList.h"

namespace Quelm {

class PClassDescriptor;

// Member flags.
enum : uint32_t {
    PMEMBER_OWNS_NAME = 0x1,       // the record owns a heap copy of its name
    PMEMBER_POINTER = 0x2,         // the object holds a pointer to a value of the member's type
    PMEMBER_DYNAMIC_TYPE = 0x4,    // the type is resolved per object
    PMEMBER_TOOL_8 = 0x8,          // kept as registered; only cluster-writing tools read it
    PMEMBER_TOOL_10 = 0x10,        // kept as registered; only cluster-writing tools read it
    PMEMBER_ENUM = 0x20,           // PClassDataMemberEnum
    PMEMBER_ELEMENT_IN_PLACE = 0x40, // a pointer-buffer array whose single element sits in place of the pointer
};

// Common part of data members, script methods and functions of a class.
class PClassMember : public PBase, public PMemoryBase, public PSimpleDoubleListElement<PClassMember> {
public:
    // With PMEMBER_OWNS_NAME the name is copied (a failed copy leaves the name null).
    PClassMember(PClassDescriptor* owner, const char* name, uint32_t flags);
    PClassMember(const PClassMember&) = delete;
    PClassMember& operator=(const PClassMember&) = delete;
    ~PClassMember();

    const char* getName() const { return m_name; }

    PClassDescriptor* m_classDescriptor;
    const char* m_name;
    uint32_t m_flags;
};

} // namespace Quelm
