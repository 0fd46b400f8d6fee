/*
 * Registers the scripting classes with reflection and opens a short list of Lua standard libraries
 * in contexts on request. The library table is constant; initialize and terminate merely switch
 * its visible count between full and 0.
 */
#include "engine/core/script/PUtilityScripting.h"

#include <lua.hpp>

#include "engine/core/script/PAsyncProcess.h"
#include "engine/core/script/PClassCallableMethodScript.h"
#include "engine/core/script/PScheduler.h"
#include "engine/core/script/PScript.h"
#include "engine/core/reflection/PScriptContext.h"

namespace Quelm::PScripting {

namespace {

constexpr PUtilityScripting::Library kLibraries[] = {
    {"math", luaopen_math},
    {"bit32", luaopen_bit32},
    {"coroutine", luaopen_coroutine},
};

uint32_t g_libraryCount = 0;

} // namespace

PResult PUtilityScripting::initialize()
{
    getTypeDescriptor<PScript>()->ensureMembersRegistered();
    getTypeDescriptor<PScheduler>()->ensureMembersRegistered();
    getTypeDescriptor<PAsyncProcessHeader>()->ensureMembersRegistered();
    getTypeDescriptor<PClassCallableMethodScript>()->ensureMembersRegistered();
    g_libraryCount = uint32_t(std::size(kLibraries));
    return PRESULT_OK;
}

PResult PUtilityScripting::terminate()
{
    g_libraryCount = 0;
    return PRESULT_OK;
}

uint32_t PUtilityScripting::getLibraryCount() { return g_libraryCount; }
// Returns the table even while the count is 0, so callers must bound their reads by
// getLibraryCount.
const PUtilityScripting::Library* PUtilityScripting::getLibraries() { return kLibraries; }

void PUtilityScripting::openLibraries(PScriptContext& context)
{
    lua_State* state = context.getState();
    for (uint32_t i = 0; i < g_libraryCount; ++i) {
        // The final 1 also stores the library as a global. The call leaves a copy on the stack,
        // which is popped so that the context ends balanced.
        luaL_requiref(state, kLibraries[i].m_name, kLibraries[i].m_open, 1);
        lua_pop(state, 1);
    }
}

} // namespace Quelm::PScripting
