#pragma once

namespace gml {

// A point of the room in pixels, y pointing down.
struct GMLPoint {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const GMLPoint&) const = default;
};

} // namespace gml
