#pragma once

namespace gml {

class GMLObjectInstance;

// The player characters' walk by the d-pad and the left stick: the velocity accelerated by held d-pad buttons or
// set from the stick, braked without input, its diagonal capped, the move with wall sliding against solids, the
// walking animation and the room margin. A menu, a dialogue or an execution holds the character (active := 1).

// The gamepad half of scr_player_movement.
void scr_pad_player_movement(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_player_variant_160's: speed 2, the cap at 5, and no walking while it holds something.
void scr_pad_movement_variant_160(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
