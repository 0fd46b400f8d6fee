#pragma once

namespace gml {

class GMLObjectInstance;

// What a pad press means for the player variants: floor masks, a throw, talking, scene objects, a passage and
// hidden letters. Self is the character.

// Every step the secondary input is held: the masks when one lies 10 px ahead (the timer then blocks the throw),
// else a thrown object along facing every 30 frames while there is ammunition; otherwise only active := 1.
void scr_pad_throw_variant_589(GMLObjectInstance* self, GMLObjectInstance* other);
// The masks when one lies 10 px ahead, else self's own (empty) event of the held global left button.
void scr_pad_pick_up_variant_656(GMLObjectInstance* self, GMLObjectInstance* other);
// Nothing while a dialogue box is open; the masks (ahead or underfoot, with the sewer achievement); else talking
// to the person ahead whose indicator shows, and using scene 83 ahead.
void scr_pad_interact_variant_67(GMLObjectInstance* self, GMLObjectInstance* other);
// Opens the passage of the obstacle at (32, 352) for a player beside it, then collects the hidden letters under
// self.
void scr_pad_interact_variant_310(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
