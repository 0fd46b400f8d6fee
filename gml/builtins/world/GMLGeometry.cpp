#include "gml/builtins/world/GMLGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "gml/runtime/objects/GMLObject.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

namespace {

constexpr double kCrossingTolerance = 1e-8;

// The lock-on target objects in search order: the enemy parent, enemies, markers, bosses and the trio.
constexpr std::array<int32_t, 12> kLockTargets = {6, 166, 658, 217, 550, 470, 298, 592, 593, 92, 595, 655};
// Only instances nearer than 1,000 pixels to the ray qualify (the score is a squared distance).
constexpr double kLockScoreLimit = 1000000.0;

bool Within(double value, double a, double b)
{
    return std::min(a, b) - kCrossingTolerance <= value && value <= std::max(a, b) + kCrossingTolerance;
}

// The crossing of the two segments, when they cross.
bool Crossing(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, double& px,
              double& py)
{
    const double d = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4);
    if (d == 0.0)
        return false;
    const double a = x1 * y2 - x2 * y1;
    const double b = x3 * y4 - y3 * x4;
    px = (a * (x3 - x4) - (x1 - x2) * b) / d;
    py = (a * (y3 - y4) - b * (y1 - y2)) / d;
    return Within(px, x1, x2) && Within(px, x3, x4) && Within(py, y1, y2) && Within(py, y3, y4);
}

bool Intersect(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
               GMLVarHandle& out)
{
    double px = 0.0;
    double py = 0.0;
    if (!Crossing(x1, y1, x2, y2, x3, y3, x4, y4, px, py))
        return false;
    out.Index(0) = px;
    out.Index(1) = py;
    return true;
}

double LockReal(GMLObjectInstance* instance, int32_t slot) { return instance->GetVariable(slot)->ToReal(); }

} // namespace

void segment_intersection(GMLVarHandle& result, double x1, double y1, double x2, double y2, double x3, double y3,
                          double x4, double y4, GMLVarHandle out)
{
    result = Intersect(x1, y1, x2, y2, x3, y3, x4, y4, out) ? 1 : 0;
}

void view_edge_intersection(GMLVarHandle& result, double x1, double y1, double x2, double y2, GMLVarHandle out)
{
    const double left = view_xview.ReadIndex(0).ToReal();
    const double top = view_yview.ReadIndex(0).ToReal();
    const double right = left + view_wview.ReadIndex(0).ToReal();
    const double bottom = top + view_hview.ReadIndex(0).ToReal();
    // A crossing that does not count still leaves its point in out.
    const bool counted = (Intersect(x1, y1, x2, y2, left, top, right, top, out) && top <= y1) ||
                         (Intersect(x1, y1, x2, y2, right, top, right, bottom, out) && right >= x1) ||
                         Intersect(x1, y1, x2, y2, left, bottom, right, bottom, out) ||
                         Intersect(x1, y1, x2, y2, left, top, left, bottom, out);
    result = counted ? 1 : 0;
}

void lock_target_in_direction(double dx, double dy)
{
    GMLVarHandle& lockTarget = *g_globalTable.Get(kGlobal_lock_target);
    GMLObjectInstance* current = lockTarget.ToInstance();
    if (!current)
        return;
    const double originX = LockReal(current, kSlot_x);
    const double originY = LockReal(current, kSlot_y);
    // dy counts upwards; a direction of no length is NaN, and no NaN score is below the limit.
    const double length = std::sqrt(dx * dx + dy * dy);
    const double ux = dx / length;
    const double uy = -dy / length;
    GMLObjectInstance* best = nullptr;
    double bestScore = kLockScoreLimit;
    for (int32_t object : kLockTargets) {
        if (!g_objects[object])
            continue;
        // Reading positions runs no handler: the list cannot change under the walk.
        for (GMLObjectInstance* candidate : g_objects[object]->GetInstances()) {
            if (candidate == current)
                continue;
            const double vx = LockReal(candidate, kSlot_x) - originX;
            const double vy = LockReal(candidate, kSlot_y) - originY;
            const double s = vx * ux + vy * uy;
            if (s < 0.0)
                continue;
            const double score = (vx * vx + vy * vy) - s * s;
            if (score < bestScore) {
                best = candidate;
                bestScore = score;
            }
        }
    }
    // Through the runtime's assignment, as the generated code's own assignments of instances go.
    if (best)
        lockTarget = GMLVarHandle(best);
}

} // namespace gml
