/*
 * Converts array members to and from Lua tables, one element at a time. Both directions get count,
 * element type and storage from the virtual methods of the array kind, so they work on whatever
 * storage it uses. Lua index 1 corresponds to element 0.
 */
#include <lua.hpp>

#include "engine/core/reflection/PClassDataMemberArray.h"
#include "engine/core/reflection/PScriptContext.h"

namespace Quelm {

namespace {

// Elements of pointer arrays lie one pointer apart, others one element size apart.
uint32_t elementStride(PClassDataMemberArray& member, PType* type)
{
    return member.hasPointerElements() ? uint32_t(sizeof(void*)) : type->getSize();
}

} // namespace

void PClassDataMemberArray::putValueToScriptContext(PScriptContext& context, PBase* object)
{
    lua_State* state = context.getState();
    uint32_t count = getCount(object);
    lua_createtable(state, int(count), 0);
    PType* type = getElementType();
    uint8_t* elements = static_cast<uint8_t*>(getElements(object));
    uint32_t stride = elementStride(*this, type);
    // Null storage ends the loop at once, which leaves an empty table on the stack even when the
    // count is not zero.
    for (uint32_t i = 0; i < count && elements; ++i) {
        void* element = elements + size_t(i) * stride;
        if (hasPointerElements())
            type->putPointerToScriptContext(context, static_cast<void* const*>(element));
        else
            type->putValueToScriptContext(context, element);
        // Stores the converted value and pops it, so the table is back on top for the next
        // element; each conversion must therefore push exactly one value.
        lua_rawseti(state, -2, int(i + 1));
    }
}

int32_t PClassDataMemberArray::readTable(PScriptContext& context, PBase* object)
{
    lua_State* state = context.getState();
    int32_t type = lua_type(state, -1);
    if (type != LUA_TTABLE)
        return type;
    uint32_t count = getCount(object);
    PType* elementType = getElementType();
    uint8_t* elements = static_cast<uint8_t*>(getElements(object));
    uint32_t stride = elementStride(*this, elementType);
    for (uint32_t i = 0; i < count && elements; ++i) {
        lua_pushinteger(state, lua_Integer(i + 1));
        // Replaces the pushed key with the table's entry; index -2 is the table because the key
        // lies above it.
        lua_gettable(state, -2); // the conversion pops the entry
        void* element = elements + size_t(i) * stride;
        if (hasPointerElements())
            elementType->getPointerFromScriptContext(context, static_cast<void**>(element));
        else
            elementType->getValueFromScriptContext(context, element);
    }
    return int32_t(count);
}

} // namespace Quelm
