/*
 * An input action holds a name, an array size and a list of input sources. Whether the list's
 * storage is owned decides who deletes the sources: the destructor deletes them, and addSource
 * accepts more, only when it is. clone makes a copy with sources of its own, and the script
 * methods read the list through getSource.
 */
#include "engine/framework/PInputAction.h"

#include "engine/core/reflection/PCallerTemplates.h"
#include "engine/core/reflection/PContainerReflection.h"

namespace Quelm::PFramework {

PInputAction::PInputAction(const char* name) { m_name.set(name); }

PInputAction::~PInputAction()
{
    if (m_inputSources.isOwned()) {
        for (PInputSource* source : m_inputSources)
            delete source;
    }
    m_inputSources.freeStorage();
}

void PInputAction::registerMembers(PClassDescriptor& d)
{
    addMember<&PInputAction::m_name>(d, "m_name");
    addMember<&PInputAction::m_arraySize>(d, "m_arraySize");
    // The array's descriptor takes its name here unless an earlier registration named it.
    registerClass<PArray<PInputSource*>>("PArray<PInputSource *>");
    addMember<&PInputAction::m_inputSources>(d, "m_inputSources");
    addMethod<&PInputAction::getInputAt>(d, "getInputAt");
    addMethod<&PInputAction::getInputType>(d, "getInputType");
}

PResult PInputAction::addSource(std::unique_ptr<PInputSource> source)
{
    // Sources in storage that is not owned (a cluster's) are not this action's to delete, so the list stays
    // as the cluster made it.
    if (!m_inputSources.isOwned())
        return PRESULT_UNSUPPORTED;
    // The list grows by exactly one slot per call, into a new block that is filled from the old
    // one before the list adopts it.
    const uint32_t count = m_inputSources.getCount();
    PInputSource** block = PArray<PInputSource*>::allocateBlock(count + 1);
    if (!block)
        return PRESULT_OUT_OF_MEMORY;
    copyConstructElements(block, m_inputSources.data(), count);
    // Ownership is given up only once the block exists; on the earlier returns the unique_ptr
    // still deletes the source and the list is unchanged.
    block[count] = source.release();
    m_inputSources.adoptOwned(block, count + 1);
    return PRESULT_OK;
}

std::unique_ptr<PInputAction> PInputAction::clone() const
{
    std::unique_ptr<PInputAction> copy(new PInputAction(m_name.c_str()));
    // A name that is set here but null in the copy means the text could not be copied; an action
    // without a name passes.
    if (!copy || (m_name.c_str() && !copy->m_name.c_str()))
        return nullptr;
    copy->m_arraySize = m_arraySize;
    const uint32_t count = m_inputSources.getCount();
    if (count == 0)
        return copy;
    PInputSource** block = PArray<PInputSource*>::allocateBlock(count);
    if (!block)
        return nullptr;
    // The destructor deletes every entry of an owned list, so the slots must be null before the
    // copy adopts the block. If the second of three clones fails, it deletes the first and two
    // nulls.
    for (uint32_t i = 0; i < count; ++i)
        block[i] = nullptr;
    copy->m_inputSources.adoptOwned(block, count); // owned from here, so a failure below frees the clones made
    for (uint32_t i = 0; i < count; ++i) {
        // A null source leaves a null slot, so the others keep their indices in the copy.
        if (!m_inputSources[i])
            continue;
        std::unique_ptr<PInputSource> source = m_inputSources[i]->clone();
        if (!source)
            return nullptr;
        // block is the storage the copy has adopted, so this write fills its list directly.
        block[i] = source.release();
    }
    return copy;
}

PInputSource* PInputAction::getSource(uint32_t index) const
{
    return index < m_inputSources.getCount() ? m_inputSources[index] : nullptr;
}

PBase* PInputAction::getInputAt(uint32_t index) const { return getSource(index); }

const PClassDescriptor* PInputAction::getInputType(uint32_t index) const
{
    const PInputSource* source = getSource(index);
    // Null covers both an index past the end and an empty slot.
    return source ? source->getClass() : nullptr;
}

} // namespace Quelm::PFramework
