#pragma once

#include <cstdint>

namespace gml {

class GMLMotionGrid;
class GMLObjectInstance;
class GMLPath;
class GMLVarHandle;

// Motion-planning grids: a rectangle of the room cut into cells, the cells that instances of given objects cover
// marked blocked, and the routes around them that enemies walk as paths. A null grid or path does nothing and
// answers false.

// result := a grid value owning a new grid with every cell free. Counts or cell sizes that cannot make a grid
// (a count or size not above 0, more cells than an int32 counts, or a side longer than an int32 reaches) give an
// empty grid, whose paths all fail, with a warning; nothing is allocated from them.
void mp_grid_create(GMLVarHandle& result, int32_t left, int32_t top, int32_t hcells, int32_t vcells,
                    int32_t cellWidth, int32_t cellHeight);
// Marks the cells covered by the instances the value names: every instance of an object value's live list
// (descendants included), in order; the instance of an instance value or an instance id. Other values mark
// nothing. precise is not read.
void mp_grid_add_instances(GMLMotionGrid* grid, GMLVarHandle value, int32_t precise);
// Marks the cells the instance's collision body overlaps, testing the cells around the bounds of its corners
// (after bringing them up to date). Cells are only ever set, never cleared. Nothing for an instance without a
// record or a collision body.
void mp_grid_mark_instance(GMLMotionGrid* grid, GMLObjectInstance* instance);
// The grid's search from the start point to the goal point (room pixels) into the path, which is emptied first
// and filled when a way exists; false, and the path empty, when there is none or a point lies outside the grid.
bool mp_grid_path(GMLMotionGrid* grid, GMLPath* path, double xstart, double ystart, double xgoal, double ygoal);

} // namespace gml
