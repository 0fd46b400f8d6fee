/*
 * Keeps a list of script functions to be called on objects at fixed frame intervals, and a pool of
 * script contexts to lend out. Adding a script picks the phase whose frame slots are least used
 * and counts the script in those slots; removing it takes the same counts back. List nodes come
 * from blocks of 100 and return to a free list, so their memory is released only with the
 * scheduler. The context pool is a plain stack over an array supplied by the caller.
 */
#include "engine/core/script/PScheduler.h"

#include <cstring>
#include <new>

#include "engine/core/reflection/PCallerTemplates.h"
#include "engine/core/script/PScript.h"

namespace Quelm::PScripting {

// removeScript also reads this as the sign of a run in progress: while it is set, removed nodes
// are parked instead of reused.
PScheduler* PScheduler::s_currentScheduler = nullptr;
PScheduler* PScheduler::s_secondScheduler = nullptr;
const PScript* PScheduler::s_currentScript = nullptr;

bool PClassDescriptorScheduler::constructInPlace(void* memory)
{
    ::new (memory) PScheduler();
    return true;
}

void PScheduler::registerMembers(PClassDescriptor& d)
{
    using AddScript = PResult (PScheduler::*)(const PScript&, PTypedObject, const char*, uint32_t);
    // The cast picks the overload taking a PTypedObject, which carries object and class in one
    // script value.
    addMethod<static_cast<AddScript>(&PScheduler::addScript)>(d, "addScript");
    addMethod<&PScheduler::removeScript>(d, "removeScript");
    addFunction<&PScheduler::GetCurrentScheduler>(d, "GetCurrentScheduler");
    addFunction<&PScheduler::GetCurrentScript>(d, "GetCurrentScript");
}

PScheduler::~PScheduler()
{
    // Scheduled, parked and free nodes all live inside these blocks and need no destructor, so
    // freeing the blocks is enough. The link is read before its block goes.
    while (void** block = m_nodeBlocks) {
        m_nodeBlocks = static_cast<void**>(*block);
        PMemoryBase::free(block);
    }
}

PScheduledScript* PScheduler::allocateNode()
{
    if (!m_freeNodes) {
        // One block: a link word, then the nodes.
        size_t header = alignof(PScheduledScript) > sizeof(void*) ? alignof(PScheduledScript) : sizeof(void*);
        // The header is the larger of the node alignment and a pointer, so the first node stays
        // aligned. With 8-byte pointers both are 8 and the nodes start at byte 8.
        auto* block = static_cast<uint8_t*>(
            PMemoryBase::allocate(header + kNodesPerBlock * sizeof(PScheduledScript), alignof(PScheduledScript)));
        if (!block)
            return nullptr;
        *reinterpret_cast<void**>(block) = m_nodeBlocks;
        m_nodeBlocks = reinterpret_cast<void**>(block);
        auto* nodes = reinterpret_cast<PScheduledScript*>(block + header);
        for (uint32_t i = 0; i < kNodesPerBlock; ++i) {
            ::new (&nodes[i]) PScheduledScript();
            nodes[i].m_next = m_freeNodes;
            m_freeNodes = &nodes[i];
        }
    }
    PScheduledScript* node = m_freeNodes;
    // The node is unlinked before the reset below, which clears m_next and any m_removed mark from
    // earlier use.
    m_freeNodes = node->m_next;
    *node = PScheduledScript();
    return node;
}

void PScheduler::releaseNode(PScheduledScript* node)
{
    node->m_next = m_freeNodes;
    m_freeNodes = node;
}

void PScheduler::addLoad(uint32_t start, uint32_t step)
{
    // A step of 0 would never leave the start slot. Otherwise start 3 with step 100 counts slots
    // 3, 103 and 203.
    if (step == 0)
        return;
    for (uint32_t slot = start; slot < kFrameSlots; slot += step)
        ++m_loadWheel[slot];
}

void PScheduler::removeLoad(const PScheduledScript& node)
{
    if (node.m_interval == 0)
        return;
    // Must walk exactly the slots addLoad walked, so a node's interval and phase may not change
    // while it is scheduled.
    for (uint32_t slot = node.m_phase; slot < kFrameSlots; slot += node.m_interval)
        --m_loadWheel[slot];
}

bool PScheduler::wouldOverflow(uint32_t start, uint32_t step) const
{
    for (uint32_t slot = start; step != 0 && slot < kFrameSlots; slot += step)
        if (m_loadWheel[slot] == UINT16_MAX)
            return true;
    return false;
}

uint32_t PScheduler::findLeastLoadedPhase(uint32_t period) const
{
    // Periods above 256 touch one slot at most, so phase 0 serves them; it also keeps slot + step
    // from wrapping in the wheel loops.
    if (period < 2 || period > kFrameSlots)
        return 0;
    // Slots past the last whole period would weigh the early phases more.
    const uint32_t limit = kFrameSlots - kFrameSlots % period;
    uint32_t best = 0;
    uint32_t bestLoad = UINT32_MAX;
    for (uint32_t phase = 0; phase < period; ++phase) {
        uint32_t load = 0;
        // For period 100 the limit is 200, so each phase sums two slots. Without it phases 0 to 55
        // would sum a third.
        for (uint32_t slot = phase; slot < limit; slot += period)
            load += m_loadWheel[slot];
        // The strict comparison keeps the lowest phase on ties.
        if (load < bestLoad) {
            bestLoad = load;
            best = phase;
        }
    }
    return best;
}

PResult PScheduler::addScript(const PScript& script, PBase* object, PClassDescriptor* objectClass,
                              const char* functionName, uint32_t interval)
{
    if (!functionName)
        return PRESULT_NULL_POINTER;
    uint32_t index = 0;
    const PArray<PString>& names = script.m_functionNames;
    while (index < names.getCount() && !(names[index] == functionName && names[index].c_str()))
        ++index;
    if (index == names.getCount())
        return PRESULT_NOT_FOUND;
    if (interval < 2)
        interval = 1;
    const uint32_t phase = findLeastLoadedPhase(interval);
    // All checks and the allocation come before the wheel and list are touched, so a refused
    // script leaves both unchanged.
    if (wouldOverflow(phase, interval))
        return PRESULT_INVALID_ARGUMENT;
    PScheduledScript* node = allocateNode();
    if (!node)
        return PRESULT_OUT_OF_MEMORY;
    // Script and object are kept as bare pointers, so both must stay alive until removed. Adding
    // the same call twice makes two nodes, each with its own load.
    node->m_script = &script;
    node->m_object = object;
    node->m_objectClass = objectClass;
    node->m_functionIndex = index;
    node->m_interval = interval;
    node->m_phase = uint16_t(phase);
    addLoad(phase, interval);
    node->m_next = m_scheduled;
    m_scheduled = node;
    return PRESULT_OK;
}

PResult PScheduler::removeScript(const PScript& script, PBase& object, const char* functionName)
{
    if (!m_scheduled)
        return PRESULT_NOT_FOUND;
    bool anyName = !functionName || !*functionName;
    bool matched = false;
    // Points at the link leading to the current node, so the head needs no special case. After a
    // match it stays put, as it already leads to the next node, and the search goes on through
    // duplicates.
    PScheduledScript** link = &m_scheduled;
    while (PScheduledScript* node = *link) {
        // The stored index is looked up in the script's present name list, so that list must keep
        // its order while calls are scheduled.
        bool match = node->m_object == &object && node->m_script == &script &&
                     (anyName || script.m_functionNames[node->m_functionIndex] == functionName);
        if (!match) {
            link = &node->m_next;
            continue;
        }
        matched = true;
        removeLoad(*node);
        *link = node->m_next;
        if (s_currentScheduler) {
            // A running scheduler may still hold the node: it is parked until the run ends.
            node->m_removed = true;
            node->m_next = m_removedWhileRunning;
            m_removedWhileRunning = node;
        } else {
            releaseNode(node);
        }
    }
    return matched ? PRESULT_OK : PRESULT_NOT_FOUND;
}

void PScheduler::setContextPool(PScriptContext** contexts, uint32_t count)
{
    // The array is borrowed and must outlive its use here. Replace it while no context is out,
    // because the use count restarts at 0.
    m_contexts = contexts;
    m_contextCount = contexts ? count : 0;
    m_contextsInUse = 0;
}

PScriptContext* PScheduler::takeContext()
{
    if (m_contextsInUse >= m_contextCount)
        return nullptr;
    return m_contexts[m_contextsInUse++];
}

void PScheduler::giveBackContext()
{
    // The most recently taken context is the one freed, so takes and returns must nest. A return
    // with none out is ignored.
    if (m_contextsInUse > 0)
        --m_contextsInUse;
}

} // namespace Quelm::PScripting
