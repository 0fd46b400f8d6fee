/*
 * Turns a packed namespace in a caller's buffer into typed pointers to its areas, without copying
 * anything. The attach method reads the header, lays the areas end to end, swaps words where
 * asked, then walks the classes once, consuming member records as it goes. The header pointer
 * survives only a successful walk, and findClass uses it to tell an attached view from an empty
 * one.
 */
#include "engine/core/cluster/PPackedNamespace.h"

#include <cstring>

namespace Quelm::PSerialization::PBinary {

PResult PPackedNamespace::attach(uint8_t* bytes, uint32_t size, bool byteSwapped)
{
    // Dropped first, so a failed attach also ends the view that an earlier one had set up.
    m_header = nullptr;
    if (!bytes || size < kNamespaceHeaderSize || reinterpret_cast<uintptr_t>(bytes) % 4 != 0)
        return PRESULT_CORRUPT_DATA;
    auto* header = reinterpret_cast<PPackedNamespaceHeader*>(bytes);
    // The counts are unreadable before this swap. It changes the caller's buffer, so the same
    // bytes must not be attached as swapped twice.
    if (byteSwapped)
        swapWords(header, kNamespaceHeaderSize / 4);
    // The expected size is summed in 64 bits, so huge counts cannot wrap to a match; once it
    // equals size, the 32-bit products below cannot overflow either.
    if (header->m_marker != kNamespaceMarker || header->m_totalSize != size || expectedSize(*header) != size)
        return PRESULT_CORRUPT_DATA;
    uint8_t* cursor = bytes + kNamespaceHeaderSize;
    auto* typeNames = reinterpret_cast<uint32_t*>(cursor);
    cursor += 4 * header->m_typeCount;
    auto* classes = reinterpret_cast<PPackedClassRecord*>(cursor);
    cursor += kClassRecordSize * header->m_classCount;
    auto* members = reinterpret_cast<PPackedMemberRecord*>(cursor);
    cursor += kMemberRecordSize * header->m_memberCount;
    if (byteSwapped) {
        swapWords(typeNames, header->m_typeCount);
        swapWords(classes, header->m_classCount * (kClassRecordSize / 4));
        swapWords(members, header->m_memberCount * (kMemberRecordSize / 4));
    }
    // Set before the checks because isValidString and isValidTypeReference read their limits
    // through it.
    m_header = header;
    m_typeNames = typeNames;
    m_classes = classes;
    m_members = members;
    m_strings = reinterpret_cast<const char*>(cursor);
    m_defaultData = cursor + header->m_stringSize;

    // A terminated string area makes every offset inside it a terminated name.
    bool ok = header->m_stringSize == 0 || m_strings[header->m_stringSize - 1] == '\0';
    for (uint32_t t = 0; ok && t < header->m_typeCount; ++t)
        ok = isValidString(typeNames[t]);
    uint64_t memberTotal = 0;
    for (uint32_t c = 0; ok && c < header->m_classCount; ++c) {
        const PPackedClassRecord& r = classes[c];
        // Both m_super and m_defaultData are one-based, with 0 for none: class 2 may name super 1
        // or 2, which are records 0 and 1.
        ok = isValidString(r.m_name) && r.m_super <= c && // supers precede their subclasses
             (r.m_defaultData == 0 || uint64_t(r.m_defaultData) - 1 + r.size() <= header->m_defaultDataSize);
        // Conversion reads members from the class's own part and moves from it to the super's part: both, and
        // the whole super object placed there, must lie inside an object of this class.
        const int64_t part = partStart(r);
        ok = ok && part >= 0 && part <= int64_t(r.size());
        if (ok && r.m_super) {
            const PPackedClassRecord& s = classes[r.m_super - 1];
            // With part 16, an offset from the parent of -16 and a super part at 0, the super
            // object starts at 0.
            int64_t superStart = part + int32_t(r.m_offsetFromParent) - partStart(s);
            ok = superStart >= 0 && superStart + s.size() <= r.size();
        }
        // Members are stored in class order: counts of 3 and 2 claim records 0 to 2 and 3 to 4.
        for (uint64_t m = memberTotal; ok && m < memberTotal + r.m_memberCount; ++m) {
            if (m >= header->m_memberCount) {
                ok = false;
                break;
            }
            const PPackedMemberRecord& mr = members[m];
            // An element count of 0 marks a single value, which still takes up one element.
            uint64_t count = mr.m_elementCount ? mr.m_elementCount : 1;
            ok = isValidString(mr.m_name) && isValidTypeReference(mr.m_type) &&
                 uint64_t(part) + mr.m_offset + count * mr.m_elementSize <= r.size();
        }
        memberTotal += r.m_memberCount;
    }
    if (!ok || memberTotal != header->m_memberCount) {
        m_header = nullptr;
        return PRESULT_CORRUPT_DATA;
    }
    return PRESULT_OK;
}

int64_t PPackedNamespace::findClass(const char* name) const
{
    // An unattached view skips the loop and gives -1; among duplicate names the first record wins.
    for (uint32_t c = 0; m_header && c < classCount(); ++c)
        if (std::strcmp(string(m_classes[c].m_name), name) == 0)
            return c;
    return -1;
}

} // namespace Quelm::PSerialization::PBinary
