#pragma once

#include <cstdint>
#include <memory>


namespace gml {

class GMLPath;
class GMLSaveReader;
class GMLSaveWriter;

// A rectangle of the room cut into equal cells, each free or blocked, and the search that routes enemies
// through it.
class GMLMotionGrid {
public:
    static constexpr uint8_t kBlocked = 1; // every other cell value counts as free

    // The creating built-in passes at least one column and row and positive cell sizes.
    GMLMotionGrid(int32_t left, int32_t top, int32_t hcells, int32_t vcells, int32_t cellWidth, int32_t cellHeight);
    GMLMotionGrid(const GMLMotionGrid&) = delete;
    GMLMotionGrid& operator=(const GMLMotionGrid&) = delete;

    // Zeroes the fields and drops the cells, before a saved grid is read into it.
    void Clear();
    // The six fields and a fresh copy of the other grid's cells.
    void Copy(const GMLMotionGrid& other);

    // No range check: callers pass cells inside the grid.
    void SetCell(int32_t x, int32_t y, int32_t value) { m_cells[size_t(y) * size_t(m_hcells) + size_t(x)] = uint8_t(value); }
    uint8_t GetCell(int32_t x, int32_t y) const { return m_cells[size_t(y) * size_t(m_hcells) + size_t(x)]; }
    // The cell index of a point relative to the grid's top-left corner, or -1 when it lies at or beyond the
    // grid's right or bottom edge. Conversion and division truncate toward zero; negative points are not
    // rejected here.
    int32_t CellIndex(double x, double y) const;

    // Fills the path with a route from the start point to the goal point (room coordinates) and says whether one
    // was found; the path is left empty when not.
    bool FindPath(GMLPath& path, double xstart, double ystart, double xgoal, double ygoal) const;

    // Saved form: six int32 (left, top, hcells, vcells, cellWidth, cellHeight), then hcells x vcells cell bytes
    // row by row.
    void Serialise(GMLSaveWriter& out) const;
    // Six zero fields read as a cleared grid. A stream that ends early, or a grid that could not have been made
    // (no cells, a cell size not above 0, or extents that do not fit an int32), fails the stream and leaves the
    // grid as it was.
    bool Deserialise(GMLSaveReader& in);

    int32_t GetLeft() const { return m_left; }
    int32_t GetTop() const { return m_top; }
    int32_t GetHCells() const { return m_hcells; }
    int32_t GetVCells() const { return m_vcells; }
    int32_t GetCellWidth() const { return m_cellWidth; }
    int32_t GetCellHeight() const { return m_cellHeight; }
    const uint8_t* GetCells() const { return m_cells.get(); }

private:
    size_t CellCount() const { return m_hcells > 0 && m_vcells > 0 ? size_t(m_hcells) * size_t(m_vcells) : 0; }

    int32_t m_left = 0;
    int32_t m_top = 0;
    int32_t m_hcells = 0;
    int32_t m_vcells = 0;
    int32_t m_cellWidth = 0;
    int32_t m_cellHeight = 0;
    std::unique_ptr<uint8_t[]> m_cells;
};

} // namespace gml
