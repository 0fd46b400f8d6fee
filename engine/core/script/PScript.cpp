/*
 * Describes a script asset to reflection, copies it, and compiles its source text in a Lua
 * context. Loading leaves the compiled chunk on the stack without running it, so the caller must
 * run it before its globals exist.
 */
#include "engine/core/script/PScript.h"

#include <lua.hpp>

#include "engine/core/reflection/PContainerReflection.h"
#include "engine/core/reflection/PScriptContext.h"

namespace Quelm {

void PScript::registerMembers(PClassDescriptor& d)
{
    addMember<&PScript::m_scriptChunk>(d, "m_scriptChunk", PMEMBER_TOOL_8);
    addMember<&PScript::m_functionNames>(d, "m_functionNames", PMEMBER_TOOL_8);
    addMember<&PScript::m_sourceName>(d, "m_sourceName", PMEMBER_TOOL_8);
}

PScript& PScript::operator=(const PScript& other)
{
    // Skips self-assignment, where source and target arrays would be the same storage.
    if (this != &other) {
        PClassTraits<PArray<uint8_t>>::assign(m_scriptChunk, other.m_scriptChunk);
        PClassTraits<PArray<PString>>::assign(m_functionNames, other.m_functionNames);
        m_sourceName.set(other.m_sourceName.c_str());
    }
    return *this;
}

bool loadScriptChunk(PScriptContext& context, const PScript& script)
{
    lua_State* state = context.getState();
    const char* name = script.m_sourceName.c_str();
    // The length is passed explicitly, so the text needs no terminator. Lua uses the chunk name in
    // its error messages.
    int status = luaL_loadbufferx(state, reinterpret_cast<const char*>(script.m_scriptChunk.data()),
                                  script.m_scriptChunk.getCount(), name ? name : "", "t");
    if (status != LUA_OK) {
        lua_pop(state, 1);
        return false;
    }
    return true;
}

} // namespace Quelm
