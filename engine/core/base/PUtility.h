#pragma once

#include <cstdint>

#include "engine/core/base/PResult.h"

namespace Quelm {

// An engine module: a part of the engine that registers its classes and sets up its tables at engine start and
// releases them at shut-down. Modules link themselves into one process-wide list when they are built.
class PUtility {
public:
    // Links the module in front of the first module whose priority is greater than or equal to its own, or at
    // the end: with equal priorities the module built last comes first.
    PUtility(const char* name, uint32_t priority);
    PUtility(const PUtility&) = delete;
    PUtility& operator=(const PUtility&) = delete;
    // Unlinks the module (nothing when it is not linked).
    virtual ~PUtility();

    virtual PResult initialize() { return PRESULT_OK; }
    virtual PResult terminate() { return PRESULT_OK; }

    const char* getName() const { return m_name; }
    uint32_t getPriority() const { return m_priority; }
    PUtility* getNext() const { return m_next; }

    // The head of the module list; null when it is empty.
    static PUtility* getFirst();

    // Every module of the engine uses this priority.
    static constexpr uint32_t kDefaultPriority = 255;

private:
    PUtility* m_next = nullptr;
    const char* m_name;
    uint32_t m_priority;
};

// Builds the one module object of class M (once); the registration list calls it at the module's place.
template <typename M>
M& registerModule()
{
    static M module;
    return module;
}

} // namespace Quelm
