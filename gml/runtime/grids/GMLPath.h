#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>


namespace gml {

class GMLSaveReader;
class GMLSaveWriter;

struct GMLPathPoint {
    double x = 0.0;
    double y = 0.0;
    // Length of the segment to the next point over the path's total length; 0 for the last point.
    double fraction = 0.0;
};

struct GMLPosition {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const GMLPosition&) const = default;
};

// A polyline that an instance follows by a fraction of its total length. The motion grid's search fills it.
class GMLPath {
public:
    GMLPath() = default;

    // Removes every point; the total length keeps its value until the next UpdateLengths.
    void Clear() { m_points.clear(); }
    // Inserts at the front: points added one after another end up in reverse order.
    void AddPoint(double x, double y) { m_points.push_front({x, y, 0.0}); }
    // Total length and every point's fraction. A path of total length 0 keeps fractions of 0 (no 0 / 0).
    void UpdateLengths();
    // The point at a fraction of the total length: 0 to 1 walk the polyline, 1 and above give the last point, a
    // negative fraction extrapolates back along the first segment. An empty path gives (0, 0); a path of total
    // length 0 gives its first point.
    GMLPosition PositionAt(double fraction) const;
    double GetLength() const { return m_length; }

    const std::deque<GMLPathPoint>& GetPoints() const { return m_points; }
    size_t GetPointCount() const { return m_points.size(); }

    // Saved form: f64 total length, int32 point count, then x, y, fraction (f64 each) per point in order.
    void Serialise(GMLSaveWriter& out) const;
    // Takes the total length and count as stored and appends the points; nothing is recomputed. A count of 0 or
    // less reads no points. A stream that ends early or a count beyond its size fails the stream and leaves the
    // path as it was.
    bool Deserialise(GMLSaveReader& in);

private:
    double m_length = 0.0;
    std::deque<GMLPathPoint> m_points;
};

} // namespace gml
