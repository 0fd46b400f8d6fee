/*
 * Checks what the text drawing built-ins hand to the font manager's hooks. SetUp points the global
 * hook table at lambdas that write one line per call to s_calls, the tests call the built-ins and
 * compare the lines in order, and TearDown restores a default table. A call that is dropped shows
 * as a missing line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gml/builtins/drawing/GMLTextDrawing.h"
#include "gml/builtins/drawing/GMLTextMeasureHooks.h"
#include "gml/runtime/values/GMLRecords.h"

namespace {

// What reached the font manager, one line per call.
std::vector<std::string> s_calls;

// Six significant digits are enough to hide the float rounding: 0.1 narrowed to float is about
// 0.100000001 and still prints as 0.1.
std::string Number(float value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", double(value));
    return buffer;
}

class TextDrawingTest : public testing::Test {
protected:
    void SetUp() override
    {
        s_calls.clear();
        gml::GMLTextMeasureHooks& hooks = gml::TextMeasureHooks();
        hooks.setFont = [](int32_t index) {
            s_calls.push_back("font " + std::to_string(index));
            return index == 3;
        };
        hooks.setHAlign = [](int32_t align) { s_calls.push_back("halign " + std::to_string(align)); };
        hooks.setVAlign = [](int32_t align) { s_calls.push_back("valign " + std::to_string(align)); };
        // Each UTF-16 unit is narrowed to a char, so the test texts keep to ASCII.
        hooks.drawText = [](float x, float y, const std::u16string& text) {
            s_calls.push_back("text " + Number(x) + " " + Number(y) + " " + std::string(text.begin(), text.end()));
        };
        hooks.drawTextTransformed = [](float x, float y, const std::u16string& text, float xs, float ys, float a) {
            s_calls.push_back("transformed " + Number(x) + " " + Number(y) + " " +
                              std::string(text.begin(), text.end()) + " " + Number(xs) + " " + Number(ys) + " " +
                              Number(a));
        };
    }
    void TearDown() override { gml::TextMeasureHooks() = gml::GMLTextMeasureHooks(); }
};

TEST_F(TextDrawingTest, FontAndAlignmentsPassUnchangedAndANullFontIsIgnored)
{
    gml::GMLResourceRef font(3);
    gml::draw_set_font(&font);
    gml::draw_set_font(nullptr);
    // Neither value is clamped: 7 and -2 arrive as given.
    gml::draw_set_halign(7);
    gml::draw_set_valign(-2);
    EXPECT_EQ(s_calls, (std::vector<std::string>{"font 3", "halign 7", "valign -2"}));
}

TEST_F(TextDrawingTest, EmptyTextAndNegativeScalesDrawNothingAndScaleZeroDraws)
{
    gml::draw_text(1.0, 2.0, u"");
    gml::draw_text_transformed(1.0, 2.0, u"", 1.0, 1.0, 0.0);
    // One negative scale is enough to drop the draw, on either axis, while 0 passes: the fifth
    // call reaches the hook with a scale of 0 by 2.
    gml::draw_text_transformed(1.0, 2.0, u"ab", -1.0, 1.0, 0.0);
    gml::draw_text_transformed(1.0, 2.0, u"ab", 1.0, -0.5, 0.0);
    gml::draw_text_transformed(12.5, 7.5, u"ab", 0.0, 2.0, 90.0);
    gml::draw_text(0.1, -12.5, u"cd");
    EXPECT_EQ(s_calls, (std::vector<std::string>{"transformed 12.5 7.5 ab 0 2 90", "text 0.1 -12.5 cd"}))
        << "reals narrowed to floats; the half-pixel move is the font manager's";
}

TEST_F(TextDrawingTest, WithoutAFontManagerNothingHappens)
{
    // Drops the recorders SetUp installed, so the calls below meet unset hooks.
    gml::TextMeasureHooks() = gml::GMLTextMeasureHooks();
    gml::GMLResourceRef font(3);
    gml::draw_set_font(&font);
    gml::draw_set_halign(1);
    gml::draw_text(0.0, 0.0, u"a");
    gml::draw_text_transformed(0.0, 0.0, u"a", 1.0, 1.0, 0.0);
    EXPECT_TRUE(s_calls.empty());
}

} // namespace
