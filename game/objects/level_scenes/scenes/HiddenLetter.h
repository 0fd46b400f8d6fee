#pragma once

namespace gml {

class GMLObjectInstance;

// obj_scene_638 (object 638): one of the sixteen hidden letters lying in the levels. Its number (0 to 15, an
// index into global.ach_eye_for_details_progress) is in screen_text_123, set by the placed instance's creation
// code; the player's pick-up takes it and records it.

// A letter found before goes at once (its create still runs); the bob's phase, facing, starts at 0.
void obj_scene_638_create(GMLObjectInstance* self, GMLObjectInstance* other);
// Still at frame 0 until a player-family instance is nearer than 32 px or mask 1 is worn (only while one
// exists); revealed, at its own frame and bobbing down by 1.5 |cos facing|, facing +4 a draw.
void obj_scene_638_draw(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
