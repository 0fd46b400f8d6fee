#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/effects/SharedDrawWithSmallShadow.h"
#include "game/objects/set_pieces/SceneGroup844.h"
#include "game/tables/InstanceCreationCode.h"
#include "tests/game/objects/set_pieces/SetPieceDecorWorld.h"

namespace setpiecedecortest {
namespace scene_group_844_test {
namespace {

constexpr int32_t kAlarm = gml::eGMLEvent_Alarm, kOther = gml::eGMLEvent_Other;

TEST(SceneGroup844Lookup, TheTablesNameTheHandlers)
{
    const gml::GMLEventHandler small = &gml::shared_draw_with_small_shadow, stop = &gml::shared_create_stop_animation;
    struct Row {
        int32_t object;
        gml::GMLEventHandler create, alarm0, end;
    };
    const Row rows[] = {
        {obj_scene_844, &gml::obj_scene_844_create, &gml::obj_scene_844_alarm0, stop},
        {obj_scene_part_843, &gml::obj_scene_part_843_create, &gml::obj_scene_part_843_alarm0, stop},
        {obj_scene_part_845, &gml::obj_scene_part_843_create, &gml::obj_scene_part_843_alarm0,
         &gml::obj_scene_part_845_animation_end},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, gml::eGMLEvent_Create, 0), row.create);
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, kAlarm, 0), row.alarm0);
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, kOther, 7), row.end);
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, gml::eGMLEvent_Draw, 0), small);
    }
}

struct GroupLossCase {
    const char* name;
    int32_t chance; // the raw draw of the central object's random_real(2)
    size_t left;    // instances of each part left
};

class SceneGroup844Loss : public SetPieceDecorWorld, public testing::WithParamInterface<GroupLossCase> {};

// round(r(2)) > 1 only for r(2) in [1.5, 2): raw 24576 removes the group, 24575 keeps it. Every part in the room
// goes, also those far from the central object; then the central object itself.
TEST_P(SceneGroup844Loss, OneRoomInFourLosesTheWholeGroup)
{
    const GroupLossCase& c = GetParam();
    const int32_t alarm = DecorDraw(0.5);
    BuildDecor({{100001, obj_scene_part_843, 150, 120, 0},
                {100002, obj_scene_part_840, 170, 120, 0},
                {100003, obj_scene_part_842, 300, 20, 0},
                {100004, obj_scene_part_845, 160, 110, 0},
                {100005, obj_scene_part_843, 10, 230, 0},
                {100006, obj_scene_844, 160, 120, 0}},
               false,
               // The parts' first alarms in room order, then 844's alarm and its chance.
               {alarm, alarm, alarm, alarm, c.chance});
    EXPECT_EQ(Count(obj_scene_part_843), 2 * c.left);
    for (int32_t part : {obj_scene_part_840, obj_scene_part_842, obj_scene_part_845, obj_scene_844})
        EXPECT_EQ(Count(part), c.left) << part;
}

INSTANTIATE_TEST_SUITE_P(Draws, SceneGroup844Loss,
                         testing::Values(GroupLossCase{"Raw24576Removes", 24576, 0},
                                         GroupLossCase{"Raw24575Keeps", 24575, 1}),
                         DecorCaseName<GroupLossCase>);

class SceneGroup844 : public SetPieceDecorWorld {};

// The parts and the central object play one pass right after creation (0.15) and first wait 1 to 200 steps.
TEST_F(SceneGroup844, PartsStartWithAPass)
{
    BuildDecor();
    gml::GMLObjectInstance* part = Make(obj_scene_part_845, 64, 48, {0});
    EXPECT_EQ(Real(part, gml::kSlot_image_speed), 0.15);
    EXPECT_EQ(AlarmSteps(part), 1);
    ScriptRandom({0});
    gml::obj_scene_part_843_alarm0(part, part);
    EXPECT_EQ(AlarmSteps(part), 100) << "then every 100 to 250 steps";
}

struct GroupSpriteCase {
    const char* name;
    int32_t pick;
    const gml::GMLVarHandle* sprite;
};

class SceneGroup844Sprite : public SetPieceDecorWorld, public testing::WithParamInterface<GroupSpriteCase> {};

// Each alarm re-arms (200 to 500 steps, drawn first) and picks 1441 or 1442 for the pass it starts.
TEST_P(SceneGroup844Sprite, EachAlarmPicksTheNextPassesSprite)
{
    BuildDecor();
    gml::GMLObjectInstance* scene = Make(obj_scene_844, 64, 48, {0, 0});
    Slot(scene, gml::kSlot_image_speed) = 0;
    ScriptRandom({DecorDraw(0.5), GetParam().pick});
    gml::obj_scene_844_alarm0(scene, scene);
    EXPECT_EQ(Real(scene, gml::kSlot_image_speed), 0.15);
    EXPECT_EQ(AlarmSteps(scene), 350);
    EXPECT_EQ(Slot(scene, gml::kSlot_sprite_index).ToSprite(), GetParam().sprite->ToSprite());
}

INSTANTIATE_TEST_SUITE_P(Picks, SceneGroup844Sprite,
                         testing::Values(GroupSpriteCase{"FirstHalf", DecorDraw(0.49), &gml::spr_1441},
                                         GroupSpriteCase{"SecondHalf", DecorDraw(0.5), &gml::spr_1442}),
                         DecorCaseName<GroupSpriteCase>);

// Sprite 1443 (the pickup's) ends the cycle: the alarm draws nothing, sets nothing and is not re-armed.
TEST_F(SceneGroup844, Sprite1443StopsTheCycle)
{
    BuildDecor();
    gml::GMLObjectInstance* scene = Make(obj_scene_844, 64, 48, {0, 0});
    Slot(scene, gml::kSlot_sprite_index) = gml::spr_1443;
    Slot(scene, gml::kSlot_image_speed) = 0;
    const int32_t drawn = GetRandomDrawCount();
    Frames(3);
    EXPECT_EQ(GetRandomDrawCount(), drawn) << "the alarm came and drew nothing";
    EXPECT_EQ(Real(scene, gml::kSlot_image_speed), 0);
    EXPECT_LE(AlarmSteps(scene), 0) << "not re-armed";
    EXPECT_EQ(Slot(scene, gml::kSlot_sprite_index).ToSprite(), gml::spr_1443.ToSprite());
}

struct GroupPuffCase {
    const char* name;
    double angle;
    double x, y;
};

class SceneGroup844Puff : public SetPieceDecorWorld, public testing::WithParamInterface<GroupPuffCase> {};

// The end of 845's pass stops it and puffs a faint effect 18 6 px along its placed angle, above it (depth -1).
TEST_P(SceneGroup844Puff, PuffsAlongItsAngle)
{
    const GroupPuffCase& c = GetParam();
    BuildDecor();
    gml::GMLObjectInstance* part = Make(obj_scene_part_845, 100, 100, {DecorDraw(0.5)});
    Slot(part, gml::kSlot_image_angle) = c.angle;
    gml::obj_scene_part_845_animation_end(part, part);
    EXPECT_EQ(Real(part, gml::kSlot_image_speed), 0);
    ASSERT_EQ(Count(obj_effect_18), 1u);
    gml::GMLObjectInstance* puff = First(obj_effect_18);
    EXPECT_EQ(Slot(part, gml::kSlot_new_instance).ToInstance(), puff);
    EXPECT_NEAR(Real(puff, gml::kSlot_x), c.x, 1e-9);
    EXPECT_NEAR(Real(puff, gml::kSlot_y), c.y, 1e-9);
    EXPECT_EQ(Real(puff, gml::kSlot_image_speed), 0.1);
    EXPECT_EQ(Real(puff, gml::kSlot_image_alpha), 0.5);
    EXPECT_EQ(Real(puff, gml::kSlot_depth), -1);
}

INSTANTIATE_TEST_SUITE_P(Angles, SceneGroup844Puff,
                         testing::Values(GroupPuffCase{"AngleZeroToTheRight", 0, 106, 100},
                                         GroupPuffCase{"AngleNinetyUp", 90, 100, 94}),
                         DecorCaseName<GroupPuffCase>);

// Other families' worlds keep the group as placeholder records unless they ask for it: a placed 844 neither draws
// its chance nor removes the parts there, and the program answers nothing for the family.
TEST_F(SceneGroup844, OtherWorldsKeepTheGroupAsPlaceholders)
{
    m_decorLive = false;
    BuildDecor({{100001, obj_scene_part_843, 150, 120, 0}, {100002, obj_scene_844, 160, 120, 0}});
    EXPECT_EQ(Count(obj_scene_part_843), 1u);
    EXPECT_EQ(Count(obj_scene_844), 1u);
    for (int32_t object : {obj_scene_844, obj_decor_223, obj_set_piece_part_499, obj_decor_468})
        EXPECT_EQ(Handlers().LookUpProgram(object, object == obj_decor_468 ? gml::eGMLEvent_Draw : gml::eGMLEvent_Create, 0),
                  nullptr)
            << object;
}

} // namespace
} // namespace scene_group_844_test
} // namespace setpiecedecortest
