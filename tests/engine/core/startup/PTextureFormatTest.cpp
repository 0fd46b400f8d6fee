/*
 * Compares the engine's texture format table field by field with a second copy written out in
 * kRows, and follows the formats through one engine run. The table can be read by position right
 * after prepareEngine, but lookup by name works only between initializeEngine and terminateEngine.
 * While the engine runs, the lookups by name and by kind must both return the address of the table
 * entry itself. A changed, added or moved format therefore needs the same change in kRows.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include "engine/core/PEngine.h"
#include "engine/core/PStaticRegistrations.h"
#include "tests/engine/core/startup/StartupTestSupport.h"
#include "engine/core/semantics/PTextureFormat.h"

using namespace Quelm;
using namespace Quelm::PRendering;

namespace {

// Channel bits, combined with OR in the rows. They tell which channels a format supplies, not how
// many values it stores: L8 lists red, green and blue but has one component.
constexpr uint32_t R = PTEXTUREFORMAT_RED, G = PTEXTUREFORMAT_GREEN, B = PTEXTUREFORMAT_BLUE,
                   A = PTEXTUREFORMAT_ALPHA, D = PTEXTUREFORMAT_DEPTH_CHANNEL, S = PTEXTUREFORMAT_STENCIL_CHANNEL;
// Class bits of a format. Dep marks the depth class while D names the depth channel, so the depth
// rows carry both, and DEPTH24S8 adds S for its stencil channel.
constexpr uint32_t Cmp = PTEXTUREFORMAT_COMPRESSED, Dep = PTEXTUREFORMAT_DEPTH, Flt = PTEXTUREFORMAT_FLOAT;

// One expected format; kRows must keep the order of the engine's table, because the two are
// matched by position.
struct Row {
    const char* name;
    // The kind is a stored number, not the row's position: RGBA16F is at position 18 but has kind
    // 22. The bits are storage per pixel, so DEPTH24 counts 32, and DXT1 counts 4 because a block
    // of 4 by 4 pixels takes 64 bits. Compressed rows have 0 components.
    uint32_t kind, bits, flags, glFormat, glInternal, glType, components;
};

// Flags: the usage bits (0x78 colour, 0x48 depth), the channels and the class of the kind.
const Row kRows[] = {
    {"L8", 0, 8, 0x78 | R | G | B, GL_LUMINANCE, GL_INTENSITY, GL_UNSIGNED_BYTE, 1},
    {"A8", 1, 8, 0x78 | A, GL_LUMINANCE, GL_INTENSITY, GL_UNSIGNED_BYTE, 1},
    {"LA8", 2, 16, 0x78 | R | G | B | A, GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 2},
    {"RG8", 3, 16, 0x78 | R | G, GL_RG, GL_RG8, GL_UNSIGNED_BYTE, 2},
    {"L16", 4, 16, 0x78 | R | G | B, GL_LUMINANCE, GL_INTENSITY16, GL_UNSIGNED_SHORT, 1},
    {"A16", 5, 16, 0x78 | A, GL_LUMINANCE, GL_INTENSITY16, GL_UNSIGNED_SHORT, 1},
    {"LA16", 6, 32, 0x78 | R | G | B | A, GL_LUMINANCE_ALPHA, GL_LUMINANCE16_ALPHA16, GL_UNSIGNED_SHORT, 2},
    {"RG16", 7, 32, 0x78 | R | G, GL_RG, GL_RG16, GL_UNSIGNED_SHORT, 2},
    {"ARGB1555", 8, 16, 0x78 | R | G | B | A, GL_BGRA, GL_RGB5_A1, GL_UNSIGNED_SHORT_1_5_5_5_REV, 4},
    {"ARGB4444", 9, 16, 0x78 | R | G | B | A, GL_BGRA, GL_RGBA4, GL_UNSIGNED_SHORT_4_4_4_4_REV, 4},
    {"RGB565", 10, 16, 0x78 | R | G | B, GL_RGB, GL_RGB5, GL_UNSIGNED_SHORT_5_6_5, 3},
    {"RGBA8", 11, 32, 0x78 | R | G | B | A, GL_RGBA, GL_RGBA8, GL_UNSIGNED_BYTE, 4},
    {"ARGB8", 12, 32, 0x78 | R | G | B | A, GL_BGRA, GL_RGBA8, GL_UNSIGNED_BYTE, 4},
    {"A2RGB10", 13, 32, 0x78 | R | G | B | A, GL_BGRA, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV, 4},
    {"RGBA16", 14, 64, 0x78 | R | G | B | A, GL_RGBA, GL_RGBA16, GL_UNSIGNED_SHORT, 4},
    {"DXT1", 15, 4, 0x78 | R | G | B | A | Cmp, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT,
     GL_UNSIGNED_BYTE, 0},
    {"DXT3", 16, 8, 0x78 | R | G | B | A | Cmp, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT,
     GL_UNSIGNED_BYTE, 0},
    {"DXT5", 17, 8, 0x78 | R | G | B | A | Cmp, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT,
     GL_UNSIGNED_BYTE, 0},
    {"RGBA16F", 22, 64, 0x78 | R | G | B | A | Flt, GL_RGBA, GL_RGBA16F, GL_HALF_FLOAT, 4},
    {"RGBA32F", 23, 128, 0x78 | R | G | B | A | Flt, GL_RGBA, GL_RGBA32F, GL_FLOAT, 4},
    {"R16F", 24, 16, 0x78 | R | Flt, GL_LUMINANCE, GL_LUMINANCE16F_ARB, GL_HALF_FLOAT, 1},
    {"L16F", 25, 16, 0x78 | R | G | B | Flt, GL_LUMINANCE, GL_LUMINANCE16F_ARB, GL_HALF_FLOAT, 1},
    {"R32F", 26, 32, 0x78 | R | Flt, GL_LUMINANCE, GL_LUMINANCE32F_ARB, GL_FLOAT, 1},
    {"L32F", 27, 32, 0x78 | R | G | B | Flt, GL_LUMINANCE, GL_LUMINANCE32F_ARB, GL_FLOAT, 1},
    {"RG16F", 28, 32, 0x78 | R | G | Flt, GL_RG, GL_RG16F, GL_HALF_FLOAT, 2},
    {"LA16F", 29, 32, 0x78 | R | G | B | A | Flt, GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA16F_ARB, GL_HALF_FLOAT, 2},
    {"RG32F", 30, 64, 0x78 | R | G | Flt, GL_RG, GL_RG32F, GL_FLOAT, 2},
    {"LA32F", 31, 64, 0x78 | R | G | B | A | Flt, GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA32F_ARB, GL_FLOAT, 2},
    {"DEPTH16", 32, 16, 0x48 | D | Dep, GL_DEPTH_COMPONENT, GL_DEPTH_COMPONENT16, GL_UNSIGNED_SHORT, 1},
    {"DEPTH24", 33, 32, 0x48 | D | Dep, GL_DEPTH_COMPONENT, GL_DEPTH_COMPONENT24, GL_UNSIGNED_INT, 1},
    {"DEPTH24S8", 34, 32, 0x48 | D | S | Dep, GL_DEPTH_STENCIL, GL_DEPTH24_STENCIL8, GL_UNSIGNED_INT_24_8, 1},
    {"DEPTH32", 35, 32, 0x48 | D | Dep, GL_DEPTH_COMPONENT, GL_DEPTH_COMPONENT32, GL_UNSIGNED_INT, 1},
    {"UNKNOWN", 41, 0, 0, 0, 0, 0, 0},
};

TEST(PTextureFormat, TheTableOfFormatsIsRegisteredByTheRenderingModule)
{
    prepareEngine();
    auto formats = getTextureFormats();
    // The loop below indexes formats by the rows of kRows, so a different length must end the test
    // here.
    ASSERT_EQ(formats.size(), std::size(kRows));
    // The table exists already, yet the name is not found: being in the table and being listed for
    // lookup are separate steps.
    EXPECT_EQ(PTextureFormatBase::find("RGBA8"), nullptr) << "unlisted until the rendering module starts";

    ASSERT_EQ(initializeEngine(), PRESULT_OK);
    for (size_t i = 0; i < std::size(kRows); ++i) {
        const Row& row = kRows[i];
        // A reference, not a copy, because the lookups below are compared with this entry's
        // address.
        const PTextureFormatGL& f = *formats[i];
        // Adds the format's name to each failure message in this round, since the numeric
        // comparisons alone would not tell which row failed.
        SCOPED_TRACE(row.name);
        EXPECT_STREQ(f.m_name, row.name);
        EXPECT_EQ(f.m_kind, row.kind);
        EXPECT_EQ(f.m_bitsPerPixel, row.bits);
        EXPECT_EQ(f.m_flags, row.flags);
        EXPECT_EQ(f.m_glFormat, row.glFormat);
        EXPECT_EQ(f.m_glInternalFormat, row.glInternal);
        EXPECT_EQ(f.m_glType, row.glType);
        EXPECT_EQ(f.m_componentCount, row.components);
        // Both lookups must lead to the same object. An equal copy would not do.
        EXPECT_EQ(PTextureFormatBase::find(row.name), &f);
        EXPECT_EQ(PTextureFormatBase::getByKind(row.kind), &f);
    }
    EXPECT_EQ(PTextureFormatBase::find("rgba8"), nullptr) << "names compare with case";
    // The gap lies between DXT5 with kind 17 and RGBA16F with kind 22; a kind inside it must give
    // null rather than a neighbouring format.
    EXPECT_EQ(PTextureFormatBase::getByKind(18), nullptr) << "kinds 18 to 21 have no format";
    EXPECT_STREQ(PNamedSemanticValues<PTextureFormatBase>::first()->m_name, "UNKNOWN") << "the last one heads the list";
    // Kinds 0 to 17 give 18 formats, 22 to 35 give 14 and 41 gives one, 33 in total. A format
    // listed twice would raise the count even though the lookups still worked.
    EXPECT_EQ(PNamedSemanticValues<PTextureFormatBase>::count(), 33u);

    terminateEngine();
    // The first row is asked for by name and by kind. Both worked while the engine ran, so null
    // now shows that shutdown emptied the two lookups.
    EXPECT_EQ(PTextureFormatBase::find("L8"), nullptr);
    EXPECT_EQ(PTextureFormatBase::getByKind(0), nullptr);
}

} // namespace
