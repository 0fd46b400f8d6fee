/*
 * Compares the text made from reals, ints and whole values with fixed UTF-16 strings, covering the
 * switch to exponent form and kinds that have no text.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "tests/gml/runtime/GMLTestSupport.h"
#include "gml/runtime/values/GMLText.h"

using namespace gml;

using GMLTextTest = gmltest::GMLValueTest;

TEST_F(GMLTextTest, RealsGiveSixSignificantDigitsAndAThreeDigitExponent)
{
    // The choice of form follows rounding: 999999.5 becomes 1000000 at six digits, which is one
    // digit too many, so it prints as 1e+006, while 138000 still fits. On the small side 0.0001
    // stays plain and 0.00001 does not.
    struct Row {
        double value;
        const char16_t* text;
    } rows[] = {
        {3.0, u"3"},
        {0.1, u"0.1"},
        {2.0 / 3.0, u"0.666667"},
        {1234567.0, u"1.23457e+006"},
        {0.00001, u"1e-005"},
        {0.0001, u"0.0001"},
        {138000.0, u"138000"},
        {999999.5, u"1e+006"},
        {-2.5, u"-2.5"},
        {1e100, u"1e+100"},
        {-1e-300, u"-1e-300"},
        {0.0, u"0"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(RealToText(row.value), row.text) << row.value;
}

TEST_F(GMLTextTest, ValuesByKindAndNoLocaleInTheWay)
{
    EXPECT_EQ(IntToText(INT32_MIN), u"-2147483648");
    GMLVarHandle undefined;
    EXPECT_EQ(ValueToText(*undefined), u"0");
    EXPECT_EQ(undefined.GetType(), eGMLVarType_Undefined) << "the text form never changes the value";
    EXPECT_EQ(ValueToText(*GMLVarHandle(u"ab")), u"ab");
    EXPECT_EQ(ValueToText(*GMLVarHandle(eGMLVarType_Colour)), u"");
    EXPECT_EQ(ValueToText(*GMLVarHandle(eGMLVarType_Array)), u"");

    // A locale with a decimal comma, when the machine has one, must not reach the game's text.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The name is copied because the next setlocale call may overwrite the string that the
    // returned pointer refers to.
    std::string saved = previous ? previous : "C";
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        EXPECT_EQ(RealToText(2.5), u"2.5");
        std::setlocale(LC_NUMERIC, saved.c_str());
    }
}
