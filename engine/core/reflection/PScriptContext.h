#pragma once

#include <cstdint>

#include "engine/core/reflection/PBase.h"
#include "engine/core/base/PResult.h"

struct lua_State;

namespace Quelm {

class PClassDescriptor;

// A Lua 5.2 state as the engine's reflection sees it. Engine objects travel as full userdata of two words
// {class descriptor, reflected object pointer} whose metatable is the registry's "QuelmObject". Lua's headers
// stay inside the binding's .cpp files.
//
// Debian's Lua numbers are doubles, not the 32-bit floats the engine's scripts were written against: integers
// up to 2^53 travel exactly, and a double pushed to a script is no longer narrowed to float precision.
class PScriptContext {
public:
    static constexpr const char* kObjectMetatable = "QuelmObject";

    // Wraps a state owned elsewhere.
    explicit PScriptContext(lua_State* state) : m_state(state) {}
    PScriptContext(const PScriptContext&) = delete;
    PScriptContext& operator=(const PScriptContext&) = delete;
    ~PScriptContext();

    // A new state of its own with an empty "QuelmObject" metatable and no libraries: the game never creates
    // one; tests and tools do. Null when Lua cannot allocate it.
    static PScriptContext* create();

    lua_State* getState() const { return m_state; }
    int32_t getTop() const;
    void pop(int32_t count);
    // Lua's type code of the value at index (LUA_TNONE for an empty slot) and its name.
    int32_t getType(int32_t index) const;
    const char* getTypeName(int32_t type) const;

    void pushNil();
    void pushBoolean(bool value);
    void pushNumber(double value);
    // 32-bit integers as the scripts see them.
    void pushInteger(int32_t value);
    // Null text pushes nil.
    void pushString(const char* text);
    // An engine object (nil for a null object).
    void pushObject(PClassDescriptor* objectClass, PBase* object);

    bool toBoolean(int32_t index) const;
    double toNumber(int32_t index) const;
    // The integer conversion: the number truncated to 32 bits (x86 result out of range).
    int32_t toInteger(int32_t index) const;
    // Null when the value is neither a string nor a number. The text lives while the value stays on the stack.
    const char* toString(int32_t index) const;
    // False when the value is not an engine object (another userdata is not read as one).
    bool toObject(int32_t index, PClassDescriptor** objectClass, PBase** object) const;

private:
    lua_State* m_state;
    bool m_owned = false;
};

// The engine object at index, checked against the class it must have: null for nil or a value that is not an
// engine object (no message); a class that does not derive from `required` gives the level-1 message and null.
// An object that names no class passes unchecked.
PBase* readObjectPointer(PScriptContext& context, int32_t index, const PClassDescriptor& required);

// Pops the top value and reads it as readObjectPointer does.
PBase* popObjectPointer(PScriptContext& context, const PClassDescriptor& required);

// Pops the top value as the source of a value copy: the object of an engine object whose class derives from
// `required`, `required`'s default object when the value is not an engine object, null (after the level-1
// message) when the class does not derive from it.
PBase* popObjectValue(PScriptContext& context, PClassDescriptor& required);

// Copies `count` values from index `first` of one context's stack onto another's (PResult as documented in
// the binding: 1 null context, 5 same context or index 0, 9 no room).
PResult copyScriptValues(PScriptContext* source, PScriptContext* destination, int32_t first, int32_t count);

} // namespace Quelm
