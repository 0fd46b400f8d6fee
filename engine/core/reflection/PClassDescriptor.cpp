/*
 * Keeps the reflected description of a class: its member lists, its place in a namespace and its
 * byte offsets relative to PBase. Members are registered on demand, parents before children, and
 * the offsets are computed afterwards. Data member and type lookups climb the parent chain, while
 * method and function lookups stay within the one class. The chain's root is the PBase descriptor,
 * built once on first request. Class numbering and the construction observer are global state
 * shared by all descriptors.
 */
#include "engine/core/reflection/PClassDescriptor.h"

#include <cstring>
#include <new>

#include "engine/core/reflection/PClassDataMemberArray.h"
#include "engine/core/reflection/PNamespace.h"

namespace Quelm {

namespace {

PClassMember* findByName(const PSimpleDoubleList<PClassMember>& list, const char* name)
{
    // Records without a name are skipped because strcmp needs two valid strings.
    for (PClassMember* member : list)
        if (member->m_name && std::strcmp(member->m_name, name) == 0)
            return member;
    return nullptr;
}

uint32_t g_classCounter = 0;
PClassDescriptor::ConstructionObserver g_constructionObserver = nullptr;

} // namespace

uint32_t PClassDescriptor::takeClassIndex() { return g_classCounter++; }

PClassDescriptor::ConstructionObserver PClassDescriptor::setConstructionObserver(ConstructionObserver observer)
{
    // Returning the previous observer lets a caller put it back later or chain to it.
    ConstructionObserver previous = g_constructionObserver;
    g_constructionObserver = observer;
    return previous;
}

PClassDescriptor::PClassDescriptor(PNamespace* nameSpace, const char* name, uint32_t size, uint32_t alignment)
    : PType(name, size, alignment), m_namespace(nameSpace), m_classIndex(takeClassIndex())
{
    // Runs while only the PClassDescriptor part exists, so an observer cannot rely on overrides or
    // fields of a derived descriptor yet.
    if (g_constructionObserver)
        g_constructionObserver(this);
}

PClassDescriptor::PClassDescriptor(PNamespace* nameSpace, const char* name, uint32_t size, uint32_t alignment,
                                   PClassDescriptor* parent, int32_t offsetFromParent)
    : PType(name, size, alignment), m_namespace(nameSpace), m_parent(parent), m_classIndex(takeClassIndex()),
      m_offsetFromParent(offsetFromParent)
{
    if (g_constructionObserver)
        g_constructionObserver(this);
}

PClassDescriptor::~PClassDescriptor()
{
    if (m_namespace)
        m_namespace->removeClass(this);
    for (PSimpleDoubleList<PClassMember>* list : {&m_methods, &m_functions}) {
        // Unlinking comes before the delete so that first() moves on and the list never holds a
        // destroyed record. Only records that own their name are deleted here; the others are
        // merely detached.
        while (PClassMember* member = list->first()) {
            member->PSimpleDoubleListElement<PClassMember>::unlink();
            if (member->m_flags & PMEMBER_OWNS_NAME)
                delete member;
        }
    }
    // Data members are owned by their registrations (or, for dynamic classes, by the derived descriptor).
    while (PClassMember* member = m_dataMembers.first())
        member->PSimpleDoubleListElement<PClassMember>::unlink();
    unlinkAnnotations();
}

PResult PClassDescriptor::addDataMember(PClassDataMember* member, uint32_t byteSize)
{
    // The sum is done in 64 bits so a large offset cannot wrap past the check. With both base
    // offsets 0 and a class size of 24, an 8-byte member at offset 16 ends at 24 and fits, while a
    // 12-byte one ends at 28 and is refused.
    int64_t end = int64_t(m_offsetToBaseInAllocatedBlock) - m_offsetToBase + member->m_offset + byteSize;
    if (end > int64_t(m_size))
        return PRESULT_INVALID_ARGUMENT;
    if (!member->m_name)
        return PRESULT_NOT_INITIALIZED;
    // The search includes the parents, so a member cannot reuse an inherited name. This works only
    // if the parent's members are already registered.
    if (findDataMember(member->m_name))
        return PRESULT_ALREADY_EXISTS;
    m_dataMembers.pushBack(member);
    return PRESULT_OK;
}

void PClassDescriptor::removeDataMember(PClassDataMember* member)
{
    if (member->PSimpleDoubleListElement<PClassMember>::isLinked())
        member->PSimpleDoubleListElement<PClassMember>::unlink();
}

bool PClassDescriptor::constructInPlace(void*) { return false; }
int32_t PClassDescriptor::putChildrenOfTypeToScriptContext(PBase*, PScriptContext&, const char*) { return -1; }
PResult PClassDescriptor::fixupLoadedInstances(PInstanceList*) { return PRESULT_OK; }
void PClassDescriptor::visitChildClasses(PBase*, PIChildClassVisitor&) {}

void PIChildClassVisitor::visitType(void* first, PType* type, uint32_t count, uint32_t flags)
{
    if (!type)
        return;
    // Class types have their start address converted to a reflected pointer before visit, whereas
    // visitValues receives the address unchanged.
    if (PClassDescriptor* c = type->asClassDescriptor())
        visit(c->reflectedFromStart(first), c, count, flags);
    else
        visitValues(first, type, count, flags);
}

PResult PClassDescriptor::completeRegistration()
{
    // The flag is set whatever addClass returns, so the result is the only sign that the namespace
    // did not take the class.
    PResult result = m_namespace ? m_namespace->addClass(this) : PRESULT_NULL_POINTER;
    m_flags |= PCLASS_MEMBERS_REGISTERED;
    return result;
}

void PClassDescriptor::cancelRegistration()
{
    if (m_namespace)
        m_namespace->removeClass(this);
    m_flags &= ~uint32_t(PCLASS_MEMBERS_REGISTERED);
}

void PClassDescriptor::ensureMembersRegistered()
{
    // The m_registering test also stops recursion: a nested call returns early and may see a class
    // whose member list is still incomplete.
    if (areMembersRegistered() || m_registering)
        return;
    // A member type that points back at this class must not start its registration a second time.
    m_registering = true;
    // Inherited members are looked up through the parent, so the parent's come first.
    if (m_parent)
        m_parent->ensureMembersRegistered();
    registerMembers();
    m_registering = false;
    // Runs after the parent's registration and recomputes the offsets of the ancestors as well.
    computeBaseOffsets();
}

void PClassDescriptor::computeBaseOffsets()
{
    int32_t toBase = 0;
    PClassDescriptor* base = PClassDescriptorBase::getInstance();
    // Sums the signed steps up to, but not including, the PBase descriptor: a step of -8 under a
    // parent step of 16 gives 8.
    for (PClassDescriptor* at = this; at && at != base; at = at->m_parent)
        toBase += at->m_offsetFromParent;
    m_offsetToBase = toBase;
    if (m_parent && m_parent != base)
        m_parent->computeBaseOffsets();
    // Read only after the parent has been recomputed above. Negative steps add nothing here, so
    // the same steps of -8 and 16 give 16 rather than 8.
    int32_t parentAllocated = (m_parent && m_parent != base) ? m_parent->m_offsetToBaseInAllocatedBlock : 0;
    m_offsetToBaseInAllocatedBlock = parentAllocated + (m_offsetFromParent > 0 ? m_offsetFromParent : 0);
}

PClassDataMember* PClassDescriptor::findDataMember(const char* name) const
{
    if (!name)
        return nullptr;
    // Starts at the class itself, so its own members are found before those of its parents.
    for (const PClassDescriptor* at = this; at; at = at->m_parent)
        if (PClassMember* member = findByName(at->m_dataMembers, name))
            return static_cast<PClassDataMember*>(member);
    return nullptr;
}

PClassMember* PClassDescriptor::findMethod(const char* name) const { return name ? findByName(m_methods, name) : nullptr; }
PClassMember* PClassDescriptor::findFunction(const char* name) const { return name ? findByName(m_functions, name) : nullptr; }

bool PClassDescriptor::isTypeOf(const PClassDescriptor& other) const
{
    // A class counts as a type of itself, since the walk begins with this; identity is by
    // descriptor address, not by name.
    for (const PClassDescriptor* at = this; at; at = at->m_parent)
        if (at == &other)
            return true;
    return false;
}

uint8_t PClassDescriptorBase::s_buffers[3][1];

PClassDescriptorBase::PClassDescriptorBase() : PClassDescriptor(PNamespace::GetGlobalNamespace(), "PBase", 0, 1) {}

namespace {

// Storage with an address before construction; the descriptor is never destroyed, so it outlives every class
// that names it as parent.
alignas(PClassDescriptorBase) unsigned char g_baseStorage[sizeof(PClassDescriptorBase)];
bool g_baseBuilt = false;

} // namespace

PClassDescriptorBase* PClassDescriptorBase::getAddress()
{
    // Gives the address without building the descriptor, so it can be stored early but must not be
    // used before getInstance has run.
    return std::launder(reinterpret_cast<PClassDescriptorBase*>(g_baseStorage));
}

PClassDescriptorBase* PClassDescriptorBase::getInstance()
{
    if (!g_baseBuilt) {
        // Set before construction so that a nested call made while the constructor runs gets the
        // address back instead of constructing a second time over the same storage.
        g_baseBuilt = true;
        ::new (static_cast<void*>(g_baseStorage)) PClassDescriptorBase();
    }
    return getAddress();
}

} // namespace Quelm
