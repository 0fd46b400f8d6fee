/*
 * Packs a list's fix-up records into groups of bytes appended to the caller's vector. The two
 * public functions at the end hand one shared template a rule for which neighbours may join and a
 * function that writes one record's values. The template cuts the records into groups, settles the
 * option bits and the object form of each, then writes a control byte, the member reference, and
 * the objects with their values. The option bits must be settled first, because they decide which
 * fields follow.
 */
#include "tools/cluster/FixupEncoder.h"

#include "engine/core/cluster/PPackedFixups.h"

namespace ClusterTool {

using namespace Quelm::PSerialization::PBinary;

// Seven bits go into each byte, lowest first, and the high bit marks that more follow: 300 becomes
// 0xAC, 0x02.
void putVarint(std::vector<uint8_t>& out, uint32_t value)
{
    while (value >= 0x80) {
        // The cast drops everything above bit 7, and bit 7 itself is not lost: the shift brings it
        // out as the lowest bit of the next byte.
        out.push_back(uint8_t(value | 0x80));
        value >>= 7;
    }
    out.push_back(uint8_t(value));
}

namespace {

void putIndex(std::vector<uint8_t>& out, uint32_t index, uint32_t n)
{
    // In a list of fewer than 256 objects an index is one raw byte, even from 128 up, where a
    // varint would take two. The choice hangs on n, not on the index.
    if (n < 256)
        out.push_back(uint8_t(index));
    else
        putVarint(out, index);
}

// The values of one record; fields that the group's option bits omit are left out.
void putPointerValues(std::vector<uint8_t>& out, const PPointerFixup& r, uint8_t options)
{
    uint32_t u = r.m_userFixup + 1; // none (all bits set) becomes 0
    if ((options & PFIXUP_OPTION_NO_USER_FIXUP) == 0)
        putVarint(out, u);
    // A record with a user fix-up writes no target object, list or offset; only its element may
    // still follow.
    if (u == 0) {
        putVarint(out, r.m_targetObject);
        if ((options & PFIXUP_OPTION_SHARED_LIST) == 0)
            putVarint(out, r.m_targetList);
        if ((options & PFIXUP_OPTION_NO_TARGET_OFFSET) == 0)
            putVarint(out, r.m_targetOffset);
    }
    if ((options & PFIXUP_OPTION_NO_COUNT) == 0)
        putVarint(out, r.m_element);
}

void putArrayValues(std::vector<uint8_t>& out, const PArrayFixup& r, uint8_t options)
{
    if ((options & PFIXUP_OPTION_NO_COUNT) == 0)
        putVarint(out, r.m_count);
    putVarint(out, r.m_offset);
}

// The option bits a record allows: an omitted field decodes as the group template's value (0, none, or the
// group's shared target list). A record of a user fix-up writes no target list, so it shares none.
uint8_t allowedOptions(const PPointerFixup& r)
{
    const bool target = r.m_userFixup == kNoUserFixup;
    return (target ? PFIXUP_OPTION_SHARED_LIST | PFIXUP_OPTION_NO_USER_FIXUP : 0) |
           (r.m_targetOffset == 0 ? PFIXUP_OPTION_NO_TARGET_OFFSET : 0) | (r.m_element == 0 ? PFIXUP_OPTION_NO_COUNT : 0);
}

uint8_t allowedOptions(const PArrayFixup& r) { return r.m_count == 0 ? PFIXUP_OPTION_NO_COUNT : 0; }

bool sameValues(const PPointerFixup& a, const PPointerFixup& b)
{
    return a.m_targetObject == b.m_targetObject && a.m_targetList == b.m_targetList &&
           a.m_targetOffset == b.m_targetOffset && a.m_element == b.m_element && a.m_userFixup == b.m_userFixup;
}

bool sameValues(const PArrayFixup& a, const PArrayFixup& b) { return a.m_count == b.m_count && a.m_offset == b.m_offset; }

// Object indices of a group in one of the list forms (kinds 2, 3, 4 and 6); records must be ascending and
// distinct for forms 3, 4 and 6 (the caller falls back to a list otherwise).
template <typename Record>
uint8_t putObjects(std::vector<uint8_t>& out, const std::vector<Record>& g, uint32_t n, GroupForm form)
{
    bool ascending = true;
    for (size_t i = 1; i < g.size(); ++i)
        ascending = ascending && g[i].m_object > g[i - 1].m_object;
    // Equal steps between all neighbours make a run: objects 3, 5, 7 are written as start 3, step
    // 2, count 3.
    bool evenRun = ascending && g.size() >= 2;
    for (size_t i = 2; i < g.size() && evenRun; ++i)
        evenRun = g[i].m_object - g[i - 1].m_object == g[1].m_object - g[0].m_object;
    if (form == GroupForm::Run && (evenRun || g.size() == 1)) {
        putVarint(out, g[0].m_object);
        // A single object has no step of its own, so 1 is written to keep the three fields.
        putVarint(out, g.size() > 1 ? g[1].m_object - g[0].m_object : 1);
        putVarint(out, uint32_t(g.size()));
        return PFIXUP_GROUP_RUN;
    }
    if (form == GroupForm::Bitmask && ascending) {
        // One bit per object of the list, rounded up to whole bytes: n = 9 takes two bytes, and
        // object 8 is bit 0 of the second. Each object index must be below n to stay inside the
        // mask.
        std::vector<uint8_t> mask((n - 1) / 8 + 1, 0);
        for (const Record& r : g)
            mask[r.m_object / 8] |= uint8_t(1u << (r.m_object % 8));
        out.insert(out.end(), mask.begin(), mask.end());
        return PFIXUP_GROUP_BITMASK;
    }
    if (form == GroupForm::AllBut && ascending) {
        // Walks 0 to n - 1 beside the ascending records and collects the gaps: with n = 5 and
        // objects 0, 1, 3 the excluded ones are 2 and 4.
        std::vector<uint32_t> excluded;
        size_t k = 0;
        for (uint32_t i = 0; i < n; ++i) {
            if (k < g.size() && g[k].m_object == i)
                ++k;
            else
                excluded.push_back(i);
        }
        putVarint(out, uint32_t(excluded.size()));
        for (uint32_t e : excluded)
            putIndex(out, e, n);
        return PFIXUP_GROUP_ALL_BUT;
    }
    putVarint(out, uint32_t(g.size()));
    for (const Record& r : g)
        putIndex(out, r.m_object, n);
    // The kind returned is the one really written, which can differ from the form asked for.
    return PFIXUP_GROUP_LIST;
}

template <typename Record, typename SameGroup, typename PutValues>
void encode(std::vector<uint8_t>& out, const std::vector<Record>& records, uint32_t n, GroupForm form,
            GroupForm subgroupForm, uint8_t options, SameGroup sameGroup, PutValues putValues, bool pointer)
{
    size_t i = 0;
    while (i < records.size()) {
        // The first record sets the group's options, and a neighbour must allow exactly the same
        // ones to join. With the no-count option on, array counts 0, 0, 5 of one member give two
        // groups.
        const uint8_t groupOptions = options & allowedOptions(records[i]);
        size_t j = i + 1;
        while (j < records.size() && sameGroup(records[i], records[j]) &&
               (options & allowedOptions(records[j])) == groupOptions)
            ++j;
        std::vector<Record> g(records.begin() + i, records.begin() + j);
        i = j;
        // The all-objects form writes no indices, so record k must be object k and the group must
        // hold n records. Subgroups need the same; otherwise both fall back to the explicit form.
        bool allInOrder = g.size() == n;
        for (size_t k = 0; k < g.size() && allInOrder; ++k)
            allInOrder = g[k].m_object == k;
        GroupForm f = form;
        if (f == GroupForm::Auto)
            f = allInOrder ? GroupForm::All : GroupForm::Explicit;
        if ((f == GroupForm::All || f == GroupForm::Subgroups) && !allInOrder)
            f = GroupForm::Explicit;

        // The control byte's place is remembered because the kind may be known only after the
        // objects are written; it is merged into the option bits at the end.
        size_t controlAt = out.size();
        out.push_back(groupOptions);
        putVarint(out, rotateLeft1(g[0].m_member));
        // The cast lets this line compile for array records too; the flag is true only for pointer
        // records, so it never runs on another type.
        if (pointer && (groupOptions & PFIXUP_OPTION_SHARED_LIST))
            putVarint(out, reinterpret_cast<const PPointerFixup&>(g[0]).m_targetList);
        uint8_t kind;
        switch (f) {
        case GroupForm::All:
            kind = PFIXUP_GROUP_ALL;
            for (const Record& r : g)
                putValues(out, r, groupOptions);
            break;
        case GroupForm::Subgroups:
            // One subgroup per run of records with the same values, its objects in the subgroup form: the values
            // stand once before the objects they serve.
            kind = PFIXUP_GROUP_SUBGROUPS;
            // Values A, A, A, B, B give two subgroups, objects 0 to 2 and 3 to 4. No subgroup
            // count is written; together they cover all n objects.
            for (size_t k = 0; k < g.size();) {
                size_t e = k + 1;
                while (e < g.size() && sameValues(g[k], g[e]))
                    ++e;
                // The objects go to a side buffer, since writing them yields the kind, which must
                // stand before the values and the objects after them.
                std::vector<uint8_t> objects;
                const uint8_t subKind =
                    putObjects(objects, std::vector<Record>(g.begin() + k, g.begin() + e), n, subgroupForm);
                out.push_back(subKind);
                putValues(out, g[k], groupOptions);
                out.insert(out.end(), objects.begin(), objects.end());
                k = e;
            }
            break;
        case GroupForm::Explicit:
            kind = PFIXUP_GROUP_EXPLICIT;
            putVarint(out, uint32_t(g.size()));
            for (const Record& r : g) {
                // In a list of one object the index is left out, though the record count is still
                // written.
                if (n != 1)
                    putVarint(out, r.m_object);
                putValues(out, r, groupOptions);
            }
            break;
        default: {
            kind = putObjects(out, g, n, f);
            // Forms 3 and 4 emit records in ascending order; the values follow in that order.
            for (const Record& r : g)
                putValues(out, r, groupOptions);
            break;
        }
        }
        out[controlAt] |= kind;
    }
}

} // namespace

void encodePointerFixups(std::vector<uint8_t>& out, const std::vector<PPointerFixup>& records, uint32_t n,
                         GroupForm form, uint8_t options, GroupForm subgroupForm)
{
    // A group's records point into one list, so that the list can be written once for the group.
    encode(
        out, records, n, form, subgroupForm, options,
        [](const PPointerFixup& a, const PPointerFixup& b) {
            // Both records must be free of a user fix-up, so a record that has one always forms a
            // group alone.
            return a.m_member == b.m_member && a.m_targetList == b.m_targetList && a.m_userFixup == kNoUserFixup &&
                   b.m_userFixup == kNoUserFixup;
        },
        [](std::vector<uint8_t>& o, const PPointerFixup& r, uint8_t groupOptions) { putPointerValues(o, r, groupOptions); },
        true);
}

void encodeArrayFixups(std::vector<uint8_t>& out, const std::vector<PArrayFixup>& records, uint32_t n, GroupForm form,
                       uint8_t options, GroupForm subgroupForm)
{
    // Array records join by member alone, since their counts and offsets are written per record or
    // subgroup.
    encode(
        out, records, n, form, subgroupForm, options,
        [](const PArrayFixup& a, const PArrayFixup& b) { return a.m_member == b.m_member; },
        [](std::vector<uint8_t>& o, const PArrayFixup& r, uint8_t groupOptions) { putArrayValues(o, r, groupOptions); },
        false);
}

} // namespace ClusterTool
