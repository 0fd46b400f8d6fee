#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/gl/PGLFunctions.h"
#include "engine/rendering/PRenderContext.h"
#include "engine/rendering/PRenderer.h"

namespace kit {

// The kit's render device: a GL entry-point table that draws nothing and keeps what the engine makes on it as
// records with their sizes (textures with their level-0 size, buffers with their bytes, which mapping hands out,
// framebuffers and renderbuffers), and the engine renderer the surfaces draw through, its commands run on this
// table. Installed in place of the loaded table while it lives; one at a time.
class NullRenderDevice {
public:
    struct Texture {
        uint32_t target = 0;
        int32_t width = 0;
        int32_t height = 0;
    };
    struct Renderbuffer {
        int32_t width = 0;
        int32_t height = 0;
    };

    NullRenderDevice();
    ~NullRenderDevice();
    NullRenderDevice(const NullRenderDevice&) = delete;
    NullRenderDevice& operator=(const NullRenderDevice&) = delete;

    Quelm::PRendering::PRenderer& Renderer() { return m_renderer; }
    // The renderer refuses the command recorded after `after` more (a buffer creation or upload, a target, a
    // viewport... not a draw) as one its rings cannot hold, once; -1 refuses none.
    void RefuseCommand(int32_t after) { m_renderer.m_commandsBeforeRefusal = after; }

    // The live objects by GL name.
    const std::map<uint32_t, Texture>& Textures() const { return m_textures; }
    const std::map<uint32_t, std::vector<uint8_t>>& Buffers() const { return m_buffers; }
    const std::map<uint32_t, Renderbuffer>& Renderbuffers() const { return m_renderbuffers; }
    size_t GetFramebufferCount() const { return m_framebuffers.size(); }
    // The live textures whose level 0 is width x height.
    int32_t CountTextures(int32_t width, int32_t height) const;

private:
    static NullRenderDevice& current() { return *s_current; }
    void fillTable();
    uint32_t bound(uint32_t target) const;

    inline static NullRenderDevice* s_current = nullptr;
    NullRenderDevice* m_previous = nullptr;
    const Quelm::PRendering::PGLFunctions* m_previousTable = nullptr;
    Quelm::PRendering::PGLFunctions m_table{};
    uint32_t m_nextName = 1;
    std::map<uint32_t, uint32_t> m_bound; // target -> name
    std::map<uint32_t, Texture> m_textures;
    std::map<uint32_t, std::vector<uint8_t>> m_buffers;
    std::map<uint32_t, Renderbuffer> m_renderbuffers;
    std::map<uint32_t, bool> m_framebuffers;
    Quelm::PRendering::PRenderContext m_context;
    std::unique_ptr<uint8_t[]> m_storage;
    Quelm::PRendering::PRenderer m_renderer{&m_context};
};

} // namespace kit
