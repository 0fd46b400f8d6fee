#include "gml/builtins/drawing/GMLViews.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/base/PNumbers.h"
#include "engine/core/objects/PCameraOrthographic.h"
#include "engine/core/objects/PWorldMatrix.h"
#include "gml/builtins/drawing/GMLViewHooks.h"
#include "gml/runtime/values/GMLHostHooks.h"

namespace gml {

namespace {

using kvo::Vectormath::Scalar::Aos::Matrix4;
using kvo::Vectormath::Scalar::Aos::Vector4;

// The place of an overriding projection's camera: the camera only points at it, and the view it replaces points
// the camera back at its own when it is set again.
Quelm::PWorldMatrix& projectionPlace()
{
    static Quelm::PWorldMatrix s_place;
    return s_place;
}

double clampToWindow(int32_t (*pointer)(), int32_t (*window)())
{
    int32_t position = pointer ? pointer() : 0;
    if (position <= 0)
        position = 0;
    const int32_t size = window ? window() : 0;
    return double(std::min(size, position));
}

} // namespace

void d3d_set_projection_ortho(double x, double y, double w, double h, double angle)
{
    const float left = float(x);
    const float top = float(y);
    const float width = float(w);
    const float height = float(h);
    const float degrees = float(angle);
    const GMLViewHooks& hooks = ViewHooks();
    if (hooks.flushSprites)
        hooks.flushSprites();
    Quelm::PCameraOrthographic* camera = hooks.currentCamera ? hooks.currentCamera() : nullptr;
    if (camera) {
        camera->m_height = height * 0.5f;
        camera->updateProjection();
        camera->m_aspect = width / height;
        camera->updateProjection();
        // Exact sine and cosine, not the sine table; fmod keeps the sign, so -30 turns the other way.
        const float radians = std::fmod(degrees, 360.0f) * 0.017453292519943295f;
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        const Matrix4 transform(Vector4(c, s, 0.0f, 0.0f), Vector4(-s, c, 0.0f, 0.0f), Vector4(0.0f, 0.0f, 1.0f, 0.0f),
                                Vector4(left + width * 0.5f, -(height * 0.5f) - top, 0.0f, 1.0f));
        Quelm::PWorldMatrix& place = projectionPlace();
        place.setMatrix(Quelm::PMatrix4(transform));
        camera->m_localToWorldMatrix = &place;
        camera->updateMatrices();
    }
    if (hooks.setProjectionOverride)
        hooks.setProjectionOverride();
}

void d3d_set_projection_ortho_widescreen(double x, double y, double, double h, double angle)
{
    const int32_t height = Quelm::truncateToInt32(h);
    // 16/9 as a 32-bit float, widened.
    const int32_t width = Quelm::truncateToInt32(double(height) * 1.7777777910232544);
    d3d_set_projection_ortho(x, y, double(width), double(height), angle);
}

double window_mouse_get_x() { return clampToWindow(ViewHooks().pointerX, HostHooks().getWindowWidth); }

double window_mouse_get_y() { return clampToWindow(ViewHooks().pointerY, HostHooks().getWindowHeight); }

} // namespace gml
