#pragma once

namespace gml {

class GMLObjectInstance;

// Short scene animations that shed gore, debris or a character at set frames.

// The thrown body (752): slides to a stop (friction 0.25), then plays its frames at 0.2 up to 28 and, once past
// frame 19, sheds 5 obj_gore_32 at one point beside it.
void obj_effect_752_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_effect_752_step(GMLObjectInstance* self, GMLObjectInstance* other);
// The burst near the second character (769): frames at 0.2 up to 15; at frame 3 once sounds 6 and 7 with 5
// obj_gore_32 and 5 flying obj_gore_13; from frame 13 depth 1 and, while none exists, the character 656 8 px
// behind it with a flying obj_gore_591 (sprite 1242) ahead.
void obj_effect_769_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_effect_769_step(GMLObjectInstance* self, GMLObjectInstance* other);
// The knocked-off piece (766): turned by speed x its spin sense (-1 or 1) x 10 while friction 0.2 stops it.
void obj_effect_766_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_effect_766_step(GMLObjectInstance* self, GMLObjectInstance* other);
// The breakable prop (761): on frame 0, a player-family member 4 px to its left breaks it once (frame 1, sound 13,
// debris frame 15).
void obj_scene_761_step(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
