#pragma once

namespace gml {

class GMLObjectInstance;

// obj_title_menu_part (object 544): a piece of front-end scenery that draws
// nothing itself (its draw is shared_empty_handler); the screens run a with
// over it and draw it their own way. It stands at the room's horizontal
// centre with six random frame numbers 0..3 in line_count.
void obj_title_menu_part_create(GMLObjectInstance *self,
                                GMLObjectInstance *other);

} // namespace gml
