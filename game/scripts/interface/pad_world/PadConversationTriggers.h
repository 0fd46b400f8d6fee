#pragma once

namespace gml {

class GMLObjectInstance;

// The gamepad's use of people, props and scene objects, each run from its object's step every step while
// global.gamepad_mode is 1. No latch: each acts in the first step its input is held and its tests pass, and its
// own progress flags keep it from acting twice.

// Conversation starters on the any-action input.
void scr_pad_talk_379(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_pad_talk_271(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_pad_interact_object(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_pad_talk_283(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_pad_talk_654(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_pad_talk_801(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_pad_talk_807(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_pad_talk_632(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_pad_talk_715(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_pad_talk_233(GMLObjectInstance* self, GMLObjectInstance* other);

// Scene triggers: 133 and 749 on the any-action input, 190 on the pick-up button.
void scr_pad_use_scene_133(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_pad_use_scene_190(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_pad_use_interactive_749(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
