#pragma once

namespace gml {

class GMLObjectInstance;

// Person 464 holds one conversation with the player, when the first player-family member stands within 80 px of it
// at a direction below 15 degrees (to its right, from level up). Meanwhile the level controllers are the scene
// controller 69, the scene character 326's talk indicator is hidden, and the music is ducked while any dialogue box
// is open; 15 steps (counted only in the zone) after the box has closed a fresh level controller is put back with
// the view kept, and the person never talks again.

// talk_stage 0, image_speed 0.085, phase 0, its music level 1.
void obj_npc_464_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_npc_464_step(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
