/*
 * Pins down what plain and compound assignment do for each tested pairing of target and operand
 * kinds. Most tests are tables: a row names its operands, the loop makes fresh handles from them,
 * applies the operator through the handle and compares the value left in the target. The result
 * depends on the kind the target already holds, so a refused assignment shows up as an unchanged
 * target and not as an error. Separate tests cover what a table cannot show, namely whether
 * records are shared or copied, how reference counts move, and what happens when a value is its
 * own operand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "tests/gml/runtime/GMLTestSupport.h"
#include "gml/runtime/values/GMLColour.h"
#include "gml/runtime/values/GMLOperators.h"

using namespace gml;
using namespace gmltest::operand;
using gmltest::Expected;
using gmltest::Int;
using gmltest::Kind;
using gmltest::Operand;
using gmltest::Real;
using gmltest::Str;
using gmltest::Undefined;

using GMLAssignTest = gmltest::GMLValueTest;

namespace {

// The expected result where a real division by zero is stored, and also an operand that would turn
// 0 into NaN if it were really multiplied.
const double inf = std::numeric_limits<double>::infinity();

// target = source, through the handle (Assign).
TEST_F(GMLAssignTest, AssignTakesTheSourcesKindByTheTargetsKind)
{
    // Operands are recipes, not values: make() builds the handle when the row runs, so no row sees
    // a target changed by an earlier one. Kind checks only the type, for records whose contents
    // are examined elsewhere.
    struct Row {
        Operand target;
        Operand source;
        Expected result;
    } rows[] = {
        {undefined, int3, Int(3)},
        {real1_5, int3, Real(3.0)}, // an int into a real keeps the real kind
        {int1, real2_5, Real(2.5)}, // a real into an int makes it real
        {strAb, int3, Int(3)},
        {strAb, real2_5, Real(2.5)},
        {strAb, strCd, Str(u"cd")},
        {int1, strCd, Str(u"cd")},
        {white, int3, Kind(eGMLVarType_Colour)}, // a colour takes no number
        {white, strCd, Kind(eGMLVarType_Colour)},
        {int5, undefined, Undefined()},
        {undefined, array5, Undefined()}, // arrays are not assigned by value
        {strAb, array5, Undefined()},     // ... but a string target is cleared first
        {int5, array5, Int(5)},
        {int2, sprite12, Int(12)}, // an int variable takes the sprite's index
        {int2, spriteNone, Int(-1)},
        {undefined, sprite12, Kind(eGMLVarType_Sprite)},
        {real1_5, sprite12, Kind(eGMLVarType_Sprite)},
        {undefined, table, Kind(eGMLVarType_VariableTable)},
        {int3, table, Int(3)},
        {undefined, white, Kind(eGMLVarType_Colour)},
        {int3, white, Int(3)}, // a colour reaches undefined and colour targets only
        {undefined, room4, Kind(eGMLVarType_Room)},
        {int3, sound, Kind(eGMLVarType_Sound)},
        {undefined, pathNone, Kind(eGMLVarType_Path)},
        {strAb, pathNone, Kind(eGMLVarType_Path)},
        {int3, pathNone, Int(3)},
        {int3, objectA, Kind(eGMLVarType_Object)},
        {table, int3, Kind(eGMLVarType_VariableTable)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.target.name) + " = " + row.source.name);
        GMLVarHandle target = row.target.make();
        GMLVarHandle source = row.source.make();
        // This assigns into the value behind the handle and does not make the handle point at the
        // source. That is why a row such as an int target with a table source can keep its 3.
        target = source;
        gmltest::ExpectValue(*target, row.result);
    }
}

// Uses one target through a series of assignments, so the order matters: each step relies on the
// kind the previous one left behind.
TEST_F(GMLAssignTest, AssignedRecordsAreSharedCopiedOrNewByKind)
{
    GMLVarHandle sprite = sprite12.make();
    // Taken after the first handle was made, so that handle's reference is already included. The
    // target must then add exactly one, and give it back when it is cleared.
    int32_t refs = SharedSprite(12)->GetRefCount();
    GMLVarHandle target;
    target = sprite;
    EXPECT_EQ(target.ToSprite(), SharedSprite(12)) << "a sprite reference is shared";
    EXPECT_EQ(SharedSprite(12)->GetRefCount(), refs + 1) << "and counted";

    // The reverse direction behaves differently: a sprite assigned to an int stores its index, but
    // a number assigned to a sprite is ignored. Replacing a sprite by a number therefore needs an
    // undefined assignment first.
    target = 5;
    EXPECT_EQ(target.GetType(), eGMLVarType_Sprite) << "a number does not replace a sprite";
    target = GMLVarHandle();
    EXPECT_EQ(SharedSprite(12)->GetRefCount(), refs) << "undefined clears it and gives the reference back";

    GMLVarHandle colour = red.make();
    // Works only because the target was just cleared to undefined. Had it still held a number, the
    // colour would have been refused.
    target = colour;
    EXPECT_NE(target.ToColour(), colour.ToColour()) << "a colour is copied into a record of the target's own";
    EXPECT_EQ(*target.ToColour(), GMLColour(1.0, 0.0, 0.0));

    GMLVarHandle room = room4.make();
    GMLVarHandle roomTarget;
    roomTarget = room;
    EXPECT_EQ(roomTarget.ToRoom(), Room(0)) << "a room reference is shared";

    GMLVarHandle table = gmltest::operand::table.make();
    // Gives the source a member that a copying assignment would carry over, so finding member 3
    // undefined in the target proves that the new table starts without it.
    table.Member(3) = 7;
    GMLVarHandle tableTarget;
    tableTarget = table;
    ASSERT_EQ(tableTarget.GetType(), eGMLVarType_VariableTable);
    EXPECT_EQ(tableTarget.Member(3).GetType(), eGMLVarType_Undefined) << "a new table; the source's are not copied";
    EXPECT_EQ(tableTarget.Member(784).GetType(), eGMLVarType_Undefined);
}

// Covers the handle's operators for plain ints, doubles and strings, which take no source handle.
// The kind rules match those for assigning a value: an int stored into a real gives 3.0, and a
// colour or sound keeps its kind.
TEST_F(GMLAssignTest, NumbersAndStringsStoredByKindOfTarget)
{
    struct Row {
        const char* name;
        Operand target;
        // Holds the whole statement and not just an operand, because the type of the literal
        // selects the overload. 3, 2.5 and a string literal each reach a different one.
        std::function<void(GMLVarHandle&)> store;
        Expected result;
    } rows[] = {
        {"= 3", undefined, [](GMLVarHandle& h) { h = 3; }, Int(3)},
        {"= 3", real1_5, [](GMLVarHandle& h) { h = 3; }, Real(3.0)},
        {"= 3", strAb, [](GMLVarHandle& h) { h = 3; }, Int(3)},
        {"= 3", white, [](GMLVarHandle& h) { h = 3; }, Kind(eGMLVarType_Colour)},
        {"= 2.5", int1, [](GMLVarHandle& h) { h = 2.5; }, Real(2.5)},
        {"= 2.5", strAb, [](GMLVarHandle& h) { h = 2.5; }, Real(2.5)},
        {"= 2.5", sound, [](GMLVarHandle& h) { h = 2.5; }, Kind(eGMLVarType_Sound)},
        {"= \"x\"", undefined, [](GMLVarHandle& h) { h = u"x"; }, Str(u"x")},
        {"= \"x\"", real2_5, [](GMLVarHandle& h) { h = u"x"; }, Str(u"x")},
        {"= \"x\"", strAb, [](GMLVarHandle& h) { h = std::u16string(u"x"); }, Str(u"x")},
        {"= \"x\"", array5, [](GMLVarHandle& h) { h = u"x"; }, Kind(eGMLVarType_Array)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.target.name) + " " + row.name);
        GMLVarHandle target = row.target.make();
        row.store(target);
        gmltest::ExpectValue(*target, row.result);
    }

    // An empty array has no element 0 yet, so the store has to create it. A string differs, since
    // the last row above leaves an array target an array.
    GMLVarHandle empty = arrayEmpty.make();
    empty = 4;
    ASSERT_EQ(empty.GetType(), eGMLVarType_Array) << "a number stored into an array goes to element 0";
    gmltest::ExpectValue(*empty.Index(0), Int(4));
    // Element 0 now holds int 4 and follows the ordinary rule for an int target, so storing 2.5
    // turns it into a real.
    empty = 2.5;
    gmltest::ExpectValue(*empty.Index(0), Real(2.5));
}

// target op= number: undefined takes the operand's kind, int stays int under an int, real stays real.
TEST_F(GMLAssignTest, CompoundAssignmentWithANumber)
{
    using Op = void (*)(GMLVarHandle&);
    // An undefined target counts as zero of the operand's kind, so -= 2 gives -2. Int arithmetic
    // wraps to 32 bits: 65536 times 65536 is 2 to the 32nd, whose low 32 bits are 0, and the
    // largest int plus 1 becomes the smallest. Dividing the smallest int by -1 also has to give
    // the smallest int, because the true quotient does not fit and the plain machine division can
    // trap.
    struct Row {
        Operand target;
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. The infinity
        // they use is a namespace constant and needs no capture.
        Op op;
        // The kind is part of the expectation. Int 7 divided by 2 stays an int and gives 3, while
        // dividing by 2.0 gives real 3.5, and only the real form of division by zero yields
        // infinity.
        Expected result;
    } rows[] = {
        {undefined, "+= 5", [](GMLVarHandle& h) { h += 5; }, Int(5)},
        {undefined, "+= 2.5", [](GMLVarHandle& h) { h += 2.5; }, Real(2.5)},
        {undefined, "-= 2", [](GMLVarHandle& h) { h -= 2; }, Int(-2)},
        {undefined, "-= 2.5", [](GMLVarHandle& h) { h -= 2.5; }, Real(-2.5)},
        {undefined, "*= 5", [](GMLVarHandle& h) { h *= 5; }, Int(0)},
        {undefined, "*= inf", [](GMLVarHandle& h) { h *= inf; }, Real(0.0)}, // zero of the kind, not 0 x inf
        {undefined, "/= 5", [](GMLVarHandle& h) { h /= 5; }, Int(0)},
        {undefined, "/= 2.5", [](GMLVarHandle& h) { h /= 2.5; }, Real(0.0)},
        {int7, "+= 1", [](GMLVarHandle& h) { h += 1; }, Int(8)},
        {int7, "+= 0.5", [](GMLVarHandle& h) { h += 0.5; }, Real(7.5)},
        {int7, "-= 10", [](GMLVarHandle& h) { h -= 10; }, Int(-3)},
        {int7, "-= 0.5", [](GMLVarHandle& h) { h -= 0.5; }, Real(6.5)},
        {int7, "*= 3", [](GMLVarHandle& h) { h *= 3; }, Int(21)},
        {int7, "*= 0.5", [](GMLVarHandle& h) { h *= 0.5; }, Real(3.5)},
        {int7, "/= 2", [](GMLVarHandle& h) { h /= 2; }, Int(3)},
        {int7, "/= -2", [](GMLVarHandle& h) { h /= -2; }, Int(-3)}, // toward zero
        {int7, "/= 0", [](GMLVarHandle& h) { h /= 0; }, Int(7)},    // unchanged, never a trap
        {int7, "/= 2.0", [](GMLVarHandle& h) { h /= 2.0; }, Real(3.5)},
        {int7, "/= 0.0", [](GMLVarHandle& h) { h /= 0.0; }, Real(inf)},
        {real2_5, "+= 1", [](GMLVarHandle& h) { h += 1; }, Real(3.5)},
        {real2_5, "-= 0.5", [](GMLVarHandle& h) { h -= 0.5; }, Real(2.0)},
        {real2_5, "*= 2", [](GMLVarHandle& h) { h *= 2; }, Real(5.0)},
        {real2_5, "/= 2", [](GMLVarHandle& h) { h /= 2; }, Real(1.25)},
        {real2_5, "/= 0", [](GMLVarHandle& h) { h /= 0; }, Real(inf)}, // stored, not skipped
        {intMax, "+= 1", [](GMLVarHandle& h) { h += 1; }, Int(INT32_MIN)},
        {intMin, "-= 1", [](GMLVarHandle& h) { h -= 1; }, Int(INT32_MAX)},
        {intMin, "*= -1", [](GMLVarHandle& h) { h *= -1; }, Int(INT32_MIN)},
        {intMin, "/= -1", [](GMLVarHandle& h) { h /= -1; }, Int(INT32_MIN)},
        {int65536, "*= 65536", [](GMLVarHandle& h) { h *= 65536; }, Int(0)},
        {strAb, "+= 1", [](GMLVarHandle& h) { h += 1; }, Str(u"ab")},
        {strAb, "-= 1.5", [](GMLVarHandle& h) { h -= 1.5; }, Str(u"ab")},
        {strAb, "*= 2", [](GMLVarHandle& h) { h *= 2; }, Str(u"ab")},
        {strAb, "+= \"cd\"", [](GMLVarHandle& h) { h += u"cd"; }, Str(u"abcd")},
        {int7, "+= \"cd\"", [](GMLVarHandle& h) { h += std::u16string(u"cd"); }, Int(7)},
        {undefined, "+= \"cd\"", [](GMLVarHandle& h) { h += u"cd"; }, Undefined()},
        {white, "+= 1", [](GMLVarHandle& h) { h += 1; }, Kind(eGMLVarType_Colour)},
        {array5, "+= 1", [](GMLVarHandle& h) { h += 1; }, Kind(eGMLVarType_Array)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.target.name) + " " + row.name);
        GMLVarHandle target = row.target.make();
        // Targets that cannot take part, such as a colour, an array or a string under a number,
        // must come through unchanged, so their rows expect the original kind or text.
        row.op(target);
        gmltest::ExpectValue(*target, row.result);
    }
}

// target op= value: only int and real operands take part (and a string for += on a string).
TEST_F(GMLAssignTest, CompoundAssignmentWithAValue)
{
    // The order matters, because the values index the operator names used in the trace below.
    enum Op { Add, Subtract, Multiply, Divide };
    // These rows repeat the number rules with the operand inside a handle and add operands that
    // are not numbers. An undefined target still acts as 0, but an undefined operand leaves the
    // target alone: int 7 plus undefined stays 7. An undefined target divided by int 0 becomes int
    // 0, with no division by zero.
    struct Row {
        Operand target;
        Op op;
        Operand operand;
        Expected result;
    } rows[] = {
        {undefined, Add, int5, Int(5)},
        {undefined, Add, real2_5, Real(2.5)},
        {undefined, Add, strAb, Undefined()},
        {undefined, Subtract, int2, Int(-2)},
        {undefined, Subtract, real2_5, Real(-2.5)},
        {undefined, Multiply, int5, Int(0)},
        {undefined, Multiply, real2_5, Real(0.0)},
        {undefined, Divide, int0, Int(0)},
        {undefined, Divide, real2_5, Real(0.0)},
        {int7, Add, int1, Int(8)},
        {int7, Add, real0_5, Real(7.5)},
        {int7, Add, undefined, Int(7)}, // an undefined operand does not count as 0 here: nothing happens
        {int7, Add, array1, Int(7)},
        {int7, Add, strAb, Int(7)},
        {int7, Subtract, real0_5, Real(6.5)},
        {int7, Multiply, int3, Int(21)},
        {int7, Divide, int2, Int(3)},
        {int7, Divide, int0, Int(7)},
        {int7, Divide, real2, Real(3.5)},
        {intMin, Divide, intMinus1, Int(INT32_MIN)},
        {intMax, Add, int1, Int(INT32_MIN)},
        {real2_5, Add, int1, Real(3.5)},
        {real2_5, Subtract, real0_5, Real(2.0)},
        {real2_5, Multiply, int2, Real(5.0)},
        {real2_5, Divide, int0, Real(inf)},
        {real2_5, Add, strAb, Real(2.5)},
        {strAb, Add, strCd, Str(u"abcd")},
        {strAb, Add, int1, Str(u"ab")},
        {strAb, Add, undefined, Str(u"ab")},
        {strAb, Subtract, strCd, Str(u"ab")},
        {white, Add, int1, Kind(eGMLVarType_Colour)},
    };
    // Must list the operators in the order of the enum, or a failing row would be reported under
    // the wrong operator.
    const char* names[] = {" += ", " -= ", " *= ", " /= "};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.target.name) + names[row.op] + row.operand.name);
        GMLVarHandle target = row.target.make();
        // The operand gets a handle of its own, so target and operand never share a value here.
        // The case where they are the same is tested separately below.
        GMLVarHandle operand = row.operand.make();
        switch (row.op) {
        case Add: target += operand; break;
        case Subtract: target -= operand; break;
        case Multiply: target *= operand; break;
        case Divide: target /= operand; break;
        }
        gmltest::ExpectValue(*target, row.result);
    }
}

// Guards against operators that change or release the target before they have finished reading the
// operand, which goes wrong when both are the same value.
TEST_F(GMLAssignTest, AValueCombinedWithItself)
{
    GMLVarHandle text(u"ab");
    // The handle meets itself as the operand (GML's a += a), reached through a second name.
    GMLVarHandle& sameText = text;
    // The text being appended is also the text being extended, so it has to be read in full before
    // the target changes. The result is \"ab\" twice, not a partly grown string.
    text += sameText;
    gmltest::ExpectValue(*text, Str(u"abab"));
    // A string target can be cleared before it takes its new value, as the array rows above show.
    // Doing that here would wipe the source as well and lose the text.
    text = sameText;
    gmltest::ExpectValue(*text, Str(u"abab"));
    // Calls the value's own Assign directly, so the self-assignment rule is also checked without
    // going through the handle's operator.
    text->Assign(*text);
    gmltest::ExpectValue(*text, Str(u"abab")); // a string assigned to itself keeps its text

    GMLVarHandle number(7);
    GMLVarHandle& sameNumber = number;
    // Both sides start at 7 and give 14, and the division that follows reads 14 on both sides and
    // gives 1.
    number += sameNumber;
    gmltest::ExpectValue(*number, Int(14));
    number /= sameNumber;
    gmltest::ExpectValue(*number, Int(1));

    GMLVarHandle sprite = sprite12.make();
    int32_t refs = SharedSprite(12)->GetRefCount();
    // Giving up the old reference without taking the new one would lower the count, and the
    // opposite would raise it. An unchanged count shows that the two balance or that neither
    // happens.
    sprite->Assign(*sprite);
    EXPECT_EQ(SharedSprite(12)->GetRefCount(), refs) << "a sprite assigned to itself keeps its one reference";
}

} // namespace
