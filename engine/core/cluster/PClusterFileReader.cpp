/*
 * Reads a cluster file front to back into a PClusterFileContents, in either byte order, and checks
 * its sections against the header and each other. The header is first read at this build's size;
 * when the file stores another size it is converted by member name, so the namespace must be read
 * and attached before the remaining counts can be used. A PDamage goes along with the read,
 * holding the section at hand and the reason of a failure, and is printed once at the end. With a
 * PClusterDataPlacement the bulk bytes can stay in the reader or go into a block for the cluster.
 */
#include "engine/core/cluster/PClusterFileReader.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/core/base/PTTYCallback.h"
#include "engine/core/cluster/PClusterDataPlacement.h"
#include "engine/core/cluster/PLoadedNamespace.h"
#include "engine/core/reflection/PNamespace.h"
#include "engine/core/cluster/PPackedFixups.h"

namespace Quelm::PSerialization::PBinary {

namespace {

// The header is handled as a run of 32-bit words, for swapping as well as for conversion by name,
// so a field of another width would break both.
constexpr uint32_t kHeaderWords = kClusterHeaderSize / 4;

// What was wrong with a damaged file and in which section, reported once when the read fails.
struct PDamage {
    // Set anew before each later section is read, so that a failure anywhere names the section
    // that was being worked on.
    const char* m_section = "the header";
    // Empty means that no reason was given; readClusterFile tests the first character to tell a
    // plain short read from a described fault. Longer messages are cut to fit.
    char m_text[192] = {};

    // The format attribute counts the implicit object as argument 1, hence 2 and 3. The fixed
    // result lets a check report and return in one statement.
    PResult fail(const char* format, ...) __attribute__((format(printf, 2, 3)))
    {
        va_list args;
        va_start(args, format);
        std::vsnprintf(m_text, sizeof m_text, format, args);
        va_end(args);
        return PRESULT_CORRUPT_DATA;
    }
    // Chosen when the first argument is a result, for failures other than corrupt data; the text
    // is copied as it is, so percent signs in it mean nothing.
    PResult fail(PResult result, const char* text)
    {
        std::snprintf(m_text, sizeof m_text, "%s", text);
        return result;
    }
};

// Reads count elements into a fresh block that the array then owns. A count of zero succeeds and
// leaves the array as it was.
template <typename T, size_t A>
PResult readArray(PStreamReader& reader, PArray<T, A>& array, uint64_t count, uint64_t bytesLeft)
{
    // Cannot wrap: the counts come from 32-bit fields, and the platform data, whose count is
    // wider, have one-byte elements.
    uint64_t bytes = count * sizeof(T);
    // The second limit also holds for a stream of unknown size, where bytesLeft gives the largest
    // value and the first test cannot fail.
    if (bytes > bytesLeft || bytes > 0x7FFFFFFFu)
        return PRESULT_UNKNOWN_ERROR; // more than the stream holds: a short read
    if (count == 0)
        return PRESULT_OK;
    // The destination is allocated in the callback and handed to the array before it is filled, so
    // a read that fails later leaves no block to release here.
    return reader.readExactInto(uint32_t(bytes), [&]() -> uint8_t* {
        T* block = PArray<T, A>::allocateBlock(uint32_t(count));
        if (block)
            array.adoptOwned(block, uint32_t(count));
        return reinterpret_cast<uint8_t*>(block);
    });
}

// A stream of unknown size counts as endless, which turns the callers' bounds tests into passes. A
// position past the end gives 0 instead of a wrapped difference: size 100 at position 120 has 0
// left.
uint64_t bytesLeft(PStreamReader& reader)
{
    int32_t size = reader.getSize();
    if (size < 0)
        return ~0ull;
    return reader.getPosition() <= uint32_t(size) ? uint32_t(size) - reader.getPosition() : 0;
}

// The header from a stored layout of another size, through the stored "PClusterHeader" class.
PResult convertStoredHeader(const PPackedNamespace& ns, const uint8_t* stored, uint32_t storedSize, bool swapped,
                            PClusterHeader& header)
{
    int64_t index = ns.findClass("PClusterHeader");
    if (index < 0)
        return PRESULT_NOT_FOUND;
    // Fields the stored layout lacks keep their defaults; each stored word is taken by name.
    PClusterHeader result;
    // Lets a field be written by its word index, which is its place in kNames; the names must
    // therefore stay in the order of PClusterHeader's fields.
    auto* runtime = reinterpret_cast<uint32_t*>(&result);
    static const char* const kNames[kHeaderWords] = {
        "m_quelmMarker", "m_size", "m_packedNamespaceSize", "m_platformID", "m_instanceListCount",
        "m_arrayFixupSize", "m_arrayFixupCount", "m_pointerFixupSize", "m_pointerFixupCount",
        "m_pointerArrayFixupSize", "m_pointerArrayFixupCount", "m_pointersInArraysCount", "m_userFixupCount",
        "m_userFixupDataSize", "m_totalDataSize", "m_headerClassInstanceCount", "m_headerClassChildCount",
        "m_physicsEngineID", "m_indexBufferSize", "m_vertexBufferSize", "m_maxTextureBufferSize"};
    // Where the part of the class being looked at begins within the stored header; it moves on as
    // the loop climbs to the super classes.
    uint32_t partOffset = 0;
    for (int64_t c = index; c >= 0;) {
        const PPackedClassRecord& record = ns.classes()[c];
        uint32_t first = 0;
        // Member records lie class after class in one table, so a class's first member comes after
        // the members of all classes before it. With counts 3, 5 and 2, class 2 starts at member
        // 8.
        for (int64_t k = 0; k < c; ++k)
            first += ns.classes()[k].m_memberCount;
        for (uint32_t m = 0; m < record.m_memberCount; ++m) {
            const PPackedMemberRecord& member = ns.members()[first + m];
            // Only a four-byte member can fill a header word.
            if (member.m_elementSize != 4)
                continue;
            uint64_t at = uint64_t(partOffset) + member.m_offset;
            // Member offsets come from the file; one that reaches past the stored header is passed
            // over and its field keeps the default.
            if (at + 4 > storedSize)
                continue;
            for (uint32_t w = 0; w < kHeaderWords; ++w) {
                if (std::strcmp(ns.string(member.m_name), kNames[w]) == 0) {
                    uint32_t value;
                    // Copied bytewise because the stored offset need not be aligned for a 32-bit
                    // read.
                    std::memcpy(&value, stored + at, 4);
                    runtime[w] = swapped ? __builtin_bswap32(value) : value;
                }
            }
        }
        partOffset += record.m_offsetFromParent;
        // Super references are one-based: 3 means class 2, and 0 gives -1, which ends the loop.
        // The widening to a signed type must come before the subtraction.
        c = int64_t(record.m_super) - 1;
    }
    // Written only here, so the caller's header is untouched when the class is not found.
    header = result;
    return PRESULT_OK;
}

} // namespace

// Reads this build's header size whatever size the file states; the caller deals with the
// difference. On corrupt data the header keeps what was read, and readSections looks at its fields
// to say which test failed.
PResult readClusterHeader(PStreamReader& reader, PClusterHeader& header, bool* byteSwapped)
{
    header = PClusterHeader();
    if (PResult r = reader.readExact(&header, kClusterHeaderSize); r != PRESULT_OK)
        return r;
    *byteSwapped = false;
    if (header.m_quelmMarker != kClusterMarker) {
        // A marker that does not match is tried once in the other byte order. All words are
        // swapped together, so after success the whole header is in native order.
        swapWords(&header, kHeaderWords);
        if (header.m_quelmMarker != kClusterMarker)
            return PRESULT_CORRUPT_DATA;
        *byteSwapped = true;
    }
    // These fields are taken from this build's positions before any conversion, so files with
    // another header size must still have them at the same place.
    if (header.m_platformID != kPlatformPCGL || header.m_packedNamespaceSize == 0)
        return PRESULT_CORRUPT_DATA;
    return PRESULT_OK;
}

namespace {

// The sections must be read in this order, since each begins where the one before ended. Failures
// return at once and leave in `out` whatever was filled by then.
PResult readSections(PStreamReader& reader, PClusterFileContents& out, PClusterDataPlacement* placement, PDamage& damage)
{
    // A reference into the contents: a later conversion replaces the values seen through it, and
    // the sections after that use the converted ones.
    PClusterHeader& h = out.m_header;
    if (PResult r = readClusterHeader(reader, h, &out.m_byteSwapped); r != PRESULT_OK) {
        if (r != PRESULT_CORRUPT_DATA)
            return r;
        // Same order of tests as in readClusterHeader, so that the one that failed there is the
        // one named.
        if (h.m_quelmMarker != kClusterMarker)
            return damage.fail("no cluster marker in either byte order");
        if (h.m_platformID != kPlatformPCGL)
            return damage.fail("platform 0x%08x is not this one", h.m_platformID);
        return damage.fail("the namespace is empty");
    }
    const bool swapped = out.m_byteSwapped;
    // Kept apart because the conversion overwrites h, while these two describe the bytes as they
    // lie in the file.
    const uint32_t storedSize = h.m_size;
    const uint32_t namespaceSize = h.m_packedNamespaceSize;
    // Up to a header's worth of it may have been read with the header already. (A stream of unknown size has
    // every byte left: the sum must not wrap.)
    if (namespaceSize > kClusterHeaderSize && namespaceSize - kClusterHeaderSize > bytesLeft(reader))
        return PRESULT_UNKNOWN_ERROR;

    // The stored header in file byte order, for a layout of another size.
    uint8_t fileHeader[kClusterHeaderSize];
    // h is in native order by now; swapping the copy again restores the file's order, which
    // convertStoredHeader expects because it swaps each word itself.
    std::memcpy(fileHeader, &h, kClusterHeaderSize);
    if (swapped)
        swapWords(fileHeader, kHeaderWords);
    // The namespace block, with `over` bytes already read at its start.
    auto readNamespace = [&](uint32_t over) {
        // Only the missing part is read, but the block is allocated for the whole namespace and
        // the read goes in behind the bytes already at hand.
        return reader.readExactInto(namespaceSize - over, [&]() -> uint8_t* {
            uint8_t* ns = PArray<uint8_t, 16>::allocateBlock(namespaceSize);
            if (!ns)
                return nullptr;
            out.m_namespaceBytes.adoptOwned(ns, namespaceSize);
            // The surplus sits at the end of the header read. If this build's header takes 84
            // bytes and the file's 72, the last 12 bytes read are the first 12 of the namespace.
            if (over)
                std::memcpy(ns, fileHeader + storedSize, over);
            return ns + over;
        });
    };
    PArray<uint8_t> longHeader;
    if (storedSize == kClusterHeaderSize) {
        if (PResult r = readNamespace(0); r != PRESULT_OK)
            return r;
    } else if (storedSize < kClusterHeaderSize) {
        // The bytes read past the stored header begin the namespace.
        uint32_t over = kClusterHeaderSize - storedSize;
        // Without this test the remaining size, namespaceSize - over, would wrap.
        if (over > namespaceSize)
            return damage.fail("the header runs %u bytes into a namespace of %u", over, namespaceSize);
        if (PResult r = readNamespace(over); r != PRESULT_OK)
            return r;
    } else {
        if (storedSize - kClusterHeaderSize > bytesLeft(reader))
            return PRESULT_UNKNOWN_ERROR;
        if (PResult r = reader.readExactInto(storedSize - kClusterHeaderSize, [&]() -> uint8_t* {
                uint8_t* block = PArray<uint8_t>::allocateBlock(storedSize);
                if (!block)
                    return nullptr;
                longHeader.adoptOwned(block, storedSize);
                // The part already read and the rest are joined in one block, so that a member
                // offset can be looked up anywhere in the stored header.
                std::memcpy(block, fileHeader, kClusterHeaderSize);
                return block + kClusterHeaderSize;
            });
            r != PRESULT_OK)
            return r;
        if (PResult r = readNamespace(0); r != PRESULT_OK)
            return r;
    }
    uint8_t* ns = out.m_namespaceBytes.data();
    damage.m_section = "the namespace";
    // Class and type references in all later sections are resolved through this namespace, so
    // nothing after it can be checked if it does not attach.
    if (out.m_namespace.attach(ns, namespaceSize, swapped) != PRESULT_OK)
        return damage.fail("the namespace's records are inconsistent");
    // Demanded even when the header size matches and no conversion is needed.
    if (out.m_namespace.findClass("PClusterHeader") < 0)
        return damage.fail(PRESULT_NOT_FOUND, "the namespace has no 'PClusterHeader' class");
    if (storedSize != kClusterHeaderSize) {
        const uint8_t* stored = storedSize > kClusterHeaderSize ? longHeader.data() : fileHeader;
        if (PResult r = convertStoredHeader(out.m_namespace, stored, storedSize, swapped, h);
            r != PRESULT_OK)
            return r;
        // Tested again because the field has now been found by name, or has kept its default, and
        // may differ from the word tested before.
        if (h.m_platformID != kPlatformPCGL)
            return damage.fail("the converted header names another platform");
    }

    // Instance-list headers.
    damage.m_section = "the instance-list headers";
    if (PResult r = readArray(reader, out.m_lists, h.m_instanceListCount, bytesLeft(reader)); r != PRESULT_OK)
        return r;
    // Sums of 32-bit fields are kept in 64 bits, so they cannot wrap round to a value that happens
    // to equal the header's total.
    uint64_t dataTotal = 0, arrays = 0, pointers = 0, pointerArrays = 0, slots = 0;
    for (uint32_t index = 0; index < out.m_lists.getCount(); ++index) {
        PInstanceListHeader& list = out.m_lists.data()[index];
        if (swapped)
            swapWords(&list, kInstanceListHeaderSize / 4);
        // Class IDs are one-based: ID 1 is classes()[0], and 0 names no class. The later passes
        // over the lists index by ID without testing again.
        if (list.m_classID == 0 || list.m_classID > out.m_namespace.classCount())
            return damage.fail("list %u names class %u of %u", index, list.m_classID, out.m_namespace.classCount());
        const PPackedClassRecord& cls = out.m_namespace.classes()[list.m_classID - 1];
        // Objects must fit the object part, and object part plus array part must fit the list. Ten
        // objects of 48 bytes need an object part of 480; with 120 bytes of arrays the list must
        // have at least 600.
        if (uint64_t(list.m_count) * cls.size() > list.m_objectsSize ||
            uint64_t(list.m_objectsSize) + list.m_arraysSize > list.m_size)
            return damage.fail("list %u: its sizes do not hold its %u objects", index, list.m_count);
        // The child tables hold one count per header-class list, which can serve only a single
        // object.
        if ((cls.m_flags & PPACKED_CLASS_HEADER) && list.m_count != 1)
            return damage.fail("list %u: a header class with %u objects", index, list.m_count);
        dataTotal += list.m_size;
        arrays += list.m_arrayFixupCount;
        pointers += list.m_pointerFixupCount;
        pointerArrays += list.m_pointerArrayFixupCount;
        slots += list.m_pointersInArraysCount;
    }
    // The object data are read by the header's total, and the fix-up records are stored flat and
    // divided by the lists' counts; a difference would send later loops past the end of those
    // arrays.
    if (dataTotal != h.m_totalDataSize || arrays != h.m_arrayFixupCount || pointers != h.m_pointerFixupCount ||
        pointerArrays != h.m_pointerArrayFixupCount || slots != h.m_pointersInArraysCount)
        return damage.fail("the lists' sizes and counts differ from the header's totals");

    damage.m_section = "the object data";
    if (placement) {
        // The contents may then show bytes that belong to the reader or to the placement's block,
        // instead of owning them.
        if (PResult r = placement->readObjectData(reader, h, bytesLeft(reader), out.m_objectData); r != PRESULT_OK)
            return r;
    } else if (PResult r = readArray(reader, out.m_objectData, h.m_totalDataSize, bytesLeft(reader)); r != PRESULT_OK) {
        return r;
    }

    // User fix-ups.
    damage.m_section = "the user fix-ups";
    if (PResult r = readArray(reader, out.m_userFixupData, h.m_userFixupDataSize, bytesLeft(reader)); r != PRESULT_OK)
        return r;
    if (PResult r = readArray(reader, out.m_userFixups, h.m_userFixupCount, bytesLeft(reader)); r != PRESULT_OK)
        return r;
    for (uint32_t index = 0; index < out.m_userFixups.getCount(); ++index) {
        PUserFixupRecord& u = out.m_userFixups.data()[index];
        // Only the records are swapped; the user fix-up data they point into stay in file order
        // here.
        if (swapped)
            swapWords(&u, 3);
        // The sum is formed in 64 bits: offset 0xFFFFFFF0 with size 0x20 would wrap to 0x10 in 32
        // bits and pass.
        if (!out.m_namespace.isValidTypeReference(u.m_type) ||
            uint64_t(u.m_offset) + u.m_size > h.m_userFixupDataSize)
            return damage.fail("user fix-up %u has a bad type or lies past the user fix-up data", index);
    }

    // Header-class child tables: one count per header-class list, in list order.
    damage.m_section = "the header-class child tables";
    uint32_t headerLists = 0;
    for (const PInstanceListHeader& list : out.m_lists)
        if (out.m_namespace.classes()[list.m_classID - 1].m_flags & PPACKED_CLASS_HEADER)
            ++headerLists;
    // Counts are matched to lists by order alone, so the number of header-class lists has to agree
    // exactly.
    if (headerLists != h.m_headerClassInstanceCount)
        return damage.fail("%u header-class lists, the header says %u", headerLists, h.m_headerClassInstanceCount);
    if (PResult r = readArray(reader, out.m_headerChildCounts, h.m_headerClassInstanceCount, bytesLeft(reader));
        r != PRESULT_OK)
        return r;
    // Added up after swapping and in 64 bits; the flat child table is divided by these counts, so
    // their sum must be its length.
    uint64_t children = 0;
    for (uint32_t& count : out.m_headerChildCounts) {
        if (swapped)
            count = __builtin_bswap32(count);
        children += count;
    }
    if (children != h.m_headerClassChildCount)
        return damage.fail("the child counts add up to %llu, the header says %u", static_cast<unsigned long long>(children), h.m_headerClassChildCount);
    if (PResult r = readArray(reader, out.m_headerChildren, h.m_headerClassChildCount, bytesLeft(reader));
        r != PRESULT_OK)
        return r;
    for (uint32_t index = 0; index < out.m_headerChildren.getCount(); ++index) {
        PHeaderClassChildRecord& child = out.m_headerChildren.data()[index];
        if (swapped)
            swapWords(&child, 4);
        if (!out.m_namespace.isValidTypeReference(child.m_type))
            return damage.fail("header-class child %u has a bad type", index);
    }

    // Decoded records must name members of the namespace and objects of their lists.
    auto memberOk = [&](uint32_t ref) {
        // A reference with the offset flag set carries no member index and is accepted as it is;
        // otherwise it must index the namespace's members.
        return (ref & kMemberReferenceIsOffset) != 0 || ref < out.m_namespace.memberCount();
    };
    // The pointer records are checked as they are decoded; the first fault is told where the checks of the
    // other tables, which come first, have passed.
    const uint32_t listCount = h.m_instanceListCount;
    const PInstanceListHeader* lists = out.m_lists.data();
    PDamage pointerDamage;
    auto checkPointer = [&](uint32_t listIndex, uint32_t i, const PPointerFixup& f) -> PResult {
        const PInstanceListHeader& list = lists[listIndex];
        if (!memberOk(f.m_member) || f.m_object >= list.m_count)
            return pointerDamage.fail("list %u, record %u: a member or object that does not exist", listIndex, i);
        // A record names either a user fix-up or a target object. An object index past the end is
        // refused only for a non-empty target list and offset 0: in a list of 4, object 4 with
        // offset 0 fails, while object 4 with offset 16, or any object of an empty list, passes.
        if (f.m_userFixup != kNoUserFixup) {
            if (f.m_userFixup >= h.m_userFixupCount)
                return pointerDamage.fail("list %u, record %u: user fix-up %u of %u", listIndex, i, f.m_userFixup,
                                          h.m_userFixupCount);
        } else if (f.m_targetList >= listCount ||
                   (f.m_targetObject >= lists[f.m_targetList].m_count && lists[f.m_targetList].m_count != 0 &&
                    f.m_targetOffset == 0)) {
            return pointerDamage.fail("list %u, record %u: a target that does not exist", listIndex, i);
        }
        return PRESULT_OK;
    };

    // The three packed tables: byte streams, never swapped.
    struct Table {
        uint32_t m_size;
        uint32_t m_count;
    };
    static const char* const kTableNames[3] = {"the pointer-array fix-ups", "the pointer fix-ups", "the array fix-ups"};
    // The tables lie in the file in this order, and the loop relies on it: index 1 is the pointer
    // table, and 0 and 2 share the array decoder.
    const Table tables[3] = {{h.m_pointerArrayFixupSize, h.m_pointerArrayFixupCount},
                             {h.m_pointerFixupSize, h.m_pointerFixupCount},
                             {h.m_arrayFixupSize, h.m_arrayFixupCount}};
    for (uint32_t t = 0; t < 3; ++t) {
        damage.m_section = kTableNames[t];
        // This also keeps the record allocations below in proportion to the bytes that the table
        // takes in the file.
        if (tables[t].m_count > tables[t].m_size) // every record takes at least one byte
            return damage.fail("%u records cannot fit in %u bytes", tables[t].m_count, tables[t].m_size);
        PArray<uint8_t> arrayBytes;
        // The packed pointer bytes are kept in the contents; those of the other two tables are
        // needed only until they are decoded.
        PArray<uint8_t>& bytes = t == 1 ? out.m_pointerFixupBytes : arrayBytes;
        // Bytes are lent only with a placement, and only for a non-empty table that the stream can
        // hold; in every other case they are read into an array, where a table that is too long
        // fails as a short read.
        if (!placement || tables[t].m_size == 0 || tables[t].m_size > bytesLeft(reader) ||
            !PClusterDataPlacement::lend(reader, tables[t].m_size, bytes))
            if (PResult r = readArray(reader, bytes, tables[t].m_size, bytesLeft(reader)); r != PRESULT_OK)
                return r;
        PResult r = PRESULT_OK;
        if (t == 1) {
            PPointerFixup* decoded = nullptr;
            // With a placement the pointer records are checked but not stored, so m_pointerFixups
            // stays empty and m_pointerFixupBytes is what remains of them.
            if (!placement && tables[t].m_count) {
                decoded = PArray<PPointerFixup>::allocateBlock(tables[t].m_count);
                if (!decoded)
                    return PRESULT_OUT_OF_MEMORY;
                out.m_pointerFixups.adoptOwned(decoded, tables[t].m_count);
            }
            // `at` runs through the whole table, while inList starts again at 0 with each new list
            // and serves the message. Records of lists 0, 0, 2 get the numbers 0, 1, 0.
            uint32_t at = 0, lastList = 0, inList = 0;
            bool checked = true;
            r = visitPointerFixups(bytes.data(), tables[t].m_size, lists, listCount, tables[t].m_count,
                                   [&](uint32_t listIndex, const PPointerFixup& f) {
                                       if (decoded)
                                           decoded[at] = f;
                                       ++at;
                                       inList = listIndex == lastList ? inList : 0;
                                       lastList = listIndex;
                                       // Once a fault is noted no further record is checked, so
                                       // its text is not overwritten. The visit still goes on to
                                       // the end, because a decoding error or a fault in another
                                       // table is reported ahead of it.
                                       if (checked && checkPointer(listIndex, inList, f) != PRESULT_OK)
                                           checked = false; // the first fault is the one told
                                       ++inList;
                                       return PRESULT_OK;
                                   });
        } else {
            PArray<PArrayFixup>& target = t == 0 ? out.m_pointerArrayFixups : out.m_arrayFixups;
            if (tables[t].m_count) {
                PArrayFixup* block = PArray<PArrayFixup>::allocateBlock(tables[t].m_count);
                if (!block)
                    return PRESULT_OUT_OF_MEMORY;
                target.adoptOwned(block, tables[t].m_count);
            }
            r = decodeArrayFixups(bytes.data(), tables[t].m_size, lists, listCount,
                                  t == 0 ? PArrayTable::PointerArrays : PArrayTable::Arrays, target.data(),
                                  tables[t].m_count);
        }
        if (r != PRESULT_OK)
            return r; // the decoder said which list and group
    }

    // Serves both array tables; countField picks the list count that divides the flat records.
    // With counts 2, 0 and 3, records 0 and 1 belong to list 0 and records 2 to 4 to list 2.
    auto checkArrays = [&](const PArray<PArrayFixup>& records, uint32_t PInstanceListHeader::* countField) -> PResult {
        uint32_t at = 0;
        for (uint32_t listIndex = 0; listIndex < out.m_lists.getCount(); ++listIndex) {
            const PInstanceListHeader& list = out.m_lists.data()[listIndex];
            for (uint32_t i = 0; i < list.*countField; ++i, ++at) {
                const PArrayFixup& f = records.data()[at];
                if (!memberOk(f.m_member) || f.m_object >= list.m_count)
                    return damage.fail("list %u, record %u: a member or object that does not exist", listIndex, i);
                // Applies to plain arrays only. An offset equal to the size of the array data is
                // allowed, one past it is not.
                if (countField == &PInstanceListHeader::m_arrayFixupCount &&
                    uint64_t(f.m_offset) > list.m_arraysSize)
                    return damage.fail("list %u, record %u: an array offset past the list's array data", listIndex, i);
            }
        }
        return PRESULT_OK;
    };
    // The table loop has left the section at its last name, so each check sets its own again.
    damage.m_section = "the array fix-ups";
    if (PResult r = checkArrays(out.m_arrayFixups, &PInstanceListHeader::m_arrayFixupCount))
        return r;
    damage.m_section = "the pointer-array fix-ups";
    if (PResult r = checkArrays(out.m_pointerArrayFixups, &PInstanceListHeader::m_pointerArrayFixupCount))
        return r;
    damage.m_section = "the pointer fix-ups";
    // Passed through a format of its own so that the finished text is not read as a format again.
    if (pointerDamage.m_text[0])
        return damage.fail("%s", pointerDamage.m_text);

    // Platform data: index and vertex data, then texture data to the end.
    damage.m_section = "the platform data";
    uint64_t platform = uint64_t(h.m_indexBufferSize) + h.m_vertexBufferSize;
    if (platform > bytesLeft(reader))
        return PRESULT_UNKNOWN_ERROR;
    // With a known size everything left is taken, texture data included; otherwise only the index
    // and vertex bytes, as no end is known. With 1000 index bytes, 3000 vertex bytes and 10000
    // left, the texture data are 6000 bytes, and the staging size may not exceed that.
    uint64_t rest = reader.getSize() >= 0 ? bytesLeft(reader) : platform;
    // The staging size is that of one texture level, so it never exceeds the texture data.
    if (reader.getSize() >= 0 && h.m_maxTextureBufferSize > rest - platform)
        return damage.fail("a texture staging size of %u past the texture data", h.m_maxTextureBufferSize);
    // Where the reader holds them, the platform loader takes them from there.
    if (placement && rest > 0 && rest <= bytesLeft(reader) && rest <= 0x7FFFFFFFu &&
        PClusterDataPlacement::lend(reader, uint32_t(rest), out.m_platformData))
        return PRESULT_OK;
    // Copies the bytes when they were not lent; with nothing left it succeeds with an empty array.
    return readArray(reader, out.m_platformData, rest, bytesLeft(reader));
}

} // namespace

// The placement may be null, and then the contents hold copies of all sections. When bytes were
// lent or put in the placement's block, the reader's memory or the placement must outlive their
// use.
PResult readClusterFile(PStreamReader& reader, PClusterFileContents& out, PClusterDataPlacement* placement)
{
    if (!reader.isOpen())
        return PRESULT_ACCESS_DENIED;
    PDamage damage;
    PResult result = readSections(reader, out, placement, damage);
    // Every failure of a damaged file says what and where; a short read is a file cut inside that section.
    if (result == PRESULT_UNKNOWN_ERROR && !damage.m_text[0])
        damage.fail(result, "the file ends inside it");
    // Running out of memory says nothing about the file and is not reported as damage; nor is a
    // failure for which no text was set.
    if (result != PRESULT_OK && result != PRESULT_OUT_OF_MEMORY && damage.m_text[0])
        ttyPrintf(PTTY_WARNING, "Damaged cluster: %s, in %s\n", damage.m_text, damage.m_section);
    return result;
}

} // namespace Quelm::PSerialization::PBinary
