#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "tests/gml/runtime/GMLTestSupport.h"
#include "gml/runtime/values/GMLColour.h"

using namespace gml;
using gmltest::FakeInstance;
using gmltest::FakeObject;

using GMLVarTest = gmltest::GMLValueTest;

namespace {

// Starts from an undefined value and lets the setter give it its kind. It serves kinds such as
// room, font or list, whose records the tests store through a setter. The returned handle holds
// the only share.
template <class Setter>
GMLVarHandle MakeSet(Setter set)
{
    GMLVarHandle h;
    set(*h);
    return h;
}

} // namespace

// ToInt, ToUInt, ToReal and ToBool over the kinds that answer them without object types.
TEST_F(GMLVarTest, NumericConversionsByKind)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Reals are cut toward zero, so -2.9 gives -2, which is 0xFFFFFFFE unsigned. 4294967301 is
    // 2^32 + 5: too large for ToInt, which gives INT32_MIN, while ToUInt keeps the low 32 bits, 5.
    // A colour packs red in the lowest byte: (1, 0.5, 0) gives 255 and 127 (127.5 cut), so 127 x
    // 256 + 255 = 0x7FFF. An array answers the number conversions through element 0, yet ToBool
    // gives false for it.
    struct Row {
        const char* name;
        // Called anew for each conversion, because a read can change the value: ToUInt on an empty
        // array creates an element, which would then be seen by the next conversion.
        std::function<GMLVarHandle()> make;
        std::optional<int32_t> toInt; // none: an instance's id needs object types
        uint32_t toUInt;
        double toReal;
        bool toBool;
    } rows[] = {
        {"undefined", [] { return GMLVarHandle(); }, 0, 0, 0.0, false},
        {"int 7", [] { return GMLVarHandle(7); }, 7, 7, 7.0, true},
        {"int -3", [] { return GMLVarHandle(-3); }, -3, 0xFFFFFFFDu, -3.0, true},
        {"int 0", [] { return GMLVarHandle(0); }, 0, 0, 0.0, false},
        {"real 2.9", [] { return GMLVarHandle(2.9); }, 2, 2, 2.9, true},
        {"real -2.9", [] { return GMLVarHandle(-2.9); }, -2, 0xFFFFFFFEu, -2.9, true},
        {"real 0.5", [] { return GMLVarHandle(0.5); }, 0, 0, 0.5, true},
        {"real 2^32+5 keeps the low word", [] { return GMLVarHandle(4294967301.0); }, INT32_MIN, 5, 4294967301.0,
            true},
        {"real NaN", [nan] { return GMLVarHandle(nan); }, INT32_MIN, 0, nan, true},
        {"string", [] { return GMLVarHandle(u"12"); }, 0, 0, 0.0, false},
        {"array [3.5]", [] { GMLVarHandle a(3.5); a->Index(0); return a; }, 3, 3, 3.5, false},
        {"empty array", [] { return GMLVarHandle(eGMLVarType_Array); }, 0, 0, 0.0, false},
        {"colour (1, 0.5, 0)", [] { return GMLVarHandle(GMLColour(1.0, 0.5, 0.0)); }, 0, 0x7FFF, 0x7FFF, false},
        {"colour white", [] { return GMLVarHandle(GMLColour(1.0, 1.0, 1.0)); }, 0, 0xFFFFFF, 16777215.0, false},
        {"sprite 12", [] { return MakeSet([](IGMLVar& v) { v.SetSprite(GMLVarTest::SharedSprite(12)); }); }, 12,
            0, 0.0, false},
        {"sprite null", [] { return MakeSet([](IGMLVar& v) { v.SetSprite(nullptr); }); }, -1, 0, 0.0, false},
        {"room 4", [] { static GMLResourceRef r(4); return MakeSet([](IGMLVar& v) { v.SetRoom(&r); }); }, 4, 0, 0.0,
            false},
        {"path without a path", [] { return GMLVarHandle(static_cast<GMLPath*>(nullptr)); }, -1, 0, 0.0, false},
        {"sound", [] { static GMLResourceRef r(9); return GMLVarHandle(&r); }, 0, 0, 0.0, false},
        {"instance", [] { return GMLVarHandle(FakeInstance(0)); }, std::nullopt, 0, 0.0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.toInt) {
            EXPECT_EQ(row.make()->ToInt(), *row.toInt);
        }
        EXPECT_EQ(row.make()->ToUInt(), row.toUInt);
        double real = row.make()->ToReal();
        // NaN is unequal even to itself, so EXPECT_EQ would fail on a correct result.
        if (std::isnan(row.toReal))
            EXPECT_TRUE(std::isnan(real));
        else
            EXPECT_EQ(real, row.toReal);
        EXPECT_EQ(row.make()->ToBool(), row.toBool);
    }
}

TEST_F(GMLVarTest, AnEmptyArrayReadsAsZero)
{
    GMLVarHandle a(eGMLVarType_Array);
    // Taken after the array exists, so only elements created by the reads can raise it.
    int32_t bodies = g_varBodyPool->GetUsedCount();
    EXPECT_EQ(a->ToInt(), 0);
    EXPECT_EQ(g_varBodyPool->GetUsedCount(), bodies) << "ToInt reads an empty array as 0 and leaves it empty";
    EXPECT_EQ(a->ToUInt(), 0u);
    EXPECT_EQ(g_varBodyPool->GetUsedCount(), bodies + 1) << "ToUInt reads element 0 through Index (0), creating it";
}

// Every typed getter gives null for a value of another kind: never the payload word of that kind.
TEST_F(GMLVarTest, TypedGettersAnswerOnlyTheirOwnKind)
{
    static GMLResourceRef room(1), sound(2), font(3), textFile(4), surface(-1);
    // Each getter returns its own pointer type; the cast to const void* lets one loop compare them
    // all with null.
    struct Getter {
        const char* name;
        GMLVarType kind;
        std::function<const void*(IGMLVar&)> get;
    } getters[] = {
        {"ToRoom", eGMLVarType_Room, [](IGMLVar& v) { return static_cast<const void*>(v.ToRoom()); }},
        {"ToTextFile", eGMLVarType_TextFile, [](IGMLVar& v) { return static_cast<const void*>(v.ToTextFile()); }},
        {"ToSound", eGMLVarType_Sound, [](IGMLVar& v) { return static_cast<const void*>(v.ToSound()); }},
        {"ToList", eGMLVarType_List, [](IGMLVar& v) { return static_cast<const void*>(v.ToList()); }},
        {"ToSurface", eGMLVarType_Surface, [](IGMLVar& v) { return static_cast<const void*>(v.ToSurface()); }},
        {"ToIntPair", eGMLVarType_IntPair, [](IGMLVar& v) { return static_cast<const void*>(v.ToIntPair()); }},
        {"ToFont", eGMLVarType_Font, [](IGMLVar& v) { return static_cast<const void*>(v.ToFont()); }},
        {"ToString", eGMLVarType_String, [](IGMLVar& v) { return static_cast<const void*>(v.ToString()); }},
        {"ToColour", eGMLVarType_Colour, [](IGMLVar& v) { return static_cast<const void*>(v.ToColour()); }},
        {"ToSprite", eGMLVarType_Sprite, [](IGMLVar& v) { return static_cast<const void*>(v.ToSprite()); }},
        {"ToInstance", eGMLVarType_Instance, [](IGMLVar& v) { return static_cast<const void*>(v.ToInstance()); }},
        {"ToObject", eGMLVarType_Object, [](IGMLVar& v) { return static_cast<const void*>(v.ToObject()); }},
    };
    // Rooms and sounds get static records because the value only points to them. Text files,
    // lists, surfaces, pairs and fonts get new records, which the value takes over and frees.
    // Undefined and int values are left out: ToString or ToColour would change their kind in the
    // middle of the getter loop.
    std::function<GMLVarHandle()> values[] = {
        [] { return MakeSet([](IGMLVar& v) { v.SetRoom(&room); }); },
        [] { return MakeSet([](IGMLVar& v) { v.SetTextFile(new GMLResourceRef(4)); }); },
        [] { return GMLVarHandle(&sound); },
        [] { return MakeSet([](IGMLVar& v) { v.SetList(new GMLList()); }); },
        [] { return MakeSet([](IGMLVar& v) { v.SetSurface(new GMLResourceRef(-1)); }); },
        [] { return MakeSet([](IGMLVar& v) { v.SetIntPair(new GMLIntPair()); }); },
        [] { return MakeSet([](IGMLVar& v) { v.SetFont(new GMLResourceRef(3)); }); },
        [] { return GMLVarHandle(u"x"); },
        [] { return GMLVarHandle(GMLColour(1.0, 1.0, 1.0)); },
        [] { return MakeSet([](IGMLVar& v) { v.SetSprite(GMLVarTest::SharedSprite(3)); }); },
        [] { return GMLVarHandle(FakeObject(1)); }, // (an instance's object needs object types)
        [] { return GMLVarHandle(eGMLVarType_Array); },
        [] { return GMLVarHandle(eGMLVarType_VariableTable); },
        [] { return GMLVarHandle(2.5); },
    };
    for (auto& make : values) {
        GMLVarHandle v = make();
        // The getters run one after another on the same value, so a getter that changed the value
        // would also upset the checks after it.
        for (const Getter& g : getters) {
            bool own = g.kind == v->GetType();
            EXPECT_EQ(g.get(*v) != nullptr, own) << g.name << " of kind " << v->GetType();
        }
        // None of the values above is of these three kinds, so the answer must be null for each of
        // them.
        EXPECT_EQ(v->ToAlarmArray(), nullptr);
        EXPECT_EQ(v->ToMotionGrid(), nullptr);
        EXPECT_EQ(v->ToOpaque(), nullptr);
    }
    // These getters answer undefined without changing it, unlike ToString and ToColour, which turn
    // it into their own kind.
    GMLVarHandle undefined;
    EXPECT_EQ(undefined->ToRoom(), nullptr) << "undefined gives null for the record getters";
    EXPECT_EQ(undefined->ToSprite(), nullptr);
    EXPECT_EQ(undefined->ToPath(), nullptr);
    EXPECT_EQ(undefined->GetType(), eGMLVarType_Undefined) << "and stays undefined";
}

TEST_F(GMLVarTest, ReadsThatChangeTheValueLeaveItInItsNewKindForEveryShare)
{
    GMLVarHandle text;
    GMLVarHandle textShare = text;
    // The conversion happens inside the shared body, so the second handle sees the new kind
    // without being touched.
    EXPECT_EQ(*text->ToString(), u"");
    EXPECT_EQ(textShare->GetType(), eGMLVarType_String) << "undefined read as a string becomes \"\"";

    GMLVarHandle colour;
    EXPECT_EQ(*colour->ToColour(), GMLColour(0.0, 0.0, 0.0));
    EXPECT_EQ(colour->GetType(), eGMLVarType_Colour) << "undefined read as a colour becomes black";

    // Kept as the game has it: an int reads as a grey of v/255, not as a packed colour.
    GMLVarHandle white(255), black(0), red(0x0000FF);
    // 255 / 255 gives 1 for each channel. Read as a packed colour with red in the lowest byte, 255
    // would be pure red instead.
    EXPECT_EQ(*white->ToColour(), GMLColour(1.0, 1.0, 1.0));
    EXPECT_EQ(*black->ToColour(), GMLColour(0.0, 0.0, 0.0));
    EXPECT_EQ(white->GetType(), eGMLVarType_Colour);

    GMLVarHandle real(2.5);
    EXPECT_EQ(real->ToColour(), nullptr) << "a real is not a colour";
    EXPECT_EQ(real->GetType(), eGMLVarType_Real);
}

TEST_F(GMLVarTest, IndexGrowsArraysAndTurnsUndefinedAndNumbersIntoArrays)
{
    GMLVarHandle u;
    // Reading past the end fills the gap: index 3 on an undefined value makes an array with
    // elements 0 to 3, each undefined.
    EXPECT_EQ(u->Index(3)->GetType(), eGMLVarType_Undefined);
    ASSERT_EQ(u->GetType(), eGMLVarType_Array);
    EXPECT_EQ(u->ToList(), nullptr);
    int32_t bodies = g_varBodyPool->GetUsedCount();
    u->Index(3);
    EXPECT_EQ(g_varBodyPool->GetUsedCount(), bodies) << "Index (3) made four elements; reading it again adds none";

    GMLVarHandle seven(7);
    // The number 7 moves into element 0 when the value becomes an array, and element 1 is added as
    // undefined. The handle is kept so that a later write through it can be looked for in the
    // array.
    GMLVarHandle element1 = seven->Index(1);
    ASSERT_EQ(seven->GetType(), eGMLVarType_Array);
    EXPECT_EQ(seven->Index(0)->GetType(), eGMLVarType_Int);
    EXPECT_EQ(seven->Index(0)->ToInt(), 7) << "element 0 keeps the old number";
    EXPECT_EQ(element1->GetType(), eGMLVarType_Undefined);

    GMLVarHandle real(2.5);
    EXPECT_EQ(real->Index(0)->ToReal(), 2.5);

    // The element is shared: a change through the returned handle is a change of the array.
    element1->ToString();
    EXPECT_EQ(seven->Index(1)->GetType(), eGMLVarType_String);

    GMLVarHandle grid;
    // Works in two steps: grid grows to elements 0 to 2, then element 2 becomes an array with
    // elements 0 and 1. ToColour makes the innermost value black, which marks it so that the
    // second lookup can be recognised.
    grid->Index2(2, 1)->ToColour();
    EXPECT_EQ(grid->Index(2)->GetType(), eGMLVarType_Array) << "a two-dimensional array is an array of arrays";
    EXPECT_EQ(grid->Index2(2, 1)->GetType(), eGMLVarType_Colour);
}

TEST_F(GMLVarTest, IndexOfOtherKindsAndNegativeIndicesGivesADetachedValue)
{
    std::function<GMLVarHandle()> values[] = {
        [] { return GMLVarHandle(u"abc"); },
        [] { return GMLVarHandle(FakeInstance(0)); },
        [] { return GMLVarHandle(GMLColour(1.0, 1.0, 1.0)); },
        [] { return GMLVarHandle(eGMLVarType_VariableTable); },
    };
    for (auto& make : values) {
        GMLVarHandle v = make();
        GMLVarType kind = v->GetType();
        GMLVarHandle element = v->Index(0);
        // An undefined element would become a string here. Since the element is not stored in v,
        // neither the kind of v nor its contents can follow.
        element->ToString();
        EXPECT_EQ(v->GetType(), kind) << "writes through the element of a " << kind << " change nothing";
        EXPECT_EQ(element.GetShareCount(), 1) << "the element belongs to nothing";
    }
    GMLVarHandle array(eGMLVarType_Array);
    int32_t bodies = g_varBodyPool->GetUsedCount();
    // The handle is kept in a variable because a temporary would return its body before the count
    // is read. The one extra body is the detached value itself.
    GMLVarHandle negative = array->Index(-1);
    EXPECT_EQ(g_varBodyPool->GetUsedCount(), bodies + 1) << "a negative index does not grow the array";
}

TEST_F(GMLVarTest, MemberMakesAVariableTableAndSharesItsSlots)
{
    GMLVarHandle u;
    // The first member access turns the undefined value into a variable table; the returned handle
    // shares the body kept in slot 5.
    GMLVarHandle slot = u->Member(5);
    ASSERT_EQ(u->GetType(), eGMLVarType_VariableTable);
    EXPECT_TRUE(u->Member(5).SharesWith(slot)) << "a second Member (5) gives the same element";
    slot->ToString();
    EXPECT_EQ(u->Member(5)->GetType(), eGMLVarType_String);
    // Slots run from 0 to 784, so this is the last valid one and 785 in the rows below is the
    // first outside.
    EXPECT_EQ(u->Member(784)->GetType(), eGMLVarType_Undefined);

    // Cases where no slot can be given. Unlike Index, Member does not convert a real: it gives a
    // new int 0 that is stored nowhere, so its share count is 1.
    struct Row {
        const char* name;
        std::function<GMLVarHandle()> make;
        int32_t slot;
    } detached[] = {
        {"table slot 785", [] { return GMLVarHandle(eGMLVarType_VariableTable); }, 785},
        {"table slot -1", [] { return GMLVarHandle(eGMLVarType_VariableTable); }, -1},
        {"id without an instance", [] { return GMLVarHandle(100042); }, 5},
        {"string", [] { return GMLVarHandle(u"x"); }, 5},
        {"real", [] { return GMLVarHandle(1.0); }, 5},
    };
    for (const Row& row : detached) {
        GMLVarHandle v = row.make();
        GMLVarHandle m = v->Member(row.slot);
        EXPECT_EQ(m->GetType(), eGMLVarType_Int) << row.name << ": a new int 0";
        EXPECT_EQ(m->ToInt(), 0) << row.name;
        EXPECT_EQ(m.GetShareCount(), 1) << row.name;
    }
}

TEST_F(GMLVarTest, InstanceAndSpriteLookups)
{
    // The table stands for the live instances, keyed by id. An int value is looked up there, so
    // 100007 finds its instance and 100008, which has no entry, gives null.
    s_instances[100007] = FakeInstance(2);
    EXPECT_EQ(GMLVarHandle(100007)->ToInstance(), FakeInstance(2));
    EXPECT_EQ(GMLVarHandle(100008)->ToInstance(), nullptr) << "no live instance with that id";
    EXPECT_EQ(GMLVarHandle(-4)->ToInstance(), nullptr);
    // The value does hold this address, but ToInstance returns it only when it belongs to a live
    // instance.
    EXPECT_EQ(GMLVarHandle(FakeInstance(1))->ToInstance(), nullptr) << "an address that holds no instance is none";
    EXPECT_EQ(GMLVarHandle(FakeObject(1))->ToObject(), FakeObject(1));
    EXPECT_FALSE(GMLVarHandle(FakeInstance(1))->ToBool()) << "an instance value is false";

    // Indices below 1508 come from the shared table, so 5 gives the table's own record and 1510
    // has to come from elsewhere.
    EXPECT_EQ(GMLVarHandle(5)->ToSprite(), SharedSprite(5)) << "the shared table's record";
    EXPECT_EQ(GMLVarHandle(-1)->ToSprite(), nullptr);
    // The temporary handle is gone after this line. The record stays valid because the runtime
    // holds a reference to it.
    GMLSpriteRef* dynamic = GMLVarHandle(1510)->ToSprite();
    ASSERT_NE(dynamic, nullptr) << "sprites at and above the shared table's 1508 entries are dynamic sprites";
    EXPECT_EQ(dynamic->GetIndex(), 1510);
    EXPECT_EQ(GMLVarHandle(1510)->ToSprite(), dynamic) << "one record per dynamic sprite, kept by the runtime";
    {
        // While holder lives the count is 2; leaving the scope brings it back to 1.
        GMLVarHandle holder;
        holder->SetSprite(dynamic);
    }
    EXPECT_EQ(dynamic->GetRefCount(), 1) << "a value that let go gave its reference back; the runtime's stays";
}

TEST_F(GMLVarTest, SetSpriteCountsReferencesAndSetInstanceStoresAnId)
{
    GMLSpriteRef* a = SharedSprite(20);
    GMLSpriteRef* b = SharedSprite(21);
    GMLVarHandle v;
    v->SetSprite(a);
    // Storing the same sprite again must leave the count at 2: the reference taken and the one
    // given up cancel out.
    v->SetSprite(a);
    EXPECT_EQ(a->GetRefCount(), 2) << "the table's reference and the value's one";
    // Replacing the sprite moves the value's reference: a falls from 2 to 1 and b rises from 1 to
    // 2.
    v->SetSprite(b);
    EXPECT_EQ(a->GetRefCount(), 1);
    EXPECT_EQ(b->GetRefCount(), 2);
    // The change of kind also gives up the sprite, so b falls back to 1. Instances are kept as int
    // ids, not as pointers.
    v->SetInstance(nullptr);
    EXPECT_EQ(v->GetType(), eGMLVarType_Int);
    EXPECT_EQ(v->ToInt(), -1) << "a null instance is stored as -1";
    EXPECT_EQ(b->GetRefCount(), 1);
}

TEST_F(GMLVarTest, TypedSettersFirstClearWhatTheValueOwns)
{
    // Under ASan, a leak of any replaced record fails the run; the surface's removal is checked directly.
    GMLVarHandle v(u"text");
    v->SetFont(new GMLResourceRef(3));
    EXPECT_EQ(v->ToFont()->GetIndex(), 3);
    v->SetIntPair(new GMLIntPair());
    // A new pair starts with first at -1, which also shows that the font record was replaced and
    // not reread as a pair.
    EXPECT_EQ(v->ToIntPair()->first, -1);
    v->SetSurface(new GMLResourceRef(3));
    GMLResourceRef* sameSurface = v->ToSurface();
    // Clearing before storing would free this very record and leave the value pointing at freed
    // memory, so the setter has to notice that it is the same one.
    v->SetSurface(sameSurface);
    EXPECT_TRUE(s_removedSurfaces.empty()) << "storing the record the value already holds keeps it";

    // Static because the value does not own a room and must not free it.
    static GMLResourceRef room(7);
    v->SetRoom(&room);
    EXPECT_EQ(s_removedSurfaces, std::vector<int32_t>{3}) << "replacing a surface still queues its removal";
    // A null pointer still sets the kind; the value does not fall back to undefined.
    v->SetOpaque(nullptr);
    EXPECT_EQ(v->GetType(), eGMLVarType_Opaque);
    // The value takes over the list with its two handles, an int and a string. The SetTextFile
    // below frees the list, and the handles in it release their bodies.
    GMLList* list = new GMLList();
    list->emplace_back(4);
    list->emplace_back(u"x");
    v->SetList(list);
    EXPECT_EQ(v->ToList()->size(), 2u);
    v->SetTextFile(new GMLResourceRef(1));
    // The kind stays the same but the record differs, so the first record must be freed; only
    // storing the same record skips that.
    v->SetTextFile(new GMLResourceRef(2));
    EXPECT_EQ(v->ToTextFile()->GetIndex(), 2);
    static GMLResourceRef sound(8);
    v->SetSound(&sound);
    EXPECT_EQ(v->ToSound(), &sound);
    v->SetObject(FakeObject(2));
    EXPECT_EQ(v->ToObject(), FakeObject(2));
}

TEST_F(GMLVarTest, SetColourFillsUndefinedAndColoursOnly)
{
    GMLVarHandle u;
    u->SetColour(GMLColour(0.25, 0.5, 1.0));
    EXPECT_EQ(*u->ToColour(), GMLColour(0.25, 0.5, 1.0));
    // Kept to show that the second SetColour writes into the existing record. If it made a new
    // one, this pointer would be left dangling.
    GMLColour* record = u->ToColour();
    u->SetColour(GMLColour(1.0, 0.0, 0.0));
    EXPECT_EQ(u->ToColour(), record) << "the colour is copied into the value's own record";
    EXPECT_EQ(*record, GMLColour(1.0, 0.0, 0.0));
    GMLVarHandle number(3);
    // Reading this int with ToColour would turn it into a grey, but SetColour refuses it and keeps
    // the number.
    number->SetColour(GMLColour(1.0, 0.0, 0.0));
    EXPECT_EQ(number->GetType(), eGMLVarType_Int) << "any other kind is left unchanged";
}

TEST_F(GMLVarTest, ClearingASurfaceWritesItsMessageAndQueuesItsRemovalUnlessItIsNone)
{
    // Both ids write a message when the surface is cleared, but -1 stands for no surface, so
    // nothing is queued for removal.
    struct Row {
        int32_t id;
        const char* message;
        std::vector<int32_t> removed;
    } rows[] = {{3, "Surface destructor 3\n", {3}}, {-1, "Surface destructor -1\n", {}}};
    for (const Row& row : rows) {
        // Both lists gather entries across the whole test, so they are emptied to let each row
        // count only its own.
        messages.clear();
        s_removedSurfaces.clear();
        GMLResourceRef* surface = new GMLResourceRef(row.id);
        {
            // The only handle ends with this scope, and destroying it is what clears the surface.
            // No setter or Release call is involved.
            GMLVarHandle v;
            v->SetSurface(surface);
        }
        // An assertion that stops the test, since the lines below read messages[0].
        ASSERT_EQ(messages.size(), 1u) << row.id;
        EXPECT_EQ(messages[0].first, Quelm::PTTY_INFO);
        EXPECT_EQ(messages[0].second, row.message);
        EXPECT_EQ(s_removedSurfaces, row.removed);
    }
}
