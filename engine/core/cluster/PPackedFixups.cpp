#include "engine/core/cluster/PPackedFixups.h"

#include "engine/core/base/PTTYCallback.h"

namespace Quelm::PSerialization::PBinary {

uint8_t PFixupCursor::readByte()
{
    if (m_failed || m_position >= m_end) {
        m_failed = true;
        return 0;
    }
    return *m_position++;
}

uint32_t PFixupCursor::readVarint()
{
    uint32_t value = 0;
    for (uint32_t shift = 0;; shift += 7) {
        uint8_t byte = readByte();
        if (m_failed)
            return 0;
        if (shift == 28 && (byte & 0x70) != 0) { // bits past 32
            m_failed = true;
            return 0;
        }
        value |= uint32_t(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
            return value;
        if (shift == 28) {
            m_failed = true;
            return 0;
        }
    }
}

uint32_t PFixupCursor::readRotated() { return rotateRight1(readVarint()); }

namespace {

// One table's decoding: the per-record values differ between pointer and array records (the adaptor `Record`
// says how); everything about groups and object indices is shared. Records are decoded in place, straight into
// the output. On corrupt data it stops and keeps what was wrong and where.
template <typename Record>
class Decoder {
public:
    using Out = typename Record::Out;

    Decoder(PFixupCursor& cursor, Out* out, uint32_t total) : m_cursor(cursor), m_out(out), m_total(total) {}

    // Decodes one list's `count` records over `n` objects.
    bool decodeList(uint32_t n, uint32_t count)
    {
        m_group = 0;
        m_listEnd = m_produced + count;
        if (m_listEnd < m_produced || m_listEnd > m_total)
            return fail("more records than the table holds");
        while (m_produced < m_listEnd) {
            if (!decodeGroup(n))
                return false;
            if (m_cursor.failed())
                return fail("a group reads past the end of the table");
            ++m_group;
        }
        return true;
    }
    uint32_t produced() const { return m_produced; }
    uint32_t group() const { return m_group; }
    const char* reason() const { return m_reason; }

private:
    bool fail(const char* reason)
    {
        if (!m_reason)
            m_reason = reason;
        return false;
    }
    bool truncated() { return fail("a group reads past the end of the table"); }

    uint32_t readIndex(uint32_t n) { return n < 256 ? m_cursor.readByte() : m_cursor.readVarint(); }

    // The one place records are written: a record needs room below `end` (the list's or the subgroup's end,
    // never past the buffer) and an object of the list, whatever the group's kind; null otherwise.
    Out* emit(const Out& tmpl, uint64_t object, uint32_t n, uint32_t end)
    {
        if (object >= n) {
            fail("an object index past the list");
            return nullptr;
        }
        if (m_produced >= end || m_produced >= m_total) {
            fail("more records than the list's count");
            return nullptr;
        }
        Out& r = m_out[m_produced++];
        r = tmpl;
        r.m_object = uint32_t(object);
        return &r;
    }

    // Object indices in the forms of kinds 2, 3, 4 and 6 (also inside subgroups); records get the template.
    // Returns the first new record's position, or -1 on corrupt data.
    int64_t readObjects(uint8_t kind, uint32_t n, uint32_t end, const Out& tmpl)
    {
        uint32_t first = m_produced;
        switch (kind) {
        case PFIXUP_GROUP_LIST: {
            uint32_t k = m_cursor.readVarint();
            if (m_cursor.failed())
                return truncated(), -1;
            for (uint32_t i = 0; i < k; ++i) {
                uint32_t index = readIndex(n);
                if (m_cursor.failed())
                    return truncated(), -1;
                if (!emit(tmpl, index, n, end))
                    return -1;
            }
            break;
        }
        case PFIXUP_GROUP_ALL_BUT: {
            uint32_t k = m_cursor.readVarint();
            if (m_cursor.failed())
                return truncated(), -1;
            if (k > n)
                return fail("more exclusions than objects"), -1;
            uint32_t next = 0; // next object not yet emitted
            for (uint32_t i = 0; i < k; ++i) {
                uint32_t excluded = readIndex(n);
                if (m_cursor.failed())
                    return truncated(), -1;
                if (excluded >= n)
                    return fail("an object index past the list"), -1;
                if (excluded < next)
                    return fail("exclusions not ascending"), -1;
                while (next < excluded)
                    if (!emit(tmpl, next++, n, end))
                        return -1;
                next = excluded + 1;
            }
            while (next < n)
                if (!emit(tmpl, next++, n, end))
                    return -1;
            break;
        }
        case PFIXUP_GROUP_BITMASK: {
            if (n == 0)
                return fail("a bitmask over an empty list"), -1;
            uint32_t bytes = (n - 1) / 8 + 1;
            for (uint32_t i = 0; i < bytes; ++i) {
                uint8_t mask = m_cursor.readByte();
                if (m_cursor.failed())
                    return truncated(), -1;
                for (uint32_t j = 0; j < 8; ++j)
                    if ((mask >> j & 1) != 0 && !emit(tmpl, 8ull * i + j, n, end))
                        return -1;
            }
            break;
        }
        case PFIXUP_GROUP_RUN: {
            uint32_t start = m_cursor.readVarint();
            uint32_t step = m_cursor.readVarint();
            uint32_t k = m_cursor.readVarint();
            if (m_cursor.failed())
                return truncated(), -1;
            for (uint32_t i = 0; i < k; ++i)
                if (!emit(tmpl, uint64_t(start) + uint64_t(i) * step, n, end))
                    return -1;
            break;
        }
        default:
            return fail("an unknown group kind"), -1;
        }
        return first;
    }

    bool decodeGroup(uint32_t n)
    {
        const uint32_t end = m_listEnd;
        uint8_t control = m_cursor.readByte();
        uint8_t kind = control & 7;
        Out tmpl = Record::makeTemplate(m_cursor.readRotated());
        if constexpr (Record::kPointer) {
            if (control & PFIXUP_OPTION_SHARED_LIST)
                tmpl.m_targetList = m_cursor.readVarint();
        }
        if (m_cursor.failed())
            return truncated();
        switch (kind) {
        case PFIXUP_GROUP_ALL:
            for (uint32_t i = 0; i < n; ++i) {
                Out* r = emit(tmpl, i, n, end);
                if (!r)
                    return false;
                if (!Record::readValues(*r, m_cursor, control))
                    return truncated();
            }
            return true;
        case PFIXUP_GROUP_SUBGROUPS: {
            // Exactly n records: a subgroup that would pass them fails at its first record.
            if (uint64_t(m_produced) + n > end)
                return fail("more records than the list's count");
            const uint32_t groupEnd = m_produced + n;
            while (m_produced < groupEnd) {
                uint8_t subKind = m_cursor.readByte();
                Out sub = tmpl;
                if (!Record::readValues(sub, m_cursor, control))
                    return truncated();
                if (subKind != PFIXUP_GROUP_LIST && subKind != PFIXUP_GROUP_ALL_BUT && subKind != PFIXUP_GROUP_BITMASK &&
                    subKind != PFIXUP_GROUP_RUN) {
                    ttyPrintf(PTTY_ERROR, "Unexpected unpacking value for group'%d'\n", 1);
                    return fail("an unknown subgroup kind");
                }
                if (readObjects(subKind, n, groupEnd, sub) < 0)
                    return false;
            }
            return true;
        }
        case PFIXUP_GROUP_LIST:
        case PFIXUP_GROUP_ALL_BUT:
        case PFIXUP_GROUP_BITMASK:
        case PFIXUP_GROUP_RUN: {
            int64_t first = readObjects(kind, n, end, tmpl);
            if (first < 0)
                return false;
            for (uint32_t i = uint32_t(first); i < m_produced; ++i)
                if (!Record::readValues(m_out[i], m_cursor, control))
                    return truncated();
            return true;
        }
        case PFIXUP_GROUP_EXPLICIT: {
            uint32_t k = m_cursor.readVarint();
            if (m_cursor.failed())
                return truncated();
            for (uint32_t i = 0; i < k; ++i) {
                uint32_t index = n == 1 ? 0 : m_cursor.readVarint(); // one object: the index is implied
                if (m_cursor.failed())
                    return truncated();
                Out* r = emit(tmpl, index, n, end);
                if (!r)
                    return false;
                if (!Record::readValues(*r, m_cursor, control))
                    return truncated();
            }
            return true;
        }
        default:
            ttyPrintf(PTTY_ERROR, "Unexpected unpacking value '%d'\n", kind);
            return fail("an unknown group kind");
        }
    }

    PFixupCursor& m_cursor;
    Out* m_out;
    uint32_t m_total;
    uint32_t m_produced = 0;
    uint32_t m_listEnd = 0;
    uint32_t m_group = 0;
    const char* m_reason = nullptr;
};

// Record adaptors: the template and the per-record values of each table.
struct PointerRecord {
    static constexpr bool kPointer = true;
    using Out = PPointerFixup;

    static Out makeTemplate(uint32_t member) { return {member, 0, 0, 0, 0, 0, kNoUserFixup}; }
    static bool readValues(Out& r, PFixupCursor& c, uint8_t control)
    {
        uint32_t u = 0;
        if ((control & PFIXUP_OPTION_NO_USER_FIXUP) == 0) {
            u = c.readVarint();
            r.m_userFixup = u - 1; // 0 stands for none
        }
        if (u == 0) {
            r.m_targetObject = c.readVarint();
            if ((control & PFIXUP_OPTION_SHARED_LIST) == 0)
                r.m_targetList = c.readVarint();
            if ((control & PFIXUP_OPTION_NO_TARGET_OFFSET) == 0)
                r.m_targetOffset = c.readVarint();
        }
        if ((control & PFIXUP_OPTION_NO_COUNT) == 0)
            r.m_element = c.readVarint();
        return !c.failed();
    }
};

struct ArrayRecord {
    static constexpr bool kPointer = false;
    using Out = PArrayFixup;

    static Out makeTemplate(uint32_t member) { return {member, 0, 0, 0}; }
    static bool readValues(Out& r, PFixupCursor& c, uint8_t control)
    {
        if ((control & PFIXUP_OPTION_NO_COUNT) == 0)
            r.m_count = c.readVarint();
        r.m_offset = c.readVarint();
        return !c.failed();
    }
};

template <typename Record, typename CountOf>
PResult decodeTable(const char* table, const uint8_t* bytes, uint32_t size, const PInstanceListHeader* lists,
                    uint32_t listCount, typename Record::Out* out, uint32_t total, CountOf countOf)
{
    if ((size && !bytes) || (listCount && !lists) || (total && !out))
        return PRESULT_NULL_POINTER;
    uint64_t sum = 0;
    for (uint32_t i = 0; i < listCount; ++i)
        sum += countOf(lists[i]);
    if (sum != total) {
        ttyPrintf(PTTY_WARNING, "Damaged cluster: the lists hold %llu %s, the header %u\n",
                  static_cast<unsigned long long>(sum), table, total);
        return PRESULT_CORRUPT_DATA;
    }
    // Every record takes at least one byte, which bounds the count before anything is allocated.
    if (total > size) {
        ttyPrintf(PTTY_WARNING, "Damaged cluster: %u %s cannot fit in a table of %u bytes\n", total, table, size);
        return PRESULT_CORRUPT_DATA;
    }
    // Straight into the output: a file whose table fails is dropped whole, so a scratch copy would only double
    // what a large table holds at its peak.
    PFixupCursor cursor(bytes, size);
    Decoder<Record> decoder(cursor, out, total);
    PResult result = PRESULT_OK;
    for (uint32_t i = 0; i < listCount && result == PRESULT_OK; ++i) {
        uint32_t count = countOf(lists[i]);
        if (count && !decoder.decodeList(lists[i].m_count, count)) {
            ttyPrintf(PTTY_WARNING, "Damaged cluster: %s of list %u, group %u: %s\n", table, i, decoder.group(),
                      decoder.reason() ? decoder.reason() : "corrupt group");
            result = PRESULT_CORRUPT_DATA;
        }
    }
    if (result == PRESULT_OK && (!cursor.atEnd() || decoder.produced() != total)) {
        ttyPrintf(PTTY_WARNING, "Damaged cluster: %s table has bytes after its last group\n", table);
        result = PRESULT_CORRUPT_DATA;
    }
    return result;
}

} // namespace

PResult decodePointerFixups(const uint8_t* bytes, uint32_t size, const PInstanceListHeader* lists, uint32_t listCount,
                            PPointerFixup* out, uint32_t total)
{
    return decodeTable<PointerRecord>("pointer fix-ups", bytes, size, lists, listCount, out, total,
                                      [](const PInstanceListHeader& h) { return h.m_pointerFixupCount; });
}

PResult decodeArrayFixups(const uint8_t* bytes, uint32_t size, const PInstanceListHeader* lists, uint32_t listCount,
                          PArrayTable table, PArrayFixup* out, uint32_t total)
{
    if (table == PArrayTable::Arrays)
        return decodeTable<ArrayRecord>("array fix-ups", bytes, size, lists, listCount, out, total,
                                        [](const PInstanceListHeader& h) { return h.m_arrayFixupCount; });
    return decodeTable<ArrayRecord>("pointer-array fix-ups", bytes, size, lists, listCount, out, total,
                                    [](const PInstanceListHeader& h) { return h.m_pointerArrayFixupCount; });
}

} // namespace Quelm::PSerialization::PBinary
