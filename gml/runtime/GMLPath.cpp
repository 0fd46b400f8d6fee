#include "gml/runtime/GMLPath.h"

#include <cmath>
#include <vector>

#include "gml/runtime/GMLStreamIO.h"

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

bool GMLPath::Serialise(Quelm::PSerialization::PStreamWriter& stream) const
{
    if (!WriteDouble(stream, m_length) || !WriteInt32(stream, int32_t(m_points.size())))
        return false;
    for (const GMLPathPoint& p : m_points) {
        if (!WriteDouble(stream, p.x) || !WriteDouble(stream, p.y) || !WriteDouble(stream, p.fraction))
            return false;
    }
    return true;
}

bool GMLPath::Deserialise(Quelm::PSerialization::PStreamReader& stream)
{
    constexpr uint64_t kPointBytes = 3 * sizeof(double);
    double length = 0.0;
    int32_t count = 0;
    if (!ReadDouble(stream, length) || !ReadInt32(stream, count))
        return false;
    if (count > 0 && uint64_t(count) > BytesLeft(stream) / kPointBytes)
        return false;
    // Read into a side list first, so a stream that ends early changes nothing. The list grows only with
    // points actually read, whatever the count claims.
    std::vector<GMLPathPoint> points;
    for (int32_t i = 0; i < count; ++i) {
        GMLPathPoint p;
        if (!ReadDouble(stream, p.x) || !ReadDouble(stream, p.y) || !ReadDouble(stream, p.fraction))
            return false;
        points.push_back(p);
    }
    m_length = length;
    m_points.insert(m_points.end(), points.begin(), points.end());
    return true;
}

} // namespace gml
