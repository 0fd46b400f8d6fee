/*
 * Fixes the results of the handle operators case by case: arithmetic, bitwise operators, equality
 * and order, between two values and between a value and a C++ number, truth value, room record or
 * text. Rows state the kind of the result as well as its number or text, since scripts can tell an
 * int 0 from a real 0.0. The rules are not symmetric: the side an operand stands on, and whether a
 * number is a value or a plain C++ number, can change the outcome. Rows that look inconsistent
 * with each other are therefore intended results, and making the operators more uniform would
 * break them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "tests/gml/runtime/GMLTestSupport.h"
#include "gml/runtime/values/GMLOperators.h"

using namespace gml;
using namespace gmltest::operand;
using gmltest::Expected;
using gmltest::Int;
using gmltest::Operand;
using gmltest::Real;
using gmltest::Str;

using GMLOperatorsTest = gmltest::GMLValueTest;

namespace {

const double kInfinity = std::numeric_limits<double>::infinity();

// Operand order is part of the case, so a pair may appear in both orders with different results.
struct BinaryRow {
    Operand left;
    Operand right;
    Expected result;
};

// Runs one value-valued operator of two handles over a table; the operands are made fresh for every row.
void ExpectBinary(const char* symbol, GMLVarHandle (*op)(const GMLVarHandle&, const GMLVarHandle&),
    std::initializer_list<BinaryRow> rows)
{
    // The operator arrives as a plain function pointer, so the lambda passed in must not capture
    // anything.
    for (const BinaryRow& row : rows) {
        // Both helpers check inside a loop, so the trace is what ties a failure to its row.
        SCOPED_TRACE(std::string(row.left.name) + symbol + row.right.name);
        GMLVarHandle left = row.left.make();
        GMLVarHandle right = row.right.make();
        // Both operands stay alive in named handles until the result has been checked.
        GMLVarHandle result = op(left, right);
        gmltest::ExpectValue(*result, row.result);
    }
}

// Rows whose operands are not both handles.
struct MixedRow {
    const char* name;
    // Holds the whole expression, because the overload is chosen by the C++ types written in it;
    // passing the operands as handles would select the two-value operator.
    std::function<GMLVarHandle()> run;
    Expected result;
};

void ExpectMixed(std::initializer_list<MixedRow> rows)
{
    for (const MixedRow& row : rows) {
        SCOPED_TRACE(row.name);
        GMLVarHandle result = row.run();
        gmltest::ExpectValue(*result, row.result);
    }
}

// Sums where both sides are values. Undefined gives way to the other side, a string joins the
// other side's text form, numbers add, and a colour, instance or sprite beside an int yields int
// 0.
TEST_F(GMLOperatorsTest, SumOfTwoValues)
{
    // With an int on the left, 2 + [2.5] reads the element as 2 and gives 4. With the array on the
    // left the element stays real and gives 4.5. An int sum wraps, so 2147483647 + 1 becomes
    // -2147483648.
    ExpectBinary(" + ", [](const GMLVarHandle& l, const GMLVarHandle& r) { return l + r; },
        {
            {undefined, strAb, Str(u"ab")},
            {strAb, undefined, Str(u"ab")},
            {strAb, strCd, Str(u"abcd")},
            {strEmpty, strCd, Str(u"cd")},
            // A string and a defined value of another kind join its text form, as string() gives it.
            {strAb, int7, Str(u"ab7")},
            {real2_5, strAb, Str(u"2.5ab")},
            {strAb, real3, Str(u"ab3")},
            {strAb, array5, Str(u"ab")},
            {undefined, undefined, Int(0)},
            {undefined, int2, Int(2)},
            {int2, real1_5, Real(3.5)},
            {real1_5, int2, Real(3.5)},
            {real1_5, undefined, Real(1.5)},
            {intMax, int1, Int(INT32_MIN)},
            // Kept as the game has it: an int reads an array on the right as an int, a real reads it as a real.
            {int2, array2_5, Int(4)},
            {real1_5, array2_5, Real(4.0)},
            {array2_5, int2, Real(4.5)}, // an array on the left adds its element 0 by the same rules
            {arrayEmpty, int2, Int(2)},
            {arrayStr, undefined, Str(u"x")},
            {int2, white, Int(0)},
            {white, int2, Int(0)},
            {int2, instanceA, Int(0)}, // two values: an instance on the right is no number
            {instanceA, int2, Int(0)},
            {sprite12, int2, Int(0)},
        });
}

// With a plain C++ number the rules differ from those for two values: 5 + sprite 12 gives 17 here,
// while a sprite value plus an int value gives 0.
TEST_F(GMLOperatorsTest, SumWithANumberOrATextOnOneSide)
{
    // The side matters as well. "ab" + 2 is int 0, whereas 5 + "ab" adds the string's ToInt of 0
    // and stays 5. [2.5] + 1 reads the element as 2 and gives int 3, and path none counts as -1,
    // so 5 + path none is 4.
    ExpectMixed({
        {"undefined + 5", [] { return undefined.make() + 5; }, Int(5)},
        {"[2.5] + 1 reads the element as an int", [] { return array2_5.make() + 1; }, Int(3)},
        {"1.5 + 2", [] { return real1_5.make() + 2; }, Real(3.5)},
        {"\"ab\" + 2", [] { return strAb.make() + 2; }, Int(0)},
        {"instance + 5", [] { return instanceA.make() + 5; }, Int(0)},
        {"5 + 1.5", [] { return 5 + real1_5.make(); }, Real(6.5)},
        {"5 + \"ab\" adds the string's ToInt", [] { return 5 + strAb.make(); }, Int(5)},
        {"5 + sprite 12", [] { return 5 + sprite12.make(); }, Int(17)},
        {"5 + path none", [] { return 5 + pathNone.make(); }, Int(4)},
        {"INT32_MAX + 1", [] { return 1 + intMax.make(); }, Int(INT32_MIN)},
        {"\"ab\" + 1.5", [] { return strAb.make() + 1.5; }, Real(1.5)},
        {"1.5 + undefined", [] { return 1.5 + undefined.make(); }, Real(1.5)},
        {"undefined + text", [] { return undefined.make() + std::u16string(u"x"); }, Str(u"x")},
        {"7 + text", [] { return int7.make() + u"x"; }, Str(u"7x")},
        {"0.1 + text", [] { return GMLVarHandle(0.1) + u"x"; }, Str(u"0.1x")},
        {"\"ab\" + text", [] { return strAb.make() + u"cd"; }, Str(u"abcd")},
        {"text + 7", [] { return u"ab" + int7.make(); }, Str(u"ab7")},
        {"text + undefined", [] { return std::u16string(u"ab") + undefined.make(); }, Str(u"ab")},
        {"text + 2.0", [] { return u"ab" + real2.make(); }, Str(u"ab2")},
    });

    // Adding a text can change its operand: the undefined handle itself is turned into an empty
    // string, not just read as one. A caller that keeps the handle will see the new kind.
    GMLVarHandle operand;
    GMLVarHandle joined = operand + u"x";
    EXPECT_EQ(operand.GetType(), eGMLVarType_String) << "an undefined operand joined to a text becomes \"\"";
    GMLVarHandle other;
    joined = other + strAb.make();
    EXPECT_EQ(other.GetType(), eGMLVarType_Undefined) << "joined to a string value it stays undefined";
}

TEST_F(GMLOperatorsTest, DifferenceAndProductOfTwoValues)
{
    // An array is read on the left, 5 - 2 = 3, but makes the result int 0 on the right. A string
    // operand also gives int 0, even beside a real. Undefined counts as 0 on either side, so
    // undefined - 2 is -2.
    ExpectBinary(" - ", [](const GMLVarHandle& l, const GMLVarHandle& r) { return l - r; },
        {
            {int2, undefined, Int(2)},
            {undefined, int2, Int(-2)},
            {int2, real0_5, Real(1.5)},
            {real1_5, undefined, Real(1.5)},
            {real1_5, strAb, Int(0)},
            {intMin, int1, Int(INT32_MAX)},
            {int5, array1, Int(0)}, // unlike +, an array on the right is not read
            {real1_5, array1, Int(0)},
            {array5, int2, Int(3)},
            {strAb, int1, Int(0)},
        });
    // Int products keep their low 32 bits: 65536 * 65536 is 2 to the power 32, which leaves 0.
    // Undefined takes the kind of its partner, giving int 0 beside an int and real 0.0 beside a
    // real.
    ExpectBinary(" * ", [](const GMLVarHandle& l, const GMLVarHandle& r) { return l * r; },
        {
            {int3, int5, Int(15)},
            {undefined, int5, Int(0)},
            {int3, real0_5, Real(1.5)},
            {real2_5, undefined, Real(0.0)},
            {real2_5, strAb, Int(0)},
            {int65536, int65536, Int(0)},
            {array2_5, int2, Real(5.0)},
        });
    // Against a plain int a string does take part, through its ToInt: "ab" - 1 is 0 - 1 = -1 and
    // 10 - "ab" is 10. A double on either side makes the result real.
    ExpectMixed({
        {"\"ab\" - 1 subtracts from the string's ToInt", [] { return strAb.make() - 1; }, Int(-1)},
        {"2.5 - 1", [] { return real2_5.make() - 1; }, Real(1.5)},
        {"10 - 2.5", [] { return 10 - real2_5.make(); }, Real(7.5)},
        {"10 - \"ab\"", [] { return 10 - strAb.make(); }, Int(10)},
        {"INT32_MIN - 1", [] { return intMin.make() - 1; }, Int(INT32_MAX)},
        {"int 3 - 0.5", [] { return int3.make() - 0.5; }, Real(2.5)},
        {"1.0 - undefined", [] { return 1.0 - undefined.make(); }, Real(1.0)},
        {"\"ab\" * 3", [] { return strAb.make() * 3; }, Int(0)},
        {"1.5 * 2", [] { return real1_5.make() * 2; }, Real(3.0)},
        {"3 * 1.5", [] { return 3 * real1_5.make(); }, Real(4.5)},
        {"int 3 * 0.5", [] { return int3.make() * 0.5; }, Real(1.5)},
        {"0.5 * int 3", [] { return 0.5 * int3.make(); }, Real(1.5)},
    });
}

TEST_F(GMLOperatorsTest, DivisionIsAlwaysRealAndNegationAndBitwiseByKind)
{
    // Division gives a real even for two ints, so 7 / 2 is 3.5, and dividing by zero follows
    // floating point: 1 / 0 is infinity and 0 / 0 is NaN. Negating INT32_MIN wraps back to itself.
    // The bitwise operators work on ints: 12 & 10 is 1100 & 1010 = 1000, or 8, and 7.9 is cut to 7
    // before & 3 gives 3.
    ExpectMixed({
        {"7 / 2 values", [] { return int7.make() / int2.make(); }, Real(3.5)},
        {"7 / 2 value by int", [] { return int7.make() / 2; }, Real(3.5)},
        {"7 / 2 int by value", [] { return 7 / int2.make(); }, Real(3.5)},
        {"7 / 2.0 value by double", [] { return int7.make() / 2.0; }, Real(3.5)},
        {"7.0 / 2 double by value", [] { return 7.0 / int2.make(); }, Real(3.5)},
        {"1 / 0", [] { return int1.make() / int0.make(); }, Real(kInfinity)},
        {"0 / 0", [] { return undefined.make() / 0; }, Real(std::nan(""))},
        {"-undefined", [] { return -undefined.make(); }, Int(0)},
        {"-3", [] { return -int3.make(); }, Int(-3)},
        {"-INT32_MIN", [] { return -intMin.make(); }, Int(INT32_MIN)},
        {"-2.5", [] { return -real2_5.make(); }, Real(-2.5)},
        {"-[2.5]", [] { return -array2_5.make(); }, Real(-2.5)},
        {"-[\"x\"]", [] { return -arrayStr.make(); }, Int(0)},
        {"-\"ab\"", [] { return -strAb.make(); }, Int(0)},
        {"12 & 10", [] { return GMLVarHandle(12) & GMLVarHandle(10); }, Int(8)},
        {"12 | 3", [] { return GMLVarHandle(12) | 3; }, Int(15)},
        {"7.9 & 3 truncates", [] { return GMLVarHandle(7.9) & 3; }, Int(3)},
        {"\"ab\" | 1", [] { return 1 | strAb.make(); }, Int(1)},
    });
    // RealDivide returns a plain double instead of a handle. Its operands may be numbers or
    // handles in any combination, and two int literals must still give 3.5, not the 3 of C++ int
    // division.
    EXPECT_EQ(RealDivide(7, 2), 3.5);
    EXPECT_EQ(RealDivide(1, 0), kInfinity);
    EXPECT_EQ(RealDivide(1, 160), 0.00625);
    EXPECT_EQ(RealDivide(int7.make(), 2), 3.5);
    EXPECT_EQ(RealDivide(7, real2.make()), 3.5);
    EXPECT_EQ(RealDivide(int7.make(), int2.make()), 3.5);
    EXPECT_TRUE(std::isnan(RealDivide(undefined.make(), 0.0)));
}

// Equality depends first on the kinds. Undefined equals int 0, real 0 and a missing room, but not
// an empty string or a missing path, which equals int -1 instead.
TEST_F(GMLOperatorsTest, EqualityOfTwoValues)
{
    struct Row {
        Operand left;
        Operand right;
        bool equal;
    } rows[] = {
        {undefined, undefined, true},
        {undefined, int0, true},
        {undefined, real0, true},
        {undefined, strEmpty, false},
        {int0, undefined, true},
        {int3, real3, true},
        {real3, int3, true},
        {real0_5, real0_5, true},
        {realNaN, realNaN, false},
        {str5, int5, false}, // a string equals no number, whatever it holds
        {int5, str5, false},
        {strAb, strAb, true},
        {strAb, strAB, false},
        {white, int0, false},
        {white, white, true},
        {white, red, false},
        {sprite12, sprite12, true},
        {sprite12, sprite13, false},
        {sprite12, int5, false},
        {int5, sprite12, false},
        {spriteNone, spriteNone, true},
        {pathNone, intMinus1, true},
        {pathNone, int0, false},
        {pathNone, undefined, false},
        {room4, room4Again, true}, // rooms by index
        {room4, room5, false},
        {roomNone, undefined, true},
        {undefined, roomNone, true},
        {room4, undefined, false},
        {room4, int5, false},
        {sound, sound, false}, // kept as the game has it: a sound value equals nothing
        {array5, array5, false},
        {table, table, false},
        {objectA, objectA, true},
        {instanceA, strAb, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.left.name) + " == " + row.right.name);
        GMLVarHandle left = row.left.make();
        GMLVarHandle right = row.right.make();
        EXPECT_EQ(left == right, row.equal);
        // Inequality must be the exact opposite in every row, so NaN != NaN is true, and so is a
        // sound compared with itself.
        EXPECT_EQ(left != right, !row.equal);
    }
}

// Checks <, > and >= separately, because >= cannot be derived from the others: 3 > undefined is
// true while 3 >= undefined is false, and undefined >= undefined is false although the two are
// equal.
TEST_F(GMLOperatorsTest, OrderOfTwoValues)
{
    struct Row {
        Operand left;
        Operand right;
        // Three independent expectations. All of them may be false, as for NaN or two strings, so
        // none can be computed from the other two.
        bool less, greater, greaterEqual;
    } rows[] = {
        // An undefined right operand counts as 0 for > and makes < and >= false.
        {int3, undefined, false, true, false},
        {intMinus1, undefined, false, false, false},
        {undefined, int1, true, false, false},
        {undefined, undefined, false, false, false},
        {int2, real2_5, true, false, false},
        {real2_5, int2, false, true, true},
        {real2_5, undefined, false, true, false},
        {int3, int3, false, false, true},
        {real2, strAb, false, false, false},
        {int2, strAb, false, false, false},
        {strAb, strCd, false, false, false},
        // A sprite compares its index: with a number for < and >, with anything for >, never for >=.
        {sprite12, int5, false, true, false},
        {sprite12, strAb, false, true, false},
        {int5, sprite12, true, false, false},
        {pathNone, int0, true, false, false},
        {realNaN, real2, false, false, false},
        {white, int0, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.left.name) + " vs " + row.right.name);
        GMLVarHandle left = row.left.make();
        GMLVarHandle right = row.right.make();
        EXPECT_EQ(left < right, row.less) << "<";
        EXPECT_EQ(left > right, row.greater) << ">";
        EXPECT_EQ(left >= right, row.greaterEqual) << ">=";
        // Swapping the operands must give the same answer, including for the rows where undefined
        // makes >= false.
        EXPECT_EQ(right <= left, row.greaterEqual) << "a <= b is b >= a";
    }
}

// Comparisons where one side is a C++ int, double, bool, room record or text. The int and double
// overloads disagree on undefined: undefined >= 0 is true, but undefined >= 0.0 is false.
TEST_F(GMLOperatorsTest, ComparisonsWithANumberATruthValueARoomOrALiteral)
{
    // A second record with the same index 4. A room value matches a record by identity, not by
    // index, so this one must compare unequal, unlike two room values of one index. It is static
    // so that the lambdas can name it without a capture.
    static GMLResourceRef otherRoom4(4);
    struct Row {
        const char* name;
        // The operands are made inside the lambda, so a row builds its own when it runs. With the
        // number on the left the comparison is the mirrored one: 3 > int 2 is answered as int 2 <
        // 3.
        std::function<bool()> run;
        bool result;
    } rows[] = {
        {"2.5 == 2", [] { return real2_5.make() == 2; }, false},
        {"2.0 == 2", [] { return real2.make() == 2; }, true},
        {"\"ab\" == 0 compares the string's ToInt", [] { return strAb.make() == 0; }, true},
        {"\"5\" == 5", [] { return str5.make() == 5; }, false},
        {"undefined == 0", [] { return undefined.make() == 0; }, true},
        {"[5] == 5", [] { return array5.make() == 5; }, true},
        {"0 == undefined", [] { return 0 == undefined.make(); }, true},
        {"undefined != 1", [] { return undefined.make() != 1; }, true},
        {"0.5 == real 0.5", [] { return 0.5 == real0_5.make(); }, true},
        {"NaN == NaN", [] { return realNaN.make() == std::nan(""); }, false},
        {"NaN != NaN", [] { return realNaN.make() != std::nan(""); }, true},
        {"undefined < 1", [] { return undefined.make() < 1; }, true},
        {"undefined <= 0 is false", [] { return undefined.make() <= 0; }, false},
        {"0 <= 0", [] { return int0.make() <= 0; }, true},
        {"-0.5 <= 0", [] { return GMLVarHandle(-0.5) <= 0; }, true},
        {"\"ab\" <= 5", [] { return strAb.make() <= 5; }, false},
        {"undefined >= 0", [] { return undefined.make() >= 0; }, true},
        {"undefined >= 0.0 is false", [] { return undefined.make() >= 0.0; }, false},
        {"int 1 >= 0.5", [] { return int1.make() >= 0.5; }, true},
        {"undefined <= 1.5", [] { return undefined.make() <= 1.5; }, false},
        {"1.5 <= undefined", [] { return 1.5 <= undefined.make(); }, false},
        {"1.5 <= int 2", [] { return 1.5 <= int2.make(); }, true},
        {"undefined < 0.5", [] { return undefined.make() < 0.5; }, true},
        {"0.5 < [1]", [] { return 0.5 < array1.make(); }, true},
        {"2.5 > int 2", [] { return 2.5 > int2.make(); }, true},
        {"real 2.5 > 2", [] { return real2_5.make() > 2; }, true},
        {"NaN < 1.0", [] { return realNaN.make() < 1.0; }, false},
        {"3 > int 2 (mirror of <)", [] { return 3 > int2.make(); }, true},
        {"3 <= undefined (mirror of >=)", [] { return 3 <= undefined.make(); }, false},
        {"0 >= undefined (mirror of <=)", [] { return 0 >= undefined.make(); }, false},
        {"3.0 >= int 2 (mirror of <=)", [] { return 3.0 >= int2.make(); }, true},
        {"true == int 1", [] { return true == int1.make(); }, true},
        {"true == 1.5 (ToInt)", [] { return true == real1_5.make(); }, true},
        {"false == undefined", [] { return undefined.make() == false; }, true},
        {"true == \"x\"", [] { return true == strAb.make(); }, false},
        {"room == its record", [] { return room4.make() == Room(0); }, true},
        {"room == another record of the room", [] { return room4.make() == &otherRoom4; }, false},
        {"room != another record", [] { return &otherRoom4 != room4.make(); }, true},
        {"\"ab\" == literal", [] { return strAb.make() == u"ab"; }, true},
        {"literal != \"ab\"", [] { return u"cd" != strAb.make(); }, true},
        {"int 0 == empty literal", [] { return int0.make() == u""; }, false},
    };
    // The name is the only clue to a failing row here, as a bare true or false says nothing about
    // the operands.
    for (const Row& row : rows)
        EXPECT_EQ(row.run(), row.result) << row.name;
}

} // namespace
