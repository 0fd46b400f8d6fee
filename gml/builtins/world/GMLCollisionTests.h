#pragma once

namespace gml {

class GMLVarHandle;

// The collision tests of an instance at a trial position. Least form: place_free only, which the creation code
// needs; the rest of the family comes with the collision built-ins.

// True when self, put at (x, y), meets no solid body of another instance (its position is restored). No
// instance, no instance record or no collision body (or no collision manager): free.
bool place_free(const GMLVarHandle& self, const GMLVarHandle& other, double x, double y);

} // namespace gml
