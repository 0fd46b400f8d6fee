/*
 * Runs the player's weapon swap in small hand-built worlds and checks what it leaves in the
 * instances, the globals and the sound list. A test builds the world first, then places the
 * player, the floor weapons and any enemies, scripts the random draws if a weapon is going to be
 * laid down, and calls the script directly. Creation order matters, since the search takes the
 * first floor weapon in reach and measures from the first player instance. Several slots and
 * globals start at odd nonzero values, so that a reset can be told from a value left alone. The
 * last test goes past the search and calls the equip step itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scripts/combat/PlayerWeapons.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "tests/game/scripts/combat/PlayerActionWorld.h"

namespace {

using namespace gml::res;
using gml::Global;

// One weapon to place before the swap. Its index ends up choosing both the walking sprite and the
// element marked in the player array, and its ammo replaces the player's count.
struct FloorWeapon {
    double x;
    int32_t weapon;
    int32_t ammo;
};

// The sprite is held by pointer, so the test can tell an unarmed case by comparing addresses with
// gml::spr_1.
struct SwapCase {
    const char* name;
    const gml::GMLVarHandle* playerSprite;
    std::vector<FloorWeapon> floor; // on the player's row, created in this order
    int32_t sprite;                 // the player's sprite afterwards
    int32_t taken;                  // index into floor, -1 for none
    int32_t override = -1;          // weapon_index_override afterwards, -1 for not checked
};

// GoogleTest builds the test's name from this, so the names in a suite must be unique and made of
// letters and digits without spaces.
std::string SwapCaseName(const testing::TestParamInfo<SwapCase>& info) { return info.param.name; }

class WeaponSwap : public combattest::PlayerActionWorld, public testing::WithParamInterface<SwapCase> {};

// The player at (100, 100) with 9 rounds; an armed one lays its weapon down (two draws) before the search.
TEST_P(WeaponSwap, LaysTheWeaponDownAndTakesTheFirstFloorWeaponInReach)
{
    const SwapCase& c = GetParam();
    BuildWorld();
    gml::GMLObjectInstance* player = MakePlayer(*c.playerSprite, 100, 100, 0, 9);
    std::vector<gml::GMLObjectInstance*> floor;
    for (const FloorWeapon& weapon : c.floor)
        floor.push_back(MakeFloorWeapon(weapon.x, 100, weapon.weapon, weapon.ammo));
    // This compares addresses, not sprites, so gml::spr_1 is the one unarmed pose the suite
    // recognises. A case with another unarmed pose, such as spr_133, would wrongly expect a weapon
    // on the ground.
    const bool armed = c.playerSprite != &gml::spr_1;
    // Laying down uses one draw for the direction and one for the speed. Their values do not
    // matter here, so both are 0.
    if (armed)
        ScriptRandom({0, 0});

    gml::scr_player_throw_weapon(player, player);

    EXPECT_EQ(SpriteOf(player), c.sprite);
    EXPECT_EQ(Live(obj_thrown_weapon).size(), armed ? 1u : 0u) << "the weapon laid down";
    // With taken at -1 no index matches, so the whole floor has to survive. Otherwise exactly the
    // taken one must be gone, which also catches a swap that takes two.
    for (size_t i = 0; i < floor.size(); ++i)
        EXPECT_EQ(Alive(floor[i], obj_debris_7), int32_t(i) != c.taken) << "floor weapon " << i;
    if (c.taken >= 0) {
        // The rounds are replaced, not added: a player with 9 who takes a weapon with 5 ends with
        // 5, and one with 0 leaves him with 0.
        EXPECT_EQ(Int(player, gml::kSlot_ammo), c.floor[size_t(c.taken)].ammo);
        EXPECT_EQ(SoundsPlayed(), std::vector<int32_t>{snd_9});
        // The mode tells the two outcomes apart: 1 after a weapon was taken, 0 when the search
        // found nothing.
        EXPECT_EQ(GlobalReal(gml::kGlobal_execution_mode), 1);
        EXPECT_EQ(Element(gml::kGlobal_player_array_667, c.floor[size_t(c.taken)].weapon), 1);
    } else {
        EXPECT_EQ(Int(player, gml::kSlot_ammo), 9) << "laying down keeps the rounds";
        EXPECT_TRUE(SoundsPlayed().empty());
        EXPECT_EQ(GlobalReal(gml::kGlobal_execution_mode), 0);
    }
    // The override is the floor index minus 27, so index 30 gives 3. Cases that leave the default
    // of -1 skip the check.
    if (c.override >= 0) {
        EXPECT_EQ(Int(player, gml::kSlot_weapon_index_override), c.override);
    }
}

// The reach is strictly less than 32 pixels from x = 100: 132 is refused and 131.5 accepted. With
// weapons at 120 and 105 the farther one wins because it was created first. Where nothing is
// equipped, or the index is 26, the armed player is left with spr_1, the unarmed walk he gets by
// laying his weapon down.
INSTANTIATE_TEST_SUITE_P(
    Cases, WeaponSwap,
    testing::Values(
        SwapCase{"ArmedNothingInReach", &gml::spr_137, {}, spr_1, -1},
        SwapCase{"ArmedBesideWeapon2", &gml::spr_137, {{110, 2, 5}}, spr_22, 0},
        SwapCase{"TwoInReachTheFirstCreatedIsTaken", &gml::spr_137, {{120, 3, 1}, {105, 4, 1}}, spr_15, 0},
        SwapCase{"ThirtyTwoPixelsAwayIsOutOfReach", &gml::spr_137, {{132, 2, 5}}, spr_1, -1},
        SwapCase{"JustInsideIsTaken", &gml::spr_137, {{131.5, 2, 5}}, spr_22, 0},
        SwapCase{"Index30IsTheThrowableItem3", &gml::spr_137, {{110, 30, 1}}, spr_162, 0, 3},
        SwapCase{"Index26IsTakenWithoutASprite", &gml::spr_137, {{110, 26, 4}}, spr_1, 0},
        SwapCase{"UnarmedTakesWithoutLayingDown", &gml::spr_1, {{90, 5, 0}}, spr_109, 0},
        SwapCase{"AnEarlierOneOutOfReachIsSkipped", &gml::spr_1, {{140, 5, 0}, {95, 6, 2}}, spr_100, 1}),
    SwapCaseName);

class WeaponSwapScenario : public combattest::PlayerActionWorld {};

// The parameter is the address of an unarmed pose. There are no floor weapons in these worlds, so
// whatever changes comes from the steps before and around the search.
class UnarmedAlone : public combattest::PlayerActionWorld,
                     public testing::WithParamInterface<const gml::GMLVarHandle*> {};

TEST_P(UnarmedAlone, OnlyGetsTheCopiesAndTheGlobals)
{
    const gml::GMLVarHandle& unarmed = *GetParam();
    BuildWorld();
    gml::GMLObjectInstance* player = MakePlayer(unarmed, 100, 100, 45, 7);
    // These three start nonzero so that the zeros expected below prove a write.
    gml::Var(player, gml::kSlot_weapon_flag) = 20;
    Global(gml::kGlobal_execution_mode) = 9;
    Global(gml::kGlobal_player_flag_619) = 1;
    gml::scr_player_throw_weapon(player, player);
    EXPECT_EQ(Int(player, gml::kSlot_weapon_flag), 0);
    // The kind is the weapon index of the pose, with -123 standing for unarmed, and weapon_ammo is
    // a copy of the 7 rounds, which stay in ammo as well.
    EXPECT_EQ(Int(player, gml::kSlot_weapon_kind), -123);
    EXPECT_EQ(Int(player, gml::kSlot_weapon_ammo), 7);
    EXPECT_EQ(Int(player, gml::kSlot_active), 1);
    EXPECT_EQ(GlobalReal(gml::kGlobal_player_flag_619), 0);
    EXPECT_EQ(GlobalReal(gml::kGlobal_execution_mode), 0);
    EXPECT_EQ(gml::Var(player, gml::kSlot_sprite_index), unarmed);
    EXPECT_EQ(Int(player, gml::kSlot_ammo), 7);
    // This slot receives the weapon that was laid down, so an undefined value shows that none was
    // created.
    EXPECT_EQ(gml::Var(player, gml::kSlot_new_instance).GetType(), gml::eGMLVarType_Undefined);
    EXPECT_TRUE(Live(obj_thrown_weapon).empty());
    EXPECT_TRUE(SoundLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Sprites, UnarmedAlone, testing::Values(&gml::spr_1, &gml::spr_133),
                         [](const auto& info) { return info.index == 0 ? "Walk1" : "Punch133"; });

// 8 px a quarter turn anticlockwise from the facing; the direction is drawn before the speed.
TEST_F(WeaponSwapScenario, TheWeaponLaidDownSlidesOffToThePlayersLeft)
{
    BuildWorld();
    gml::GMLObjectInstance* player = MakePlayer(gml::spr_64, 100, 100, 30, 4);
    // A draw r counts as r / 32768, so these give 0.25 for the direction and 0.5 for the speed.
    // Two different fractions make a swapped order of draws show up.
    ScriptRandom({8192, 16384});
    gml::scr_player_throw_weapon(player, player);
    // This has to be an ASSERT: front() on an empty list is undefined behaviour, so the test must
    // stop here.
    ASSERT_EQ(Live(obj_thrown_weapon).size(), 1u);
    gml::GMLObjectInstance* laid = Live(obj_thrown_weapon).front();
    EXPECT_EQ(gml::Var(player, gml::kSlot_new_instance).ToInstance(), laid);
    // The facing is 30, so a quarter turn anticlockwise is 120.
    EXPECT_DOUBLE_EQ(Real(laid, gml::kSlot_x), 100 + gml::lengthdir_x(8, 120));
    EXPECT_DOUBLE_EQ(Real(laid, gml::kSlot_y), 100 + gml::lengthdir_y(8, 120));
    EXPECT_EQ(Int(laid, gml::kSlot_image_index), 1) << "the player's weapon index";
    // The direction spreads over 40 degrees from 70 past the facing, centred on the quarter turn:
    // 30 + 70 + 10 = 110 here. The speed starts at 1 and grows by up to 2, which gives 2.
    EXPECT_DOUBLE_EQ(Real(laid, gml::kSlot_direction), 30 + 70 + 40 * 0.25);
    EXPECT_DOUBLE_EQ(Real(laid, gml::kSlot_speed), 1 + 2 * 0.5);
    EXPECT_EQ(Int(laid, gml::kSlot_ammo), 4);
    EXPECT_EQ(SpriteOf(player), spr_1);
}

// Kept as the game has it: a pose the weapon index does not know lays down a weapon of that undefined index.
TEST_F(WeaponSwapScenario, APoseWithoutAWeaponIndexLaysDownFrameZero)
{
    BuildWorld();
    gml::GMLObjectInstance* player = MakePlayer(gml::spr_1128, 100, 100, 0, 2);
    ScriptRandom({0, 0});
    gml::scr_player_throw_weapon(player, player);
    // The undefined index differs from -123, the unarmed value, so the swap still treats the
    // player as holding something and lays it down.
    EXPECT_EQ(gml::Var(player, gml::kSlot_weapon_kind).GetType(), gml::eGMLVarType_Undefined);
    ASSERT_EQ(Live(obj_thrown_weapon).size(), 1u);
    EXPECT_EQ(Real(Live(obj_thrown_weapon).front(), gml::kSlot_image_index), 0.0);
}

TEST_F(WeaponSwapScenario, EveryMemberOfTheFamilyTakesTheWeaponAndItsRounds)
{
    BuildWorld();
    gml::GMLObjectInstance* player = MakePlayer(gml::spr_1, 100, 100, 0, 0);
    gml::GMLObjectInstance* carrier = Make(obj_player_variant_160, 10, 10);
    // This lies 10 pixels from the player but about 135 from the carrier, so the pick-up succeeds
    // only if the distance is not taken from the caller, which is the carrier.
    MakeFloorWeapon(110, 100, 16, 3);
    gml::scr_player_throw_weapon(carrier, carrier);
    EXPECT_EQ(SpriteOf(player), spr_640) << "the distance is measured from the family's first instance";
    EXPECT_EQ(SpriteOf(carrier), spr_640);
    EXPECT_EQ(Int(player, gml::kSlot_ammo), 3);
    EXPECT_EQ(Int(carrier, gml::kSlot_ammo), 3);
    EXPECT_EQ(GlobalReal(gml::kGlobal_screen_flag_648), 0);
}

// A state in which the swap must refuse to start, either through the delay timer or through the
// sprite.
struct Blocked {
    const char* name;
    const gml::GMLVarHandle* sprite;
    int32_t delay;
};

class BlockedSwap : public combattest::PlayerActionWorld, public testing::WithParamInterface<Blocked> {};

// The refusal comes after the hold count is cleared but before the weapon index is copied, so
// weapon_flag drops to 0 while weapon_kind stays undefined and the execution mode keeps its 7.
TEST_P(BlockedSwap, OnlyClearsTheHoldCount)
{
    const Blocked& b = GetParam();
    BuildWorld();
    gml::GMLObjectInstance* player = MakePlayer(*b.sprite, 100, 100, 0, 6);
    gml::Var(player, gml::kSlot_delay_timer) = b.delay;
    gml::Var(player, gml::kSlot_weapon_flag) = 20;
    Global(gml::kGlobal_execution_mode) = 7;
    // Five pixels away and loaded, so an unblocked player would take it.
    gml::GMLObjectInstance* floor = MakeFloorWeapon(105, 100, 2, 5);
    gml::scr_player_throw_weapon(player, player);
    EXPECT_EQ(Int(player, gml::kSlot_weapon_flag), 0);
    EXPECT_EQ(gml::Var(player, gml::kSlot_weapon_kind).GetType(), gml::eGMLVarType_Undefined);
    EXPECT_EQ(gml::Var(player, gml::kSlot_sprite_index), *b.sprite);
    EXPECT_EQ(GlobalReal(gml::kGlobal_execution_mode), 7);
    EXPECT_TRUE(Alive(floor, obj_debris_7));
    EXPECT_TRUE(Live(obj_thrown_weapon).empty());
}

// The first case uses a sprite that swaps normally in the WeaponSwap suite, which leaves the timer
// as the sole obstacle. The others have a timer of 0, so the sprite alone has to block.
INSTANTIATE_TEST_SUITE_P(Cases, BlockedSwap,
                         testing::Values(Blocked{"DelayTimer1", &gml::spr_137, 1},
                                         Blocked{"Sprite364", &gml::spr_364, 0},
                                         Blocked{"Sprite984", &gml::spr_984, 0},
                                         Blocked{"Sprite365", &gml::spr_365, 0},
                                         Blocked{"Sprite439", &gml::spr_439, 0}),
                         [](const testing::TestParamInfo<Blocked>& info) { return info.param.name; });

// One popup and one bonus for two enemies in state 1; each keeps its bit, so a later loaded pick-up gives none.
TEST_F(WeaponSwapScenario, TheLoadedWeaponBonusIsGivenOncePerEnemy)
{
    BuildWorld();
    Global(gml::kGlobal_combo_multiplier) = 2;
    Global(gml::kGlobal_score) = 1000;
    gml::GMLObjectInstance* player = MakePlayer(gml::spr_1, 100, 100, 0, 0);
    std::vector<gml::GMLObjectInstance*> enemies;
    for (int32_t i = 0; i < 2; ++i) {
        enemies.push_back(MakeWithSprite(obj_enemy_28, 200, 40 + 40 * i, gml::spr_43));
        gml::Var(enemies.back(), gml::kSlot_ai_state) = 1;
        // Bit 1 is set beforehand to show that the bonus adds its bit 8 and keeps the rest: 1 | 8
        // = 9.
        gml::Var(enemies.back(), gml::kSlot_flags) = 1;
    }
    // Same state as the other two but with another sprite and no flags. The swap sets its active
    // slot, yet gives it no bonus bit.
    gml::GMLObjectInstance* waking = MakeWithSprite(obj_enemy_28, 250, 40, gml::spr_34);
    gml::Var(waking, gml::kSlot_ai_state) = 1;
    gml::GMLObjectInstance* weapon = MakeFloorWeapon(110, 100, 0, 20);

    gml::scr_player_throw_weapon(player, player);

    ASSERT_EQ(Live(obj_score_popup).size(), 1u);
    gml::GMLObjectInstance* popup = Live(obj_score_popup).front();
    // The popup is created on behalf of the floor weapon: its handle lands in that instance's slot
    // and its position is the weapon's, raised by 12 pixels.
    EXPECT_EQ(gml::Var(weapon, gml::kSlot_new_instance).ToInstance(), popup);
    EXPECT_EQ(Real(popup, gml::kSlot_x), 110);
    EXPECT_EQ(Real(popup, gml::kSlot_y), 100 - 12);
    EXPECT_EQ(*gml::Var(popup, gml::kSlot_title_text).ToString(), u"+120 PICK-UP") << "no space is inserted";
    // The 1000 from the start plus the 120 shown in the popup. Two enemies qualified, but the
    // amount is added once.
    EXPECT_EQ(GlobalReal(gml::kGlobal_score), 1120);
    gml::GMLList* stats = Global(gml::kGlobal_stats_list).ToList();
    ASSERT_EQ(gml::ds_list_size(stats), 1);
    EXPECT_EQ(*stats->front().ToString(), u"Armed pick-up");
    for (gml::GMLObjectInstance* enemy : enemies)
        EXPECT_EQ(Int(enemy, gml::kSlot_flags), 1 | 8);
    EXPECT_EQ(Int(waking, gml::kSlot_active), 1);
    EXPECT_EQ(gml::Var(waking, gml::kSlot_flags).GetType(), gml::eGMLVarType_Undefined)
        << "an unarmed enemy earns nothing";
    EXPECT_EQ(GlobalReal(gml::kGlobal_pickup_bonus_found), 1);

    // The first pick-up left the player armed, so this call lays that weapon down and needs its
    // two draws. Both enemies already carry bit 8, so the found flag falls back to 0.
    MakeFloorWeapon(95, 100, 1, 6);
    ScriptRandom({0, 0});
    gml::scr_player_throw_weapon(player, player);
    EXPECT_EQ(SpriteOf(player), spr_64);
    EXPECT_EQ(Live(obj_score_popup).size(), 1u) << "no second popup";
    EXPECT_EQ(GlobalReal(gml::kGlobal_score), 1120);
    EXPECT_EQ(gml::ds_list_size(stats), 1);
    EXPECT_EQ(GlobalReal(gml::kGlobal_pickup_bonus_found), 0);
}

TEST_F(WeaponSwapScenario, AnEmptyFloorWeaponVisitsNoEnemy)
{
    BuildWorld();
    gml::GMLObjectInstance* player = MakePlayer(gml::spr_1, 100, 100, 0, 0);
    gml::GMLObjectInstance* enemy = MakeWithSprite(obj_enemy_28, 200, 40, gml::spr_1408);
    // Starts at 1 because a loaded pick-up without a bonus would set it to 0. Keeping the 1 shows
    // that the enemy pass was skipped altogether.
    Global(gml::kGlobal_pickup_bonus_found) = 1;
    MakeFloorWeapon(110, 100, 2, 0);
    gml::scr_player_throw_weapon(player, player);
    EXPECT_EQ(SpriteOf(player), spr_22);
    EXPECT_EQ(gml::Var(enemy, gml::kSlot_active).GetType(), gml::eGMLVarType_Undefined);
    EXPECT_EQ(GlobalReal(gml::kGlobal_pickup_bonus_found), 1) << "keeps its last value";
    EXPECT_TRUE(Live(obj_score_popup).empty());
}

// The weapon index of the floor weapon against the walking sprites the Part lists.
TEST_F(WeaponSwapScenario, EquippingGivesTheWalkingSpriteOfEachWeapon)
{
    // The position in the array is the weapon index, so the order must not change: spr_57 belongs
    // to weapon 0 and spr_1422 to weapon 25.
    const int32_t walks[] = {spr_57,  spr_64,   spr_22,   spr_15,   spr_19,   spr_109,  spr_100,
                             spr_137, spr_168,  spr_177,  spr_175,  spr_173,  spr_323,  spr_301,
                             spr_302, spr_322,  spr_640,  spr_1411, spr_1293, spr_1292, spr_956,
                             spr_1100, spr_1294, spr_1285, spr_1286, spr_1422};
    BuildWorld();
    gml::GMLObjectInstance* player = MakePlayer(gml::spr_1);
    for (int32_t weapon = 0; weapon < 26; ++weapon) {
        // The place does not matter, since the equip step is handed the weapon directly and no
        // distance is checked.
        gml::GMLObjectInstance* floor = MakeFloorWeapon(0, 0, weapon, 0);
        gml::scr_player_equip_floor_weapon(floor, player);
        EXPECT_EQ(SpriteOf(player), walks[weapon]) << "weapon " << weapon;
        EXPECT_EQ(Element(gml::kGlobal_player_array_667, weapon), 1);
    }
    struct Edge {
        double index;
        int32_t sprite;
        double override;
    };
    // 26 changes nothing; 26.5 is above 26; a negative index marks nothing.
    for (const Edge& e : {Edge{26, spr_1, 0}, Edge{26.5, spr_162, -0.5}, Edge{27, spr_162, 0}, Edge{-1, spr_1, 0}}) {
        // Each round starts afresh, or the sprite and override of the previous index could hide a
        // missing write. The screen flag goes back to 1 because the equip step clears it, even for
        // an index that changes no sprite.
        gml::Var(player, gml::kSlot_sprite_index) = gml::spr_1;
        gml::Var(player, gml::kSlot_weapon_index_override) = 0;
        Global(gml::kGlobal_screen_flag_648) = 1;
        gml::GMLObjectInstance* floor = Make(obj_debris_7);
        gml::Var(floor, gml::kSlot_image_index) = e.index;
        gml::scr_player_equip_floor_weapon(floor, player);
        EXPECT_EQ(SpriteOf(player), e.sprite) << "index " << e.index;
        EXPECT_EQ(Real(player, gml::kSlot_weapon_index_override), e.override);
        EXPECT_EQ(GlobalReal(gml::kGlobal_screen_flag_648), 0);
    }
    // Index 26 is marked as well, although it brings no sprite.
    EXPECT_EQ(Element(gml::kGlobal_player_array_667, 26), 1);
    EXPECT_EQ(Element(gml::kGlobal_player_array_667, 27), 1);
}

} // namespace
