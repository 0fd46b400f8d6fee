#pragma once

namespace gml {

class GMLObjectInstance;

// An enemy bullet (other) hits an execution object (self): the player may die and the body is put back.
void scr_execution_hit_by_bullet(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
