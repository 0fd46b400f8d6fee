/*
 * Checks how handles share one value body through a share count. Copying a handle adds a share,
 * moving hands it over, and the last release returns the body and what it holds to the global
 * pools. The tests watch this from outside, through share counts, pool usage and sprite reference
 * counts. Later tests cover the kind each constructor makes and the difference between copying a
 * handle and copying the value itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/gml/runtime/GMLTestSupport.h"
#include "gml/runtime/values/GMLColour.h"

using namespace gml;
using gmltest::GMLValueTest;

using GMLVarHandleTest = GMLValueTest;

TEST_F(GMLVarHandleTest, ACopySharesTheBodyAndTheLastReleaseDestroysIt)
{
    // The pool is global and may already have bodies in use, so the checks compare with this
    // starting count.
    int32_t bodiesBefore = g_varBodyPool->GetUsedCount();
    GMLVarHandle a;
    {
        GMLVarHandle b = a;
        EXPECT_TRUE(b.SharesWith(a));
        EXPECT_EQ(a.GetShareCount(), 2);
        // Index (1) creates elements 0 and 1, which makes three bodies in total with the array
        // itself.
        b->Index(1); // turns the shared value into an array
        EXPECT_EQ(a->GetType(), eGMLVarType_Array) << "a change through the copy is seen through the original";
    }
    EXPECT_EQ(a.GetShareCount(), 1) << "releasing the copy leaves the value";
    EXPECT_EQ(a->GetType(), eGMLVarType_Array);
    EXPECT_EQ(g_varBodyPool->GetUsedCount(), bodiesBefore + 3) << "the value and its two elements";
    a.Release();
    EXPECT_EQ(g_varBodyPool->GetUsedCount(), bodiesBefore) << "the last release returns the elements too";
    EXPECT_EQ(a.GetBody(), nullptr);
}

TEST_F(GMLVarHandleTest, ASecondReleaseAndTheReleaseOfAMovedFromHandleDoNothing)
{
    GMLVarHandle kept(5);
    GMLVarHandle copy = kept;
    copy.Release();
    // The first release took the count from 2 to 1. Counting down again would reach 0 and destroy
    // the body that kept still uses.
    copy.Release();
    EXPECT_EQ(kept.GetShareCount(), 1) << "the second release of the same handle must not count down again";

    // The move hands the share over instead of adding one, so the count stays 1 and the source
    // reports 0.
    GMLVarHandle moved = std::move(kept);
    EXPECT_EQ(kept.GetShareCount(), 0);
    kept.Release();
    EXPECT_EQ(moved.GetShareCount(), 1);
    EXPECT_EQ(moved->ToInt(), 5);
}

TEST_F(GMLVarHandleTest, ResetAdoptsABodyWithAFreshCount)
{
    GMLVarHandle h(1);
    GMLVarHandle other = h;
    // The body is built in a cell of the value body pool because the handle takes it over and its
    // last release gives the cell back. The old body's count drops from 2 to 1 as h leaves it.
    h.Reset(new (NewVarBodyCell()) GMLVar(2.5));
    EXPECT_EQ(h.GetShareCount(), 1);
    EXPECT_EQ(h->ToReal(), 2.5);
    EXPECT_EQ(other->ToInt(), 1) << "the old body stays with its other handle";
}

TEST_F(GMLVarHandleTest, ConstructorsMakeTheirKindWithOneShare)
{
    struct Row {
        const char* name;
        // A function rather than a stored handle: copying a handle out of the row would make the
        // share count 2. The casts on the null pointers pick the constructor, and the kind is set
        // even though there is no record.
        std::function<GMLVarHandle()> make;
        GMLVarType kind;
    } rows[] = {
        {"default", [] { return GMLVarHandle(); }, eGMLVarType_Undefined},
        {"int", [] { return GMLVarHandle(7); }, eGMLVarType_Int},
        {"real", [] { return GMLVarHandle(7.5); }, eGMLVarType_Real},
        {"literal", [] { return GMLVarHandle(u"text"); }, eGMLVarType_String},
        {"string", [] { return GMLVarHandle(std::u16string(u"text")); }, eGMLVarType_String},
        {"colour", [] { return GMLVarHandle(GMLColour(1.0, 0.0, 0.0)); }, eGMLVarType_Colour},
        {"instance", [] { return GMLVarHandle(gmltest::FakeInstance(0)); }, eGMLVarType_Instance},
        {"object", [] { return GMLVarHandle(gmltest::FakeObject(0)); }, eGMLVarType_Object},
        {"no path", [] { return GMLVarHandle(static_cast<GMLPath*>(nullptr)); }, eGMLVarType_Path},
        {"sound", [] { return GMLVarHandle(static_cast<GMLResourceRef*>(nullptr)); }, eGMLVarType_Sound},
        {"alarm array", [] { return GMLVarHandle(static_cast<GMLAlarmArray*>(nullptr)); }, eGMLVarType_AlarmArray},
        {"alarm", [] { return GMLVarHandle(static_cast<GMLAlarmInstance*>(nullptr)); }, eGMLVarType_Alarm},
        {"kind list", [] { return GMLVarHandle(eGMLVarType_List); }, eGMLVarType_List},
        {"kind table", [] { return GMLVarHandle(eGMLVarType_VariableTable); }, eGMLVarType_VariableTable},
    };
    for (const Row& row : rows) {
        GMLVarHandle h = row.make();
        EXPECT_EQ(h->GetType(), row.kind) << row.name;
        EXPECT_EQ(h.GetShareCount(), 1) << row.name;
    }
}

TEST_F(GMLVarHandleTest, KindConstructorsGiveTheEmptyPayloadOfTheirKind)
{
    EXPECT_EQ(GMLVarHandle(eGMLVarType_Real)->ToReal(), 0.0);
    EXPECT_EQ(*GMLVarHandle(eGMLVarType_String)->ToString(), u"");
    EXPECT_EQ(*GMLVarHandle(eGMLVarType_Colour)->ToColour(), GMLColour(0.0, 0.0, 0.0));
    EXPECT_EQ(GMLVarHandle(eGMLVarType_Int)->ToInt(), 0);
    EXPECT_EQ(GMLVarHandle(eGMLVarType_List)->ToList(), nullptr) << "other kinds: a null record";

    int32_t countsBefore = g_refCountPool->GetUsedCount();
    GMLVarHandle table(eGMLVarType_VariableTable);
    // One count cell belongs to the table's own handle and 785 to the handles in its slots, 786 in
    // total.
    EXPECT_EQ(g_refCountPool->GetUsedCount(), countsBefore + 1 + 785) << "a table holds 785 handles of its own";
}

TEST_F(GMLVarHandleTest, AValueCopyKeepsNumbersStringsAndSpritesOnly)
{
    GMLVarHandle sprite(eGMLVarType_Undefined);
    GMLSpriteRef* ref = SharedSprite(12);
    sprite->SetSprite(ref);
    // Read after SetSprite, so it includes the reference held by this value. The row below copies
    // the handle, which shares the body and adds no sprite reference.
    int32_t refs = ref->GetRefCount();

    struct Row {
        GMLVarHandle source;
        GMLVarType kind;
    } rows[] = {
        {GMLVarHandle(3), eGMLVarType_Int},
        {GMLVarHandle(2.5), eGMLVarType_Real},
        {GMLVarHandle(u"abc"), eGMLVarType_String},
        {sprite, eGMLVarType_Sprite},
        {GMLVarHandle(GMLColour(1.0, 1.0, 1.0)), eGMLVarType_Undefined},
        {GMLVarHandle(eGMLVarType_Array), eGMLVarType_Undefined},
    };
    for (Row& row : rows) {
        // Passing the body selects the value copy; passing the handle would only add a share. The
        // copy dies at the end of each turn, which gives back the reference a sprite copy took.
        GMLVarHandle copy(*static_cast<GMLVar*>(row.source.GetBody()));
        EXPECT_FALSE(copy.SharesWith(row.source));
        EXPECT_EQ(copy->GetType(), row.kind) << "copy of kind " << row.source->GetType();
    }
    GMLVarHandle text(u"abc");
    GMLVarHandle copy(*static_cast<GMLVar*>(text.GetBody()));
    // Changes the source after the copy was made, which would show in the copy if the two used one
    // string.
    text->ToString()->append(u"d");
    EXPECT_EQ(*copy->ToString(), u"abc") << "the string is copied, not shared";
    EXPECT_EQ(ref->GetRefCount(), refs) << "copies of the sprite gave their references back";
}
