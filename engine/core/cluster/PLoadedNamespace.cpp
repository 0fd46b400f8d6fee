/*
 * Matches the class layouts stored in a cluster file with the run-time classes and converts stored
 * objects where the two differ. The constructor binds types, classes and members by name and
 * compares the layouts it can; resolveForCluster then creates the dynamic classes that are still
 * absent, and finishes the flags. Converters chosen per member drive the conversion, which walks a
 * class and its supers from the derived end upwards. A member that cannot be converted is left as
 * the destination had it, which is why convertObjects lays down the default object first.
 */
#include "engine/core/cluster/PLoadedNamespace.h"

#include <algorithm>
#include <cstring>

#include "engine/core/reflection/PClassDataMemberArray.h"
#include "engine/core/cluster/PClassDataMemberDynamic.h"
#include "engine/core/cluster/PClassDescriptorDynamic.h"
#include "engine/core/reflection/PClassLayoutInterface.h"
#include "engine/core/cluster/PCluster.h"
#include "engine/core/reflection/PNamespace.h"
#include "engine/core/base/PTTYCallback.h"

namespace Quelm::PSerialization::PBinary {

namespace {

// The stored record of PBase, the parent of every root class.
bool isRootRecord(const PLoadedClass& c)
{
    // The name test is needed because resolve binds only classes of the target namespace, so a
    // stored PBase record normally has no run-time class to compare.
    return c.m_runtime == PClassDescriptorBase::getInstance() || std::strcmp(c.m_name, "PBase") == 0;
}

const char* nameOf(const PType* type) { return type && type->m_name ? type->m_name : "UNKNOWN TYPE"; }

bool isClassType(PType* type) { return type && type->asClassDescriptor(); }

// A member whose type is a class held by value (not a pointer).
bool isEmbeddedClass(const PLoadedMember& m)
{
    // The stored class must have resolved to exactly the member's run-time class; otherwise the
    // nested records would describe some other layout.
    return m.m_runtime && !m.m_runtime->isPointer() && isClassType(m.m_runtime->m_type) && m.m_fileClass &&
           m.m_fileClass->m_runtime == m.m_runtime->m_type->asClassDescriptor();
}

bool isOutOfPlaceDynamicArray(const PClassDataMember& m)
{
    // Such an array keeps only a pointer in the object, so its element size there is the pointer
    // size and the fix-ups supply its data.
    return m.getArrayKind() == PARRAY_POINTER_BUFFER && (m.m_flags & PMEMBER_ELEMENT_IN_PLACE) == 0;
}

// Where a run-time class's own part, from which its member offsets count, starts in its objects.
int64_t runtimePartStart(const PClassDescriptor& run)
{
    // With a block offset of 24 and a base offset of 8 the part starts at byte 16. Widening first
    // lets the difference be negative.
    return int64_t(run.m_offsetToBaseInAllocatedBlock) - run.m_offsetToBase;
}

// Distance from a run-time class's own part to that of `owner`, the class or the ancestor that declares a member
// found through the parents; false when `owner` is neither.
bool distanceToPart(const PClassDescriptor* run, const PClassDescriptor* owner, int64_t* distance)
{
    // Sums the parent offsets on the way up: an owner one level above a class with offset 16 gives
    // 16, and the class itself gives 0. The output is written only on success.
    for (int64_t d = 0; run; run = run->getParent()) {
        if (run == owner) {
            *distance = d;
            return true;
        }
        d += run->m_offsetFromParent;
    }
    return false;
}

// By-value members nest only as deep as real classes do; deeper nesting comes from a cycle, which dynamic classes
// can form (a class given a member of a class that already holds it).
constexpr uint32_t kMaxNesting = 64;

} // namespace

uint32_t PLoadedMember::runtimeElementSize() const
{
    // Gives the size in the object, not that of the data pointed to, so that it compares directly
    // with the stored element size. Without a run-time member or type it is 0.
    if (!m_runtime)
        return 0;
    if (m_runtime->isPointer() || isOutOfPlaceDynamicArray(*m_runtime))
        return PClassLayoutInterface::getInstance()->getPointerSize();
    return m_runtime->m_type ? m_runtime->m_type->getSize() : 0;
}

uint32_t PLoadedMember::runtimeElementCount() const { return m_runtime ? m_runtime->getInPlaceCount() : 0; }

// A constructor cannot return a result, so a failed allocation is kept in m_status, and
// resolveForCluster hands it on before it touches the tables.
PLoadedNamespace::PLoadedNamespace(const PPackedNamespace& packed, PNamespace* target, bool report)
    : m_packed(packed), m_target(target)
{
    if (m_types.allocateElements(packed.typeCount()) || m_classes.allocateElements(packed.classCount()) ||
        m_members.allocateElements(packed.memberCount())) {
        m_status = PRESULT_OUT_OF_MEMORY;
        return;
    }
    resolve(report);
}

PLoadedNamespace::~PLoadedNamespace() = default;

void PLoadedNamespace::lookupTypeReference(uint32_t reference, PLoadedType** type, PLoadedClass** loadedClass)
{
    *type = nullptr;
    *loadedClass = nullptr;
    // Types come first, then one number that stands for neither, then the classes. With 5 types
    // and 3 classes, 4 is the last type, 5 gives two nulls, 6 is class 0, 8 is class 2, and 9
    // again gives two nulls.
    uint32_t t = m_packed.typeCount();
    if (reference < t)
        *type = &m_types[reference];
    else if (reference > t && reference - t <= m_packed.classCount())
        *loadedClass = &m_classes[reference - t - 1];
}

PLoadedClass* PLoadedNamespace::findRuntimeClass(const PClassDescriptor* runtime)
{
    // Compares pointers in file order, so the argument must not be null: null would match the
    // first class that has no run-time counterpart.
    for (uint32_t c = 0; c < m_packed.classCount(); ++c)
        if (m_classes[c].m_runtime == runtime)
            return &m_classes[c];
    return nullptr;
}

// Works in separate passes because a member may refer to a class stored after its own: the classes
// are all looked up before any member's type is resolved, and layouts are compared only once the
// members are bound. Names that are not found leave null pointers and do not stop the load.
void PLoadedNamespace::resolve(bool report)
{
    for (uint32_t t = 0; t < m_packed.typeCount(); ++t) {
        PLoadedType& type = m_types[t];
        type.m_nameWord = &m_packed.typeNames()[t];
        type.m_name = m_packed.string(*type.m_nameWord);
        type.m_type = PType::findType(type.m_name);
        if (!type.m_type && report)
            ttyPrintf(PTTY_INFO, "Unable to find type '%s' on load. Has the type been registered?\n", type.m_name);
    }
    uint32_t memberIndex = 0;
    for (uint32_t c = 0; c < m_packed.classCount(); ++c) {
        PLoadedClass& lc = m_classes[c];
        lc.m_record = &m_packed.classes()[c];
        lc.m_name = m_packed.string(lc.m_record->m_name);
        lc.m_nestedConversionFlags = -1;
        PType* found = PType::findType(lc.m_name);
        PClassDescriptor* runtime = found ? found->asClassDescriptor() : nullptr;
        // The general lookup may return a class of the same name from another namespace. The
        // target is then asked directly, and its answer counts only if the class belongs to the
        // target itself.
        if (!runtime || runtime->getNamespace() != m_target) {
            runtime = m_target ? m_target->getClassDescriptor(lc.m_name) : nullptr;
            if (runtime && runtime->getNamespace() != m_target)
                runtime = nullptr;
        }
        lc.m_runtime = runtime;
        // PBase is no class of a namespace: a stored record of it stands for the root that every class has.
        if (!runtime && (lc.m_record->m_flags & PPACKED_CLASS_DYNAMIC) == 0 && report && !isRootRecord(lc))
            ttyPrintf(PTTY_WARNING, "File refers to compiled class '%s' which does not exist in the current runtime\n",
                      lc.m_name);
        // Stored super numbers are 1-based: 3 means the class at index 2, and 0 means none.
        lc.m_super = lc.m_record->m_super ? &m_classes[lc.m_record->m_super - 1] : nullptr;
        lc.m_defaultData = m_packed.defaultData(*lc.m_record);
        // The members of all classes lie in one array in class order. If the first two classes
        // have 2 and 3 members, they start at 0 and 2, and the third class starts at 5.
        lc.m_firstMember = m_packed.memberCount() ? &m_members[memberIndex] : nullptr;
        memberIndex += lc.m_record->m_memberCount;
    }
    for (uint32_t c = 0; c < m_packed.classCount(); ++c) {
        PLoadedClass& lc = m_classes[c];
        for (uint32_t i = 0; i < lc.memberCount(); ++i) {
            PLoadedMember& m = lc.m_firstMember[i];
            m.m_owner = &lc;
            // m_members runs parallel to the packed member records, so the position in one is the
            // index into the other.
            m.m_record = &m_packed.members()[&m - m_members.data()];
            m.m_name = m_packed.string(m.m_record->m_name);
            // The search covers the run-time parents too, so a member that has since moved to a
            // parent class is still found; convertMembersAt then corrects for the distance.
            m.m_runtime = lc.m_runtime ? lc.m_runtime->findDataMember(m.m_name) : nullptr;
            PLoadedType* type;
            PLoadedClass* cls;
            lookupTypeReference(m.m_record->m_type, &type, &cls);
            m.m_fileType = type ? type->m_type : (cls && cls->m_runtime ? cls->m_runtime : nullptr);
            m.m_fileClass = cls;
            if (!m.m_fileType && report)
                ttyPrintf(PTTY_INFO, "Unable to find type for '%s::%s' on load. Has the type been registered?\n",
                          lc.m_name, m.m_name);
        }
    }
    // Classes without a run-time counterpart have nothing to compare with yet; the dynamic ones
    // get their flags in resolveForCluster after they are created.
    for (uint32_t c = 0; c < m_packed.classCount(); ++c)
        if (m_classes[c].m_runtime)
            computeFlags(m_classes[c], true, report);
}

void PLoadedNamespace::computeFlags(PLoadedClass& c, bool fileToRuntime, bool report)
{
    // Own flags describe this class alone, while the conversion flags add those of its super.
    // Converters are chosen only for a class that differs itself; in an unchanged one they stay
    // unset, and convertMembersAt falls back to plain copies.
    c.m_ownFlags = c.compareLayouts(report);
    c.m_conversionFlags = c.m_ownFlags | (c.m_super ? c.m_super->m_conversionFlags : 0);
    if (c.m_ownFlags)
        c.chooseConverters(fileToRuntime);
    m_anyConversionFlags |= c.m_ownFlags;
}

// Compares the stored record with the run-time class, marks the members that differ and returns
// the kinds of difference found. Reporting affects only the messages, not the flags. A class
// without a run-time counterpart yields 0.
uint32_t PLoadedClass::compareLayouts(bool report)
{
    uint32_t flags = 0;
    PClassDescriptor* run = m_runtime;
    if (!run)
        return 0;
    if (m_record->size() != run->getSize()) {
        if (report)
            ttyPrintf(PTTY_WARNING, "Class '%s' has resized from %d bytes (in file) to %d bytes (in runtime)\n", m_name,
                      int32_t(m_record->size()), int32_t(run->getSize()));
        flags |= PCONVERT_RESIZED;
    }
    // The root parent is treated as none on both sides, so that a root class is not reported as
    // having gained or lost a super.
    PClassDescriptor* runParent = run->getParent();
    if (runParent == PClassDescriptorBase::getInstance())
        runParent = nullptr;
    // PBase is the parent of every root class: a stored super of PBase is no super at all.
    const PLoadedClass* storedSuper = m_super && !isRootRecord(*m_super) ? m_super : nullptr;
    if (report) {
        if (runParent && storedSuper && !storedSuper->m_runtime)
            ttyPrintf(PTTY_WARNING, "Class '%s' referred to super class '%s' that wasn't found in the runtime\n", m_name,
                      storedSuper->m_name);
        else if (runParent && storedSuper && storedSuper->m_runtime != runParent)
            ttyPrintf(PTTY_WARNING, "Class '%s' has changed super class from '%s' (in file) to '%s' (in runtime)\n",
                      m_name, storedSuper->m_name, nameOf(runParent));
        else if (runParent && !storedSuper)
            ttyPrintf(PTTY_WARNING, "Class '%s' now has a super class '%s' (in runtime). It had no super class in the file.\n",
                      m_name, nameOf(runParent));
        else if (!runParent && storedSuper)
            ttyPrintf(PTTY_WARNING, "Class '%s' no longer has a super class. In the file it had '%s'\n", m_name,
                      storedSuper->m_name);
    }
    for (uint32_t i = 0; i < memberCount(); ++i) {
        PLoadedMember& m = m_firstMember[i];
        m.m_differs = false;
        if (!m.m_runtime) {
            if (report)
                ttyPrintf(PTTY_WARNING, "Data member %s::%s exists in file but does not exist in runtime\n", m_name,
                          m.m_name);
            m.m_differs = true;
            flags |= PCONVERT_MEMBERS_DIFFER;
            // The tests below read the run-time member, which does not exist here.
            continue;
        }
        const PPackedMemberRecord& r = *m.m_record;
        // Both offsets count from the part of the declaring class, not from the start of the
        // object.
        if (r.m_offset != m.m_runtime->m_offset) {
            if (report)
                ttyPrintf(PTTY_WARNING,
                          "Data member '%s::%s' has moved from %d bytes from the start of the class (in file) to %d bytes (in runtime)\n",
                          m_name, m.m_name, int32_t(r.m_offset), int32_t(m.m_runtime->m_offset));
            m.m_differs = true;
        }
        if (r.m_elementSize != m.runtimeElementSize()) {
            if (report)
                ttyPrintf(PTTY_WARNING, "Data member '%s::%s' has changed size from %d bytes (in file) to %d bytes (in runtime)\n",
                          m_name, m.m_name, int32_t(r.m_elementSize), int32_t(m.runtimeElementSize()));
            m.m_differs = true;
        }
        // Types are compared by identity. An unresolved file type is null and so differs from any
        // real type; the branches below only choose the wording.
        if (m.m_fileType != m.m_runtime->m_type) {
            if (report) {
                if (m.m_fileType && m.m_fileType->m_name)
                    ttyPrintf(PTTY_WARNING, "Data member '%s::%s' has changed type from '%s' (in file) to '%s' (in runtime)\n",
                              m_name, m.m_name, m.m_fileType->m_name, nameOf(m.m_runtime->m_type));
                else if (m.m_fileClass && !m.m_fileClass->m_name[0])
                    ttyPrintf(PTTY_WARNING, "Data member '%s::%s' has changed type from an unknown type in the file to '%s' (in runtime)\n",
                              m_name, m.m_name, nameOf(m.m_runtime->m_type));
                else
                    ttyPrintf(PTTY_WARNING,
                              "Data member '%s::%s' has changed type from '%s' (in file) to '%s' (which is not registered as a type in the runtime but its class descriptor has been constructed)\n",
                              m_name, m.m_name, m.m_fileClass ? m.m_fileClass->m_name : "UNKNOWN TYPE",
                              nameOf(m.m_runtime->m_type));
            }
            m.m_differs = true;
        }
        // The name-ownership bit is masked out because it concerns the run-time descriptor and not
        // the layout; left in, it would make otherwise equal members differ.
        uint32_t runFlags = m.m_runtime->m_flags & ~uint32_t(PMEMBER_OWNS_NAME);
        if (runFlags != r.m_flags) {
            if (report)
                ttyPrintf(PTTY_WARNING, "Data member '%s::%s' has changed flags from 0x%08x (in file) to 0x%08x (in runtime)\n",
                          m_name, m.m_name, r.m_flags, runFlags);
            m.m_differs = true;
        }
        if (m.m_runtime->getArrayKind() == PARRAY_FIXED && m.storedElementCount() != m.runtimeElementCount()) {
            if (report)
                ttyPrintf(PTTY_WARNING, "Data member array %s::%s has changed size from %d elements (in file) to %d elements (in runtime)\n",
                          m_name, m.m_name, int32_t(m.storedElementCount()), int32_t(m.runtimeElementCount()));
            m.m_differs = true;
        }
        if (m.m_differs)
            flags |= PCONVERT_MEMBERS_DIFFER;
    }
    // Run-time members of this class's own list that the file does not describe.
    for (PClassMember* item = run->getDataMembers().first(); item; item = run->getDataMembers().next(item)) {
        bool stored = false;
        // Matched by descriptor pointer, as bound by name in resolve. Only the class's own list is
        // walked, so a parent's new member is flagged at the parent and not again in its
        // subclasses.
        for (uint32_t i = 0; i < memberCount() && !stored; ++i)
            stored = m_firstMember[i].m_runtime == item;
        if (!stored) {
            if (report)
                ttyPrintf(PTTY_WARNING, "Data member %s::%s exists in runtime but does not exist in file\n", m_name,
                          item->getName());
            flags |= PCONVERT_MEMBERS_ADDED;
        }
    }
    return flags;
}

// Picks how each member is carried over. A null converter is not an error: convertMembersAt then
// copies the member if type and element size agree, and otherwise leaves the destination's value.
void PLoadedClass::chooseConverters(bool fileToRuntime)
{
    if (m_super && m_super->m_runtime && m_super->m_ownFlags)
        m_super->chooseConverters(fileToRuntime);
    for (uint32_t i = 0; i < memberCount(); ++i) {
        PLoadedMember& m = m_firstMember[i];
        m.m_converter = nullptr;
        m.m_valueConverter = nullptr;
        if (!m.m_runtime)
            continue;
        const PPackedMemberRecord& r = *m.m_record;
        if (m.m_fileType == m.m_runtime->m_type) {
            // Same type but another element size, so a raw copy would read or write the wrong
            // width; without a converter the member keeps its default.
            if (r.m_elementSize != m.runtimeElementSize())
                continue;
            // A fixed array that changed in nothing but its length needs no converter set: type
            // and element size still agree, so convertMembersAt selects the member copy itself.
            if (m.m_runtime->getArrayKind() == PARRAY_FIXED && r.m_offset == m.m_runtime->m_offset &&
                r.m_flags == (m.m_runtime->m_flags & ~uint32_t(PMEMBER_OWNS_NAME)) &&
                m.storedElementCount() != m.runtimeElementCount())
                continue;
            bool oneByte = r.m_elementSize == 1 && m.m_runtime->getArrayKind() == PARRAY_NONE;
            m.m_converter = oneByte ? &copyByteConverter : &copyMemberConverter;
        } else {
            // The direction decides which side is the source. If no conversion between the two
            // types is found, the converter stays null and the member is not written.
            PType* from = fileToRuntime ? m.m_fileType : m.m_runtime->m_type;
            PType* to = fileToRuntime ? m.m_runtime->m_type : m.m_fileType;
            // The value converter reads and writes whole values of the file type in each stored element.
            m.m_valueConverter = m.m_fileType && r.m_elementSize >= m.m_fileType->getSize()
                                     ? findTypeConverter(from, to)
                                     : nullptr;
            if (m.m_valueConverter)
                m.m_converter = &typeConverter;
        }
    }
}

// Collects the flags of a class and of the classes it holds by value, since a change in an
// embedded class alters the holder's bytes as well. If A embeds B and only B was resized, A gets
// the resized flag too. Stored pointers are skipped because their targets lie outside the object.
int32_t PLoadedNamespace::nestedFlags(PLoadedClass& c, uint32_t depth)
{
    if (c.m_nestedConversionFlags >= 0)
        return c.m_nestedConversionFlags;
    if (depth > m_packed.classCount()) // a cycle of by-value members cannot exist in a sound file
        return 0;
    uint32_t flags = c.m_conversionFlags;
    for (uint32_t i = 0; i < c.memberCount(); ++i) {
        PLoadedMember& m = c.m_firstMember[i];
        if (m.m_fileClass && !m.isStoredPointer())
            flags |= uint32_t(nestedFlags(*m.m_fileClass, depth + 1));
    }
    // Negative means not yet computed, so the top bit is cleared to keep a finished result from
    // looking unfinished.
    c.m_nestedConversionFlags = int32_t(flags & 0x7FFFFFFF);
    return c.m_nestedConversionFlags;
}

void PLoadedNamespace::computeNestedConversionFlags()
{
    // When no class differs, the answer is 0 throughout and the recursion is not needed.
    for (uint32_t c = 0; c < m_packed.classCount(); ++c)
        m_classes[c].m_nestedConversionFlags = m_anyConversionFlags ? -1 : 0;
    if (m_anyConversionFlags)
        for (uint32_t c = 0; c < m_packed.classCount(); ++c)
            nestedFlags(m_classes[c], 0);
}

// Creates the dynamic classes the runtime lacks, supers before subclasses, whatever their order in
// the file. Say A derives from a compiled class and B from A: pass 1 creates A and adds its
// members, pass 2 creates B over the finished A, and pass 3 creates nothing and ends the loop.
PResult PLoadedNamespace::resolveForCluster(PCluster& cluster, bool fileToRuntime, bool report)
{
    if (m_status != PRESULT_OK)
        return m_status;
    uint32_t classCount = m_packed.classCount();
    // Classes created by this call; a class made in the current pass is not yet complete and cannot be a super.
    PArray<uint32_t> createdIn; // the pass that created each class, 0 for none
    if (createdIn.allocateElements(classCount))
        return PRESULT_OUT_OF_MEMORY;
    bool createdAny = false;
    for (uint32_t pass = 1, created = 1; created; ++pass) {
        created = 0;
        for (uint32_t c = 0; c < classCount; ++c) {
            PLoadedClass& lc = m_classes[c];
            if (lc.m_runtime || (lc.m_record->m_flags & PPACKED_CLASS_DYNAMIC) == 0)
                continue;
            if (!lc.m_super) {
                // A dynamic class needs a super class; without one it cannot be created.
                if (report)
                    ttyPrintf(PTTY_WARNING, "Unable to find super class %d (of %d) when creating dynamic class '%s'\n",
                              int32_t(lc.m_record->m_super) - 1, int32_t(classCount), lc.m_name);
                continue;
            }
            PClassDescriptor* super = lc.m_super->m_runtime;
            if (!super || createdIn[uint32_t(lc.m_super - m_classes.data())] == pass)
                continue; // its super is created, or completed, in a later pass
            // A class refused here keeps no run-time class, and subclasses that depend on it are
            // then not created either.
            if (super->getFlags() & (PCLASS_ABSTRACT | PCLASS_NO_DEFAULT_CONSTRUCTOR)) {
                if (report)
                    ttyPrintf(PTTY_WARNING, "Invalid super class '%s' when creating dynamic class '%s'\n", nameOf(super),
                              lc.m_name);
                continue;
            }
            if (cluster.getNamespace().getClassDescriptor(lc.m_name)) {
                if (report)
                    ttyPrintf(PTTY_WARNING, "Namespace already includes the specified class: '%s'\n", lc.m_name);
                continue;
            }
            auto* dynamic = new PClassDescriptorDynamic(&cluster.getNamespace(), lc.m_name, super);
            if (!dynamic)
                return PRESULT_OUT_OF_MEMORY;
            dynamic->completeRegistration();
            lc.m_runtime = dynamic;
            createdIn[c] = pass;
            created = 1;
            createdAny = true;
        }
        // The pass's classes get their members, and so their final sizes, before any subclass is made over them.
        for (uint32_t c = 0; c < classCount; ++c)
            if (createdIn[c] == pass)
                addStoredMembers(m_classes[c], report);
    }
    if (createdAny) {
        for (uint32_t c = 0; c < classCount; ++c) {
            PLoadedClass& lc = m_classes[c];
            if ((lc.m_record->m_flags & PPACKED_CLASS_DYNAMIC) == 0)
                continue;
            // Once this call has created any class, a dynamic class left without a run-time
            // counterpart fails the whole call.
            if (!lc.m_runtime)
                return PRESULT_NOT_FOUND;
            // A dynamic class found at run time also takes the stored members it lacks.
            if (!createdIn[c] && lc.m_runtime->isDynamic())
                addStoredMembers(lc, report);
        }
        for (uint32_t c = 0; c < classCount; ++c) {
            PLoadedClass& lc = m_classes[c];
            if ((lc.m_record->m_flags & PPACKED_CLASS_DYNAMIC) == 0 || !lc.m_runtime || !lc.m_runtime->isDynamic())
                continue;
            // The flags from resolve predate the members just added. New members get their
            // run-time offsets from the descriptor, not from the file, so the layouts must be
            // compared again before the default object is converted.
            computeFlags(lc, fileToRuntime, false);
            auto* dynamic = static_cast<PClassDescriptorDynamic*>(lc.m_runtime);
            uint32_t size = dynamic->getSize();
            if (size == 0 || !lc.m_defaultData)
                continue;
            auto* image = static_cast<uint8_t*>(PMemoryBase::allocate(size, 16));
            if (!image)
                return PRESULT_OUT_OF_MEMORY;
            // Starting from the present default keeps the values of members that the file does not
            // store. The stored default is then converted over this copy and merged back, and the
            // buffer is freed here.
            std::memcpy(image, dynamic->getDefaultBuffer(), size);
            convertObjectsOver(lc, 1, lc.m_defaultData, image);
            dynamic->mergeDefaultObject(image);
            PMemoryBase::free(image);
        }
    }
    // Comes last because it needs the final flags of the dynamic classes as well.
    computeNestedConversionFlags();
    return PRESULT_OK;
}

void PLoadedNamespace::addStoredMembers(PLoadedClass& lc, bool report)
{
    // The cast requires a dynamic run-time class, which both callers ensure.
    auto* dynamic = static_cast<PClassDescriptorDynamic*>(lc.m_runtime);
    for (uint32_t i = 0; i < lc.memberCount(); ++i) {
        PLoadedMember& m = lc.m_firstMember[i];
        // Members already bound are passed over, so a class found at run time gains only what it
        // lacks.
        if (m.m_runtime)
            continue;
        if (!m.m_fileType) {
            if (report)
                ttyPrintf(PTTY_WARNING, "Type not found for \"%s::%s\"\n", lc.m_name, m.m_name);
            continue;
        }
        // Of the stored flags only the pointer bit is handed on, and the stored offset is not
        // used; the conversion bridges any difference in placement.
        m.m_runtime = dynamic->addDynamicMember(m.m_name, m.m_fileType, m.m_record->m_flags & PMEMBER_POINTER);
    }
}

static void convertMembersAt(PLoadedClass& lc, const PConversionParameters& p, const uint8_t* source,
                             uint8_t* destination, uint32_t depth)
{
    // Both pointers stand at the own part of the current class, not at the start of the object,
    // and move together to the parent's part at the end of each round.
    for (PLoadedClass* c = &lc; c;) {
        for (uint32_t i = 0; i < c->memberCount(); ++i) {
            PLoadedMember& m = c->m_firstMember[i];
            // A member found in a run-time parent counts its offset from that parent's part.
            int64_t toOwner = 0;
            if (!m.m_runtime || !distanceToPart(c->m_runtime, m.m_runtime->m_classDescriptor, &toOwner))
                continue;
            uint8_t* owner = destination + toOwner;
            bool fileIsClass = m.m_fileClass != nullptr;
            bool runIsClass = isClassType(m.m_runtime->m_type);
            // A class cannot be converted to a plain value or to a different class, so such a
            // member is left untouched.
            if (fileIsClass != runIsClass ||
                (fileIsClass && m.m_fileClass->m_runtime != m.m_runtime->m_type->asClassDescriptor()))
                continue;
            if (p.m_fileToRuntime && (m.m_runtime->isPointer() || isOutOfPlaceDynamicArray(*m.m_runtime)))
                continue; // the fix-ups fill them
            if (isEmbeddedClass(m)) {
                // Each element holds a whole object, whose own part need not start it; an element smaller than
                // the stored class cannot hold a stored object and keeps its default.
                const PPackedClassRecord& nested = *m.m_fileClass->m_record;
                if (m.m_record->m_elementSize < nested.size() || depth >= kMaxNesting)
                    continue;
                const int64_t storedPart = PPackedNamespace::partStart(nested);
                const int64_t runPart = runtimePartStart(*m.m_runtime->m_type->asClassDescriptor());
                // Only elements present on both sides are converted: 4 stored and 3 at run time
                // give 3, while 3 stored and 4 at run time leave the last one at its default.
                uint32_t n = m.m_runtime->getArrayKind() == PARRAY_FIXED
                                 ? std::min(m.storedElementCount(), m.runtimeElementCount())
                                 : 1;
                // The object stride is applied here, so the recursive call handles a single object
                // with strides of 0. With a stored stride of 32, member offset 8 and element size
                // 12, element 2 of object 1 lies at 32 + 8 + 24 = 64, plus the start of the nested
                // part.
                for (uint32_t e = 0; e < n; ++e)
                    for (uint32_t o = 0; o < p.m_count; ++o)
                        convertMembersAt(*m.m_fileClass, {1, 0, 0, p.m_fileToRuntime, p.m_fileByteOrder},
                                         source + size_t(o) * p.m_sourceStride + m.m_record->m_offset +
                                             size_t(e) * m.m_record->m_elementSize + storedPart,
                                         owner + size_t(o) * p.m_destinationStride + m.m_runtime->m_offset +
                                             size_t(e) * m.runtimeElementSize() + runPart,
                                         depth + 1);
                continue;
            }
            PMemberConverter convert = m.m_converter;
            if (!convert) {
                if (m.m_fileType != m.m_runtime->m_type || m.m_record->m_elementSize != m.runtimeElementSize())
                    continue; // no conversion chosen for a changed member: it keeps its default
                bool oneByte = m.m_record->m_elementSize == 1 && m.m_runtime->getArrayKind() == PARRAY_NONE;
                convert = oneByte ? &copyByteConverter : &copyMemberConverter;
            }
            convert(source, owner, p, m);
        }
        // On to the stored super whose run-time class is the run-time parent, adding the offsets passed over.
        PClassDescriptor* runParent = c->m_runtime ? c->m_runtime->getParent() : nullptr;
        // The stored offset is an unsigned word that may hold a negative distance; the cast makes
        // 0xFFFFFFF0 step back 16 bytes instead of far ahead.
        source += int32_t(c->m_record->m_offsetFromParent);
        destination += c->m_runtime ? c->m_runtime->m_offsetFromParent : 0;
        PLoadedClass* next = c->m_super;
        // Passes over stored supers that the run-time chain no longer has. If the file has D over
        // C over B and the runtime D over B, C's offset is added and its members are dropped. If
        // the run-time parent is not among the stored supers, the walk ends and the parent's
        // members keep their defaults.
        while (next && runParent && next->m_runtime != runParent) {
            source += int32_t(next->m_record->m_offsetFromParent);
            next = next->m_super;
        }
        c = (next && next->m_runtime == runParent) ? next : nullptr;
    }
}

// Takes pointers to the own part of the first object on both sides; for pointers to the start of
// the objects use convertObjectsOver.
void convertMembers(PLoadedClass& lc, const PConversionParameters& p, const uint8_t* source, uint8_t* destination)
{
    convertMembersAt(lc, p, source, destination, 0);
}

// The destination needs room for count objects of the run-time size. Without a run-time class
// nothing is written.
void convertObjects(PLoadedClass& lc, uint32_t count, const uint8_t* stored, uint8_t* runtime, bool fileByteOrder)
{
    PClassDescriptor* run = lc.m_runtime;
    if (!run)
        return;
    uint32_t size = run->getSize();
    const uint8_t* image = run->getDefaultBuffer();
    // Without a default image the loop does not run, and members that are not converted keep
    // whatever the destination memory held.
    for (uint32_t i = 0; i < count && image; ++i) {
        std::memcpy(runtime + size_t(i) * size, image, size);
        // The default image is in native order while the converted members stay in the file's, so
        // the defaults are swapped to give the object one byte order throughout.
        if (fileByteOrder)
            run->endianSwapMembers(run->reflectedFromStart(runtime + size_t(i) * size), false);
    }
    convertObjectsOver(lc, count, stored, runtime, fileByteOrder);
}

// Writes only the members it can convert, so the destination must already hold valid objects, such
// as the defaults laid down by convertObjects.
void convertObjectsOver(PLoadedClass& lc, uint32_t count, const uint8_t* stored, uint8_t* runtime, bool fileByteOrder)
{
    PClassDescriptor* run = lc.m_runtime;
    if (!run)
        return;
    // Member offsets count from each class's own part, which need not start the object (dynamic classes).
    const uint8_t* source = stored + PPackedNamespace::partStart(*lc.m_record);
    uint8_t* destination = runtime + runtimePartStart(*run);
    // The strides are the two class sizes: with 24 bytes stored and 32 at run time, object 2 is
    // read at 48 and written at 64, each plus its part start.
    convertMembers(lc, {count, lc.m_record->size(), run->getSize(), true, fileByteOrder}, source, destination);
}

} // namespace Quelm::PSerialization::PBinary
