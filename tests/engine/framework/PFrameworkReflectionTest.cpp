/*
 * Checks that the framework's classes are registered for reflection with the right order, flags,
 * members and methods, and that scripts and native callers can use them. A fixture runs the
 * registrations before each test, and each test first asserts that they succeeded. The script test
 * adds small Lua bridge functions that find methods and functions by name and run them through
 * their callers. The later tests cover the deep copy of a mapper, the cloning of input sources and
 * how the mapper tells the kinds of source apart.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/reflection/PCallerTemplates.h"
#include "engine/core/reflection/PClassPlaceholder.h"
#include "engine/core/reflection/PNamespace.h"
#include "engine/core/reflection/PScriptContext.h"
#include "engine/framework/PApplication.h"
#include "engine/framework/PApplicationViewport.h"
#include "engine/framework/PInputAction.h"
#include "engine/framework/PInputMapper.h"
#include "engine/framework/PInputSourceDeviceless.h"
#include "engine/framework/PInputSourceJoypadAxis.h"
#include "engine/framework/PInputSourceJoypadButton.h"
#include "engine/framework/PInputSourceKey.h"
#include "engine/framework/PInputSourceMouseButton.h"
#include "engine/framework/PInputSourceMouseDelta.h"
#include "tests/engine/framework/FrameworkTestSupport.h"

using namespace Quelm;
using namespace Quelm::PFramework;

namespace {

// The registrations as the program entry runs them, and the application's registerClasses.
struct FrameworkReflection : testing::Test {
    // The members are constructed before this body runs, so the application already exists when
    // its classes are registered. GoogleTest makes a new fixture for each test, so both calls are
    // repeated within one process and must tolerate that.
    FrameworkReflection()
    {
        prepareFrameworkRegistrations();
        // Stored instead of asserted, because a fatal GoogleTest assertion can't be used in a
        // constructor. Each test asserts it as its first step, as nothing after it makes sense
        // without the registrations.
        m_registered = m_application.registerClasses();
    }

    // An application whose last time step a test can set.
    struct TestApplication : PApplication {
        void setTimeStep(double seconds) { m_timeStep = seconds; }
        void setElapsedTime(double seconds) { m_elapsedTime = seconds; }
    };

    TestApplication m_application;
    PResult m_registered;
};

// A mouse-delta source without modifier reads delta x * 0.05 * scale: a value without devices.
std::unique_ptr<PInputSource> deltaSource(float scale)
{
    auto source = std::make_unique<PInputSourceMouseDeltaX>(
        PNamedSemanticValues<PInputMouseButtonSemantic>::find("Empty"), nullptr);
    source->m_scale = scale;
    return source;
}

// Moves the sources into a new action, which owns them from then on. Null entries are added too
// and keep their place, so index 2 of the list stays index 2 of the action.
std::unique_ptr<PInputAction> actionOf(const char* name, std::vector<std::unique_ptr<PInputSource>> sources)
{
    auto action = std::make_unique<PInputAction>(name);
    for (auto& source : sources)
        EXPECT_EQ(action->addSource(std::move(source)), PRESULT_OK);
    return action;
}

template <typename T>
PClassDescriptor* classOf()
{
    return getTypeDescriptor<T>();
}

// The order is part of what is tested: it must equal the order in the static class list and in the
// vector of descriptors below. Positions 3 to 24 are the concrete input sources, a range the
// parent check relies on.
const char* const kFrameworkClasses[] = {
    "PApplication", "PApplicationViewport", "PInputSource", "PInputSourceKey", "PInputSourceJoypadButton",
    "PInputSourceJoypadAxis", "PInputSourceMouseButton", "PInputSourceMouseDeltaX", "PInputSourceMouseDeltaY",
    "PInputSourceTouchRotate", "PInputSourceTouchPinch", "PInputSourceTouchDragX", "PInputSourceTouchDragY",
    "PInputSourceTouchTwoFingerDragX", "PInputSourceTouchTwoFingerDragY", "PInputSourceMotionQuatX",
    "PInputSourceMotionQuatY", "PInputSourceMotionQuatZ", "PInputSourceMotionQuatW",
    "PInputSourceMotionAngularVelocityX", "PInputSourceMotionAngularVelocityY", "PInputSourceMotionAngularVelocityZ",
    "PInputSourceMotionLinearAccelerationX", "PInputSourceMotionLinearAccelerationY",
    "PInputSourceMotionLinearAccelerationZ", "PInputAction", "PInputMapper",
};

TEST_F(FrameworkReflection, RealClassesTakeThePlaceholdersPlacesAndIndices)
{
    ASSERT_EQ(m_registered, PRESULT_OK);
    // Runs parallel to kFrameworkClasses and is indexed with the same i, so a class added to one
    // has to be added to the other at the same position.
    const std::vector<PClassDescriptor*> real = {
        classOf<PApplication>(), classOf<PApplicationViewport>(), classOf<PInputSource>(),
        classOf<PInputSourceKey>(), classOf<PInputSourceJoypadButton>(), classOf<PInputSourceJoypadAxis>(),
        classOf<PInputSourceMouseButton>(), classOf<PInputSourceMouseDeltaX>(), classOf<PInputSourceMouseDeltaY>(),
        classOf<PInputSourceTouchRotate>(), classOf<PInputSourceTouchPinch>(), classOf<PInputSourceTouchDragX>(),
        classOf<PInputSourceTouchDragY>(), classOf<PInputSourceTouchTwoFingerDragX>(),
        classOf<PInputSourceTouchTwoFingerDragY>(), classOf<PInputSourceMotionQuatX>(),
        classOf<PInputSourceMotionQuatY>(), classOf<PInputSourceMotionQuatZ>(), classOf<PInputSourceMotionQuatW>(),
        classOf<PInputSourceMotionAngularVelocityX>(), classOf<PInputSourceMotionAngularVelocityY>(),
        classOf<PInputSourceMotionAngularVelocityZ>(), classOf<PInputSourceMotionLinearAccelerationX>(),
        classOf<PInputSourceMotionLinearAccelerationY>(), classOf<PInputSourceMotionLinearAccelerationZ>(),
        classOf<PInputAction>(), classOf<PInputMapper>(),
    };
    auto classes = getStaticClasses();
    size_t first = 0;
    // Searches by name, so classes may be added ahead of the group without changing this test. If
    // the name is absent, first ends at classes.size() and the bound check below stops the test.
    while (first < classes.size() && std::string(classes[first]->m_name) != "PApplication")
        ++first;
    ASSERT_LE(first + std::size(kFrameworkClasses), classes.size());
    EXPECT_EQ(std::string(classes[first - 1]->m_name), "PClassCallableMethodScript") << "the class before them";
    EXPECT_EQ(std::string(classes[first + std::size(kFrameworkClasses)]->m_name), "POccluderGeometryInstance")
        << "the class after them";
    for (size_t i = 0; i < std::size(kFrameworkClasses); ++i) {
        PClassDescriptor* at = classes[first + i];
        SCOPED_TRACE(kFrameworkClasses[i]);
        EXPECT_STREQ(at->m_name, kFrameworkClasses[i]);
        // Descriptors are compared by address as well as by name, because a placeholder of the
        // same name would pass the name check alone.
        EXPECT_EQ(at, real[i]) << "the real class at its line";
        EXPECT_EQ(findPlaceholderClass(kFrameworkClasses[i]), nullptr) << "no placeholder was built";
        // The indices must run on without a gap: PInputMapper, at i = 26, has the index of
        // PApplication plus 26.
        EXPECT_EQ(at->m_classIndex, classes[first]->m_classIndex + i);
        // The 22 concrete sources derive from PInputSource; PInputSource itself, at position 2,
        // and the other classes have the common base as their parent.
        EXPECT_EQ(at->getParent(), i >= 3 && i <= 24 ? classOf<PInputSource>() : PClassDescriptorBase::getAddress());
    }
    // Masking with both bits checks two facts at once: a result equal to abstractFlag means that
    // the class is abstract and also not marked as lacking a default constructor. Other flags are
    // ignored.
    const uint32_t abstractFlag = PCLASS_ABSTRACT, noDefault = PCLASS_NO_DEFAULT_CONSTRUCTOR;
    EXPECT_EQ(classOf<PApplication>()->getFlags() & (abstractFlag | noDefault), abstractFlag);
    EXPECT_EQ(classOf<PInputSource>()->getFlags() & (abstractFlag | noDefault), abstractFlag);
    EXPECT_EQ(classOf<PInputSourceKey>()->getFlags() & (abstractFlag | noDefault), noDefault);
    EXPECT_EQ(classOf<PInputSourceTouchPinch>()->getFlags() & (abstractFlag | noDefault), 0u);
    EXPECT_EQ(classOf<PInputAction>()->getFlags() & (abstractFlag | noDefault), noDefault);
    EXPECT_EQ(classOf<PInputMapper>()->getFlags() & (abstractFlag | noDefault), 0u);
}

// Follows the links of the list, so the comparisons made with the result cover the order of
// registration as well as the set of names.
std::vector<std::string> namesOf(const PSimpleDoubleList<PClassMember>& list)
{
    std::vector<std::string> names;
    for (const PClassMember* member = list.first(); member; member = list.next(member))
        names.push_back(member->getName());
    return names;
}

TEST_F(FrameworkReflection, RegisterClassesCompletesTheMembersAndMethods)
{
    ASSERT_EQ(m_registered, PRESULT_OK);
    // Lookup by name in the global namespace is also what callFunction below does for a script, so
    // a class missing here could not be reached that way.
    PNamespace* global = PNamespace::GetGlobalNamespace();
    for (const char* name : {"PApplication", "PInputMapper", "PInputSource", "PInputSourceKey",
                             "PInputSourceJoypadButton", "PInputSourceJoypadAxis", "PInputSourceMouseButton",
                             "PInputSourceMouseDeltaX", "PInputSourceMouseDeltaY", "PInputAction"})
        EXPECT_NE(global->getClassDescriptor(name), nullptr) << name;

    PClassDescriptor* application = classOf<PApplication>();
    EXPECT_EQ(namesOf(application->getDataMembers()), (std::vector<std::string>{"m_inputMapper", "m_frameCount"}));
    // The member's type must be the real descriptor, not merely one of the same name, so the
    // address is compared.
    EXPECT_EQ(application->findDataMember("m_inputMapper")->m_type, classOf<PInputMapper>());
    // Methods, which are called on an object, and functions, which are called without one, are
    // kept in separate lists. A name in the wrong list would not be found by the matching lookup.
    EXPECT_EQ(namesOf(application->m_methods), (std::vector<std::string>{"getElapsedTime", "getInput"}));
    EXPECT_EQ(namesOf(application->m_functions), (std::vector<std::string>{"GetApplicationForScript"}));

    // One array member to check: the class that holds it, its name, the printed name of its array
    // class and the class its elements point to.
    struct ArrayRow {
        PClassDescriptor* owner;
        const char* member;
        const char* arrayClass;
        PClassDescriptor* element;
    };
    const ArrayRow arrays[] = {
        {classOf<PInputMapper>(), "m_inputActions", "PArray<PInputAction *>", classOf<PInputAction>()},
        {classOf<PInputAction>(), "m_inputSources", "PArray<PInputSource *>", classOf<PInputSource>()},
    };
    for (const ArrayRow& row : arrays) {
        SCOPED_TRACE(row.member);
        PClassDataMember* member = row.owner->findDataMember(row.member);
        ASSERT_NE(member, nullptr);
        EXPECT_STREQ(member->m_type->getName(), row.arrayClass);
        // Fatal, because the checks that follow dereference the array view of the member.
        ASSERT_NE(member->asArrayMember(), nullptr);
        EXPECT_EQ(member->asArrayMember()->m_arrayKind, uint32_t(PARRAY_QUELM_ARRAY));
        // The element type names the class only; that the elements are pointers is recorded
        // separately and checked next.
        EXPECT_EQ(member->asArrayMember()->getElementType(), row.element);
        EXPECT_TRUE(member->asArrayMember()->hasPointerElements());
        // The array class describes its elements as pointers to the element class.
        PClassDescriptor* arrayClass = member->m_type->asClassDescriptor();
        // Has to come before the lookup of m_els, which needs the members of the array class to be
        // registered.
        arrayClass->ensureMembersRegistered();
        PClassDataMember* elements = arrayClass->findDataMember("m_els");
        ASSERT_NE(elements, nullptr);
        EXPECT_EQ(elements->m_type, row.element);
        EXPECT_TRUE(elements->isPointer());
    }
    EXPECT_EQ(namesOf(classOf<PInputMapper>()->getDataMembers()),
              (std::vector<std::string>{"m_inputActions", "m_arraySize"}));
    // Here m_arraySize comes before the array, whereas in PInputMapper it comes after it. The two
    // lists are deliberately not alike.
    EXPECT_EQ(namesOf(classOf<PInputAction>()->getDataMembers()),
              (std::vector<std::string>{"m_name", "m_arraySize", "m_inputSources"}));
    EXPECT_EQ(namesOf(classOf<PInputAction>()->m_methods), (std::vector<std::string>{"getInputAt", "getInputType"}));
    EXPECT_EQ(namesOf(classOf<PInputSource>()->getDataMembers()),
              (std::vector<std::string>{"m_typeSemantic", "m_id", "m_invert", "m_scale"}));
    EXPECT_TRUE(classOf<PInputSource>()->findDataMember("m_typeSemantic")->isPointer());
    // getDataMembers lists only what the class itself adds, so m_scale and the other members of
    // PInputSource don't appear. findDataMember also finds inherited members, as the last check of
    // this test shows.
    EXPECT_EQ(namesOf(classOf<PInputSourceMouseDeltaY>()->getDataMembers()),
              (std::vector<std::string>{"m_modifierButtonSemantic", "m_modifierKeySemantic"}));
    EXPECT_STREQ(classOf<PInputSourceKey>()->findDataMember("m_negativeKeySemantic")->m_type->getName(),
                 "PInputKeySemantic");
    EXPECT_NE(classOf<PInputSourceKey>()->findDataMember("m_scale"), nullptr) << "inherited";
}

// Engine objects in the test's Lua state call the methods of their class by name (obj:method(...)), and
// callFunction(class, name, ...) calls a function of a class found by name in the global namespace.
int callCaller(lua_State* state)
{
    // The caller was stored as a light userdata by objectIndex. Lua neither owns nor frees it, so
    // it must live as long as the closure can be called.
    auto* caller = static_cast<PCaller*>(lua_touserdata(state, lua_upvalueindex(1)));
    // Wraps the running state for this call only. The script goes on using the state after the
    // wrapper is destroyed, so destroying it must not close the state.
    PScriptContext context(state);
    // The return value goes straight back to Lua, which takes it as the number of results on top
    // of the stack.
    return caller->callFromScriptContext(context);
}

// Serves as the __index metamethod: Lua passes the object at index 1 and the requested name at
// index 2. On success it returns a closure, which the colon syntax then calls with the object as
// first argument. Returning 0 gives the script nil, so calling an unknown method raises a Lua
// error.
int objectIndex(lua_State* state)
{
    PScriptContext context(state);
    PClassDescriptor* objectClass = nullptr;
    PBase* object = nullptr;
    if (!context.toObject(1, &objectClass, &object) || !objectClass)
        return 0;
    const char* name = lua_tostring(state, 2);
    // Starts at the object's own class and climbs, so a method of a derived class is found before
    // one of the same name in a parent.
    for (PClassDescriptor* at = objectClass; at; at = at->getParent()) {
        if (PClassMember* method = at->findMethod(name)) {
            lua_pushlightuserdata(state, static_cast<PClassCallable*>(method)->getCaller());
            lua_pushcclosure(state, &callCaller, 1);
            return 1;
        }
    }
    return 0;
}

int callFunction(lua_State* state)
{
    PClassDescriptor* owner = PNamespace::GetGlobalNamespace()->getClassDescriptor(lua_tostring(state, 1));
    PClassMember* function = owner ? owner->findFunction(lua_tostring(state, 2)) : nullptr;
    // luaL_error does not return; the return statement only makes that visible to the compiler.
    // Just plain pointers are alive at this point, so leaving by a jump skips no destructor.
    if (!function)
        return luaL_error(state, "no such function");
    // Drops the class name and the function name. After the first removal the function name has
    // moved down to index 1, hence the same index twice. The function's own arguments then start
    // at index 1, where the caller expects them.
    lua_remove(state, 1);
    lua_remove(state, 1);
    PScriptContext context(state);
    return static_cast<PClassCallable*>(function)->getCaller()->callFromScriptContext(context);
}

// Runs a real Lua chunk against the registered classes: a function found by name returns the
// application, and methods called on it by name return the time step and the input values.
TEST_F(FrameworkReflection, AScriptReadsTheApplicationsTimeStepAndInputsByName)
{
    ASSERT_EQ(m_registered, PRESULT_OK);
    std::unique_ptr<PScriptContext> context(PScriptContext::create());
    ASSERT_NE(context, nullptr);
    lua_State* state = context->getState();
    // Adds the method lookup to the metatable of engine objects in this state. The pop leaves the
    // stack empty again, which matters because the results of the script are read from absolute
    // indices 1 to 4.
    luaL_getmetatable(state, PScriptContext::kObjectMetatable);
    lua_pushcfunction(state, &objectIndex);
    lua_setfield(state, -2, "__index");
    lua_pop(state, 1);
    lua_register(state, "callFunction", &callFunction);

    // The two times differ on purpose, so that a method returning the wrong one is noticed.
    m_application.setTimeStep(0.25);
    m_application.setElapsedTime(12.0);
    PInputMapper& mapper = m_application.getInputMapper();
    mapper.m_mouseDeltaX = 40; // 2.0 through a delta source
    std::vector<std::unique_ptr<PInputSource>> sources;
    sources.push_back(deltaSource(1.0f));
    // A null entry between two working sources must be passed over instead of ending the search or
    // being dereferenced.
    sources.push_back(nullptr);
    sources.push_back(deltaSource(-1.5f));
    ASSERT_EQ(mapper.addAction(actionOf("Jump", std::move(sources))), PRESULT_OK);

    const char* script = R"(
        local app = callFunction("PApplication", "GetApplicationForScript")
        return app:getElapsedTime(), app:getInput("Jump"), app:getInput("jump"), app:getInput("Walk")
    )";
    // Loading pushes the chunk at index 1; the protected call removes it and leaves its four
    // results at 1 to 4.
    ASSERT_EQ(luaL_loadstring(state, script), LUA_OK);
    ASSERT_EQ(lua_pcall(state, 0, 4, 0), LUA_OK) << lua_tostring(state, -1);
    EXPECT_EQ(lua_tonumber(state, 1), 0.25) << "the time step of the last frame, not the elapsed time";
    // The two sources read 40 * 0.05 * 1.0 = 2.0 and 40 * 0.05 * -1.5 = -3.0. The second wins by
    // magnitude and keeps its sign.
    EXPECT_FLOAT_EQ(float(lua_tonumber(state, 2)), -3.0f) << "the source of largest magnitude";
    EXPECT_EQ(lua_tonumber(state, 3), 0.0) << "names are case-sensitive";
    EXPECT_EQ(lua_tonumber(state, 4), 0.0) << "no action of that name";
    lua_settop(state, 0);

    // The function gives the application as an object of its class.
    ASSERT_EQ(luaL_dostring(state, "return callFunction('PApplication', 'GetApplicationForScript')"), LUA_OK);
    PClassDescriptor* objectClass = nullptr;
    PBase* object = nullptr;
    ASSERT_TRUE(context->toObject(-1, &objectClass, &object));
    // The object is a TestApplication, but that subclass registers no descriptor of its own, so
    // reflection sees it as a PApplication.
    EXPECT_EQ(objectClass, classOf<PApplication>());
    // The cast gives the address of the PBase part, which is the form in which reflection hands
    // objects around.
    EXPECT_EQ(object, static_cast<PBase*>(&m_application));
    EXPECT_EQ(PApplication::GetApplicationForScript().m_object, static_cast<PBase*>(&m_application));
}

// One call of getInputAt or getInputType through its caller, as a script or native code makes it.
template <typename R>
R callAt(PInputAction& action, const char* method, uint32_t index)
{
    // The method is looked up by name each time, so the test also covers its registration and not
    // only its result.
    PCaller* caller = static_cast<PClassCallable*>(classOf<PInputAction>()->findMethod(method))->getCaller();
    // The result slot and the type tag passed with it must describe the same R, since the caller
    // receives the slot as a plain pointer and has just the tag to tell what to store.
    PCallResult<R> result;
    const PCallArgument arguments[] = {makeArgument<uint32_t>(index)};
    EXPECT_EQ(caller->call(&action, PInternal::PCallerImplementation::taggedTypeOf<R>(), &result, arguments), 1);
    return result.m_value;
}

TEST_F(FrameworkReflection, GetInputAtAndGetInputTypeGiveNullForANullEntryAndPastTheEnd)
{
    ASSERT_EQ(m_registered, PRESULT_OK);
    std::vector<std::unique_ptr<PInputSource>> sources;
    sources.push_back(std::make_unique<PInputSourceKey>(PNamedSemanticValues<PInputKeySemantic>::find("Key_A"),
                                                        nullptr));
    sources.push_back(nullptr);
    sources.push_back(std::make_unique<PInputSourceMotionQuatW>());
    auto action = actionOf("fire", std::move(sources));
    // Borrowed pointers, kept for comparison. The action owns the sources and must stay alive
    // while the rows are checked.
    PInputSource* key = action->m_inputSources[0];
    PInputSource* motion = action->m_inputSources[2];

    struct Row {
        uint32_t index;
        PBase* source;
        const PClassDescriptor* type;
    };
    // Index 3 is the first one past the end. 0xFFFFFFFF is the largest index: read as signed it
    // would be -1, and adding 1 to it in 32 bits would wrap to 0, so a bound check written either
    // way would let it through.
    const Row rows[] = {
        {0, key, classOf<PInputSourceKey>()},
        {1, nullptr, nullptr},
        {2, motion, classOf<PInputSourceMotionQuatW>()},
        {3, nullptr, nullptr},
        {0xFFFFFFFFu, nullptr, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(callAt<PBase*>(*action, "getInputAt", row.index), row.source);
        EXPECT_EQ(callAt<const PClassDescriptor*>(*action, "getInputType", row.index), row.type);
    }
    // With no sources even index 0 is past the end.
    PInputAction empty("empty");
    EXPECT_EQ(callAt<PBase*>(empty, "getInputAt", 0), nullptr) << "no sources at all";
    EXPECT_EQ(callAt<const PClassDescriptor*>(empty, "getInputType", 0), nullptr);
}

// Copies one mapper in three ways, by assignment, by copy construction and through reflection,
// then destroys the original and checks the three copies alike. Actions and sources must be
// cloned, while the device pointers are shared.
TEST_F(FrameworkReflection, ACopiedMapperHasItsOwnActionsAndTheSameDeviceTables)
{
    ASSERT_EQ(m_registered, PRESULT_OK);
    auto original = std::make_unique<PInputMapper>();
    std::vector<std::unique_ptr<PInputSource>> sources;
    sources.push_back(deltaSource(0.5f));
    sources.push_back(nullptr);
    sources.push_back(std::make_unique<PInputSourceTouchDragY>());
    ASSERT_EQ(original->addAction(actionOf("look", std::move(sources))), PRESULT_OK);
    // A null action is accepted and keeps its place, so a copy must also have two entries with the
    // second one null.
    ASSERT_EQ(original->addAction(nullptr), PRESULT_OK);
    original->m_inputActions[0]->m_inputSources[2]->m_id = 3;
    // Unrelated to the number of actions, which is 2, so the check below shows that the value is
    // copied and not counted again.
    original->m_arraySize = 7;
    auto* fakePad = reinterpret_cast<PInputDevicePad*>(uintptr_t(0x1000)); // never read by the copy
    original->m_pads[4] = fakePad;
    original->m_cursorMode = 0;
    original->m_rightPressedSinceStart = true;
    original->m_mouseX = -5;
    original->m_mouseDeltaX = 20;

    PInputMapper assigned;
    ASSERT_EQ(assigned.addAction(actionOf("old", {})), PRESULT_OK); // replaced by the assignment
    assigned = *original;
    PInputMapper constructed(*original);
    // The delta source gives 20 * 0.05 * 0.5 = 0.5. The copies must reach the same value from
    // their own mouse delta and their own sources.
    const float expected = original->getInput("look");
    EXPECT_FLOAT_EQ(expected, 0.5f);

    // The copy goes to a third mapper through the class's reflection, as a script's value copy does.
    PInputMapper reflected;
    std::unique_ptr<PScriptContext> context(PScriptContext::create());
    // Pushes the original and lets the descriptor read it back into a mapper that is already
    // constructed. This has to happen while the original is still alive.
    context->pushObject(classOf<PInputMapper>(), original.get());
    classOf<PInputMapper>()->getValueFromScriptContext(*context, &reflected);

    // Used as addresses only once the original is gone, never dereferenced. The copies were
    // allocated while it was alive, so their objects can't have the same addresses by reuse of
    // memory.
    const PInputAction* originalAction = original->m_inputActions[0];
    const PInputSource* originalTouch = originalAction->m_inputSources[2];
    original.reset(); // the copies must not share anything with it
    for (PInputMapper* copy : {&assigned, &constructed, &reflected}) {
        ASSERT_EQ(copy->m_inputActions.getCount(), 2u);
        const PInputAction* action = copy->m_inputActions[0];
        ASSERT_NE(action, nullptr);
        EXPECT_NE(action, originalAction);
        EXPECT_STREQ(action->m_name.c_str(), "look");
        EXPECT_EQ(copy->m_inputActions[1], nullptr);
        ASSERT_EQ(action->m_inputSources.getCount(), 3u);
        EXPECT_EQ(action->m_inputSources[1], nullptr);
        const PInputSource* touch = action->m_inputSources[2];
        ASSERT_NE(touch, nullptr);
        EXPECT_NE(touch, originalTouch);
        // The clone must be of the derived class; copying through the base type alone would lose
        // the kind of source.
        EXPECT_EQ(touch->getClass(), classOf<PInputSourceTouchDragY>());
        EXPECT_EQ(touch->m_id, 3u);
        EXPECT_FLOAT_EQ(copy->getInput("look"), expected);
        EXPECT_EQ(copy->m_arraySize, 7u);
        EXPECT_EQ(copy->m_pads[4], fakePad);
        EXPECT_EQ(copy->m_cursorMode, 0);
        EXPECT_TRUE(copy->m_rightPressedSinceStart);
        EXPECT_EQ(copy->m_mouseX, -5);
        EXPECT_EQ(copy->m_mouseDeltaX, 20);
        copy->m_pads[4] = nullptr; // not a pad to detach at teardown
    }
}

// Each kind stores its class and the registered type value of its own name; a clone keeps both and the base
// members.
template <typename T>
void expectKind(const char* typeName, std::unique_ptr<PInputSource> source)
{
    // Checks one source and its clone. The failing assertions return from this helper alone, so
    // the kinds after a faulty one are still checked.
    SCOPED_TRACE(typeName);
    ASSERT_NE(source, nullptr);
    // Set before cloning, so that the checks at the end show whether the clone carries the base
    // members over.
    source->m_id = 2;
    source->m_invert = true;
    source->m_scale = 0.5f;
    EXPECT_EQ(source->getClass(), classOf<T>());
    ASSERT_NE(source->m_typeSemantic, nullptr);
    // Compares addresses: the source must hold the registered value itself, since the mapper
    // recognises kinds by that identity.
    EXPECT_EQ(source->m_typeSemantic, findInputType(typeName));
    std::unique_ptr<PInputSource> copy = source->clone();
    ASSERT_NE(copy, nullptr);
    // The C++ type and the reflected class are separate facts: a clone could be of the right type
    // and still report another class, so both are checked.
    EXPECT_NE(dynamic_cast<T*>(copy.get()), nullptr);
    EXPECT_EQ(copy->getClass(), classOf<T>());
    EXPECT_EQ(copy->m_typeSemantic, source->m_typeSemantic);
    EXPECT_EQ(copy->m_id, 2u);
    EXPECT_TRUE(copy->m_invert);
    EXPECT_EQ(copy->m_scale, 0.5f);
}

// An empty tag that carries a list of types, so that expectDeviceless can deduce them from an
// argument.
template <typename... T>
struct Kinds {};

// Calls expectKind for each type with the name at the same position. The comma fold runs from left
// to right, so the name pointer advances in step with the types. The list must have a name for
// each type, as the pointer is not checked against its end.
template <typename... T>
void expectDeviceless(Kinds<T...>, std::initializer_list<const char*> names)
{
    const char* const* name = names.begin();
    (expectKind<T>(*name++, std::make_unique<T>()), ...);
}

// Covers the 22 concrete kinds: six that are built from named inputs, then 16 that are default
// constructed.
TEST_F(FrameworkReflection, EveryKindNamesItsClassAndItsTypeValueAndClonesBoth)
{
    ASSERT_EQ(m_registered, PRESULT_OK);
    auto key = [](const char* name) { return PNamedSemanticValues<PInputKeySemantic>::find(name); };
    auto mouse = PNamedSemanticValues<PInputMouseButtonSemantic>::find("Button_RightMB");
    expectKind<PInputSourceKey>("Key", std::make_unique<PInputSourceKey>(key("Key_W"), key("Key_S")));
    expectKind<PInputSourceJoypadButton>(
        "JoypadButton", std::make_unique<PInputSourceJoypadButton>(
                            PNamedSemanticValues<PInputJoypadButtonSemantic>::find("Button_A"), nullptr));
    expectKind<PInputSourceJoypadAxis>(
        "JoypadAxis", std::make_unique<PInputSourceJoypadAxis>(PNamedSemanticValues<PInputAxisSemantic>::find("Gyro")));
    expectKind<PInputSourceMouseButton>("MouseButton", std::make_unique<PInputSourceMouseButton>(mouse));
    expectKind<PInputSourceMouseDeltaX>("MouseDeltaX", std::make_unique<PInputSourceMouseDeltaX>(mouse, key("Key_Q")));
    expectKind<PInputSourceMouseDeltaY>("MouseDeltaY", std::make_unique<PInputSourceMouseDeltaY>(mouse, nullptr));
    // The types and the names below must be in the same order, as they are matched by position
    // only.
    expectDeviceless(
        Kinds<PInputSourceTouchRotate, PInputSourceTouchPinch, PInputSourceTouchDragX, PInputSourceTouchDragY,
              PInputSourceTouchTwoFingerDragX, PInputSourceTouchTwoFingerDragY, PInputSourceMotionQuatX,
              PInputSourceMotionQuatY, PInputSourceMotionQuatZ, PInputSourceMotionQuatW,
              PInputSourceMotionAngularVelocityX, PInputSourceMotionAngularVelocityY,
              PInputSourceMotionAngularVelocityZ, PInputSourceMotionLinearAccelerationX,
              PInputSourceMotionLinearAccelerationY, PInputSourceMotionLinearAccelerationZ>{},
        {"TouchRotate", "TouchPinch", "TouchDragX", "TouchDragY", "TouchTwoFingerDragX", "TouchTwoFingerDragY",
         "MotionQuatX", "MotionQuatY", "MotionQuatZ", "MotionQuatW", "MotionAngularVelocityX",
         "MotionAngularVelocityY", "MotionAngularVelocityZ", "MotionLinearAccelerationX",
         "MotionLinearAccelerationY", "MotionLinearAccelerationZ"});

    // The source is a temporary, destroyed at the end of this statement, so the clone has to stand
    // on its own afterwards.
    auto cloned = PInputSourceKey(key("Key_W"), key("Key_S")).clone();
    auto* clonedKey = dynamic_cast<PInputSourceKey*>(cloned.get());
    ASSERT_NE(clonedKey, nullptr);
    // The positive key is compared by its code, which the source keeps as a member, and the
    // negative one by the address of its named value.
    EXPECT_EQ(clonedKey->m_positiveKey, key("Key_W")->m_code) << "a clone keeps its inputs";
    EXPECT_EQ(clonedKey->m_negativeKeySemantic, key("Key_S"));
}

// Keeps one source object and changes only its type value, so that differences in the readings
// come from that value. The deltas differ per axis: 20 * 0.05 = 1.0 for x and 40 * 0.05 = 2.0 for
// y.
TEST_F(FrameworkReflection, KindsAreToldByTheIdentityOfTheTypeValue)
{
    ASSERT_EQ(m_registered, PRESULT_OK);
    PInputMapper mapper;
    mapper.m_mouseDeltaX = 20;
    mapper.m_mouseDeltaY = 40;
    auto source = deltaSource(1.0f);
    EXPECT_FLOAT_EQ(mapper.getSourceValue(*source), 1.0f);
    // Another value of the same name is not the kind: the source reads nothing.
    PInputTypeSemantic impostor("MouseDeltaX", 0);
    source->m_typeSemantic = &impostor;
    EXPECT_EQ(mapper.getSourceValue(*source), 0.0f);
    // The object is still a PInputSourceMouseDeltaX, yet it now reads the y delta.
    source->m_typeSemantic = findInputType("MouseDeltaY");
    EXPECT_FLOAT_EQ(mapper.getSourceValue(*source), 2.0f) << "the type value, not the class, picks the axis";
    // A source without a type value is legal input and reads as 0, just like one with an unknown
    // value.
    source->m_typeSemantic = nullptr;
    EXPECT_EQ(mapper.getSourceValue(*source), 0.0f);
    // A touch source that claims the mouse-delta kind is still read as what it is.
    PInputSourceTouchDragX touch;
    // The mapper's x delta is still 20, so the 0 expected here shows that the type value alone
    // does not turn a touch source into a mouse source.
    touch.m_typeSemantic = findInputType("MouseDeltaX");
    EXPECT_EQ(mapper.getSourceValue(touch), 0.0f);
}

} // namespace
