/*
 * Moves values between C++ and a Lua stack, with engine objects as two-word userdata recognised by
 * their metatable. pushObject writes the two words and toObject reads them back; the object
 * readers build on toObject and add a check against the class the caller needs. copyScriptValues
 * uses the same pair to carry values between two states. The userdata holds plain pointers, and no
 * reference to the object is taken here.
 */
#include "engine/core/reflection/PScriptContext.h"

#include <lua.hpp>

#include "engine/core/reflection/PClassDescriptor.h"
#include "engine/core/base/PNumbers.h"
#include "engine/core/base/PTTYCallback.h"

namespace Quelm {

namespace {

// Layout of the userdata block. Lua hands the block back as an untyped pointer, so pushObject and
// toObject must agree on it.
struct ObjectWords {
    PClassDescriptor* m_class;
    PBase* m_object;
};

const char* className(const PClassDescriptor* descriptor)
{
    return descriptor && descriptor->m_name ? descriptor->m_name : "Unnamed";
}

} // namespace

PScriptContext::~PScriptContext()
{
    // A wrapped state stays with its owner; create sets m_owned for the state it makes.
    if (m_owned && m_state)
        lua_close(m_state);
}

PScriptContext* PScriptContext::create()
{
    lua_State* state = luaL_newstate();
    if (!state)
        return nullptr;
    luaL_newmetatable(state, kObjectMetatable);
    // luaL_newmetatable stores the table in the registry and also leaves it on the stack; the pop
    // makes the new stack empty again.
    lua_pop(state, 1);
    PScriptContext* context = new PScriptContext(state);
    context->m_owned = true;
    return context;
}

int32_t PScriptContext::getTop() const { return lua_gettop(m_state); }
void PScriptContext::pop(int32_t count) { lua_pop(m_state, count); }
int32_t PScriptContext::getType(int32_t index) const { return lua_type(m_state, index); }
const char* PScriptContext::getTypeName(int32_t type) const { return lua_typename(m_state, type); }

void PScriptContext::pushNil() { lua_pushnil(m_state); }
void PScriptContext::pushBoolean(bool value) { lua_pushboolean(m_state, value ? 1 : 0); }
void PScriptContext::pushNumber(double value) { lua_pushnumber(m_state, value); }
void PScriptContext::pushInteger(int32_t value) { lua_pushnumber(m_state, lua_Number(value)); }

void PScriptContext::pushString(const char* text)
{
    // Lua makes its own copy of the text, so the caller's buffer need not outlive the call.
    if (text)
        lua_pushstring(m_state, text);
    else
        lua_pushnil(m_state);
}

void PScriptContext::pushObject(PClassDescriptor* objectClass, PBase* object)
{
    if (!object) {
        lua_pushnil(m_state);
        return;
    }
    auto* words = static_cast<ObjectWords*>(lua_newuserdata(m_state, sizeof(ObjectWords)));
    words->m_class = objectClass;
    words->m_object = object;
    // The metatable goes on top, which puts the userdata at -2; lua_setmetatable pops it again, so
    // the net effect is one pushed value.
    luaL_getmetatable(m_state, kObjectMetatable);
    lua_setmetatable(m_state, -2);
}

// Lua's truth rule applies: nil, false and an empty slot give false, while the number 0 gives
// true.
bool PScriptContext::toBoolean(int32_t index) const { return lua_toboolean(m_state, index) != 0; }
// A numeric string converts, so "12" gives 12; a value that cannot convert gives 0, the same as a
// real zero.
double PScriptContext::toNumber(int32_t index) const { return lua_tonumber(m_state, index); }
int32_t PScriptContext::toInteger(int32_t index) const { return truncateToInt32(lua_tonumber(m_state, index)); }
// A number is turned into a string in its stack slot, so getType reports a string for that slot
// afterwards.
const char* PScriptContext::toString(int32_t index) const { return lua_tostring(m_state, index); }

bool PScriptContext::toObject(int32_t index, PClassDescriptor** objectClass, PBase** object) const
{
    // Only userdata carrying the engine's metatable hold the two words; any other userdata is not read.
    auto* words = static_cast<ObjectWords*>(luaL_testudata(m_state, index, kObjectMetatable));
    // The outputs are left untouched on failure, which is why callers set theirs to null first.
    if (!words)
        return false;
    *objectClass = words->m_class;
    *object = words->m_object;
    return true;
}

PBase* readObjectPointer(PScriptContext& context, int32_t index, const PClassDescriptor& required)
{
    PClassDescriptor* objectClass = nullptr;
    PBase* object = nullptr;
    if (!context.toObject(index, &objectClass, &object) || !object)
        return nullptr;
    // The object's own class is asked, so a derived object passes where its base is required, but
    // not the reverse.
    if (objectClass && !objectClass->isTypeOf(required)) {
        ttyPrintf(PTTY_WARNING,
                  "Object pointer obtained from script was of type \"%s\" when an object of type \"%s\" was required.\n",
                  className(objectClass), className(&required));
        return nullptr;
    }
    return object;
}

PBase* popObjectPointer(PScriptContext& context, const PClassDescriptor& required)
{
    // Read before the pop, while -1 still names the value. The pointer has been copied out of the
    // userdata and does not depend on it afterwards.
    PBase* object = readObjectPointer(context, -1, required);
    context.pop(1);
    return object;
}

PBase* popObjectValue(PScriptContext& context, PClassDescriptor& required)
{
    PClassDescriptor* objectClass = nullptr;
    PBase* object = nullptr;
    bool isObject = context.toObject(-1, &objectClass, &object);
    // Popped before any result is decided, so the stack is balanced on every path, the mismatch
    // included.
    context.pop(1);
    // A nil thus acts as a source of default values, which the caller can tell apart from the null
    // of a class mismatch.
    if (!isObject || !object)
        return required.getDefaultObject();
    if (objectClass && !objectClass->isTypeOf(required)) {
        // The source is not read as the required class.
        ttyPrintf(PTTY_WARNING, "Object obtained from script was of type \"%s\" when an object of type \"%s\" was required.\n",
                  className(objectClass), className(&required));
        return nullptr;
    }
    return object;
}

PResult copyScriptValues(PScriptContext* source, PScriptContext* destination, int32_t first, int32_t count)
{
    if (!source || !destination)
        return PRESULT_NULL_POINTER;
    // Two contexts can wrap the same Lua state, so the states are compared as well as the
    // contexts.
    if (source == destination || source->getState() == destination->getState() || first == 0)
        return PRESULT_INVALID_ARGUMENT;
    lua_State* from = source->getState();
    lua_State* to = destination->getState();
    // Lua's push functions do not grow the stack themselves, so the room is reserved before the
    // first push.
    if (count > 0 && !lua_checkstack(to, count))
        return PRESULT_UNKNOWN_ERROR;
    // A negative index is made absolute so that adding i walks upwards: with five values on the
    // stack, first = -3 becomes 3, and a count of 3 reads slots 3, 4 and 5.
    int32_t start = lua_absindex(from, first);
    for (int32_t i = 0; i < count; ++i) {
        int32_t index = start + i;
        int32_t type = lua_type(from, index);
        switch (type) {
        // A slot beyond the top reads as LUA_TNONE and still yields a nil, so it keeps its place
        // in the copy.
        case LUA_TNIL:
        case LUA_TNONE:
            lua_pushnil(to);
            break;
        case LUA_TBOOLEAN:
            lua_pushboolean(to, lua_toboolean(from, index));
            break;
        case LUA_TLIGHTUSERDATA:
            // The address itself is copied, so both states refer to the same memory.
            lua_pushlightuserdata(to, lua_touserdata(from, index));
            break;
        case LUA_TNUMBER:
            lua_pushnumber(to, lua_tonumber(from, index));
            break;
        case LUA_TSTRING:
            lua_pushstring(to, lua_tostring(from, index)); // up to the first zero byte
            break;
        case LUA_TUSERDATA: {
            PClassDescriptor* objectClass = nullptr;
            PBase* object = nullptr;
            if (source->toObject(index, &objectClass, &object)) {
                // Makes a new userdata in the destination that refers to the same engine object;
                // the object is not copied.
                destination->pushObject(objectClass, object);
            } else {
                ttyPrintf(PTTY_WARNING, "Unsupported user data being copied between script contexts\n");
            }
            break;
        }
        // Nothing is pushed for a table, function or thread: copying 1, {}, 2 leaves 1, 2 on the
        // destination, and the result is still PRESULT_OK.
        default:
            ttyPrintf(PTTY_WARNING, "Unsupported type being copied between script contexts: '%s'\n",
                      lua_typename(from, type));
            break;
        }
    }
    return PRESULT_OK;
}

} // namespace Quelm
