/*
 * Places the saving icon and steps its animation, leaving the drawing to a function installed
 * through an atomic pointer. Without one, the animation still advances.
 */
#include "host/shell/graphics/SavingIcon.h"

#include <atomic>

namespace {

std::atomic<SavingIcon::DrawFunction> g_draw{nullptr};

} // namespace

SavingIcon::SavingIcon(float width, float height, int32_t frameCount, float framesPerSecond)
    : m_width(width), m_height(height), m_framesPerSecond(framesPerSecond),
      m_frameCount(frameCount < 1 ? 1 : frameCount)
{
}

int32_t SavingIcon::PlaceCoordinate(int32_t internalSize, float iconSize)
{
    double place = double(internalSize) * kPlacement - double(iconSize);
    // The cast drops the fraction, so 99.8 gives 99.
    return int32_t(float(place));
}

void SavingIcon::Place(int32_t internalWidth, int32_t internalHeight)
{
    m_x = PlaceCoordinate(internalWidth, m_width);
    m_y = PlaceCoordinate(internalHeight, m_height);
}

void SavingIcon::Draw(void* renderer)
{
    if (DrawFunction draw = g_draw.load(std::memory_order_acquire))
        draw(*this, renderer);
    // Assumes 60 calls a second: at 30 frames per second the step is 0.5, so each frame lasts two
    // calls.
    m_currentFrame += 1.0f / (60.0f / m_framesPerSecond);
    int32_t whole = int32_t(m_currentFrame);
    // Subtracting the whole part keeps the fraction: with 8 frames, 8.25 wraps to 0.25.
    if (whole >= m_frameCount)
        m_currentFrame -= float(whole);
}

void SavingIcon::SetDrawFunction(DrawFunction draw) { g_draw.store(draw, std::memory_order_release); }
