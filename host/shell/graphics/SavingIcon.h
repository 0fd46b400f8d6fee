#pragma once

#include <cstdint>

// The saving indicator's state: its place on the internal image, the animation frame it shows next and how that
// frame advances. The picture itself belongs to the screen icons: until they exist, drawing goes through a seam
// that they fill (SetDrawFunction); with none set nothing is drawn, though the frame still advances.
class SavingIcon {
public:
    static constexpr const char* kName = "savingAnimation";
    static constexpr float kFramesPerSecond = 10.0f;
    // The icon's corner sits at this share of the internal image.
    static constexpr double kPlacement = 0.925;

    using DrawFunction = void (*)(const SavingIcon& icon, void* renderer);

    // The size in pixels of one scaled frame, the animation's frame count (at least 1) and its frame rate.
    SavingIcon(float width, float height, int32_t frameCount, float framesPerSecond = kFramesPerSecond);

    // Puts the icon at (W x 0.925 - width, H x 0.925 - height), each computed in floating point, rounded to single
    // precision and truncated toward zero.
    void Place(int32_t internalWidth, int32_t internalHeight);
    static int32_t PlaceCoordinate(int32_t internalSize, float iconSize);

    // Draws the current frame through the seam, then moves on by 1 / (60 / frames per second) of a frame, back to
    // frame 0 with the fraction kept after the last one.
    void Draw(void* renderer);

    float GetWidth() const { return m_width; }
    float GetHeight() const { return m_height; }
    int32_t GetX() const { return m_x; }
    int32_t GetY() const { return m_y; }
    int32_t GetFrame() const { return int32_t(m_currentFrame); }
    int32_t GetFrameCount() const { return m_frameCount; }

    static void SetDrawFunction(DrawFunction draw);

private:
    float m_width;
    float m_height;
    float m_framesPerSecond;
    int32_t m_frameCount;
    float m_currentFrame = 0.0f;
    int32_t m_x = 0;
    int32_t m_y = 0;
};
