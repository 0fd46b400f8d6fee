#pragma once

namespace gml {

class GMLObjectInstance;

// The conversation scene 225: conversations 0 to 5 with a pause before each (40 steps, then 10); while each is shown
// the view glides and tilts toward marker 344 (even) or 343 (odd); after the last it sends the level controller on
// to the next room, asking again every 11 steps while the room stays.
void obj_npc_225_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_npc_225_step(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
