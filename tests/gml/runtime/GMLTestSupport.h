/*
 * Lets value tests run without the game: a fixture replaces the host hooks with fakes, catches
 * printed messages and compares pool usage before and after the test. ExpectValue checks one
 * result against an Expected built by the short functions above it. The operand namespace holds
 * named makers, and a value comes into being only when its make pointer is called, so a test has
 * to create and release its values between SetUp and TearDown to pass the pool check. The lookup
 * tables behind the hooks are static, so they outlive a single fixture object.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/base/PTTYCallback.h"
#include "gml/runtime/values/GMLColour.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/values/GMLPool.h"
#include "gml/runtime/values/GMLRecords.h"
#include "gml/runtime/values/GMLSpriteRef.h"
#include "gml/runtime/values/GMLVarHandle.h"

namespace gmltest {

// Stand-ins for instances: the values only pass their addresses around.
inline gml::GMLObjectInstance* FakeInstance(int n)
{
    // Slot n starts n * 16 bytes in, so n runs from 0 to 3 and the same n gives the same address.
    // No object lives in these bytes, so the pointer must not be dereferenced.
    alignas(16) static char storage[4][16];
    return reinterpret_cast<gml::GMLObjectInstance*>(storage[n]);
}
inline gml::GMLObject* FakeObject(int n)
{
    // A separate array from the one for instances, so FakeObject(0) and FakeInstance(0) differ in
    // address.
    alignas(16) static char storage[4][16];
    return reinterpret_cast<gml::GMLObject*>(storage[n]);
}

// An expected result: its kind, and its number or text for the kinds that have one.
struct Expected {
    gml::GMLVarType kind;
    // Carries ints too: a double holds every int32 exactly, so even INT32_MIN survives the cast
    // there and back.
    double number = 0.0;
    std::u16string text;
};
inline Expected Undefined() { return {gml::eGMLVarType_Undefined, 0.0, {}}; }
inline Expected Int(int32_t value) { return {gml::eGMLVarType_Int, double(value), {}}; }
inline Expected Real(double value) { return {gml::eGMLVarType_Real, value, {}}; }
inline Expected Str(const char16_t* text) { return {gml::eGMLVarType_String, 0.0, text}; }
inline Expected Kind(gml::GMLVarType kind) { return {kind, 0.0, {}}; } // kinds without a number or text

// Checks a value against an expected result (a NaN matches a NaN).
inline void ExpectValue(gml::IGMLVar& value, const Expected& expected)
{
    // A failed ASSERT returns from this function only: the conversions below are skipped for a
    // value of the wrong kind, while the calling test goes on.
    ASSERT_EQ(value.GetType(), expected.kind);
    switch (expected.kind) {
    case gml::eGMLVarType_Int: EXPECT_EQ(value.ToInt(), int32_t(expected.number)); break;
    case gml::eGMLVarType_Real:
        // NaN is unequal even to itself, so EXPECT_EQ would fail on a matching one. Other reals
        // must match exactly, with no tolerance.
        if (std::isnan(expected.number))
            EXPECT_TRUE(std::isnan(value.ToReal()));
        else
            EXPECT_EQ(value.ToReal(), expected.number);
        break;
    case gml::eGMLVarType_String: EXPECT_EQ(*value.ToString(), expected.text); break;
    default: break;
    }
}

// Fills the host hooks with fakes, records messages, and checks that every test gives back the count cells and
// value bodies it took.
class GMLValueTest : public testing::Test, public Quelm::PTTYCallback {
public:
    static inline std::map<int32_t, gml::GMLObjectInstance*> s_instances;
    static inline std::vector<int32_t> s_removedSurfaces;

    static gml::GMLSpriteRef* SharedSprite(int32_t index)
    {
        static auto* table = new std::map<int32_t, gml::GMLSpriteRef*>(); // kept for the process, like the game's
        // A new index gets a null entry, and ref aliases it, so the assignment below fills the
        // table. Later calls return the same pointer, in later tests too.
        gml::GMLSpriteRef*& ref = (*table)[index];
        if (!ref) {
            ref = new gml::GMLSpriteRef(index);
            ref->AddRef(); // the table's own reference
        }
        return ref;
    }

    // Starts empty in each test because googletest builds a new fixture object for each; the
    // static members have to be cleared in SetUp instead.
    std::vector<std::pair<int32_t, std::string>> messages;

    void print(int32_t level, const char* text) override { messages.emplace_back(level, text); }

protected:
    void SetUp() override
    {
        // Comes first because the baselines at the end of SetUp read the pools' counts.
        gml::CreatePools();
        s_instances.clear();
        s_removedSurfaces.clear();
        gml::GMLHostHooks& hooks = gml::HostHooks();
        hooks.findInstance = [](int32_t id) -> gml::GMLObjectInstance* {
            auto it = s_instances.find(id);
            return it == s_instances.end() ? nullptr : it->second;
        };
        hooks.queueRemoveSurface = [](int32_t id) { s_removedSurfaces.push_back(id); };
        hooks.getSpriteRef = &SharedSprite;
        // This fixture object dies after the test, so the earlier callback is kept for TearDown to
        // put back.
        m_previous = Quelm::setTTYCallback(this);
        // Only the difference counts: if 3 cells are in use here, 3 must be in use at the end.
        m_countsBefore = gml::g_refCountPool->GetUsedCount();
        m_bodiesBefore = gml::g_varBodyPool->GetUsedCount();
    }

    void TearDown() override
    {
        Quelm::setTTYCallback(m_previous);
        gml::HostHooks() = gml::GMLHostHooks();
        // Locals of the test body are gone by now, but members of a derived fixture are still
        // alive, so a value held in one would fail these checks.
        EXPECT_EQ(gml::g_refCountPool->GetUsedCount(), m_countsBefore) << "every count cell goes back to its pool";
        EXPECT_EQ(gml::g_varBodyPool->GetUsedCount(), m_bodiesBefore) << "every value body goes back to its pool";
    }

private:
    Quelm::PTTYCallback* m_previous = nullptr;
    int32_t m_countsBefore = 0;
    int32_t m_bodiesBefore = 0;
};

// Operands of every kind the operator tables use, each made fresh for every row.
struct Operand {
    const char* name;
    gml::GMLVarHandle (*make)();
};

namespace operand {
using gml::GMLVarHandle;
// The parameter is a handle, so ArrayOf(1) and ArrayOf(u"x") convert their argument on the call.
inline gml::GMLVarHandle ArrayOf(gml::GMLVarHandle element)
{
    GMLVarHandle array(gml::eGMLVarType_Array);
    array->Index(0) = element;
    return array;
}
// Serves kinds that are set by a member function: set changes a default-made value in place,
// through the handle.
inline gml::GMLVarHandle WithSetter(void (*set)(gml::IGMLVar&))
{
    GMLVarHandle value;
    set(*value);
    return value;
}
inline gml::GMLResourceRef* Room(int which) // two records of room 4, one of room 5
{
    // Entries 0 and 1 share a number but not an address, which tells comparing by number from
    // comparing by pointer.
    static gml::GMLResourceRef rooms[] = {gml::GMLResourceRef(4), gml::GMLResourceRef(4), gml::GMLResourceRef(5)};
    return &rooms[which];
}
inline gml::GMLResourceRef* SoundRecord()
{
    static gml::GMLResourceRef sound(9);
    return &sound;
}

inline const Operand undefined{"undefined", [] { return GMLVarHandle(); }};
// The literal's type picks the kind: 0 gives an int, while 0.0 further down gives a real.
inline const Operand int0{"int 0", [] { return GMLVarHandle(0); }};
inline const Operand int1{"int 1", [] { return GMLVarHandle(1); }};
inline const Operand int2{"int 2", [] { return GMLVarHandle(2); }};
inline const Operand int3{"int 3", [] { return GMLVarHandle(3); }};
inline const Operand int5{"int 5", [] { return GMLVarHandle(5); }};
inline const Operand int7{"int 7", [] { return GMLVarHandle(7); }};
inline const Operand intMinus1{"int -1", [] { return GMLVarHandle(-1); }};
// Edge values for 32-bit arithmetic: INT32_MAX + 1 does not fit, INT32_MIN has no positive
// counterpart, and 65536 * 65536 is 2^32, whose low 32 bits are 0.
inline const Operand intMax{"int INT32_MAX", [] { return GMLVarHandle(INT32_MAX); }};
inline const Operand intMin{"int INT32_MIN", [] { return GMLVarHandle(INT32_MIN); }};
inline const Operand int65536{"int 65536", [] { return GMLVarHandle(65536); }};
inline const Operand real0{"real 0.0", [] { return GMLVarHandle(0.0); }};
// The halves are exact in binary and show how a conversion rounds: half to even takes 0.5, 1.5 and
// 2.5 to 0, 2 and 2, truncation to 0, 1 and 2.
inline const Operand real0_5{"real 0.5", [] { return GMLVarHandle(0.5); }};
inline const Operand real1_5{"real 1.5", [] { return GMLVarHandle(1.5); }};
inline const Operand real2{"real 2.0", [] { return GMLVarHandle(2.0); }};
inline const Operand real2_5{"real 2.5", [] { return GMLVarHandle(2.5); }};
inline const Operand real3{"real 3.0", [] { return GMLVarHandle(3.0); }};
inline const Operand realNaN{"real NaN", [] { return GMLVarHandle(std::nan("")); }};
inline const Operand strEmpty{"\"\"", [] { return GMLVarHandle(u""); }};
inline const Operand strAb{"\"ab\"", [] { return GMLVarHandle(u"ab"); }};
inline const Operand strAB{"\"AB\"", [] { return GMLVarHandle(u"AB"); }};
inline const Operand strCd{"\"cd\"", [] { return GMLVarHandle(u"cd"); }};
inline const Operand str5{"\"5\"", [] { return GMLVarHandle(u"5"); }};
inline const Operand arrayEmpty{"[]", [] { return GMLVarHandle(gml::eGMLVarType_Array); }};
inline const Operand array1{"[1]", [] { return ArrayOf(1); }};
inline const Operand array5{"[5]", [] { return ArrayOf(5); }};
inline const Operand array2_5{"[2.5]", [] { return ArrayOf(2.5); }};
inline const Operand arrayStr{"[\"x\"]", [] { return ArrayOf(u"x"); }};
inline const Operand white{"colour white", [] { return GMLVarHandle(gml::GMLColour(1.0, 1.0, 1.0)); }};
inline const Operand red{"colour red", [] { return GMLVarHandle(gml::GMLColour(1.0, 0.0, 0.0)); }};
// Takes the record from the same table as the getSpriteRef hook, so both give one pointer for
// index 12.
inline const Operand sprite12{"sprite 12", [] {
    return WithSetter([](gml::IGMLVar& v) { v.SetSprite(GMLValueTest::SharedSprite(12)); });
}};
inline const Operand sprite13{"sprite 13", [] {
    return WithSetter([](gml::IGMLVar& v) { v.SetSprite(GMLValueTest::SharedSprite(13)); });
}};
inline const Operand spriteNone{"sprite none", [] { return WithSetter([](gml::IGMLVar& v) { v.SetSprite(nullptr); }); }};
inline const Operand room4{"room 4", [] { return WithSetter([](gml::IGMLVar& v) { v.SetRoom(Room(0)); }); }};
inline const Operand room4Again{"room 4 (another record)", [] {
    return WithSetter([](gml::IGMLVar& v) { v.SetRoom(Room(1)); });
}};
inline const Operand room5{"room 5", [] { return WithSetter([](gml::IGMLVar& v) { v.SetRoom(Room(2)); }); }};
inline const Operand roomNone{"room none", [] { return WithSetter([](gml::IGMLVar& v) { v.SetRoom(nullptr); }); }};
// The constructor taking a record pointer is used for the sound; rooms have the same record type
// and so go through SetRoom.
inline const Operand sound{"sound", [] { return GMLVarHandle(SoundRecord()); }};
// The cast gives the null a type, which selects the path constructor among those that take
// pointers.
inline const Operand pathNone{"path none", [] { return GMLVarHandle(static_cast<gml::GMLPath*>(nullptr)); }};
inline const Operand instanceA{"instance A", [] { return GMLVarHandle(FakeInstance(0)); }};
inline const Operand instanceB{"instance B", [] { return GMLVarHandle(FakeInstance(1)); }};
inline const Operand objectA{"object A", [] { return GMLVarHandle(FakeObject(0)); }};
inline const Operand table{"variable table", [] { return GMLVarHandle(gml::eGMLVarType_VariableTable); }};
} // namespace operand

} // namespace gmltest
