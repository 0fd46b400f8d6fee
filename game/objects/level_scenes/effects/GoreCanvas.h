#pragma once

#include <cstdint>
#include <span>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The interactive gore canvas (785): clicks burst gore at the mouse; the pieces that come to rest are painted into
// a canvas of its own, a 1200 x 768 surface over room pixels (0, 0) to (400, 256) at three times their position
// and scale, and destroyed; the canvas is drawn at a third of its size at the room origin every frame.

// One group of pieces thrown from the mouse. Each piece: its place (y drawn before x), its creation into
// new_instance, then speed, friction, direction and image_angle := direction, drawing afresh for every piece.
struct GoreCanvasGroup {
    enum class Heading {
        Random,      // r(360)
        Outward,     // from the mouse to the piece
        FromFacing,  // facing + offset + r(spread) (a negative spread subtracts r(-spread))
        FromOwnDirection, // the canvas's own direction + offset + r(spread), the same way
        None,        // nothing set (the splats)
    };
    const char* name;
    const GMLVarHandle* object;
    int32_t count;      // 0: a bound round(r(boundRange)) + boundBase drawn before every piece and once more
    double boundRange;
    int32_t boundBase;
    double scatter;     // x and y each - scatter + r(2 scatter); 0: at the mouse
    double speedRange;  // speed := r(speedRange) + speedBase
    double speedBase;
    bool friction;      // friction := 0.2 before the direction
    Heading heading;
    double offset;
    double spread;
};
std::span<const GoreCanvasGroup> GoreCanvasGroups();

void obj_interactive_785_create(GMLObjectInstance* self, GMLObjectInstance* other);
// Paints the resting drops (obj_gore_15 at speed 0) and the pools from frame 2 (obj_gore_14) and destroys them.
void obj_interactive_785_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_interactive_785_draw(GMLObjectInstance* self, GMLObjectInstance* other);
// The burst: drops, sprays, 783s around a new facing, splats, then a random extra kind (enemy_type 0 to 3).
void obj_interactive_785_global_left_press(GMLObjectInstance* self, GMLObjectInstance* other);
// The spray along a new facing: drops, three 782s straight back, splats, and one press in three the spinning
// chunks.
void obj_interactive_785_global_right_press(GMLObjectInstance* self, GMLObjectInstance* other);
// Frees the canvas, so that a room visited again does not take another surface each time.
void obj_interactive_785_room_end(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
