#pragma once

#include <cstdint>

#include "engine/core/base/PResult.h"
#include "engine/core/base/PUtility.h"

struct lua_State;

namespace Quelm {

class PScriptContext;

namespace PScripting {

// The scripting module: registers the scripting classes and keeps the list of standard libraries that new
// script contexts open. The game creates no context, so the list is only read by tests and tools.
class PUtilityScripting : public PUtility {
public:
    PUtilityScripting() : PUtility("Scripting", kDefaultPriority) {}

    struct Library {
        const char* m_name;
        int (*m_open)(lua_State*);
    };

    // Registers the members of PScript, PScheduler and PAsyncProcessHeader and lists "math", "bit32" and "coroutine"; 0.
    PResult initialize() override;
    // Empties the list; 0.
    PResult terminate() override;

    static uint32_t getLibraryCount();
    static const Library* getLibraries();
    // Opens the listed libraries in a context as globals of their names.
    static void openLibraries(PScriptContext& context);
};

} // namespace PScripting

} // namespace Quelm
