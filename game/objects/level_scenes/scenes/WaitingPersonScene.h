#pragma once

namespace gml {

class GMLObjectInstance;

// The waiting person 677: it waits for the player in the zone near the top of the room (y < 96, 424 < x < 608),
// talks twice with the player in its scene form, walks up and idles, and hands the player standing just behind it
// over to the execution 678. Every step it also removes the text popups 174 and opens the doors 31 and 173 once no
// enemy, knocked-down enemy or variant 160 is left. Its create is obj_scene_677_create (set_pieces/MaskHandOver.h),
// its draw shared_draw_with_small_shadow_by_direction.
void obj_scene_677_step(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
