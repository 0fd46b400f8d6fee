#pragma once

namespace gml {

class GMLObjectInstance;

// The executions of large enemies: obj_execution_195 (the knocked-down boss) and obj_execution_365 (the defeated
// enemy 364) stand in for the player, play their own sprite's animation at 0.15 a step, leave the enemy's corpse
// and put a new obj_player where they stood. 195 throws gore and plays a sound once its frame passes 13; 365 pushes
// its new player out of a wall instead.

// Both: the animation run by hand, the gore not thrown yet, the mask offsets of the own sprite.
void obj_execution_195_create(GMLObjectInstance* self, GMLObjectInstance* other);
// The gore at the head point once past frame 13; the end after frame 29.
void obj_execution_195_step(GMLObjectInstance* self, GMLObjectInstance* other);
// The end after frame 49: corpse 666 at corpse_frame, the new player moved out of a wall by at most 16 px.
void obj_execution_365_step(GMLObjectInstance* self, GMLObjectInstance* other);
// The draw of 195, 365 and the level scene's execution 678: the sprite with its shadow a pixel right and down,
// then the worn mask whatever global.mask_chosen holds.
void obj_execution_195_draw(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
