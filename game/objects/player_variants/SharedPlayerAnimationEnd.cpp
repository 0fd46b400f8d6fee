/*
 * Forwards the animation end event to scr_player_animation_end, with self and other passed on
 * unchanged.
 */
#include "game/objects/player_variants/SharedPlayerAnimationEnd.h"

#include "game/scripts/combat/PlayerAnimationEnd.h"

namespace gml {

void shared_player_animation_end(GMLObjectInstance* self, GMLObjectInstance* other)
{
    scr_player_animation_end(self, other);
}

} // namespace gml
