#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRecords.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitFrameHost.h"

namespace {

using namespace gml::res;

// Object 716 has no resource constant (rooms place it).
constexpr int32_t obj_date_screen = 716;

// The date screen on the kit: the months "M0".."M3" and the year "Y", font 2, the noise speck (1196), sound 60; the
// screen room 13 and the next room 12. The clock is set before every frame; the screen is made at 0 ms.
class DateScreen : public kit::HeadlessWorld {
protected:
    void SetUp() override
    {
        kit::HeadlessWorld::SetUp();
        kit::FixtureWorld world;
        world.AddSprite({spr_1196, "spr_speck", 4, 4, 100, 0, 0});
        world.Font(fnt_2, {"fnt_date", u"", 1, 8, 0, false, {}});
        world.Object(obj_date_screen);
        world.Text(1490, u"Y", u"A");
        for (int32_t k = 0; k < 4; ++k)
            world.Text(1491 + k, u"M" + std::u16string(1, char16_t(u'0' + k)), u"N");
        world.Sound(snd_60, "snd_date");
        world.Room(rm_13, 480, 270);
        world.Room(rm_12, 64, 64);
        Build(world);
        FrameHost().SetTickCount(0);
        Frame();
        m_screen = Create(obj_date_screen)->instance;
    }
    // One frame with the clock at `ms`; the texts drawn in it.
    std::vector<std::string> FrameAt(uint32_t ms)
    {
        FrameHost().SetTickCount(ms);
        const size_t before = Draws().Lines().size();
        Frame();
        std::vector<std::string> texts;
        for (auto it = Draws().Lines().begin() + std::ptrdiff_t(before); it != Draws().Lines().end(); ++it)
            if (it->rfind("text font 0 ", 0) == 0)
                texts.push_back(it->substr(12, it->find('"', 13) - 11));
        return texts;
    }
    double Real(int32_t slot) const { return gml::Var(m_screen, slot).ToReal(); }
    // The rewind started by a frame at 1250 ms.
    void StartRewind()
    {
        FrameAt(16);
        FrameAt(1250);
        ASSERT_EQ(Real(gml::kSlot_mode), 1);
    }

    gml::GMLObjectInstance* m_screen = nullptr;
};

TEST_F(DateScreen, ShowsTheStillDateThenStartsTheRewindAt1250Ms)
{
    EXPECT_EQ(FrameAt(16), (std::vector<std::string>{"\"M3 23rd, Y\"", "\"M3 23rd, Y\""})) << "shadow and text";
    FrameAt(1249);
    EXPECT_EQ(Real(gml::kSlot_mode), 0) << "1249 ms";
    FrameAt(1250);
    EXPECT_EQ(Real(gml::kSlot_mode), 1) << "1250 ms";
    EXPECT_EQ(Real(gml::kSlot_scene_value_369), 1250);
}

// The date counted back d = t / 4000 x 72 days after t ms of rewind.
struct CountCase {
    const char* name;
    uint32_t ms;
    int32_t month;
    int32_t day;
};

class DateCount : public DateScreen, public testing::WithParamInterface<CountCase> {};

TEST_P(DateCount, FollowsTheDaysCountedBack)
{
    const CountCase& c = GetParam();
    StartRewind();
    FrameAt(1250 + c.ms);
    EXPECT_EQ(Real(gml::kSlot_date_month_index), c.month);
    EXPECT_EQ(Real(gml::kSlot_date_day), c.day);
}

INSTANTIATE_TEST_SUITE_P(
    Days, DateCount,
    testing::Values(CountCase{"Start", 0, 3, 23},
                    CountCase{"Before22Day2", 1222, 3, 2},                 // d = 21.996
                    CountCase{"Past22TheMonthChangesOnDay1", 1250, 2, 1}, // d = 22.5
                    CountCase{"NOf23ShowsDay31", 1306, 2, 31},            // d = 23.508
                    CountCase{"Past53OnDay1", 2972, 1, 1},                // d = 53.496: 22.496 after a month
                    CountCase{"Past62", 3500, 1, 22}),                    // d = 63: 1 after two months
    [](const testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

// The step at 4000 ms still counts, then sets the final date, starts the track and alarm 2; the next frames show
// "M1 13th, Y"; 60 steps later the surface is freed and the next room entered.
TEST_F(DateScreen, EndsOnTheFinalDateAndGoesOn)
{
    StartRewind();
    FrameAt(1250 + 3999);
    EXPECT_EQ(Real(gml::kSlot_mode), 1);
    const size_t before = SoundLines().size();
    FrameAt(1250 + 4000);
    const std::vector<std::string> sounds(SoundLines().begin() + std::ptrdiff_t(before), SoundLines().end());
    EXPECT_EQ(Real(gml::kSlot_mode), 0);
    EXPECT_EQ(Real(gml::kSlot_prop_flag_69), 1);
    EXPECT_EQ(Real(gml::kSlot_date_day), 13);
    EXPECT_EQ(Real(gml::kSlot_date_month_index), 1);
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "music Music/Wembrit.ogg"), sounds.end());
    EXPECT_EQ(FrameAt(5300), (std::vector<std::string>{"\"M1 13th, Y\"", "\"M1 13th, Y\""}));
    EXPECT_EQ(Real(gml::kSlot_speed_factor), 0);

    gml::GMLResourceRef* surface = gml::Var(m_screen, gml::kSlot_scene_surface_237).ToSurface();
    for (uint32_t frame = 2; frame <= 59; ++frame)
        FrameAt(5300 + 16 * frame);
    EXPECT_TRUE(gml::surface_exists(surface));
    EXPECT_FALSE(Real(gml::kSlot_mode) == 1) << "the rewind never starts again";
    FrameAt(7000); // alarm 2
    EXPECT_FALSE(gml::surface_exists(surface)) << "freed before leaving";
    FrameAt(7016);
    EXPECT_TRUE(gml::room == gml::rm_12);
}

// The text fades in over the first steps (full alpha from step 38) and does not shake while the fade counter is
// at least 0 (61 steps), even with the rewind running: a clock of 60 ms a step starts it in step 21.
TEST_F(DateScreen, FadesInAndHoldsTheShake)
{
    auto alphaOf = [](const std::string& line) { return std::stod(line.substr(line.rfind(' ') + 1)); };
    for (uint32_t step = 1; step <= 61; ++step) {
        FrameHost().SetTickCount(60 * step);
        const size_t before = Draws().Lines().size();
        Frame();
        std::string last;
        for (auto it = Draws().Lines().begin() + std::ptrdiff_t(before); it != Draws().Lines().end(); ++it)
            if (it->rfind("text font 0 ", 0) == 0)
                last = *it;
        ASSERT_FALSE(last.empty());
        if (step == 37) {
            EXPECT_LT(alphaOf(last), 1) << "step 37";
        }
        if (step == 38) {
            EXPECT_EQ(alphaOf(last), 1) << "step 38";
        }
        EXPECT_EQ(Real(gml::kSlot_step_x), 0) << "step " << step;
        EXPECT_EQ(Real(gml::kSlot_step_y), 0) << "step " << step;
    }
    EXPECT_GT(Real(gml::kSlot_speed_factor), 0);
    FrameAt(62 * 60);
    EXPECT_NE(Real(gml::kSlot_step_x), 0) << "step 62 shakes";
}

} // namespace
