#include "game/scripts/combat/WeaponTables.h"

#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

namespace {

// A namespace of its own: unity batches meet other files' enums with the same enumerator names.
namespace weapon_rows {
using enum WeaponAttack;

// weapon, attack, player walking, player attack, carrier walking, carrier attack, finishing move, enemy walking,
// enemy standing, enemy melee attack, other.
constexpr WeaponRow kWeaponRows[] = {
    {0, Gunfire, &spr_57, {&spr_40}, nullptr, {}, nullptr, {&spr_43, &spr_625}, {&spr_620, &spr_621}, nullptr,
     {&spr_42, &spr_1123}},
    {1, Gunfire, &spr_64, {&spr_41}, nullptr, {}, nullptr, {&spr_114, &spr_647}, {&spr_619, &spr_646}, nullptr,
     {&spr_120}},
    {2, Swing, &spr_22, {&spr_18}, nullptr, {}, &spr_430, {&spr_111}, {&spr_614}, &spr_117, {}},
    {3, Swing, &spr_15, {&spr_5}, nullptr, {}, &spr_431, {&spr_110}, {&spr_615}, &spr_116, {}},
    {4, Swing, &spr_19, {&spr_87}, nullptr, {}, &spr_427, {&spr_112}, {&spr_613}, &spr_118, {}},
    {5, Swing, &spr_109, {&spr_4}, nullptr, {}, &spr_415, {&spr_60}, {&spr_617}, &spr_115, {}},
    {6, Gunfire, &spr_100, {&spr_95, &spr_96}, &spr_330, {&spr_336, &spr_337}, nullptr, {&spr_94}, {&spr_616},
     nullptr, {&spr_121, &spr_122}},
    {7, Gunfire, &spr_137, {&spr_139}, &spr_325, {&spr_332}, nullptr, {&spr_138}, {&spr_623}, nullptr, {}},
    {8, Swing, &spr_168, {&spr_167}, nullptr, {}, nullptr, {}, {}, nullptr, {}},
    {9, Gunfire, &spr_177, {&spr_178}, &spr_327, {&spr_333}, nullptr, {}, {}, nullptr,
     {&spr_808, &spr_809, &spr_810}},
    {10, Gunfire, &spr_175, {&spr_176}, &spr_328, {&spr_334}, nullptr, {}, {}, nullptr, {}},
    {11, Gunfire, &spr_173, {&spr_174}, &spr_329, {&spr_335}, nullptr, {}, {}, nullptr, {}},
    {12, Gunfire, &spr_323, {&spr_324}, &spr_331, {&spr_338}, nullptr, {}, {}, nullptr, {}},
    {13, Swing, &spr_301, {&spr_303}, nullptr, {}, nullptr, {}, {}, nullptr, {}},
    {14, Swing, &spr_302, {&spr_304}, nullptr, {}, nullptr, {}, {}, nullptr, {}},
    {15, Swing, &spr_322, {&spr_321}, nullptr, {}, nullptr, {}, {}, nullptr, {}},
    {16, Swing, &spr_640, {&spr_641}, nullptr, {}, &spr_644, {&spr_626}, {&spr_618}, &spr_649, {}},
    {17, Swing, &spr_1411, {&spr_134}, nullptr, {}, &spr_1412, {}, {}, nullptr, {}},
    {18, Swing, &spr_1293, {&spr_1282}, nullptr, {}, &spr_1288, {}, {}, nullptr, {}},
    {19, Swing, &spr_1292, {&spr_1284}, nullptr, {}, &spr_1287, {}, {}, nullptr, {}},
    {20, Swing, &spr_956, {&spr_954}, nullptr, {}, nullptr, {}, {}, nullptr, {}},
    {21, Swing, &spr_1100, {&spr_1101}, nullptr, {}, nullptr, {}, {}, nullptr, {}},
    {22, Swing, &spr_1294, {&spr_1295}, nullptr, {}, &spr_1296, {}, {}, nullptr, {}},
    {23, Swing, &spr_1285, {&spr_1281}, nullptr, {}, &spr_1290, {}, {}, nullptr, {}},
    {24, Swing, &spr_1286, {&spr_1283}, nullptr, {}, &spr_1297, {}, {}, nullptr, {}},
    {25, Gunfire, &spr_1422, {&spr_1423}, nullptr, {}, nullptr, {}, {}, nullptr, {}},
};
} // namespace weapon_rows
using weapon_rows::kWeaponRows;

constexpr const GMLVarHandle* kRandomWeaponSprites[] = {&spr_345, &spr_305, &spr_283, &spr_313,
                                                        &spr_755, &spr_874, &spr_299};

// The player characters' unarmed walk, its punch and the throw of the item.
constexpr const GMLVarHandle* kUnarmedPlayerSprites[] = {&spr_1, &spr_133, &spr_171};

// Tested in this order; weapons 0, 7 and 12 start with other counts than the sprite table gives them.
constexpr AmmoByWeapon kAmmoByWeapon[] = {{0, 24}, {1, 6}, {6, 2}, {7, 13}, {9, 30}, {11, 20}, {12, 35}, {25, 30}};
constexpr AmmoBySprite kAmmoBySprite[] = {{&spr_137, 12}, {&spr_323, 32}, {&spr_64, 6}, {&spr_100, 2}, {&spr_57, 20}};

// The player walking sprites of every weapon but 20 (sprite 956 is not a walk here), the carrier's walks, and the
// unarmed walk, the item holder and further walking poses.
constexpr const GMLVarHandle* kPlayerWalkSprites[] = {
    &spr_57, &spr_64, &spr_22, &spr_15, &spr_19, &spr_109, &spr_100, &spr_137, &spr_168,
    &spr_177, &spr_175, &spr_173, &spr_323, &spr_301, &spr_302, &spr_322, &spr_640, &spr_1411,
    &spr_1293, &spr_1292, &spr_1100, &spr_1294, &spr_1285, &spr_1286, &spr_1422,
    &spr_325, &spr_327, &spr_328, &spr_329, &spr_330, &spr_331,
    &spr_1, &spr_162, &spr_364, &spr_366, &spr_367, &spr_446, &spr_561, &spr_643, &spr_984, &spr_1031,
    &spr_1128, &spr_1156,
};

// GML value equality: a sprite value equals a sprite constant only when both name the same sprite.
bool Names(const GMLVarHandle* constant, const GMLVarHandle& sprite) { return constant && sprite == *constant; }

bool AnyNames(std::span<const GMLVarHandle* const> constants, const GMLVarHandle& sprite)
{
    for (const GMLVarHandle* constant : constants) {
        if (Names(constant, sprite))
            return true;
    }
    return false;
}

bool RowShows(const WeaponRow& row, const GMLVarHandle& sprite)
{
    return Names(row.playerWalk, sprite) || AnyNames(row.playerAttack, sprite) || Names(row.carrierWalk, sprite) ||
           AnyNames(row.carrierAttack, sprite) || Names(row.finishingMove, sprite) ||
           AnyNames(row.enemyWalk, sprite) || AnyNames(row.enemyStand, sprite) || Names(row.enemyMelee, sprite) ||
           AnyNames(row.other, sprite);
}

// 27 + the holder's variant of the throwable item, by GML addition.
GMLVarHandle ThrowableItem(GMLObjectInstance* self)
{
    return kThrowableItemBase + Var(self, kSlot_weapon_index_override);
}

} // namespace

std::span<const WeaponRow> WeaponRows() { return kWeaponRows; }
std::span<const GMLVarHandle* const> RandomWeaponSprites() { return kRandomWeaponSprites; }
std::span<const AmmoByWeapon> AmmoByWeaponTable() { return kAmmoByWeapon; }
std::span<const AmmoBySprite> AmmoBySpriteTable() { return kAmmoBySprite; }
std::span<const GMLVarHandle* const> PlayerWalkSprites() { return kPlayerWalkSprites; }

GMLVarHandle scr_weapon_from_sprite(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& sprite)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_weapon_from_sprite"))
        return (*fake)(self, other, {sprite});
    for (const WeaponRow& row : kWeaponRows) {
        if (RowShows(row, sprite))
            return GMLVarHandle(row.weapon);
    }
    if (AnyNames(kRandomWeaponSprites, sprite)) {
        GMLVarHandle weapon(round(random_real(6)));
        scr_set_ammo_for_weapon(self, other, weapon);
        // Kept as the game has it: clamped after the ammunition was set, so a weapon clamped to 2 or 5 keeps the
        // rounds of the weapon drawn (24 for a draw of 0), and the result is a real.
        if (room == rm_14)
            weapon = min(GMLVarHandle(max(weapon, GMLVarHandle(2))), GMLVarHandle(5));
        return weapon;
    }
    if (sprite == spr_162)
        return ThrowableItem(self);
    return GMLVarHandle(kNoWeapon);
}

void scr_set_ammo_for_weapon(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& weapon)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_set_ammo_for_weapon")) {
        (*fake)(self, other, {weapon});
        return;
    }
    // Against ints: a real compares numerically (2.5 matches nothing), undefined and strings count as 0.
    for (const AmmoByWeapon& row : kAmmoByWeapon) {
        if (weapon == row.weapon) {
            Var(self, kSlot_ammo) = row.ammo;
            return;
        }
    }
}

GMLVarHandle scr_set_ammo_for_sprite(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& sprite)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_set_ammo_for_sprite"))
        return (*fake)(self, other, {sprite});
    for (const AmmoBySprite& row : kAmmoBySprite) {
        if (Names(row.sprite, sprite)) {
            Var(self, kSlot_ammo) = row.ammo;
            break;
        }
    }
    return GMLVarHandle(0);
}

GMLVarHandle scr_player_weapon_index(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_player_weapon_index"))
        return (*fake)(self, other, {});
    // The first player-family instance's sprite; without one a placeholder that names no sprite.
    const GMLVarHandle pose = obj_player_parent.Member(kSlot_sprite_index);
    for (const WeaponRow& row : kWeaponRows) {
        if (Names(row.playerWalk, pose))
            return GMLVarHandle(row.weapon);
    }
    if (pose == spr_162)
        return ThrowableItem(self);
    if (AnyNames(kUnarmedPlayerSprites, pose))
        return GMLVarHandle(kNoWeapon);
    for (const WeaponRow& row : kWeaponRows) {
        if (AnyNames(row.playerAttack, pose))
            return GMLVarHandle(row.weapon);
    }
    // Kept as the game has it: any other pose (a body carrier's, an enemy's) ends the script without a result.
    return GMLVarHandle();
}

GMLVarHandle scr_is_player_walk_sprite(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& sprite)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_is_player_walk_sprite"))
        return (*fake)(self, other, {sprite});
    return GMLVarHandle(AnyNames(kPlayerWalkSprites, sprite) ? 1 : 0);
}

} // namespace gml
