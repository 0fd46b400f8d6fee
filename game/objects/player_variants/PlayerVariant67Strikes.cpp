/*
 * Resolves melee by moving the character itself: the current sprite selects a strike, the position
 * is saved and shifted along facing, windows and then enemies are tested from there, and the
 * position is put back. Reach and hit function follow from the kind of strike, while the sprite
 * lists come from Variant67MeleeRules. A false result from the enemy loop passes straight up and
 * skips a strike still to come.
 */
#include "game/objects/player_variants/PlayerVariant67Strikes.h"

#include "game/objects/player/PlayerMelee.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kV67LethalReach = 24;
constexpr double kV67KnockdownReach = 12;

enum class StrikeV67 { Lethal, Knockdown };

// One strike's resolution; false when a blocked hit ended the step.
bool ResolveV67(GMLObjectInstance* self, StrikeV67 strike)
{
    const PlayerMeleeRules& rules = Variant67MeleeRules();
    GMLVarHandle& x = Var(self, kSlot_x);
    GMLVarHandle& y = Var(self, kSlot_y);
    // Saved before the shift because the restore below reads these slots back. With facing 0 and x
    // 100, a lethal strike tests from x 124, a knock-down from 112.
    Var(self, kSlot_saved_x) = x;
    Var(self, kSlot_saved_y) = y;
    const double reach = strike == StrikeV67::Lethal ? kV67LethalReach : kV67KnockdownReach;
    const double facing = Var(self, kSlot_facing).ToReal();
    x += lengthdir_x(reach, facing);
    y += lengthdir_y(reach, facing);
    Global(kGlobal_attacker) = Var(self, kSlot_id);
    With(obj_window_55, [&](GMLObjectInstance* window) { PlayerWindowBreak(window, self, false, 0, rules); });
    const bool goesOn = With(obj_enemy_parent, [&](GMLObjectInstance* enemy) {
        return strike == StrikeV67::Lethal ? PlayerLethalHit(enemy, self, rules)
                                           : PlayerKnockdownHit(enemy, self, rules);
    });
    // Skips the restore below, so x and y stay as the hit left them.
    if (!goesOn)
        return false;
    x = Var(self, kSlot_saved_x);
    y = Var(self, kSlot_saved_y);
    return true;
}

bool InListV67(const GMLVarHandle& sprite, SpriteList list)
{
    for (const GMLVarHandle* entry : list)
        if (sprite == *entry)
            return true;
    return false;
}

} // namespace

bool PlayerVariant67Strikes(GMLObjectInstance* self)
{
    const PlayerMeleeRules& rules = Variant67MeleeRules();
    if (InListV67(Var(self, kSlot_sprite_index), rules.lethalSprites) && !ResolveV67(self, StrikeV67::Lethal))
        return false;
    // The sprite is read again, so a change during the lethal pass counts here.
    if (InListV67(Var(self, kSlot_sprite_index), rules.knockdownSprites))
        return ResolveV67(self, StrikeV67::Knockdown);
    return true;
}

} // namespace gml
