#pragma once

#include <cstdint>
#include <span>

#include "gml/runtime/values/GMLEvents.h"

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// The static decor and floor decals (furniture, plants, wall pieces, walls, windows, obstacles, stains): objects
// that differ only in how their create fixes the image and in which shared draw and step bodies they use. One row
// per combination; DecorCreate runs a row's statements, in their order (which is the order of the random draws).

// One statement of a create recipe.
enum class DecorOp : uint8_t {
    Set,            // slot := constant when one is given, else value (an int when `integer`)
    RandomReal,     // slot := random_real(n) + value (a real)
    AddRandomReal,  // slot += random_real(n) + value
    FloorRandom,    // slot := floor(random_real(n)) + value (an int)
    Choose,         // slot := choose(choices), the int choices or else the sprites
    // Guards: when the test fails, the next `skip` statements are passed over.
    IfRoundRandomIs,    // round(random_real(n)) == value
    IfRoundRandomIsNot, // round(random_real(n)) != value
    IfNoDebrisHere,     // not place_meeting(x, y, obj_debris_156)
    IfInRoom,           // room == constant
    IfSlotAbove,        // slot > value
    CreateDecal675,     // instance_create(x, y, obj_675)
};

struct DecorStatement {
    DecorOp op;
    int32_t slot = -1;
    double value = 0;
    double n = 0;
    bool integer = false;
    int32_t skip = 0;
    std::span<const int32_t> choices = {};
    std::span<const GMLVarHandle* const> sprites = {};
    const GMLVarHandle* constant = nullptr;
};

struct DecorRow {
    std::span<const DecorStatement> create;
    GMLEventHandler createHandler; // null: no create event
    GMLEventHandler draw;          // null: the host's default drawing
    GMLEventHandler step;          // null: no step
    std::span<const int16_t> objects;
};
std::span<const DecorRow> DecorRows();
// The row of an object, or null.
const DecorRow* DecorRowOf(int32_t object);

// Runs the create statements of self's row (by its object_index); nothing for an object without a row.
void DecorCreate(GMLObjectInstance* self);
// The create event of every row whose statements no shared create body covers.
void obj_decor_create(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
