/*
 * Keeps texture binds and sprite batches in call order, each batch with the texture bound last, so
 * a bind must come before the draw it is meant for.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "engine/rendering/PTexture2D.h"
#include "host/world/drawing/SpriteBatchRenderer.h"

// Records what the sprite batch asks of the renderer.
class RecordingSpriteRenderer : public SpriteBatchRenderer {
public:
    struct Batch {
        int32_t segment;
        uint32_t vertexCount;
        uint32_t indexCount;
        Quelm::PRendering::PTexture2D* texture; // bound at the time of drawing
        std::vector<float> vertices;
    };
    void BindTexture(Quelm::PRendering::PTexture2D* texture) override
    {
        m_bound = texture;
        m_binds.push_back(texture);
    }
    void DrawBatch(int32_t segment, const void* vertices, uint32_t vertexCount, const uint16_t* indices,
                   uint32_t indexCount) override
    {
        const float* v = static_cast<const float*>(vertices);
        // Nine floats a vertex are copied, so the record does not depend on the caller's buffer
        // afterwards: 4 vertices give 36.
        m_batches.push_back({segment, vertexCount, indexCount, m_bound, std::vector<float>(v, v + vertexCount * 9)});
        // Only the latest batch's indices are kept; earlier ones are overwritten.
        m_lastIndices.assign(indices, indices + indexCount);
    }
    Quelm::PRendering::PTexture2D* m_bound = nullptr;
    std::vector<Quelm::PRendering::PTexture2D*> m_binds;
    std::vector<Batch> m_batches;
    std::vector<uint16_t> m_lastIndices;
};
