#include "gml/builtins/world/GMLMotionGrids.h"

#include <algorithm>
#include <climits>

#include "engine/core/base/PNumbers.h"
#include "engine/core/base/PTTYCallback.h"
#include "gml/builtins/world/GMLMotionGridHooks.h"
#include "gml/runtime/grids/GMLMotionGrid.h"
#include "gml/runtime/objects/GMLObject.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/values/GMLVar.h"
#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

namespace {

// A grid its search can use and its save can carry: cells to hold, sides an int32 reaches.
bool isGridShape(int32_t hcells, int32_t vcells, int32_t cellWidth, int32_t cellHeight)
{
    if (hcells <= 0 || vcells <= 0 || cellWidth <= 0 || cellHeight <= 0)
        return false;
    return int64_t(hcells) * vcells <= INT32_MAX && int64_t(hcells) * cellWidth <= INT32_MAX &&
           int64_t(vcells) * cellHeight <= INT32_MAX;
}

// The cells i in [first, last) as the marking loop walks them: cells below 0 are skipped and the walk stops at the
// grid's edge, so only the part inside 0..count is visited.
struct CellSpan {
    int64_t begin;
    int64_t end;
};

CellSpan cellSpan(int32_t low, int32_t high, int32_t origin, int32_t cellSize, int32_t count)
{
    // Integer division truncating toward zero, in 64 bits so that no difference overflows.
    const int64_t first = (int64_t(low) - origin) / cellSize - 1;
    const int64_t last = (int64_t(high) - origin) / cellSize + 1;
    return {std::max<int64_t>(first, 0), std::min<int64_t>(last, count)};
}

} // namespace

void mp_grid_create(GMLVarHandle& result, int32_t left, int32_t top, int32_t hcells, int32_t vcells,
                    int32_t cellWidth, int32_t cellHeight)
{
    GMLMotionGrid* grid = nullptr;
    if (isGridShape(hcells, vcells, cellWidth, cellHeight)) {
        grid = new GMLMotionGrid(left, top, hcells, vcells, cellWidth, cellHeight);
    } else {
        Quelm::ttyPrintf(Quelm::PTTY_WARNING,
                         "mp_grid_create: %d x %d cells of %d x %d pixels make no grid; the grid is empty\n", hcells,
                         vcells, cellWidth, cellHeight);
        grid = new GMLMotionGrid(0, 0, 0, 0, 0, 0); // all fields 0: what a cleared grid saves and reads back as
    }
    GMLVar made(grid); // owns the grid until the result holds its copy
    result->Assign(made);
}

void mp_grid_add_instances(GMLMotionGrid* grid, GMLVarHandle value, int32_t)
{
    if (!grid)
        return;
    switch (value.GetType()) {
    case eGMLVarType_Object:
        if (GMLObject* object = value.ToObject()) {
            for (GMLObjectInstance* instance : object->GetInstances())
                mp_grid_mark_instance(grid, instance);
        }
        break;
    case eGMLVarType_Instance:
    case eGMLVarType_Int: mp_grid_mark_instance(grid, value.ToInstance()); break;
    default: break;
    }
}

void mp_grid_mark_instance(GMLMotionGrid* grid, GMLObjectInstance* instance)
{
    InstanceRecord* record = instance ? instance->GetRecord() : nullptr;
    const GMLMotionGridHooks& hooks = MotionGridHooks();
    if (!grid || !record || !hooks.bodyBounds || !hooks.bodyIntersectsRect)
        return;
    const int32_t cw = grid->GetCellWidth();
    const int32_t ch = grid->GetCellHeight();
    if (cw <= 0 || ch <= 0) // an empty grid has no cells to mark
        return;
    int32_t bounds[4];
    if (!hooks.bodyBounds(record, bounds))
        return;
    const auto [bl, bt, br, bb] = bounds;
    const int32_t left = grid->GetLeft();
    const int32_t top = grid->GetTop();
    const CellSpan columns = cellSpan(bl, br, left, cw, grid->GetHCells());
    const CellSpan rows = cellSpan(bt, bb, top, ch, grid->GetVCells());
    using Quelm::wrapAdd32;
    using Quelm::wrapMul32;
    for (int64_t i = columns.begin; i < columns.end; ++i) {
        const int32_t column = int32_t(i);
        const int32_t x0 = wrapAdd32(left, wrapMul32(column, cw));
        const int32_t x1 = wrapAdd32(left, wrapMul32(column + 1, cw));
        for (int64_t j = rows.begin; j < rows.end; ++j) {
            const int32_t row = int32_t(j);
            const int32_t y0 = wrapAdd32(top, wrapMul32(row, ch));
            const int32_t y1 = wrapAdd32(top, wrapMul32(row + 1, ch));
            if (hooks.bodyIntersectsRect(record, x0, y0, x1, y1))
                grid->SetCell(column, row, GMLMotionGrid::kBlocked);
        }
    }
}

bool mp_grid_path(GMLMotionGrid* grid, GMLPath* path, double xstart, double ystart, double xgoal, double ygoal)
{
    if (!grid || !path)
        return false;
    return grid->FindPath(*path, xstart, ystart, xgoal, ygoal);
}

} // namespace gml
