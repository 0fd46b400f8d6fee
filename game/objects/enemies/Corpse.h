#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// obj_corpse (object 12), the body a kill leaves. Its creator sets the sprite (which selects the kind), and as a
// rule the frame, direction, speed and angle, through its new_instance right after the create. Drawn by
// shared_draw_with_small_shadow.

// A random mirror, friction, the two timers; counts the kill in the statistic "Kills".
void obj_corpse_create(GMLObjectInstance* self, GMLObjectInstance* other);
// Stops against solids, glass and windows; the animated kinds bleed and play their frames, an ordinary corpse
// makes its pools and spurts once at rest; then each bakes itself into the decal surface.
void obj_corpse_step(GMLObjectInstance* self, GMLObjectInstance* other);

// The blood an ordinary corpse makes when it comes to rest, as data: the pools first, then the spurts, each row
// that matches in table order. A row's count is Loop(base, range): passes while the counter is below base +
// random(range), drawn before each test.
struct CorpseLoop {
    double base;
    double range;
};

// Pools (obj_gore_16) at a distance along image_angle, jittered by -2 + random(4) on x and (unless noted) on y.
struct CorpsePoolRow {
    std::span<const GMLVarHandle* const> sprites;
    CorpseLoop count;
    double distance;       // ignored when atRestDistance is set
    bool atRestDistance;   // world_value_279, drawn once when the corpse comes to rest
    bool jitterY;
};

// Which frames a spurt row needs.
enum class CorpseFrameTest : uint8_t {
    Any,
    Frame,        // image_index = frame
    FrameOrAngle, // image_index = frame, or image_angle = angle
};

// A turn: base (0, facing or image_angle) + yscaleTurn x image_yscale + offset + random(range) (no draw for range 0);
// with byYscale the offset and the random part are multiplied by image_yscale instead.
enum class CorpseAngleBase : uint8_t { Zero, Facing, ImageAngle };
struct CorpseAngle {
    CorpseAngleBase base;
    double yscaleTurn;
    double offset;
    double range;
    bool byYscale;
};

// Spurts (obj_gore_32): each pass sets facing, makes the spurt at distance along facing and sets its image_angle.
struct CorpseSpurtRow {
    const GMLVarHandle* sprite;
    CorpseFrameTest test;
    int32_t frame;
    double angle;
    CorpseLoop count;
    CorpseAngle facing;
    double distance;
    CorpseAngle spurtAngle;
};

std::span<const CorpsePoolRow> CorpsePoolRows();
std::span<const CorpseSpurtRow> CorpseSpurtRows();

} // namespace gml
