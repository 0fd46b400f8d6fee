#pragma once

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace kit {

// One sprite item of a draw log: its centre in room pixels (the log's y points up) and its rotation in degrees
// counter-clockwise on screen, from the item's top edge.
struct DrawItem {
    double x = 0;
    double y = 0;
    double angle = 0;
};

// Every "  item" of a draw log, with its four corner lines after it.
inline std::vector<DrawItem> DrawItems(const std::vector<std::string>& lines)
{
    std::vector<DrawItem> items;
    for (size_t i = 0; i + 4 < lines.size(); ++i) {
        if (lines[i].rfind("  item ", 0) != 0)
            continue;
        double x[4], y[4];
        for (int corner = 0; corner < 4; ++corner) {
            std::istringstream in(lines[i + 1 + size_t(corner)]);
            std::string word;
            in >> word >> x[corner] >> y[corner];
        }
        // Corners: top-left, bottom-left, top-right, bottom-right.
        double degrees = std::atan2(y[2] - y[0], x[2] - x[0]) * 180 / M_PI;
        if (degrees < -0.5)
            degrees += 360;
        items.push_back({(x[0] + x[3]) / 2, -(y[0] + y[3]) / 2, std::round(degrees * 1000) / 1000});
    }
    return items;
}

} // namespace kit
