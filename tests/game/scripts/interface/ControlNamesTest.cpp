/*
 * Checks the script that replaces control placeholders in a text with control names, which it
 * picks by two globals. Every name that has a plain fixture text reads as T and its id, so a
 * result such as T1843 tells which name was chosen. Each case sets both globals, runs the script
 * once and compares the returned text.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/scripts/interface/ControlNames.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/ResourceConstants.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "tests/game/scripts/game_flow/FlowWorld.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using gml::Global;

// The control names as fixture texts ("T<id>"), but the swapped layout's attack name holds a placeholder of a
// later step, and its lock name (1891) has no text.
class ControlNames : public kit::HeadlessWorld {
protected:
    void SetUp() override
    {
        HeadlessWorld::SetUp();
        kit::FixtureWorld world;
        for (int32_t id : {1843, 1844, 1847, 1888})
            world.Text(id, flowtest::FixtureText(id), flowtest::FixtureText(id));
        // The attack step runs before the aim step. In the swapped layout %ATTACK_CONTROL% first
        // becomes "R%AIM_CONTROL%", and the aim step then turns that into "RT1844".
        world.Text(1842, u"R%AIM_CONTROL%", u"R%AIM_CONTROL%");
        world.Room(gml::res::rm_13, 64, 64);
        Build(world);
        Frame();
    }
};

// The swap in swap759 takes effect only while switch627 is 1; with switch627 at 0 the plain names
// are used.
struct FillCase {
    const char* name;
    int32_t switch627;
    int32_t swap759;
    const char16_t* text;
    const char16_t* filled;
};

class ControlNameCases : public ControlNames, public testing::WithParamInterface<FillCase> {};

TEST_P(ControlNameCases, FillTheText)
{
    const FillCase& c = GetParam();
    Global(gml::kGlobal_screen_value_627) = c.switch627;
    Global(gml::kGlobal_screen_flag_759) = c.swap759;
    const gml::GMLVarHandle text(std::u16string(c.text));
    const gml::GMLVarHandle filled = gml::scr_fill_control_placeholders(nullptr, nullptr, text);
    // ToString gives a pointer, so stop here on null before the next line dereferences it.
    ASSERT_NE(filled.ToString(), nullptr);
    EXPECT_EQ(*filled.ToString(), std::u16string(c.filled));
    EXPECT_EQ(*text.ToString(), std::u16string(c.text)) << "the argument stays as it was";
}

// With the swap on, aim and throw trade 1843 and 1844. The lock name has no text there, so its
// placeholder is replaced by nothing and only the final dot remains.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControlNameCases,
    testing::Values(
        FillCase{"WithoutPlaceholdersUnchanged", 1, 0, u"Press fire", u"Press fire"},
        FillCase{"RepeatedPlaceholderFilledTwice", 1, 0, u"%ATTACK_CONTROL% or %ATTACK_CONTROL%", u"T1847 or T1847"},
        FillCase{"SwapOff", 1, 0, u"%AIM_CONTROL%/%THROW_CONTROL%/%LOCK_CONTROL%", u"T1843/T1844/T1888"},
        FillCase{"SwapOnTradesAimAndThrowAndALostNameRemovesItsPlaceholder", 1, 1,
                 u"%AIM_CONTROL%/%THROW_CONTROL%/%LOCK_CONTROL%.", u"T1844/T1843/."},
        FillCase{"SwapOnWithoutSwitch627IsThePlainLayout", 0, 1, u"%THROW_CONTROL%", u"T1844"},
        FillCase{"APlaceholderInAnEarlierNameIsFilledByItsStep", 1, 1, u"%ATTACK_CONTROL%", u"RT1844"},
        FillCase{"OnlyExactPlaceholdersMatch", 1, 0, u"%attack_control% ATTACK_CONTROL% %ATTACK_CONTROL",
                 u"%attack_control% ATTACK_CONTROL% %ATTACK_CONTROL"}),
    [](const testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

} // namespace
