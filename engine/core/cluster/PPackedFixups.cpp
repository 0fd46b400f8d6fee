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

// One table's decoding: the per-record values differ between pointer and array records; everything about
// groups and object indices is shared.
template <typename Record>
class Decoder {
public:
    Decoder(PFixupCursor& cursor, Record* out, uint32_t total) : m_cursor(cursor), m_out(out), m_total(total) {}

    // Decodes one list's `count` records over `n` objects.
    bool decodeList(uint32_t n, uint32_t count)
    {
        uint32_t end = m_produced + count;
        if (end < m_produced || end > m_total)
            return false;
        while (m_produced < end) {
            if (!decodeGroup(n, end) || m_cursor.failed())
                return false;
        }
        return true;
    }
    uint32_t produced() const { return m_produced; }

private:
    uint32_t readIndex(uint32_t n) { return n < 256 ? m_cursor.readByte() : m_cursor.readVarint(); }

    // Room for k more records of this list, with every object index below n.
    bool reserve(uint64_t k, uint32_t end) { return k <= uint64_t(end - m_produced); }

    Record& emit(const Record& tmpl, uint32_t object)
    {
        Record& r = m_out[m_produced++];
        r = tmpl;
        r.m_record.m_object = object;
        return r;
    }

    // Object indices in the forms of kinds 2, 3, 4 and 6 (also inside subgroups); records get the template.
    // Returns the first new record's position, or -1 on corrupt data.
    int64_t readObjects(uint8_t kind, uint32_t n, uint32_t end, const Record& tmpl)
    {
        uint32_t first = m_produced;
        switch (kind) {
        case PFIXUP_GROUP_LIST: {
            uint32_t k = m_cursor.readVarint();
            if (m_cursor.failed() || !reserve(k, end))
                return -1;
            for (uint32_t i = 0; i < k; ++i) {
                uint32_t index = readIndex(n);
                if (m_cursor.failed() || index >= n)
                    return -1;
                emit(tmpl, index);
            }
            break;
        }
        case PFIXUP_GROUP_ALL_BUT: {
            uint32_t k = m_cursor.readVarint();
            if (m_cursor.failed() || k > n || !reserve(n - k, end))
                return -1;
            uint32_t next = 0; // next object not yet emitted
            for (uint32_t i = 0; i < k; ++i) {
                uint32_t excluded = readIndex(n);
                if (m_cursor.failed() || excluded >= n || excluded < next)
                    return -1; // indices are ascending and distinct
                while (next < excluded)
                    emit(tmpl, next++);
                next = excluded + 1;
            }
            while (next < n)
                emit(tmpl, next++);
            break;
        }
        case PFIXUP_GROUP_BITMASK: {
            if (n == 0)
                return -1;
            uint32_t bytes = (n - 1) / 8 + 1;
            for (uint32_t i = 0; i < bytes; ++i) {
                uint8_t mask = m_cursor.readByte();
                if (m_cursor.failed())
                    return -1;
                for (uint32_t j = 0; j < 8; ++j) {
                    if ((mask >> j & 1) == 0)
                        continue;
                    uint32_t index = 8 * i + j;
                    if (index >= n || !reserve(1, end))
                        return -1;
                    emit(tmpl, index);
                }
            }
            break;
        }
        case PFIXUP_GROUP_RUN: {
            uint32_t start = m_cursor.readVarint();
            uint32_t step = m_cursor.readVarint();
            uint32_t k = m_cursor.readVarint();
            if (m_cursor.failed() || !reserve(k, end))
                return -1;
            for (uint32_t i = 0; i < k; ++i) {
                uint64_t index = uint64_t(start) + uint64_t(i) * step;
                if (index >= n)
                    return -1;
                emit(tmpl, uint32_t(index));
            }
            break;
        }
        default:
            return -1;
        }
        return first;
    }

    bool decodeGroup(uint32_t n, uint32_t end)
    {
        uint8_t control = m_cursor.readByte();
        uint8_t kind = control & 7;
        Record tmpl = Record::makeTemplate(m_cursor.readRotated());
        if constexpr (Record::kPointer) {
            if (control & PFIXUP_OPTION_SHARED_LIST)
                tmpl.m_record.m_targetList = m_cursor.readVarint();
        }
        if (m_cursor.failed())
            return false;
        switch (kind) {
        case PFIXUP_GROUP_ALL:
            if (!reserve(n, end))
                return false;
            for (uint32_t i = 0; i < n; ++i) {
                Record& r = emit(tmpl, i);
                if (!r.readValues(m_cursor, control))
                    return false;
            }
            return true;
        case PFIXUP_GROUP_SUBGROUPS: {
            if (!reserve(n, end))
                return false;
            uint32_t groupEnd = m_produced + n;
            while (m_produced < groupEnd) {
                uint8_t subKind = m_cursor.readByte();
                Record sub = tmpl;
                if (!sub.readValues(m_cursor, control))
                    return false;
                if (subKind != PFIXUP_GROUP_LIST && subKind != PFIXUP_GROUP_ALL_BUT && subKind != PFIXUP_GROUP_BITMASK &&
                    subKind != PFIXUP_GROUP_RUN) {
                    ttyPrintf(PTTY_ERROR, "Unexpected unpacking value for group'%d'\n", 1);
                    return false;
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
                if (!m_out[i].readValues(m_cursor, control))
                    return false;
            return true;
        }
        case PFIXUP_GROUP_EXPLICIT: {
            uint32_t k = m_cursor.readVarint();
            if (m_cursor.failed() || !reserve(k, end))
                return false;
            for (uint32_t i = 0; i < k; ++i) {
                uint32_t index = n == 1 ? 0 : m_cursor.readVarint(); // one object: the index is implied
                if (m_cursor.failed() || index >= n)
                    return false;
                if (!emit(tmpl, index).readValues(m_cursor, control))
                    return false;
            }
            return true;
        }
        default:
            ttyPrintf(PTTY_ERROR, "Unexpected unpacking value '%d'\n", kind);
            return false;
        }
    }

    PFixupCursor& m_cursor;
    Record* m_out;
    uint32_t m_total;
    uint32_t m_produced = 0;
};

// Record adaptors: the template and the per-record values of each table.
struct PointerRecord {
    static constexpr bool kPointer = true;
    PPointerFixup m_record;

    static PointerRecord makeTemplate(uint32_t member)
    {
        PointerRecord r;
        r.m_record = {member, 0, 0, 0, 0, 0, kNoUserFixup};
        return r;
    }
    bool readValues(PFixupCursor& c, uint8_t control)
    {
        uint32_t u = 0;
        if ((control & PFIXUP_OPTION_NO_USER_FIXUP) == 0) {
            u = c.readVarint();
            m_record.m_userFixup = u - 1; // 0 stands for none
        }
        if (u == 0) {
            m_record.m_targetObject = c.readVarint();
            if ((control & PFIXUP_OPTION_SHARED_LIST) == 0)
                m_record.m_targetList = c.readVarint();
            if ((control & PFIXUP_OPTION_NO_TARGET_OFFSET) == 0)
                m_record.m_targetOffset = c.readVarint();
        }
        if ((control & PFIXUP_OPTION_NO_COUNT) == 0)
            m_record.m_element = c.readVarint();
        return !c.failed();
    }
};

struct ArrayRecord {
    static constexpr bool kPointer = false;
    PArrayFixup m_record;

    static ArrayRecord makeTemplate(uint32_t member)
    {
        ArrayRecord r;
        r.m_record = {member, 0, 0, 0};
        return r;
    }
    bool readValues(PFixupCursor& c, uint8_t control)
    {
        if ((control & PFIXUP_OPTION_NO_COUNT) == 0)
            m_record.m_count = c.readVarint();
        m_record.m_offset = c.readVarint();
        return !c.failed();
    }
};

template <typename Record, typename Out, typename CountOf>
PResult decodeTable(const uint8_t* bytes, uint32_t size, const PInstanceListHeader* lists, uint32_t listCount, Out* out,
                    uint32_t total, CountOf countOf)
{
    if ((size && !bytes) || (listCount && !lists) || (total && !out))
        return PRESULT_NULL_POINTER;
    uint64_t sum = 0;
    for (uint32_t i = 0; i < listCount; ++i)
        sum += countOf(lists[i]);
    // Every record takes at least one byte, which bounds the count before anything is allocated.
    if (sum != total || total > size)
        return PRESULT_CORRUPT_DATA;
    // Decoded into scratch records so that a failure leaves the output untouched.
    auto* records = static_cast<Record*>(PMemoryBase::allocate(sizeof(Record) * (total ? total : 1), alignof(Record)));
    if (!records)
        return PRESULT_OUT_OF_MEMORY;
    PFixupCursor cursor(bytes, size);
    Decoder<Record> decoder(cursor, records, total);
    PResult result = PRESULT_OK;
    for (uint32_t i = 0; i < listCount && result == PRESULT_OK; ++i) {
        uint32_t count = countOf(lists[i]);
        if (count && !decoder.decodeList(lists[i].m_count, count))
            result = PRESULT_CORRUPT_DATA;
    }
    if (result == PRESULT_OK && (!cursor.atEnd() || decoder.produced() != total))
        result = PRESULT_CORRUPT_DATA;
    if (result == PRESULT_OK)
        for (uint32_t i = 0; i < total; ++i)
            out[i] = records[i].m_record;
    PMemoryBase::free(records);
    return result;
}

} // namespace

PResult decodePointerFixups(const uint8_t* bytes, uint32_t size, const PInstanceListHeader* lists, uint32_t listCount,
                            PPointerFixup* out, uint32_t total)
{
    return decodeTable<PointerRecord>(bytes, size, lists, listCount, out, total,
                                      [](const PInstanceListHeader& h) { return h.m_pointerFixupCount; });
}

PResult decodeArrayFixups(const uint8_t* bytes, uint32_t size, const PInstanceListHeader* lists, uint32_t listCount,
                          PArrayTable table, PArrayFixup* out, uint32_t total)
{
    if (table == PArrayTable::Arrays)
        return decodeTable<ArrayRecord>(bytes, size, lists, listCount, out, total,
                                        [](const PInstanceListHeader& h) { return h.m_arrayFixupCount; });
    return decodeTable<ArrayRecord>(bytes, size, lists, listCount, out, total,
                                    [](const PInstanceListHeader& h) { return h.m_pointerArrayFixupCount; });
}

} // namespace Quelm::PSerialization::PBinary
