#include "host/world/collisions/CollisionGrid.h"

#include "engine/core/base/PNumbers.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/objects/GMLObjectRecord.h"
#include "host/world/collisions/CollisionBody.h"

namespace {

constexpr int32_t kGridRangeSide = 16; // 16 x 16 = the 256 links of a body

int32_t clampGridIndex(int32_t value, int32_t low, int32_t high)
{
    return value < low ? low : (value > high ? high : value);
}

} // namespace

void CollisionGrid::Resize(double width, double height, double cellWidth, double cellHeight)
{
    m_cells.reset();
    m_width = float(width);
    m_height = float(height);
    m_cellWidth = float(cellWidth);
    m_cellHeight = float(cellHeight);
    m_inverseCellWidth = float(1.0 / cellWidth);
    m_inverseCellHeight = float(1.0 / cellHeight);
    m_columns = Quelm::truncateToInt32(double(m_width / m_cellWidth) + 0.5);
    m_rows = Quelm::truncateToInt32(double(m_height / m_cellHeight) + 0.5);
    // At least one cell: a room of size 0 (or a NaN) must still have somewhere to put bodies.
    m_columns = clampGridIndex(m_columns, 1, kMaxColumns);
    m_rows = clampGridIndex(m_rows, 1, kMaxRows);
    m_cellCount = m_columns * m_rows;
    m_cells = std::make_unique<CollisionCell[]>(size_t(m_cellCount));
}

CollisionGrid::CellRange CollisionGrid::circleRange(double centreX, double centreY, double radius) const
{
    const float r = float(radius);
    const float cx = float(centreX);
    const float cy = float(centreY);
    return {Quelm::truncateToInt32(double((cx - r) * m_inverseCellWidth)),
            Quelm::truncateToInt32(double((cx + r) * m_inverseCellWidth)),
            Quelm::truncateToInt32(double((cy - r) * m_inverseCellHeight)),
            Quelm::truncateToInt32(double((cy + r) * m_inverseCellHeight))};
}

CollisionGrid::CellRange CollisionGrid::clamp(CellRange range) const
{
    range.x0 = clampGridIndex(range.x0, 0, m_columns - 1);
    range.x1 = clampGridIndex(range.x1, 0, m_columns - 1);
    range.y0 = clampGridIndex(range.y0, 0, m_rows - 1);
    range.y1 = clampGridIndex(range.y1, 0, m_rows - 1);
    // Past 256 cells the link arrays would overflow; such a body (a radius of some 500 pixels) is linked into
    // the first 16 x 16 cells of its range only.
    if (range.x1 - range.x0 >= kGridRangeSide || range.y1 - range.y0 >= kGridRangeSide) {
        const int64_t cells = int64_t(range.x1 - range.x0 + 1) * (range.y1 - range.y0 + 1);
        if (cells > CollisionGridLinks::kCapacity) {
            range.x1 = range.x1 < range.x0 + kGridRangeSide - 1 ? range.x1 : range.x0 + kGridRangeSide - 1;
            range.y1 = range.y1 < range.y0 + kGridRangeSide - 1 ? range.y1 : range.y0 + kGridRangeSide - 1;
        }
    }
    return range;
}

bool CollisionGrid::linksMatch(const CollisionBody& body, CellRange range) const
{
    const CollisionGridLinks& links = body.m_links;
    if (links.count != (range.x1 - range.x0 + 1) * (range.y1 - range.y0 + 1) ||
        links.cells[0] != &m_cells[size_t(range.x0 + range.y0 * m_columns)] ||
        links.cells[links.count - 1] != &m_cells[size_t(range.x1 + range.y1 * m_columns)])
        return false;
    for (int32_t k = 0; k < links.count; ++k) {
        const CollisionCell* cell = links.cells[k];
        const int32_t j = links.backIndices[k];
        if (!cell || j < 0 || j >= cell->count || !cell->bodies[j] || cell->bodies[j]->m_index != body.m_index)
            return false;
    }
    return true;
}

void CollisionGrid::UpdateBody(CollisionBody& body)
{
    CollisionGridLinks& links = body.m_links;
    // An active body of a record is linked where it now is; any other only leaves its cells.
    const bool linkable = body.m_active && body.m_instance && m_cells;
    CellRange range{};
    if (linkable) {
        // Once per update, whichever way the body is linked below: on a sprite change the mask's frame is reduced
        // by the old mask's frame count and then by the new one's, and a second call would take it by the new
        // count alone.
        body.UpdateMask();
        body.UpdateSprite();
        const gml::InstanceRecord& record = *body.m_instance;
        range = clamp(circleRange(double(body.m_boxLeft) + record.x, double(body.m_boxTop) + record.y,
                                  body.m_radius));
        // A body that stays in the cells it is linked into (it did not move, or not across a cell edge) ends where
        // taking it out and linking it again leaves it: last in each of its cells, and the body that was last in
        // its place. Done so, without the two passes; a body that is last in each of them already stays as it is.
        if (links.count > 0 && linksMatch(body, range)) {
            for (int32_t k = 0; k < links.count; ++k) {
                CollisionCell& cell = *links.cells[k];
                const int32_t j = links.backIndices[k];
                const int32_t last = cell.count - 1;
                if (j == last)
                    continue;
                CollisionBody* moved = cell.bodies[last];
                cell.bodies[j] = moved;
                cell.backIndices[j] = cell.backIndices[last];
                cell.bodyIndices[j] = cell.bodyIndices[last];
                if (moved)
                    moved->m_links.backIndices[cell.backIndices[j]] = int16_t(j);
                cell.bodies[last] = &body;
                cell.backIndices[last] = int16_t(k);
                cell.bodyIndices[last] = int16_t(body.m_index);
                links.backIndices[k] = int16_t(last);
            }
            return;
        }
    }
    for (int32_t k = 0; k < links.count; ++k) {
        CollisionCell* cell = links.cells[k];
        const int32_t j = links.backIndices[k];
        if (!cell || j < 0 || j >= cell->count || !cell->bodies[j] || cell->bodies[j]->m_index != body.m_index)
            continue;
        const int32_t last = --cell->count;
        cell->bodies[j] = cell->bodies[last];
        cell->backIndices[j] = cell->backIndices[last];
        cell->bodyIndices[j] = cell->bodyIndices[last];
        cell->bodies[last] = nullptr;
        // The body moved into position j learns its new place in this cell.
        if (CollisionBody* moved = cell->bodies[j]; moved && j != last)
            moved->m_links.backIndices[cell->backIndices[j]] = int16_t(j);
    }
    links.count = 0;
    if (!linkable)
        return;
    int32_t k = 0;
    for (int32_t y = range.y0; y <= range.y1; ++y) {
        for (int32_t x = range.x0; x <= range.x1; ++x) {
            CollisionCell& cell = m_cells[size_t(x + y * m_columns)];
            // A cell holds each of the 1024 bodies at most once, so it cannot be full here.
            links.cells[k] = &cell;
            links.backIndices[k] = int16_t(cell.count);
            cell.bodies[cell.count] = &body;
            cell.backIndices[cell.count] = int16_t(k);
            cell.bodyIndices[cell.count] = int16_t(body.m_index);
            ++cell.count;
            ++k;
        }
    }
    links.count = k;
}

void CollisionGrid::GetSweptCells(CollisionBody& body, CollisionCellList& out)
{
    out.count = 0;
    if (!m_cells || !body.m_instance)
        return;
    const gml::InstanceRecord& record = *body.m_instance;
    const double left = double(body.m_boxLeft) + record.x;
    const double top = double(body.m_boxTop) + record.y;
    const CellRange a = circleRange(left, top, body.m_radius);
    const CellRange b = circleRange(left + gml::lengthdir_x(record.speed, record.direction),
                                    top + gml::lengthdir_y(record.speed, record.direction), body.m_radius);
    const CellRange range = clamp({a.x0 < b.x0 ? a.x0 : b.x0, a.x1 > b.x1 ? a.x1 : b.x1, a.y0 < b.y0 ? a.y0 : b.y0,
                                   a.y1 > b.y1 ? a.y1 : b.y1});
    int32_t k = 0;
    for (int32_t y = range.y0; y <= range.y1; ++y) {
        for (int32_t x = range.x0; x <= range.x1; ++x)
            out.cells[k++] = &m_cells[size_t(x + y * m_columns)];
    }
    out.count = k;
}
