#pragma once

namespace gml {

class GMLPath;
class GMLVarHandle;

// Paths and the instance's walk along one (the walk itself is the host's per-step motion).

// result := a path value owning a new, empty path (length 0, no points).
void path_add(GMLVarHandle& result);
// self's path_index := the path value, path_speed := speed (real), path_position := int 0. No end action, no
// absolute flag. Nothing when self names no instance.
void path_start(GMLVarHandle self, GMLVarHandle other, GMLVarHandle path, double speed);
// self's path_index := a path value of no path, path_speed := int 0, path_position := int 0, also when it follows
// no path.
void path_end(const GMLVarHandle& self);
// The path's total length; 0 for null.
double path_get_length(GMLPath* path);

} // namespace gml
