/*
 * Routes two bullet collision events into the common PlayerBulletCollision, which gets a constant
 * rule set for each event. The rules point at sprite constants rather than holding sprite values,
 * and a null gore pointer names no gore object.
 */
#include "game/objects/player_variants/PlayerVariantBulletHits.h"

#include "game/objects/player/PlayerBulletHit.h"
#include "game/tables/ResourceConstants.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

const PlayerBulletDeathRules kV67VariantBulletDeath{.deadSpriteMany = &spr_49,
                                                 .deadSpriteOne = &spr_124,
                                                 .gore = nullptr,
                                                 .goreOnlyForSprite = nullptr,
                                                 .shake = false};
// Both sprite fields name spr_124, so one bullet or several give the same body. Unlike the set
// above, deadFrame is given explicitly instead of keeping its default.
const PlayerBulletDeathRules kV67Room110PlayerBulletDeath{.deadSpriteMany = &spr_124,
                                                       .deadSpriteOne = &spr_124,
                                                       .gore = nullptr,
                                                       .goreOnlyForSprite = nullptr,
                                                       .shake = false,
                                                       .deadFrame = 4};

} // namespace

void shared_player_variant_collision_enemy_bullet(GMLObjectInstance* self, GMLObjectInstance* other)
{
    PlayerBulletCollision(self, other, kV67VariantBulletDeath);
}

void obj_player_variant_67_collision_obj_player_bullet(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // In other rooms the event ends here, before the hit can change either instance.
    if (room != rm_110)
        return;
    PlayerBulletCollision(self, other, kV67Room110PlayerBulletDeath);
}

} // namespace gml
