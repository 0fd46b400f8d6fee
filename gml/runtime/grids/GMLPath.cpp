#include "gml/runtime/grids/GMLPath.h"

#include <cmath>
#include <memory>
#include <vector>

#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "gml/runtime/values/GMLSaveStream.h"

namespace gml {

void GMLPath::UpdateLengths()
{
    m_length = 0.0;
    for (size_t i = 0; i < m_points.size(); ++i) {
        GMLPathPoint& p = m_points[i];
        if (i + 1 < m_points.size()) {
            const GMLPathPoint& next = m_points[i + 1];
            p.fraction = std::sqrt((next.x - p.x) * (next.x - p.x) + (next.y - p.y) * (next.y - p.y));
            m_length += p.fraction;
        } else {
            p.fraction = 0.0;
        }
    }
    // Every segment of a zero-length path is 0 long already; dividing would turn them into NaN.
    if (m_length != 0.0) {
        for (GMLPathPoint& p : m_points)
            p.fraction /= m_length;
    }
}

GMLPosition GMLPath::PositionAt(double f) const
{
    if (m_points.empty())
        return {};
    // Every fraction of a zero-length path is 0: interpolating would divide by it.
    if (m_length == 0.0)
        return {m_points.front().x, m_points.front().y};
    GMLPosition position;
    for (size_t i = 0; i < m_points.size(); ++i) {
        const GMLPathPoint& p = m_points[i];
        position = {p.x, p.y};
        if (f < p.fraction) {
            // A negative fraction on a zero-length segment, or one that reaches the last point, has nothing to
            // move toward: it stays on the point instead of dividing by 0 or reading past the end.
            if (p.fraction == 0.0 || i + 1 == m_points.size())
                return position;
            const GMLPathPoint& next = m_points[i + 1];
            double t = f / p.fraction;
            return {position.x + (next.x - p.x) * t, position.y + (next.y - p.y) * t};
        }
        f -= p.fraction;
    }
    return position;
}

void GMLPath::Serialise(GMLSaveWriter& out) const
{
    out.WriteReal(m_length);
    out.WriteInt32(int32_t(m_points.size()));
    for (const GMLPathPoint& p : m_points) {
        out.WriteReal(p.x);
        out.WriteReal(p.y);
        out.WriteReal(p.fraction);
    }
}

bool GMLPath::Deserialise(GMLSaveReader& in)
{
    constexpr size_t kPointBytes = 3 * sizeof(double);
    double length = in.ReadReal();
    int32_t count = in.ReadInt32();
    if (in.Failed())
        return false;
    if (count > 0 && size_t(count) > in.GetRemaining() / kPointBytes) {
        in.Fail("a path holds more points than the stream");
        return false;
    }
    // Read into a side list first, so a stream that ends early changes nothing.
    std::vector<GMLPathPoint> points(count > 0 ? size_t(count) : 0);
    for (GMLPathPoint& p : points) {
        p.x = in.ReadReal();
        p.y = in.ReadReal();
        p.fraction = in.ReadReal();
    }
    if (in.Failed())
        return false;
    m_length = length;
    m_points.insert(m_points.end(), points.begin(), points.end());
    return true;
}

// The links that values reach paths through.
void SerialisePath(const GMLPath* path, GMLSaveWriter& out) { path->Serialise(out); }

GMLPath* DeserialisePath(GMLSaveReader& in)
{
    auto path = std::make_unique<GMLPath>();
    return path->Deserialise(in) ? path.release() : nullptr;
}

void DeletePath(GMLPath* path) { delete path; }
GMLPath* CopyPath(const GMLPath* path) { return new GMLPath(*path); }

} // namespace gml
