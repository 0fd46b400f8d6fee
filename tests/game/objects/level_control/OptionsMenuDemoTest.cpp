#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/objects/level_control/OptionsMenu.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "tests/game/objects/level_control/OptionsWorld.h"

namespace {

using namespace optionstest;
using gml::GMLVarHandle;

// ---- The tables against the options as the screen describes them ----

// One option: its title, whether its figure stands still, the two sprites it alternates between (none: not
// cycled), what its cycle makes, and whether a sprite of the cycle stops the figure.
struct OptionsDescribedOption {
    int32_t title;
    bool still;
    const GMLVarHandle* alternates[2];
    const GMLVarHandle* companion;
    const GMLVarHandle* stillOn;
};

const OptionsDescribedOption OptionskDescribed[kOptionCount] = {
    {1411, false, {}, nullptr, nullptr},
    {1835, true, {}, nullptr, nullptr},
    {1836, true, {}, nullptr, nullptr},
    {1412, false, {&gml::spr_1, &gml::spr_439}, nullptr, nullptr},
    {1413, false, {}, nullptr, nullptr},
    {1414, true, {&gml::spr_1, &gml::spr_19}, &gml::obj_debris_7, nullptr},
    {1416, false, {}, nullptr, nullptr},
    {1415, false, {}, nullptr, nullptr},
    {1417, false, {&gml::spr_109, &gml::spr_1}, &gml::obj_thrown_weapon, &gml::spr_1},
    {1418, true, {&gml::spr_19, &gml::spr_1}, &gml::obj_thrown_weapon, nullptr},
    {1419, false, {&gml::spr_1, &gml::spr_145}, &gml::obj_enemy_knocked_down, &gml::spr_1},
    {1420, true, {}, nullptr, nullptr},
    {1421, false, {&gml::spr_100, &gml::spr_330}, &gml::obj_enemy_knocked_down, &gml::spr_100},
    {1422, true, {}, nullptr, nullptr},
    {1423, true, {}, nullptr, nullptr},
    {1424, true, {}, nullptr, nullptr},
    {1425, false, {}, nullptr, nullptr},
};

TEST(OptionsMenuTables, MatchTheOptionsTheScreenDescribes)
{
    const auto rows = gml::OptionsDemoRows();
    const auto still = gml::OptionsStillOptions();
    const auto forced = gml::OptionsForcedStills();
    EXPECT_EQ(rows.size(), 6u);
    EXPECT_EQ(still.size(), 8u);
    EXPECT_EQ(forced.size(), 3u);
    for (const OptionsDescribedOption& option : OptionskDescribed) {
        SCOPED_TRACE(option.title);
        EXPECT_EQ(std::count(still.begin(), still.end(), option.title), option.still ? 1 : 0);
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [&](const gml::OptionsDemoRow& r) { return r.option == option.title; });
        if (!option.alternates[0]) {
            EXPECT_EQ(row, rows.end()) << "no cycle";
            continue;
        }
        ASSERT_NE(row, rows.end());
        const std::set<const GMLVarHandle*> cycle{row->shown, row->next};
        EXPECT_EQ(cycle, (std::set<const GMLVarHandle*>{option.alternates[0], option.alternates[1]}));
        EXPECT_EQ(row->companion, option.companion);
        const auto stop = std::find_if(forced.begin(), forced.end(),
                                       [&](const gml::OptionsForcedStill& f) { return f.option == option.title; });
        EXPECT_EQ(stop == forced.end() ? nullptr : stop->sprite, option.stillOn);
    }
}

// ---- The cycle in the world ----

class OptionsDemo : public OptionsWorld {
protected:
    void Cycle() { gml::event_perform(Menu(), Menu(), gml::eGMLEvent_Alarm, 1); }
    gml::GMLObjectInstance* Only(int32_t object)
    {
        std::vector<gml::InstanceRecord*> records = InstancesOf(object);
        EXPECT_EQ(records.size(), 1u) << "object " << object;
        return records.empty() ? nullptr : records.front()->instance;
    }
};

// What one stage of the cycle leaves: the figure's sprite and the companion made (object -1: none) with its
// offset from the menu and its values.
struct OptionsStage {
    const GMLVarHandle* sprite;
    int32_t companion = -1;
    double dx = 0, dy = 0;
    std::vector<std::pair<int32_t, double>> values = {};
};

struct OptionsCycleCase {
    const char* name;
    int32_t option;
    OptionsStage first;
    OptionsStage second;
};

class OptionsCycle : public OptionsDemo, public testing::WithParamInterface<OptionsCycleCase> {};

TEST_P(OptionsCycle, AlternatesTheFigureAndMakesTheCompanion)
{
    const OptionsCycleCase& c = GetParam();
    BuildOptions();
    Show(c.option);
    const double x = Real(gml::kSlot_x), y = Real(gml::kSlot_y);
    for (const OptionsStage* stage : {&c.first, &c.second}) {
        Cycle();
        Frame(); // the previous stage's companions go at the frame's end
        EXPECT_EQ(gml::Var(Menu(), gml::kSlot_sprite_index), *stage->sprite);
        size_t companions = 0;
        for (int32_t object : {obj_debris_7, obj_thrown_weapon, obj_enemy_knocked_down})
            companions += CountOf(object);
        EXPECT_EQ(companions, stage->companion < 0 ? 0u : 1u);
        if (stage->companion < 0)
            continue;
        gml::GMLObjectInstance* made = Only(stage->companion);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(Real(made, gml::kSlot_visible), 0);
        EXPECT_EQ(Real(made, gml::kSlot_wander_direction), 0);
        for (const auto& [slot, value] : stage->values)
            EXPECT_DOUBLE_EQ(Real(made, slot), value) << "slot " << slot;
        if (Real(made, gml::kSlot_speed) == 0) {
            EXPECT_EQ(Real(made, gml::kSlot_x), x + stage->dx);
            EXPECT_EQ(Real(made, gml::kSlot_y), y + stage->dy);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsCycle,
    testing::Values(
        OptionsCycleCase{"Debris", 5, {&gml::spr_19, -1}, {&gml::spr_1, obj_debris_7, 16, 16, {{gml::kSlot_image_index, 4}}}},
        OptionsCycleCase{"ThrownWeaponFliesOff",
                  8,
                  {&gml::spr_1, obj_thrown_weapon, 16, 0, {{gml::kSlot_speed, 9}, {gml::kSlot_image_index, 5}}},
                  {&gml::spr_109, -1}},
        OptionsCycleCase{"ThrownWeaponDriftsOff",
                  9,
                  {&gml::spr_1,
                   obj_thrown_weapon,
                   0,
                   0,
                   {{gml::kSlot_image_index, 4}, {gml::kSlot_direction, 290}, {gml::kSlot_speed, 2}, {gml::kSlot_ammo, 0}}},
                  {&gml::spr_19, -1}},
        OptionsCycleCase{"KnockedDownOnStun", 10, {&gml::spr_1, obj_enemy_knocked_down, 0, 0, {}}, {&gml::spr_145, -1}},
        OptionsCycleCase{"KnockedDownOnFinish", 12, {&gml::spr_100, obj_enemy_knocked_down, 0, 0, {}}, {&gml::spr_330, -1}},
        OptionsCycleCase{"NoCycleOnMove", 0, {&gml::spr_1, -1}, {&gml::spr_1, -1}}),
    [](const testing::TestParamInfo<OptionsCycleCase>& info) { return std::string(info.param.name); });

// The person of the talk option comes with the page and poses in turn with the figure; the cycle never removes
// it, paging away does.
TEST_F(OptionsDemo, ThePersonComesWithThePageAndPosesWithTheFigure)
{
    BuildOptions();
    Show(2);
    Tap(Scancode::D, 3);
    gml::GMLObjectInstance* person = Only(obj_npc_66);
    ASSERT_NE(person, nullptr);
    EXPECT_EQ(Real(person, gml::kSlot_x), Real(gml::kSlot_x) + 32);
    EXPECT_EQ(Real(person, gml::kSlot_image_angle), -90);
    EXPECT_EQ(Real(person, gml::kSlot_visible), 0);
    gml::Var(Menu(), gml::kSlot_image_index) = 2;
    Cycle();
    EXPECT_EQ(gml::Var(Menu(), gml::kSlot_sprite_index), gml::spr_439);
    EXPECT_EQ(gml::Var(person, gml::kSlot_sprite_index), gml::spr_182);
    EXPECT_EQ(Real(gml::kSlot_image_index), 0) << "the pose starts over";
    Cycle();
    Frame();
    EXPECT_EQ(gml::Var(Menu(), gml::kSlot_sprite_index), gml::spr_1);
    EXPECT_EQ(gml::Var(Only(obj_npc_66), gml::kSlot_sprite_index), gml::spr_180);
    Tap(Scancode::D, 3);
    EXPECT_EQ(CountOf(obj_npc_66), 0u);
    Tap(Scancode::D);
    EXPECT_EQ(Real(gml::kSlot_menu_selection), 5);
    EXPECT_EQ(CountOf(obj_debris_7), 1u) << "the debris comes with its page";
}

// Alarm 1 fires every 90 steps from the create on, whatever the paging.
TEST_F(OptionsDemo, TheCycleRunsEvery90Steps)
{
    BuildOptions();
    Show(5);
    Frames(88);
    EXPECT_EQ(gml::Var(Menu(), gml::kSlot_sprite_index), gml::spr_1);
    Frame();
    EXPECT_EQ(gml::Var(Menu(), gml::kSlot_sprite_index), gml::spr_19) << "frame 90";
    Frames(89);
    EXPECT_EQ(CountOf(obj_debris_7), 0u);
    Frame();
    EXPECT_EQ(gml::Var(Menu(), gml::kSlot_sprite_index), gml::spr_1) << "frame 180";
    EXPECT_EQ(CountOf(obj_debris_7), 1u);
}

// Kept: options are told by their titles, so two whose titles are both empty (texts the table lacks) tell as the
// same: the page makes both the person and the debris, and the cycle serves the debris, whose test comes first.
TEST_F(OptionsDemo, TwoEmptyTitlesTellAsTheSameAndTheFirstMatchWins)
{
    m_withoutTitles = {1412, 1414};
    BuildOptions();
    Show(2);
    Tap(Scancode::D, 3);
    EXPECT_EQ(CountOf(obj_npc_66), 1u);
    EXPECT_EQ(CountOf(obj_debris_7), 1u);
    Cycle();
    EXPECT_EQ(gml::Var(Menu(), gml::kSlot_sprite_index), gml::spr_19) << "not the talk option's pose";
}

} // namespace
