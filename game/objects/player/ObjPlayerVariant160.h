#pragma once

namespace gml {

class GMLObjectInstance;

// obj_player_variant_160 (object 160), the shield player. Its Ctrl key press serves the player objects 0, 160,
// 589, 656 and 694.

// Toggles player_flag_233 between 0 and 1.
void obj_player_variant_160_keypress_ctrl(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
