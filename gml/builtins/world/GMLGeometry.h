#pragma once

namespace gml {

class GMLVarHandle;

// Plane geometry for single scripts: segment crossings, where a segment leaves view 0, and the lock-on target
// moved along a direction. Room pixels, y pointing down.

// result := int 1 when the segments (x1, y1)-(x2, y2) and (x3, y3)-(x4, y4) cross, within 1e-8 of both in each
// coordinate, with out[0] := the crossing's x and out[1] := its y (through the value's indexing: an array grows);
// int 0 for segments that miss or are parallel (overlapping ones too), out untouched.
void segment_intersection(GMLVarHandle& result, double x1, double y1, double x2, double y2, double x3, double y3,
                          double x4, double y4, GMLVarHandle out);

// result := int 1 when the segment crosses an edge of view 0 that counts: the top edge only when y1 is at or
// below it, the right edge only when x1 is at or left of it, the bottom and left edges always (tested in that
// order, the first that counts wins). Every crossing met on the way, counted or not, is left in out[0], out[1].
void view_edge_intersection(GMLVarHandle& result, double x1, double y1, double x2, double y2, GMLVarHandle out);

// global.lock_target := the instance of the lock-on target objects (in their order, descendants as `with`
// visits them) nearest to the ray from the current target along (dx, -dy) (dy counts upwards), closer than
// 1,000 pixels to it and not behind it; of equally near ones the first found. Nothing without a current target
// or when none qualifies.
void lock_target_in_direction(double dx, double dy);

} // namespace gml
