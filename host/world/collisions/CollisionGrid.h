#pragma once

#include <cstdint>
#include <memory>

#include "host/world/collisions/CollisionCell.h"
#include "host/world/collisions/CollisionCellList.h"

class CollisionBody;

// A uniform grid of cells over the room; each body is linked into the cells its bounding circle covers, with
// back-indices on both sides so that moving a body costs only its own cells. Main thread only.
//
// On 64-bit a cell takes about 10 KB (1024 body pointers and back-indices), so a 4000 x 4000 room of 64-pixel
// cells takes about 40 MB.
class CollisionGrid {
public:
    // At most this many columns and rows: a room size that is absurd (or NaN) cannot ask for gigabytes of cells.
    // Bodies beyond the last column or row go into the border cells, as bodies outside the room always do.
    static constexpr int32_t kMaxColumns = 128;
    static constexpr int32_t kMaxRows = 128;

    CollisionGrid() = default;
    CollisionGrid(const CollisionGrid&) = delete;
    CollisionGrid& operator=(const CollisionGrid&) = delete;

    bool HasCells() const { return m_cells != nullptr; }
    // Frees the cells and makes new empty ones for the size. Bodies must have dropped their links first.
    void Resize(double width, double height, double cellWidth, double cellHeight);
    // Takes the body out of its cells and, when it is active, links it where it now is.
    void UpdateBody(CollisionBody& body);
    // The cells the body's circle covers now or after one step of its motion.
    void GetSweptCells(CollisionBody& body, CollisionCellList& out);

    int32_t GetColumns() const { return m_columns; }
    int32_t GetRows() const { return m_rows; }
    int32_t GetCellCount() const { return m_cellCount; }
    CollisionCell& GetCell(int32_t index) { return m_cells[size_t(index)]; }
    const CollisionCell& GetCell(int32_t index) const { return m_cells[size_t(index)]; }
    float GetWidth() const { return m_width; }
    float GetHeight() const { return m_height; }

private:
    struct CellRange {
        int32_t x0, x1, y0, y1;
    };
    // The unclamped cell range of a circle (centre and radius rounded to float first).
    CellRange circleRange(double centreX, double centreY, double radius) const;
    // Clamped to the grid and to at most 256 cells (a huge circle keeps the first 16 x 16 of its range).
    CellRange clamp(CellRange range) const;
    // The body is linked into exactly the cells of the range, each link in order and whole.
    bool linksMatch(const CollisionBody& body, CellRange range) const;

    float m_width = 0.0f;
    float m_height = 0.0f;
    float m_cellWidth = 0.0f;
    float m_cellHeight = 0.0f;
    float m_inverseCellWidth = 0.0f;
    float m_inverseCellHeight = 0.0f;
    int32_t m_columns = 0;
    int32_t m_rows = 0;
    int32_t m_cellCount = 0;
    std::unique_ptr<CollisionCell[]> m_cells;
};
