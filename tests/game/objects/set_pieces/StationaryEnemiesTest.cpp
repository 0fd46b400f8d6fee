#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/set_pieces/SmallEnemyFamily.h"
#include "game/objects/set_pieces/StationaryEnemies.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "tests/game/objects/set_pieces/SmallEnemyWorld.h"

namespace {

using namespace smallenemytest;
using gml::Global;

using StepHandler = void (*)(gml::GMLObjectInstance*, gml::GMLObjectInstance*);

// The enemy stands at (8, 24), the player at column 8 of the first row (136, 8).
constexpr double kStandX = 8, kStandY = 24;

struct StationarySightCase {
    const char* name;
    std::string between; // row 1 of the room, where a wall may stand
    bool window;         // a window 55 between them
    int32_t sight;
    int32_t sprite;
};

class StationarySight : public SmallEnemyWorld, public testing::WithParamInterface<StationarySightCase> {};

// The idle enemy looks in its first step: a clear line or one through a window alerts it, and the alert animation
// makes its first increment in that same step; behind a wall it stays idle and animates on its own.
TEST_P(StationarySight, AlertsWhenItSeesThePlayer)
{
    const StationarySightCase& c = GetParam();
    BuildSmallRoom({"........P", c.between, "........."});
    gml::GMLObjectInstance* enemy = Make(obj_enemy_457, kStandX, kStandY);
    gml::GMLObjectInstance* window = c.window ? Create(obj_window_55, 72, 20)->instance : nullptr;
    ASSERT_EQ(Int(enemy, gml::kSlot_solid), 1);
    gml::obj_enemy_457_step(enemy, enemy);
    if (window) {
        EXPECT_EQ(Int(window, gml::kSlot_solid), 0) << "the sight test leaves the windows non-solid";
    }
    EXPECT_EQ(Int(enemy, gml::kSlot_saved_solid), c.sight);
    EXPECT_EQ(Int(enemy, gml::kSlot_solid), 0) << "the sight test leaves 457 non-solid, kept as the game has it";
    EXPECT_EQ(Int(enemy, gml::kSlot_sprite_index), c.sprite);
    if (c.sprite == spr_796) {
        EXPECT_EQ(Real(enemy, gml::kSlot_image_index), 0.2);
        EXPECT_EQ(Real(enemy, gml::kSlot_image_speed), 0.0);
    } else {
        EXPECT_EQ(Real(enemy, gml::kSlot_image_speed), 0.1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, StationarySight,
    testing::Values(StationarySightCase{"PlainView", ".........", false, 0, spr_796},
                    StationarySightCase{"ThroughAWindow", ".........", true, 2, spr_796},
                    StationarySightCase{"BehindAWall", "....#....", false, 1, spr_795}),
    [](const testing::TestParamInfo<StationarySightCase>& info) { return std::string(info.param.name); });

struct StationaryRowCase {
    const char* name;
    int32_t object;
    StepHandler step;
    double idleSpeed;
    int32_t alertSprite;
    int32_t deadSprite;
    int32_t deadSteps; // steps of 0.2 to the last dead frame
    double lastDeadFrame;
};

class StationaryRows : public SmallEnemyWorld, public testing::WithParamInterface<StationaryRowCase> {};

// Each enemy: its idle speed from the create, the alert animation to frame 4 in 20 steps and held, then (shot) the
// dead animation run by hand to its last frame and held, with no player left to see.
TEST_P(StationaryRows, AlertToFrameFourThenDeadToItsLastFrame)
{
    const StationaryRowCase& c = GetParam();
    BuildSmallRoom({"........P", ".........", "........."});
    gml::GMLObjectInstance* enemy = Make(c.object, kStandX, kStandY);
    EXPECT_EQ(Real(enemy, gml::kSlot_image_speed), c.idleSpeed);
    EXPECT_EQ(Int(enemy, gml::kSlot_hit_timer), 0);
    Steps(enemy, c.step, 20);
    EXPECT_EQ(Int(enemy, gml::kSlot_sprite_index), c.alertSprite);
    EXPECT_EQ(Int(enemy, gml::kSlot_image_index), 4) << "twenty increments of 0.2";
    Steps(enemy, c.step, 5);
    EXPECT_EQ(Int(enemy, gml::kSlot_image_index), 4) << "held";

    Slot(enemy, gml::kSlot_sprite_index) = c.deadSprite;
    Slot(enemy, gml::kSlot_image_index) = 0;
    Slot(enemy, gml::kSlot_image_speed) = 0.3;
    gml::instance_destroy(First(obj_player_variant_160));
    gml::instance_destroy_flush();
    Steps(enemy, c.step, c.deadSteps - 1);
    EXPECT_LT(Real(enemy, gml::kSlot_image_index), c.lastDeadFrame);
    EXPECT_EQ(Real(enemy, gml::kSlot_image_speed), 0.0);
    Steps(enemy, c.step, 1 + 5);
    EXPECT_EQ(Int(enemy, gml::kSlot_image_index), int32_t(c.lastDeadFrame)) << "and holds";
    EXPECT_LT(Real(enemy, gml::kSlot_image_index), c.lastDeadFrame + 0.1);
}

INSTANTIATE_TEST_SUITE_P(
    Members, StationaryRows,
    testing::Values(StationaryRowCase{"Enemy457", obj_enemy_457, &gml::obj_enemy_457_step, 0.1, spr_796, spr_797, 45, 9},
                    StationaryRowCase{"Enemy458", obj_enemy_458, &gml::obj_enemy_458_step, 0.05, spr_799, spr_800, 20, 4},
                    StationaryRowCase{"Enemy469Shot", obj_enemy_469, &gml::obj_enemy_469_step, 0.1, spr_817, spr_818,
                                      20, 4},
                    StationaryRowCase{"Enemy469Burnt", obj_enemy_469, &gml::obj_enemy_469_step, 0.1, spr_817, spr_858,
                                      20, 4}),
    [](const testing::TestParamInfo<StationaryRowCase>& info) { return std::string(info.param.name); });

class StationaryRules : public SmallEnemyWorld {};

// Without a player an idle enemy keeps its own animation and an alert one holds its frame.
TEST_F(StationaryRules, WithoutAPlayerNothingChangesButTheDeadAnimation)
{
    BuildSmallRoom({".........", "........."});
    gml::GMLObjectInstance* idle = Make(obj_enemy_458, kStandX, kStandY);
    gml::GMLObjectInstance* alert = Make(obj_enemy_457, 72, kStandY);
    Slot(alert, gml::kSlot_sprite_index) = spr_796;
    Slot(alert, gml::kSlot_image_index) = 1;
    Steps(idle, &gml::obj_enemy_458_step, 3);
    Steps(alert, &gml::obj_enemy_457_step, 3);
    EXPECT_EQ(Int(idle, gml::kSlot_sprite_index), spr_798);
    EXPECT_EQ(Real(idle, gml::kSlot_image_speed), 0.05);
    EXPECT_EQ(Real(alert, gml::kSlot_image_index), 1.0);
}

struct StationaryFireCase {
    const char* name;
    int32_t playerSprite;
    double playerX; // the enemy at (40, 24), 8 x 8: the player overlaps it shifted 4 px right from 45 to 51
    bool burns;
};

class StationaryFire : public SmallEnemyWorld, public testing::WithParamInterface<StationaryFireCase> {};

// 469 burns only when the player shows sprite 321 and overlaps it shifted 4 px right in the same step: smoke, ten
// bits of ash, ten drops and five chunks, sounds 6 and 7, the achievement, and the burnt sprite on frame 0.
TEST_P(StationaryFire, BurnsOnlyWithTheSpriteAndTheOverlapTogether)
{
    const StationaryFireCase& c = GetParam();
    BuildSmallRoom({"........", "........"});
    gml::GMLObjectInstance* enemy = Make(obj_enemy_469, 40, 24);
    gml::GMLObjectInstance* player = Create(obj_player_variant_160, c.playerX, 24)->instance;
    Slot(player, gml::kSlot_sprite_index) = c.playerSprite;
    if (c.burns)
        ScriptRandom(DrawList().Zeros(2 + 10 * 2 + 10 * 4 + 5 * 4));
    gml::obj_enemy_469_step(enemy, enemy);
    if (!c.burns) {
        EXPECT_EQ(Count(obj_gore_32), 0u);
        EXPECT_TRUE(Unlocked().empty());
        EXPECT_NE(Int(enemy, gml::kSlot_sprite_index), spr_858);
        return;
    }
    ASSERT_EQ(Count(obj_gore_62), 1u);
    gml::GMLObjectInstance* smoke = First(obj_gore_62);
    EXPECT_EQ(Position(smoke), "(36, 24)");
    EXPECT_EQ(Int(smoke, gml::kSlot_sprite_index), spr_1385);
    EXPECT_EQ(Real(smoke, gml::kSlot_speed), 2.0);
    EXPECT_EQ(Count(obj_gore_32), 10u);
    EXPECT_EQ(Count(obj_gore_15), 10u);
    EXPECT_EQ(Count(obj_gore_13), 5u);
    EXPECT_EQ(Position(First(obj_gore_13)), "(33, 21)") << "x - 7 and y - 3 on zero draws";
    EXPECT_EQ(SoundLines(), (std::vector<std::string>{"sound play 6 snd_6 gain 1", "sound play 7 snd_7 gain 1"}));
    EXPECT_EQ(Unlocked(), std::vector<std::string>{"scr_unlock_achievement ACH_SMELL_SOMETHING_BURNING"});
    EXPECT_EQ(Int(enemy, gml::kSlot_sprite_index), spr_858);
    EXPECT_EQ(Real(enemy, gml::kSlot_image_index), 0.0);
    EXPECT_EQ(Global(gml::kGlobal_kill_count).ToInt(), 0) << "nothing scored";
}

INSTANTIATE_TEST_SUITE_P(Conditions, StationaryFire,
                         testing::Values(StationaryFireCase{"SpriteAndOverlap", spr_321, 48, true},
                                         StationaryFireCase{"SpriteAlone", spr_321, 60, false},
                                         StationaryFireCase{"OverlapAlone", spr_43, 48, false}),
                         [](const testing::TestParamInfo<StationaryFireCase>& info) {
                             return std::string(info.param.name);
                         });

// Burnt by fire, a 469 keeps sprite 858, which its bullet guard does not know: a later bullet scores the kill in
// full and turns it into the shot dead sprite (kept as the game has it).
TEST_F(StationaryRules, ABurnt469ScoresAgainWhenShot)
{
    BuildSmallRoom({"........", "........"});
    gml::GMLObjectInstance* enemy = Make(obj_enemy_469, 40, 24);
    Slot(enemy, gml::kSlot_sprite_index) = spr_858;
    gml::GMLObjectInstance* bullet = Bullets(1, 40, 24, 0);
    ScriptRandom(SmallHitDraws(1, 2, 1, 1));
    gml::obj_enemy_469_collision_obj_player_bullet(enemy, bullet);
    EXPECT_EQ(Int(enemy, gml::kSlot_sprite_index), spr_818);
    EXPECT_EQ(Count(obj_score_popup), 1u);
}

} // namespace
