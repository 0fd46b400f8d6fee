#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/cluster/PBinaryLoadCluster.h"
#include "engine/core/cluster/PClusterIterator.h"
#include "engine/core/PEngineModules.h"
#include "engine/core/cluster/PUtilitySerialization.h"
#include "engine/core/io/PStreamMemory.h"
#include "engine/gl/PClusterPlatformLoaderGL.h"
#include "engine/rendering/PSpriteAnimationInfo.h"
#include "engine/rendering/PTexture2D.h"
#include "engine/rendering/PTextureAtlasInfo.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"
#include "tests/engine/gl/GLRecorder.h"
#include "tools/atlas/AtlasClusterWriter.h"
#include "tools/data/AtlasTableWriter.h"

using namespace Quelm;
using namespace Quelm::PRendering;
using namespace Quelm::PSprite;
using ::AtlasTool::AtlasClusterWriter;
using ::AtlasTool::AtlasShape;
using ::AtlasTool::AtlasSprite;
using ::AtlasTool::AtlasSource;
using ::AtlasTool::ShapeCovers;
using ::AtlasTool::ShapeOutline;

namespace {

int32_t intAt(const std::vector<uint8_t>& bytes, size_t at)
{
    return int32_t(uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
                   uint32_t(bytes[at + 3]) << 24);
}

uint32_t pixelAt(const std::vector<uint8_t>& level, uint32_t width, uint32_t x, uint32_t y)
{
    const uint8_t* p = &level[(size_t(y) * width + x) * 4];
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// An atlas of a 4-frame 8 x 4 sprite over a single 6 x 6 one, loaded through the GL stage on the recording device.
class AtlasClusterWriterTest : public ::testing::Test {
public:
    // Once per process: the suites deriving from this one must not install the classes a second time.
    static void SetUpTestSuite()
    {
        static bool installed = false;
        if (installed)
            return;
        installed = true;
        prepareRenderingClasses();
        PSerialization::PUtilitySerialization().initialize();
        PUtilityRendering().initialize();
        installClusterPlatformLoaderGL();
    }

    // Writes the atlas and loads it into m_cluster; false, with a failure, when either step fails.
    bool Load(const AtlasSource& source)
    {
        std::string error;
        std::vector<uint8_t> file = AtlasClusterWriter::Write(source, error);
        EXPECT_FALSE(file.empty()) << error;
        if (file.empty())
            return false;
        PSerialization::PStreamReaderMemory reader(file.data(), uint32_t(file.size()));
        const PResult loaded = PSerialization::PBinary::loadCluster(reader, m_cluster);
        EXPECT_EQ(loaded, PRESULT_OK);
        return loaded == PRESULT_OK;
    }

    // Writes the atlas, loads it and returns the one texture level uploaded (empty, with a failure, otherwise).
    std::vector<uint8_t> UploadedLevel(const AtlasSource& source)
    {
        Load(source);
        EXPECT_EQ(m_gl.m_uploads.size(), 1u);
        return m_gl.m_uploads.size() == 1 ? m_gl.m_uploads[0].m_bytes : std::vector<uint8_t>();
    }

    AtlasSource m_source{{{"spr_walk", 4, 8, 4}, {"spr_door", 1, 6, 6}}};
    GLRecorder m_gl;
    PCluster m_cluster;
};

TEST_F(AtlasClusterWriterTest, LoadedClusterHoldsTheTextureTheAtlasAndTheAnimations)
{
    ASSERT_TRUE(Load(m_source));

    PClusterIterator<PTexture2D> texture(m_cluster);
    ASSERT_FALSE(texture.isAtEnd());
    EXPECT_EQ(texture.get()->m_width, 32u);
    EXPECT_EQ(texture.get()->m_height, 10u);
    ASSERT_EQ(m_gl.m_uploads.size(), 1u);
    const std::vector<uint8_t>& level = m_gl.m_uploads[0].m_bytes;
    ASSERT_GE(level.size(), 32u * 10u * 4u);
    EXPECT_EQ(pixelAt(level, 32, 0, 0), AtlasClusterWriter::BorderColour(0, 0));
    EXPECT_EQ(pixelAt(level, 32, 3, 2), AtlasClusterWriter::FrameColour(0, 0));
    EXPECT_EQ(pixelAt(level, 32, 27, 2), AtlasClusterWriter::FrameColour(0, 3));
    EXPECT_EQ(pixelAt(level, 32, 2, 7), AtlasClusterWriter::FrameColour(1, 0));
    EXPECT_EQ(pixelAt(level, 32, 20, 7), 0u) << "outside every frame stays clear";
    EXPECT_NE(AtlasClusterWriter::FrameColour(0, 0), AtlasClusterWriter::FrameColour(0, 1));

    PClusterIterator<PTextureAtlasInfo> atlas(m_cluster);
    ASSERT_FALSE(atlas.isAtEnd());
    EXPECT_EQ(atlas.get()->m_texture, texture.get());
    ASSERT_EQ(atlas.get()->m_subTextures.getCount(), 5u);
    const PSubTextureInfo& third = atlas.get()->m_subTextures[2];
    EXPECT_STREQ(third.m_name.c_str(), "Sprites/spr_walk_2");
    EXPECT_FLOAT_EQ(third.m_uOrigin, 0.5f);
    EXPECT_FLOAT_EQ(third.m_vOrigin, 0.0f);
    EXPECT_FLOAT_EQ(third.m_textureSizeX, 0.25f);
    EXPECT_FLOAT_EQ(third.m_textureSizeY, 0.4f);
    const PSubTextureInfo& door = atlas.get()->m_subTextures[4];
    EXPECT_STREQ(door.m_name.c_str(), "Sprites/spr_door_0");
    EXPECT_FLOAT_EQ(door.m_vOrigin, 0.4f);
    EXPECT_FLOAT_EQ(door.m_textureSizeY, 0.6f);

    std::vector<PSpriteAnimationInfo*> animations;
    for (PClusterIterator<PSpriteAnimationInfo> it(m_cluster); !it.isAtEnd(); ++it)
        animations.push_back(it.get());
    ASSERT_EQ(animations.size(), 1u) << "a single-frame sprite has no animation";
    EXPECT_STREQ(animations[0]->m_name.c_str(), "/spr_walk");
    EXPECT_EQ(animations[0]->m_textureAtlasInfo, atlas.get());
    ASSERT_EQ(animations[0]->getSubTextureCount(), 4u);
    for (uint32_t f = 0; f < 4; ++f)
        EXPECT_EQ(animations[0]->m_subTextureIDs[f], f);
}

// A sprite of its own colour: each frame a shade of it (the first darker, the last the colour itself); a disc
// leaves the frame's corners clear, outlines its rim and the notch toward +x, and fills the rest.
TEST_F(AtlasClusterWriterTest, ASpriteOfItsOwnColourIsShadedAndADiscKeepsItsCornersClear)
{
    AtlasSource source;
    source.m_sprites.push_back({"spr_disc", 2, 10, 10, 0x6040a0ffu, AtlasShape::Disc});
    const std::vector<uint8_t> level = UploadedLevel(source);
    ASSERT_FALSE(level.empty());
    EXPECT_EQ(pixelAt(level, 20, 0, 0), 0u) << "a corner is outside the disc";
    EXPECT_EQ(pixelAt(level, 20, 13, 2), 0x6040a0ffu) << "inside the last frame: the colour itself";
    EXPECT_EQ(pixelAt(level, 20, 3, 2), 0x4c3380ffu) << "inside the first frame: 80 % of it";
    EXPECT_EQ(pixelAt(level, 20, 0, 5), 0x261940ffu) << "the rim, half the inside";
    EXPECT_EQ(pixelAt(level, 20, 8, 5), 0x261940ffu) << "the notch toward +x";

    const struct {
        AtlasShape shape;
        uint32_t x, y;
        bool covers, outline;
    } cases[] = {{AtlasShape::Block, 0, 0, true, true},   {AtlasShape::Block, 4, 4, true, false},
                 {AtlasShape::Block, 10, 4, false, false}, {AtlasShape::Disc, 0, 0, false, false},
                 {AtlasShape::Disc, 5, 0, true, true},     {AtlasShape::Disc, 2, 3, true, false},
                 {AtlasShape::ScanLines, 0, 0, true, false}, {AtlasShape::ScanLines, 9, 8, true, false},
                 {AtlasShape::ScanLines, 4, 1, false, false}, {AtlasShape::ScanLines, 10, 0, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(ShapeCovers(c.shape, 10, 10, c.x, c.y), c.covers) << c.x << "," << c.y;
        EXPECT_EQ(ShapeOutline(c.shape, 10, 10, c.x, c.y), c.outline) << c.x << "," << c.y;
    }
}

// Scan lines: every second row from the first at the colour's own alpha, the rows between clear, no border, so
// that a tiled overlay drawn plainly lets the picture under it through.
TEST_F(AtlasClusterWriterTest, ScanLinesKeepTheColoursAlphaAndLeaveEveryOtherRowClear)
{
    AtlasSource source;
    source.m_sprites.push_back({"spr_lines", 1, 4, 4, 0x60606060u, AtlasShape::ScanLines});
    const std::vector<uint8_t> level = UploadedLevel(source);
    ASSERT_FALSE(level.empty());
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 4; ++x)
            EXPECT_EQ(pixelAt(level, 4, x, y), y % 2 == 0 ? 0x60606060u : 0u) << x << "," << y;
}

// A beam: soft (no rim), at the colour's own value wherever it lights, its alpha the brightest down its middle and
// none at the frame's sides, rising from the top edge as drawn and fading out toward the bottom (the texture's rows
// go bottom first, as a picture's); each frame is another beam, and the shape covers what any of them lights.
TEST_F(AtlasClusterWriterTest, ABeamIsSoftBrightestDownItsMiddleAndEachFrameIsAnotherWidth)
{
    constexpr uint32_t kWidth = 32, kHeight = 40, kFrames = 3;
    AtlasSource source;
    source.m_sprites.push_back({"spr_beam", kFrames, kWidth, kHeight, 0xffe0c0ffu, AtlasShape::Beam});
    const std::vector<uint8_t> level = UploadedLevel(source);
    ASSERT_FALSE(level.empty());
    // y as drawn, from the frame's top.
    const auto alpha = [&](uint32_t frame, uint32_t x, uint32_t y) {
        return pixelAt(level, kWidth * kFrames, frame * kWidth + x, kHeight - 1 - y) & 0xff;
    };
    std::vector<uint32_t> litColumns;
    for (uint32_t f = 0; f < kFrames; ++f) {
        uint32_t lit = 0;
        for (uint32_t y = 0; y < kHeight; ++y)
            for (uint32_t x = 0; x < kWidth; ++x) {
                const uint32_t pixel = pixelAt(level, kWidth * kFrames, f * kWidth + x, y);
                if (pixel != 0) {
                    EXPECT_EQ(pixel & 0xffffff00u, 0xffe0c000u) << "frame " << f << " at " << x << "," << y;
                    EXPECT_TRUE(ShapeCovers(AtlasShape::Beam, kWidth, kHeight, x, y)) << x << "," << y;
                }
                EXPECT_FALSE(ShapeOutline(AtlasShape::Beam, kWidth, kHeight, x, y));
                lit += y == kHeight / 2 && pixel != 0;
            }
        litColumns.push_back(lit);
        EXPECT_EQ(alpha(f, 0, kHeight / 2), 0u) << "frame " << f << ": none at the left side";
        EXPECT_EQ(alpha(f, kWidth - 1, kHeight / 2), 0u) << "frame " << f << ": none at the right side";
        EXPECT_GT(alpha(f, kWidth / 2, kHeight / 2), alpha(f, kWidth / 2 + 4, kHeight / 2)) << "frame " << f;
        EXPECT_GT(alpha(f, kWidth / 2, 6), alpha(f, kWidth / 2, 0)) << "frame " << f << ": rising from the top";
        EXPECT_GT(alpha(f, kWidth / 2, 6), alpha(f, kWidth / 2, kHeight - 4)) << "frame " << f << ": fading down";
        EXPECT_LE(alpha(f, kWidth / 2, 6), 0xffu);
    }
    EXPECT_NE(litColumns[0], litColumns[1]) << "another beam in the next frame";
    EXPECT_NE(litColumns[1], litColumns[2]);
}

// A picture in place of the shape: its strokes in the frame's shade of the colour, its rim in the border's, the rest
// clear, every frame the same picture. The texture's rows go bottom first, as GL takes them (a frame's first row is
// the one its sprite is drawn with at the bottom), so the picture's top row is the frame's last.
TEST_F(AtlasClusterWriterTest, APictureStandsUprightInEveryFrame)
{
    AtlasSource source;
    source.m_sprites.push_back({"spr_words", 2, 3, 2, 0x6040a0ffu, AtlasShape::Disc, -1, 0, {"#o.", ".o#"}});
    const std::vector<uint8_t> level = UploadedLevel(source);
    ASSERT_FALSE(level.empty());
    // The first frame's inside (80 % of the colour) and border, the second's (the colour itself).
    constexpr uint32_t i0 = 0x4c3380ffu, b0 = 0x261940ffu, i1 = 0x6040a0ffu, b1 = 0x302050ffu;
    constexpr uint32_t texture[2][6] = {{0, b0, i0, 0, b1, i1}, {i0, b0, 0, i1, b1, 0}};
    for (uint32_t y = 0; y < 2; ++y)
        for (uint32_t x = 0; x < 6; ++x)
            EXPECT_EQ(pixelAt(level, 6, x, y), texture[y][x]) << "texture pixel " << x << "," << y;
}

// A figure over someone lying: its disc (rim, notch toward +x) in shades of the sprite's colour, over the ellipse
// in shades of the under colour, the disc at the right edge astride and at the left holding; with no under colour
// the ellipse stays clear.
struct FigureCase {
    const char* name;
    AtlasShape shape;
    uint32_t under;
    uint32_t figureX, underX, underEndX; // columns only the disc covers, only the ellipse does, the ellipse's end
};
void PrintTo(const FigureCase& c, std::ostream* out) { *out << c.name; }

class AtlasFigure : public AtlasClusterWriterTest, public ::testing::WithParamInterface<FigureCase> {};

TEST_P(AtlasFigure, ShowsTheDiscOverTheEllipse)
{
    constexpr uint32_t kWidth = 24, kHeight = 16, kRow = kHeight / 2 - 3;
    constexpr uint32_t kFigure = 0x3a7bd5ffu;
    const FigureCase& c = GetParam();
    AtlasSource source;
    source.m_sprites.push_back({"spr_figure", 1, kWidth, kHeight, kFigure, c.shape, -1, c.under});
    const std::vector<uint8_t> level = UploadedLevel(source);
    ASSERT_FALSE(level.empty());
    EXPECT_EQ(pixelAt(level, kWidth, c.figureX, kRow), kFigure);
    EXPECT_EQ(pixelAt(level, kWidth, c.underX, kRow), c.under);
    EXPECT_TRUE(ShapeCovers(c.shape, kWidth, kHeight, c.underX, kRow)) << "the ellipse is covered, drawn or not";
    EXPECT_FALSE(ShapeOutline(c.shape, kWidth, kHeight, c.underX, kRow));
    EXPECT_TRUE(ShapeOutline(c.shape, kWidth, kHeight, c.underEndX, kHeight / 2)) << "the ellipse's end";
    EXPECT_EQ(pixelAt(level, kWidth, c.underX, 0), 0u) << "beyond the ellipse and the disc";
    EXPECT_FALSE(ShapeCovers(c.shape, kWidth, kHeight, c.underX, 0));
    // The disc's facing notch, from its middle toward +x.
    const uint32_t discMiddle = c.shape == AtlasShape::Astride ? kWidth - kHeight / 2 : kHeight / 2;
    EXPECT_TRUE(ShapeOutline(c.shape, kWidth, kHeight, discMiddle + 2, kHeight / 2));
    EXPECT_EQ(pixelAt(level, kWidth, discMiddle + 2, kHeight / 2), 0x1d3d6affu) << "the figure's border";
}

INSTANTIATE_TEST_SUITE_P(
    Figures, AtlasFigure,
    ::testing::Values(FigureCase{"Astride", AtlasShape::Astride, 0x7a1f2bffu, 13, 3, 0},
                      FigureCase{"Holding", AtlasShape::Holding, 0x7a1f2bffu, 10, 20, 23},
                      FigureCase{"AstrideNoOneDrawn", AtlasShape::Astride, 0, 13, 3, 0}),
    [](const ::testing::TestParamInfo<FigureCase>& info) { return std::string(info.param.name); });

// A sprite of `count` frames of w x h, blocks and discs in turn, each frame in colours of its own.
AtlasSprite frames(uint32_t count, uint32_t w, uint32_t h, uint32_t n)
{
    return {"spr_" + std::to_string(n), count, w, h, 0, n % 2 ? AtlasShape::Disc : AtlasShape::Block};
}

struct PackCase {
    const char* m_name;
    AtlasSource m_source;
    double m_maxWaste; // the largest share of the texture outside every frame
};

AtlasSource manySmall()
{
    AtlasSource source;
    for (uint32_t n = 0; n < 300; ++n)
        source.m_sprites.push_back(frames(1 + n % 8, 4 + n % 5, 4 + n % 5, n));
    return source;
}

AtlasSource mixedHeights()
{
    AtlasSource source;
    const uint32_t heights[] = {7, 64, 16, 33, 1, 64, 20, 48};
    for (uint32_t n = 0; n < 40; ++n) {
        source.m_sprites.push_back(frames(1 + n % 6, 8 + 4 * (n % 3), heights[n % 8], n));
        if (n % 3 == 0)
            source.m_sprites.back().m_colourSlot = int32_t(500 - n); // the colours of another place
    }
    return source;
}

class AtlasPacking : public AtlasClusterWriterTest, public ::testing::WithParamInterface<PackCase> {};

// Whatever the sprites, every sub-texture names a whole-pixel rectangle of its frame's size inside the texture,
// no two overlap, each holds exactly its frame's picture and nothing is drawn outside them.
TEST_P(AtlasPacking, EveryFrameLiesWholeInsideTheTextureAndApartFromTheOthers)
{
    AtlasSource source = GetParam().m_source;
    source.m_shelves = true;
    ASSERT_TRUE(Load(source));
    PClusterIterator<PTexture2D> texture(m_cluster);
    PClusterIterator<PTextureAtlasInfo> atlas(m_cluster);
    ASSERT_FALSE(texture.isAtEnd());
    ASSERT_FALSE(atlas.isAtEnd());
    const uint32_t width = texture.get()->m_width, height = texture.get()->m_height;
    ASSERT_LE(width, AtlasClusterWriter::kMaxTextureSide);
    ASSERT_LE(height, AtlasClusterWriter::kMaxTextureSide);
    ASSERT_EQ(m_gl.m_uploads.size(), 1u);
    const std::vector<uint8_t>& level = m_gl.m_uploads[0].m_bytes;
    ASSERT_GE(level.size(), size_t(width) * height * 4);

    std::vector<uint32_t> owner(size_t(width) * height, UINT32_MAX); // the sub-texture covering each pixel
    uint64_t framePixels = 0;
    uint32_t id = 0;
    for (uint32_t s = 0; s < source.m_sprites.size(); ++s) {
        const AtlasSprite& sprite = source.m_sprites[s];
        const uint32_t slot = sprite.m_colourSlot >= 0 ? uint32_t(sprite.m_colourSlot) : s;
        for (uint32_t f = 0; f < sprite.m_frameCount; ++f, ++id) {
            ASSERT_LT(id, atlas.get()->m_subTextures.getCount());
            const PSubTextureInfo& sub = atlas.get()->m_subTextures[id];
            ASSERT_EQ(std::string(sub.m_name.c_str()), "Sprites/" + sprite.m_name + "_" + std::to_string(f));
            const double left = double(sub.m_uOrigin) * width, top = double(sub.m_vOrigin) * height;
            const double w = double(sub.m_textureSizeX) * width, h = double(sub.m_textureSizeY) * height;
            const uint32_t x0 = uint32_t(std::lround(left)), y0 = uint32_t(std::lround(top));
            ASSERT_NEAR(left, x0, 1e-3) << sub.m_name.c_str();
            ASSERT_NEAR(top, y0, 1e-3) << sub.m_name.c_str();
            ASSERT_NEAR(w, sprite.m_frameWidth, 1e-3) << sub.m_name.c_str();
            ASSERT_NEAR(h, sprite.m_frameHeight, 1e-3) << sub.m_name.c_str();
            ASSERT_LE(x0 + sprite.m_frameWidth, width) << sub.m_name.c_str();
            ASSERT_LE(y0 + sprite.m_frameHeight, height) << sub.m_name.c_str();
            for (uint32_t y = 0; y < sprite.m_frameHeight; ++y)
                for (uint32_t x = 0; x < sprite.m_frameWidth; ++x) {
                    uint32_t& at = owner[size_t(y0 + y) * width + x0 + x];
                    ASSERT_EQ(at, UINT32_MAX) << sub.m_name.c_str() << " overlaps sub-texture " << at;
                    at = id;
                    const uint32_t expected =
                        !ShapeCovers(sprite.m_shape, sprite.m_frameWidth, sprite.m_frameHeight, x, y) ? 0u
                        : ShapeOutline(sprite.m_shape, sprite.m_frameWidth, sprite.m_frameHeight, x, y)
                            ? AtlasClusterWriter::BorderColour(slot, f)
                            : AtlasClusterWriter::FrameColour(slot, f);
                    ASSERT_EQ(pixelAt(level, width, x0 + x, y0 + y), expected)
                        << sub.m_name.c_str() << " at " << x << "," << y;
                }
            framePixels += uint64_t(sprite.m_frameWidth) * sprite.m_frameHeight;
        }
    }
    EXPECT_EQ(atlas.get()->m_subTextures.getCount(), id);
    for (size_t at = 0; at < owner.size(); ++at)
        if (owner[at] == UINT32_MAX) {
            ASSERT_EQ(pixelAt(level, width, uint32_t(at % width), uint32_t(at / width)), 0u) << "outside the frames";
        }
    EXPECT_LE(1.0 - double(framePixels) / (double(width) * height), GetParam().m_maxWaste)
        << width << " x " << height << " for " << framePixels << " pixels of frames";
}

INSTANTIATE_TEST_SUITE_P(
    Sources, AtlasPacking,
    ::testing::Values(PackCase{"OneSprite", {{frames(5, 12, 9, 1)}}, 0.0},
                      PackCase{"OneFrame", {{frames(1, 3, 70, 0)}}, 0.0},
                      // Rows of 6000 and 4200 pixels: their frames wrap onto shelves of the limit's width.
                      PackCase{"RowsWiderThanTheLimit", {{frames(3, 2000, 6, 0), frames(3, 1400, 9, 1)}}, 0.3},
                      PackCase{"ManySmallSprites", manySmall(), 0.25},
                      PackCase{"MixedHeights", mixedHeights(), 0.35}),
    [](const ::testing::TestParamInfo<PackCase>& info) { return std::string(info.param.m_name); });

// The shelves at the limit: frames that fill the largest texture exactly fit, one frame more does not.
TEST(AtlasLayout, FitsUpToTheLargestTextureAndNoFurther)
{
    const uint32_t side = AtlasClusterWriter::kMaxTextureSide;
    const struct {
        AtlasSource source;
        bool fits;
        uint32_t width, height;
    } cases[] = {{{{{"full", 4096, 64, 64}}}, true, side, side},
                 {{{{"over", 4097, 64, 64}}}, false, side, side + 64},
                 {{{{"tall", 2, 2048, 4096}}}, true, side, side},
                 {{{{"tall", 1, 8, 4096}, {"more", 1, 8, 1}}}, true, 16, side},
                 {{{{"wide", 1, 4097, 1}}}, false, 4097, side + 1}};
    for (const auto& c : cases) {
        AtlasSource source = c.source;
        source.m_shelves = true;
        const AtlasClusterWriter::Layout layout = AtlasClusterWriter::LayOut(source);
        EXPECT_EQ(AtlasClusterWriter::Fits(source), c.fits) << c.source.m_sprites[0].m_name;
        EXPECT_EQ(layout.m_width, c.width) << c.source.m_sprites[0].m_name;
        EXPECT_EQ(layout.m_height, c.height) << c.source.m_sprites[0].m_name;
    }
}

struct BadSource {
    const char* m_name;
    AtlasSource m_source;
};

class AtlasClusterWriterRefuses : public AtlasClusterWriterTest, public ::testing::WithParamInterface<BadSource> {};

TEST_P(AtlasClusterWriterRefuses, WithAMessage)
{
    std::string error;
    EXPECT_TRUE(AtlasClusterWriter::Write(GetParam().m_source, error).empty());
    EXPECT_FALSE(error.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Sources, AtlasClusterWriterRefuses,
    ::testing::Values(BadSource{"NoSprite", {}}, BadSource{"NoFrames", {{{"a", 0, 4, 4}}}},
                      BadSource{"ZeroWidth", {{{"a", 1, 0, 4}}}}, BadSource{"Unnamed", {{{"", 1, 4, 4}}}},
                      BadSource{"RowTooWide", {{{"a", 2, 4096, 4}}}},
                      BadSource{"FrameTooWide", {{{"a", 1, 4097, 4}}}},
                      BadSource{"FrameTooTall", {{{"a", 1, 4, 4097}}}},
                      BadSource{"MoreThanFits", {{{"a", 4097, 64, 64}}}},
                      BadSource{"PictureRowShort", {{{"a", 1, 3, 2, 0, AtlasShape::Block, -1, 0, {"###", "##"}}}}},
                      BadSource{"PictureRowsFew", {{{"a", 1, 3, 2, 0, AtlasShape::Block, -1, 0, {"###"}}}}}),
    [](const ::testing::TestParamInfo<BadSource>& info) { return std::string(info.param.m_name); });

TEST(AtlasTableWriter, RecordsOf88BytesThenTheSpriteAtlases)
{
    const std::string longName(100, 'x');
    std::vector<uint8_t> bytes = WriteAtlasTable({"Atlas_Hero", longName}, {0, 1, -1});
    ASSERT_EQ(bytes.size(), 4u + 2u * 88u + 4u + 3u * 4u);
    EXPECT_EQ(intAt(bytes, 0), 2);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[4])), "Atlas_Hero");
    for (size_t i = 4 + 10; i < 4 + 88; ++i)
        EXPECT_EQ(bytes[i], 0) << "padding at " << i;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[92])), std::string(87, 'x')) << "cut to keep the NUL";
    EXPECT_EQ(intAt(bytes, 180), 3);
    EXPECT_EQ(intAt(bytes, 184), 0);
    EXPECT_EQ(intAt(bytes, 188), 1);
    EXPECT_EQ(intAt(bytes, 192), -1);
    EXPECT_EQ(WriteAtlasTable({}, {}), std::vector<uint8_t>(8, 0));
}

} // namespace
