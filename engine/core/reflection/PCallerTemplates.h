#pragma once

#include <concepts>
#include <cstddef>
#include <new>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/reflection/PCaller.h"
#include "engine/core/reflection/PClassCallable.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/core/reflection/PScriptContext.h"
#include "engine/core/base/PTTYCallback.h"

namespace Quelm {

// An object paired with the class it is known as (the typed object of the core classes): pushed to scripts as
// that object of that class.
template <typename T>
concept PTypedObjectLike = requires(T t) {
    { t.m_object } -> std::convertible_to<PBase*>;
    { t.m_classDescriptor } -> std::convertible_to<const PClassDescriptor*>;
};

namespace PInternal::PCallerImplementation {

template <typename A>
using Bare = std::remove_cv_t<std::remove_pointer_t<std::remove_reference_t<A>>>;

template <typename A>
constexpr bool kByReference = std::is_reference_v<A> || std::is_pointer_v<A>;

// How a value of A is kept between reading and the call: references as pointers.
template <typename A>
using Stored = std::conditional_t<std::is_reference_v<A>, std::remove_reference_t<A>*, std::remove_cv_t<A>>;

template <typename A>
PTaggedType taggedTypeOf()
{
    if constexpr (std::is_void_v<A>)
        return 0;
    else
        return tagType(getTypeDescriptor<Bare<A>>(), kByReference<A>);
}

// Removes `consumed` values lying below the `pushed` top ones.
void removeBelowTop(PScriptContext& context, int32_t consumed, int32_t pushed);
// Pushes a copy of the value at index.
void pushValueCopy(PScriptContext& context, int32_t index);

template <typename T>
T defaultInstance()
{
    T value{};
    if constexpr (PTypedObjectLike<T>) {
        value.m_object = nullptr;
        value.m_classDescriptor = PClassDescriptorBase::getInstance();
    }
    return value;
}

// Argument i of a typed array into its stored form; false when the argument was made for another type.
template <typename A>
bool fromArgument(const PCallArgument& argument, Stored<A>& out)
{
    if (argument.m_type != taggedTypeOf<A>())
        return false;
    if constexpr (std::is_reference_v<A>) {
        out = static_cast<Stored<A>>(const_cast<void*>(argument.m_pointer));
        return out != nullptr; // a reference is never bound to nothing
    } else if constexpr (std::is_pointer_v<A>) {
        out = static_cast<Stored<A>>(const_cast<void*>(argument.m_pointer));
    } else if constexpr (std::is_floating_point_v<A>) {
        out = A(argument.m_number);
    } else if constexpr (std::is_integral_v<A>) {
        out = A(argument.m_integer);
    } else if (argument.m_pointer) {
        out = *static_cast<const A*>(argument.m_pointer);
    } else {
        ttyPrintf(PTTY_WARNING, "Returning default instance since objects cannot be passed via varargs.\n");
        out = defaultInstance<A>();
    }
    return true;
}

// The script value at index into its stored form; false abandons the call.
template <typename A>
bool fromScript(PScriptContext& context, int32_t index, Stored<A>& out)
{
    using T = Bare<A>;
    if constexpr (std::is_same_v<A, bool>) {
        out = context.toBoolean(index);
    } else if constexpr (std::is_floating_point_v<A>) {
        out = A(context.toNumber(index));
    } else if constexpr (std::is_integral_v<A>) {
        out = A(context.toInteger(index));
    } else if constexpr (std::is_same_v<T, char> && std::is_pointer_v<A>) {
        out = context.toString(index); // stays valid: the arguments leave the stack after the call
    } else if constexpr (std::is_pointer_v<A> || std::is_reference_v<A>) {
        PBase* object = readObjectPointer(context, index, *getTypeDescriptor<T>());
        out = object ? objectFromReflected<T>(object) : nullptr;
        if constexpr (std::is_reference_v<A>)
            return out != nullptr;
    } else if constexpr (PTypedObjectLike<A>) {
        out = defaultInstance<A>();
        PClassDescriptor* objectClass = nullptr;
        PBase* object = nullptr;
        if (context.toObject(index, &objectClass, &object) && object) {
            out.m_object = object;
            out.m_classDescriptor = objectClass ? objectClass : PClassDescriptorBase::getInstance();
        }
    } else {
        static_assert(std::is_copy_assignable_v<A>, "objects by value must be copyable");
        out = defaultInstance<A>();
        pushValueCopy(context, index);
        getTypeDescriptor<T>()->getValueFromScriptContext(context, &out);
    }
    return true;
}

template <typename A>
decltype(auto) use(Stored<A>& stored)
{
    if constexpr (std::is_reference_v<A>)
        return static_cast<A>(*stored);
    else
        return static_cast<A>(stored);
}

// Pushes a result; the number of values pushed.
template <typename R>
int32_t pushResult(PScriptContext& context, Stored<R>& result)
{
    using T = Bare<R>;
    if constexpr (std::is_same_v<R, bool>) {
        context.pushBoolean(result);
    } else if constexpr (std::is_floating_point_v<R>) {
        context.pushNumber(double(result));
    } else if constexpr (std::is_integral_v<R>) {
        context.pushInteger(int32_t(uint32_t(result)));
    } else if constexpr (std::is_same_v<T, char> && std::is_pointer_v<R>) {
        context.pushString(result);
    } else if constexpr (std::is_pointer_v<R> || std::is_reference_v<R>) {
        T* object = const_cast<T*>(result);
        context.pushObject(getTypeDescriptor<T>(), object ? reflectedFromObject(object) : nullptr);
    } else {
        // A result object by value would be referred to after it is gone: only typed objects are returned so.
        static_assert(PTypedObjectLike<R>, "script-callable results by value must be typed objects");
        context.pushObject(const_cast<PClassDescriptor*>(static_cast<const PClassDescriptor*>(result.m_classDescriptor)),
                           result.m_object);
    }
    return 1;
}

template <typename R>
int32_t writeResult(PTaggedType expectedType, void* record, Stored<R>& result)
{
    if (!record || expectedType != taggedTypeOf<R>())
        return 0;
    using V = Stored<R>;
    auto* typed = static_cast<PCallResult<V>*>(record);
    typed->m_word = 0;
    ::new (static_cast<void*>(&typed->m_value)) V(result);
    return 1;
}

// The shared body of both caller kinds: F invokes the bound function with the stored arguments.
template <typename R, typename... A>
struct Signature {
    using Arguments = std::tuple<Stored<A>...>;

    template <typename F>
    static int32_t fromScript(PScriptContext& context, int32_t below, F&& invoke)
    {
        // Arguments sit on top, the last one highest; they are read in place and leave the stack after the call.
        constexpr int32_t n = int32_t(sizeof...(A));
        if (context.getTop() < n + below)
            return 0; // too few values: nothing to read them from
        Arguments arguments{};
        bool complete = readAll(context, arguments, std::index_sequence_for<A...>{});
        int32_t pushed = 0;
        if (complete) {
            if constexpr (std::is_void_v<R>) {
                if (!invoke(arguments, below))
                    complete = false;
            } else {
                Stored<R> result{};
                if (invoke(arguments, below, result)) {
                    // Keep the result above the popped arguments.
                    pushed = pushResult<R>(context, result);
                }
            }
        }
        settle(context, n + below, pushed);
        return pushed;
    }

    template <size_t... I>
    static bool readAll(PScriptContext& context, Arguments& arguments, std::index_sequence<I...>)
    {
        constexpr int32_t n = int32_t(sizeof...(A));
        return (PCallerImplementation::fromScript<A>(context, int32_t(I) - n, std::get<I>(arguments)) && ...);
    }

    template <size_t... I>
    static bool takeAll(std::span<const PCallArgument> given, Arguments& arguments, std::index_sequence<I...>)
    {
        if (given.size() != sizeof...(A)) {
            ttyPrintf(PTTY_WARNING, "Call given %zu arguments where %zu are required\n", given.size(), sizeof...(A));
            return false;
        }
        bool ok = (fromArgument<A>(given[I], std::get<I>(arguments)) && ...);
        if (!ok)
            ttyPrintf(PTTY_WARNING, "Call given an argument of another type\n");
        return ok;
    }

    static const PTaggedType* argumentTypes(PTaggedType self)
    {
        static const PTaggedType list[] = {self, taggedTypeOf<A>()..., 0};
        return self ? list : list + 1;
    }

    // Removes the consumed values below the pushed results.
    static void settle(PScriptContext& context, int32_t consumed, int32_t pushed);
};


template <typename R, typename... A>
void Signature<R, A...>::settle(PScriptContext& context, int32_t consumed, int32_t pushed)
{
    removeBelowTop(context, consumed, pushed);
}

template <typename C, typename R, typename... A>
class PMethodCallerConcrete : public PCaller {
public:
    using Method = R (C::*)(A...);
    using ConstMethod = R (C::*)(A...) const;
    using S = Signature<R, A...>;

    explicit PMethodCallerConcrete(Method method) : m_method(method) {}
    explicit PMethodCallerConcrete(ConstMethod method) : m_constMethod(method) {}

    int32_t callFromScriptContext(PScriptContext& context) override
    {
        constexpr int32_t objectIndex = -int32_t(sizeof...(A)) - 1;
        auto invoke = [&](typename S::Arguments& arguments, int32_t, auto&... result) {
            PBase* object = readObjectPointer(context, objectIndex, *getTypeDescriptor<C>());
            if (!object)
                return false;
            invokeOn(*objectFromReflected<C>(object), arguments, result...);
            return true;
        };
        return S::fromScript(context, 1, invoke);
    }

    int32_t call(PBase* object, PTaggedType expectedType, void* result, std::span<const PCallArgument> given) override
    {
        if (!object)
            return 0;
        typename S::Arguments arguments{};
        if (!S::takeAll(given, arguments, std::index_sequence_for<A...>{}))
            return 0;
        C& target = *objectFromReflected<C>(object);
        if constexpr (std::is_void_v<R>) {
            invokeOn(target, arguments);
            return 0;
        } else {
            Stored<R> value{};
            invokeOn(target, arguments, value);
            return writeResult<R>(expectedType, result, value);
        }
    }

    PTaggedType getReturnType() override { return taggedTypeOf<R>(); }
    const PTaggedType* getArgumentTypes() override { return S::argumentTypes(taggedTypeOf<C&>()); }

    Method m_method = nullptr;
    ConstMethod m_constMethod = nullptr;

private:
    template <typename... Out>
    void invokeOn(C& object, typename S::Arguments& arguments, Out&... result)
    {
        std::apply(
            [&](auto&... stored) {
                if constexpr (sizeof...(Out) == 0) {
                    if (m_constMethod)
                        (object.*m_constMethod)(use<A>(stored)...);
                    else
                        (object.*m_method)(use<A>(stored)...);
                } else {
                    auto keep = [&](auto&& value) {
                        if constexpr (std::is_reference_v<R>)
                            ((result = &value), ...);
                        else
                            ((result = value), ...);
                    };
                    if (m_constMethod)
                        keep((object.*m_constMethod)(use<A>(stored)...));
                    else
                        keep((object.*m_method)(use<A>(stored)...));
                }
            },
            arguments);
    }
};

template <typename R, typename... A>
class PFunctionCallerConcrete : public PCaller {
public:
    using Function = R (*)(A...);
    using S = Signature<R, A...>;

    explicit PFunctionCallerConcrete(Function function) : m_function(function) {}

    int32_t callFromScriptContext(PScriptContext& context) override
    {
        auto invoke = [&](typename S::Arguments& arguments, int32_t, auto&... result) {
            invokeWith(arguments, result...);
            return true;
        };
        return S::fromScript(context, 0, invoke);
    }

    int32_t call(PBase*, PTaggedType expectedType, void* result, std::span<const PCallArgument> given) override
    {
        typename S::Arguments arguments{};
        if (!S::takeAll(given, arguments, std::index_sequence_for<A...>{}))
            return 0;
        if constexpr (std::is_void_v<R>) {
            invokeWith(arguments);
            return 0;
        } else {
            Stored<R> value{};
            invokeWith(arguments, value);
            return writeResult<R>(expectedType, result, value);
        }
    }

    PTaggedType getReturnType() override { return taggedTypeOf<R>(); }
    const PTaggedType* getArgumentTypes() override { return S::argumentTypes(0); }

    Function m_function;

private:
    template <typename... Out>
    void invokeWith(typename S::Arguments& arguments, Out&... result)
    {
        std::apply(
            [&](auto&... stored) {
                if constexpr (sizeof...(Out) == 0) {
                    m_function(use<A>(stored)...);
                } else {
                    decltype(auto) value = m_function(use<A>(stored)...);
                    if constexpr (std::is_reference_v<R>)
                        ((result = &value), ...);
                    else
                        ((result = value), ...);
                }
            },
            arguments);
    }
};

template <typename C, typename R, typename... A>
PMethodCallerConcrete<C, R, A...> makeCaller(R (C::*method)(A...));
template <typename C, typename R, typename... A>
PMethodCallerConcrete<C, R, A...> makeCaller(R (C::*method)(A...) const);
template <typename R, typename... A>
PFunctionCallerConcrete<R, A...> makeCaller(R (*function)(A...));

} // namespace PInternal::PCallerImplementation

// A typed argument for a call: A is the parameter type of the bound function (`const PClassDescriptor&`,
// `const char*`, `unsigned int`, ...).
template <typename A>
PCallArgument makeArgument(A value)
{
    using namespace PInternal::PCallerImplementation;
    PCallArgument argument;
    argument.m_type = taggedTypeOf<A>();
    if constexpr (std::is_reference_v<A>)
        argument.m_pointer = &value;
    else if constexpr (std::is_pointer_v<A>)
        argument.m_pointer = value;
    else if constexpr (std::is_floating_point_v<A>)
        argument.m_number = double(value);
    else if constexpr (std::is_integral_v<A>)
        argument.m_integer = int64_t(value);
    else
        argument.m_pointer = nullptr; // an object by value: see makeObjectArgument
    return argument;
}

// An object by value, copied from `object` when the call is made (it must live until then).
template <typename A>
PCallArgument makeObjectArgument(const A& object)
{
    PCallArgument argument;
    argument.m_type = PInternal::PCallerImplementation::taggedTypeOf<A>();
    argument.m_pointer = &object;
    return argument;
}

// Registers a script-callable method (Function is a member function) or function (a free or static function)
// of the class, once per process. A name already listed keeps its first record.
template <auto Function>
PClassCallable* addMethod(PClassDescriptor& owner, const char* name)
{
    using CallerType = decltype(PInternal::PCallerImplementation::makeCaller(Function));
    static CallerType caller(Function);
    static PClassCallable record(&owner, name, 0);
    linkCallable(owner.m_methods, owner.findMethod(name), record, caller);
    return &record;
}

template <auto Function>
PClassCallable* addFunction(PClassDescriptor& owner, const char* name)
{
    using CallerType = decltype(PInternal::PCallerImplementation::makeCaller(Function));
    static CallerType caller(Function);
    static PClassCallable record(&owner, name, 0);
    linkCallable(owner.m_functions, owner.findFunction(name), record, caller);
    return &record;
}

} // namespace Quelm
