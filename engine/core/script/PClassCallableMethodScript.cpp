/*
 * Lets a Lua function in a script chunk act as a method of a reflected class. A record gets its
 * strings first, then setUp publishes its name to the owning class and installs the embedded
 * caller. Both call paths borrow a context from a scheduler's pool, load and run the chunk there,
 * push the entry point, add the arguments, and make a protected call for one result. A call coming
 * from a script falls back to the calling context when no pooled one is free, while a native call
 * gives up and returns 0. Each path returns the borrowed context after its work, whether or not
 * the script failed.
 */
#include "engine/core/script/PClassCallableMethodScript.h"

#include <lua.hpp>

#include "engine/core/reflection/PBasicTypes.h"
#include "engine/core/reflection/PClassDescriptor.h"
#include "engine/core/reflection/PContainerReflection.h"
#include "engine/core/reflection/PInstanceList.h"
#include "engine/core/script/PScheduler.h"
#include "engine/core/script/PScript.h"
#include "engine/core/reflection/PScriptContext.h"
#include "engine/core/base/PTTYCallback.h"

namespace Quelm {

using PScripting::PScheduler;

namespace {

// Covers both a string without storage, whose c_str() is null, and one holding just the
// terminator.
bool isEmpty(const PString& text) { return !text.c_str() || !*text.c_str(); }

// Loads and runs the chunk, then pushes its entry point; false (with nothing left pushed) when any step fails.
bool prepareEntryPoint(PScriptContext& context, const PClassCallableMethodScript& method)
{
    lua_State* state = context.getState();
    if (!method.m_script || !loadScriptChunk(context, *method.m_script))
        return false;
    // Running the chunk is what defines its globals, so the entry point can be looked up only
    // afterwards. This happens on each call, so top-level statements of the chunk run again each
    // time.
    int status = lua_pcall(state, 0, 0, 0);
    if (status != LUA_OK) {
        // The message belongs to the Lua value on the stack, so it is printed before the pop.
        ttyPrintf(PTTY_ERROR, "execute: lua_pcall failed - error code: %d\n%s\n", status, lua_tostring(state, -1));
        lua_pop(state, 1);
        return false;
    }
    lua_getglobal(state, method.m_entryPoint.c_str());
    // A missing global is pushed as nil. Popping it keeps the promise that a false return leaves
    // the stack as it was.
    if (lua_isnil(state, -1)) {
        lua_pop(state, 1);
        return false;
    }
    return true;
}

// Expects the function with argumentCount values above it on the stack, and consumes them all
// whether the call succeeds or fails.
bool callEntryPoint(PScriptContext& context, int32_t argumentCount)
{
    lua_State* state = context.getState();
    // Asking for one result makes Lua pad with nil or drop extras, so callers find exactly one
    // value on success.
    int status = lua_pcall(state, argumentCount, 1, 0);
    if (status != LUA_OK) {
        ttyPrintf(PTTY_ERROR, "execute: lua_pcall failed - error code: %d\n%s\n", status, lua_tostring(state, -1));
        lua_pop(state, 1);
        return false;
    }
    return true;
}

// Pushes one typed argument the way a script receives it; false for a type scripts cannot take.
bool pushArgument(PScriptContext& context, const PCallArgument& argument)
{
    // Bit 0 of a tagged type marks a reference and the remaining bits are the PType address, so
    // the bit is masked off before the pointer is compared.
    const PType* type = reinterpret_cast<const PType*>(argument.m_type & ~PTaggedType(1));
    bool byReference = (argument.m_type & 1) != 0;
    if (byReference) {
        if (type != getTypeDescriptor<PBase>())
            return false;
        context.pushObject(getTypeDescriptor<PBase>(), static_cast<PBase*>(const_cast<void*>(argument.m_pointer)));
        return true;
    }
    if (type == getTypeDescriptor<bool>()) {
        context.pushBoolean(argument.m_integer != 0);
    } else if (type == getTypeDescriptor<float>() || type == getTypeDescriptor<double>()) {
        context.pushNumber(argument.m_number);
    } else if (type == getTypeDescriptor<char>() || type == getTypeDescriptor<unsigned char>() ||
               type == getTypeDescriptor<short>() || type == getTypeDescriptor<unsigned short>() ||
               type == getTypeDescriptor<int>() || type == getTypeDescriptor<unsigned int>() ||
               type == getTypeDescriptor<long long>() || type == getTypeDescriptor<unsigned long long>() ||
               type == getTypeDescriptor<PQWord>()) {
        // For example, an unsigned 4,294,967,295 reaches the script as -1.
        context.pushInteger(int32_t(uint32_t(uint64_t(argument.m_integer)))); // the low 32 bits
    } else {
        return false;
    }
    return true;
}

} // namespace

// No name is passed because m_nameAsString is still empty here. Fill in the strings, then call
// setUp.
PClassCallableMethodScript::PClassCallableMethodScript(PClassDescriptor* owner) : PClassCallable(owner, nullptr, 0) {}

PClassCallableMethodScript::~PClassCallableMethodScript()
{
    if (PSimpleDoubleListElement<PClassMember>::isLinked())
        PSimpleDoubleListElement<PClassMember>::unlink();
    // m_name points into m_nameAsString, which is destroyed before the base class destructor runs,
    // so the pointer is cleared while it is still valid.
    m_name = nullptr;
}

void PClassCallableMethodScript::registerMembers(PClassDescriptor& d)
{
    using M = PClassCallableMethodScript;
    addMember<&M::m_script>(d, "m_script");
    addMember<&M::m_nameAsString>(d, "m_nameAsString");
    addMember<&M::m_entryPoint>(d, "m_entryPoint");
}

PResult PClassCallableMethodScript::fixupLoadedInstances(PInstanceList* instances)
{
    return forEachInstance(instances, [](PBase* object) {
        auto* record = static_cast<PClassCallableMethodScript*>(object);
        record->PSimpleDoubleListElement<PClassMember>::selfLink();
        // The name lives in m_nameAsString, which the cluster owns: the record must not free it.
        record->m_flags &= ~uint32_t(PMEMBER_OWNS_NAME);
        ::new (static_cast<void*>(&record->m_callerScript)) PCallerScript(*record);
        // Comes last because it tests the link, which selfLink has just reset from its file
        // contents, and stores the address of the caller rebuilt above.
        record->setUp();
    });
}

void PClassCallableMethodScript::setUp()
{
    // Borrows the string's buffer, so a later change to m_nameAsString needs another setUp. It
    // must precede findMethod, which searches by this name.
    m_name = m_nameAsString.c_str();
    if (m_classDescriptor && !isEmpty(m_nameAsString) && !m_classDescriptor->findMethod(m_name) &&
        !PSimpleDoubleListElement<PClassMember>::isLinked())
        m_classDescriptor->m_methods.pushBack(this);
    // Stored even when the name was empty or taken, so the record can still be called through its
    // caller.
    m_caller = &m_callerScript;
}

const PTaggedType* PClassCallableMethodScript::PCallerScript::getArgumentTypes()
{
    // Static, so the returned pointer outlives the call. The single 0 entry describes no argument
    // types.
    static const PTaggedType none[] = {0};
    return none;
}

// Returns how many values it left on the calling stack above the arguments: 1 after a successful
// call whose result could be delivered, otherwise 0.
int32_t PClassCallableMethodScript::PCallerScript::callFromScriptContext(PScriptContext& calling)
{
    if (isEmpty(m_method.m_entryPoint))
        return 0;
    PScheduler* scheduler = PScheduler::GetCurrentScheduler();
    PScriptContext* pooled = scheduler ? scheduler->takeContext() : nullptr;
    PScriptContext& context = pooled ? *pooled : calling;
    int32_t onEntry = calling.getTop();
    int32_t gained = 0;
    if (prepareEntryPoint(context, m_method)) {
        bool ready = true;
        if (&context == &calling) {
            // The call consumes its arguments, so copies go above the function and the originals
            // stay put. With two arguments the stack is a, b, function, a, b before the call and
            // a, b, result after it, which gives 3 - 2 = 1 gained.
            for (int32_t i = 1; i <= onEntry; ++i)
                lua_pushvalue(calling.getState(), i);
        } else {
            int32_t before = context.getTop();
            copyScriptValues(&calling, &context, 1, onEntry);
            ready = context.getTop() - before == onEntry; // a value that cannot be copied leaves the call out
            // Removes the values that did get across and the function below them. If one of three
            // arguments was copied, this pops 1 + 1 = 2.
            if (!ready)
                context.pop(context.getTop() - before + 1);
        }
        if (ready && callEntryPoint(context, onEntry)) {
            if (&context != &calling) {
                copyScriptValues(&context, &calling, -1, 1);
                context.pop(1);
            }
            gained = calling.getTop() - onEntry;
        }
    }
    // The fallback to the calling context took nothing from the pool, so nothing may be given back
    // for it.
    if (pooled)
        scheduler->giveBackContext();
    return gained;
}

int32_t PClassCallableMethodScript::PCallerScript::call(PBase* object, PTaggedType expectedType, void* result,
                                                         std::span<const PCallArgument> arguments)
{
    if (!result || isEmpty(m_method.m_entryPoint))
        return 0;
    PScheduler* scheduler = nullptr;
    PScriptContext* context = nullptr;
    // The second scheduler is asked first; the current one serves when that is unset or has no
    // free context.
    for (PScheduler* candidate : {PScheduler::s_secondScheduler, PScheduler::GetCurrentScheduler()}) {
        if (candidate && (context = candidate->takeContext())) {
            scheduler = candidate;
            break;
        }
    }
    if (!context)
        return 0;
    int32_t written = 0;
    // Remembered so that one pop at the end restores the pooled stack on all paths, however much
    // the result readers took off.
    int32_t base = context->getTop();
    if (prepareEntryPoint(*context, m_method)) {
        context->pushObject(getTypeDescriptor<PBase>(), object);
        // Counts the values really pushed, since lua_pcall finds the function by counting down
        // from the top. The object adds one more.
        int32_t pushed = 0;
        for (size_t i = 0; i < arguments.size(); ++i) {
            if (pushArgument(*context, arguments[i]))
                ++pushed;
            else
                ttyPrintf(PTTY_WARNING, "Unable to copy argument %d from varargs list to context\n", int32_t(i + 1));
        }
        if (callEntryPoint(*context, 1 + pushed)) {
            PType* type = reinterpret_cast<PType*>(expectedType & ~PTaggedType(1));
            bool byReference = (expectedType & 1) != 0;
            auto* record = static_cast<uint8_t*>(result);
            if (byReference && type == getTypeDescriptor<PBase>()) {
                auto* typed = static_cast<PCallResult<PBase*>*>(result);
                typed->m_word = 0;
                typed->m_value = popObjectPointer(*context, *getTypeDescriptor<PBase>());
                written = 1;
            } else if (!byReference && type && !type->asClassDescriptor() && !type->asNamedSemanticDescriptor()) {
                // A basic value behind the word, at its natural alignment.
                uint32_t alignment = type->getAlignment();
                // Rounds the 4 bytes of the word up to the value's alignment: alignment 1 or 4
                // gives offset 4, alignment 8 gives (4 + 7) / 8 * 8 = 8.
                uint32_t offset = (uint32_t(sizeof(uint32_t)) + alignment - 1) / alignment * alignment;
                *reinterpret_cast<uint32_t*>(record) = 0;
                type->getValueFromScriptContext(*context, record + offset);
                written = 1;
            } else {
                ttyPrintf(PTTY_WARNING, "Unable to get return value context\n");
            }
        }
    }
    context->pop(context->getTop() - base);
    scheduler->giveBackContext();
    return written;
}

} // namespace Quelm
