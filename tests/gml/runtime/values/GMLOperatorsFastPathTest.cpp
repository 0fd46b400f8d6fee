/*
 * Runs the same operation twice, once on handles and once on the values behind them, and demands
 * the same kind and payload from both. Tables of operators are crossed with a list of awkward
 * operands, given as ordinary handles and as carried results. Operands are made anew for either
 * side, because an operator may change the operand it reads. Further tests watch the usage counts
 * of the two pools to show when a result takes cells, and check element reads and the reuse of
 * string records. A pool baseline has to be taken after the handles that outlive the measurement
 * are made.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tests/gml/runtime/GMLTestSupport.h"
#include "gml/runtime/values/GMLElementRead.h"
#include "gml/runtime/values/GMLOperators.h"

// The handle-level operators take direct paths for numbers and strings and carry their results in the returned
// handle; these tables hold them to the value level's general rules, bit for bit.

using namespace gml;
using namespace gmltest::operand;
using gmltest::Operand;

namespace {

using GMLOperatorsFastPathTest = gmltest::GMLValueTest;

const double nan = std::numeric_limits<double>::quiet_NaN();

// Large enough that multiplying it by itself overflows a double to infinity; both levels must
// overflow alike.
const Operand realBig{"real 1e300", [] { return GMLVarHandle(1e300); }};
const Operand realMinusBig{"real -1e300", [] { return GMLVarHandle(-1e300); }};
// Fits a double exactly but lies above the int32 maximum of 2147483647, so a path that went
// through an int would lose it.
const Operand real3e9{"real 3e9", [] { return GMLVarHandle(3e9); }};
// Compares equal to 0.0 and differs in the sign bit alone, so it is told apart by its bits.
const Operand realMinus0{"real -0.0", [] { return GMLVarHandle(-0.0); }};

// Edge operands: the int limits, -1 and 0, NaN, large reals, and kinds that leave the direct paths.
const std::vector<Operand>& EdgeOperands()
{
    // Built at the first call, from a running test, when the operand constants it copies have been
    // constructed. The list has 21 entries, so crossing it with itself, six operators and both
    // ways of passing gives 5292 cases; an added entry lengthens that test quadratically.
    static const std::vector<Operand> operands = {undefined, int0, int1, intMinus1, intMax, intMin, real0,
        realMinus0, real0_5, realNaN, realBig, realMinusBig, real3e9, strEmpty, strAb, array2_5, arrayEmpty,
        arrayStr, white, instanceA, sprite12};
    return operands;
}

// Comparing doubles with == would reject NaN against itself and accept -0.0 for 0.0. The copy
// through memcpy reads the bits without breaking the aliasing rules.
uint64_t BitsOf(double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The same kind and the same payload: ints equal, reals with the same bits (NaN and -0.0 included), strings
// with the same text.
void ExpectSameValue(IGMLVar& actual, IGMLVar& expected)
{
    // A fatal failure leaves this helper alone, not the calling test: the payload reads below are
    // skipped when the kinds differ, and the caller goes on with its next case.
    ASSERT_EQ(actual.GetType(), expected.GetType());
    switch (expected.GetType()) {
    case eGMLVarType_Int: EXPECT_EQ(actual.ToInt(), expected.ToInt()); break;
    case eGMLVarType_Real: EXPECT_EQ(BitsOf(actual.ToReal()), BitsOf(expected.ToReal())); break;
    case eGMLVarType_String: EXPECT_EQ(*actual.ToString(), *expected.ToString()); break;
    // Arrays are judged by element 0, through the same comparison, so a nested kind mismatch is
    // reported too.
    case eGMLVarType_Array: ExpectSameValue(*actual.Index(0), *expected.Index(0)); break;
    // For the remaining kinds, such as undefined, colours and instances, agreement of the kind is
    // enough.
    default: break;
    }
}

// The operand as a result carried in a handle (how it arrives as a temporary of a longer expression); kinds
// that are never carried stay ordinary handles.
GMLVarHandle Carried(const Operand& operand)
{
    GMLVarHandle made = operand.make();
    GMLVarType kind = made.GetType();
    // Ints, reals and strings are the kinds wrapped as carried results. For the others the
    // "carried" pass of a test repeats the ordinary one.
    if (kind != eGMLVarType_Int && kind != eGMLVarType_Real && kind != eGMLVarType_String)
        return made;
    // Builds the result from a value made out of the operand's own, so it has the operand's kind
    // and payload but arrives the way an operator's return value does.
    return GMLVarHandle::Carrying(GMLVar(*made));
}

// One operator in both forms. The value level takes non-const references because it may convert an
// operand in place, and it returns a plain value rather than a handle.
struct PairOp {
    const char* name;
    std::function<GMLVarHandle(const GMLVarHandle&, const GMLVarHandle&)> handleLevel;
    std::function<GMLVar(IGMLVar&, IGMLVar&)> valueLevel;
};

// The two lambdas of a row must spell the same operator with the operands in the same order;
// otherwise the row compares unrelated results.
const PairOp kPairOps[] = {
    {"+", [](const GMLVarHandle& l, const GMLVarHandle& r) { return l + r; },
        [](IGMLVar& l, IGMLVar& r) { return l + r; }},
    {"-", [](const GMLVarHandle& l, const GMLVarHandle& r) { return l - r; },
        [](IGMLVar& l, IGMLVar& r) { return l - r; }},
    {"*", [](const GMLVarHandle& l, const GMLVarHandle& r) { return l * r; },
        [](IGMLVar& l, IGMLVar& r) { return l * r; }},
    {"/", [](const GMLVarHandle& l, const GMLVarHandle& r) { return l / r; },
        [](IGMLVar& l, IGMLVar& r) { return l / r; }},
    {"&", [](const GMLVarHandle& l, const GMLVarHandle& r) { return l & r; },
        [](IGMLVar& l, IGMLVar& r) { return l & r; }},
    {"|", [](const GMLVarHandle& l, const GMLVarHandle& r) { return l | r; },
        [](IGMLVar& l, IGMLVar& r) { return l | r; }},
};

TEST_F(GMLOperatorsFastPathTest, TwoValuesGiveWhatTheValueLevelGives)
{
    // Ordinary operands, and operands that are themselves carried results of an earlier operator.
    for (bool carried : {false, true})
        for (const PairOp& op : kPairOps)
            for (const Operand& left : EdgeOperands())
                for (const Operand& right : EdgeOperands()) {
                    // Names the case in the failure message, since the comparison happens in a
                    // shared helper whose own line says nothing about the operands.
                    SCOPED_TRACE(std::string(carried ? "carried " : "") + left.name + " " + op.name + " " +
                        right.name);
                    GMLVarHandle l = carried ? Carried(left) : left.make();
                    GMLVarHandle r = carried ? Carried(right) : right.make();
                    GMLVarHandle result = op.handleLevel(l, r);
                    // Separate operands for the value level. Reusing l and r would feed it
                    // operands that the handle level may already have converted.
                    GMLVarHandle expectedLeft = left.make();
                    GMLVarHandle expectedRight = right.make();
                    GMLVar expected = op.valueLevel(*expectedLeft, *expectedRight);
                    ExpectSameValue(*result, expected);
                    ExpectSameValue(*l, *expectedLeft); // an operand changes as the value level changes it
                }
}

// One operator between a value and a C++ int, with the int on either side as the name shows. These
// are overloads of their own, so the two-value table does not reach them.
struct NumberOp {
    const char* name;
    std::function<GMLVarHandle(const GMLVarHandle&, int32_t)> handleLevel;
    std::function<GMLVar(IGMLVar&, int32_t)> valueLevel;
};

// Negation ignores the int and sits here to share the loop, so it runs five times per operand with
// the same outcome.
const NumberOp kIntOps[] = {
    {"h + i", [](const GMLVarHandle& h, int32_t i) { return h + i; }, [](IGMLVar& v, int32_t i) { return v + i; }},
    {"i + h", [](const GMLVarHandle& h, int32_t i) { return i + h; }, [](IGMLVar& v, int32_t i) { return i + v; }},
    {"h - i", [](const GMLVarHandle& h, int32_t i) { return h - i; }, [](IGMLVar& v, int32_t i) { return v - i; }},
    {"i - h", [](const GMLVarHandle& h, int32_t i) { return i - h; }, [](IGMLVar& v, int32_t i) { return i - v; }},
    {"h * i", [](const GMLVarHandle& h, int32_t i) { return h * i; }, [](IGMLVar& v, int32_t i) { return v * i; }},
    {"i * h", [](const GMLVarHandle& h, int32_t i) { return i * h; }, [](IGMLVar& v, int32_t i) { return i * v; }},
    {"h / i", [](const GMLVarHandle& h, int32_t i) { return h / i; }, [](IGMLVar& v, int32_t i) { return v / i; }},
    {"i / h", [](const GMLVarHandle& h, int32_t i) { return i / h; }, [](IGMLVar& v, int32_t i) { return i / v; }},
    {"-h", [](const GMLVarHandle& h, int32_t) { return -h; }, [](IGMLVar& v, int32_t) { return -v; }},
};

// The counterpart for a C++ double, kept apart from the int table because an int literal and a
// double select different overloads with different result kinds.
struct RealOp {
    const char* name;
    std::function<GMLVarHandle(const GMLVarHandle&, double)> handleLevel;
    std::function<GMLVar(IGMLVar&, double)> valueLevel;
};

const RealOp kRealOps[] = {
    {"h + x", [](const GMLVarHandle& h, double x) { return h + x; }, [](IGMLVar& v, double x) { return v + x; }},
    {"x + h", [](const GMLVarHandle& h, double x) { return x + h; }, [](IGMLVar& v, double x) { return x + v; }},
    {"h - x", [](const GMLVarHandle& h, double x) { return h - x; }, [](IGMLVar& v, double x) { return v - x; }},
    {"x - h", [](const GMLVarHandle& h, double x) { return x - h; }, [](IGMLVar& v, double x) { return x - v; }},
    {"h * x", [](const GMLVarHandle& h, double x) { return h * x; }, [](IGMLVar& v, double x) { return v * x; }},
    {"x * h", [](const GMLVarHandle& h, double x) { return x * h; }, [](IGMLVar& v, double x) { return x * v; }},
    {"h / x", [](const GMLVarHandle& h, double x) { return h / x; }, [](IGMLVar& v, double x) { return v / x; }},
    {"x / h", [](const GMLVarHandle& h, double x) { return x / h; }, [](IGMLVar& v, double x) { return x / v; }},
};

TEST_F(GMLOperatorsFastPathTest, AValueAndANumberGiveWhatTheValueLevelGives)
{
    for (bool carried : {false, true})
        for (const Operand& value : EdgeOperands()) {
            for (const NumberOp& op : kIntOps)
                for (int32_t i : {INT_MIN, -1, 0, 1, INT_MAX}) {
                    SCOPED_TRACE(std::string(carried ? "carried " : "") + op.name + ", h " + value.name + ", i " +
                        std::to_string(i));
                    GMLVarHandle h = carried ? Carried(value) : value.make();
                    GMLVarHandle result = op.handleLevel(h, i);
                    GMLVarHandle expectedValue = value.make();
                    GMLVar expected = op.valueLevel(*expectedValue, i);
                    ExpectSameValue(*result, expected);
                }
            for (const RealOp& op : kRealOps)
                for (double x : {nan, -0.0, 0.5, 1e300, -3e9}) {
                    SCOPED_TRACE(std::string(carried ? "carried " : "") + op.name + ", h " + value.name + ", x " +
                        std::to_string(x));
                    GMLVarHandle h = carried ? Carried(value) : value.make();
                    GMLVarHandle result = op.handleLevel(h, x);
                    GMLVarHandle expectedValue = value.make();
                    GMLVar expected = op.valueLevel(*expectedValue, x);
                    ExpectSameValue(*result, expected);
                }
        }
}

// Checks assignment against Assign called on the value itself, over 9 targets, 11 sources and two
// ways of passing. What an assignment leaves behind can depend on the kind the target had, hence
// targets of several kinds.
TEST_F(GMLOperatorsFastPathTest, AssigningAResultGivesWhatAssignGives)
{
    // Targets of every kind that the direct paths touch or pass by; sources carried and ordinary.
    const Operand targets[] = {undefined, int1, intMin, real0_5, realNaN, strAb, array2_5, arrayEmpty, white};
    const Operand sources[] = {int0, intMinus1, intMax, real1_5, realNaN, realMinus0, strCd, strEmpty, undefined,
        sprite12, array5};
    for (const Operand& target : targets)
        for (const Operand& source : sources)
            for (bool carried : {false, true}) {
                SCOPED_TRACE(std::string(target.name) + " = " + (carried ? "carried " : "") + source.name);
                GMLVarHandle assigned = target.make();
                GMLVarHandle from = carried ? Carried(source) : source.make();
                // A result reaches an assignment as a temporary, so the carried source is moved
                // in; an ordinary handle takes the copying overload. Without std::move both passes
                // would test the same overload.
                if (carried)
                    assigned = std::move(from);
                else
                    assigned = from;
                GMLVarHandle expected = target.make();
                GMLVarHandle expectedSource = source.make();
                // The reference outcome comes from a second target of the same kind, as the first
                // has already been overwritten.
                expected->Assign(*expectedSource);
                ExpectSameValue(*assigned, *expected);
            }
}

// A number that an operator's out-of-line path made (an operand was itself a result) is carried under a stand-in
// of its own, which the inline assignment passes by: assigned, kept, copied and dropped it is the number it holds.
TEST_F(GMLOperatorsFastPathTest, ANumberMadeOutOfLineIsANumberLikeAnyResult)
{
    const Operand targets[] = {undefined, int1, real0_5, strAb, array2_5, white};
    for (const Operand& target : targets)
        for (double value : {double(INT_MIN), -1.0, 0.0, 7.0, 2.5, nan}) {
            for (bool real : {false, true}) {
                // Passes over the int form of values that are not whole: 2.5 differs from its
                // floor, and NaN differs from everything, itself included. This also keeps the
                // cast to int32_t away from NaN, where it would be undefined.
                if (!real && value != std::floor(value))
                    continue;
                SCOPED_TRACE(std::string(target.name) + " = carried " + (real ? "real " : "int ") +
                    std::to_string(value) + " + 0");
                GMLVarHandle assigned = target.make();
                // The added 0 is what makes the number a result computed from another result;
                // assigning the carried number directly would exercise the ordinary carried case
                // instead.
                assigned = (real ? GMLVarHandle::CarryingReal(value) : GMLVarHandle::CarryingInt(int32_t(value))) + 0;
                GMLVarHandle expected = target.make();
                // Built without the + 0, which must not alter the number. A row with -0.0 could
                // not be written this way, since -0.0 + 0.0 is +0.0.
                GMLVarHandle expectedSource = real ? GMLVarHandle(value) : GMLVarHandle(int32_t(value));
                expected->Assign(*expectedSource);
                ExpectSameValue(*assigned, *expected);
            }
        }

    // Baselines for both pools, taken outside the block so that everything made inside it is gone
    // again when they are compared.
    int32_t counts = g_refCountPool->GetUsedCount();
    int32_t bodies = g_varBodyPool->GetUsedCount();
    {
        // Both operands are results themselves. The three lines cover int with int (6 + 1 = 7),
        // negation, and real with int (1.5 - 1 = 0.5).
        GMLVarHandle kept = GMLVarHandle::CarryingInt(6) + GMLVarHandle::CarryingInt(1);
        GMLVarHandle negated = -GMLVarHandle::CarryingInt(3);
        GMLVarHandle half = GMLVarHandle::CarryingReal(1.5) - 1;
        EXPECT_EQ(kept.GetType(), eGMLVarType_Int);
        EXPECT_EQ(kept.ToInt(), 7);
        EXPECT_EQ(negated.ToReal(), -3.0);
        EXPECT_EQ(half.GetType(), eGMLVarType_Real);
        EXPECT_EQ(half.ToReal(), 0.5);
        EXPECT_EQ(g_refCountPool->GetUsedCount(), counts) << "the results take no cell while they are read";
        // Copying a result that has no cells yet must leave both handles on one shared value, not
        // on two equal ones.
        GMLVarHandle copy = kept;
        EXPECT_EQ(copy.ToInt(), 7);
        EXPECT_TRUE(copy.SharesWith(kept));
    }
    EXPECT_EQ(g_refCountPool->GetUsedCount(), counts) << "dropped, they give every cell back";
    EXPECT_EQ(g_varBodyPool->GetUsedCount(), bodies);
}

// Compares compound assignment with Add, Subtract, Multiply and Divide called on the target's
// value. The target is changed in place, so the comparison reads the target and not a returned
// value.
TEST_F(GMLOperatorsFastPathTest, CompoundAssignmentOfANumberGivesWhatTheValueLevelGives)
{
    using Compound = void (*)(GMLVarHandle&, const GMLVarHandle&);
    // Captureless lambdas convert to plain function pointers, which is why these rows do without
    // std::function.
    const struct {
        const char* name;
        Compound handleLevel;
        void (*valueLevel)(IGMLVar&, IGMLVar&);
    } ops[] = {
        {"+=", [](GMLVarHandle& t, const GMLVarHandle& v) { t += v; }, [](IGMLVar& t, IGMLVar& v) { t.Add(v); }},
        {"-=", [](GMLVarHandle& t, const GMLVarHandle& v) { t -= v; }, [](IGMLVar& t, IGMLVar& v) { t.Subtract(v); }},
        {"*=", [](GMLVarHandle& t, const GMLVarHandle& v) { t *= v; }, [](IGMLVar& t, IGMLVar& v) { t.Multiply(v); }},
        {"/=", [](GMLVarHandle& t, const GMLVarHandle& v) { t /= v; }, [](IGMLVar& t, IGMLVar& v) { t.Divide(v); }},
    };
    for (const auto& op : ops)
        for (const Operand& target : EdgeOperands())
            for (const Operand& operand : {int0, intMinus1, intMin, real0, realNaN, realBig, strCd})
                for (bool carried : {false, true}) {
                    SCOPED_TRACE(std::string(target.name) + " " + op.name + " " + (carried ? "carried " : "") +
                        operand.name);
                    GMLVarHandle t = target.make();
                    // The operand is a temporary that lives until the end of this statement, as in
                    // a script expression; the target must not depend on it afterwards.
                    op.handleLevel(t, carried ? Carried(operand) : operand.make());
                    GMLVarHandle expected = target.make();
                    GMLVarHandle expectedOperand = operand.make();
                    op.valueLevel(*expected, *expectedOperand);
                    ExpectSameValue(*t, *expected);
                }
}

TEST_F(GMLOperatorsFastPathTest, ATemporaryResultTakesNoCellUntilItIsKeptAsAHandle)
{
    // All four handles exist before the baselines, so the cells they use are already counted. That
    // includes target, which the two assignments below write into.
    GMLVarHandle a(1.5), b(2), text(u"ab"), target(0);
    int32_t counts = g_refCountPool->GetUsedCount();
    int32_t bodies = g_varBodyPool->GetUsedCount();

    // Works out as 1.5 + 4 - 1 = 4.5, with two intermediate results and a final one, none of which
    // may leave a cell in use.
    target = a + b * 2 - 1;
    target = text + u"cd" + text;
    EXPECT_EQ(*target.ToString(), u"abcdab");
    EXPECT_EQ(g_refCountPool->GetUsedCount(), counts) << "an expression's temporaries take no count cell";
    EXPECT_EQ(g_varBodyPool->GetUsedCount(), bodies) << "an expression's temporaries take no value body";

    // Initialising a handle from a + b keeps the result in its carried form, 1.5 + 2 = 3.5, and
    // reading it does not change that.
    GMLVarHandle kept = a + b;
    EXPECT_EQ(kept.ToReal(), 3.5) << "a carried result reads in place";
    EXPECT_EQ(g_varBodyPool->GetUsedCount(), bodies);
    // Two handles can share a value only if it lives in a body, so the copy is the moment when one
    // is taken, for both handles together.
    GMLVarHandle copy = kept;
    EXPECT_EQ(g_varBodyPool->GetUsedCount(), bodies + 1) << "a copy gives the result its cells, once";
    EXPECT_TRUE(copy.SharesWith(kept));
    // Changes the shared body from 3.5 to 4.5, which the copy sees.
    kept += 1;
    EXPECT_EQ(copy.ToReal(), 4.5) << "the copy shares the body, as every copy of a handle does";
}

TEST_F(GMLOperatorsFastPathTest, ReadingAnElementGivesWhatIndexGives)
{
    // Besides ordinary reads, the rows ask for an element of an empty array, for a negative index,
    // and for elements of sources that are not arrays.
    const struct {
        Operand source;
        int32_t index;
    } rows[] = {
        {array5, 0}, {array5, 3}, {arrayEmpty, 0}, {array5, -1}, {undefined, 2}, {int7, 1}, {real2_5, 0},
        {strAb, 0}, {instanceA, 0}, {white, 0}, {array2_5, 0}, {arrayStr, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.source.name) + "[" + std::to_string(row.index) + "]");
        // Two separate sources, because reading an element may itself convert or extend the
        // source, and that side effect is compared after the reads.
        GMLVarHandle read = row.source.make();
        GMLVarHandle indexed = row.source.make();
        {
            GMLElementRead element = read.ReadIndex(row.index);
            GMLVarHandle expected = indexed.Index(row.index);
            ExpectSameValue(**element, *expected);
            // the reads of the element itself take their own path
            EXPECT_EQ(element.ToInt(), expected.ToInt());
            EXPECT_EQ(element.ToReal(), expected.ToReal());
            EXPECT_EQ(element.ToBool(), expected.ToBool());
        }
        ExpectSameValue(*read, *indexed); // the same conversion to an array, the same growth
    }

    GMLVarHandle array = array5.make();
    // Holding the element through a handle of its own gives a share count to watch: if ReadIndex
    // took a share, the count would rise by one.
    GMLVarHandle element = array.Index(0);
    int32_t shares = element.GetShareCount();
    GMLElementRead inPlace = array.ReadIndex(0);
    EXPECT_EQ(element.GetShareCount(), shares) << "an element the array holds is read without counting";
    EXPECT_TRUE(inPlace->SharesWith(element));
    // Element 0 is 5, so the sum is 6.
    EXPECT_EQ(inPlace.ToInt() + GMLVarHandle(1), GMLVarHandle(6)) << "the read stands for a handle";
}

// String results reuse the record that the previous one let go: each result must still hold exactly its own
// text, whatever length the reused record had, and a kept record must never be one that a value still holds.
TEST_F(GMLOperatorsFastPathTest, StringResultsHoldTheirOwnTextWhenRecordsAreReused)
{
    const std::u16string longText(300, u'x'); // longer than a record that is kept back
    GMLVarHandle s(u"");
    GMLVarHandle kept(u"");
    // The joined lengths run 12, 1, 0, 301, 3 and 12, so a short text follows a long one and the
    // reverse. A length left over from the previous record would show as extra or missing
    // characters.
    const std::u16string parts[][2] = {{u"Score: ", u"12345"}, {u"a", u""}, {u"", u""}, {longText, u"!"},
        {u"bc", u"d"}, {u"Score: ", u"12345"}};
    for (const auto& part : parts) {
        GMLVarHandle a(part[0]), b(part[1]);
        s = a + b; // the old record of s is let go
        EXPECT_EQ(*s.ToString(), part[0] + part[1]);
        // For the first row the inner result has 12 characters and the outer one 19; the inner
        // record becomes free while the outer result is still in use.
        GMLVarHandle unused = (a + b) + a; // an inner result that is released, never assigned
        EXPECT_EQ(*unused.ToString(), part[0] + part[1] + part[0]);
        // If kept held the same record as s, the next pass would overwrite its text when s lets
        // that record go.
        kept = s; // a copy of the value: it must not share the record that s lets go next
        EXPECT_EQ(*kept.ToString(), part[0] + part[1]);
    }
    EXPECT_EQ(*kept.ToString(), u"Score: 12345");
    // Compares addresses, not texts: both hold "Score: 12345", but in different records.
    EXPECT_NE(kept.ToString(), s.ToString());
}

} // namespace
