#pragma once

#include <cstdint>

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// What the bosses 193 and 655 draw alike.

// The glow under the body: additive, a filled disc of radius 48 + random(6) from value 30 at the centre to black.
void DrawBossGlow(GMLObjectInstance* self);

// A sprite frame at the boss: its shadow 1 px right and down in black at half alpha, then the frame in the boss's
// blend and alpha; both at the boss's scales and turned by `rotation` degrees.
void DrawBossShadowed(GMLObjectInstance* self, const GMLVarHandle& sprite, int32_t frame, double rotation);

} // namespace gml
