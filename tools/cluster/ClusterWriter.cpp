#include "tools/cluster/ClusterWriter.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>

#include "engine/core/cluster/PAssetReferenceImport.h"
#include "engine/core/reflection/PClassDataMember.h"
#include "engine/core/reflection/PClassDataMemberArray.h"
#include "engine/core/reflection/PContainerReflection.h"
#include "engine/core/base/PString.h"
#include "engine/core/reflection/PClassLayoutInterface.h"
#include "engine/core/cluster/PClusterFormat.h"

namespace ClusterTool {

using namespace Quelm;
using namespace Quelm::PSerialization::PBinary;

void ClusterWriter::addObject(PClassDescriptor& objectClass, PBase* object)
{
    objectClass.ensureMembersRegistered();
    for (List& list : m_lists)
        if (list.m_class == &objectClass) {
            list.m_objects.push_back(object);
            return;
        }
    m_lists.push_back({&objectClass, {object}});
}

void ClusterWriter::setPlatformData(std::vector<uint8_t> indexData, std::vector<uint8_t> vertexData,
                                    std::vector<std::vector<uint8_t>> textureLevels)
{
    m_indexData = std::move(indexData);
    m_vertexData = std::move(vertexData);
    m_textureLevels = std::move(textureLevels);
}

namespace {

void putWord(std::vector<uint8_t>& out, uint32_t w)
{
    uint8_t b[4];
    std::memcpy(b, &w, 4);
    out.insert(out.end(), b, b + 4);
}

uint32_t log2Of(uint32_t v)
{
    uint32_t l = 0;
    while ((1u << l) < v)
        ++l;
    return l;
}

// The namespace under construction: classes and types in first-use order.
struct NamespaceBuilder {
    std::vector<PClassDescriptor*> m_classes;
    std::vector<PType*> m_types;
    std::string m_strings;
    std::map<std::string, uint32_t> m_stringOffsets;

    uint32_t str(const char* s)
    {
        auto it = m_stringOffsets.find(s);
        if (it != m_stringOffsets.end())
            return it->second;
        uint32_t at = uint32_t(m_strings.size());
        m_strings.append(s);
        m_strings.push_back('\0');
        m_stringOffsets[s] = at;
        return at;
    }
    // Supers first, so that a class record's super is an earlier record. PBase gets a record only as the type of
    // a member (a pointer to any object); as a super it stays record 0.
    void addClass(PClassDescriptor* c, bool asMemberType = false)
    {
        if (!c || (c == PClassDescriptorBase::getInstance() && !asMemberType))
            return;
        for (PClassDescriptor* k : m_classes)
            if (k == c)
                return;
        c->ensureMembersRegistered();
        addClass(c->getParent());
        m_classes.push_back(c);
        for (PClassMember* m = c->getDataMembers().first(); m; m = c->getDataMembers().next(m)) {
            auto* dm = static_cast<PClassDataMember*>(m);
            if (PClassDescriptor* mc = dm->m_type ? dm->m_type->asClassDescriptor() : nullptr)
                addClass(mc, true);
        }
    }
    // 1-based; 0 for none and for PBase as a super.
    uint32_t classIndex(const PClassDescriptor* c) const
    {
        return c == PClassDescriptorBase::getInstance() ? 0 : recordIndex(c);
    }
    // The 1-based record of a class, PBase's included; 0 when it has none.
    uint32_t recordIndex(const PClassDescriptor* c) const
    {
        for (size_t i = 0; i < m_classes.size(); ++i)
            if (m_classes[i] == c)
                return uint32_t(i) + 1;
        return 0;
    }
};

// The children of a header object, as its class's child-visiting operation reports them: runs of objects of a
// class, and runs of basic values (a parameter buffer's numbers), which have no class.
struct ChildRun {
    uint8_t* m_start;
    PType* m_type;
    PClassDescriptor* m_class; // null for basic values
    uint32_t m_count;
    uint32_t m_flags;

    uint32_t elementSize() const { return m_type->getSize(); }
    uint64_t size() const { return uint64_t(m_count) * elementSize(); }
    PBase* element(uint32_t e) const { return m_class->reflectedFromStart(m_start + size_t(e) * elementSize()); }
};
struct ChildCollector : PIChildClassVisitor {
    std::vector<ChildRun> m_runs;
    using PIChildClassVisitor::visit;
    void visit(PBase* child, PClassDescriptor* childClass, uint32_t count, uint32_t flags) override
    {
        if (child && childClass && count)
            m_runs.push_back({childClass->startFromReflected(child), childClass, childClass, count, flags});
    }
    void visitConverted(void* destination, uint32_t count, PType* type, uint32_t flags, const void* source) override
    {
        if (type && type->asClassDescriptor())
            PIChildClassVisitor::visitConverted(destination, count, type, flags, source);
        else if (destination && type && type->getSize() && count)
            m_runs.push_back({static_cast<uint8_t*>(destination), type, nullptr, count, flags});
    }
};

std::vector<ChildRun> childrenOf(PClassDescriptor* c, PBase* object)
{
    ChildCollector collector;
    if (c->getFlags() & PCLASS_HEADER)
        c->visitChildClasses(object, collector);
    return collector.m_runs;
}

// Bytes of an object in the file: the class size, or for a header object up to the end of its last child.
uint32_t storedExtent(PClassDescriptor* c, PBase* object)
{
    uint64_t end = c->getSize();
    const uint8_t* start = c->startFromReflected(object);
    for (const ChildRun& run : childrenOf(c, object))
        end = std::max<uint64_t>(end, uint64_t(run.m_start - start) + run.size());
    return uint32_t(end);
}

// Where the objects of the cluster lie, to find a pointer's target without walking every object. Ranges are
// kept sorted by start; beside each, the furthest end among it and every range before it bounds the walk back
// over overlapping ranges (a header object's extent holds its children, which may be listed objects too).
// Among ranges holding an address the first in list and object order wins, as in a walk over the lists.
class ObjectRanges {
public:
    struct Range {
        const uint8_t* m_start;
        const uint8_t* m_end;
        uint32_t m_list;
        uint32_t m_index;
    };

    void add(PClassDescriptor* c, PBase* object, uint32_t list, uint32_t index)
    {
        const uint32_t size = storedExtent(c, object);
        const uint8_t* start = c->startFromReflected(object);
        m_ranges.push_back({start, start + (size ? size : 1), list, index});
    }
    // A stretch of bytes of its own, `index` standing for whatever the caller numbers it by.
    void addBytes(const uint8_t* start, size_t size, uint32_t list, uint32_t index)
    {
        m_ranges.push_back({start, start + size, list, index});
    }
    // Once every range is added.
    void sort()
    {
        std::stable_sort(m_ranges.begin(), m_ranges.end(),
                         [](const Range& a, const Range& b) { return a.m_start < b.m_start; });
        m_reach.resize(m_ranges.size());
        for (size_t i = 0; i < m_ranges.size(); ++i)
            m_reach[i] = i ? std::max(m_reach[i - 1], m_ranges[i].m_end) : m_ranges[i].m_end;
    }
    // Null when no range holds the address.
    const Range* find(const uint8_t* address) const
    {
        auto after = std::upper_bound(m_ranges.begin(), m_ranges.end(), address,
                                      [](const uint8_t* a, const Range& r) { return a < r.m_start; });
        const Range* best = nullptr;
        for (size_t i = size_t(after - m_ranges.begin()); i > 0 && m_reach[i - 1] > address; --i) {
            const Range& r = m_ranges[i - 1];
            if (r.m_end > address &&
                (!best || r.m_list < best->m_list || (r.m_list == best->m_list && r.m_index < best->m_index)))
                best = &r;
        }
        return best;
    }

private:
    std::vector<Range> m_ranges;
    std::vector<const uint8_t*> m_reach;
};

// The children of a header object in the other byte order, each through its class.
void swapHeaderChildren(PClassDescriptor* c, PBase* object, uint8_t* stored)
{
    const uint8_t* start = c->startFromReflected(object);
    for (const ChildRun& run : childrenOf(c, object)) {
        const size_t at = size_t(run.m_start - start);
        for (uint32_t e = 0; e < run.m_count; ++e)
            run.m_type->endianSwap(stored + at + size_t(e) * run.elementSize(), false);
    }
}

uint32_t memberElementSize(const PClassDataMember& m)
{
    if (m.isPointer() || m.isOutOfPlaceBuffer())
        return PClassLayoutInterface::getInstance()->getPointerSize();
    return m.m_type ? m.m_type->getSize() : 0;
}

// Byte position, from the start of an object of class c, of a member that its class k (c or a parent) declares.
uint32_t memberPosition(const PClassDescriptor& c, const PClassDescriptor& k, const PClassDataMember& m)
{
    return uint32_t(c.m_offsetToBaseInAllocatedBlock - k.m_offsetToBase) + m.m_offset;
}

// Copies into `to` the bytes of `count` objects of class c at `from` that its members describe, its parents' and
// embedded objects' included; a byte no member describes (padding, a virtual-table pointer) keeps what `to` held.
// Over zeroed bytes, the same objects give the same image whatever their storage held before them: the loader gives
// undescribed bytes the class default's values, so what lay there in memory has no meaning in a file.
void copyDescribedBytes(PClassDescriptor& c, const uint8_t* from, uint8_t* to, uint32_t count)
{
    const uint8_t* undescribed = c.getValidationBuffer();
    const uint32_t size = c.getSize();
    if (!undescribed) {
        std::memcpy(to, from, size_t(count) * size);
        return;
    }
    for (uint32_t n = 0; n < count; ++n, from += size, to += size)
        for (uint32_t i = 0; i < size; ++i)
            to[i] = uint8_t((from[i] & ~undescribed[i]) | (to[i] & undescribed[i]));
}

// An object's stored bytes, `extent` of them, over zeroed ones: what its class describes and, for a header object,
// each child's described bytes and basic values whole; the gaps between them stay zero.
void putObjectImage(PClassDescriptor& c, PBase* object, uint8_t* to, uint32_t extent)
{
    std::memset(to, 0, extent);
    const uint8_t* start = c.startFromReflected(object);
    copyDescribedBytes(c, start, to, 1);
    for (const ChildRun& run : childrenOf(&c, object)) {
        if (run.m_start < start || uint64_t(run.m_start - start) + run.size() > extent)
            continue;
        uint8_t* into = to + (run.m_start - start);
        if (run.m_class)
            copyDescribedBytes(*run.m_class, run.m_start, into, run.m_count);
        else
            std::memcpy(into, run.m_start, size_t(run.size()));
    }
}

// Clears every pointer, string and engine array of an object image (parents and embedded objects included), so
// that a default object carries no address of this process.
void clearReferences(PClassDescriptor& c, uint8_t* start)
{
    for (PClassDescriptor* k = &c; k && k != PClassDescriptorBase::getInstance(); k = k->getParent())
        for (PClassMember* item = k->getDataMembers().first(); item; item = k->getDataMembers().next(item)) {
            auto* m = static_cast<PClassDataMember*>(item);
            const uint64_t at = memberPosition(c, *k, *m);
            const uint32_t n = m->getInPlaceCount(), size = memberElementSize(*m);
            if (at + uint64_t(n) * size > c.getSize())
                continue;
            const uint32_t kind = m->getArrayKind();
            PClassDescriptor* embedded = m->m_type ? m->m_type->asClassDescriptor() : nullptr;
            if (m->isPointer() || (kind != PARRAY_NONE && kind != PARRAY_FIXED))
                std::memset(start + at, 0, size_t(n) * size);
            else if (embedded)
                for (uint32_t e = 0; e < n; ++e)
                    clearReferences(*embedded, start + at + size_t(e) * size);
        }
}

// Whether objects of the class hold a pointer, a buffer, an engine array or a string (in a parent or an embedded
// object too): values that only a fix-up of a listed object can carry.
bool holdsReferences(PClassDescriptor& c, std::map<const PClassDescriptor*, bool>& known, uint32_t depth = 0)
{
    auto it = known.find(&c);
    if (it != known.end())
        return it->second;
    bool holds = false;
    for (PClassDescriptor* k = &c; k && k != PClassDescriptorBase::getInstance() && !holds; k = k->getParent()) {
        k->ensureMembersRegistered();
        for (PClassMember* item = k->getDataMembers().first(); item && !holds; item = k->getDataMembers().next(item)) {
            auto* m = static_cast<PClassDataMember*>(item);
            const uint32_t kind = m->getArrayKind();
            PClassDescriptor* embedded = m->m_type ? m->m_type->asClassDescriptor() : nullptr;
            holds = m->isPointer() || (kind != PARRAY_NONE && kind != PARRAY_FIXED) ||
                    (embedded && embedded != &c && depth < 16 && holdsReferences(*embedded, known, depth + 1));
        }
    }
    known[&c] = holds;
    return holds;
}

// The element class of an engine array or a buffer whose elements travel as objects of a list of that class (in
// array order, the array pointing at the first with its count): elements holding references, which only listed
// objects get back. Other elements of engine arrays are array data; arrays of pointers take pointer fix-ups.
PClassDescriptor* listedElementClass(PClassDataMember& m, std::map<const PClassDescriptor*, bool>& known)
{
    const uint32_t kind = m.getArrayKind();
    PClassDataMemberArray* am = m.asArrayMember();
    if (!am || (kind != PARRAY_QUELM_ARRAY && kind != PARRAY_QUELM_SHARRAY && kind != PARRAY_POINTER_BUFFER) ||
        am->hasPointerElements())
        return nullptr;
    PClassDescriptor* element = am->getElementType() ? am->getElementType()->asClassDescriptor() : nullptr;
    if (!element || element->getSize() == 0 || (element->getFlags() & PCLASS_HEADER) || !holdsReferences(*element, known))
        return nullptr;
    return element;
}

} // namespace

std::vector<uint8_t> ClusterWriter::write(const Options& options) const
{
    m_error.clear();
    // The lists given, then one list per class of array elements that hold references (strings among them): the
    // elements of each such array join its list one after the other, found here before anything is written since
    // elements may hold arrays of their own. The first element of each array is remembered by the array's address.
    std::vector<List> lists = m_lists;
    PClassDescriptor* stringClass = getTypeDescriptor<PString>();
    std::map<const PClassDescriptor*, bool> referenceHolders;
    std::map<const PClassDescriptor*, uint32_t> elementLists;
    std::map<const void*, uint32_t> firstElements;
    std::function<void(PClassDescriptor&, PBase*)> collectElements = [&](PClassDescriptor& oc, PBase* reflected) {
        for (PClassDescriptor* k = &oc; k && k != PClassDescriptorBase::getInstance(); k = k->getParent()) {
            k->ensureMembersRegistered(); // classes met only inside objects are registered on first use
            for (PClassMember* m = k->getDataMembers().first(); m; m = k->getDataMembers().next(m)) {
                auto* dm = static_cast<PClassDataMember*>(m);
                const uint32_t kind = dm->getArrayKind();
                auto* address = static_cast<uint8_t*>(dm->getAddress(reflected));
                PClassDescriptor* embedded = dm->m_type ? dm->m_type->asClassDescriptor() : nullptr;
                if (PClassDescriptor* element = listedElementClass(*dm, referenceHolders)) {
                    PClassDataMemberArray* am = dm->asArrayMember();
                    const uint32_t n = am->getCount(reflected);
                    auto* elements = static_cast<uint8_t*>(am->getElements(reflected));
                    if (n == 0 || !elements || firstElements.count(address))
                        continue;
                    auto found = elementLists.find(element);
                    if (found == elementLists.end()) {
                        found = elementLists.emplace(element, uint32_t(lists.size())).first;
                        lists.push_back({element, {}});
                    }
                    std::vector<PBase*>& into = lists[found->second].m_objects;
                    firstElements[address] = uint32_t(into.size());
                    for (uint32_t e = 0; e < n; ++e)
                        into.push_back(element->reflectedFromStart(elements + size_t(e) * element->getSize()));
                } else if (embedded && embedded != stringClass && !dm->isPointer() &&
                           (kind == PARRAY_NONE || kind == PARRAY_FIXED)) {
                    for (uint32_t e = 0; e < dm->getInPlaceCount(); ++e)
                        collectElements(*embedded, embedded->reflectedFromStart(address + size_t(e) * embedded->getSize()));
                }
            }
        }
    };
    for (size_t l = 0; l < lists.size(); ++l)
        for (size_t i = 0; i < lists[l].m_objects.size(); ++i) {
            PClassDescriptor* c = lists[l].m_class;
            PBase* object = lists[l].m_objects[i];
            collectElements(*c, object);
            for (const ChildRun& run : childrenOf(c, object))
                for (uint32_t e = 0; run.m_class && e < run.m_count; ++e)
                    collectElements(*run.m_class, run.element(e));
        }
    NamespaceBuilder ns;
    ns.addClass(getTypeDescriptor<PClusterHeader>());
    for (const List& list : lists) {
        ns.addClass(list.m_class);
        for (PBase* object : list.m_objects)
            for (const ChildRun& run : childrenOf(list.m_class, object))
                if (run.m_class)
                    ns.addClass(run.m_class);
                else if (std::find(ns.m_types.begin(), ns.m_types.end(), run.m_type) == ns.m_types.end())
                    ns.m_types.push_back(run.m_type);
    }
    // Type names of basic member types; class references come after them.
    for (PClassDescriptor* c : ns.m_classes)
        for (PClassMember* m = c->getDataMembers().first(); m; m = c->getDataMembers().next(m)) {
            auto* dm = static_cast<PClassDataMember*>(m);
            if (dm->m_type && !dm->m_type->asClassDescriptor()) {
                bool known = false;
                for (PType* t : ns.m_types)
                    known = known || t == dm->m_type;
                if (!known)
                    ns.m_types.push_back(dm->m_type);
            }
        }
    for (PClassDescriptor* c : ns.m_classes)
        ns.str(c->getName());
    std::vector<uint32_t> typeWords;
    for (PType* t : ns.m_types)
        typeWords.push_back(ns.str(t->getName()));
    const uint32_t T = uint32_t(ns.m_types.size());
    auto typeReference = [&](PType* t) -> uint32_t {
        if (PClassDescriptor* c = t ? t->asClassDescriptor() : nullptr)
            return T + ns.recordIndex(c);
        for (uint32_t i = 0; i < T; ++i)
            if (ns.m_types[i] == t)
                return i;
        return T; // names nothing; the writer never emits it for a registered type
    };
    // Member records, class by class, remembering each member's global number.
    std::vector<uint32_t> classWords, memberWords;
    std::vector<uint8_t> defaults; // the default-data area: each class's default object, 16-byte aligned
    std::map<const PClassDataMember*, uint32_t> memberNumber;
    uint32_t memberCount = 0;
    for (PClassDescriptor* c : ns.m_classes) {
        uint32_t own = 0;
        for (PClassMember* m = c->getDataMembers().first(); m; m = c->getDataMembers().next(m)) {
            auto* dm = static_cast<PClassDataMember*>(m);
            memberNumber[dm] = memberCount++;
            ++own;
            uint32_t count = dm->getArrayKind() == PARRAY_FIXED ? dm->getInPlaceCount() : 0;
            for (uint32_t w : {ns.str(dm->getName()), typeReference(dm->m_type), dm->m_offset, memberElementSize(*dm),
                               dm->m_flags & ~uint32_t(PMEMBER_OWNS_NAME), count})
                memberWords.push_back(w);
        }
        uint32_t flags = (c->getFlags() & PCLASS_DYNAMIC ? uint32_t(PPACKED_CLASS_DYNAMIC) : 0u) |
                         (c->getFlags() & PCLASS_HEADER ? uint32_t(PPACKED_CLASS_HEADER) : 0u);
        uint32_t defaultAt = 0;
        const uint8_t* image = c->isAbstract() ? nullptr : c->getDefaultBuffer();
        if (image && c->getSize()) {
            defaults.resize((defaults.size() + 15) & ~size_t(15));
            defaultAt = uint32_t(defaults.size()) + 1;
            defaults.resize(defaults.size() + c->getSize());
            uint8_t* copy = &defaults[defaultAt - 1];
            copyDescribedBytes(*c, image, copy, 1);
            clearReferences(*c, copy);
            if (options.m_otherByteOrder)
                c->endianSwap(copy, false);
        }
        for (uint32_t w : {ns.classIndex(c->getParent()), c->getSize() | log2Of(c->getAlignment()) << 28,
                           ns.str(c->getName()), own, uint32_t(c->m_offsetFromParent), uint32_t(c->m_offsetToBase),
                           uint32_t(c->m_offsetToBaseInAllocatedBlock), flags, defaultAt})
            classWords.push_back(w);
    }
    for (const Drift& d : options.m_drifts) {
        const uint32_t value = d.m_text.empty() ? d.m_value : ns.str(d.m_text.c_str());
        uint32_t firstMember = 0;
        for (uint32_t k = 0; k < ns.m_classes.size(); ++k) {
            uint32_t own = classWords[9 * k + 3];
            if (d.m_class == ns.m_classes[k]->getName()) {
                if (d.m_member.empty() && d.m_word < 9)
                    classWords[9 * k + d.m_word] = value;
                for (uint32_t m = 0; m < own && d.m_word < 6; ++m)
                    if (d.m_member == &ns.m_strings[memberWords[6 * (firstMember + m)]])
                        memberWords[6 * (firstMember + m) + d.m_word] = value;
            }
            firstMember += own;
        }
    }
    // The default-data area starts 16-byte aligned in the namespace, as its objects were in memory.
    const uint32_t C = uint32_t(ns.m_classes.size());
    const uint32_t recordsSize = 32 + 4 * T + 36 * C + 24 * memberCount;
    while ((recordsSize + ns.m_strings.size()) % 16)
        ns.m_strings.push_back('\0');
    defaults.resize((defaults.size() + 3) & ~size_t(3));

    std::vector<uint8_t> nsBytes;
    const uint32_t D = uint32_t(defaults.size());
    const uint32_t nsSize = recordsSize + uint32_t(ns.m_strings.size()) + D;
    for (uint32_t w : {kNamespaceMarker, nsSize, T, C, memberCount, uint32_t(ns.m_strings.size()), 0u, D})
        putWord(nsBytes, w);
    for (uint32_t w : typeWords)
        putWord(nsBytes, w);
    for (uint32_t w : classWords)
        putWord(nsBytes, w);
    for (uint32_t w : memberWords)
        putWord(nsBytes, w);
    const size_t stringsAt = nsBytes.size();
    nsBytes.insert(nsBytes.end(), ns.m_strings.begin(), ns.m_strings.end());
    nsBytes.insert(nsBytes.end(), defaults.begin(), defaults.end());

    // Object data, list by list, each list at a multiple of its class alignment; pointers become fix-ups.
    std::vector<uint8_t> data, userData, userRecords, pointerTable, arrayTable, pointerArrayTable;
    std::vector<uint32_t> childCounts;
    std::vector<PHeaderClassChildRecord> childRecords;
    std::vector<PInstanceListHeader> headers;
    std::vector<size_t> starts;
    uint32_t userCount = 0, pointerTotal = 0, arrayTotal = 0, pointerArrayTotal = 0, slotTotal = 0;
    // A pointer's target: the first object in list and object order whose stored extent holds the address.
    ObjectRanges given;
    for (uint32_t l = 0; l < lists.size(); ++l)
        for (uint32_t i = 0; i < lists[l].m_objects.size(); ++i)
            given.add(lists[l].m_class, lists[l].m_objects[i], l, i);
    given.sort();
    // Where the array data of every list came from, for data pointers (pointees of no class), which the loader
    // takes as a place in the target list's array data. Known once every list is written, so such pointers wait
    // for the end; a list's pointer table is encoded then.
    ObjectRanges arraySources;
    struct DataPointer {
        uint32_t m_list;
        size_t m_record;
        const void* m_target;
        PType* m_pointee;
        std::string m_member;
    };
    // A pointer outside the cluster: the pointee type writes its own reference (class names) as a user fix-up.
    auto addUserFixup = [&](PPointerFixup& f, PType* pointee, const void* target) {
        const uint8_t* bytes = nullptr;
        uint32_t count = 0;
        if (!pointee || pointee->referenceToBytes(target, &bytes, &count, nullptr) != PRESULT_OK)
            return false;
        const uint32_t allocated = 0x80000000u; // the converter allocated the bytes
        uint32_t size = count & ~allocated;
        f.m_userFixup = userCount++;
        for (uint32_t w : {typeReference(pointee), size, uint32_t(userData.size())})
            putWord(userRecords, w);
        userData.insert(userData.end(), bytes, bytes + size);
        if (count & allocated)
            PMemoryBase::free(const_cast<uint8_t*>(bytes));
        return true;
    };
    std::vector<DataPointer> dataPointers;
    std::vector<std::vector<PPointerFixup>> listPointers(lists.size());
    auto locate = [&](const void* target, uint32_t* list, uint32_t* index, uint32_t* offset) {
        const auto* t = static_cast<const uint8_t*>(target);
        const ObjectRanges::Range* found = given.find(t);
        if (!found)
            return false;
        *list = found->m_list;
        *index = found->m_index;
        *offset = uint32_t(t - found->m_start);
        return true;
    };
    PClassDescriptor* importClass = getTypeDescriptor<PAssetReferenceImport>();
    for (size_t l = 0; l < lists.size(); ++l) {
        const List list = lists[l]; // the string list may grow meanwhile
        PClassDescriptor* c = list.m_class;
        uint32_t align = c->getAlignment() ? c->getAlignment() : 1;
        // Array data is aligned from the list's start, since a list loaded into a block of its own moves with it:
        // the list starts aligned for its most aligned array storage too.
        for (PClassMember* m = c->getDataMembers().first(); m; m = c->getDataMembers().next(m))
            if (PClassDataMemberArray* am = static_cast<PClassDataMember*>(m)->asArrayMember())
                align = std::max(align, am->m_storageAlignment);
        while (data.size() % align)
            data.push_back(0);
        const size_t start = data.size();
        starts.push_back(start);
        std::vector<PPointerFixup> pointers;
        std::vector<PArrayFixup> arrays, pointerArrays;
        std::vector<uint8_t> arrayData; // stored after the list's objects
        if ((c->getFlags() & PCLASS_HEADER) && list.m_objects.size() != 1) {
            m_error = std::string("a header class has one object per list: ") + c->getName();
            return {};
        }
        size_t objectsEnd = start;
        for (PBase* object : list.m_objects)
            objectsEnd += storedExtent(c, object);
        uint32_t slots = 0;
        // Stretches of array data whose elements the other byte order swaps, once they lie aligned.
        struct Elements {
            uint32_t m_at;
            uint32_t m_count;
            PType* m_type;
        };
        std::vector<Elements> toSwap;
        // Array contents go to the list's array data, aligned as they would lie in the loaded block.
        auto putArrayData = [&](const void* bytes, size_t size, uint32_t alignment, PType* elementType) {
            while ((objectsEnd + arrayData.size()) % (alignment ? alignment : 1))
                arrayData.push_back(0);
            uint32_t at = uint32_t(arrayData.size());
            const auto* b = static_cast<const uint8_t*>(bytes);
            PClassDescriptor* elementClass = elementType ? elementType->asClassDescriptor() : nullptr;
            if (elementClass && elementClass->getSize()) {
                arrayData.resize(at + size);
                copyDescribedBytes(*elementClass, b, &arrayData[at], uint32_t(size / elementClass->getSize()));
            } else {
                arrayData.insert(arrayData.end(), b, b + size);
            }
            if (size)
                arraySources.addBytes(b, size, uint32_t(l), at);
            const uint32_t e = elementType ? elementType->getSize() : 0;
            if (options.m_otherByteOrder && e > 1)
                toSwap.push_back({at, uint32_t(size / e), elementType});
            return at;
        };
        for (uint32_t i = 0; i < list.m_objects.size(); ++i) {
            const uint8_t* object = c->startFromReflected(list.m_objects[i]);
            size_t at = data.size();
            const uint32_t extent = storedExtent(c, list.m_objects[i]);
            data.resize(at + extent);
            putObjectImage(*c, list.m_objects[i], &data[at], extent);
            // One pointer value held at `offset` (or an element of a pointer array) becomes a fix-up.
            auto addPointerAt = [&](PClassDataMember* dm, uint32_t memberReference, void* target, uint32_t element) {
                if (!target)
                    return true;
                PPointerFixup f{memberReference, i, 0, 0, 0, element, kNoUserFixup};
                // An engine array's type is its container class; its elements point at objects of another.
                PClassDataMemberArray* asArray = dm->asArrayMember();
                PType* pointee = asArray ? asArray->getElementType() : dm->m_type;
                if (!pointee || !pointee->asClassDescriptor()) {
                    // A data pointer: a place in some list's array data, found once every list is written, or
                    // else a reference its type writes.
                    dataPointers.push_back({uint32_t(l), pointers.size(), target, pointee,
                                            std::string(c->getName()) + "::" + dm->getName()});
                    pointers.push_back(f);
                    return true;
                }
                uint32_t tl = 0, ti = 0, to = 0;
                if (!locate(target, &tl, &ti, &to)) {
                    if (!addUserFixup(f, pointee, target)) {
                        m_error = std::string("pointer outside the cluster in ") + c->getName() + "::" + dm->getName();
                        return false;
                    }
                } else if (lists[tl].m_class == importClass && pointee == importClass) {
                    // Imports travel as their 16-bit index, most significant byte first.
                    f.m_userFixup = userCount++;
                    uint32_t dataAt = uint32_t(userData.size());
                    userData.push_back(uint8_t(ti >> 8));
                    userData.push_back(uint8_t(ti));
                    for (uint32_t w : {typeReference(importClass), 2u, dataAt})
                        putWord(userRecords, w);
                } else {
                    f.m_targetList = tl;
                    f.m_targetObject = ti;
                    f.m_targetOffset = to;
                }
                pointers.push_back(f);
                return true;
            };
            // Every reference an object holds, its parents' members, embedded objects (fixed arrays of them too)
            // and header children included. The listed object's own members are named by member number; inside
            // embedded objects and children the loader finds a member by its byte offset from the object start.
            const uint8_t* objectStart = object;
            std::function<bool(PClassDescriptor&, PBase*, bool)> writeMembers = [&](PClassDescriptor& oc, PBase* reflected,
                                                                                    bool byOffset) {
                for (PClassDescriptor* k = &oc; k && k != PClassDescriptorBase::getInstance(); k = k->getParent()) {
                    for (PClassMember* m = k->getDataMembers().first(); m; m = k->getDataMembers().next(m)) {
                        auto* dm = static_cast<PClassDataMember*>(m);
                        const auto* address = static_cast<const uint8_t*>(dm->getAddress(reflected));
                        const uint32_t offset = uint32_t(address - objectStart);
                        const uint32_t reference = byOffset ? kMemberReferenceIsOffset | offset : memberNumber[dm];
                        const uint32_t kind = dm->getArrayKind();
                        PClassDataMemberArray* am = dm->asArrayMember();
                        PClassDescriptor* embedded = dm->m_type ? dm->m_type->asClassDescriptor() : nullptr;
                        if (dm->isPointer() && (kind == PARRAY_NONE || kind == PARRAY_FIXED)) {
                            // Pointers in place: one, or one per element of a fixed array.
                            for (uint32_t e = 0; e < dm->getInPlaceCount(); ++e) {
                                void* target;
                                std::memcpy(&target, address + e * sizeof(void*), sizeof(void*));
                                std::memset(&data[at + offset + e * sizeof(void*)], 0, sizeof(void*));
                                if (!addPointerAt(dm, reference, target, e))
                                    return false;
                            }
                        } else if ((kind == PARRAY_POINTER_BUFFER || kind == PARRAY_QUELM_ARRAY ||
                                    kind == PARRAY_QUELM_SHARRAY) && am && am->hasPointerElements()) {
                            // A pointer array, an engine array of pointers too (a small one's single pointer in
                            // place), takes slots of the list's pointer area; each element is a fix-up.
                            uint32_t n = am->getCount(reflected);
                            auto* elements = static_cast<void* const*>(am->getElements(reflected));
                            std::memset(&data[at + offset], 0, kind == PARRAY_POINTER_BUFFER ? sizeof(void*) : dm->m_type->getSize());
                            if (n == 0)
                                continue;
                            pointerArrays.push_back({reference, i, n, 0});
                            slots += n;
                            for (uint32_t e = 0; e < n; ++e)
                                if (!addPointerAt(dm, reference, elements ? elements[e] : nullptr, e))
                                    return false;
                        } else if (kind == PARRAY_POINTER_BUFFER && firstElements.count(address)) {
                            // Elements of a buffer (one of them perhaps in place) that hold references: objects of
                            // their class's list, like an engine array's.
                            std::memset(&data[at + offset], 0, sizeof(void*));
                            pointers.push_back({reference, i, firstElements.at(address),
                                                elementLists.at(am->getElementType()->asClassDescriptor()), 0,
                                                am->getCount(reflected), kNoUserFixup});
                        } else if (kind == PARRAY_POINTER_BUFFER && am && dm->isOutOfPlaceBuffer() &&
                                   am->getElementType() && !am->getElementType()->asClassDescriptor()) {
                            // A buffer of basic elements (the text of a string object) goes to the array data.
                            PType* element = am->getElementType();
                            uint32_t n = am->getCount(reflected);
                            const void* elements = am->getElements(reflected);
                            std::memset(&data[at + offset], 0, sizeof(void*));
                            if (n == 0 || !elements)
                                continue;
                            uint32_t where = putArrayData(elements, size_t(n) * element->getSize(),
                                                          am->m_storageAlignment, element);
                            arrays.push_back({reference, i, n, where});
                        } else if ((kind == PARRAY_QUELM_ARRAY || kind == PARRAY_QUELM_SHARRAY) && am) {
                            // Engine arrays are stored empty; a fix-up gives them their elements (a small array's
                            // single element too, which the loader copies back into place).
                            PType* element = am->getElementType();
                            uint32_t n = am->getCount(reflected);
                            std::memset(&data[at + offset], 0, dm->m_type->getSize());
                            if (n == 0)
                                continue;
                            auto listed = firstElements.find(address);
                            if (listed != firstElements.end()) {
                                // The elements are objects of their class's list; the array points at the first
                                // of them with its count.
                                const uint32_t elementList = elementLists.at(element->asClassDescriptor());
                                pointers.push_back({reference, i, listed->second, elementList, 0, n, kNoUserFixup});
                                continue;
                            }
                            uint32_t where = putArrayData(am->getElements(reflected), size_t(n) * element->getSize(),
                                                          element->getAlignment(), element);
                            arrays.push_back({reference, i, n, where});
                        } else if (kind == PARRAY_NONE && embedded == stringClass) {
                            // A string's text, terminator included, at an even address (bit 0 marks not owned).
                            uintptr_t word;
                            std::memcpy(&word, address, sizeof word);
                            const char* chars = reinterpret_cast<const char*>(word & ~uintptr_t(1));
                            std::memset(&data[at + offset], 0, sizeof(uintptr_t));
                            if (!chars)
                                continue;
                            uint32_t n = uint32_t(std::strlen(chars)) + 1;
                            arrays.push_back({reference, i, n, putArrayData(chars, n, 2, nullptr)});
                        } else if (embedded && (kind == PARRAY_NONE || kind == PARRAY_FIXED)) {
                            // Placed as the loader places it: the member's bytes start the object.
                            for (uint32_t e = 0; e < dm->getInPlaceCount(); ++e) {
                                const uint8_t* inner = address + size_t(e) * embedded->getSize();
                                if (!writeMembers(*embedded, reinterpret_cast<PBase*>(const_cast<uint8_t*>(inner) +
                                                                                      embedded->m_offsetToBase),
                                                  true))
                                    return false;
                            }
                        }
                    }
                }
                return true;
            };
            if (!writeMembers(*c, list.m_objects[i], false))
                return {};
            // A header object's children: one record per run, and their references like an embedded object's.
            if (c->getFlags() & PCLASS_HEADER) {
                std::vector<ChildRun> runs = childrenOf(c, list.m_objects[i]);
                childCounts.push_back(uint32_t(runs.size()));
                for (const ChildRun& run : runs) {
                    childRecords.push_back({typeReference(run.m_type), uint32_t(run.m_start - objectStart), run.m_flags,
                                            run.m_count});
                    for (uint32_t e = 0; run.m_class && e < run.m_count; ++e)
                        if (!writeMembers(*run.m_class, run.element(e), true))
                            return {};
                }
            }
        }
        uint32_t objectsSize = uint32_t(data.size() - start);
        data.insert(data.end(), arrayData.begin(), arrayData.end());
        // Elements in the other byte order, each through its type: basic values reversed, objects of a class
        // member by member as listed objects are.
        for (const Elements& stretch : toSwap)
            for (uint32_t e = 0; e < stretch.m_count; ++e)
                stretch.m_type->endianSwap(&data[objectsEnd + stretch.m_at + size_t(e) * stretch.m_type->getSize()],
                                           false);
        auto byMember = [](const PArrayFixup& a, const PArrayFixup& b) { return a.m_member < b.m_member; };
        std::stable_sort(arrays.begin(), arrays.end(), byMember);
        std::stable_sort(pointerArrays.begin(), pointerArrays.end(), byMember);
        uint32_t n = uint32_t(list.m_objects.size());
        encodeArrayFixups(arrayTable, arrays, n, options.m_groupForm, options.m_fixupOptions,
                          options.m_subgroupForm);
        encodeArrayFixups(pointerArrayTable, pointerArrays, n, options.m_groupForm, options.m_fixupOptions,
                          options.m_subgroupForm);
        pointerTotal += uint32_t(pointers.size());
        arrayTotal += uint32_t(arrays.size());
        pointerArrayTotal += uint32_t(pointerArrays.size());
        slotTotal += slots;
        PInstanceListHeader h;
        h.m_classID = ns.classIndex(c);
        h.m_count = n;
        h.m_objectsSize = objectsSize;
        h.m_arraysSize = uint32_t(arrayData.size());
        h.m_size = uint32_t(data.size() - start);
        h.m_pointersInArraysCount = slots;
        h.m_arrayFixupCount = uint32_t(arrays.size());
        h.m_pointerFixupCount = uint32_t(pointers.size());
        h.m_pointerArrayFixupCount = uint32_t(pointerArrays.size());
        listPointers[l] = std::move(pointers);
        headers.push_back(h);
    }
    // Data pointers name the array data they point into: its list and the offset there.
    arraySources.sort();
    for (const DataPointer& p : dataPointers) {
        const ObjectRanges::Range* found = arraySources.find(static_cast<const uint8_t*>(p.m_target));
        PPointerFixup& f = listPointers[p.m_list][p.m_record];
        if (!found) {
            if (!addUserFixup(f, p.m_pointee, p.m_target)) {
                m_error = "pointer outside the cluster's array data in " + p.m_member;
                return {};
            }
            continue;
        }
        f.m_targetList = found->m_list;
        f.m_targetOffset = found->m_index + uint32_t(static_cast<const uint8_t*>(p.m_target) - found->m_start);
    }
    // Records grouped by member, in object order within each.
    for (size_t l = 0; l < lists.size(); ++l) {
        std::vector<PPointerFixup>& pointers = listPointers[l];
        std::stable_sort(pointers.begin(), pointers.end(),
                         [](const PPointerFixup& a, const PPointerFixup& b) { return a.m_member < b.m_member; });
        encodePointerFixups(pointerTable, pointers, uint32_t(lists[l].m_objects.size()), options.m_groupForm,
                            options.m_fixupOptions, options.m_subgroupForm);
    }
    // A list's size reaches the next list's start (its padding included); the last one the end of the data.
    for (size_t l = 0; l < headers.size(); ++l)
        headers[l].m_size = uint32_t((l + 1 < starts.size() ? starts[l + 1] : data.size()) - starts[l]);
    while (userData.size() % 4)
        userData.push_back(0);

    PClusterHeader header;
    header.m_packedNamespaceSize = nsSize;
    header.m_platformID = kPlatformPCGL;
    header.m_instanceListCount = uint32_t(headers.size());
    header.m_pointerFixupSize = uint32_t(pointerTable.size());
    header.m_pointerFixupCount = pointerTotal;
    header.m_arrayFixupSize = uint32_t(arrayTable.size());
    header.m_arrayFixupCount = arrayTotal;
    header.m_pointerArrayFixupSize = uint32_t(pointerArrayTable.size());
    header.m_pointerArrayFixupCount = pointerArrayTotal;
    header.m_pointersInArraysCount = slotTotal;
    header.m_userFixupCount = userCount;
    header.m_userFixupDataSize = uint32_t(userData.size());
    // The last list's size reaches the end of the data.
    header.m_totalDataSize = uint32_t(data.size());
    header.m_indexBufferSize = uint32_t(m_indexData.size());
    header.m_vertexBufferSize = uint32_t(m_vertexData.size());
    for (const std::vector<uint8_t>& level : m_textureLevels)
        header.m_maxTextureBufferSize = std::max(header.m_maxTextureBufferSize, uint32_t(level.size()));
    header.m_headerClassInstanceCount = uint32_t(childCounts.size());
    header.m_headerClassChildCount = uint32_t(childRecords.size());

    std::vector<uint8_t> file;
    auto putWords = [&](const void* words, uint32_t count) {
        size_t at = file.size();
        file.insert(file.end(), static_cast<const uint8_t*>(words), static_cast<const uint8_t*>(words) + 4 * count);
        if (options.m_otherByteOrder)
            swapWords(&file[at], count);
    };
    putWords(&header, kClusterHeaderSize / 4);
    size_t nsAt = file.size();
    file.insert(file.end(), nsBytes.begin(), nsBytes.end());
    if (options.m_otherByteOrder)
        swapWords(&file[nsAt], uint32_t(stringsAt / 4)); // strings stay as they are
    for (const PInstanceListHeader& h : headers)
        putWords(&h, kInstanceListHeaderSize / 4);
    if (options.m_otherByteOrder) {
        // Objects in the other byte order: each word-sized member swapped through its class, in the data buffer
        // where every list lies at its alignment (the file offset need not be aligned).
        for (size_t l = 0; l < lists.size(); ++l) {
            const List& list = lists[l];
            size_t at = starts[l];
            for (size_t i = 0; i < list.m_objects.size(); ++i, at += list.m_class->getSize()) {
                list.m_class->endianSwap(&data[at], false);
                swapHeaderChildren(list.m_class, list.m_objects[i], &data[at]);
            }
        }
    }
    file.insert(file.end(), data.begin(), data.end());
    file.insert(file.end(), userData.begin(), userData.end());
    putWords(userRecords.data(), uint32_t(userRecords.size() / 4));
    putWords(childCounts.data(), uint32_t(childCounts.size()));
    putWords(childRecords.data(), uint32_t(childRecords.size() * 4));
    file.insert(file.end(), pointerArrayTable.begin(), pointerArrayTable.end());
    file.insert(file.end(), pointerTable.begin(), pointerTable.end());
    file.insert(file.end(), arrayTable.begin(), arrayTable.end());
    // Platform data as given, in no particular byte order.
    file.insert(file.end(), m_indexData.begin(), m_indexData.end());
    file.insert(file.end(), m_vertexData.begin(), m_vertexData.end());
    for (const std::vector<uint8_t>& level : m_textureLevels)
        file.insert(file.end(), level.begin(), level.end());
    return file;
}

uint32_t readWord(const std::vector<uint8_t>& file, uint32_t offset, bool otherByteOrder)
{
    uint32_t w = 0;
    if (offset + 4 <= file.size())
        std::memcpy(&w, &file[offset], 4);
    return otherByteOrder ? __builtin_bswap32(w) : w;
}

} // namespace ClusterTool
