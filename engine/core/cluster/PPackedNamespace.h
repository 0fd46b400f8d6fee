#pragma once

#include <cstdint>

#include "engine/core/cluster/PClusterFormat.h"
#include "engine/core/base/PResult.h"

namespace Quelm::PSerialization::PBinary {

// A checked view of a packed namespace in a caller's 4-byte-aligned buffer. attach swaps the word fields of a
// file of the other byte order and accepts only a namespace whose every offset, index and type reference lies
// inside its own areas, so that readers of the view need no further bounds checks.
class PPackedNamespace {
public:
    // 6 for a wrong marker, a size that does not match the counts or the buffer, a name outside the string
    // area, a super class that is not an earlier record, member counts that do not add up, a type reference
    // that names nothing, a class part or a member outside its class, a super object outside its subclass
    // object, or default data outside the default-data area.
    PResult attach(uint8_t* bytes, uint32_t size, bool byteSwapped);

    // Where a class's own part, from which its member offsets count, starts in an object of the class (not at 0
    // for a dynamic class); attach keeps it between 0 and the class size.
    static int64_t partStart(const PPackedClassRecord& record)
    {
        return int64_t(int32_t(record.m_offsetToBaseInAllocatedBlock)) - int32_t(record.m_offsetToBase);
    }

    const PPackedNamespaceHeader& header() const { return *m_header; }
    uint32_t typeCount() const { return m_header->m_typeCount; }
    uint32_t classCount() const { return m_header->m_classCount; }
    uint32_t memberCount() const { return m_header->m_memberCount; }
    const uint32_t* typeNames() const { return m_typeNames; }
    const PPackedClassRecord* classes() const { return m_classes; }
    const PPackedMemberRecord* members() const { return m_members; }
    const char* string(uint32_t offset) const { return m_strings + offset; }
    // The class's default object in the default-data area, or null.
    const uint8_t* defaultData(const PPackedClassRecord& record) const
    {
        return record.m_defaultData ? m_defaultData + record.m_defaultData - 1 : nullptr;
    }
    // A reference below T names a type entry, one above T class record reference - T (1-based).
    bool isValidTypeReference(uint32_t r) const
    {
        return r < typeCount() || (r > typeCount() && r - typeCount() <= classCount());
    }
    // The 0-based class record of a name ("PClusterHeader"), or -1.
    int64_t findClass(const char* name) const;

    static uint64_t expectedSize(const PPackedNamespaceHeader& h)
    {
        return kNamespaceHeaderSize + 4ull * h.m_typeCount + uint64_t(kClassRecordSize) * h.m_classCount +
               uint64_t(kMemberRecordSize) * h.m_memberCount + h.m_stringSize + h.m_defaultDataSize;
    }

private:
    bool isValidString(uint32_t offset) const { return offset < m_header->m_stringSize; }

    const PPackedNamespaceHeader* m_header = nullptr;
    const uint32_t* m_typeNames = nullptr;
    const PPackedClassRecord* m_classes = nullptr;
    const PPackedMemberRecord* m_members = nullptr;
    const char* m_strings = nullptr;
    const uint8_t* m_defaultData = nullptr;
};

} // namespace Quelm::PSerialization::PBinary
