/*
 * Expands batch items into vertex floats, maps a tile layer's integer depth to a z, and cuts a
 * sprite name out of an atlas sub-texture name. The functions share no state and allocate nothing:
 * the caller supplies each output buffer, large enough for what is asked.
 */
#include "host/world/drawing/SpriteVertices.h"

#include <cstring>

void BuildSpriteVertices(const SpriteBatchItem* items, int32_t count, void* out)
{
    float* v = static_cast<float*>(out);
    for (int32_t i = 0; i < count; ++i) {
        const SpriteBatchItem& it = items[i];
        const float left = -it.originX, right = it.width - it.originX;
        // World y grows upward: an item 16 high with originY 8 runs from 8 at the top to -8 at the
        // bottom.
        const float top = it.originY, bottom = it.originY - it.height;
        const float corners[4][2] = {{left, top}, {left, bottom}, {right, top}, {right, bottom}};
        const float uv[4][2] = {{it.u, it.v + it.vSize}, {it.u, it.v}, {it.u + it.uSize, it.v + it.vSize},
                                {it.u + it.uSize, it.v}};
        for (int corner = 0; corner < 4; ++corner) {
            const float lx = corners[corner][0], ly = corners[corner][1];
            *v++ = it.x + lx * it.cosine - ly * it.sine;
            *v++ = it.y + lx * it.sine + ly * it.cosine;
            *v++ = it.z;
            *v++ = uv[corner][0];
            *v++ = uv[corner][1];
            for (int c = 0; c < 4; ++c)
                *v++ = it.colours[corner][c];
        }
    }
}

float DepthToZ(int32_t depth)
{
    switch (depth) {
    case -100000: return -1.25f;
    case -10001: return -1.5f;
    case -10000: return -2.0f;
    case -1000: return -3.0f;
    case 10000: return -350.0f;
    case 9999999: return -399.0f;
    default: break;
    }
    if (depth >= -101 && depth <= 100)
        return -float(depth + 150);
    // The two ranges count away from different bases: 100 gives -250, 1000 gives -300 and 1010
    // gives -310.
    if (depth >= 1000 && depth <= 1010)
        return -float(depth - 1000 + 300);
    if (depth > 100000)
        return -398.0f;
    // Depths in the gaps, such as 500, end here.
    return -0.0f;
}

void SubTextureSpriteName(const char* name, size_t length, char* out)
{
    if (length == 0)
        return;
    const char* start = name;
    while (*start == '.' || *start == '/')
        ++start;
    if (std::strstr(name, "Sprites")) {
        // The folder name and its slash; a name shorter than that leaves nothing.
        const size_t rest = std::strlen(start);
        start += rest < 8 ? rest : 8;
    }
    // Only the last '_' cuts, so "Sprites/hero_walk_3" gives "hero_walk".
    const char* underscore = std::strrchr(start, '_');
    size_t count = underscore ? size_t(underscore - start) : std::strlen(start);
    if (count > length - 1)
        count = length - 1;
    std::memcpy(out, start, count);
    out[count] = 0;
}
