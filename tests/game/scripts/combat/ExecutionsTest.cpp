#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/scripts/combat/Executions.h"
#include "game/scripts/combat/PlayerWeapons.h"
#include "game/scripts/combat/WeaponTables.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "tests/game/scripts/combat/PlayerActionWorld.h"

namespace {

using namespace gml::res;
using gml::Global;

constexpr int32_t kNone = -1;

class ExecutionWorld : public combattest::PlayerActionWorld {
protected:
    // A knocked-down enemy lying at the angle.
    gml::GMLObjectInstance* Downed(double x, double y, const gml::GMLVarHandle& sprite, double lying = 45)
    {
        gml::GMLObjectInstance* enemy = MakeWithSprite(obj_enemy_knocked_down, x, y, sprite);
        gml::Var(enemy, gml::kSlot_wander_direction) = lying;
        gml::Var(enemy, gml::kSlot_image_xscale) = 1;
        gml::Var(enemy, gml::kSlot_image_yscale) = 1;
        return enemy;
    }
    void ExpectReachUndone()
    {
        for (gml::GMLObjectInstance* enemy : Live(obj_enemy_knocked_down)) {
            EXPECT_EQ(Real(enemy, gml::kSlot_image_xscale), 1) << "enemy " << enemy->GetId();
            EXPECT_EQ(Real(enemy, gml::kSlot_image_yscale), 1);
        }
    }
    // The flags of global.ach_always_on_top_progress that are set.
    static std::set<int32_t> FlagsSet()
    {
        std::set<int32_t> set;
        for (int32_t i = 0; i < 21; ++i) {
            if (Element(gml::kGlobal_ach_always_on_top_progress, i) != 0)
                set.insert(i);
        }
        return set;
    }
    std::vector<gml::GMLObjectInstance*> Executions() const
    {
        std::vector<gml::GMLObjectInstance*> all;
        for (int32_t object : combattest::ExecutionObjects()) {
            for (gml::GMLObjectInstance* instance : Live(object))
                all.push_back(instance);
        }
        return all;
    }
    size_t AlwaysOnTopChecks() const
    {
        size_t count = 0;
        for (const std::string& call : m_calls)
            count += call.rfind("scr_check_achievement_always_on_top", 0) == 0 ? 1 : 0;
        return count;
    }
};

// ---- The execution object by the player's sprite, over an enemy lying free ----

struct SpriteCase {
    std::string name;
    const gml::GMLVarHandle* sprite;
    int32_t override;
    int32_t object;
    int32_t flag;         // kNone: none set
    int32_t objectSprite; // kNone: left as made
};

// The index a sprite constant is bound to, from the constant lists (read while the cases are registered, before
// any constant is bound).
int32_t SpriteIndexOf(const gml::GMLVarHandle* constant)
{
    for (gml::ResourceConstantList list : {gml::OwnSpriteConstants(), gml::SharedSpriteConstants()}) {
        for (const gml::ResourceConstant* c = list.begin; c != list.end; ++c) {
            if (c->handle == constant)
                return c->index;
        }
    }
    return kNone;
}

std::vector<SpriteCase> SpriteCases()
{
    struct Row {
        std::vector<const gml::GMLVarHandle*> sprites;
        int32_t object;
        int32_t flag;
        int32_t objectSprite;
    };
    const Row rows[] = {
        {{&gml::spr_109, &gml::spr_4}, obj_execution_208, 3, kNone},
        {{&gml::spr_1293, &gml::spr_1282}, obj_execution_774, 10, kNone},
        {{&gml::spr_1285, &gml::spr_1281}, obj_execution_777, 14, kNone},
        {{&gml::spr_1292, &gml::spr_1284}, obj_execution_773, 11, kNone},
        {{&gml::spr_1411, &gml::spr_134}, obj_execution_204, 9, spr_1412},
        {{&gml::spr_19, &gml::spr_87}, obj_execution_204, 2, spr_427},
        {{&gml::spr_15, &gml::spr_5}, obj_execution_204, 1, spr_431},
        {{&gml::spr_22, &gml::spr_18}, obj_execution_204, 0, spr_430},
        {{&gml::spr_364, &gml::spr_281}, obj_execution_204, kNone, spr_596},
        {{&gml::spr_1286, &gml::spr_1283}, obj_execution_204, 15, spr_1297},
        {{&gml::spr_1294, &gml::spr_1295}, obj_execution_204, 13, spr_1296},
        {{&gml::spr_322, &gml::spr_321}, obj_execution_205, 7, kNone},
        {{&gml::spr_168, &gml::spr_167}, obj_execution_207, 4, kNone},
        {{&gml::spr_302, &gml::spr_304}, obj_execution_210, 6, kNone},
        {{&gml::spr_301, &gml::spr_303}, obj_execution_209, 5, kNone},
        {{&gml::spr_1100, &gml::spr_1101}, obj_execution_639, 12, kNone},
        {{&gml::spr_640, &gml::spr_641}, obj_execution_204, 8, spr_644},
        // Guns (here without rounds), the unarmed walk and an enemy's sprite fall back.
        {{&gml::spr_173, &gml::spr_323, &gml::spr_175, &gml::spr_100, &gml::spr_177, &gml::spr_137, &gml::spr_1,
          &gml::spr_43},
         obj_execution_53, kNone, kNone},
    };
    std::vector<SpriteCase> cases;
    for (const Row& row : rows) {
        for (const gml::GMLVarHandle* sprite : row.sprites) {
            cases.push_back({"Sprite" + std::to_string(SpriteIndexOf(sprite)), sprite, 0, row.object, row.flag,
                             row.objectSprite});
        }
    }
    const int32_t byOverride[][3] = {{0, obj_execution_206, 16}, {1, obj_execution_775, 17},
                                     {6, obj_execution_776, 20}, {5, obj_execution_839, 19},
                                     {3, obj_execution_202, 18}, {2, obj_execution_53, kNone},
                                     {4, obj_execution_53, kNone}};
    for (const auto& item : byOverride)
        cases.push_back({"Item162Override" + std::to_string(item[0]), &gml::spr_162, item[0], item[1], item[2], kNone});
    return cases;
}

class ExecutionBySprite : public ExecutionWorld, public testing::WithParamInterface<SpriteCase> {};

TEST_P(ExecutionBySprite, CreatesTheObjectOfTheTableOnTheEnemy)
{
    const SpriteCase& c = GetParam();
    BuildWorld();
    Global(gml::kGlobal_mask_chosen) = 1;
    gml::GMLObjectInstance* player = MakePlayer(*c.sprite, 100, 100, 30, 0);
    gml::Var(player, gml::kSlot_weapon_index_override) = c.override;
    gml::GMLObjectInstance* enemy = Downed(125, 100, gml::spr_97); // in reach only at three times its size
    const bool fallback = c.object == obj_execution_53;
    const bool unarmed = c.sprite == &gml::spr_1 || c.sprite == &gml::spr_364 || c.sprite == &gml::spr_281;
    const bool drops = fallback && !unarmed;
    std::vector<int32_t> draws;
    if (c.objectSprite == spr_644)
        draws = {16384, 16384}; // the gore piece
    if (drops)
        draws = {0, 0};
    if (!draws.empty())
        ScriptRandom(draws);

    gml::scr_player_execute_downed_enemy(player, player);

    EXPECT_FALSE(Alive(player, obj_player));
    EXPECT_FALSE(Alive(enemy, obj_enemy_knocked_down));
    const std::vector<gml::GMLObjectInstance*> made = Executions();
    ASSERT_EQ(made.size(), 1u);
    gml::GMLObjectInstance* execution = made[0];
    EXPECT_EQ(execution->GetObjectIndex(), c.object);
    EXPECT_EQ(gml::Var(enemy, gml::kSlot_new_instance).ToInstance(), execution);
    EXPECT_EQ(Real(execution, gml::kSlot_x), 125);
    EXPECT_EQ(Real(execution, gml::kSlot_y), 100);
    EXPECT_EQ(Real(execution, gml::kSlot_image_angle), 45);
    EXPECT_EQ(Real(execution, gml::kSlot_screen_angle_150), 30);
    EXPECT_EQ(Int(execution, gml::kSlot_has_mask), 1);
    if (c.objectSprite != kNone) {
        EXPECT_EQ(SpriteOf(execution), c.objectSprite);
    }
    EXPECT_EQ(FlagsSet(), c.flag == kNone ? std::set<int32_t>{} : std::set<int32_t>{c.flag});
    EXPECT_EQ(GlobalReal(gml::kGlobal_execution_mode), fallback ? 1 : 2);
    EXPECT_EQ(Element(gml::kGlobal_game_array_625, 1), 1);
    EXPECT_EQ(Live(obj_thrown_weapon).size(), drops ? 1u : 0u);
    EXPECT_EQ(Live(obj_gore_399).size(), c.objectSprite == spr_644 ? 1u : 0u);
    if (c.objectSprite == spr_644) {
        EXPECT_EQ(SpriteOf(execution), spr_644) << "victim " << Int(execution, gml::kSlot_victim_sprite);
    }
    if (fallback && unarmed) {
        EXPECT_EQ(Int(player, gml::kSlot_active), 1);
    }
    EXPECT_EQ(AlwaysOnTopChecks(), 1u);
    ExpectReachUndone();
    // Only 639's create sounds, at once (sound 61).
    EXPECT_EQ(SoundLines().size(), c.object == obj_execution_639 ? 1u : 0u) << "no other execution plays a sound";
}

INSTANTIATE_TEST_SUITE_P(Table, ExecutionBySprite, testing::ValuesIn(SpriteCases()),
                         [](const testing::TestParamInfo<SpriteCase>& info) { return info.param.name; });

// ---- The body carrier ----

struct GunCase {
    const gml::GMLVarHandle* gun;
    int32_t weapon;
    int32_t carrierSprite;
};

class BodyCarrier : public ExecutionWorld, public testing::WithParamInterface<GunCase> {};

TEST_P(BodyCarrier, ALoadedGunPicksTheEnemyUpAsABody)
{
    const GunCase& c = GetParam();
    BuildWorld();
    gml::GMLObjectInstance* player = MakePlayer(*c.gun, 100, 100, 30, 5);
    gml::GMLObjectInstance* enemy = Downed(125, 100, gml::spr_97);
    gml::GMLObjectInstance* far = Downed(250, 100, gml::spr_97);
    gml::scr_player_execute_downed_enemy(player, player);
    ASSERT_EQ(Live(obj_player_variant_160).size(), 1u);
    gml::GMLObjectInstance* carrier = Live(obj_player_variant_160)[0];
    EXPECT_EQ(gml::Var(player, gml::kSlot_new_instance).ToInstance(), carrier);
    EXPECT_EQ(Real(carrier, gml::kSlot_x), 100);
    EXPECT_EQ(Real(carrier, gml::kSlot_facing), 30);
    EXPECT_EQ(Int(carrier, gml::kSlot_ammo), 5);
    EXPECT_EQ(SpriteOf(carrier), c.carrierSprite);
    EXPECT_FALSE(Alive(player, obj_player));
    EXPECT_FALSE(Alive(enemy, obj_enemy_knocked_down));
    EXPECT_TRUE(Alive(far, obj_enemy_knocked_down));
    EXPECT_EQ(GlobalReal(gml::kGlobal_execution_mode), 1);
    EXPECT_EQ(Int(player, gml::kSlot_weapon_kind), c.weapon);
    EXPECT_TRUE(Executions().empty());
    EXPECT_EQ(AlwaysOnTopChecks(), 0u);
    ExpectReachUndone();
}

INSTANTIATE_TEST_SUITE_P(Guns, BodyCarrier,
                         testing::Values(GunCase{&gml::spr_173, 11, spr_329}, GunCase{&gml::spr_175, 10, spr_328},
                                         GunCase{&gml::spr_100, 6, spr_330}, GunCase{&gml::spr_137, 7, spr_325},
                                         GunCase{&gml::spr_323, 12, spr_331}, GunCase{&gml::spr_177, 9, spr_327}),
                         [](const testing::TestParamInfo<GunCase>& info) {
                             return "Weapon" + std::to_string(info.param.weapon);
                         });

class DownedExecution : public ExecutionWorld {};

TEST_F(DownedExecution, ABodyOfTheSecondSpriteSetCannotBeCarried)
{
    BuildWorld();
    gml::GMLObjectInstance* player = MakePlayer(gml::spr_100, 100, 100, 30, 2);
    gml::GMLObjectInstance* enemy = Downed(110, 100, gml::spr_628);
    gml::scr_player_execute_downed_enemy(player, player);
    EXPECT_TRUE(Alive(player, obj_player));
    EXPECT_TRUE(Alive(enemy, obj_enemy_knocked_down));
    EXPECT_TRUE(Live(obj_player_variant_160).empty()) << "made and discarded at once";
    EXPECT_NE(gml::Var(player, gml::kSlot_new_instance).ToInstance(), nullptr) << "it was made";
    EXPECT_EQ(GlobalReal(gml::kGlobal_execution_mode), 2);
    EXPECT_EQ(SpriteOf(player), spr_100);
    ExpectReachUndone();
}

TEST_F(DownedExecution, AGunWithoutRoundsIsDroppedByTheFallback)
{
    BuildWorld();
    gml::GMLObjectInstance* player = MakePlayer(gml::spr_173, 100, 100, 30, 0);
    Downed(110, 100, gml::spr_97);
    ScriptRandom({16384, 8192});
    gml::scr_player_execute_downed_enemy(player, player);
    ASSERT_EQ(Live(obj_execution_53).size(), 1u);
    ASSERT_EQ(Live(obj_thrown_weapon).size(), 1u);
    gml::GMLObjectInstance* gun = Live(obj_thrown_weapon)[0];
    EXPECT_EQ(gml::Var(player, gml::kSlot_new_instance).ToInstance(), gun);
    EXPECT_DOUBLE_EQ(Real(gun, gml::kSlot_x), 100 + gml::lengthdir_x(8, 120));
    EXPECT_DOUBLE_EQ(Real(gun, gml::kSlot_y), 100 + gml::lengthdir_y(8, 120));
    EXPECT_EQ(Int(gun, gml::kSlot_image_index), 11);
    EXPECT_EQ(Int(gun, gml::kSlot_ammo), 0);
    EXPECT_DOUBLE_EQ(Real(gun, gml::kSlot_direction), 30 + 70 + 20);
    EXPECT_DOUBLE_EQ(Real(gun, gml::kSlot_speed), 1 + 0.5);
    EXPECT_EQ(GlobalReal(gml::kGlobal_saved_x), 100);
    EXPECT_EQ(GlobalReal(gml::kGlobal_saved_y), 100);
}

struct WallCase {
    const char* name;
    const gml::GMLVarHandle* sprite;
    int32_t unarmedLook;
    bool drops;
};

class WallExecution : public ExecutionWorld, public testing::WithParamInterface<WallCase> {};

TEST_P(WallExecution, AlwaysMakesObject112AndSetsNoFlag)
{
    const WallCase& c = GetParam();
    BuildWorld();
    gml::GMLObjectInstance* player = MakePlayer(*c.sprite, 100, 100, 30, 3);
    gml::GMLObjectInstance* enemy = Downed(110, 100, gml::spr_216, 270);
    if (c.drops)
        ScriptRandom({0, 0});
    gml::scr_player_execute_downed_enemy(player, player);
    ASSERT_EQ(Executions().size(), 1u);
    gml::GMLObjectInstance* execution = Executions()[0];
    EXPECT_EQ(execution->GetObjectIndex(), obj_execution_112);
    EXPECT_EQ(gml::Var(enemy, gml::kSlot_new_instance).ToInstance(), execution);
    EXPECT_EQ(Int(execution, gml::kSlot_alt_unarmed_look), c.unarmedLook);
    EXPECT_EQ(Real(execution, gml::kSlot_image_angle), 270);
    EXPECT_EQ(gml::Var(execution, gml::kSlot_screen_angle_150).GetType(), gml::eGMLVarType_Undefined);
    EXPECT_TRUE(FlagsSet().empty());
    EXPECT_EQ(GlobalReal(gml::kGlobal_execution_mode), 1);
    EXPECT_EQ(Live(obj_thrown_weapon).size(), c.drops ? 1u : 0u);
    EXPECT_EQ(Int(player, gml::kSlot_active), c.drops ? 0 : 1);
    EXPECT_FALSE(Alive(player, obj_player));
}

INSTANTIATE_TEST_SUITE_P(Poses, WallExecution,
                         testing::Values(WallCase{"Knife22", &gml::spr_22, 0, true},
                                         WallCase{"Gun109", &gml::spr_109, 0, true},
                                         WallCase{"Unarmed1", &gml::spr_1, 0, false},
                                         WallCase{"Unarmed364", &gml::spr_364, 1, false},
                                         WallCase{"Unarmed281", &gml::spr_281, 1, false}),
                         [](const testing::TestParamInfo<WallCase>& info) { return info.param.name; });

TEST_F(DownedExecution, TheEarlierOfTwoInReachIsExecutedAndEveryEnemyIsChecked)
{
    BuildWorld();
    gml::GMLObjectInstance* player = MakePlayer(gml::spr_22, 100, 100, 30, 0);
    gml::GMLObjectInstance* far = Downed(250, 100, gml::spr_97);
    gml::GMLObjectInstance* first = Downed(112, 100, gml::spr_97);
    gml::GMLObjectInstance* second = Downed(100, 110, gml::spr_97);
    gml::scr_player_execute_downed_enemy(player, player);
    EXPECT_FALSE(Alive(first, obj_enemy_knocked_down));
    EXPECT_TRUE(Alive(second, obj_enemy_knocked_down));
    EXPECT_TRUE(Alive(far, obj_enemy_knocked_down));
    ASSERT_EQ(Executions().size(), 1u);
    EXPECT_EQ(Real(Executions()[0], gml::kSlot_x), 112);
    EXPECT_EQ(m_calls, (std::vector<std::string>{
                           "scr_check_achievement_always_on_top self " + std::to_string(far->GetId()),
                           "scr_check_achievement_always_on_top self " + std::to_string(first->GetId()),
                           "scr_check_achievement_always_on_top self " + std::to_string(second->GetId())}));
    ExpectReachUndone();
}

TEST_F(DownedExecution, NothingInReachLeavesThePlayerWithItsCopies)
{
    BuildWorld();
    gml::GMLObjectInstance* player = MakePlayer(gml::spr_22, 100, 100, 30, 6);
    gml::Var(player, gml::kSlot_weapon_flag) = 20;
    Global(gml::kGlobal_execution_mode) = 9;
    Downed(140, 100, gml::spr_97); // 40 px away: out of reach even at three times its size
    gml::scr_player_execute_downed_enemy(player, player);
    EXPECT_TRUE(Alive(player, obj_player));
    EXPECT_EQ(Int(player, gml::kSlot_weapon_kind), 2);
    EXPECT_EQ(Int(player, gml::kSlot_weapon_ammo), 6);
    EXPECT_EQ(Int(player, gml::kSlot_weapon_flag), 0);
    EXPECT_EQ(GlobalReal(gml::kGlobal_execution_mode), 0);
    EXPECT_EQ(GlobalReal(gml::kGlobal_saved_x), 100);
    EXPECT_TRUE(Executions().empty());
    EXPECT_EQ(AlwaysOnTopChecks(), 0u);
    ExpectReachUndone();
}

struct BlockedCase {
    const char* name;
    const gml::GMLVarHandle* sprite;
    int32_t delay;
};

class BlockedExecution : public ExecutionWorld, public testing::WithParamInterface<BlockedCase> {};

TEST_P(BlockedExecution, ChangesNothingAtAll)
{
    BuildWorld();
    gml::GMLObjectInstance* player = MakePlayer(*GetParam().sprite, 100, 100, 30, 6);
    gml::Var(player, gml::kSlot_delay_timer) = GetParam().delay;
    gml::Var(player, gml::kSlot_weapon_flag) = 20;
    Global(gml::kGlobal_saved_x) = 7;
    gml::GMLObjectInstance* enemy = Downed(110, 100, gml::spr_97);
    gml::Var(enemy, gml::kSlot_image_xscale) = 2;
    gml::scr_player_execute_downed_enemy(player, player);
    EXPECT_TRUE(Alive(player, obj_player));
    EXPECT_TRUE(Alive(enemy, obj_enemy_knocked_down));
    EXPECT_EQ(gml::Var(player, gml::kSlot_weapon_kind).GetType(), gml::eGMLVarType_Undefined);
    EXPECT_EQ(Int(player, gml::kSlot_weapon_flag), 20);
    EXPECT_EQ(GlobalReal(gml::kGlobal_saved_x), 7);
    EXPECT_EQ(Real(enemy, gml::kSlot_image_xscale), 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, BlockedExecution,
                         testing::Values(BlockedCase{"DelayTimer", &gml::spr_22, 1},
                                         BlockedCase{"Sprite365", &gml::spr_365, 0},
                                         BlockedCase{"Sprite439", &gml::spr_439, 0}),
                         [](const testing::TestParamInfo<BlockedCase>& info) { return info.param.name; });

// Kept as the game has it: the standing kill leaves the mode alone for sprites 364 and 281, so a 3 from before
// ends the action before the reach is tried.
TEST_F(DownedExecution, AStaleModeThreeEndsTheActionForTheWallPoses)
{
    BuildWorld();
    gml::GMLObjectInstance* player = MakePlayer(gml::spr_364, 100, 100, 30, 0);
    gml::GMLObjectInstance* enemy = Downed(110, 100, gml::spr_97);
    Global(gml::kGlobal_execution_mode) = 3;
    gml::scr_player_execute_downed_enemy(player, player);
    EXPECT_TRUE(Alive(player, obj_player));
    EXPECT_TRUE(Alive(enemy, obj_enemy_knocked_down));
    EXPECT_EQ(Int(player, gml::kSlot_active), 1);
    EXPECT_EQ(GlobalReal(gml::kGlobal_saved_x), 100) << "saved before the standing kill";
    EXPECT_TRUE(Executions().empty());
}

// Mended: an enemy that shows none of the three lying sprites is passed over as if out of reach, so a later one
// may still be executed; alone, it leaves the player alive.
TEST_F(DownedExecution, AnEnemyInAnUnknownPoseIsPassedOver)
{
    BuildWorld();
    gml::GMLObjectInstance* player = MakePlayer(gml::spr_22, 100, 100, 30, 0);
    gml::GMLObjectInstance* unknown = Downed(110, 100, gml::spr_629);
    gml::scr_player_execute_downed_enemy(player, player);
    EXPECT_TRUE(Alive(player, obj_player));
    EXPECT_TRUE(Alive(unknown, obj_enemy_knocked_down));
    EXPECT_EQ(GlobalReal(gml::kGlobal_execution_mode), 0);
    EXPECT_EQ(Element(gml::kGlobal_game_array_625, 1), 0);
    EXPECT_TRUE(Executions().empty());
    ExpectReachUndone();

    gml::GMLObjectInstance* later = Downed(100, 110, gml::spr_97);
    gml::scr_player_execute_downed_enemy(player, player);
    EXPECT_FALSE(Alive(later, obj_enemy_knocked_down));
    EXPECT_TRUE(Alive(unknown, obj_enemy_knocked_down));
    EXPECT_EQ(Executions().size(), 1u);
    EXPECT_FALSE(Alive(player, obj_player));
    ExpectReachUndone();
}

struct GoreCase {
    const char* name;
    const gml::GMLVarHandle* sprite;
    int32_t object;
    int32_t objectSprite;
    int32_t flag;
};

class SecondSetExecution : public ExecutionWorld, public testing::WithParamInterface<GoreCase> {};

// The gore piece 22 px along the lying angle, within 10 degrees of it at a speed of 1 to 3.
TEST_P(SecondSetExecution, LeavesAGorePiece)
{
    const GoreCase& c = GetParam();
    BuildWorld();
    Global(gml::kGlobal_mask_number) = 7;
    gml::GMLObjectInstance* player = MakePlayer(*c.sprite, 100, 100, 30, 0);
    gml::GMLObjectInstance* enemy = Downed(110, 100, gml::spr_628, 60);
    ScriptRandom({8192, 32767});
    gml::scr_player_execute_downed_enemy(player, player);
    ASSERT_EQ(Executions().size(), 1u);
    gml::GMLObjectInstance* execution = Executions()[0];
    EXPECT_EQ(execution->GetObjectIndex(), c.object);
    EXPECT_EQ(SpriteOf(execution), c.objectSprite);
    ASSERT_EQ(Live(obj_gore_399).size(), 1u);
    gml::GMLObjectInstance* gore = Live(obj_gore_399)[0];
    EXPECT_EQ(gml::Var(enemy, gml::kSlot_player_instance_213).ToInstance(), gore);
    EXPECT_DOUBLE_EQ(Real(gore, gml::kSlot_x), 110 + gml::lengthdir_x(22, 60));
    EXPECT_DOUBLE_EQ(Real(gore, gml::kSlot_y), 100 + gml::lengthdir_y(22, 60));
    EXPECT_DOUBLE_EQ(Real(gore, gml::kSlot_direction), 60 - 10 + 20 * 0.25);
    EXPECT_DOUBLE_EQ(Real(gore, gml::kSlot_speed), 1 + 2 * (32767 / 32768.0));
    if (c.object == obj_execution_53) {
        EXPECT_EQ(Int(execution, gml::kSlot_worn_mask), 7);
    }
    EXPECT_EQ(FlagsSet(), c.flag == kNone ? std::set<int32_t>{} : std::set<int32_t>{c.flag});
    EXPECT_TRUE(Live(obj_thrown_weapon).empty()) << "unarmed, or the weapon goes along";
}

INSTANTIATE_TEST_SUITE_P(Cases, SecondSetExecution,
                         testing::Values(GoreCase{"FallbackUnarmed", &gml::spr_1, obj_execution_53, spr_645, kNone},
                                         GoreCase{"Weapon21", &gml::spr_1101, obj_execution_639, spr_1449, 12}),
                         [](const testing::TestParamInfo<GoreCase>& info) { return info.param.name; });

// ---- The second character's execution ----

class SecondCharacterExecution : public ExecutionWorld {
protected:
    gml::GMLObjectInstance* MakeSecond(double x, double y, int32_t ammo)
    {
        gml::GMLObjectInstance* character = Make(obj_player_variant_589, x, y);
        gml::Var(character, gml::kSlot_ammo) = ammo;
        gml::Var(character, gml::kSlot_delay_timer) = 0;
        gml::Var(character, gml::kSlot_weapon_flag) = 20;
        return character;
    }
};

// Any knocked-down enemy in reach of the family counts; the earlier one in the list is executed, the rounds
// handed over are the family's first member's, and every member goes.
TEST_F(SecondCharacterExecution, TheEarlierOfTwoInReachIsExecutedAndTheWholeFamilyGoes)
{
    BuildWorld();
    gml::GMLObjectInstance* first = MakePlayer(gml::spr_1, 200, 100, 0, 7);
    gml::GMLObjectInstance* character = MakeSecond(100, 100, 2);
    gml::GMLObjectInstance* far = Downed(250, 150, gml::spr_97);
    gml::GMLObjectInstance* executed = Downed(112, 100, gml::spr_216, 135);
    gml::GMLObjectInstance* spared = Downed(100, 110, gml::spr_628);
    ScriptRandom({16384});
    gml::scr_player_execute_downed_enemy_alt(character, character);
    EXPECT_FALSE(Alive(executed, obj_enemy_knocked_down));
    EXPECT_TRUE(Alive(spared, obj_enemy_knocked_down));
    EXPECT_TRUE(Alive(far, obj_enemy_knocked_down));
    EXPECT_FALSE(Alive(character, obj_player_parent));
    EXPECT_FALSE(Alive(first, obj_player_parent));
    ASSERT_EQ(Executions().size(), 1u);
    gml::GMLObjectInstance* execution = Executions()[0];
    EXPECT_EQ(ObjectOf(gml::Var(execution, gml::kSlot_object_index)), obj_execution_610);
    EXPECT_EQ(Real(execution, gml::kSlot_x), 112);
    EXPECT_EQ(Real(execution, gml::kSlot_y), 100);
    EXPECT_EQ(Real(execution, gml::kSlot_image_angle), 135);
    EXPECT_EQ(Int(execution, gml::kSlot_ammo), 7) << "the family's first member's rounds";
    EXPECT_EQ(gml::Var(executed, gml::kSlot_new_instance).ToInt(), int32_t(execution->GetId()));
    EXPECT_EQ(GlobalReal(gml::kGlobal_handover_ammo), 7);
    EXPECT_EQ(GlobalReal(gml::kGlobal_execution_mode), 2);
    EXPECT_EQ(Int(character, gml::kSlot_weapon_ammo), 2);
    EXPECT_EQ(Int(character, gml::kSlot_weapon_flag), 0);
    EXPECT_EQ(GlobalReal(gml::kGlobal_saved_x), 100);
    EXPECT_EQ(GlobalReal(gml::kGlobal_saved_y), 100);
    ExpectReachUndone();
}

TEST_F(SecondCharacterExecution, NothingInReachLeavesOnlyTheCopies)
{
    BuildWorld();
    gml::GMLObjectInstance* character = MakeSecond(100, 140, 3);
    Global(gml::kGlobal_execution_mode) = 9;
    Downed(140, 100, gml::spr_97);
    gml::scr_player_execute_downed_enemy_alt(character, character);
    EXPECT_TRUE(Alive(character, obj_player_parent));
    EXPECT_TRUE(Executions().empty());
    EXPECT_EQ(GlobalReal(gml::kGlobal_execution_mode), 0);
    EXPECT_EQ(Int(character, gml::kSlot_weapon_ammo), 3);
    EXPECT_EQ(Int(character, gml::kSlot_weapon_flag), 0);
    EXPECT_EQ(GlobalReal(gml::kGlobal_saved_y), 140);
    EXPECT_EQ(gml::Var(character, gml::kSlot_new_instance).GetType(), gml::eGMLVarType_Undefined);
    ExpectReachUndone();
}

TEST_F(SecondCharacterExecution, ARunningDelayChangesNothingAtAll)
{
    BuildWorld();
    gml::GMLObjectInstance* character = MakeSecond(100, 100, 3);
    gml::Var(character, gml::kSlot_delay_timer) = 1;
    Global(gml::kGlobal_saved_x) = 7;
    Global(gml::kGlobal_execution_mode) = 9;
    gml::GMLObjectInstance* enemy = Downed(110, 100, gml::spr_97);
    gml::Var(enemy, gml::kSlot_image_xscale) = 2;
    gml::scr_player_execute_downed_enemy_alt(character, character);
    EXPECT_TRUE(Alive(character, obj_player_parent));
    EXPECT_TRUE(Alive(enemy, obj_enemy_knocked_down));
    EXPECT_EQ(gml::Var(character, gml::kSlot_weapon_ammo).GetType(), gml::eGMLVarType_Undefined);
    EXPECT_EQ(Int(character, gml::kSlot_weapon_flag), 20);
    EXPECT_EQ(GlobalReal(gml::kGlobal_saved_x), 7);
    EXPECT_EQ(GlobalReal(gml::kGlobal_execution_mode), 9);
    EXPECT_EQ(Real(enemy, gml::kSlot_image_xscale), 2);
}

// choose is one draw over the three objects: 30 draws at the middles of even thirtieths of the range give each
// ten times.
TEST_F(SecondCharacterExecution, TheThreeObjectsComeEquallyOften)
{
    BuildWorld();
    std::map<int32_t, int32_t> seen;
    constexpr int32_t kCalls = 30;
    for (int32_t call = 0; call < kCalls; ++call) {
        gml::GMLObjectInstance* character = MakeSecond(100, 100, 0);
        Downed(108, 100, gml::spr_97);
        ScriptRandom({(2 * call + 1) * 32768 / (2 * kCalls)});
        gml::scr_player_execute_downed_enemy_alt(character, character);
        Frame(); // the destroyed instances go
        for (gml::GMLObjectInstance* execution : Executions()) {
            ++seen[ObjectOf(gml::Var(execution, gml::kSlot_object_index))];
            gml::instance_destroy(execution);
        }
        Frame();
    }
    EXPECT_EQ(seen, (std::map<int32_t, int32_t>{{obj_execution_609, 10}, {obj_execution_610, 10},
                                                {obj_execution_611, 10}}));
}

// ---- The tables ----

TEST(ExecutionTables, HoldTheCountsOfTheirRows)
{
    const auto rows = gml::ExecutionObjectRows();
    ASSERT_EQ(rows.size(), 17u);
    std::vector<int32_t> overrides;
    for (const gml::ExecutionObjectRow& row : rows) {
        if (row.itemOverride != gml::kAnyOverride)
            overrides.push_back(row.itemOverride);
    }
    EXPECT_EQ(overrides, (std::vector<int32_t>{0, 1, 6, 5, 3})) << "tested in this order";
    EXPECT_EQ(rows.back().sprites[0], nullptr) << "the fallback comes last";
    EXPECT_EQ(gml::FinishingSpriteRows().size(), 8u);
    EXPECT_EQ(gml::SpriteForWeaponIndices().size(), 9u);
    EXPECT_EQ(gml::MaskCarrierRows().size(), 3u);
}

// Each finishing sprite but the unarmed one is the finishing move the weapon table gives the pair's weapon.
TEST(ExecutionTables, FinishingSpritesAgreeWithTheWeaponTable)
{
    int32_t matched = 0;
    for (const gml::FinishingSpriteRow& finishing : gml::FinishingSpriteRows()) {
        for (const gml::WeaponRow& row : gml::WeaponRows()) {
            if (row.playerWalk != finishing.pair[0] || row.playerAttack[0] != finishing.pair[1])
                continue;
            ++matched;
            EXPECT_EQ(row.finishingMove, finishing.sprite) << "weapon " << row.weapon;
        }
    }
    EXPECT_EQ(matched, 7) << "every row but sprites 364 and 281 pairs a weapon's walk and attack";
}

class SpriteForWeapon : public ExecutionWorld {};

TEST_F(SpriteForWeapon, GivesTheWalkOfWeapons0To7And16ElseSprite1)
{
    BuildWorld();
    gml::GMLObjectInstance* self = Make(obj_enemy_28);
    struct Row {
        gml::GMLVarHandle weapon;
        int32_t sprite;
    };
    const Row rows[] = {{gml::GMLVarHandle(0), spr_57},     {gml::GMLVarHandle(1), spr_64},
                        {gml::GMLVarHandle(2), spr_22},     {gml::GMLVarHandle(3), spr_15},
                        {gml::GMLVarHandle(4), spr_19},     {gml::GMLVarHandle(5), spr_109},
                        {gml::GMLVarHandle(6.0), spr_100},  {gml::GMLVarHandle(7), spr_137},
                        {gml::GMLVarHandle(16), spr_640},   {gml::GMLVarHandle(8), spr_1},
                        {gml::GMLVarHandle(15), spr_1},     {gml::GMLVarHandle(17), spr_1},
                        {gml::GMLVarHandle(2.5), spr_1},    {gml::GMLVarHandle(-123), spr_1},
                        {gml::GMLVarHandle(), spr_57}};
    for (const Row& row : rows) {
        const gml::GMLVarHandle sprite = gml::scr_player_sprite_for_weapon(self, self, row.weapon);
        ASSERT_NE(sprite.ToSprite(), nullptr);
        EXPECT_EQ(sprite.ToSprite()->GetIndex(), row.sprite) << "weapon " << row.weapon.ToReal();
    }
}

} // namespace
