#include "host/shell/app/Letterbox.h"

namespace {

// 16/9 as the single-precision constant it always was, widened to double.
constexpr double kImageAspect = double(16.0f / 9.0f);

} // namespace

bool Letterbox::Compute(uint32_t windowWidth, uint32_t windowHeight, Letterbox& out)
{
    if (windowWidth == 0 || windowHeight == 0)
        return false;
    const float width = float(windowWidth);
    const int32_t imageHeight = int32_t(double(width) / kImageAspect + 0.5);
    if (imageHeight <= 0)
        return false;
    Letterbox box;
    box.internalWidth = int32_t(windowWidth);
    box.internalHeight = imageHeight;
    box.x = float(windowWidth >> 1);
    box.y = float(uint32_t(imageHeight) >> 1);
    const float windowAspect = float(double(windowWidth) / double(windowHeight));
    const float imageAspect = width / float(imageHeight);
    if (windowAspect > imageAspect) {
        box.width = width * (imageAspect / windowAspect);
        box.height = float(imageHeight);
        box.x = float(windowWidth >> 1) - (width - box.width) * 0.5f;
    } else {
        box.width = width;
        box.height = float(imageHeight) * (windowAspect / imageAspect);
        box.y = float(uint32_t(imageHeight) >> 1) - (float(imageHeight) - box.height) * 0.5f;
    }
    out = box;
    return true;
}

Letterbox Letterbox::Shown(double share) const
{
    if (!(share > 0.0 && share < 1.0))
        return *this;
    Letterbox box = *this;
    const float part = float(share);
    box.x = x * part;
    box.y = y * part;
    box.width = width * part;
    box.height = height * part;
    return box;
}

void Letterbox::ToImage(int32_t windowWidth, int32_t windowHeight, double px, double py, double& imageX,
                        double& imageY) const
{
    // The screen camera spreads internalWidth x internalHeight units over the window, centred on (0, 0), y up; the
    // image's left edge is at -x and its top at y. The ratios come first, so a window the image fills maps each
    // pixel to itself exactly.
    const double unitX = px * internalWidth / windowWidth - internalWidth * 0.5;
    const double unitY = internalHeight * 0.5 - py * internalHeight / windowHeight;
    imageX = (unitX + x) * (windowWidth / double(width));
    imageY = (double(y) - unitY) * (windowHeight / double(height));
}
