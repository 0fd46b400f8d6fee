/*
 * Answers questions about enemy sprites and objects from fixed tables: which sprite goes with
 * another, and whether a value belongs to a group. The membership scripts go through ListsValue
 * and return int 1 or 0; the walk and idle scripts read one pair table in opposite directions
 * through OtherOfPair. The translating scripts hand back their argument when no row fits, so
 * callers may pass any sprite. Two scripts also look at the caller's current sprite. A fake
 * registered under a script's name answers first.
 */
#include "game/scripts/enemy/EnemySpriteTables.h"

#include "game/tables/ResourceConstants.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

// Walking sprite, swing sprite, and whether the caller's own sprite may select the row too. Rows
// are tried from the top and the first match wins, so their order affects the result once own
// sprites count.
const AttackSpriteRow kAttackSprites[] = {
    {&spr_111, &spr_117, true}, {&spr_110, &spr_116, true},  {&spr_112, &spr_118, true},
    {&spr_60, &spr_115, true},  {&spr_626, &spr_649, false}, {&spr_542, &spr_546, false},
};

const GMLVarHandle* const kAltSpriteSetObjects[] = {
    &obj_enemy_346, &obj_enemy_parent_347, &obj_enemy_348, &obj_enemy_349, &obj_enemy_350, &obj_enemy_392,
};

// The swings of the four rows above that accept the own sprite. 649 and 546 are not listed, so an
// enemy showing one of them does not count as attacking.
const GMLVarHandle* const kStrikingSprites[] = {&spr_118, &spr_115, &spr_116, &spr_117};

// Holds the same sprites as the standing column of the pairs below; a new pair needs its standing
// sprite added here as well, or the idle test will answer 0 for it.
const GMLVarHandle* const kStandingSprites[] = {
    &spr_619, &spr_620, &spr_616, &spr_617, &spr_613, &spr_614, &spr_615,
    &spr_623, &spr_622, &spr_618, &spr_621, &spr_646, &spr_716, &spr_720,
};

// No sprite appears twice, in either column. That makes the translation reversible: 114 gives 619
// and 619 gives 114 again.
const WalkStandPair kWalkStandPairs[] = {
    {&spr_114, &spr_619}, {&spr_43, &spr_620},  {&spr_94, &spr_616},  {&spr_60, &spr_617},  {&spr_112, &spr_613},
    {&spr_111, &spr_614}, {&spr_110, &spr_615}, {&spr_138, &spr_623}, {&spr_624, &spr_622}, {&spr_625, &spr_621},
    {&spr_647, &spr_646}, {&spr_626, &spr_618}, {&spr_339, &spr_716}, {&spr_717, &spr_720},
};

bool ListsValue(std::span<const GMLVarHandle* const> values, const GMLVarHandle& value)
{
    // A sprite equals only a sprite of the same index: the value is read once, not once per listed entry (the
    // draw and state scripts of every enemy ask this each frame).
    if (value.GetType() == eGMLVarType_Sprite) {
        const int32_t index = value.ToInt();
        for (const GMLVarHandle* listed : values) {
            if (listed->GetType() == eGMLVarType_Sprite && listed->ToInt() == index)
                return true;
        }
        return false;
    }
    // Values of other types, such as the objects of the alternative sprite set, are compared by
    // GML equality entry by entry.
    for (const GMLVarHandle* listed : values) {
        if (value == *listed)
            return true;
    }
    return false;
}

// The other column of the pair whose `from` column holds the sprite, or the sprite itself.
GMLVarHandle OtherOfPair(const GMLVarHandle& sprite, const GMLVarHandle* WalkStandPair::*from,
                         const GMLVarHandle* WalkStandPair::*to)
{
    // The two member pointers choose the direction, so one table serves both scripts. A sprite
    // already in the wanted column matches nothing and comes back unchanged: asking for the walk
    // of 114 gives 114.
    for (const WalkStandPair& pair : kWalkStandPairs) {
        if (sprite == *(pair.*from))
            return *(pair.*to);
    }
    return sprite;
}

} // namespace

std::span<const AttackSpriteRow> AttackSpriteRows() { return kAttackSprites; }
std::span<const GMLVarHandle* const> AltSpriteSetObjects() { return kAltSpriteSetObjects; }
std::span<const GMLVarHandle* const> StrikingSprites() { return kStrikingSprites; }
std::span<const GMLVarHandle* const> StandingSprites() { return kStandingSprites; }
std::span<const WalkStandPair> WalkStandPairs() { return kWalkStandPairs; }

GMLVarHandle scr_enemy_has_alt_sprite_set(GMLObjectInstance* self, GMLObjectInstance* other,
                                          const GMLVarHandle& object)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_enemy_has_alt_sprite_set"))
        return (*fake)(self, other, {object});
    return GMLVarHandle(ListsValue(kAltSpriteSetObjects, object) ? 1 : 0);
}

GMLVarHandle scr_is_enemy_idle_sprite(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& sprite)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_is_enemy_idle_sprite"))
        return (*fake)(self, other, {sprite});
    return GMLVarHandle(ListsValue(kStandingSprites, sprite) ? 1 : 0);
}

GMLVarHandle scr_enemy_walk_sprite(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& sprite)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_enemy_walk_sprite"))
        return (*fake)(self, other, {sprite});
    return OtherOfPair(sprite, &WalkStandPair::standing, &WalkStandPair::walking);
}

GMLVarHandle scr_enemy_idle_sprite(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& sprite)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_enemy_idle_sprite"))
        return (*fake)(self, other, {sprite});
    return OtherOfPair(sprite, &WalkStandPair::walking, &WalkStandPair::standing);
}

GMLVarHandle scr_enemy_attack_sprite(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& sprite)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_enemy_attack_sprite"))
        return (*fake)(self, other, {sprite});
    // Kept as the game has it: the caller's own sprite can pick the swing of another weapon than the argument's
    // (an enemy showing 111 asked about 626 gets 117).
    const GMLVarHandle* own = self ? self->GetVariable(kSlot_sprite_index) : nullptr;
    // Argument and own sprite are tested together row by row, so the earlier row wins, not the
    // argument. An enemy showing 110 asked about 60 gets 116 from the second row, before 60 is
    // reached; one showing 60 asked about 110 gets 116 as well.
    for (const AttackSpriteRow& row : kAttackSprites) {
        if (sprite == *row.key || (row.ownSpriteToo && own && *own == *row.key))
            return *row.attack;
    }
    // Reached for sprites without a swing, such as 43, when the own sprite selects no row either.
    return sprite;
}

GMLVarHandle scr_enemy_is_attacking(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& ignored)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_enemy_is_attacking"))
        return (*fake)(self, other, {ignored});
    // Without an instance, or when it has no sprite variable, the answer is 0.
    const GMLVarHandle* own = self ? self->GetVariable(kSlot_sprite_index) : nullptr;
    return GMLVarHandle(own && ListsValue(kStrikingSprites, *own) ? 1 : 0);
}

} // namespace gml
