/*
 * Checks the maths, direction and random built-ins. Calls without chance run as table rows through
 * RunRow. Calls that draw run while a GMLRandomScript lives: it hands DrawRandom a fixed list of
 * numbers in place of g_random and counts them, so a row fixes both the result and the number of
 * draws taken. The generator itself is checked apart, through its state and its first steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLRandomScript.h"
#include "tests/gml/builtins/GMLBuiltinsTestSupport.h"

namespace {

using namespace gml;
using namespace gmltest;

// NaN never equals itself, so a row that expects Real(kNaN) needs a comparison that treats NaN
// specially; a plain == would not match.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

class GMLMathematicsTable : public BuiltinTable {};

TEST_P(GMLMathematicsTable, GivesTheGameResult)
{
    RunRow();
}

// A string or undefined operand counts as 0, so max("5", -1) is max(0, -1) = 0. With one NaN
// operand the second argument comes back. Halves round up, not away from zero: 2.5 gives 3 but
// -2.5 gives -2. NaN in round and 3e9 in floor, which no int32 can hold, give INT32_MIN.
// Directions run counterclockwise while y grows downwards, so (0, 0) to (1, 1) is 315 and
// lengthdir_y at 90 is -1. At 360 degrees the table index is 4096 + 1024 = 5120, and AND 4095
// makes it 1024, the entry used for 0.
INSTANTIATE_TEST_SUITE_P(Rows, GMLMathematicsTable, testing::Values(
    BuiltinRow{"abs_of_negative", [] { return GMLVarHandle(gml::abs(-2.5)); }, Real(2.5)},
    BuiltinRow{"sign_negative", [] { return GMLVarHandle(sign(-3.0)); }, Int(-1)},
    BuiltinRow{"sign_zero", [] { return GMLVarHandle(sign(-0.0)); }, Int(0)},
    BuiltinRow{"sign_nan_is_0", [] { return GMLVarHandle(sign(kNaN)); }, Int(0)},
    BuiltinRow{"max_string_counts_as_0", [] { return GMLVarHandle(gml::max(u"5", -1)); }, Real(0)},
    BuiltinRow{"max_int_and_real", [] { return GMLVarHandle(gml::max(3, 2.5)); }, Real(3)},
    BuiltinRow{"max_nan_gives_b", [] { return GMLVarHandle(gml::max(2.0, kNaN)); }, Real(kNaN)},
    BuiltinRow{"min_undefined_counts_as_0", [] { return GMLVarHandle(gml::min(GMLVarHandle(), 4)); }, Real(0)},
    BuiltinRow{"min_nan_gives_b", [] { return GMLVarHandle(gml::min(kNaN, 2.0)); }, Real(2)},
    BuiltinRow{"round_half_up", [] { return GMLVarHandle(gml::round(0.5)); }, Int(1)},
    BuiltinRow{"round_minus_half_up", [] { return GMLVarHandle(gml::round(-0.5)); }, Int(0)},
    BuiltinRow{"round_2_5", [] { return GMLVarHandle(gml::round(2.5)); }, Int(3)},
    BuiltinRow{"round_minus_2_5_is_minus_2", [] { return GMLVarHandle(gml::round(-2.5)); }, Int(-2)},
    BuiltinRow{"round_nan", [] { return GMLVarHandle(gml::round(kNaN)); }, Int(INT32_MIN)},
    BuiltinRow{"floor_minus_half", [] { return GMLVarHandle(gml::floor(-0.5)); }, Int(-1)},
    BuiltinRow{"floor_half", [] { return GMLVarHandle(gml::floor(0.5)); }, Int(0)},
    BuiltinRow{"floor_minus_2_5", [] { return GMLVarHandle(gml::floor(-2.5)); }, Int(-3)},
    BuiltinRow{"floor_out_of_range", [] { return GMLVarHandle(gml::floor(3e9)); }, Int(INT32_MIN)},
    BuiltinRow{"ceil_minus_half", [] { return GMLVarHandle(gml::ceil(-0.5)); }, Int(0)},
    BuiltinRow{"ceil_half", [] { return GMLVarHandle(gml::ceil(0.5)); }, Int(1)},
    BuiltinRow{"ceil_2_5", [] { return GMLVarHandle(gml::ceil(2.5)); }, Int(3)},
    BuiltinRow{"ceil_minus_out_of_range", [] { return GMLVarHandle(gml::ceil(-3e9)); }, Int(INT32_MIN)},
    BuiltinRow{"frac_keeps_the_sign", [] { return GMLVarHandle(frac(-1.25)); }, Real(-0.25)},
    BuiltinRow{"frac_positive", [] { return GMLVarHandle(frac(2.75)); }, Real(0.75)},
    BuiltinRow{"sqr", [] { return GMLVarHandle(sqr(-3.0)); }, Real(9)},
    BuiltinRow{"sqrt", [] { return GMLVarHandle(gml::sqrt(16.0)); }, Real(4)},
    BuiltinRow{"sqrt_negative_is_nan", [] { return GMLVarHandle(gml::sqrt(-1.0)); }, Real(kNaN)},
    BuiltinRow{"lengthdir_x_0", [] { return GMLVarHandle(lengthdir_x(10, 0)); }, Real(10)},
    BuiltinRow{"lengthdir_x_360_is_0", [] { return GMLVarHandle(lengthdir_x(10, 360)); }, Real(10)},
    // trunc(-100 x 4096 / 360 + 1024) = -113, AND 4095 = 3983
    BuiltinRow{"lengthdir_x_minus_100_reads_3983", [] { return GMLVarHandle(lengthdir_x(1, -100)); },
               Real(SineTable()[3983])},
    BuiltinRow{"lengthdir_x_90_is_sin_pi_not_0", [] { return GMLVarHandle(lengthdir_x(1, 90)); },
               Real(SineTable()[2048])},
    BuiltinRow{"lengthdir_y_90_is_up", [] { return GMLVarHandle(lengthdir_y(1, 90)); }, Real(-1)},
    BuiltinRow{"point_direction_down_right", [] { return GMLVarHandle(point_direction(0, 0, 1, 1)); }, Real(315)},
    BuiltinRow{"point_direction_left", [] { return GMLVarHandle(point_direction(0, 0, -1, 0)); }, Real(180)},
    BuiltinRow{"point_direction_same_point", [] { return GMLVarHandle(point_direction(5, 5, 5, 5)); }, Real(0)},
    BuiltinRow{"point_distance", [] { return GMLVarHandle(point_distance(0, 0, 3, -4)); }, Real(5)}
), RowName);

// The lengthdir_x_90 row takes its expected value from this same entry, so it would also pass if
// the table held an exact 0 there. This test rules that out.
TEST(GMLMathematics, SineTableStepAtNinetyDegreesIsNotZero)
{
    EXPECT_NE(SineTable()[2048], 0.0) << "lengthdir_x(1, 90) is sin(pi) in doubles, a tiny number";
}

// --- random -----------------------------------------------------------------------------------------------------

TEST(GMLRandom, FirstNumbersFromStateOne)
{
    GMLRandom fresh;
    EXPECT_EQ(fresh.GetState(), 1u);
    for (int32_t expected : {41, 18467, 6334, 26500, 19169})
        EXPECT_EQ(fresh.Step(), expected);
}

TEST(GMLRandom, DrawsComeFromTheProgramGenerator)
{
    // A copy, so stepping it leaves g_random alone. Equal states afterwards show that DrawRandom
    // moved the program's generator by exactly one step.
    GMLRandom next = g_random;
    EXPECT_EQ(DrawRandom(), next.Step());
    EXPECT_EQ(g_random.GetState(), next.GetState());
}

TEST(GMLRandom, ScriptStandsInAndLeavesTheGeneratorAlone)
{
    uint32_t before = g_random.GetState();
    {
        // The inner block ends the script's life before the state is compared, so the check covers
        // its destructor too.
        GMLRandomScript script({7, 32767});
        EXPECT_EQ(DrawRandom(), 7);
        EXPECT_EQ(DrawRandom(), 32767);
        EXPECT_EQ(script.GetDrawCount(), 2);
    }
    EXPECT_EQ(g_random.GetState(), before);
}

TEST(GMLRandomDeathTest, ADrawPastTheScriptIsFatalAndNamesItsNumber)
{
    // The block runs in a child process, so its death does not end the test run. The first draw
    // uses up the script; draws are counted from 1, hence draw 2.
    EXPECT_DEATH(
        {
            GMLRandomScript script({1});
            DrawRandom();
            DrawRandom();
        },
        "Random draw 2 is past the script of 1 numbers");
}

#ifndef NDEBUG
TEST(GMLRandomDeathTest, DrawOffTheMainThreadIsFatal)
{
    EXPECT_DEATH(std::thread([] { DrawRandom(); }).join(), "Random number drawn off the main thread");
}
#endif

// A call under a script: the value it gives and the draws it takes.
struct DrawRow {
    const char* name;
    // Handed out in order. With an empty script a single draw is fatal, so the string row also
    // proves that none is taken.
    std::vector<int32_t> script;
    GMLVarHandle (*call)();
    Expected expected;
    // A draw too many already dies at the end of the script; this count also catches one that was
    // skipped.
    int32_t draws;
};
std::ostream& operator<<(std::ostream& out, const DrawRow& row) { return out << row.name; }

class GMLRandomDraws : public GMLValueTest, public testing::WithParamInterface<DrawRow> {};

TEST_P(GMLRandomDraws, DrawAsScripted)
{
    const DrawRow& row = GetParam();
    GMLRandomScript script(row.script);
    GMLVarHandle result = row.call();
    ExpectValue(*result, row.expected);
    EXPECT_EQ(script.GetDrawCount(), row.draws);
}

// random_real gives draw / 32768 x argument: 16384 / 32768 x 10 = 5. An argument of 0 still takes
// its draw, so later numbers do not shift. choose takes the index trunc(draw x count / 32768):
// with three arguments the draw 32767 gives 2.9999, index 2, and so stays below the count.
INSTANTIATE_TEST_SUITE_P(Rows, GMLRandomDraws, testing::Values(
    DrawRow{"random_real_scales_the_draw", {16384}, [] { return GMLVarHandle(random_real(10)); }, Real(5), 1},
    DrawRow{"random_real_negative", {32767}, [] { return GMLVarHandle(random_real(-2)); },
            Real(32767.0 / 32768 * -2), 1},
    DrawRow{"random_real_0_still_draws", {12345}, [] { return GMLVarHandle(random_real(0)); }, Real(0), 1},
    DrawRow{"random_value_of_int", {16384}, [] { return random_value(GMLVarHandle(10)); }, Real(5), 1},
    DrawRow{"random_value_of_undefined", {9}, [] { return random_value(GMLVarHandle()); }, Real(0), 1},
    DrawRow{"random_value_of_string_no_draw", {}, [] { return random_value(GMLVarHandle(u"10")); }, Int(0), 0},
    DrawRow{"choose_of_three_last", {32767}, [] {
        // choose returns a reference to one of these temporaries. They live until the end of the
        // full expression, so the outer handle copies in time; a kept reference would dangle.
        return GMLVarHandle(choose(GMLVarHandle(1), GMLVarHandle(2), GMLVarHandle(3)));
    }, Int(3), 1},
    DrawRow{"choose_of_three_first", {10922}, [] { // 10922 x 3 / 32768 = 0.99994
        return GMLVarHandle(choose(GMLVarHandle(1), GMLVarHandle(2), GMLVarHandle(3)));
    }, Int(1), 1},
    DrawRow{"choose_undefined_ends_the_count", {32767}, [] {
        // The undefined second argument ends the count at 1, so 32767 x 1 / 32768 gives index 0
        // and the 3 cannot be picked.
        return GMLVarHandle(choose(GMLVarHandle(1), GMLVarHandle(), GMLVarHandle(3)));
    }, Int(1), 1},
    DrawRow{"choose_undefined_first_still_counts", {32767}, [] {
        // The first argument counts even when undefined: 32767 x 2 / 32768 = 1.99994 gives index
        // 1.
        return GMLVarHandle(choose(GMLVarHandle(), GMLVarHandle(u"b")));
    }, Str(u"b"), 1},
    DrawRow{"choose_of_one", {32767}, [] { return GMLVarHandle(choose(GMLVarHandle(4.5))); }, Real(4.5), 1},
    DrawRow{"choose_sixteenth", {32767}, [] {
        GMLVarHandle v[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
        return GMLVarHandle(choose(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12],
                                   v[13], v[14], v[15]));
    }, Int(15), 1}
), [](const testing::TestParamInfo<DrawRow>& info) { return std::string(info.param.name); });

class GMLChoose : public GMLValueTest {};

TEST_F(GMLChoose, GivesTheCallersOwnArgumentAndTakesNoCell)
{
    GMLVarHandle a(1), b(2);
    GMLRandomScript script({32767});
    EXPECT_EQ(&choose(a, b), &b) << "a reference to the argument, which the caller copies";
    EXPECT_EQ(g_unusedArgument.GetType(), eGMLVarType_Undefined);
    EXPECT_FALSE(g_varBodyPool->Owns(g_unusedArgument.GetBody())) << "the shared undefined argument is no pool cell";
}

} // namespace
