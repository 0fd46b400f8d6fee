#pragma once

#include <cstdint>
#include <span>

#include "engine/core/semantics/PNamedSemantic.h"
#include "engine/core/base/PResult.h"

namespace Quelm::PRendering {

// Flags of a texture format.
enum : uint32_t {
    PTEXTUREFORMAT_COMPRESSED = 1u << 0, // block-compressed (kinds 15 to 17)
    PTEXTUREFORMAT_DEPTH = 1u << 1,      // kinds 32 to 35
    PTEXTUREFORMAT_FLOAT = 1u << 2,      // kinds 22 to 31
    PTEXTUREFORMAT_RED = 1u << 9,
    PTEXTUREFORMAT_GREEN = 1u << 10,
    PTEXTUREFORMAT_BLUE = 1u << 11,
    PTEXTUREFORMAT_ALPHA = 1u << 12,
    PTEXTUREFORMAT_DEPTH_CHANNEL = 1u << 13,
    PTEXTUREFORMAT_STENCIL_CHANNEL = 1u << 14,
    // The bits the usage value given to the constructor may set; the others are derived from the kind.
    PTEXTUREFORMAT_USAGE_BITS = 0x1F8u | 0xFFFF8000u,
    PTEXTUREFORMAT_USAGE_COLOUR = 0x78,
    PTEXTUREFORMAT_USAGE_DEPTH = 0x48,
};

// A pixel format of textures and render targets, named by the named-semantic type "PTextureFormatBase".
class PTextureFormatBase : public PNamedSemanticValue<PTextureFormatBase> {
public:
    using PSemanticDescriptor = PNamedSemanticDescriptorForType<PTextureFormatBase>;
    static const char* getSemanticTypeName() { return "PTextureFormatBase"; }

    static constexpr uint32_t kKindCount = 42;

    // Derives bits per pixel and flags from the kind; keeps only the usage bits of `usage`.
    PTextureFormatBase(const char* name, uint32_t kind, uint32_t usage);

    // The registered format of exactly that name, or null.
    static PTextureFormatBase* find(const char* name);
    // The registered format of a kind, or null.
    static PTextureFormatBase* getByKind(uint32_t kind);

    uint32_t m_kind;
    uint32_t m_bitsPerPixel;
    uint32_t m_flags;
};

// A format with the parameters the GL back end uploads and allocates it with.
class PTextureFormatGL : public PTextureFormatBase {
public:
    PTextureFormatGL(const char* name, uint32_t kind, uint32_t usage, uint32_t glFormat, uint32_t glInternalFormat,
                     uint32_t glType, uint32_t componentCount)
        : PTextureFormatBase(name, kind, usage), m_glFormat(glFormat), m_glInternalFormat(glInternalFormat),
          m_glType(glType), m_componentCount(componentCount)
    {
    }

    uint32_t m_glFormat;
    uint32_t m_glInternalFormat;
    uint32_t m_glType;
    uint32_t m_componentCount;
};

// Builds the 33 format objects (static registration step).
void constructTextureFormats();
// The 33 formats in registration order, once built.
std::span<PTextureFormatGL* const> getTextureFormats();
// In order: fills the slot of each format's kind and links it at the front of the list; stops at the first
// failure with 17 (no name) or 18 (name already registered).
PResult registerTextureFormats();
// Clears the slots and unlinks every format.
void unregisterTextureFormats();

} // namespace Quelm::PRendering
