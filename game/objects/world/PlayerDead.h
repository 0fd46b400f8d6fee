#pragma once

#include <cstdint>
#include <span>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// obj_player_dead: the player's body after a fatal hit. Its creator gives the death sprite and frame, the slide's
// direction and speed and the body's angle. The body counts the death, slides to rest (stopping at once inside
// any solid, windows and glass included), sprays blood once when it first rests, and drifts and tilts the camera
// of view 0 every step while it lies in the room (in room 112 it only marks itself active).
void obj_player_dead_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_player_dead_step(GMLObjectInstance* self, GMLObjectInstance* other);
// A body of sprite 722 stops animating at an animation end on a 1-in-20 draw; obj_player_dead_424 inherits it.
void obj_player_dead_other7(GMLObjectInstance* self, GMLObjectInstance* other);

// One case of the blood burst: a condition on the sprite (and frame), a pass count redrawn before every pass
// (i < passBase + r(passRange)), and what each pass creates. A splat pass puts an obj_gore_16 at the point
// `distance` (or world_value_279) along image_angle, jittered y then x by -2 + r(4); a spurt pass sets facing,
// then puts an obj_gore_32 `distance` along it into new_instance and turns it.
struct DeadBurstCase {
    enum class Pass { Splat, Spurt };
    // The spurt's angle measured from: nothing (0), facing, or image_angle + 90 x image_yscale.
    enum class From { Zero, Facing, QuarterTurn };
    const GMLVarHandle* sprite;
    const GMLVarHandle* otherSprite; // also matches, or null
    int32_t frame;                   // -1: any frame
    int32_t otherFrame;              // also matches, or -1
    double passBase, passRange;
    Pass pass;
    double distance;          // < 0: world_value_279
    double facingBase;        // facing := image_angle + (facingBase + r(facingRange)) x (mirrored ? image_yscale : 1)
    double facingRange;       // 0: no draw
    bool facingMirrored;
    From angleFrom;           // angle := from + angleOffset + angleSign x r(angleRange)
    double angleOffset;
    double angleRange;
    double angleSign;
};
// The eleven cases in the order they are tested.
std::span<const DeadBurstCase> DeadBurstCases();

} // namespace gml
