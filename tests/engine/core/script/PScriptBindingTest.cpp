/*
 * Exercises the Lua binding by pushing values from C++ onto a script stack, reading them back
 * through class and type descriptors, and comparing both the result and the stack height. One
 * fixture gives each test a fresh context, the descriptors of three test classes and a recorder
 * for the warnings that refused values produce. A second fixture builds on it to add a method
 * whose body is Lua, called once from script and once from native code, where a current scheduler
 * must lend the context. The remaining tests cover chunk loading, copying between contexts, the
 * scheduler's per-slot counters and the standard libraries.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include <cstring>
#include <memory>
#include <string>

#include "tests/engine/core/reflection/ScriptingTestClasses.h"
#include "engine/core/script/PClassCallableMethodScript.h"
#include "engine/core/script/PScheduler.h"
#include "engine/core/script/PScript.h"
#include "engine/core/script/PUtilityScripting.h"

using namespace Quelm;
using namespace scripting_test;
using PScripting::PScheduler;

namespace {

// Fills a script by hand. The chunk holds exactly strlen bytes with no terminating zero, so
// whatever loads it has to go by the array's count.
void setText(PScript& script, const char* source, const char* name)
{
    size_t length = std::strlen(source);
    // The array takes the block over before it is filled, so the copy below goes through data()
    // and nothing here has to free it.
    script.m_scriptChunk.adoptOwned(PArray<uint8_t>::allocateBlock(uint32_t(length)), uint32_t(length));
    std::memcpy(script.m_scriptChunk.data(), source, length);
    script.m_sourceName.set(name);
}

// Gives the script its table of function names, which the scheduler test needs because addScript
// looks a function up by name and answers PRESULT_NOT_FOUND for one that is not listed.
void setFunctionNames(PScript& script, std::initializer_list<const char*> names)
{
    // The strings are built in place with placement new, one per slot, before set() is called on
    // them; the finished block then passes to m_functionNames together with its count.
    auto* block = PArray<PString>::allocateBlock(uint32_t(names.size()));
    uint32_t i = 0;
    for (const char* name : names) {
        ::new (&block[i]) PString();
        // The index moves on only here, after the string at the same slot has been constructed.
        block[i++].set(name);
    }
    script.m_functionNames.adoptOwned(block, uint32_t(names.size()));
}

// The context belongs to the fixture and is new for each test, which is why tests can compare
// getTop() with absolute numbers. The class descriptors are plain pointers and are not freed here.
class ScriptBinding : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Classes are registered first, since the descriptors fetched below depend on it.
        registerTestClasses();
        m_context.reset(PScriptContext::create());
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null
        // context.
        ASSERT_NE(m_context, nullptr);
        m_animalClass = completed<PTestAnimal>();
        m_dogClass = completed<PTestDog>();
        m_rockClass = completed<PTestRock>();
    }
    lua_State* L() { return m_context->getState(); }

    std::unique_ptr<PScriptContext> m_context;
    PClassDescriptor* m_animalClass = nullptr;
    PClassDescriptor* m_dogClass = nullptr;
    PClassDescriptor* m_rockClass = nullptr;
    MessageRecorder m_messages;
};

// Null has to survive the trip in both directions: it goes out as nil, and nil comes back as null
// without a warning, unlike an object of the wrong class.
TEST_F(ScriptBinding, NullPointersAreNilAndNilReadsBackAsNullSilently)
{
    PTestAnimal* none = nullptr;
    // The descriptor takes the address of the pointer, not the pointer itself, hence the cast of
    // &none.
    m_animalClass->putPointerToScriptContext(*m_context, reinterpret_cast<void* const*>(&none));
    EXPECT_EQ(m_context->getType(-1), LUA_TNIL);
    // Starts at a non-null value so that a read that writes nothing would be noticed.
    void* back = reinterpret_cast<void*>(1);
    m_animalClass->getPointerFromScriptContext(*m_context, &back);
    EXPECT_EQ(back, nullptr);
    EXPECT_EQ(m_context->getTop(), 0) << "the value is consumed";
    EXPECT_TRUE(m_messages.m_messages.empty());
}

// The descriptor used for the push names the object's class, and the one used for the read names
// the class that is required. Dog to animal passes because of inheritance; dog to rock gives null
// and a warning with both names.
TEST_F(ScriptBinding, PointersAreCheckedAgainstTheSlotsClass)
{
    PTestDog dog;
    PTestAnimal* asAnimal = &dog;
    m_dogClass->putPointerToScriptContext(*m_context, reinterpret_cast<void* const*>(&asAnimal));
    void* slot = nullptr;
    m_animalClass->getPointerFromScriptContext(*m_context, &slot);
    EXPECT_EQ(slot, static_cast<PTestAnimal*>(&dog)) << "a derived class fits its parent's slot";
    EXPECT_TRUE(m_messages.m_messages.empty());

    // The read above consumed the value, so the same dog is pushed again for the failing case.
    m_dogClass->putPointerToScriptContext(*m_context, reinterpret_cast<void* const*>(&asAnimal));
    slot = reinterpret_cast<void*>(1);
    m_rockClass->getPointerFromScriptContext(*m_context, &slot);
    EXPECT_EQ(slot, nullptr);
    EXPECT_TRUE(m_messages.saw(PTTY_WARNING, "Object pointer obtained from script was of type \"PTestDog\" when an "
                                             "object of type \"PTestRock\" was required.\n"));

    // Userdata that is not an engine object is never read as one.
    *static_cast<void**>(lua_newuserdata(L(), sizeof(void*) * 2)) = &dog;
    slot = reinterpret_cast<void*>(1);
    m_animalClass->getPointerFromScriptContext(*m_context, &slot);
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(m_context->getTop(), 0);
}

// Here the object's contents are copied into an existing target rather than a pointer being handed
// over. A refused copy still consumes the stack value but leaves the target as it was.
TEST_F(ScriptBinding, ValuesAreCopiedOnlyFromTheirOwnClass)
{
    PTestDog source;
    source.m_legs = 3;
    PTestAnimal target;
    m_dogClass->putValueToScriptContext(*m_context, static_cast<PTestDog*>(&source));
    m_animalClass->getValueFromScriptContext(*m_context, &target);
    // The dog's 3 legs arrive in a plain animal, so a derived object is accepted as the source.
    EXPECT_EQ(target.m_legs, 3);

    PTestRock rock;
    m_rockClass->putValueToScriptContext(*m_context, &rock);
    m_animalClass->getValueFromScriptContext(*m_context, &target);
    // The 3 is left over from the dog; a copy from the rock would have overwritten it.
    EXPECT_EQ(target.m_legs, 3) << "an unrelated object is not read";
    EXPECT_TRUE(m_messages.saw(PTTY_WARNING, "Object obtained from script was of type \"PTestRock\" when an object of "
                                             "type \"PTestAnimal\" was required.\n"));
    EXPECT_EQ(m_context->getTop(), 0);

    // A PString is filled from an ordinary Lua string, with no object on the stack, and its old
    // text is replaced.
    PString text("old");
    m_context->pushString("from lua");
    completed<PString>()->getValueFromScriptContext(*m_context, &text);
    EXPECT_STREQ(text.c_str(), "from lua");
}

// Lua numbers are doubles, so each basic type has to narrow them when reading. The table pins the
// result for inputs that do not fit: 0x12345 read as 16 bits loses its leading 1 and becomes
// 0x2345.
TEST_F(ScriptBinding, BasicValuesFollowTheirWidths)
{
    // The expected value is compared as a full 64-bit word, whatever the width of the type under
    // test.
    struct Row {
        const char* name;
        double pushed;
        PType* type;
        uint64_t expected;
    };
    const Row rows[] = {
        {"PChar keeps the low 8 bits", 0x1FF, getTypeDescriptor<char>(), 0xFF},
        {"PUInt16 keeps the low 16 bits", 0x12345, getTypeDescriptor<unsigned short>(), 0x2345},
        // 2^31 is past 32 bits signed: the integer conversion gives the x86 result, INT32_MIN.
        {"PUInt64 is sign-extended from 32 bits", 0x80000000, getTypeDescriptor<unsigned long long>(),
         0xFFFFFFFF80000000ull},
        {"bool is 0 or 1", 42, getTypeDescriptor<bool>(), 1},
    };
    for (const Row& row : rows) {
        // Cleared for every row: a narrow type writes just its own low bytes, and the others must
        // be zero for the 64-bit comparison to hold.
        uint64_t value = 0;
        m_context->pushNumber(row.pushed);
        row.type->getValueFromScriptContext(*m_context, &value);
        EXPECT_EQ(value, row.expected) << row.name;
    }
    // All 32 bits set is 4294967295 unsigned but -1 when taken as signed, and the signed reading
    // is what reaches Lua.
    uint32_t big = 0xFFFFFFFFu;
    getTypeDescriptor<unsigned int>()->putValueToScriptContext(*m_context, &big);
    EXPECT_EQ(m_context->toNumber(-1), -1.0) << "32 bits pushed as a signed integer";
    // Each read in the loop removed its own number and toNumber removes nothing, so the last push
    // is the one value left.
    EXPECT_EQ(m_context->getTop(), 1);
}

// An array member is pushed as a new Lua table and filled from one. Reading never resizes the
// array, so the shorter of the two lengths matters when they differ.
TEST_F(ScriptBinding, ArrayMembersTravelAsTables)
{
    PClassDescriptor* holderClass = completed<PTestHolder>();
    PTestHolder holder;
    PBase* object = holderClass->reflectedFromStart(&holder);
    auto* bytes = holderClass->findDataMember("m_bytes")->asArrayMember();
    // The elements exist only after this resize; the assignments below would otherwise write
    // outside the array.
    ASSERT_EQ(bytes->resize(object, 3), PRESULT_OK);
    holder.m_bytes[0] = 1;
    holder.m_bytes[1] = 200;
    holder.m_bytes[2] = 3;
    bytes->putValueToScriptContext(*m_context, object);
    ASSERT_EQ(m_context->getType(-1), LUA_TTABLE);
    EXPECT_EQ(lua_rawlen(L(), -1), 3u);

    // Builds {10, 20, 30, 40}, one element more than the array holds. The first three are stored,
    // 40 is dropped and the call returns 3.
    lua_createtable(L(), 4, 0);
    for (int i = 1; i <= 4; ++i) {
        lua_pushnumber(L(), 10 * i);
        // lua_rawseti pops the number, which leaves the table on top again for the next round.
        lua_rawseti(L(), -2, i);
    }
    EXPECT_EQ(bytes->readTable(*m_context, object), 3) << "the array keeps its size";
    EXPECT_EQ(holder.m_bytes[0], 10);
    EXPECT_EQ(holder.m_bytes[2], 30);
    EXPECT_EQ(m_context->getType(-1), LUA_TTABLE) << "the table stays";
    // Removes both tables, the one pushed from the array and the one built by hand, as readTable
    // leaves its table in place.
    m_context->pop(2);

    m_context->pushNumber(1);
    // With a number on top instead of a table, the return value is the Lua type that was found.
    EXPECT_EQ(bytes->readTable(*m_context, object), LUA_TNUMBER);
}

// The source stack holds, from 1 to 5, a number, a string, an engine object, a table and raw
// userdata. The last two cannot cross to another Lua state; each is skipped with a warning while
// the call as a whole still succeeds.
TEST_F(ScriptBinding, CopyingBetweenContextsKeepsValuesAndRefusesTables)
{
    std::unique_ptr<PScriptContext> other(PScriptContext::create());
    PTestDog dog;
    m_context->pushNumber(1.5);
    m_context->pushString("text");
    m_context->pushObject(m_dogClass, &dog);
    lua_newtable(L());
    lua_newuserdata(L(), 8);

    // Bad arguments are refused before anything is copied: a missing target, a context copied onto
    // itself, and position 0, as Lua stack positions start at 1.
    EXPECT_EQ(copyScriptValues(m_context.get(), nullptr, 1, 1), PRESULT_NULL_POINTER);
    EXPECT_EQ(copyScriptValues(m_context.get(), m_context.get(), 1, 1), PRESULT_INVALID_ARGUMENT);
    EXPECT_EQ(copyScriptValues(m_context.get(), other.get(), 0, 1), PRESULT_INVALID_ARGUMENT);

    ASSERT_EQ(copyScriptValues(m_context.get(), other.get(), 1, 5), PRESULT_OK);
    EXPECT_EQ(m_context->getTop(), 5) << "the source stack is left as it was";
    ASSERT_EQ(other->getTop(), 3) << "the table and the foreign userdata are not copied";
    EXPECT_EQ(other->toNumber(1), 1.5);
    EXPECT_STREQ(other->toString(2), "text");
    PClassDescriptor* objectClass = nullptr;
    PBase* object = nullptr;
    ASSERT_TRUE(other->toObject(3, &objectClass, &object));
    EXPECT_EQ(objectClass, m_dogClass);
    // The copy refers to the same dog, not to a duplicate, so the object must outlive its use in
    // either context.
    EXPECT_EQ(object, static_cast<PBase*>(&dog));
    EXPECT_TRUE(m_messages.saw(PTTY_WARNING, "Unsupported type being copied between script contexts: 'table'\n"));
    EXPECT_TRUE(m_messages.saw(PTTY_WARNING, "Unsupported user data being copied between script contexts\n"));
}

// Runs a text chunk to show that it loads, then dumps compiled code from the same Lua state and
// shows that the loader turns it down.
TEST_F(ScriptBinding, ChunksLoadOnlyAsText)
{
    PScript text;
    setText(text, "answer = 42", "text chunk");
    ASSERT_TRUE(loadScriptChunk(*m_context, text));
    // A successful load leaves the chunk as a function on the stack; lua_pcall takes it off and
    // asks for no results.
    ASSERT_EQ(lua_pcall(L(), 0, 0, 0), LUA_OK);
    lua_getglobal(L(), "answer");
    EXPECT_EQ(m_context->toNumber(-1), 42);
    m_context->pop(1);

    // A precompiled chunk is refused and nothing is left on the stack.
    ASSERT_EQ(luaL_loadstring(L(), "answer = 0"), LUA_OK);
    // lua_dump writes the function on top of the stack in pieces, so the writer appends each one;
    // returning 0 tells Lua to go on. The function itself stays until the pop below.
    std::string binary;
    lua_dump(
        L(),
        [](lua_State*, const void* p, size_t size, void* out) {
            static_cast<std::string*>(out)->append(static_cast<const char*>(p), size);
            return 0;
        },
        &binary);
    m_context->pop(1);
    PScript compiled;
    // Used here for the source name; the empty chunk it stores is replaced by the binary one on
    // the next line.
    setText(compiled, "", "binary chunk");
    compiled.m_scriptChunk.adoptOwned(PArray<uint8_t>::allocateBlock(uint32_t(binary.size())), uint32_t(binary.size()));
    // Compiled code contains zero bytes, so its length comes from the std::string and not from
    // strlen.
    std::memcpy(compiled.m_scriptChunk.data(), binary.data(), binary.size());
    EXPECT_FALSE(loadScriptChunk(*m_context, compiled));
    EXPECT_EQ(m_context->getTop(), 0);
}

// The scheduler counts in 256 slots how many scripts run in each. A script with interval n and
// phase p occupies slots p, p + n, p + 2n and so on, and a new script gets the phase whose slots
// are least used.
TEST_F(ScriptBinding, SchedulerSpreadsScriptsOverTheLeastBusyPhase)
{
    PScript script;
    setFunctionNames(script, {"tick", "tock"});
    PScheduler scheduler;
    PTestRock rock;
    EXPECT_EQ(scheduler.addScript(script, &rock, m_rockClass, nullptr, 3), PRESULT_NULL_POINTER);
    // The lookup is case sensitive: "Tick" does not match the listed "tick".
    EXPECT_EQ(scheduler.addScript(script, &rock, m_rockClass, "Tick", 3), PRESULT_NOT_FOUND);

    ASSERT_EQ(scheduler.addScript(script, &rock, m_rockClass, "tick", 3), PRESULT_OK);
    EXPECT_EQ(scheduler.getScheduled()->m_phase, 0);
    // Interval 3 at phase 0 fills slots 0, 3, 6 up to 255, 86 of the 256.
    for (uint32_t slot = 0; slot < 256; ++slot)
        EXPECT_EQ(scheduler.getFrameCounter(slot), slot % 3 == 0 ? 1 : 0) << "slot " << slot;

    // Slot 255 lies past the last whole period of 3 and does not count towards the choice.
    ASSERT_EQ(scheduler.addScript(script, &rock, m_rockClass, "tock", 3), PRESULT_OK);
    // Phase 0 already carries 85 runs in slots 0 to 254 while phases 1 and 2 carry none; the lower
    // of the tied phases wins.
    EXPECT_EQ(scheduler.getScheduled()->m_phase, 1);
    ASSERT_EQ(scheduler.addScript(script, &rock, m_rockClass, "tock", 1), PRESULT_OK);
    EXPECT_EQ(scheduler.getScheduled()->m_phase, 0);
    // Slot 1 is used by "tock" at interval 3, phase 1, and by "tock" at interval 1, which fills
    // every slot.
    EXPECT_EQ(scheduler.getFrameCounter(1), 2);
    ASSERT_EQ(scheduler.addScript(script, &rock, m_rockClass, "tick", 70000), PRESULT_OK);
    // Slot 0 now counts "tick" at interval 3, "tock" at interval 1 and "tick" at interval 70000.
    EXPECT_EQ(scheduler.getFrameCounter(0), 3) << "a long interval takes phase 0 only";

    PTestRock other;
    // Removal matches on the object too, so another rock finds nothing even though the empty name
    // would match any function.
    EXPECT_EQ(scheduler.removeScript(script, other, ""), PRESULT_NOT_FOUND);
    // One call removes both "tock" entries: slot 1 falls from 2 to 0 and slot 0 from 3 to 2.
    EXPECT_EQ(scheduler.removeScript(script, rock, "tock"), PRESULT_OK);
    EXPECT_EQ(scheduler.getFrameCounter(1), 0);
    EXPECT_EQ(scheduler.getFrameCounter(0), 2);
    EXPECT_EQ(scheduler.removeScript(script, rock, nullptr), PRESULT_OK) << "an empty name matches every function";
    for (uint32_t slot = 0; slot < 256; ++slot)
        ASSERT_EQ(scheduler.getFrameCounter(slot), 0) << "slot " << slot;
    EXPECT_EQ(scheduler.removeScript(script, rock, nullptr), PRESULT_NOT_FOUND);
}

// Adds a scripted method to the animal class. The method points at the fixture's script, and
// m_script is declared first so that it is destroyed after the method.
class ScriptMethod : public ScriptBinding {
protected:
    // The base SetUp has to run first because the method is constructed with m_animalClass.
    // Script, name and entry point are all assigned before setUp(), which makes the method known
    // to the class.
    void SetUp() override
    {
        ScriptBinding::SetUp();
        setText(m_script, "function legsPlus(self, n) return n + 1 end\nfunction broken() error('no') end",
                "methods");
        m_method = std::make_unique<PClassCallableMethodScript>(m_animalClass);
        m_method->m_script = &m_script;
        m_method->m_nameAsString.set("scriptedLegs");
        m_method->m_entryPoint.set("legsPlus");
        m_method->setUp();
    }
    // Schedulers are locals of the test bodies and are gone by now, so the static pointer is
    // cleared before another test can follow it.
    void TearDown() override
    {
        m_method.reset();
        PScheduler::s_currentScheduler = nullptr;
    }

    PScript m_script;
    std::unique_ptr<PClassCallableMethodScript> m_method;
};

// A call from script reads its arguments from the caller's stack and leaves its result there. The
// entry point is then switched to a function that raises an error, to show the failing path.
TEST_F(ScriptMethod, JoinsItsClassAndRunsInTheCallingContext)
{
    EXPECT_EQ(m_animalClass->findMethod("scriptedLegs"), m_method.get());
    PTestAnimal animal;
    m_context->pushObject(m_animalClass, &animal);
    m_context->pushNumber(4);
    ASSERT_EQ(m_method->getCaller()->callFromScriptContext(*m_context), 1);
    EXPECT_EQ(m_context->toNumber(-1), 5);
    // Takes off the object, the argument 4 and the result 5; a successful call leaves its
    // arguments in place.
    m_context->pop(3);

    m_method->m_entryPoint.set("broken");
    EXPECT_EQ(m_method->getCaller()->callFromScriptContext(*m_context), 0);
    ASSERT_FALSE(m_messages.m_messages.empty());
    EXPECT_EQ(m_messages.m_messages.back().first, PTTY_ERROR);
    // rfind with position 0 tests for a prefix, so the Lua message after this line may vary. Code
    // 2 is LUA_ERRRUN, a run-time error.
    EXPECT_EQ(m_messages.m_messages.back().second.rfind("execute: lua_pcall failed - error code: 2\n", 0), 0u);
    EXPECT_EQ(m_context->getTop(), 0);
}

// Native callers have no Lua stack of their own, so the caller borrows a context from the current
// scheduler's pool, copies the arguments in, runs the function, converts the result and gives the
// context back.
TEST_F(ScriptMethod, NativeCallsNeedAContextFromACurrentScheduler)
{
    PTestAnimal animal;
    PBase* object = m_animalClass->reflectedFromStart(&animal);
    PCallResult<int32_t> result{};
    const PCallArgument arguments[] = {makeArgument<int32_t>(6), makeArgument<const char*>("text")};
    const PTaggedType intType = tagType(getTypeDescriptor<int32_t>(), false);
    EXPECT_EQ(m_method->getCaller()->call(object, intType, &result, arguments), 0) << "no scheduler, no context";

    std::unique_ptr<PScriptContext> pooled(PScriptContext::create());
    PScriptContext* pool[] = {pooled.get()};
    PScheduler scheduler;
    scheduler.setContextPool(pool, 1);
    PScheduler::s_currentScheduler = &scheduler;
    // Passes the first argument alone: legsPlus(self, 6) returns 7.
    ASSERT_EQ(m_method->getCaller()->call(object, intType, &result, {arguments, 1}), 1);
    EXPECT_EQ(result.m_value, 7);
    // The pool holds a single context, so taking it succeeds only if the call returned it. It is
    // given back again for the call below.
    EXPECT_EQ(scheduler.takeContext(), pooled.get()) << "the context was given back";
    scheduler.giveBackContext();

    // The string argument cannot be copied, which gives a warning but does not stop the call;
    // arguments are numbered from 1 in the message.
    EXPECT_EQ(m_method->getCaller()->call(object, intType, &result, arguments), 1);
    EXPECT_TRUE(m_messages.saw(PTTY_WARNING, "Unable to copy argument 2 from varargs list to context\n"));
    EXPECT_EQ(pooled->getTop(), 0);
}

// initialize() fills the library list and terminate() empties it; openLibraries acts on that list,
// so it is called between the two.
TEST(PUtilityScripting, ListsTheLibrariesNewContextsOpen)
{
    registerTestClasses();
    ASSERT_EQ(registerModule<PScripting::PUtilityScripting>().initialize(), PRESULT_OK);
    ASSERT_EQ(PScripting::PUtilityScripting::getLibraryCount(), 3u);
    std::unique_ptr<PScriptContext> context(PScriptContext::create());
    PScripting::PUtilityScripting::openLibraries(*context);
    // Needs both the bit32 and math libraries: band(6, 3) is 2, floor(2.5) is 2, and the sum is 4.
    EXPECT_EQ(luaL_dostring(context->getState(), "return bit32.band(6, 3) + math.floor(2.5)"), LUA_OK);
    EXPECT_EQ(context->toNumber(-1), 4);
    EXPECT_EQ(registerModule<PScripting::PUtilityScripting>().terminate(), PRESULT_OK);
    EXPECT_EQ(PScripting::PUtilityScripting::getLibraryCount(), 0u);
}

} // namespace
