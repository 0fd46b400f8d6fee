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
// says how); everything about groups and object indices is shared. Each record goes to the sink once its values
// are read, with its list's index; nothing is held between records. On corrupt data it stops and keeps what was
// wrong and where; a sink that returns anything but 0 stops it too, with that result.
template <typename Record, typename Sink>
class Decoder {
public:
    using Out = typename Record::Out;

    Decoder(PFixupCursor& cursor, uint32_t total, Sink& sink) : m_cursor(cursor), m_total(total), m_sink(sink) {}

    // Decodes list `list`'s `count` records over `n` objects.
    bool decodeList(uint32_t list, uint32_t n, uint32_t count)
    {
        m_list = list;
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
    // Not 0 when the sink stopped the decoding.
    PResult stopResult() const { return m_stopResult; }

private:
    bool fail(const char* reason)
    {
        if (!m_reason)
            m_reason = reason;
        return false;
    }
    bool truncated() { return fail("a group reads past the end of the table"); }

    uint32_t readIndex(PFixupCursor& cursor, uint32_t n) { return n < 256 ? cursor.readByte() : cursor.readVarint(); }

    // The one check every record passes, whatever the group's kind: room below `end` (the list's or the
    // subgroup's end, never past the table's total) and an object of the list. Counts the record.
    bool admit(uint64_t object, uint32_t n, uint32_t end)
    {
        if (object >= n)
            return fail("an object index past the list");
        if (m_produced >= end || m_produced >= m_total)
            return fail("more records than the list's count");
        ++m_produced;
        return true;
    }

    bool deliver(const Out& record)
    {
        if (PResult r = m_sink(m_list, record)) {
            m_stopResult = r;
            return fail("stopped by its reader");
        }
        return true;
    }

    // Object indices in the forms of kinds 2, 3, 4 and 6 (also inside subgroups), read from `cursor`; each goes
    // to visit(object), which returns false to stop. False on corrupt data or a stop.
    template <typename Visit>
    bool readObjects(PFixupCursor& cursor, uint8_t kind, uint32_t n, Visit&& visit)
    {
        switch (kind) {
        case PFIXUP_GROUP_LIST: {
            uint32_t k = cursor.readVarint();
            if (cursor.failed())
                return truncated();
            for (uint32_t i = 0; i < k; ++i) {
                uint32_t index = readIndex(cursor, n);
                if (cursor.failed())
                    return truncated();
                if (!visit(index))
                    return false;
            }
            return true;
        }
        case PFIXUP_GROUP_ALL_BUT: {
            uint32_t k = cursor.readVarint();
            if (cursor.failed())
                return truncated();
            if (k > n)
                return fail("more exclusions than objects");
            uint32_t next = 0; // next object not yet visited
            for (uint32_t i = 0; i < k; ++i) {
                uint32_t excluded = readIndex(cursor, n);
                if (cursor.failed())
                    return truncated();
                if (excluded >= n)
                    return fail("an object index past the list");
                if (excluded < next)
                    return fail("exclusions not ascending");
                while (next < excluded)
                    if (!visit(next++))
                        return false;
                next = excluded + 1;
            }
            while (next < n)
                if (!visit(next++))
                    return false;
            return true;
        }
        case PFIXUP_GROUP_BITMASK: {
            if (n == 0)
                return fail("a bitmask over an empty list");
            uint32_t bytes = (n - 1) / 8 + 1;
            for (uint32_t i = 0; i < bytes; ++i) {
                uint8_t mask = cursor.readByte();
                if (cursor.failed())
                    return truncated();
                for (uint32_t j = 0; j < 8; ++j)
                    if ((mask >> j & 1) != 0 && !visit(8ull * i + j))
                        return false;
            }
            return true;
        }
        case PFIXUP_GROUP_RUN: {
            uint32_t start = cursor.readVarint();
            uint32_t step = cursor.readVarint();
            uint32_t k = cursor.readVarint();
            if (cursor.failed())
                return truncated();
            for (uint32_t i = 0; i < k; ++i)
                if (!visit(uint64_t(start) + uint64_t(i) * step))
                    return false;
            return true;
        }
        default:
            return fail("an unknown group kind");
        }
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
                if (!admit(i, n, end))
                    return false;
                Out r = tmpl;
                r.m_object = i;
                if (!Record::readValues(r, m_cursor, control))
                    return truncated();
                if (!deliver(r))
                    return false;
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
                // A subgroup's values come before its objects: each record is whole when its object is read.
                if (!readObjects(m_cursor, subKind, n, [&](uint64_t object) {
                        if (!admit(object, n, groupEnd))
                            return false;
                        Out r = sub;
                        r.m_object = uint32_t(object);
                        return deliver(r);
                    }))
                    return false;
            }
            return true;
        }
        case PFIXUP_GROUP_LIST:
        case PFIXUP_GROUP_ALL_BUT:
        case PFIXUP_GROUP_BITMASK:
        case PFIXUP_GROUP_RUN: {
            // The objects come first, then each one's values. The objects are read and checked whole first (as a
            // damaged group must fail before any of its values is taken), then read again beside the values.
            PFixupCursor objects = m_cursor;
            const uint32_t first = m_produced;
            if (!readObjects(m_cursor, kind, n, [&](uint64_t object) { return admit(object, n, end); }))
                return false;
            m_produced = first;
            return readObjects(objects, kind, n, [&](uint64_t object) {
                if (!admit(object, n, end))
                    return false;
                Out r = tmpl;
                r.m_object = uint32_t(object);
                if (!Record::readValues(r, m_cursor, control))
                    return truncated();
                return deliver(r);
            });
        }
        case PFIXUP_GROUP_EXPLICIT: {
            uint32_t k = m_cursor.readVarint();
            if (m_cursor.failed())
                return truncated();
            for (uint32_t i = 0; i < k; ++i) {
                uint32_t index = n == 1 ? 0 : m_cursor.readVarint(); // one object: the index is implied
                if (m_cursor.failed())
                    return truncated();
                if (!admit(index, n, end))
                    return false;
                Out r = tmpl;
                r.m_object = index;
                if (!Record::readValues(r, m_cursor, control))
                    return truncated();
                if (!deliver(r))
                    return false;
            }
            return true;
        }
        default:
            ttyPrintf(PTTY_ERROR, "Unexpected unpacking value '%d'\n", kind);
            return fail("an unknown group kind");
        }
    }

    PFixupCursor& m_cursor;
    uint32_t m_total;
    Sink& m_sink;
    uint32_t m_produced = 0;
    uint32_t m_listEnd = 0;
    uint32_t m_list = 0;
    uint32_t m_group = 0;
    PResult m_stopResult = PRESULT_OK;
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

template <typename Record, typename CountOf, typename Sink>
PResult decodeTable(const char* table, const uint8_t* bytes, uint32_t size, const PInstanceListHeader* lists,
                    uint32_t listCount, uint32_t total, CountOf countOf, Sink& sink)
{
    if ((size && !bytes) || (listCount && !lists))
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
    PFixupCursor cursor(bytes, size);
    Decoder<Record, Sink> decoder(cursor, total, sink);
    PResult result = PRESULT_OK;
    for (uint32_t i = 0; i < listCount && result == PRESULT_OK; ++i) {
        uint32_t count = countOf(lists[i]);
        if (count && !decoder.decodeList(i, lists[i].m_count, count)) {
            if (PResult stopped = decoder.stopResult())
                return stopped; // the reader's own result, the table being sound so far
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

// Straight into an output array: a file whose table fails is dropped whole, so a scratch copy would only double
// what a large table holds at its peak.
template <typename Record, typename CountOf>
PResult decodeIntoArray(const char* table, const uint8_t* bytes, uint32_t size, const PInstanceListHeader* lists,
                        uint32_t listCount, typename Record::Out* out, uint32_t total, CountOf countOf)
{
    if (total && !out)
        return PRESULT_NULL_POINTER;
    uint32_t written = 0;
    auto store = [&](uint32_t, const typename Record::Out& record) {
        out[written++] = record;
        return PRESULT_OK;
    };
    return decodeTable<Record>(table, bytes, size, lists, listCount, total, countOf, store);
}

const auto kPointerCount = [](const PInstanceListHeader& h) { return h.m_pointerFixupCount; };

} // namespace

PResult decodePointerFixups(const uint8_t* bytes, uint32_t size, const PInstanceListHeader* lists, uint32_t listCount,
                            PPointerFixup* out, uint32_t total)
{
    return decodeIntoArray<PointerRecord>("pointer fix-ups", bytes, size, lists, listCount, out, total, kPointerCount);
}

PResult visitPointerFixups(const uint8_t* bytes, uint32_t size, const PInstanceListHeader* lists, uint32_t listCount,
                           uint32_t total, PPointerFixupVisitor visit, void* context)
{
    if (!visit)
        return PRESULT_NULL_POINTER;
    auto sink = [&](uint32_t list, const PPointerFixup& record) { return visit(context, list, record); };
    return decodeTable<PointerRecord>("pointer fix-ups", bytes, size, lists, listCount, total, kPointerCount, sink);
}

PResult decodeArrayFixups(const uint8_t* bytes, uint32_t size, const PInstanceListHeader* lists, uint32_t listCount,
                          PArrayTable table, PArrayFixup* out, uint32_t total)
{
    if (table == PArrayTable::Arrays)
        return decodeIntoArray<ArrayRecord>("array fix-ups", bytes, size, lists, listCount, out, total,
                                            [](const PInstanceListHeader& h) { return h.m_arrayFixupCount; });
    return decodeIntoArray<ArrayRecord>("pointer-array fix-ups", bytes, size, lists, listCount, out, total,
                                        [](const PInstanceListHeader& h) { return h.m_pointerArrayFixupCount; });
}

} // namespace Quelm::PSerialization::PBinary
