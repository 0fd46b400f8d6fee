/*
 * Checks that engine classes can be reached from scripts by name, from registration down to the
 * effect of a call. A suite-wide set-up registers classes, math types and the utility module; the
 * tests then look descriptors up by name, take the caller object of a method from them and compare
 * its type tags. The same callers are driven in two ways, with typed arguments and a result
 * record, and from a Lua stack. Later tests move values and typed objects across that stack,
 * schedule a script through its caller, and run asynchronous processes alone and in a buffer.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/engine/core/reflection/ScriptingTestClasses.h"
#include "engine/core/script/PAsyncProcess.h"
#include "engine/core/objects/PCameraOrthographic.h"
#include "engine/core/cluster/PClusterDependencyList.h"
#include "engine/core/objects/PEntity.h"
#include "engine/core/objects/PInstancesComponent.h"
#include "engine/core/reflection/PMathTypeDescriptors.h"
#include "engine/core/objects/PRandomGenerator.h"
#include "engine/core/script/PScheduler.h"
#include "engine/core/script/PScript.h"
#include "engine/core/script/PUtilityScripting.h"
#include "engine/core/objects/PWorldMatrix.h"

using namespace Quelm;
using namespace Quelm::PScripting;
using namespace scripting_test;
using namespace kvo::Vectormath::Scalar::Aos;

namespace {

// Builds the tag that callers use for a parameter or result: the type's descriptor plus whether it
// travels by reference. Pointers and references share the by-reference form, so `const char*` is
// written `typeOf<char>(true)` in the tables below.
template <typename T>
PTaggedType typeOf(bool byReference)
{
    return tagType(getTypeDescriptor<T>(), byReference);
}

// The descriptor registered under a name, members and methods complete.
PClassDescriptor* named(const char* name)
{
    // An unknown name and a type that is not a class both end as a null descriptor, which the
    // table tests turn into a failed assertion that names the row.
    PType* type = PType::findType(name);
    PClassDescriptor* d = type ? type->asClassDescriptor() : nullptr;
    // Members have to be complete before the caller searches them; otherwise a method lookup could
    // miss entries that are merely not registered yet.
    if (d)
        d->ensureMembersRegistered();
    return d;
}

// Functions and methods are looked up separately, so asking for the wrong kind gives null even
// when the name exists. The cast relies on both lookups returning callable records.
PCaller* methodCallerOf(PClassDescriptor* d, const std::string& name, bool function)
{
    PClassMember* record = function ? d->findFunction(name.c_str()) : d->findMethod(name.c_str());
    return record ? static_cast<PClassCallable*>(record)->getCaller() : nullptr;
}

class CoreScriptMethods : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the tests share the registered descriptors
    // and must leave them as they found them.
    static void SetUpTestSuite()
    {
        registerTestClasses();
        registerBasicTypes();
        const std::vector<PClassDescriptor*> classes = {
            getTypeDescriptor<PInstancesComponent>(), getTypeDescriptor<PComponent>(),
            getTypeDescriptor<PEntity>(), getTypeDescriptor<PWorldMatrix>(), getTypeDescriptor<PCameraOrthographic>(),
            getTypeDescriptor<PRandom::PRandomGenerator>(), getTypeDescriptor<PClusterDependencyList>(),
            getTypeDescriptor<PTypedObject>()};
        for (PClassDescriptor* d : classes)
            d->ensureMembersRegistered();
        // The descriptors requested after this are discarded, so those calls matter only for their
        // effect: the tests later look types such as Vector3 and PMatrix4x3 up by name instead of
        // naming the C++ type.
        registerModule<PUtilityScripting>().initialize();
        (void)getTypeDescriptor<Vector3>();
        (void)getTypeDescriptor<Point3>();
        (void)getTypeDescriptor<Vector4>();
        (void)getTypeDescriptor<Quat>();
        (void)getTypeDescriptor<Matrix3>();
        (void)getTypeDescriptor<Matrix4>();
        (void)getTypeDescriptor<PMatrix4>();
        (void)getTypeDescriptor<PMatrix4x3>();
    }
};

// Each registered method or function: its class, kind, result type and argument list (a method's own class
// first, tagged as a reference).
struct SignatureRow {
    // Must match the registered type name exactly, since it goes to the lookup by name.
    const char* className;
    const char* name;
    // True for a function without an object, whose argument list then has no leading class entry;
    // GenerateRandomFloat01 is the one such row.
    bool function;
    PTaggedType result;
    std::vector<PTaggedType> arguments;
};

TEST_F(CoreScriptMethods, EveryMethodIsRegisteredWithItsSignature)
{
    // A method without a result has the tag 0, the same value that ends an argument list.
    const PTaggedType none = 0;
    // By value and by reference are separate tags, and the rows hold both for one type:
    // getInstance returns a PTypedObject by reference, pointing into the array, while
    // getInstanceOfType returns one by value.
    const SignatureRow rows[] = {
        {"Vector3", "setX", false, typeOf<Vector3>(true), {typeOf<Vector3>(true), typeOf<float>(false)}},
        {"Vector3", "setZ", false, typeOf<Vector3>(true), {typeOf<Vector3>(true), typeOf<float>(false)}},
        {"Point3", "setY", false, typeOf<Point3>(true), {typeOf<Point3>(true), typeOf<float>(false)}},
        {"Vector4", "setW", false, typeOf<Vector4>(true), {typeOf<Vector4>(true), typeOf<float>(false)}},
        {"Quat", "setW", false, typeOf<Quat>(true), {typeOf<Quat>(true), typeOf<float>(false)}},
        {"PMatrix4x3", "setTranslation", false, typeOf<PMatrix4x3>(true),
         {typeOf<PMatrix4x3>(true), typeOf<Vector3>(true)}},
        {"PRandomGenerator", "GenerateRandomFloat01", true, typeOf<float>(false), {}},
        {"PInstancesComponent", "getInstances", false, typeOf<PArray<PTypedObject>>(true),
         {typeOf<PInstancesComponent>(true)}},
        {"PInstancesComponent", "getInstance", false, typeOf<PTypedObject>(true),
         {typeOf<PInstancesComponent>(true), typeOf<uint32_t>(false)}},
        {"PInstancesComponent", "getInstanceCount", false, typeOf<uint32_t>(false), {typeOf<PInstancesComponent>(true)}},
        {"PInstancesComponent", "getInstanceOfType", false, typeOf<PTypedObject>(false),
         {typeOf<PInstancesComponent>(true), typeOf<PClassDescriptor>(true)}},
        {"PWorldMatrix", "getMatrix", false, typeOf<PMatrix4x3>(true), {typeOf<PWorldMatrix>(true)}},
        {"PWorldMatrix", "setMatrix", false, none, {typeOf<PWorldMatrix>(true), typeOf<PMatrix4>(true)}},
        {"PWorldMatrix", "lookAtWorldMatrix", false, none, {typeOf<PWorldMatrix>(true), typeOf<PWorldMatrix>(true)}},
        {"PComponent", "getEntity", false, typeOf<PEntity>(true), {typeOf<PComponent>(true)}},
        {"PComponent", "getComponentType", false, typeOf<PClassDescriptor>(true), {typeOf<PComponent>(true)}},
        {"PEntity", "getComponent", false, typeOf<PTypedObject>(false),
         {typeOf<PEntity>(true), typeOf<PClassDescriptor>(true)}},
        {"PCameraOrthographic", "setOrthoAttributesFromAnimation", false, none,
         {typeOf<PCameraOrthographic>(true), typeOf<Vector4>(true)}},
        {"PScheduler", "addScript", false, typeOf<int32_t>(false),
         {typeOf<PScheduler>(true), typeOf<PScript>(true), typeOf<PTypedObject>(false), typeOf<char>(true),
          typeOf<uint32_t>(false)}},
        {"PAsyncProcessHeader", "getAsyncResult", false, typeOf<PTypedObject>(false),
         {typeOf<PAsyncProcessHeader>(true)}},
    };
    for (const SignatureRow& row : rows) {
        SCOPED_TRACE(std::string(row.className) + "::" + row.name);
        PClassDescriptor* d = named(row.className);
        ASSERT_NE(d, nullptr);
        PCaller* caller = methodCallerOf(d, row.name, row.function);
        // An assertion rather than an expectation, because the caller is dereferenced next. It
        // ends the whole test, so the rows after a failing one are not examined.
        ASSERT_NE(caller, nullptr) << "registered as a " << (row.function ? "function" : "method");
        EXPECT_EQ(caller->getReturnType(), row.result);
        std::vector<PTaggedType> arguments;
        // The caller's argument array carries no count and ends at the first zero tag. For
        // GenerateRandomFloat01 the first entry is already zero, so the vector stays empty and
        // equals the row's empty list.
        for (const PTaggedType* at = caller->getArgumentTypes(); *at; ++at)
            arguments.push_back(*at);
        EXPECT_EQ(arguments, row.arguments);
    }

    // Matrices other than the packed one carry no setters.
    for (const char* bare : {"Matrix3", "Matrix4", "PMatrix4"}) {
        PClassDescriptor* d = named(bare);
        ASSERT_NE(d, nullptr) << bare;
        EXPECT_EQ(d->m_methods.first(), nullptr) << bare;
    }
}

// Compares complete name lists, so an added, missing or reordered method fails, which the
// signature table would not notice. The second half looks at two array members, whose element type
// and array kind decide how they are read and resized.
TEST_F(CoreScriptMethods, MethodsAreListedInRegistrationOrderBesideTheirMembers)
{
    auto methodNames = [](PClassDescriptor* d) {
        std::vector<std::string> names;
        // The list is linked through the records themselves, so the step to the next one goes
        // through the list and not through the record.
        for (const PClassMember* m = d->m_methods.first(); m; m = d->m_methods.next(m))
            names.push_back(m->getName());
        return names;
    };
    EXPECT_EQ(methodNames(named("PInstancesComponent")),
              (std::vector<std::string>{"getInstances", "getInstance", "getInstanceCount", "getInstanceOfType"}));
    EXPECT_EQ(methodNames(named("PWorldMatrix")),
              (std::vector<std::string>{"getMatrix", "setMatrix", "lookAtWorldMatrix"}));
    EXPECT_EQ(methodNames(named("PComponent")), (std::vector<std::string>{"getEntity", "getComponentType"}));
    EXPECT_EQ(methodNames(named("Vector4")), (std::vector<std::string>{"setX", "setY", "setZ", "setW"}));

    PClassDataMember* instances = named("PInstancesComponent")->findDataMember("m_instances");
    ASSERT_NE(instances, nullptr);
    EXPECT_STREQ(instances->m_type->getName(), "PArray<PTypedObject>");
    ASSERT_NE(instances->asArrayMember(), nullptr);
    // The two members differ in array kind: this one is a PArray and the dependency list below is
    // a PSharray, each with its own kind constant although both are reached through
    // asArrayMember().
    EXPECT_EQ(instances->asArrayMember()->m_arrayKind, uint32_t(PARRAY_QUELM_ARRAY));
    EXPECT_EQ(instances->asArrayMember()->getElementType(), named("PTypedObject"));
    EXPECT_EQ(instances->m_flags, 0u);

    PClassDataMember* dependencies = named("PClusterDependencyList")->findDataMember("m_dependencyList");
    ASSERT_NE(dependencies, nullptr);
    EXPECT_STREQ(dependencies->m_type->getName(), "PSharray<PString>");
    EXPECT_EQ(dependencies->asArrayMember()->m_arrayKind, uint32_t(PARRAY_QUELM_SHARRAY));
    EXPECT_EQ(dependencies->m_flags, 0x08u);
}

// Result tag for calls that return nothing. Rows that use it expect call() to report 0 results.
PTaggedType none() { return 0; }

// A result record large enough for any result here.
struct Record {
    // The caller writes through a plain byte pointer, so size and alignment have to suit the
    // largest result read back, a PTypedObject with its two pointers.
    alignas(16) unsigned char bytes[32] = {};
    uint32_t word() const
    {
        // Copies the first four bytes out, which is valid whatever type was written there. A call
        // that produced a result must have set them to zero.
        uint32_t w;
        std::memcpy(&w, bytes, sizeof w);
        return w;
    }
    template <typename V>
    V value() const
    {
        // V has to be the type the call really wrote: the value itself for a by-value result, but
        // a pointer for a by-reference one, as in `value<Vector3*>()` for setY.
        return reinterpret_cast<const PCallResult<V>*>(bytes)->m_value;
    }
};

// One call through the caller machinery by name with typed arguments, and what it must have done.
struct CallRow {
    const char* label;
    PClassDescriptor* owner;
    const char* name;
    bool function;
    // Address in the form the caller expects for the owner class, or null for a function.
    PBase* object;
    // Arguments after the object; the object is not repeated although the registered signature
    // lists it first.
    std::vector<PCallArgument> arguments;
    // Result tag handed to the call as the type the test wants back.
    PTaggedType expected;
    // Number of results the call must report: 1 with a result, 0 without.
    int32_t written;
    // Runs after the call, on the record and on the objects captured by reference, which therefore
    // have to outlive the loop over the rows.
    std::function<void(const Record&)> check;
};

// The rows run in the order they are added and share the objects set up first, so a row that
// changes an object affects later rows that use it. Descriptors are found by name, as a script
// would, while the expected tags come from the C++ types.
TEST_F(CoreScriptMethods, EachMethodWorksWhenCalledByNameWithTypedArguments)
{
    // Two ways to get an object address. `reflected` strips pointer and const to find the
    // descriptor and lets it convert the object's start; `raw` passes the address unchanged and is
    // used for the vectors, the quaternion and the packed matrix.
    auto reflected = [](auto* object) { return getTypeDescriptor<std::remove_cv_t<std::remove_pointer_t<decltype(object)>>>()->reflectedFromStart(object); };
    auto raw = [](void* value) { return static_cast<PBase*>(value); };

    Vector3 vector(1, 2, 3);
    Vector4 vector4(1, 2, 3, 4);
    Quat quat(0, 0, 0, 1);
    PMatrix4x3 packed = PMatrix4x3::identity();
    // A marker outside the translation: the setTranslation row expects elements 8 to 10 to become
    // 7, 8, 9 while this 9 in element 3 survives.
    packed.m_elements[3] = 9.0f;
    const Vector3 translation(7, 8, 9);

    PEntity entity;
    PInstancesComponent instances;
    PComponent plain;
    // Builds the component list by hand: entity, then instances, then plain. Both entries count as
    // PComponent, so a search for that class has to stop at instances.
    entity.m_firstComponent = &instances;
    instances.m_entity = &entity;
    instances.m_next = &plain;
    plain.m_entity = &entity;
    PWorldMatrix matrixHolder;
    // The first entry is a vector, so a search for PWorldMatrix has to pass over it and return the
    // second.
    PTypedObject listed[] = {{raw(&vector), getTypeDescriptor<Vector3>()},
                             {reflected(&matrixHolder), getTypeDescriptor<PWorldMatrix>()}};
    // The array refers to `listed` without copying it, which is why the getInstance row can expect
    // the address `&listed[1]`. `listed` must therefore outlive every use of the array.
    instances.m_instances.setExternal(listed, 2);

    PWorldMatrix eye, target;
    // The eye stays at the origin and the target lies on the negative Z axis, so the frame that
    // faces it is the identity. The lookAt row compares all 16 elements with that.
    target.m_matrix.setTranslation({0, 0, -5});
    eye.m_matrix.m_elements[3] = 2.0f; // a stretched X axis: lookAt rebuilds the frame
    // An identity matrix with only element 12 changed. Packing moves that element to index 8,
    // where the setMatrix row looks for the 6.
    Matrix4 scaled = Matrix4::identity();
    scaled.m_elements[12] = 6.0f;
    PMatrix4 scaledPacked(scaled);

    PCameraOrthographic camera;
    Vector4 animation(90, 0, 0, 0);

    PClassDescriptor* worldClass = getTypeDescriptor<PWorldMatrix>();
    PClassDescriptor* componentClass = getTypeDescriptor<PComponent>();
    // Read once before any row runs. The random row expects the value for this counter plus one,
    // so no row placed before it may draw a number.
    const uint32_t counterBefore = PRandom::PRandomGenerator::getCounter();

    std::vector<CallRow> rows;
    // The returned pointer must equal `&vector`: a setter hands back the object it changed, not a
    // copy.
    rows.push_back({"setY stores a float and returns the vector", named("Vector3"), "setY", false, raw(&vector),
                    {makeArgument<float>(2.5f)}, typeOf<Vector3>(true), 1, [&](const Record& r) {
                        EXPECT_EQ(r.value<Vector3*>(), &vector);
                        EXPECT_EQ(vector.getY(), 2.5f);
                    }});
    rows.push_back({"setW of a vector of four", named("Vector4"), "setW", false, raw(&vector4),
                    {makeArgument<float>(-1.0f)}, typeOf<Vector4>(true), 1,
                    [&](const Record&) { EXPECT_EQ(vector4.getW(), -1.0f); }});
    rows.push_back({"setX of a quaternion", named("Quat"), "setX", false, raw(&quat), {makeArgument<float>(0.5f)},
                    typeOf<Quat>(true), 1, [&](const Record&) { EXPECT_EQ(quat.m_elements[0], 0.5f); }});
    rows.push_back({"setTranslation fills elements 8 to 10 only", named("PMatrix4x3"), "setTranslation", false,
                    raw(&packed), {makeArgument<const Vector3&>(translation)}, typeOf<PMatrix4x3>(true), 1,
                    [&](const Record& r) {
                        EXPECT_EQ(r.value<PMatrix4x3*>(), &packed);
                        EXPECT_EQ(packed.m_elements[8], 7.0f);
                        EXPECT_EQ(packed.m_elements[10], 9.0f);
                        EXPECT_EQ(packed.m_elements[3], 9.0f) << "column 0 stays";
                        EXPECT_EQ(packed.m_elements[7], 0.0f);
                    }});
    // A function row: there is no object, and the result is compared exactly, because the value
    // depends only on the counter and one draw advances it by one.
    rows.push_back({"GenerateRandomFloat01 draws the next value", named("PRandomGenerator"), "GenerateRandomFloat01",
                    true, nullptr, {}, typeOf<float>(false), 1, [&](const Record& r) {
                        EXPECT_EQ(r.value<float>(), PRandom::PRandomGenerator::valueForCounter(counterBefore + 1));
                    }});
    rows.push_back({"getInstanceCount", named("PInstancesComponent"), "getInstanceCount", false, reflected(&instances),
                    {}, typeOf<uint32_t>(false), 1, [&](const Record& r) { EXPECT_EQ(r.value<uint32_t>(), 2u); }});
    rows.push_back({"getInstance by index", named("PInstancesComponent"), "getInstance", false, reflected(&instances),
                    {makeArgument<uint32_t>(1)}, typeOf<PTypedObject>(true), 1,
                    [&](const Record& r) { EXPECT_EQ(r.value<const PTypedObject*>(), &listed[1]); }});
    rows.push_back({"getInstances is the array itself", named("PInstancesComponent"), "getInstances", false,
                    reflected(&instances), {}, typeOf<PArray<PTypedObject>>(true), 1,
                    [&](const Record& r) { EXPECT_EQ(r.value<const PArray<PTypedObject>*>(), &instances.m_instances); }});
    // The class is passed as a pointer, while the getComponent row passes it as a reference. Both
    // match the same by-reference parameter tag.
    rows.push_back({"getInstanceOfType", named("PInstancesComponent"), "getInstanceOfType", false,
                    reflected(&instances), {makeArgument<const PClassDescriptor*>(worldClass)},
                    typeOf<PTypedObject>(false), 1, [&](const Record& r) {
                        EXPECT_EQ(r.value<PTypedObject>().m_object, listed[1].m_object);
                        EXPECT_EQ(r.value<PTypedObject>().m_classDescriptor, worldClass);
                    }});
    rows.push_back({"getMatrix", named("PWorldMatrix"), "getMatrix", false, reflected(&matrixHolder), {},
                    typeOf<PMatrix4x3>(true), 1,
                    [&](const Record& r) { EXPECT_EQ(r.value<PMatrix4x3*>(), &matrixHolder.m_matrix); }});
    rows.push_back({"setMatrix packs the 4x4 matrix", named("PWorldMatrix"), "setMatrix", false,
                    reflected(&matrixHolder), {makeArgument<const PMatrix4&>(scaledPacked)}, none(), 0,
                    [&](const Record&) { EXPECT_EQ(matrixHolder.m_matrix.m_elements[8], 6.0f); }});
    rows.push_back({"lookAtWorldMatrix", named("PWorldMatrix"), "lookAtWorldMatrix", false, reflected(&eye),
                    {makeArgument<const PWorldMatrix&>(target)}, none(), 0, [&](const Record&) {
                        Matrix4 m(eye.m_matrix);
                        for (int i = 0; i < 16; ++i)
                            EXPECT_NEAR(m.m_elements[i], Matrix4::identity().m_elements[i], 1e-6f) << i;
                    }});
    rows.push_back({"getEntity", named("PComponent"), "getEntity", false, reflected(&plain), {},
                    typeOf<PEntity>(true), 1, [&](const Record& r) { EXPECT_EQ(r.value<PEntity*>(), &entity); }});
    // Called through the PComponent descriptor on a derived object, and it still has to report
    // PInstancesComponent: the answer comes from the object, not from the class used for the call.
    rows.push_back({"getComponentType", named("PComponent"), "getComponentType", false, reflected(&instances), {},
                    typeOf<PClassDescriptor>(true), 1, [&](const Record& r) {
                        EXPECT_EQ(r.value<const PClassDescriptor*>(), getTypeDescriptor<PInstancesComponent>());
                    }});
    rows.push_back({"getComponent finds the first component of a class", named("PEntity"), "getComponent", false,
                    reflected(&entity), {makeArgument<const PClassDescriptor&>(*componentClass)},
                    typeOf<PTypedObject>(false), 1, [&](const Record& r) {
                        EXPECT_EQ(r.value<PTypedObject>().m_object, reflected(&instances));
                        EXPECT_EQ(r.value<PTypedObject>().m_classDescriptor, getTypeDescriptor<PInstancesComponent>());
                    }});
    // From an animation value with x = 90 the height becomes 90 and element 5 of the projection
    // becomes 1/90, so the call must also rebuild the matrix and not just store the attributes.
    rows.push_back({"setOrthoAttributesFromAnimation", named("PCameraOrthographic"),
                    "setOrthoAttributesFromAnimation", false, reflected(&camera),
                    {makeArgument<const Vector4*>(&animation)}, none(), 0, [&](const Record&) {
                        EXPECT_EQ(camera.m_height, 90.0f);
                        EXPECT_EQ(camera.m_aspect, 1.0f) << "x / x, kept as the engine has it";
                        EXPECT_FLOAT_EQ(camera.m_projectionMatrix.m_elements[5], 1.0f / 90.0f);
                    }});

    for (const CallRow& row : rows) {
        SCOPED_TRACE(row.label);
        PCaller* caller = methodCallerOf(row.owner, row.name, row.function);
        ASSERT_NE(caller, nullptr);
        Record record;
        // Fills the record with a nonzero pattern so that the zero first word checked after the
        // call can only come from the call. Without it, the zero-initialised bytes would pass even
        // if nothing had been written.
        std::memset(record.bytes, 0xCD, sizeof record.bytes);
        EXPECT_EQ(caller->call(row.object, row.expected, record.bytes, row.arguments), row.written);
        // A call without a result reports 0 and promises nothing about the record, so its first
        // word is left unchecked.
        if (row.written) {
            EXPECT_EQ(record.word(), 0u);
        }
        row.check(record);
    }
    instances.m_instances.freeStorage();
}

// Drives the same callers from the script side. Object and arguments are pushed in order, and the
// return value is the number of results left on the stack, so it is 0 both for a method without a
// result and for an abandoned call.
TEST_F(CoreScriptMethods, ScriptsCallSettersAndFunctionsOnTheirStack)
{
    std::unique_ptr<PScriptContext> context(PScriptContext::create());
    lua_State* state = context->getState();
    Vector3 vector(1, 2, 3);

    // The object goes below its arguments: the stack is vector, 4.25 before the call and holds
    // just the returned vector after it. 4.25 is exact as a float, so the comparison needs no
    // tolerance.
    context->pushObject(getTypeDescriptor<Vector3>(), reinterpret_cast<PBase*>(&vector));
    context->pushNumber(4.25);
    ASSERT_EQ(methodCallerOf(named("Vector3"), "setZ", false)->callFromScriptContext(*context), 1);
    EXPECT_EQ(vector.getZ(), 4.25f);
    ASSERT_EQ(context->getTop(), 1) << "object and argument are replaced by the result";
    PClassDescriptor* resultClass = nullptr;
    PBase* result = nullptr;
    ASSERT_TRUE(context->toObject(-1, &resultClass, &result));
    EXPECT_EQ(result, reinterpret_cast<PBase*>(&vector));
    EXPECT_EQ(resultClass, getTypeDescriptor<Vector3>());
    context->pop(1);

    // A packed matrix is not a vector: the call is abandoned with the mismatch message.
    MessageRecorder messages;
    PMatrix4x3 packed = PMatrix4x3::identity();
    context->pushObject(getTypeDescriptor<PMatrix4x3>(), reinterpret_cast<PBase*>(&packed));
    context->pushNumber(1.0);
    EXPECT_EQ(methodCallerOf(named("Vector3"), "setX", false)->callFromScriptContext(*context), 0);
    EXPECT_EQ(packed.m_elements[0], PMatrix4x3::identity().m_elements[0]) << "the packed matrix is unchanged";
    EXPECT_TRUE(messages.saw(PTTY_WARNING, "Object pointer obtained from script was of type \"PMatrix4x3\" when an "
                                           "object of type \"Vector3\" was required.\n"));
    // Clears whatever the abandoned call left behind, so that the next call starts from an empty
    // stack.
    lua_settop(state, 0);

    ASSERT_EQ(methodCallerOf(named("PRandomGenerator"), "GenerateRandomFloat01", true)->callFromScriptContext(*context), 1);
    EXPECT_EQ(lua_type(state, -1), LUA_TNUMBER);
    lua_settop(state, 0);

    // A nil vector leaves the camera as it was.
    PCameraOrthographic camera;
    context->pushObject(getTypeDescriptor<PCameraOrthographic>(), getTypeDescriptor<PCameraOrthographic>()->reflectedFromStart(&camera));
    context->pushNil();
    // This method returns nothing even when it succeeds, so the 0 alone proves little. The
    // unchanged height of 1 shows that no attribute was set, and the empty stack that both entries
    // were consumed.
    EXPECT_EQ(methodCallerOf(named("PCameraOrthographic"), "setOrthoAttributesFromAnimation", false)
                  ->callFromScriptContext(*context),
              0);
    EXPECT_EQ(camera.m_height, 1.0f);
    EXPECT_EQ(context->getTop(), 0);
}

struct ChildrenRow {
    const char* className;
    // Number of objects pushed, or -1 when the name is not that of a component class.
    int32_t pushed;
};

// Requests children by class name from a list of three components in which the first and third are
// PInstancesComponent and the second is a plain PComponent. A derived component also counts as its
// base class, hence 3 for PComponent and 2 for PInstancesComponent.
TEST_F(CoreScriptMethods, EntityPushesItsComponentsOfAClassAsComponents)
{
    std::unique_ptr<PScriptContext> context(PScriptContext::create());
    PEntity entity;
    PInstancesComponent first, third;
    PComponent second;
    second.m_componentType = getTypeDescriptor<PComponent>(); // as loading leaves it
    entity.m_firstComponent = &first;
    first.m_next = &second;
    second.m_next = &third;
    for (PComponent* c : {static_cast<PComponent*>(&first), &second, static_cast<PComponent*>(&third)})
        c->m_entity = &entity;

    PClassDescriptor* entityClass = getTypeDescriptor<PEntity>();
    PBase* object = entityClass->reflectedFromStart(&entity);
    const ChildrenRow rows[] = {
        {"PComponent", 3},
        {"PInstancesComponent", 2},
        {"PWorldMatrix", -1},  // a class, but no component class
        {"PNoSuchClass", -1},
        {nullptr, -1},
    };
    for (const ChildrenRow& row : rows) {
        SCOPED_TRACE(row.className ? row.className : "(null)");
        EXPECT_EQ(entityClass->putChildrenOfTypeToScriptContext(object, *context, row.className), row.pushed);
        // A refused request returns -1 and must leave the stack empty, so the expected height is 0
        // and not the row's number.
        EXPECT_EQ(context->getTop(), row.pushed < 0 ? 0 : row.pushed);
        // Only the PInstancesComponent row gets here. Slots 1 and 2 must hold the first and third
        // components, which shows that the plain one between them was skipped and the order kept.
        if (row.pushed == 2) {
            PClassDescriptor* pushedClass = nullptr;
            PBase* pushed = nullptr;
            ASSERT_TRUE(context->toObject(1, &pushedClass, &pushed));
            EXPECT_EQ(pushed, static_cast<PBase*>(&first)) << "list order";
            EXPECT_EQ(pushedClass, getTypeDescriptor<PComponent>()) << "pushed as components";
            ASSERT_TRUE(context->toObject(2, &pushedClass, &pushed));
            EXPECT_EQ(pushed, static_cast<PBase*>(&third));
        }
        lua_settop(context->getState(), 0);
    }
}

// A typed object is not wrapped when it goes to a script: the script gets the object it points to,
// under the class it carries, and reading the value back rebuilds the pair.
TEST_F(CoreScriptMethods, TypedObjectsTravelAsTheObjectTheyReferTo)
{
    std::unique_ptr<PScriptContext> context(PScriptContext::create());
    PClassDescriptor* typedClass = getTypeDescriptor<PTypedObject>();
    PWorldMatrix world;
    PClassDescriptor* worldClass = getTypeDescriptor<PWorldMatrix>();
    PTypedObject typed{worldClass->reflectedFromStart(&world), worldClass};

    typedClass->putValueToScriptContext(*context, &typed);
    PClassDescriptor* pushedClass = nullptr;
    PBase* pushed = nullptr;
    ASSERT_TRUE(context->toObject(-1, &pushedClass, &pushed));
    EXPECT_EQ(pushedClass, worldClass) << "typed by the class it carries";
    EXPECT_EQ(pushed, typed.m_object);

    PTypedObject back;
    typedClass->getValueFromScriptContext(*context, &back);
    EXPECT_EQ(context->getTop(), 0) << "the value is consumed";
    EXPECT_EQ(back.m_object, typed.m_object);
    EXPECT_EQ(back.m_classDescriptor, worldClass);

    PTypedObject empty;
    typedClass->putValueToScriptContext(*context, &empty);
    EXPECT_EQ(context->getType(-1), LUA_TNIL) << "no object is nil";
    // `back` still holds the world matrix from the previous read, so the null object and the base
    // descriptor show that nil overwrites both fields.
    typedClass->getValueFromScriptContext(*context, &back);
    EXPECT_EQ(back.m_object, nullptr);
    EXPECT_EQ(back.m_classDescriptor, PClassDescriptorBase::getInstance());

    // The instance array becomes a table of those objects and is read back element by element.
    PInstancesComponent source, target;
    PTypedObject listed[] = {typed, empty};
    source.m_instances.setExternal(listed, 2);
    PClassDataMember* member = getTypeDescriptor<PInstancesComponent>()->findDataMember("m_instances");
    PClassDescriptor* ownerClass = getTypeDescriptor<PInstancesComponent>();
    member->putValueToScriptContext(*context, ownerClass->reflectedFromStart(&source));
    ASSERT_EQ(context->getType(-1), LUA_TTABLE);
    // The length is 1 although the array has two elements, so a script cannot learn the array's
    // size from the table's length when the last entries are null.
    EXPECT_EQ(lua_rawlen(context->getState(), -1), 1u) << "the null second element is a nil entry";
    // The target gets its two elements before the read, which then fills them one by one. The
    // second is preset to a real object so that the null found afterwards must come from the nil
    // entry.
    ASSERT_EQ(member->asArrayMember()->resize(ownerClass->reflectedFromStart(&target), 2), PRESULT_OK);
    target.m_instances[1] = typed;
    member->getValueFromScriptContext(*context, ownerClass->reflectedFromStart(&target));
    EXPECT_EQ(target.m_instances[0].m_object, typed.m_object);
    EXPECT_EQ(target.m_instances[0].m_classDescriptor, worldClass);
    EXPECT_EQ(target.m_instances[1].m_object, nullptr);
    EXPECT_EQ(context->getTop(), 1) << "the table stays";
}

// Pushing a value type gives the script a reference to the caller's object, so that object must
// outlive its use on the stack. Reading copies the contents out, and only when the stack holds the
// same type.
TEST_F(CoreScriptMethods, ValueTypesTravelByReferenceAndCopyOnlyTheirOwnType)
{
    std::unique_ptr<PScriptContext> context(PScriptContext::create());
    PClassDescriptor* vectorClass = getTypeDescriptor<Vector3>();
    Vector3 vector(1, 2, 3);
    vectorClass->putValueToScriptContext(*context, &vector);
    PClassDescriptor* pushedClass = nullptr;
    PBase* pushed = nullptr;
    ASSERT_TRUE(context->toObject(-1, &pushedClass, &pushed));
    EXPECT_EQ(pushedClass, vectorClass);
    EXPECT_EQ(pushed, reinterpret_cast<PBase*>(&vector)) << "referred to, not copied";

    Vector3 copy(0, 0, 0);
    vectorClass->getValueFromScriptContext(*context, &copy);
    EXPECT_EQ(copy.getZ(), 3.0f);
    EXPECT_EQ(context->getTop(), 0);

    MessageRecorder messages;
    PMatrix4x3 packed = PMatrix4x3::identity();
    getTypeDescriptor<PMatrix4x3>()->putValueToScriptContext(*context, &packed);
    // A mismatch still consumes the stack entry and reports one message, but leaves the
    // destination alone: `copy` keeps the 1 from the earlier read.
    vectorClass->getValueFromScriptContext(*context, &copy);
    EXPECT_EQ(copy.getX(), 1.0f) << "another type is not read as a vector";
    EXPECT_EQ(messages.m_messages.size(), 1u);
    EXPECT_EQ(context->getTop(), 0);

    // The pointer functions take the address of a pointer variable. The stack then holds the
    // vector below nil, so the reads return them in reverse: null first, then the vector's
    // address. The null in between shows that the second read really stores.
    void* pointer = &vector;
    vectorClass->putPointerToScriptContext(*context, &pointer);
    void* none = nullptr;
    vectorClass->putPointerToScriptContext(*context, &none);
    EXPECT_EQ(context->getType(-1), LUA_TNIL);
    vectorClass->getPointerFromScriptContext(*context, &pointer);
    EXPECT_EQ(pointer, nullptr);
    vectorClass->getPointerFromScriptContext(*context, &pointer);
    EXPECT_EQ(pointer, &vector);
}

TEST_F(CoreScriptMethods, AddScriptTakesTheObjectWithItsClass)
{
    PScheduler scheduler;
    PScript script;
    // The block is uninitialised storage, so the string has to be constructed in place before it
    // is set. The script then takes the block over.
    auto* names = PArray<PString>::allocateBlock(1);
    ::new (&names[0]) PString();
    names[0].set("tick");
    script.m_functionNames.adoptOwned(names, 1);
    PWorldMatrix world;
    PClassDescriptor* worldClass = getTypeDescriptor<PWorldMatrix>();
    PTypedObject typed{worldClass->reflectedFromStart(&world), worldClass};

    PCaller* addScript = methodCallerOf(named("PScheduler"), "addScript", false);
    ASSERT_NE(addScript, nullptr);
    // Four arguments for a signature of five, since the scheduler itself is passed as the object.
    // The typed object carries its class along, which the scheduled entry must keep.
    const PCallArgument arguments[] = {makeArgument<const PScript&>(script), makeObjectArgument(typed),
                                       makeArgument<const char*>("tick"), makeArgument<uint32_t>(3)};
    Record record;
    ASSERT_EQ(addScript->call(getTypeDescriptor<PScheduler>()->reflectedFromStart(&scheduler), typeOf<int32_t>(false),
                              record.bytes, arguments),
              1);
    EXPECT_EQ(record.value<int32_t>(), PRESULT_OK);
    const PScheduledScript* node = scheduler.getScheduled();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->m_object, typed.m_object);
    EXPECT_EQ(node->m_objectClass, worldClass);
    EXPECT_EQ(node->m_phase, 0u);
    // Period 3 from phase 0 loads slots 0, 3, 6 and so on up to 255, which is 85 times 3. Slot 254
    // is off that pattern and stays at 0.
    EXPECT_EQ(scheduler.getFrameCounter(255), 1u);
    EXPECT_EQ(scheduler.getFrameCounter(254), 0u);
}

// Counts its runs through the user data and succeeds only on a run that brings the count to 1. The
// counter's address doubles as the result object, purely as an identity to compare.
PResult produceWorld(PAsyncProcessHeader& header)
{
    auto* calls = static_cast<int*>(header.m_userData);
    ++*calls;
    header.m_result = {reinterpret_cast<PBase*>(calls), PClassDescriptorBase::getInstance()};
    return *calls > 1 ? PRESULT_INVALID_ARGUMENT : PRESULT_OK;
}

TEST_F(CoreScriptMethods, AsyncResultsRunTheirProcessOnce)
{
    int calls = 0;
    PAsyncProcessHeader header;
    header.m_process = &produceWorld;
    header.m_userData = &calls;
    PCaller* getAsyncResult = methodCallerOf(named("PAsyncProcessHeader"), "getAsyncResult", false);
    ASSERT_NE(getAsyncResult, nullptr);
    PBase* object = getTypeDescriptor<PAsyncProcessHeader>()->reflectedFromStart(&header);
    // The first round runs the process and the second must return the stored result. A second run
    // would raise the count to 2, which the check after the loop would catch.
    for (int round = 0; round < 2; ++round) {
        Record record;
        ASSERT_EQ(getAsyncResult->call(object, typeOf<PTypedObject>(false), record.bytes, {}), 1);
        EXPECT_EQ(record.value<PTypedObject>().m_object, reinterpret_cast<PBase*>(&calls));
    }
    EXPECT_EQ(calls, 1) << "a done process is not run again";
    EXPECT_EQ(header.m_state.load(), PAsyncProcessHeader::kDone);

    // A buffer runs the headers not yet started and stops at the first failure.
    int otherCalls = 1; // its second call fails
    PAsyncProcessHeader failing, after;
    failing.m_process = after.m_process = &produceWorld;
    failing.m_userData = &otherCalls;
    int afterCalls = 0;
    after.m_userData = &afterCalls;
    PAsyncProcessBuffer buffer;
    // Headers run in the order they are added. The first is already done and is skipped, the
    // second raises its count from 1 to 2 and fails, and the third is not reached.
    buffer.addHeader(header);
    buffer.addHeader(failing);
    buffer.addHeader(after);
    EXPECT_EQ(buffer.run(), PRESULT_INVALID_ARGUMENT);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(afterCalls, 0) << "the run stops at the failure";
    // The failed header is not tried again: another run would bring its count to 3 and fail once
    // more. Only the third header is still unstarted, so this run succeeds.
    EXPECT_EQ(buffer.run(), PRESULT_OK);
    EXPECT_EQ(afterCalls, 1);

    PAsyncProcessBatch loose;
    EXPECT_EQ(loose.detach(), PRESULT_NOT_FOUND);
    // Held by pointer so that the buffer can be destroyed while `b` is still attached. Detaching a
    // batch that has no buffer is reported as not found, whether it was detached before or had not
    // been attached at all.
    auto scoped = std::make_unique<PAsyncProcessBuffer>();
    PAsyncProcessBatch a, b;
    a.attach(*scoped);
    b.attach(*scoped);
    EXPECT_EQ(scoped->getBatchCount(), 2u);
    EXPECT_EQ(a.detach(), PRESULT_OK);
    EXPECT_EQ(a.detach(), PRESULT_NOT_FOUND);
    scoped.reset();
    EXPECT_EQ(b.getBuffer(), nullptr) << "a destroyed buffer detaches its batches";
}

} // namespace
