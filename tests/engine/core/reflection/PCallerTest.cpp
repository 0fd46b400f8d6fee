/*
 * Calls reflected methods and functions through their callers, first with typed argument arrays
 * and then with values on a Lua stack. In the typed form the caller compares argument and result
 * types, runs the bound function and writes into a PCallResult. In the script form it takes the
 * object and arguments off the context's stack and pushes the result. Test classes have to be
 * completed before their members are looked up, which is why the tests start from completed
 * descriptors. Both forms return 1 for a delivered result and 0 for a refused or abandoned call.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include <memory>

#include "tests/engine/core/reflection/ScriptingTestClasses.h"

using namespace Quelm;
using namespace scripting_test;

namespace {

// Passes a failed lookup on as null, so a test can assert on the caller alone. The cast is
// unchecked: hand it only records that came from findMethod or findFunction.
PCaller* callerOf(PClassMember* record) { return record ? static_cast<PClassCallable*>(record)->getCaller() : nullptr; }

PTaggedType tagged(PType* type, bool byReference) { return tagType(type, byReference); }

TEST(PCaller, IsTypeOfAnswersForItselfItsParentAndAnUnrelatedClass)
{
    PClassDescriptor* dog = completed<PTestDog>();
    PClassDescriptor* classClass = completed<PClassDescriptor>();
    PCaller* isTypeOf = callerOf(classClass->findMethod("isTypeOf"));
    ASSERT_NE(isTypeOf, nullptr);

    const PTaggedType boolType = tagged(getTypeDescriptor<bool>(), false);
    struct Row {
        PClassDescriptor* other;
        bool expected;
    };
    for (const Row& row : {Row{dog, true}, Row{completed<PTestAnimal>(), true}, Row{completed<PTestRock>(), false}}) {
        PCallResult<bool> result{};
        // A non-zero start value shows that the call itself writes the word; without it the check
        // for 0 would pass on an untouched result.
        result.m_word = 7;
        const PCallArgument arguments[] = {makeArgument<const PClassDescriptor&>(*row.other)};
        ASSERT_EQ(isTypeOf->call(dog, boolType, &result, arguments), 1);
        EXPECT_EQ(result.m_word, 0u);
        EXPECT_EQ(result.m_value, row.expected) << row.other->getName();
    }

    PCallResult<bool> result{};
    const PCallArgument arguments[] = {makeArgument<const PClassDescriptor&>(*dog)};
    EXPECT_EQ(isTypeOf->call(dog, boolType | 1, &result, arguments), 0) << "the tag bit is part of the type";
    EXPECT_EQ(isTypeOf->call(nullptr, boolType, &result, arguments), 0) << "a method needs an object";

    // The list ends with a zero entry, so it can be walked without a separate count. Here it holds
    // the owning class, the one parameter and the terminator.
    const PTaggedType* types = isTypeOf->getArgumentTypes();
    EXPECT_EQ(types[0], tagged(classClass, true)) << "a method's list starts with its own class";
    EXPECT_EQ(types[1], tagged(classClass, true));
    EXPECT_EQ(types[2], 0u);
    EXPECT_EQ(isTypeOf->getReturnType(), boolType);
}

TEST(PCaller, TypedArgumentsReachTheBoundFunctionAndWrongOnesAreRefused)
{
    PClassDescriptor* animalClass = completed<PTestAnimal>();
    PTestAnimal animal;
    // Callers take the reflected PBase pointer, not the start of the object, so the address is
    // converted once and reused for the calls below.
    PBase* object = animalClass->reflectedFromStart(&animal);
    MessageRecorder messages;

    PCaller* addLegs = callerOf(animalClass->findMethod("addLegs"));
    PCallResult<int32_t> count{};
    // The animal starts with 4 legs, so adding 2 gives 6 both as the result and in the object.
    const PCallArgument two[] = {makeArgument<int32_t>(2)};
    ASSERT_EQ(addLegs->call(object, tagged(getTypeDescriptor<int32_t>(), false), &count, two), 1);
    EXPECT_EQ(count.m_value, 6);
    EXPECT_EQ(animal.m_legs, 6);

    // Types have to match exactly: a double is not converted to the int32_t parameter, and an
    // empty argument list is refused as well. The leg count afterwards shows that neither call
    // reached the function.
    const PCallArgument wrong[] = {makeArgument<double>(2.0)};
    EXPECT_EQ(addLegs->call(object, tagged(getTypeDescriptor<int32_t>(), false), &count, wrong), 0);
    EXPECT_EQ(addLegs->call(object, tagged(getTypeDescriptor<int32_t>(), false), &count, {}), 0);
    EXPECT_EQ(animal.m_legs, 6) << "a refused call is not made";

    // Doubles and 64-bit integers sit behind the word at their own alignment.
    PCaller* scale = callerOf(animalClass->findMethod("scale"));
    PCallResult<double> scaled{};
    // The word in front takes 4 bytes, and a double aligned to 8 then begins at offset 8 after 4
    // bytes of padding.
    static_assert(offsetof(PCallResult<double>, m_value) == 8);
    const PCallArgument scaleArguments[] = {makeArgument<double>(0.5), makeArgument<int64_t>(-10)};
    ASSERT_EQ(scale->call(object, tagged(getTypeDescriptor<double>(), false), &scaled, scaleArguments), 1);
    // The animal still has the 6 legs from above, so the expected value is 6 * 0.5 - 10 = -7.
    EXPECT_EQ(scaled.m_value, 6 * 0.5 - 10);

    // A reference result is written as a pointer; the call is made even when the expected type differs.
    PCaller* getSelf = callerOf(animalClass->findMethod("getSelf"));
    PCallResult<PTestAnimal*> self{};
    EXPECT_EQ(getSelf->call(object, tagged(animalClass, true), &self, {}), 1);
    EXPECT_EQ(self.m_value, &animal);

    // Functions take no object.
    PCaller* countFunction = callerOf(animalClass->findFunction("Count"));
    ASSERT_NE(countFunction, nullptr);
    PCallResult<uint32_t> counted{};
    const PCallArgument none[] = {makeArgument<const PTestAnimal*>(nullptr)};
    EXPECT_EQ(countFunction->call(nullptr, tagged(getTypeDescriptor<uint32_t>(), false), &counted, none), 1);
    EXPECT_EQ(counted.m_value, 99u);
    // Unlike a method's list, a function's list has no entry for an owning object: the first entry
    // is already the first parameter.
    EXPECT_EQ(countFunction->getArgumentTypes()[0], tagged(animalClass, true));
}

TEST(PCaller, AnObjectByValueWithoutASourceIsTheDefaultInstance)
{
    PClassDescriptor* typedClass = completed<PTestTypedObject>();
    (void)typedClass;
    using Caller = PInternal::PCallerImplementation::PFunctionCallerConcrete<PBase*, PTestTypedObject>;
    // Folds both fields into one pointer. The object comes back only if the class is the base
    // class; otherwise the result is address 1, which matches neither null nor the rock. The plus
    // turns the lambda into a plain function pointer.
    Caller caller(+[](PTestTypedObject typed) {
        return typed.m_classDescriptor == PClassDescriptorBase::getInstance() ? typed.m_object
                                                                                : reinterpret_cast<PBase*>(1);
    });
    MessageRecorder messages;
    PCallResult<PBase*> result{};
    // This argument carries the type but no object to copy from, so the caller substitutes the
    // default instance and prints the warning checked below.
    PCallArgument missing = makeArgument<PTestTypedObject>(PTestTypedObject{});
    ASSERT_EQ(caller.call(nullptr, tagged(getTypeDescriptor<PBase>(), true), &result, {&missing, 1}), 1);
    EXPECT_EQ(result.m_value, nullptr);
    EXPECT_TRUE(messages.saw(PTTY_WARNING, "Returning default instance since objects cannot be passed via varargs.\n"));

    PTestRock rock;
    PTestTypedObject given{&rock, PClassDescriptorBase::getInstance()};
    PCallArgument present = makeObjectArgument(given);
    ASSERT_EQ(caller.call(nullptr, tagged(getTypeDescriptor<PBase>(), true), &result, {&present, 1}), 1);
    EXPECT_EQ(result.m_value, &rock) << "a typed argument array can carry the object itself";
}

TEST(PCaller, ASecondRecordOfAListedNameStaysOut)
{
    PClassDescriptor* animalClass = completed<PTestAnimal>();
    // Walks the method list itself, because a lookup by name returns one record whether or not a
    // second one of that name had been linked.
    uint32_t named = 0;
    for (PClassMember* method : animalClass->m_methods)
        named += std::strcmp(method->getName(), "getLegs") == 0;
    EXPECT_EQ(named, 1u);
    PTestAnimal animal;
    PCallResult<int32_t> legs{};
    EXPECT_EQ(callerOf(animalClass->findMethod("getLegs"))
                  ->call(animalClass->reflectedFromStart(&animal), tagged(getTypeDescriptor<int32_t>(), false), &legs,
                         {}),
              1);
    EXPECT_EQ(legs.m_value, 4) << "the first record keeps the name";
}

// ---- Calls from a script context.

class ScriptCall : public ::testing::Test {
protected:
    // Classes are registered before the context is created, and both animal classes are completed
    // before a test pushes an object. The context is new for every test, so the stack counts below
    // start from zero.
    void SetUp() override
    {
        registerTestClasses();
        m_context.reset(PScriptContext::create());
        ASSERT_NE(m_context, nullptr);
        m_animalClass = completed<PTestAnimal>();
        completed<PTestDog>();
    }
    lua_State* L() { return m_context->getState(); }

    std::unique_ptr<PScriptContext> m_context;
    PClassDescriptor* m_animalClass = nullptr;
};

TEST_F(ScriptCall, ArgumentsComeOffTheStackAndTheResultIsPushed)
{
    // A dog is pushed although the methods belong to the animal class: an object of a derived
    // class is accepted as the method's object.
    PTestDog dog;
    PCaller* greet = callerOf(m_animalClass->findMethod("greet"));
    // The object goes on the stack first and the arguments follow in parameter order.
    m_context->pushObject(getTypeDescriptor<PTestDog>(), &dog);
    m_context->pushString("lua");
    ASSERT_EQ(greet->callFromScriptContext(*m_context), 1);
    ASSERT_EQ(m_context->getTop(), 1) << "object and arguments leave, the result stays";
    EXPECT_STREQ(m_context->toString(-1), "hello lua");
    m_context->pop(1);

    PCaller* scale = callerOf(m_animalClass->findMethod("scale"));
    m_context->pushObject(getTypeDescriptor<PTestDog>(), &dog);
    m_context->pushNumber(2.5);
    m_context->pushNumber(3.0);
    ASSERT_EQ(scale->callFromScriptContext(*m_context), 1);
    // The dog has 4 legs, so the result is 4 * 2.5 + 3 = 13.
    EXPECT_EQ(m_context->toNumber(-1), 4 * 2.5 + 3);
    m_context->pop(1);

    PCaller* getSelf = callerOf(m_animalClass->findMethod("getSelf"));
    m_context->pushObject(getTypeDescriptor<PTestDog>(), &dog);
    ASSERT_EQ(getSelf->callFromScriptContext(*m_context), 1);
    PClassDescriptor* resultClass = nullptr;
    PBase* resultObject = nullptr;
    ASSERT_TRUE(m_context->toObject(-1, &resultClass, &resultObject));
    EXPECT_EQ(resultClass, m_animalClass) << "pushed as the result's class";
    // The same address comes back, so the script receives a reference to the dog and not a copy.
    EXPECT_EQ(resultObject, static_cast<PBase*>(&dog));
    m_context->pop(1);
}

TEST_F(ScriptCall, TypedObjectResultsArePushedAsTheirObjectOrNil)
{
    // With no object set in m_typed the method still returns one value, nil, so the call counts as
    // made and there is something to pop.
    PTestAnimal animal;
    PCaller* getTyped = callerOf(m_animalClass->findMethod("getTyped"));
    m_context->pushObject(m_animalClass, &animal);
    ASSERT_EQ(getTyped->callFromScriptContext(*m_context), 1);
    EXPECT_EQ(m_context->getType(-1), LUA_TNIL);
    m_context->pop(1);

    PTestRock rock;
    // Both the object and its class are set. The script then sees a rock, not the typed object
    // that wraps it.
    animal.m_typed = {&rock, completed<PTestRock>()};
    m_context->pushObject(m_animalClass, &animal);
    ASSERT_EQ(getTyped->callFromScriptContext(*m_context), 1);
    PClassDescriptor* objectClass = nullptr;
    PBase* object = nullptr;
    ASSERT_TRUE(m_context->toObject(-1, &objectClass, &object));
    EXPECT_EQ(objectClass, completed<PTestRock>());
    EXPECT_EQ(object, static_cast<PBase*>(&rock));
    m_context->pop(1);
}

TEST_F(ScriptCall, AnObjectOfAnotherClassAbandonsTheCall)
{
    MessageRecorder messages;
    PTestRock rock;
    PCaller* addLegs = callerOf(m_animalClass->findMethod("addLegs"));
    // The rock takes the place of the animal, so the object check fails even though the number
    // after it is a valid argument.
    m_context->pushObject(completed<PTestRock>(), &rock);
    m_context->pushNumber(1);
    EXPECT_EQ(addLegs->callFromScriptContext(*m_context), 0);
    // An abandoned call still removes the object and the argument it was given, leaving nothing
    // for the script to clean up.
    EXPECT_EQ(m_context->getTop(), 0);
    EXPECT_TRUE(messages.saw(PTTY_WARNING, "Object pointer obtained from script was of type \"PTestRock\" when an "
                                           "object of type \"PTestAnimal\" was required.\n"));

    // Here the object is missing altogether. In contrast to the wrong class above, the call is
    // turned down before it touches the stack, so the number stays.
    m_context->pushNumber(1);
    EXPECT_EQ(addLegs->callFromScriptContext(*m_context), 0) << "too few values on the stack";
    EXPECT_EQ(m_context->getTop(), 1);
}

} // namespace
