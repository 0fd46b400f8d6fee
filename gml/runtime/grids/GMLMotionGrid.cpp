#include "gml/runtime/grids/GMLMotionGrid.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/base/PNumbers.h"
#include "gml/runtime/grids/GMLPath.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "gml/runtime/values/GMLSaveStream.h"
#include "gml/runtime/grids/GMLSearchQueue.h"

namespace gml {

using Quelm::wrapAdd32;
using Quelm::wrapMul32;

namespace {

// The eight neighbours in the order they are tried; odd directions are the diagonals. This order, with the
// queue's, decides which of several equally good routes is taken.
constexpr int32_t kDirX[8] = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr int32_t kDirY[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int32_t kStraightStep = 10;
constexpr int32_t kDiagonalStep = 14;

} // namespace

GMLMotionGrid::GMLMotionGrid(int32_t left, int32_t top, int32_t hcells, int32_t vcells, int32_t cellWidth,
    int32_t cellHeight)
    : m_left(left)
    , m_top(top)
    , m_hcells(hcells)
    , m_vcells(vcells)
    , m_cellWidth(cellWidth)
    , m_cellHeight(cellHeight)
    , m_cells(new uint8_t[CellCount()]())
{
}

void GMLMotionGrid::Clear()
{
    m_left = m_top = m_hcells = m_vcells = m_cellWidth = m_cellHeight = 0;
    m_cells.reset();
}

void GMLMotionGrid::Copy(const GMLMotionGrid& other)
{
    if (&other == this)
        return;
    std::unique_ptr<uint8_t[]> cells(new uint8_t[other.CellCount()]);
    std::copy_n(other.m_cells.get(), other.CellCount(), cells.get());
    m_left = other.m_left;
    m_top = other.m_top;
    m_hcells = other.m_hcells;
    m_vcells = other.m_vcells;
    m_cellWidth = other.m_cellWidth;
    m_cellHeight = other.m_cellHeight;
    m_cells = std::move(cells);
}

int32_t GMLMotionGrid::CellIndex(double x, double y) const
{
    // A cleared grid has no cells to find (and no cell size to divide by).
    if (CellCount() == 0 || m_cellWidth <= 0 || m_cellHeight <= 0)
        return -1;
    if (!(x < double(int64_t(m_hcells) * m_cellWidth) && y < double(int64_t(m_vcells) * m_cellHeight)))
        return -1;
    int32_t column = Quelm::truncateToInt32(x) / m_cellWidth;
    int32_t row = Quelm::truncateToInt32(y) / m_cellHeight;
    return wrapAdd32(wrapMul32(row, m_hcells), column);
}

bool GMLMotionGrid::FindPath(GMLPath& path, double xstart, double ystart, double xgoal, double ygoal) const
{
    path.Clear();

    // Each point is shifted up and left by half a cell, so it belongs to the cell whose centre is at or up to
    // one cell above and to the left of it.
    const int32_t hw = m_cellWidth / 2;
    const int32_t hh = m_cellHeight / 2;
    const double sx = xstart - m_left - hw;
    const double sy = ystart - m_top - hh;
    const double gx = xgoal - m_left - hw;
    const double gy = ygoal - m_top - hh;

    if (sx < 0.0 || sx > double(int64_t(m_hcells) * m_cellWidth) || sy < 0.0
        || sy > double(int64_t(m_vcells) * m_cellHeight))
        return false;
    const int32_t startIndex = CellIndex(sx, sy);
    if (startIndex == -1)
        return false;
    // The goal has no lower-bound test, as the game has it: an offset of less than a cell left of or above the
    // grid truncates into column or row 0, a larger one gives a cell the search never reaches.
    const int32_t goalIndex = CellIndex(gx, gy);
    if (goalIndex == -1)
        return false;
    const int32_t startX = startIndex % m_hcells;
    const int32_t startY = startIndex / m_hcells;
    const int32_t goalX = goalIndex % m_hcells;
    const int32_t goalY = goalIndex / m_hcells;

    const size_t cellCount = CellCount();
    std::vector<uint8_t> closed(cellCount, 0);
    std::vector<int32_t> open(cellCount, 0); // the priority a cell is open with; 0 when not open
    std::vector<int32_t> backDirection(cellCount, 0);
    auto at = [this](int32_t x, int32_t y) { return size_t(y) * size_t(m_hcells) + size_t(x); };

    GMLSearchQueue queues[2];
    GMLSearchQueue* current = &queues[0];
    GMLSearchQueue* other = &queues[1];

    GMLSearchNode start{startX, startY, 0, 0};
    start.UpdatePriority(goalX, goalY);
    current->Push(start);
    open[at(startX, startY)] = start.priority;

    while (!current->Empty()) {
        const GMLSearchNode node = current->Pop();
        open[at(node.x, node.y)] = 0;
        closed[at(node.x, node.y)] = 1;

        if (node.x == goalX && node.y == goalY) {
            // Points go in at the front: the goal point, the centres from the goal cell back to the start cell's
            // successor, then the start point.
            path.AddPoint(xgoal, ygoal);
            int32_t x = goalX;
            int32_t y = goalY;
            // Every step leads to a cell closed earlier, so the walk ends at the start; the bound only guards it.
            for (size_t steps = 0; (x != startX || y != startY) && steps < cellCount; ++steps) {
                path.AddPoint(wrapAdd32(wrapAdd32(wrapMul32(x, m_cellWidth), hw), m_left),
                    wrapAdd32(wrapAdd32(wrapMul32(y, m_cellHeight), hh), m_top));
                int32_t back = backDirection[at(x, y)];
                x += kDirX[back];
                y += kDirY[back];
            }
            path.AddPoint(xstart, ystart);
            path.UpdateLengths();
            return true;
        }

        for (int32_t i = 0; i < 8; ++i) {
            const int32_t nx = node.x + kDirX[i];
            const int32_t ny = node.y + kDirY[i];
            // Diagonal steps are allowed even between two blocked orthogonal neighbours.
            if (nx < 0 || nx >= m_hcells || ny < 0 || ny >= m_vcells)
                continue;
            const size_t n = at(nx, ny);
            if (m_cells[n] == kBlocked || closed[n])
                continue;

            // Deliberate, and kept: the child's cost adds the parent's priority (cost plus estimate), not its
            // level. It overweights the estimate at every step, which is what shapes the routes enemies take.
            GMLSearchNode child{nx, ny, wrapAdd32(node.priority, (i & 1) ? kDiagonalStep : kStraightStep), 0};
            child.UpdatePriority(goalX, goalY);

            if (open[n] == 0) {
                open[n] = child.priority;
                backDirection[n] = (i + 4) % 8;
                current->Push(child);
            } else if (open[n] > child.priority) {
                open[n] = child.priority;
                backDirection[n] = (i + 4) % 8;
                // Replace the queued entry of this cell: unstack nodes onto the other queue down to it, drop
                // it, pour the smaller queue into the larger and push the child there. An empty queue ends the
                // hunt rather than being popped.
                while (!current->Empty() && !(current->Top().x == nx && current->Top().y == ny))
                    other->Push(current->Pop());
                if (!current->Empty())
                    current->Pop();
                if (current->Size() > other->Size())
                    std::swap(current, other);
                while (!current->Empty())
                    other->Push(current->Pop());
                std::swap(current, other);
                current->Push(child);
            }
        }
    }
    return false;
}

void GMLMotionGrid::Serialise(GMLSaveWriter& out) const
{
    for (int32_t field : {m_left, m_top, m_hcells, m_vcells, m_cellWidth, m_cellHeight})
        out.WriteInt32(field);
    out.Write(m_cells.get(), CellCount());
}

bool GMLMotionGrid::Deserialise(GMLSaveReader& in)
{
    int32_t fields[6];
    for (int32_t& field : fields)
        field = in.ReadInt32();
    if (in.Failed())
        return false;
    const auto [left, top, hcells, vcells, cellWidth, cellHeight] = fields;
    // Six zeros are what a cleared grid (or a grid value without a grid) writes.
    if (std::all_of(std::begin(fields), std::end(fields), [](int32_t field) { return field == 0; })) {
        Clear();
        return true;
    }
    if (hcells <= 0 || vcells <= 0 || cellWidth <= 0 || cellHeight <= 0) {
        in.Fail("a motion grid without cells");
        return false;
    }
    // The extents are compared with points as int32 products.
    if (int64_t(hcells) * cellWidth > INT32_MAX || int64_t(vcells) * cellHeight > INT32_MAX) {
        in.Fail("a motion grid wider or taller than an int32");
        return false;
    }
    const uint64_t count = uint64_t(hcells) * uint64_t(vcells);
    if (count > in.GetRemaining()) {
        in.Fail("a motion grid holds more cells than the stream");
        return false;
    }
    std::unique_ptr<uint8_t[]> cells(new uint8_t[size_t(count)]);
    if (!in.Read(cells.get(), size_t(count)))
        return false;
    m_left = left;
    m_top = top;
    m_hcells = hcells;
    m_vcells = vcells;
    m_cellWidth = cellWidth;
    m_cellHeight = cellHeight;
    m_cells = std::move(cells);
    return true;
}

// The links that values reach motion grids through.
void SerialiseMotionGrid(const GMLMotionGrid* grid, GMLSaveWriter& out)
{
    // A grid value made without a grid writes what a cleared grid writes, so it reads back.
    if (grid)
        grid->Serialise(out);
    else
        GMLMotionGrid(0, 0, 0, 0, 0, 0).Serialise(out);
}

GMLMotionGrid* DeserialiseMotionGrid(GMLSaveReader& in)
{
    auto grid = std::make_unique<GMLMotionGrid>(0, 0, 0, 0, 0, 0);
    return grid->Deserialise(in) ? grid.release() : nullptr;
}

void DeleteMotionGrid(GMLMotionGrid* grid) { delete grid; }

GMLMotionGrid* CopyMotionGrid(const GMLMotionGrid* grid)
{
    auto* copy = new GMLMotionGrid(0, 0, 0, 0, 0, 0);
    copy->Copy(*grid);
    return copy;
}

} // namespace gml
