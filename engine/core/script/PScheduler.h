#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/core/base/PResult.h"
#include "engine/core/reflection/PTypedObject.h"

namespace Quelm {

class PScript;
class PScriptContext;

namespace PScripting {

// One scheduled call: a function of a script, called on an object every `m_interval` frames from frame slot
// `m_phase`.
struct PScheduledScript {
    const PScript* m_script = nullptr;
    PBase* m_object = nullptr;
    PClassDescriptor* m_objectClass = nullptr;
    uint32_t m_functionIndex = 0;
    // 32 bits rather than 16: a cut interval would step the wheel differently on removal (or by 0).
    uint32_t m_interval = 0;
    uint16_t m_phase = 0;
    bool m_removed = false;
    PScheduledScript* m_next = nullptr;
};

class PScheduler;

// Its constructInPlace runs the scheduler's constructor.
class PClassDescriptorScheduler : public PClassDescriptorWithoutDefaultConstructor<PScheduler> {
public:
    using PClassDescriptorWithoutDefaultConstructor<PScheduler>::PClassDescriptorWithoutDefaultConstructor;
    bool constructInPlace(void* memory) override;
};

// Calls of script functions spread over 256 frame slots. Nothing in the game runs them: the frame counters are
// kept so that new scripts take the least busy phase.
class PScheduler : public PBase {
public:
    using PDescriptor = PClassDescriptorScheduler;
    static void registerMembers(PClassDescriptor& d);

    static constexpr uint32_t kFrameSlots = 256;
    static constexpr uint32_t kNodesPerBlock = 100;

    PScheduler() = default;
    PScheduler(const PScheduler&) = delete;
    PScheduler& operator=(const PScheduler&) = delete;
    ~PScheduler();

    // 1 for a null name, 19 for a name the script does not list, 13 when no node can be allocated, 5 when a slot
    // of the script's pattern already counts 65,535 scripts (a wrapped counter could not be undone). Intervals
    // below 2 become 1.
    PResult addScript(const PScript& script, PBase* object, PClassDescriptor* objectClass, const char* functionName,
                      uint32_t interval);
    // The script method: the object with the class it is known as.
    PResult addScript(const PScript& script, PTypedObject object, const char* functionName, uint32_t interval)
    {
        return addScript(script, object.m_object, object.m_classDescriptor, functionName, interval);
    }
    // An empty name matches every function. 19 when nothing matched.
    PResult removeScript(const PScript& script, PBase& object, const char* functionName);

    // Process-wide; nothing in the game sets them.
    static PScheduler* GetCurrentScheduler() { return s_currentScheduler; }
    static const PScript* GetCurrentScript() { return s_currentScript; }
    static PScheduler* s_currentScheduler;
    static PScheduler* s_secondScheduler;
    static const PScript* s_currentScript;

    // The context pool: contexts handed out in order and given back most recent first. Empty unless a caller
    // supplies contexts (the game never does).
    void setContextPool(PScriptContext** contexts, uint32_t count);
    PScriptContext* takeContext();
    void giveBackContext();

    uint16_t getFrameCounter(uint32_t slot) const { return m_loadWheel[slot % kFrameSlots]; }

    // Counts one more script at slots start, start + step, ... below 256; nothing for step 0 or a start past
    // the wheel.
    void addLoad(uint32_t start, uint32_t step);
    // The phase of that period whose slots below the last whole period carry the least load, the lowest on
    // ties; 0 without reading the wheel for periods below 2 or above 256.
    uint32_t findLeastLoadedPhase(uint32_t period) const;
    const PScheduledScript* getScheduled() const { return m_scheduled; }

private:
    PScheduledScript* allocateNode();
    void releaseNode(PScheduledScript* node);
    void removeLoad(const PScheduledScript& node);
    bool wouldOverflow(uint32_t start, uint32_t step) const;

    PScheduledScript* m_scheduled = nullptr;
    PScheduledScript* m_removedWhileRunning = nullptr;
    PScheduledScript* m_freeNodes = nullptr;
    void** m_nodeBlocks = nullptr; // each block's first word links the next block
    PScriptContext** m_contexts = nullptr;
    uint32_t m_contextCount = 0;
    uint32_t m_contextsInUse = 0;
    uint16_t m_loadWheel[kFrameSlots] = {};
};

} // namespace PScripting

} // namespace Quelm
