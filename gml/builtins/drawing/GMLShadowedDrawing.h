#pragma once

#include <cstdint>

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// An instance's own sprite over a dark drop shadow: the default draw event of most objects and of small effects.

// The shadow is black at alpha 0.5 whatever the instance's own alpha.
constexpr double kDropShadowAlpha = 0.5;

// Two draw_sprite_ext of the instance's sprite (sprite_index and image_index through ToInt) with its position,
// scales and angle read as reals from its built-in values: first black at kDropShadowAlpha offset by (dx, dy),
// then at its place in image_blend and image_alpha. Nothing for null.
void DrawInstanceWithShadow(GMLObjectInstance* instance, double dx, double dy);

// The shadow at (2, 3). An instance below depth -1 whose prop_flag_69 is set is stamped into the surface of the
// room's tile layer for its depth while global.mask_chosen is 1 (the floor keeps it from then on), and nothing
// reaches the screen; when no tile layer qualifies it is drawn normally instead.
void DrawSelfShadowed(GMLObjectInstance* instance);
// The shared default draw event: DrawSelfShadowed of self (other is not used). Nothing when self names no
// instance.
void draw_self_shadowed(const GMLVarHandle& self, const GMLVarHandle& other);
// The small effects' draw event: the shadow at (1, 1), never stamped.
void draw_self_small_shadow(const GMLVarHandle& self, const GMLVarHandle& other);

} // namespace gml
