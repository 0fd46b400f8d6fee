/*
 * Checks the lookups between sprites, weapon indices and ammunition, in both directions the game
 * uses: from a sprite to a weapon, and from a weapon or sprite to a round count. A test builds a
 * world, makes an instance to act as self, sets the slots the script reads and compares the
 * returned handle's type as well as its value, because Int, Real and undefined results mean
 * different things here. Ammunition is a side effect on self, so it usually starts at a marker
 * value that shows whether it was written. The scripts overlap but disagree on some sprites, and
 * several cases pin those differences down.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/scripts/combat/WeaponTables.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/runtime/values/GMLOperators.h"
#include "tests/game/scripts/combat/CombatWorld.h"

namespace {

using namespace gml::res;

// None of the ammunition counts expected from a table equals 99, so finding it afterwards means
// the script left the slot alone.
constexpr int32_t kStartAmmo = 99;

class WeaponScripts : public combattest::CombatWorld {};

// Each cell of every row, the two player columns first.
TEST_F(WeaponScripts, EveryTableSpriteGivesTheWeaponOfItsRow)
{
    BuildWorld();
    gml::GMLObjectInstance* self = Make(obj_player);
    int32_t tested = 0;
    for (const gml::WeaponRow& row : gml::WeaponRows()) {
        // These four columns hold a single sprite, the ones below several. All are gathered into
        // one list, so that a cell is tested the same way whichever column it comes from.
        std::vector<const gml::GMLVarHandle*> sprites = {row.playerWalk, row.carrierWalk, row.finishingMove,
                                                         row.enemyMelee};
        for (const gml::SpriteCell& cell :
             {row.playerAttack, row.carrierAttack, row.enemyWalk, row.enemyStand, row.other})
            sprites.insert(sprites.end(), cell.begin(), cell.end());
        for (const gml::GMLVarHandle* sprite : sprites) {
            // A weapon need not have a sprite in each column, and the gap is a null pointer.
            if (!sprite)
                continue;
            ++tested;
            const gml::GMLVarHandle weapon = gml::scr_weapon_from_sprite(self, self, *sprite);
            EXPECT_EQ(weapon.GetType(), gml::eGMLVarType_Int);
            EXPECT_EQ(weapon.ToInt(), row.weapon) << "sprite " << sprite->ToSprite()->GetIndex();
        }
    }
    // A fixed total, so that a row or cell lost from the table fails the test instead of quietly
    // shrinking the loop. It has to be updated when the table changes.
    EXPECT_EQ(tested, 112);
    EXPECT_EQ(gml::Var(self, gml::kSlot_ammo).GetType(), gml::eGMLVarType_Undefined) << "no draw, no ammunition";
}

// The weapon is a double and its type a separate field because a clamped result comes back as Real
// while the others are Int. Empty draws mean that the case expects no random number to be used.
struct FromSpriteCase {
    const char* name;
    const gml::GMLVarHandle* sprite; // null: the number 57, not a sprite
    int32_t override;
    std::vector<int32_t> draws;
    bool inRoom14;
    double weapon;
    gml::GMLVarType kind;
    int32_t ammo;
};

std::string WeaponCaseName(const testing::TestParamInfo<FromSpriteCase>& info) { return info.param.name; }

class WeaponFromSprite : public combattest::CombatWorld, public testing::WithParamInterface<FromSpriteCase> {};

TEST_P(WeaponFromSprite, GivesTheWeaponAndAmmunition)
{
    const FromSpriteCase& c = GetParam();
    BuildWorld(c.inRoom14 ? rm_14 : rm_1);
    // An enemy is enough as self: the script works from the sprite passed in, and takes the
    // override and writes the ammunition on this instance.
    gml::GMLObjectInstance* self = Make(obj_enemy_28);
    gml::Var(self, gml::kSlot_ammo) = kStartAmmo;
    gml::Var(self, gml::kSlot_weapon_index_override) = c.override;
    const gml::GMLVarHandle sprite = c.sprite ? *c.sprite : gml::GMLVarHandle(57);
    if (!c.draws.empty())
        ScriptRandom(c.draws);
    const gml::GMLVarHandle weapon = gml::scr_weapon_from_sprite(self, self, sprite);
    EXPECT_EQ(weapon.GetType(), c.kind);
    EXPECT_EQ(weapon.ToReal(), c.weapon);
    EXPECT_EQ(gml::Var(self, gml::kSlot_ammo).ToInt(), c.ammo);
}

const gml::GMLVarType kInt = gml::eGMLVarType_Int;
const gml::GMLVarType kReal = gml::eGMLVarType_Real;

// An item holder gives 27 plus the override, so 3 becomes 30. Drawn weapons get their ammunition
// at once, 24 rounds for weapon 0 and 2 for weapon 6, while a drawn 3 leaves the 99 in place. In
// room 14 a drawn 0 therefore becomes weapon 2 with 24 rounds, and a drawn 6 becomes weapon 5 with
// 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, WeaponFromSprite,
    testing::Values(
        FromSpriteCase{"ItemHolderWithOverride0", &gml::spr_162, 0, {}, false, 27, kInt, kStartAmmo},
        FromSpriteCase{"ItemHolderWithOverride3", &gml::spr_162, 3, {}, false, 30, kInt, kStartAmmo},
        FromSpriteCase{"UnarmedWalk", &gml::spr_1, 0, {}, false, -123, kInt, kStartAmmo},
        FromSpriteCase{"Punch", &gml::spr_133, 0, {}, false, -123, kInt, kStartAmmo},
        FromSpriteCase{"ItemThrow", &gml::spr_171, 0, {}, false, -123, kInt, kStartAmmo},
        FromSpriteCase{"Sprite1128", &gml::spr_1128, 0, {}, false, -123, kInt, kStartAmmo},
        FromSpriteCase{"Sprite1129", &gml::spr_1129, 0, {}, false, -123, kInt, kStartAmmo},
        FromSpriteCase{"TheNumber57", nullptr, 0, {}, false, -123, kInt, kStartAmmo},
        // round(r / 32768 * 6): 2730 rounds down to 0, 2731 up to 1, 32767 to 6.
        FromSpriteCase{"RandomDrawOf0", &gml::spr_345, 0, {2730}, false, 0, kInt, 24},
        FromSpriteCase{"RandomDrawOf1", &gml::spr_305, 0, {2731}, false, 1, kInt, 6},
        FromSpriteCase{"RandomDrawOf3", &gml::spr_299, 0, {16384}, false, 3, kInt, kStartAmmo},
        FromSpriteCase{"RandomDrawOf6", &gml::spr_874, 0, {32767}, false, 6, kInt, 2},
        // In room 14 the weapon is clamped to 2..5 after the ammunition of the drawn weapon was set.
        FromSpriteCase{"Room14ClampsUpKeepingTheDrawnAmmo", &gml::spr_313, 0, {0}, true, 2, kReal, 24},
        FromSpriteCase{"Room14ClampsDown", &gml::spr_283, 0, {32767}, true, 5, kReal, 2},
        FromSpriteCase{"Room14TableSpriteUnclamped", &gml::spr_57, 0, {}, true, 0, kInt, kStartAmmo}),
    WeaponCaseName);

// The weapon is a function rather than a value, so the handle is created inside the running test,
// after BuildWorld, and not while the parameter table is set up. The lambdas must stay without
// captures to convert to this pointer.
struct AmmoCase {
    const char* name;
    gml::GMLVarHandle (*weapon)();
    int32_t ammo;
};

std::string AmmoName(const testing::TestParamInfo<AmmoCase>& info) { return info.param.name; }

class SetAmmoForWeapon : public combattest::CombatWorld, public testing::WithParamInterface<AmmoCase> {};

TEST_P(SetAmmoForWeapon, SetsTheCountOfAListedWeaponOnly)
{
    BuildWorld();
    gml::GMLObjectInstance* self = Make(obj_player);
    gml::Var(self, gml::kSlot_ammo) = kStartAmmo;
    gml::scr_set_ammo_for_weapon(self, self, GetParam().weapon());
    EXPECT_EQ(gml::Var(self, gml::kSlot_ammo).ToInt(), GetParam().ammo);
}

// Real and Int compare by value, so 6.0 finds weapon 6, but 2.5 is not rounded to a neighbour and
// matches nothing. An index without an entry leaves the old count instead of clearing it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetAmmoForWeapon,
    testing::Values(AmmoCase{"Weapon0", [] { return gml::GMLVarHandle(0); }, 24},
                    AmmoCase{"Weapon6AsReal", [] { return gml::GMLVarHandle(6.0); }, 2},
                    AmmoCase{"Weapon25", [] { return gml::GMLVarHandle(25); }, 30},
                    AmmoCase{"GunfireWeapon10Unlisted", [] { return gml::GMLVarHandle(10); }, kStartAmmo},
                    AmmoCase{"Real2Point5", [] { return gml::GMLVarHandle(2.5); }, kStartAmmo},
                    AmmoCase{"NoWeapon", [] { return gml::GMLVarHandle(-123); }, kStartAmmo},
                    AmmoCase{"UndefinedCountsAs0", [] { return gml::GMLVarHandle(); }, 24}),
    AmmoName);

TEST_F(WeaponScripts, AmmunitionBySpriteUsesItsOwnTableAndGives0)
{
    BuildWorld();
    gml::GMLObjectInstance* self = Make(obj_player);
    gml::Var(self, gml::kSlot_ammo) = kStartAmmo;
    const gml::GMLVarHandle result = gml::scr_set_ammo_for_sprite(self, self, gml::spr_57);
    EXPECT_EQ(result.GetType(), gml::eGMLVarType_Int);
    EXPECT_EQ(result.ToInt(), 0);
    EXPECT_EQ(gml::Var(self, gml::kSlot_ammo).ToInt(), 20) << "the weapon table gives weapon 0 24 rounds";
    // The 20 from the first call now serves as the marker. The sprite belongs to weapon 0, as the
    // pose cases show, but this table does not list it.
    gml::scr_set_ammo_for_sprite(self, self, gml::spr_40);
    EXPECT_EQ(gml::Var(self, gml::kSlot_ammo).ToInt(), 20) << "an attack sprite has no entry";
}

// An empty weapon means an undefined result, which is not the same as -123, the answer for an
// unarmed pose.
struct PlayerPoseCase {
    const char* name;
    const gml::GMLVarHandle* sprite; // null: no player-family instance
    int32_t override;
    std::optional<int32_t> weapon; // none: undefined
};

std::string PoseName(const testing::TestParamInfo<PlayerPoseCase>& info) { return info.param.name; }

class PlayerWeaponIndex : public combattest::CombatWorld, public testing::WithParamInterface<PlayerPoseCase> {};

// The pose is the first player-family instance's: the player, made before a body carrier.
TEST_P(PlayerWeaponIndex, ReadsTheFirstPlayerFamilyInstance)
{
    const PlayerPoseCase& c = GetParam();
    BuildWorld();
    // Without a sprite the world holds just an enemy: the script still has a valid self, but there
    // is no player instance to read.
    gml::GMLObjectInstance* self = Make(c.sprite ? obj_player : obj_enemy_28);
    gml::Var(self, gml::kSlot_weapon_index_override) = c.override;
    if (c.sprite) {
        gml::Var(self, gml::kSlot_sprite_index) = *c.sprite;
        gml::GMLObjectInstance* carrier = Make(obj_player_variant_160);
        // A decoy: spr_57 is weapon 0, so reading the carrier instead of the player would give 0
        // in place of results such as 18 or 30.
        gml::Var(carrier, gml::kSlot_sprite_index) = gml::spr_57;
    }
    const gml::GMLVarHandle weapon = gml::scr_player_weapon_index(self, self);
    // An undefined handle has no number to compare, so the test ends here.
    if (!c.weapon) {
        EXPECT_EQ(weapon.GetType(), gml::eGMLVarType_Undefined);
        return;
    }
    EXPECT_EQ(weapon.GetType(), gml::eGMLVarType_Int);
    EXPECT_EQ(weapon.ToInt(), *c.weapon);
}

// This lookup knows fewer poses than scr_weapon_from_sprite: spr_1128 is undefined here but -123
// there. Code that tests for -123 must not take the two for interchangeable.
INSTANTIATE_TEST_SUITE_P(Cases, PlayerWeaponIndex,
                         testing::Values(PlayerPoseCase{"NoFamilyInstance", nullptr, 0, std::nullopt},
                                         PlayerPoseCase{"WalkingSprite", &gml::spr_1293, 0, 18},
                                         PlayerPoseCase{"AttackSprite40", &gml::spr_40, 0, 0},
                                         PlayerPoseCase{"SecondAttackSpriteOfWeapon6", &gml::spr_96, 0, 6},
                                         PlayerPoseCase{"ItemHolderWithOverride3", &gml::spr_162, 3, 30},
                                         PlayerPoseCase{"Unarmed", &gml::spr_1, 0, -123},
                                         PlayerPoseCase{"BodyCarrierWalk", &gml::spr_330, 0, std::nullopt},
                                         PlayerPoseCase{"EnemyWalk", &gml::spr_43, 0, std::nullopt},
                                         PlayerPoseCase{"Sprite1128", &gml::spr_1128, 0, std::nullopt}),
                         PoseName);

TEST_F(WeaponScripts, WalkSpritesAreTheListedWalkingPosesOnly)
{
    BuildWorld();
    gml::GMLObjectInstance* self = Make(obj_player);
    // This loop takes its sprites from the same list the code provides, so it cannot notice a
    // wrong entry. The literal cases below do that.
    for (const gml::GMLVarHandle* sprite : gml::PlayerWalkSprites())
        EXPECT_EQ(gml::scr_is_player_walk_sprite(self, self, *sprite).ToInt(), 1) << sprite->ToSprite()->GetIndex();
    // The sprites are held by reference, which works because they are globals that outlive the
    // table. The unarmed walk spr_1 and the item holder spr_162 count as walking, the attack
    // sprite spr_40 does not.
    struct {
        const gml::GMLVarHandle& sprite;
        int32_t walk;
    } const cases[] = {{gml::spr_956, 0}, {gml::spr_954, 0}, {gml::spr_40, 0}, {gml::spr_1, 1}, {gml::spr_162, 1},
                       {gml::spr_330, 1}, {gml::spr_1422, 1}};
    for (const auto& c : cases) {
        const gml::GMLVarHandle walk = gml::scr_is_player_walk_sprite(self, self, c.sprite);
        EXPECT_EQ(walk.GetType(), gml::eGMLVarType_Int);
        EXPECT_EQ(walk.ToInt(), c.walk) << c.sprite.ToSprite()->GetIndex();
    }
    EXPECT_EQ(gml::scr_is_player_walk_sprite(self, self, gml::GMLVarHandle(57)).ToInt(), 0) << "a number is no sprite";
}

// A fake of a built script is called in its place, so that handler tests stay isolated from it.
TEST_F(WeaponScripts, AFakeStandsInForTheBuiltScript)
{
    BuildWorld();
    gml::GMLObjectInstance* self = Make(obj_player);
    // The two instances come as separate parameters, and the script's own arguments follow in the
    // list. The check inside proves that the sprite reaches the fake unchanged.
    FakeStub("scr_weapon_from_sprite", [](gml::GMLObjectInstance*, gml::GMLObjectInstance*,
                                          std::initializer_list<gml::GMLVarHandle> arguments) {
        EXPECT_TRUE(*arguments.begin() == gml::spr_57);
        return gml::GMLVarHandle(11);
    });
    // The real script gives 0 for this sprite, so 11 can come only from the fake.
    EXPECT_EQ(gml::scr_weapon_from_sprite(self, self, gml::spr_57).ToInt(), 11);
    EXPECT_EQ(gml::scr_set_ammo_for_sprite(self, self, gml::spr_57).ToInt(), 0) << "other scripts stay real";
    // Ending the world removes the fakes, so the registry is checked after it. A fake left behind
    // would leak into the tests that run later in the same process.
    EndWorld();
    EXPECT_EQ(gml::GMLStubRegistry::FakeFor("scr_weapon_from_sprite"), nullptr);
}

} // namespace
