#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/cluster/PClusterFormat.h"
#include "engine/core/base/PResult.h"

// Decoders of the three packed fix-up tables of a cluster file. Records of one group share their member
// reference (and, for pointers, optionally their target list); object indices come as all, subgroups, lists,
// exclusions, bitmasks, explicit records or runs; numbers are little-endian base-128 varints.
//
// Decoding is bounded: reading past the table, an unknown group kind, an object index past its list, a group
// that yields more records than its list's count, or bytes left over fail with 6 instead of going on. Every
// record is written through one check of its room and object index, whatever the group's kind; a failure says at
// level 1 which table, list and group were wrong. Records are decoded straight into the output, which holds the
// records completed before the fault when decoding fails (never more than `total` records).
namespace Quelm::PSerialization::PBinary {

// Group kinds (bits 0-2 of the control byte) and option bits.
enum : uint8_t {
    PFIXUP_GROUP_ALL = 0,
    PFIXUP_GROUP_SUBGROUPS = 1,
    PFIXUP_GROUP_LIST = 2,
    PFIXUP_GROUP_ALL_BUT = 3,
    PFIXUP_GROUP_BITMASK = 4,
    PFIXUP_GROUP_EXPLICIT = 5,
    PFIXUP_GROUP_RUN = 6,
    PFIXUP_OPTION_NO_COUNT = 0x08,       // [2] (array tables) or [5] (pointers) keep the template's value
    PFIXUP_OPTION_NO_USER_FIXUP = 0x10,  // pointers: no user fix-up word
    PFIXUP_OPTION_SHARED_LIST = 0x20,    // pointers: one target list for the group
    PFIXUP_OPTION_NO_TARGET_OFFSET = 0x40, // pointers: target offset stays 0
};

// A bounded reader of a table's bytes; any read past the end marks it failed and gives 0.
class PFixupCursor {
public:
    PFixupCursor(const uint8_t* bytes, uint32_t size) : m_position(bytes), m_end(bytes + size) {}

    uint8_t readByte();
    // Little-endian base 128; more than five bytes or bits past 32 mark the cursor failed.
    uint32_t readVarint();
    // A varint v standing for v rotated right by one.
    uint32_t readRotated();
    bool failed() const { return m_failed; }
    bool atEnd() const { return m_position == m_end; }
    void fail() { m_failed = true; }

private:
    const uint8_t* m_position;
    const uint8_t* m_end;
    bool m_failed = false;
};

inline uint32_t rotateRight1(uint32_t v) { return (v >> 1) | (v << 31); }
inline uint32_t rotateLeft1(uint32_t v) { return (v << 1) | (v >> 31); }

// Decodes a pointer-fix-up table (7 words per record). `out` holds `total` records, the sum of the lists'
// m_pointerFixupCount, which must match.
PResult decodePointerFixups(const uint8_t* bytes, uint32_t size, const PInstanceListHeader* lists, uint32_t listCount,
                            PPointerFixup* out, uint32_t total);

// The same table handed over one record at a time, in list order, with the index of the list it belongs to;
// nothing is held between records. A damaged table fails as decodePointerFixups does, after the records before
// the fault were visited. A visit that returns anything but 0 stops the decoding, which then returns that result
// and says nothing.
using PPointerFixupVisitor = PResult (*)(void* context, uint32_t list, const PPointerFixup& record);
PResult visitPointerFixups(const uint8_t* bytes, uint32_t size, const PInstanceListHeader* lists, uint32_t listCount,
                           uint32_t total, PPointerFixupVisitor visit, void* context);
template <typename Visit>
PResult visitPointerFixups(const uint8_t* bytes, uint32_t size, const PInstanceListHeader* lists, uint32_t listCount,
                           uint32_t total, Visit&& visit)
{
    return visitPointerFixups(
        bytes, size, lists, listCount, total,
        [](void* context, uint32_t list, const PPointerFixup& record) -> PResult {
            return (*static_cast<std::remove_reference_t<Visit>*>(context))(list, record);
        },
        &visit);
}

enum class PArrayTable { Arrays, PointerArrays };
// Decodes an array or pointer-array table (4 words per record), the lists' counts taken from the table's field.
PResult decodeArrayFixups(const uint8_t* bytes, uint32_t size, const PInstanceListHeader* lists, uint32_t listCount,
                          PArrayTable table, PArrayFixup* out, uint32_t total);

} // namespace Quelm::PSerialization::PBinary
