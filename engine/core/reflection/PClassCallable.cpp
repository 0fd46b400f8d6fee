/*
 * Links script-callable records into a class's member list and drops consumed values from beneath
 * newer ones on the Lua stack.
 */
#include "engine/core/reflection/PClassCallable.h"

#include <lua.hpp>

#include "engine/core/reflection/PCallerTemplates.h"

namespace Quelm {

void linkCallable(PSimpleDoubleList<PClassMember>& list, PClassMember* existing, PClassCallable& record,
                  PCaller& caller)
{
    if (!existing && !record.PSimpleDoubleListElement<PClassMember>::isLinked())
        list.pushBack(&record);
    record.m_caller = &caller;
}

namespace PInternal::PCallerImplementation {

void removeBelowTop(PScriptContext& context, int32_t consumed, int32_t pushed)
{
    lua_State* state = context.getState();
    // Each pass removes the slot just under the pushed values: with consumed 2 and pushed 1, index
    // -2 is removed twice and the pushed value stays on top.
    for (int32_t i = 0; i < consumed; ++i)
        lua_remove(state, -1 - pushed);
}

void pushValueCopy(PScriptContext& context, int32_t index) { lua_pushvalue(context.getState(), index); }

} // namespace PInternal::PCallerImplementation

} // namespace Quelm
