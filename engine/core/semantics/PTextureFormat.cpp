/*
 * Defines the engine's pixel formats as a table and turns its rows into objects that can be found
 * by name or by kind. Construction must come first, since it fills the pointer array that
 * registration, removal and enumeration walk; before it they find null entries. Registration then
 * links each object into the shared list of named values and enters it in the kind slots, and
 * unregistration undoes both while leaving the objects built. Bits per pixel and most flags come
 * from the kind, not from the table row.
 */
#include "engine/core/semantics/PTextureFormat.h"

#include <optional>

#include <GL/gl.h>
#include <GL/glext.h>

namespace Quelm::PRendering {

namespace {

constexpr uint32_t kRGB = PTEXTUREFORMAT_RED | PTEXTUREFORMAT_GREEN | PTEXTUREFORMAT_BLUE;
constexpr uint32_t kRGBA = kRGB | PTEXTUREFORMAT_ALPHA;
constexpr uint32_t kRG = PTEXTUREFORMAT_RED | PTEXTUREFORMAT_GREEN;

struct KindInfo {
    uint32_t m_bitsPerPixel;
    uint32_t m_channels;
};

// By kind: bits per pixel (the average over a block for the compressed kinds) and the channels held.
// Luminance counts as red, green and blue. Kinds 18 to 21 and 36 to 40 have no format.
constexpr KindInfo kKinds[PTextureFormatBase::kKindCount] = {
    {8, kRGB},   {8, PTEXTUREFORMAT_ALPHA}, {16, kRGBA}, {16, kRG},   {16, kRGB}, {16, PTEXTUREFORMAT_ALPHA},
    {32, kRGBA}, {32, kRG},   {16, kRGBA}, {16, kRGBA},  {16, kRGB},  {32, kRGBA}, {32, kRGBA}, {32, kRGBA},
    {64, kRGBA}, {4, kRGBA},  {8, kRGBA},  {8, kRGBA},   {0, 0},      {0, 0},      {0, 0},      {0, 0},
    {64, kRGBA}, {128, kRGBA}, {16, PTEXTUREFORMAT_RED}, {16, kRGB}, {32, PTEXTUREFORMAT_RED}, {32, kRGB},
    {32, kRG},   {32, kRGBA}, {64, kRG},   {64, kRGBA},
    {16, PTEXTUREFORMAT_DEPTH_CHANNEL}, {32, PTEXTUREFORMAT_DEPTH_CHANNEL},
    {32, PTEXTUREFORMAT_DEPTH_CHANNEL | PTEXTUREFORMAT_STENCIL_CHANNEL}, {32, PTEXTUREFORMAT_DEPTH_CHANNEL},
    {0, 0},      {0, 0},      {0, 0},      {0, 0},       {0, 0},      {0, 0},
};

// Gives at most one class bit, since the three ranges do not overlap. Kinds outside them, such as
// the plain integer formats and 41 (UNKNOWN), get 0. The ranges must stay in step with the kind
// table above.
uint32_t classOfKind(uint32_t kind)
{
    if (kind >= 15 && kind <= 17)
        return PTEXTUREFORMAT_COMPRESSED;
    if (kind >= 32 && kind <= 35)
        return PTEXTUREFORMAT_DEPTH;
    if (kind >= 22 && kind <= 31)
        return PTEXTUREFORMAT_FLOAT;
    return 0;
}

// Holds the arguments of the PTextureFormatGL constructor in the same order, so a row can be
// passed on field by field.
struct FormatRow {
    const char* m_name;
    uint32_t m_kind;
    uint32_t m_usage;
    // The compressed rows repeat the internal format here, because compressed blocks have no
    // separate client layout.
    uint32_t m_glFormat;
    uint32_t m_glInternalFormat;
    uint32_t m_glType;
    // Counts the values per pixel in the upload layout, which can differ from the channel flags:
    // L8 has 1 although its flags hold red, green and blue. It is 0 for the DXT rows, whose blocks
    // have no per-pixel values, and for UNKNOWN.
    uint32_t m_components;
};

constexpr uint32_t kColour = PTEXTUREFORMAT_USAGE_COLOUR;
constexpr uint32_t kDepth = PTEXTUREFORMAT_USAGE_DEPTH;

// Registration order. A8 and A16 upload like L8 and L16 (luminance into an intensity texture) and R16F/R32F
// like L16F/L32F: only their channel bits differ, as the engine has always had it.
constexpr FormatRow kFormats[] = {
    {"L8", 0, kColour, GL_LUMINANCE, GL_INTENSITY, GL_UNSIGNED_BYTE, 1},
    {"A8", 1, kColour, GL_LUMINANCE, GL_INTENSITY, GL_UNSIGNED_BYTE, 1},
    {"LA8", 2, kColour, GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 2},
    {"RG8", 3, kColour, GL_RG, GL_RG8, GL_UNSIGNED_BYTE, 2},
    {"L16", 4, kColour, GL_LUMINANCE, GL_INTENSITY16, GL_UNSIGNED_SHORT, 1},
    {"A16", 5, kColour, GL_LUMINANCE, GL_INTENSITY16, GL_UNSIGNED_SHORT, 1},
    {"LA16", 6, kColour, GL_LUMINANCE_ALPHA, GL_LUMINANCE16_ALPHA16, GL_UNSIGNED_SHORT, 2},
    {"RG16", 7, kColour, GL_RG, GL_RG16, GL_UNSIGNED_SHORT, 2},
    {"ARGB1555", 8, kColour, GL_BGRA, GL_RGB5_A1, GL_UNSIGNED_SHORT_1_5_5_5_REV, 4},
    {"ARGB4444", 9, kColour, GL_BGRA, GL_RGBA4, GL_UNSIGNED_SHORT_4_4_4_4_REV, 4},
    {"RGB565", 10, kColour, GL_RGB, GL_RGB5, GL_UNSIGNED_SHORT_5_6_5, 3},
    {"RGBA8", 11, kColour, GL_RGBA, GL_RGBA8, GL_UNSIGNED_BYTE, 4},
    {"ARGB8", 12, kColour, GL_BGRA, GL_RGBA8, GL_UNSIGNED_BYTE, 4},
    {"A2RGB10", 13, kColour, GL_BGRA, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV, 4},
    {"RGBA16", 14, kColour, GL_RGBA, GL_RGBA16, GL_UNSIGNED_SHORT, 4},
    {"DXT1", 15, kColour, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, GL_UNSIGNED_BYTE, 0},
    {"DXT3", 16, kColour, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, GL_UNSIGNED_BYTE, 0},
    {"DXT5", 17, kColour, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, GL_UNSIGNED_BYTE, 0},
    {"RGBA16F", 22, kColour, GL_RGBA, GL_RGBA16F, GL_HALF_FLOAT, 4},
    {"RGBA32F", 23, kColour, GL_RGBA, GL_RGBA32F, GL_FLOAT, 4},
    {"R16F", 24, kColour, GL_LUMINANCE, GL_LUMINANCE16F_ARB, GL_HALF_FLOAT, 1},
    {"L16F", 25, kColour, GL_LUMINANCE, GL_LUMINANCE16F_ARB, GL_HALF_FLOAT, 1},
    {"R32F", 26, kColour, GL_LUMINANCE, GL_LUMINANCE32F_ARB, GL_FLOAT, 1},
    {"L32F", 27, kColour, GL_LUMINANCE, GL_LUMINANCE32F_ARB, GL_FLOAT, 1},
    {"RG16F", 28, kColour, GL_RG, GL_RG16F, GL_HALF_FLOAT, 2},
    {"LA16F", 29, kColour, GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA16F_ARB, GL_HALF_FLOAT, 2},
    {"RG32F", 30, kColour, GL_RG, GL_RG32F, GL_FLOAT, 2},
    {"LA32F", 31, kColour, GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA32F_ARB, GL_FLOAT, 2},
    {"DEPTH16", 32, kDepth, GL_DEPTH_COMPONENT, GL_DEPTH_COMPONENT16, GL_UNSIGNED_SHORT, 1},
    {"DEPTH24", 33, kDepth, GL_DEPTH_COMPONENT, GL_DEPTH_COMPONENT24, GL_UNSIGNED_INT, 1},
    {"DEPTH24S8", 34, kDepth, GL_DEPTH_STENCIL, GL_DEPTH24_STENCIL8, GL_UNSIGNED_INT_24_8, 1},
    {"DEPTH32", 35, kDepth, GL_DEPTH_COMPONENT, GL_DEPTH_COMPONENT32, GL_UNSIGNED_INT, 1},
    {"UNKNOWN", 41, 0, 0, 0, 0, 0},
};
constexpr size_t kFormatCount = std::size(kFormats);
// Adding or removing a row must be matched here and in the count the header states.
static_assert(kFormatCount == 33);

// Optional storage delays construction until constructTextureFormats runs and keeps each object at
// a fixed address, which the pointer array, the kind slots and the linked list all rely on.
std::optional<PTextureFormatGL> g_formats[kFormatCount];
PTextureFormatGL* g_formatPointers[kFormatCount] = {};
// Filled only by registration, so a format that is built but not registered is not found by kind.
PTextureFormatBase* g_byKind[PTextureFormatBase::kKindCount] = {};

} // namespace

PTextureFormatBase::PTextureFormatBase(const char* name, uint32_t kind, uint32_t usage)
    : PNamedSemanticValue(name), m_kind(kind)
{
    // A kind past the table gets no bits and no channels instead of reading beyond its end.
    const KindInfo info = kind < kKindCount ? kKinds[kind] : KindInfo{0, 0};
    m_bitsPerPixel = info.m_bitsPerPixel;
    // The mask stops a usage value from setting class or channel bits. RGBA8 (kind 11) gets 0x78 |
    // 0x1E00 = 0x1E78; DEPTH24S8 (kind 34) gets 0x48 | 0x6000 | 0x2 = 0x604A.
    m_flags = (usage & PTEXTUREFORMAT_USAGE_BITS) | info.m_channels | classOfKind(kind);
}

PTextureFormatBase* PTextureFormatBase::find(const char* name)
{
    return PNamedSemanticValues<PTextureFormatBase>::find(name);
}

// Null also for a kind inside the range that no table row uses, such as 18 or 36.
PTextureFormatBase* PTextureFormatBase::getByKind(uint32_t kind) { return kind < kKindCount ? g_byKind[kind] : nullptr; }

void constructTextureFormats()
{
    for (size_t i = 0; i < kFormatCount; ++i) {
        const FormatRow& row = kFormats[i];
        // A repeated call keeps the existing objects; emplacing again would destroy a format that
        // may still be linked in the list.
        if (!g_formats[i])
            g_formats[i].emplace(row.m_name, row.m_kind, row.m_usage, row.m_glFormat, row.m_glInternalFormat,
                                 row.m_glType, row.m_components);
        g_formatPointers[i] = &*g_formats[i];
    }
}

std::span<PTextureFormatGL* const> getTextureFormats() { return g_formatPointers; }

PResult registerTextureFormats()
{
    for (PTextureFormatGL* format : g_formatPointers) {
        if (!format)
            continue;
        // The slot is filled before the name checks, so a format that fails them still occupies
        // its slot until unregisterTextureFormats clears it.
        if (format->m_kind < PTextureFormatBase::kKindCount)
            g_byKind[format->m_kind] = format;
        if (!format->m_name)
            return PRESULT_INSUFFICIENT_DATA;
        // Formats linked before a failure stay linked. A second registration without an
        // unregistration stops here at the first row, L8.
        if (!PNamedSemanticValues<PTextureFormatBase>::add(format))
            return PRESULT_ALREADY_EXISTS;
    }
    return PRESULT_OK;
}

void unregisterTextureFormats()
{
    for (PTextureFormatGL* format : g_formatPointers) {
        if (!format)
            continue;
        // Clears the slot only if it still points to this format, so another format of the same
        // kind would keep its entry.
        if (format->m_kind < PTextureFormatBase::kKindCount && g_byKind[format->m_kind] == format)
            g_byKind[format->m_kind] = nullptr;
        PNamedSemanticValues<PTextureFormatBase>::remove(format);
    }
}

} // namespace Quelm::PRendering
