/*
 * Takes the place of the sprite, shape and text renderers at once, so draws made through different
 * interfaces land in one sequence. The pass type set last is copied into each entry of m_draws as
 * it is made, so an entry keeps the pass it was drawn under. Vertex and colour data are copied
 * too, while text meshes are kept by pointer only and live until DestroyTextMesh.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/world/drawing/ShapeRenderer.h"
#include "host/world/fonts/TextRenderer.h"
#include "tests/host/world/SpriteTestSupport.h"

// Records sprite batches, shapes, circles, pass changes and text draws in one list, so tests see the order in
// which the managers hand their draws to the renderer.
class DrawRecorder : public RecordingSpriteRenderer, public ShapeRenderer, public TextRenderer {
public:
    struct Draw {
        std::string kind; // "sprites", "quads", "triangles", "circle", "text"
        std::string passType;
        int32_t segment = -1;
        // Empty for sprites, whose vertices are in m_batches; vertexCount * 7 values for a shape,
        // 12 for a circle, and the 4 colour values for text.
        std::vector<float> floats; // the shape's vertices, the circle's PosSize, Color1, Color2
        TextPlacement placement;
        const TextMesh* mesh = nullptr;
        int32_t slot = -1;
    };
    struct RecordedMesh : TextMesh {
        std::vector<float> vertices;
        std::vector<uint16_t> indices;
        uint32_t quads = 0;
    };

    // Sprites.
    void DrawBatch(int32_t segment, const void* vertices, uint32_t vertexCount, const uint16_t* indices,
                   uint32_t indexCount) override
    {
        // The base copies the vertices and the bound texture into m_batches, so while a test
        // clears neither list the first sprites entry in m_draws matches m_batches[0], the second
        // m_batches[1].
        RecordingSpriteRenderer::DrawBatch(segment, vertices, vertexCount, indices, indexCount);
        m_draws.push_back({"sprites", m_passType, segment, {}, {}, nullptr, -1});
    }

    // Shapes.
    void SetPassType(const char* passType) override { m_passType = passType; }
    void DrawShape(Pool pool, int32_t segment, const void* vertices, uint32_t vertexCount) override
    {
        const float* v = static_cast<const float*>(vertices);
        // Seven floats a vertex: a triangle of 3 vertices gives 21. A change of the vertex layout
        // must change this factor, or the copy is cut short or runs past the data.
        m_draws.push_back({pool == Pool::Quads ? "quads" : "triangles", m_passType, segment,
                           std::vector<float>(v, v + vertexCount * 7), {}, nullptr, -1});
    }
    void SetCircleMesh(const float* vertices, uint32_t vertexCount) override
    {
        m_circleMesh.assign(vertices, vertices + vertexCount * 4);
    }
    void DrawCircle(const float posSize[4], const float inner[4], const float outer[4]) override
    {
        std::vector<float> floats(posSize, posSize + 4);
        floats.insert(floats.end(), inner, inner + 4);
        floats.insert(floats.end(), outer, outer + 4);
        m_draws.push_back({"circle", m_passType, -1, floats, {}, nullptr, -1});
    }

    // Text.
    bool CreateFontMaterial(int32_t slot, Quelm::PRendering::PTexture2D* page, Quelm::PCluster* effect) override
    {
        // The request is kept even when m_materialsSucceed makes the call report failure, so a
        // test can count attempts.
        m_materials.push_back({slot, page, effect});
        return m_materialsSucceed;
    }
    void ReleaseFontMaterial(int32_t slot) override { m_released.push_back(slot); }
    TextMesh* CreateTextMesh(const float* vertices, const uint16_t* indices, uint32_t quadCount) override
    {
        auto* mesh = new RecordedMesh;
        // Each quad takes 20 floats and 6 indices, so 2 quads copy 40 and 12.
        mesh->vertices.assign(vertices, vertices + quadCount * 20);
        mesh->indices.assign(indices, indices + quadCount * 6);
        mesh->quads = quadCount;
        ++m_meshesMade;
        ++m_meshesLive;
        m_lastMesh = mesh;
        return mesh;
    }
    void DestroyTextMesh(TextMesh* mesh) override
    {
        // m_draws and m_lastMesh keep their pointers to a destroyed mesh, so a test must read its
        // vertices before this call.
        ++m_meshesDestroyed;
        --m_meshesLive;
        delete mesh;
    }
    void DrawTextMesh(int32_t slot, TextMesh* mesh, const TextPlacement& placement, const float colour[4]) override
    {
        m_draws.push_back({"text", m_passType, -1, std::vector<float>(colour, colour + 4), placement, mesh, slot});
    }

    std::vector<std::string> Kinds() const
    {
        std::vector<std::string> kinds;
        for (const Draw& draw : m_draws)
            kinds.push_back(draw.kind);
        return kinds;
    }

    struct Material {
        int32_t slot;
        Quelm::PRendering::PTexture2D* page;
        Quelm::PCluster* effect;
    };
    std::string m_passType = "QV_BlendNormal";
    std::vector<Draw> m_draws;
    std::vector<float> m_circleMesh;
    std::vector<Material> m_materials;
    std::vector<int32_t> m_released;
    bool m_materialsSucceed = true;
    int32_t m_meshesMade = 0;
    int32_t m_meshesDestroyed = 0;
    int32_t m_meshesLive = 0;
    const RecordedMesh* m_lastMesh = nullptr;
};
